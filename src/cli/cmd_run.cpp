// rflow run CASE.REC [--workdir DIR] [--json] [--accuracy]
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "case/results_path.h"
#include "run/run_dispatch.h"
#include "run/shown_messages.h"
#include "cli_support.h"
#include "rflow_commands.h"
#include "run_accuracy.h"
#include "study/run_summary.h"

namespace rflow {
namespace {

constexpr const char* kRunUsage = "usage: rflow run CASE.REC [--workdir DIR] [--json] [--accuracy]\n";

struct RunOptions {
    std::string casePath;
    std::string workdir = ".";
    bool json = false;
    bool accuracy = false;
};

// "" when the arguments make a run, else what is wrong with them, naming the argument.
std::string ParseRunOptions(const Args& a, RunOptions& o) {
    bool haveCase = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "--json") {
            o.json = true;
        } else if (a[i] == "--accuracy") {
            o.accuracy = true;
        } else if (a[i] == "--workdir") {
            if (i + 1 >= a.size() || a[i + 1].empty()) return "--workdir needs a folder";
            o.workdir = a[++i];
        } else if (!a[i].empty() && a[i][0] == '-' && a[i] != "-") {
            return "unknown option '" + a[i] + "'";
        } else if (!haveCase) {
            o.casePath = a[i];
            haveCase = true;
        } else {
            return "unexpected argument '" + a[i] + "' (the case file is '" + o.casePath + "')";
        }
    }
    if (!haveCase) return "no case file given";
    return "";
}

}  // namespace

int CmdRun(const Args& a) {
    RunOptions o;
    if (const std::string problem = ParseRunOptions(a, o); !problem.empty()) {
        std::cerr << "rflow run: " << problem << "\n" << kRunUsage;
        return 2;
    }
    auto c = LoadCase(o.casePath);
    if (!c) return 2;
    // As after opening a case in the program: a reactor type of 0 reads as the first type.
    if (c->rec_type == 0) c->rec_type = 1;

    std::error_code ec;
    std::filesystem::create_directories(o.workdir, ec);
    if (!std::filesystem::is_directory(o.workdir)) {
        std::cerr << "rflow: cannot use work folder '" << o.workdir
                  << "': " << (ec ? ec.message() : std::string("it is not a folder")) << "\n";
        return 2;
    }
    c->ResultsDir = o.workdir;
    // The accuracy estimate starts again from the case as it was before the run.
    const auto original = o.accuracy ? std::make_unique<rf::CaseData>(*c) : nullptr;

    // stderr gets the first few of a fault repeated at every step and then its count; the
    // JSON lists every message of the run.
    StderrMessages err;
    rf::ShownMessages ui(err);
    const rf::RunOutcome outcome = rf::RunModel(*c, ui);
    ui.ShowHeldBack();
    const std::string resultsFile =
        outcome.hadModel && !c->ModelTag.empty() ? rf::ResultsFilePath(*c, c->ModelTag) : "";
    if (!outcome.hadModel)
        std::cerr << "rflow: no model for reaction class " << c->Phase_R << " and reactor type " << c->rec_type
                  << "\n";
    // Does the profile the run wrote conserve moles and energy?
    const auto balances = outcome.refused ? std::nullopt : rf::BalancesAfterRun(*c, resultsFile);
    std::string accuracyJson;
    bool accuracyFailed = false;
    if (original) {
        const rf::AccuracyReport report = AccuracyAfterRun(*original, *c, outcome);
        accuracyFailed = !report.ok;
        if (o.json)
            accuracyJson = AccuracyJson(report);
        else
            std::cout << rf::AccuracyReportText(report);
        if (!report.ok) std::cerr << "rflow: no accuracy estimate: " << report.message << "\n";
    }
    if (balances && !o.json) std::cout << rf::BalanceLine(*balances) << "\n";  // the run's last word
    if (o.json) std::cout << rf::RunSummaryJson(*c, outcome, resultsFile, accuracyJson, rf::BalancesJson(balances)) << "\n";

    // Exit status from the run log: 3 a run-time fault was reported, 1 the run was refused,
    // stopped before its last step, or there is no model, 0 a run that completed.
    if (outcome.runError != 0) return 3;
    if (outcome.stopped && !o.json) std::cerr << "rflow: the run stopped early: " << outcome.stopReason << "\n";
    if (outcome.refused || outcome.inputRefused || outcome.stopped || !outcome.hadModel) return 1;
    if (accuracyFailed) return 3;  // the run with twice the steps failed
    return 0;
}

}  // namespace rflow
