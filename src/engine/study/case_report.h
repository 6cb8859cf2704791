#pragma once
// What the one-page report of a case says: the case, its reaction class and reactor type,
// the key inputs of that reactor and the outlet values of the last run (the last row of
// the results grid).  The desktop program lays it out on a page with the chart.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "results/results_view.h"

namespace rf {

struct ReportLine {
    std::string label, value;
};

struct CaseReport {
    std::string caseName;       // the case file's name, "(new case, not saved)" without one
    std::string casePath;
    std::string reactionClass;  // "Gas Homogeneous"
    std::string reactorType;    // "Plug Flow"
    std::string modelTag;
    std::vector<ReportLine> inputs;
    std::vector<ReportLine> outlet;  // grid heading and value of the last record
    std::string outletNote;          // why there are no outlet values
    std::string balanceLine;         // the balance report of those results; empty without them
};

// Reads the case and its last results; the case itself is not changed.  The outlet lines
// carry the grid's headings, in the case's unit system, the species named by `naming`.
CaseReport BuildCaseReport(const CaseData& c, SpeciesNaming naming = SpeciesNaming::Letters);

inline constexpr int kReportComponents = 12;  // feeds listed; more are summed up in a line
inline constexpr int kReportReactions = 6;    // rate constants listed

}  // namespace rf
