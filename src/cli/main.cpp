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
    "  rflow table CASE.REC [--workdir DIR] [--xaxis 0|1] [--units 1|2] [--csv] [--names]\n"
    "  rflow new OUT.REC\n"
    "  rflow resave IN.REC OUT.REC\n"
    "  rflow export-gams CASE.REC OUT.TXT\n"
    "  rflow sweep CASE.REC --set FIELD=FROM:TO:STEPS [--set ...] [--jobs N] [--out FILE]\n"
    "              [--workdir DIR] [--keep-results] [--quiet]\n"
    "  rflow sweep CASE.REC --set ... --plan DIR [--force]\n"
    "  rflow sweep --point DIR N [--keep-results]\n"
    "  rflow sweep --collect DIR [--out FILE]\n"
    "  rflow fit CASE.REC --data MEASURED.csv --param NAME[=LO:HI] [--param ...] [--jobs N]\n"
    "            [--out FITTED.REC] [--plots DIR] [--json] [--max-evaluations N]\n"
    "  rflow sensitivity CASE.REC --param NAME [NAME ...] [--of COLUMN ...] [--json]\n"
    "                    [--workdir DIR] [--keep-results]\n"
    "  rflow --help | --version\n";

// Printed by --help after the usage.
constexpr const char* kExitCodes =
    "\n"
    "exit status of rflow run:\n"
    "  0  the run completed: every step written, no run-time error\n"
    "  1  the run was refused (impossible input), stopped before its last step (a negative\n"
    "     concentration, no convergence, the pressure gone ...), or the case has no model;\n"
    "     with --json, \"outcome\" is \"refused\", \"stopped\" or \"no model\" and \"reason\"\n"
    "     the message\n"
    "  2  usage or case-file error\n"
    "  3  a run-time error was reported (\"outcome\": \"error\")\n"
    "  --json also gives \"outcome\": \"completed\" for a clean run.\n"
    "a sweep row says \"ok\" only for a completed run, \"stopped\" for a refused or stopped one.\n"
    "\n"
    "rflow sensitivity prints, per parameter and outlet column, the normalized coefficient\n"
    "d ln(outlet)/d ln(parameter) by central differences with a relative step of 1e-3\n"
    "(\"coefficient\"), the same with half the step (\"half_step\") and their difference as\n"
    "the error estimate (\"error\"); a parameter or an outlet at 0 has none and its row says\n"
    "why (\"note\").  Exit status 0, 1 when the unchanged case does not run, 2 usage.\n";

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
    if (cmd == "fit") return rflow::CmdFit(args);
    if (cmd == "sensitivity") return rflow::CmdSensitivity(args);
    if (cmd == "new") return rflow::CmdNew(args);
    if (cmd == "resave") return rflow::CmdResave(args);
    if (cmd == "export-gams") return rflow::CmdExportGams(args);
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::cout << kUsage << kExitCodes;
        return 0;
    }
    if (cmd == "--version" || cmd == "-v") {
        std::cout << "rflow " << RF_VERSION << "\n";
        return 0;
    }
    std::cerr << "rflow: unknown command '" << cmd << "'\n" << kUsage;
    return 2;
}
