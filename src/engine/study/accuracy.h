#pragma once
// How fine is H?  The marching models take H steps of explicit Euler, a first-order march,
// and the tank models solve H tanks.  The case is run again with twice the steps and every
// outlet number is compared: for a first-order march the error of a run shrinks in
// proportion to the step, so (Richardson) the run with H steps is off by about twice the
// change and the run with 2H steps by about the change itself.  For the tank models the
// outlet tank is the same whatever H is; there the change only shows the solver's
// tolerance.  The case itself is never changed.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "study/case_run.h"

namespace rf {

struct AccuracyLine {
    std::string quantity;      // the outlet heading ("T, F", "A,Lbmol/Ft^3", "A, X" ...)
    double value = 0;          // outlet of the run with H steps
    double doubledValue = 0;   // outlet of the run with 2H steps
    double change = 0;         // doubledValue - value
    double errorEstimate = 0;         // estimated error of the H run: value - exact = -2 change
    double doubledErrorEstimate = 0;  // of the 2H run: -change
};

struct AccuracyReport {
    bool ok = false;
    std::string message;  // why there is no estimate (a run failed), empty when ok
    float steps = 0, doubledSteps = 0;
    std::string modelTag;
    bool tankModel = false;  // H counts tanks, not steps of a march
    // A march whose last step ends past the reactor's end (a step that overshoots it) ends
    // at different places for H and 2H; both outlets are then taken at the shorter end,
    // interpolated linearly between the last two records of the run that went further.
    bool interpolated = false;
    double endH = 0, end2H = 0, comparedAt = 0;
    std::vector<AccuracyLine> lines;
};

// Runs a copy of the case with H steps and one with 2H steps, each with its results file in
// a folder of its own under `scratchDir`, and compares their outlets.
AccuracyReport EstimateAccuracy(const CaseData& c, const std::string& scratchDir);

// The same when the run with H steps has been made already (`first`, from the case as it
// stood before that run, `original`): only the doubled run is made, under `scratchDir`.
AccuracyReport CompareWithDoubledSteps(const CaseData& original, const CaseRun& first, const std::string& scratchDir);

// The report as a table for a person to read.
std::string AccuracyReportText(const AccuracyReport& r);

}  // namespace rf
