#pragma once
// The rflow subcommands; each returns the process exit status.
#include <string>
#include <vector>

namespace rflow {
using Args = std::vector<std::string>;  // arguments after the subcommand name
int CmdNew(const Args& a);
int CmdResave(const Args& a);
int CmdExportGams(const Args& a);
int CmdRun(const Args& a);
int CmdTable(const Args& a);
int CmdSweep(const Args& a);
int CmdFit(const Args& a);
int CmdSensitivity(const Args& a);
}  // namespace rflow
