// rflow: the command-line runner of Reactor Flowsheet.
#include <iostream>
#include <string>

#include "rflow_commands.h"

#ifndef RF_VERSION
#define RF_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  rflow run CASE.REC [--workdir DIR] [--json] [--accuracy]\n"
    "  rflow table CASE.REC [--workdir DIR] [--xaxis 0|1] [--units 1|2] [--csv]\n"
    "  rflow new OUT.REC\n"
    "  rflow resave IN.REC OUT.REC\n"
    "  rflow export-gams CASE.REC OUT.TXT\n"
    "  rflow sweep CASE.REC --set FIELD=FROM:TO:STEPS [--set ...] [--jobs N] [--out FILE]\n"
    "              [--workdir DIR] [--keep-results] [--quiet]\n"
    "  rflow sweep CASE.REC --set ... --plan DIR\n"
    "  rflow sweep --point DIR N [--keep-results]\n"
    "  rflow sweep --collect DIR [--out FILE]\n"
    "  rflow --help | --version\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string cmd = argv[1];
    const rflow::Args args(argv + 2, argv + argc);
    if (cmd == "run") return rflow::CmdRun(args);
    if (cmd == "table") return rflow::CmdTable(args);
    if (cmd == "sweep") return rflow::CmdSweep(args);
    if (cmd == "new") return rflow::CmdNew(args);
    if (cmd == "resave") return rflow::CmdResave(args);
    if (cmd == "export-gams") return rflow::CmdExportGams(args);
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (cmd == "--version" || cmd == "-v") {
        std::cout << "rflow " << RF_VERSION << "\n";
        return 0;
    }
    std::cerr << "rflow: unknown command '" << cmd << "'\n" << kUsage;
    return 2;
}
