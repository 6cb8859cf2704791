#include "run_accuracy.h"

#include <cmath>
#include <cstdio>

#include "cli_support.h"
#include "scratch_folder.h"
#include "study/case_run.h"

namespace rflow {
namespace {

std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9G", v);
    return buf;
}

}  // namespace

rf::AccuracyReport AccuracyAfterRun(const rf::CaseData& original, const rf::CaseData& ran,
                                    const rf::RunOutcome& outcome) {
    const rf::CaseRun first = rf::SummariseRun(ran, outcome);
    ScratchFolder scratch("accuracy");
    return rf::CompareWithDoubledSteps(original, first, scratch.str());
}

std::string AccuracyJson(const rf::AccuracyReport& r) {
    std::string j = "{\"steps\": " + JsonNumber(r.steps) + ", \"doubledSteps\": " + JsonNumber(r.doubledSteps) +
                    ", \"message\": " + JsonString(r.message) +
                    (r.interpolated ? ", \"comparedAt\": " + JsonNumber(r.comparedAt) : std::string()) +
                    ", \"outlet\": [";
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        const rf::AccuracyLine& l = r.lines[k];
        j += (k ? ", " : "") + std::string("{\"quantity\": ") + JsonString(l.quantity) +
             ", \"value\": " + JsonNumber(l.value) + ", \"doubledValue\": " + JsonNumber(l.doubledValue) +
             ", \"change\": " + JsonNumber(l.change) + ", \"errorEstimate\": " + JsonNumber(l.errorEstimate) +
             ", \"doubledErrorEstimate\": " + JsonNumber(l.doubledErrorEstimate) + "}";
    }
    return j + "]}";
}

}  // namespace rflow
