#pragma once
// One run of a case in a results folder of its own, and the outlet record read back from
// its results file: the building block of parameter sweeps and accuracy estimates.  The
// case is the caller's own copy (the run changes its working fields); nothing here touches
// any other case or folder, so runs can go side by side on separate threads.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "results/results_file.h"
#include "run/run_dispatch.h"

namespace rf {

enum class RunKind {
    Ok,         // the model ran cleanly and its results file holds records
    Stopped,    // the model refused its input, or its march ended early on a message (a
                // negative concentration, no convergence ...)
    RunError,   // a run-time error was reported
    NoModel,    // no model for the reaction class and reactor type
    BadValue,   // a value could not be stored in the case
    NoResults,  // the run left no readable results
    NotRun,     // (sweeps) the point has not been run
};

// "ok", "stopped", "run error", "no model", "bad value", "no results", "not run".
const char* RunKindWord(RunKind kind);

struct CaseRun {
    RunKind kind = RunKind::NotRun;
    std::string message;  // the run's messages, one after another, " | " between them
    std::string modelTag;
    int resultRows = 0;
    bool hasOutlet = false;
    ResultsRecord outlet;  // the last whole record of the results file (clean runs only)
    bool hasBeforeOutlet = false;
    ResultsRecord beforeOutlet;  // the record before it, when there is one
    int species = 0;       // species in each record
};

// Runs the model of the case's class and type with its results file in `folder` (made
// when missing) and reads the outlet record back.  Never throws.
CaseRun RunCaseInFolder(CaseData& c, const std::string& folder);

// The summary of a run that has just finished on c (its results file in c.ResultsDir):
// the outcome, the messages it showed, and the outlet record when it ran cleanly.
CaseRun SummariseRun(const CaseData& c, const RunOutcome& outcome);

// Headings of the outlet columns: the marching coordinate in the results file's own units
// ("Length, Ft", "Volume, Gal", "Time, Min" ...), "T, F", "P, Psi", then per species j
// its value ("A,Lbmol/Ft^3", or "PA, Psia" with partial pressures) and its conversion
// ("A, X"), as the results grid heads them.
std::vector<std::string> OutletHeadings(const CaseData& c, int species);

// The outlet numbers in the general form, in the order of OutletHeadings; species beyond
// the run's own count, and every column of a run without an outlet, are empty.
std::vector<std::string> OutletTexts(const CaseRun& r, int species);

// The species count of the results file the case's model writes, as the results views
// read it (two-phase models: liquid plus gas species).  0 when the case cannot say.
int OutletSpeciesCount(const CaseData& c);

}  // namespace rf
