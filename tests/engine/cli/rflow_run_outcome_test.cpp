// How a run ended, as rflow tells it: the exit status and the JSON "outcome" and "reason" of
// `rflow run` for a run that completed, was refused, stopped part-way or faulted, and the
// sweep row of a point whose run stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "casefile/case_file.h"
#include "results/csv_text.h"
#include "rflow_process.h"
#include "../models/model_test_support.h"

namespace {

namespace fs = std::filesystem;
using rftest::Quote;

// Liquid tube 1 ft across, 10 ft long, 10 GPM, A -> B first order: a clean run.
rf::CaseData LiquidTube() {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 10;
    return c;
}

fs::path Save(const rf::CaseData& c, const fs::path& path) {
    std::ofstream(path, std::ios::binary) << rf::CaseFileText(c);
    return path;
}

struct Ending {
    const char* name;
    std::function<void(rf::CaseData&)> edit;
    int status;
    const char* outcome;
    const char* reason;  // fragment of "reason", nullptr: null
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class RflowRunEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(RflowRunEnding, ExitStatusOutcomeAndReason) {
    const Ending& e = GetParam();
    rftest::RflowFolder dir;
    rf::CaseData c = LiquidTube();
    e.edit(c);
    const fs::path rec = Save(c, dir / "case.REC");
    const rftest::ProcessResult r = dir.Rflow("run " + Quote(rec) + " --workdir " + Quote(dir / "w") + " --json");
    EXPECT_EQ(r.status, e.status) << r.err;
    EXPECT_NE(r.out.find(std::string("\"outcome\": \"") + e.outcome + "\""), std::string::npos) << r.out;
    if (e.reason == nullptr) {
        EXPECT_NE(r.out.find("\"reason\": null"), std::string::npos) << r.out;
    } else {
        EXPECT_NE(r.out.find(std::string("\"reason\": \"") + e.reason), std::string::npos) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RflowRunEnding,
    ::testing::Values(
        Ending{"clean", [](rf::CaseData&) {}, 0, "completed", nullptr},
        Ending{"refused", [](rf::CaseData& c) { c.REactor_LENG = -10; }, 1, "refused",
               "Reactor Length, FT = -10: it cannot be negative."},
        Ending{"stopped_mid_march", [](rf::CaseData& c) { c.RK0(1) = 20; }, 1, "stopped",
               "CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED."},
        Ending{"run_error", [](rf::CaseData& c) { c.H = 0; }, 3, "error", "ERROR 11"},
        Ending{"no_model",
               [](rf::CaseData& c) {
                   c.Phase_R = 6;
                   c.rec_type = 2;
               },
               1, "no model", nullptr}));

TEST(RflowRunEnding, AStoppedRunKeepsTheRecordsBeforeTheStopAndSaysSoOnStderr) {
    rftest::RflowFolder dir;
    rf::CaseData c = LiquidTube();
    c.RK0(1) = 20;  // k L / u: A overshoots below zero part-way down the tube
    const fs::path rec = Save(c, dir / "fast.REC");
    const rftest::ProcessResult r = dir.Rflow("run " + Quote(rec) + " --workdir " + Quote(dir / "w"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED.\n"
              "rflow: the run stopped early: CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED.\n");
    for (const auto& record : rftest::ReadRecords(dir / "w" / "PFR_LIQ", 2)) {
        EXPECT_GE(record[rftest::ValueAt(1)], 0) << "no record with a negative concentration";
        EXPECT_LE(record[rftest::ConversionAt(1)], 1);
    }
}

TEST(RflowSweepEnding, APointWhoseRunStoppedIsStoppedNotOk) {
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    const rftest::ProcessResult sweep = dir.Rflow("sweep " + Quote(rec) + " --set 'RK0(1)=0.5:20:1' --quiet");
    EXPECT_EQ(sweep.status, 1) << "not every run was clean: " << sweep.err;
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(rf::ParseCsv(sweep.out, rows));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0][2], "outcome");
    EXPECT_EQ(rows[1][2], "ok");
    EXPECT_EQ(rows[2][2], "stopped");
    EXPECT_NE(rows[2][3].find("BECAME NEGATIVE"), std::string::npos) << rows[2][3];
    EXPECT_EQ(rows[2][4], "") << "a stopped run has no outlet";
}

}  // namespace
