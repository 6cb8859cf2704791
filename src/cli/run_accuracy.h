#pragma once
// rflow run --accuracy: after the run, the case again with twice the steps, and per outlet
// number the change and the estimated error.
#include <string>
#include <vector>

#include "case/case_data.h"
#include "run/run_dispatch.h"
#include "study/accuracy.h"

namespace rflow {

// `original` is the case as loaded, `ran` the case after its run (results in its
// ResultsDir).  The doubled run goes to a temporary folder.
rf::AccuracyReport AccuracyAfterRun(const rf::CaseData& original, const rf::CaseData& ran,
                                    const rf::RunOutcome& outcome);

// The report as a JSON object.
std::string AccuracyJson(const rf::AccuracyReport& r);

}  // namespace rflow
