// rflow table CASE.REC [--workdir DIR] [--xaxis 0|1] [--units 1|2] [--csv] [--names]
// Prints, as CSV, the headings and rows the results grid shows for the case's last
// results file; with --csv the file the desktop program's "Save Grid as CSV" writes.
// The species columns are headed by their letters, which scripts read the table by;
// --names heads them with the component names, as the desktop program does.
#include <iostream>
#include <optional>

#include "run/model_table.h"
#include "cli_support.h"
#include "results/grid_csv.h"
#include "results/results_csv.h"
#include "results/results_view.h"
#include "rflow_commands.h"

namespace rflow {
namespace {

constexpr const char* kTableUsage =
    "usage: rflow table CASE.REC [--workdir DIR] [--xaxis 0|1] [--units 1|2] [--csv] [--names]\n";

struct TableOptions {
    std::string casePath;
    std::string workdir = ".";
    std::optional<int> xAxis, units;
    bool csv = false;  // the spreadsheet file: RFC 4180, seven significant digits
    bool names = false;  // species headed by the typed names, not the letters
};

// The options, or nullopt with what is wrong in `problem`, naming the argument.
std::optional<TableOptions> ParseTableArgs(const Args& a, std::string& problem) {
    TableOptions o;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        const bool hasValue = i + 1 < a.size();
        if (s == "--csv") {
            o.csv = true;
        } else if (s == "--names") {
            o.names = true;
        } else if (s == "--workdir") {
            if (!hasValue || a[i + 1].empty()) return problem = "--workdir needs a folder", std::nullopt;
            o.workdir = a[++i];
        } else if (s == "--xaxis") {
            if (!hasValue || (a[i + 1] != "0" && a[i + 1] != "1"))
                return problem = "--xaxis takes 0 or 1" + (hasValue ? ", not '" + a[i + 1] + "'" : std::string()),
                       std::nullopt;
            o.xAxis = std::stoi(a[++i]);
        } else if (s == "--units") {
            if (!hasValue || (a[i + 1] != "1" && a[i + 1] != "2"))
                return problem = "--units takes 1 or 2" + (hasValue ? ", not '" + a[i + 1] + "'" : std::string()),
                       std::nullopt;
            o.units = std::stoi(a[++i]);
        } else if (!s.empty() && s[0] == '-') {
            return problem = "unknown option '" + s + "'", std::nullopt;
        } else if (o.casePath.empty()) {
            o.casePath = s;
        } else {
            return problem = "unexpected argument '" + s + "' (the case file is '" + o.casePath + "')", std::nullopt;
        }
    }
    if (o.casePath.empty()) return problem = "no case file given", std::nullopt;
    return o;
}

// Working fields the views use that a case file does not carry: the run leaves them
// behind in the program, here they are rebuilt from the saved inputs.
void PrepareLoadedCase(rf::CaseData& c) {
    const std::string tag = rf::ModelTagFor(c.Phase_R, c.rec_type);
    if (!tag.empty()) c.ModelTag = tag;
    c.Dia = c.Reactor_dia;
    if (c.NumPhaseSpecies.IsEmpty())
        c.NumPhaseSpecies = rf::Tagged(c.NumGasSpecies.Int() + c.NumLiqSpecies.Int());
}

}  // namespace

int CmdTable(const Args& a) {
    std::string problem;
    const auto o = ParseTableArgs(a, problem);
    if (!o) {
        std::cerr << "rflow table: " << problem << "\n" << kTableUsage;
        return 2;
    }
    auto c = LoadCase(o->casePath);
    if (!c) return 2;
    c->ResultsDir = o->workdir;
    if (o->xAxis) c->XAxis = static_cast<std::int16_t>(*o->xAxis);
    if (o->units) c->UnitSystem = static_cast<std::int16_t>(*o->units);
    try {
        PrepareLoadedCase(*c);
    } catch (const rf::RunError& e) {
        std::cerr << "rflow: " << OneLine(e) << "\n";
        return 2;
    }
    // The case file does not keep the number of records of the last run, so the grid
    // takes every record the file holds.
    c->ResultRows = 0;

    const rf::GridData g =
        rf::BuildResultsGrid(*c, o->names ? rf::SpeciesNaming::Typed : rf::SpeciesNaming::Letters);
    if (!g.message.empty()) std::cerr << "rflow: " << g.message << "\n";
    if (g.runError != 0 || g.recordsRead == 0) return 2;
    std::cout << (o->csv ? rf::ResultsGridCsv(g) : rf::GridToCsv(g));
    // The whole records are shown, but a file cut short or damaged is not a clean table.
    return g.fileIncomplete ? 2 : 0;
}

}  // namespace rflow
