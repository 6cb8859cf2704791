// Random cases over every model of the model table.  Each run must end, either cleanly or
// with a message (a refused input, a run-time error, a negative concentration ...); no
// exception other than the program's run-time errors may escape it; its results file holds
// only numbers (never a NaN or an infinity), and the grid and the graph built from it show
// none either.
//
// CI runs a few hundred cases.  The long run:
//     RF_RANDOM_CASES=10000 build/bin/engine_tests --gtest_filter='RandomCases.*'
// prints the counts per model and per ending.  One case again:
//     RF_RANDOM_CASE_SEED=<seed from the failure> build/bin/engine_tests --gtest_filter='RandomCases.*'
// and RF_RANDOM_CASES_FROM=<k> starts a run at case k (seed 20240613 + k).
// A failing case is also saved as random_case_<seed>.REC in the working folder; the case
// that is running is always in random_case_running.REC (its seed in random_case_running.txt),
// so a run that takes the process down is named too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "case/results_path.h"
#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "numeric/number_forms.h"
#include "results/results_view.h"
#include "run/model_table.h"
#include "run/run_dispatch.h"
#include "run/shown_messages.h"
#include "results/results_file.h"
#include "study/case_run.h"
#include "support/random_case.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultCases = 300;
constexpr std::uint64_t kBaseSeed = 20240613;

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Ends the process with the case's seed when one run does not come back: a hang must be
// found, not waited for.  The limit is far beyond any run of these cases.
class HangGuard {
public:
    HangGuard(std::uint64_t seed, const std::string& caseText)
        : seed_(seed), caseText_(caseText), thread_([this] { Watch(); }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(m_);
        if (!cv_.wait_for(lock, std::chrono::minutes(5), [this] { return done_; })) {
            const std::string saved = "random_case_" + std::to_string(seed_) + ".REC";
            std::ofstream(saved, std::ios::binary) << caseText_;
            std::fprintf(stderr, "random case with seed %llu (saved as %s) did not end: a run without a bound\n",
                         static_cast<unsigned long long>(seed_), saved.c_str());
            std::abort();
        }
    }
    std::uint64_t seed_;
    const std::string& caseText_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// What is wrong with a results file's text, or "" when it holds only finite numbers.
std::string ResultsTextFault(const std::string& text) {
    std::string item;
    auto check = [&]() -> std::string {
        if (item.empty()) return "";
        const auto v = rf::ParseWholeNumber(item);
        std::string fault;
        if (!v) fault = "'" + item + "' is not a number";
        else if (!std::isfinite(*v)) fault = "'" + item + "' is not finite";
        item.clear();
        return fault;
    };
    for (char ch : text) {
        if (ch == ',' || ch == '\r' || ch == '\n' || ch == ' ') {
            if (auto f = check(); !f.empty()) return f;
        } else {
            item += ch;
        }
    }
    return check();
}

// A record no reactor can reach, or "" when there is none: a species value below zero, a
// conversion above 1, a temperature below absolute zero.  The results writer ends a run
// rather than write one.
std::string ImpossibleRecordFault(const fs::path& file, int species) {
    if (species <= 0) return "";
    const rf::ResultsFileContents f = rf::ReadResultsFile(file.string(), species);
    for (std::size_t k = 0; k < f.records.size(); ++k) {
        const rf::ResultsRecord& r = f.records[k];
        const std::string at = "record " + std::to_string(k + 1) + ": ";
        if (r.t < -460) return at + "T = " + std::to_string(r.t) + " F, below absolute zero";
        for (std::size_t j = 0; j < r.value.size(); ++j) {
            if (r.value[j] < 0) return at + "species " + std::to_string(j + 1) + " below zero";
            if (r.conversion[j] > 1) return at + "conversion of species " + std::to_string(j + 1) + " above 1";
        }
    }
    return "";
}

bool HasNonFiniteText(const std::string& s) {
    for (const char* bad : {"nan", "NAN", "inf", "INF"})
        if (s.find(bad) != std::string::npos) return true;
    return false;
}

struct Tally {
    std::map<std::string, std::map<std::string, int>> byModel;  // tag -> ending -> count
    std::map<std::string, long> messages;                        // first line -> count
    int cases = 0;
    long mostMessages = 0;           // the most messages one run gave ...
    std::uint64_t mostMessagesSeed = 0;  // ... and its case
    std::string mostMessagesTag;
};

// Keeps each distinct message once with its count: a chemistry error that repeats at every
// evaluation of a long run is shown that many times.
class CountingMessages : public rf::Messages {
public:
    void Show(const std::string& text, const std::string&, rf::MessageIcon) override {
        if (counts.find(text) == counts.end()) order.push_back(text);
        ++counts[text];
        ++total;
    }
    std::map<std::string, long> counts;
    std::vector<std::string> order;  // first showing of each
    long total = 0;
};

std::string Ending(const rf::CaseData& c, const rf::RunOutcome& out, const CountingMessages& ui) {
    if (!out.hadModel) return "no model";
    if (out.runError != 0) return "run-time error " + std::to_string(out.runError);
    if (c.RunAborted == -1) return "refused input";
    if (ui.total != 0) return "ended with a message";
    return "clean";
}

// Runs one case and checks it; returns the ending for the tally.
std::string RunOneCase(const rf::ModelRow& row, std::uint64_t seed, const fs::path& folder, Tally& tally) {
    rf::CaseData c = rftest::RandomCase(seed).Make(row.phaseR, row.recType);
    c.ResultsDir = folder.string();
    const fs::path results = row.HasTag() ? fs::path(rf::ResultsFilePath(c, row.tag)) : fs::path();
    if (!results.empty()) fs::remove(results);
    const std::string caseText = rf::CaseFileText(c);

    // The case about to run, kept until the next one: when a run takes the process down
    // (a sanitizer report, a crash), this names it.
    {
        std::ofstream("random_case_running.REC", std::ios::binary) << caseText;
        std::ofstream("random_case_running.txt") << "class " << row.phaseR << " type " << row.recType << " ("
                                                 << row.tag << "), seed " << seed << "\n";
    }
    // The run reports to what a person at the screen would see; every message it gave is
    // in its log (the outcome's events), counted here.
    CountingMessages screen;
    rf::ShownMessages shown(screen);
    rf::RunOutcome out;
    {
        HangGuard guard(seed, caseText);
        out = rf::RunModel(c, shown);
    }
    shown.ShowHeldBack();
    CountingMessages ui;
    for (const rf::RunEvent& e : out.events) ui.Show(e.text, e.title, e.icon);
    const std::string ending = Ending(c, out, ui);
    for (const auto& [text, n] : ui.counts) tally.messages[text.substr(0, text.find('\n'))] += n;
    if (ui.total > tally.mostMessages) {
        tally.mostMessages = ui.total;
        tally.mostMessagesSeed = seed;
        tally.mostMessagesTag = row.tag;
    }

    std::ostringstream faults;
    if (ui.counts.count(rf::RunErrorMessage(51)) != 0) faults << "an internal error escaped the model; ";
    if (out.hadModel && ui.total == 0 && (c.RunAborted != 0 || out.runError != 0))
        faults << "the run stopped without a message; ";
    if (screen.total > rf::ShownMessages::kInAll + 1)
        faults << screen.total << " message boxes for one run; ";
    if (ui.total > 0 && screen.total == 0) faults << "the run's messages never reached the screen; ";
    if (!results.empty() && fs::exists(results)) {
        if (const std::string f = ResultsTextFault(rftest::ReadText(results)); !f.empty())
            faults << "results file: " << f << "; ";
        else if (const std::string g = ImpossibleRecordFault(results, rf::OutletSpeciesCount(c)); !g.empty())
            faults << "results file: " << g << "; ";
    }
    // The views of whatever the run left.
    const std::int16_t nc = c.Nc;
    c.ResultRows = std::max<std::int16_t>(c.ResultRows, 0);
    const rf::GridData g = rf::BuildResultsGrid(c);
    for (const auto& rowCells : g.cells)
        for (const auto& cell : rowCells)
            if (HasNonFiniteText(cell)) faults << "grid cell '" << cell << "'; ";
    const rf::GraphData d = rf::BuildResultsGraph(c);
    for (const auto& curve : d.curves)
        for (double v : curve.values)
            if (!std::isfinite(v)) faults << "graph value " << v << "; ";
    if (c.Nc != nc) faults << "the views changed Nc; ";

    if (!faults.str().empty()) {
        const std::string saved = "random_case_" + std::to_string(seed) + ".REC";
        std::ofstream(saved, std::ios::binary) << caseText;
        std::string shown;
        for (const auto& text : ui.order) shown += "\n  message (" + std::to_string(ui.counts[text]) + "x): " + text;
        ADD_FAILURE() << "class " << row.phaseR << " type " << row.recType << " (" << row.tag << "), seed " << seed
                      << " (saved as " << saved << "): " << faults.str() << "ending: " << ending << shown;
    }
    return ending;
}

}  // namespace

TEST(RandomCases, EveryModelEndsCleanlyOrWithAMessage) {
    std::vector<const rf::ModelRow*> rows;
    for (const rf::ModelRow& row : rf::ModelTable())
        if (row.HasModel() && row.recType != rf::kAnyOtherType) rows.push_back(&row);
    ASSERT_FALSE(rows.empty());

    rftest::ScratchDir folder;
    Tally tally;
    const long single = EnvNumber("RF_RANDOM_CASE_SEED", -1);
    const long count = single >= 0 ? static_cast<long>(rows.size()) : EnvNumber("RF_RANDOM_CASES", kDefaultCases);
    const long first = single >= 0 ? 0 : EnvNumber("RF_RANDOM_CASES_FROM", 0);  // resume a long run
    for (long k = first; k < first + count; ++k) {
        const rf::ModelRow& row = *rows[static_cast<std::size_t>(k) % rows.size()];
        const std::uint64_t seed = single >= 0 ? static_cast<std::uint64_t>(single) : kBaseSeed + static_cast<std::uint64_t>(k);
        const std::string ending = RunOneCase(row, seed, folder.file(""), tally);
        ++tally.byModel[row.tag][ending];
        ++tally.cases;
        if (HasFatalFailure()) break;
    }

    std::printf("random cases run: %d\n", tally.cases);
    for (const auto& [tag, endings] : tally.byModel) {
        std::printf("  %-11s", tag.c_str());
        for (const auto& [ending, n] : endings) std::printf("  %s: %d", ending.c_str(), n);
        std::printf("\n");
    }
    std::printf("most messages from one run: %ld (%s, seed %llu)\n", tally.mostMessages,
                tally.mostMessagesTag.c_str(), static_cast<unsigned long long>(tally.mostMessagesSeed));
    std::printf("messages given (each counted as often as it came):\n");
    for (const auto& [text, n] : tally.messages) std::printf("  %9ld  %s\n", n, text.c_str());
}
