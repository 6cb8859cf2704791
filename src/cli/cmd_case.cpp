// rflow new / resave / export-gams
#include <iostream>

#include "rflow_commands.h"

namespace rflow {
int CmdNew(const Args&) { std::cerr << "rflow new: not yet available\n"; return 2; }
int CmdResave(const Args&) { std::cerr << "rflow resave: not yet available\n"; return 2; }
int CmdExportGams(const Args&) { std::cerr << "rflow export-gams: not yet available\n"; return 2; }
}  // namespace rflow
