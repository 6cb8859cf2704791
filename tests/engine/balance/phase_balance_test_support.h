#pragma once
// Helpers of the gas-liquid and three-phase balance tests: run a case (its model from the
// table, or a routine with options that restore a literal form), read its results file back
// and check the terms its family gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance.h"
#include "case/results_path.h"
#include "models/model_test_support.h"
#include "results/results_file.h"
#include "run/run_dispatch.h"

namespace rftest {

struct CheckedRun {
    rf::CaseData c;
    std::vector<rf::ResultsRecord> records;
    std::optional<rf::BalanceTerms> terms;
    rf::BalanceReport report;
    std::vector<std::string> messages;

    double Phases() const { return report.phases.value_or(-1); }
    double Energy() const { return report.energy.value_or(-1); }
    const rf::PhaseTransfer& Transfer(std::size_t g = 0) const { return terms->phases.at(g); }
};

using FamilyTerms = std::optional<rf::BalanceTerms> (*)(const rf::CaseData&, const std::vector<rf::ResultsRecord>&);

// Runs `model` on the case (nullptr: the model of its class and type, as Run does) and checks
// the records it wrote.
inline CheckedRun CheckRun(rf::CaseData c, FamilyTerms family,
                           const std::function<void(rf::CaseData&, rf::Messages&)>& model = nullptr) {
    CheckedRun out;
    rf::RecordingMessages ui;
    c.RunAborted = 0;
    if (model) model(c, ui);
    else rf::RunModel(c, ui);
    out.messages = ui.Texts();
    const int n = c.NumGasSpecies.Int() + c.NumLiqSpecies.Int();
    out.records = rf::ReadResultsFile(rf::ResultsFilePath(c, c.ModelTag), n).records;
    out.terms = family(c, out.records);
    if (out.terms) out.report = rf::CheckBalanceTerms(*out.terms);
    out.c = std::move(c);
    return out;
}

// The run's records up to record k checked as the whole run is: in a series of tanks, the
// tank of that volume (each is a steady state of its own with the same feed); in a march,
// the reactor up to that point.
inline CheckedRun Prefix(const CheckedRun& run, std::size_t k, FamilyTerms family) {
    CheckedRun out;
    out.c = run.c;
    out.messages = run.messages;
    out.records.assign(run.records.begin(), run.records.begin() + static_cast<long>(k) + 1);
    out.terms = family(out.c, out.records);
    if (out.terms) out.report = rf::CheckBalanceTerms(*out.terms);
    return out;
}

// The bound of a tank's phase closure when each unknown is solved to `tolerance` of itself:
// the balance of a crossing species is then open by up to about that fraction of its
// largest flow, against what crosses (a small difference of such flows when the gas or the
// liquid passes mostly through).
inline double TankPhaseBound(const CheckedRun& run, double tolerance) {
    double worst = 0;
    for (std::size_t g = 0; g < run.terms->phases.size(); ++g) {
        const double flow = std::max(std::fabs(run.terms->flowIn[g]), std::fabs(run.terms->flowOut[g]));
        const double crossed = std::fabs(run.terms->phases[g].gasLost);
        if (crossed > 0) worst = std::max(worst, 2 * tolerance * flow / crossed);
    }
    return worst + 1e-3;
}

// A case of tests/fixtures/balance read over the start-up values, its results going to `dir`.
inline rf::CaseData ReadFixtureCase(const std::string& name, const std::string& dir) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::ReadCaseText(c, ReadText(std::filesystem::path(RF_FIXTURES_DIR) / "balance" / name));
    c.ResultsDir = dir;
    return c;
}

// The example cases of a reaction class, by file name.
inline std::vector<std::string> ExamplesOfClass(int phaseR) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(RF_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".REC") continue;
        ScratchDir dir;
        const rf::CaseData c = ReadExampleCase(entry.path().filename().string(), dir.str());
        if (c.Phase_R == phaseR) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rftest
