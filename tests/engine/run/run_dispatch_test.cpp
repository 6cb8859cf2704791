#include <gtest/gtest.h>

#include "run/run_dispatch.h"
#include "../models/model_test_support.h"

namespace {

using rftest::NewCaseOf;
using rftest::ScratchDir;
using rftest::SetFirstOrderAtoB;

struct Row {
    int phaseR, recType;
    const char* tag;  // empty: no model runs
};

class RunDispatch : public ::testing::TestWithParam<Row> {};

TEST_P(RunDispatch, RunsTheModelOfTheRow) {
    const Row& row = GetParam();
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(row.phaseR, row.recType);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.1f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.ReactorVolume = 100;
    c.ReactionTime = 10;
    c.rEACTOR_Q = 10;
    c.H = 5;
    c.RunAborted = -1;  // left from an earlier run
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_EQ(outcome.hadModel, std::string(row.tag) != "");
    EXPECT_EQ(outcome.runError, 0);
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ModelTag, row.tag);
    if (outcome.hadModel) EXPECT_TRUE(std::filesystem::exists(dir.file(row.tag)));
}

INSTANTIATE_TEST_SUITE_P(Rows, RunDispatch,
                         ::testing::Values(Row{1, 1, "PFR_GAS"}, Row{2, 1, "PFR_LIQ"}, Row{1, 2, "CSTR_GAS"},
                                           Row{2, 2, "CSTR_LIQ"}, Row{1, 3, "BATCH_G"}, Row{2, 3, "BATCH_L"},
                                           Row{1, 4, ""}, Row{2, 12, ""}, Row{6, 2, ""}, Row{6, 5, ""},
                                           Row{0, 1, ""}, Row{99, 1, ""}));

TEST(RunDispatchErrors, ModelFaultIsReportedOnceAndNamed) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.1f, 1.0f);
    c.H = 0;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_TRUE(outcome.hadModel);
    EXPECT_EQ(outcome.runError, 11);
    EXPECT_FALSE(outcome.faultEscaped) << "the plug-flow model traps its own faults";
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
}

TEST(RunDispatchErrors, ChemistryFaultTheModelCarriesOnWithIsStillCounted) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(2, 3);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.1f, 1.0f);
    c.order(1, 1) = -1;  // A = 0 at the start: zero to a negative order
    c.FeedConc(1, 0) = 0;
    c.FeedConc(2, 0) = 1;
    c.ReactionTime = 1;
    c.H = 3;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_EQ(outcome.runError, 11);
    EXPECT_FALSE(outcome.faultEscaped);
    EXPECT_EQ(ui.Texts().size(), 3u) << "once per step";
    EXPECT_EQ(c.ResultRows, 4) << "the model carried on";
}

TEST(RunDispatchErrors, StoichiometryStopIsNoRunError) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(2, 2);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.1f, 1.0f);
    c.Lm_R(1) = 0;
    c.ReactorVolume = 10;
    c.rEACTOR_Q = 1;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_EQ(outcome.runError, 0);
    EXPECT_EQ(c.RunAborted, -1);
}

TEST(RunDispatchErrors, ErrorNumberOfAMessage) {
    EXPECT_EQ(rf::RunErrorNumberOf("ERROR 5 : ILLEGAL FUNCTION CALL\""), 5);
    EXPECT_EQ(rf::RunErrorNumberOf("ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"), 6);
    EXPECT_EQ(rf::RunErrorNumberOf("ERROR 13"), 13);
    EXPECT_EQ(rf::RunErrorNumberOf("ERROR 6: something else"), 0);
    EXPECT_EQ(rf::RunErrorNumberOf("Matrix is Singular"), 0);
    EXPECT_EQ(rf::RunErrorNumberOf("CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED."), 0);
}

}  // namespace
