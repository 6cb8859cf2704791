/*
 * Tests the run dispatcher and the run log it reports through. The parameterized rows check that
 * each class and type pair sets its own tag as ModelTag and writes a results file named by it. The
 * error tests check how model faults, chemistry faults and refusals show up in the outcome and the
 * messages. The log, outcome and ending tables drive RunModelRoutine with small lambdas as the
 * model, so each derived field is checked against a known sequence of events. Each test builds a
 * fresh case with NewCaseOf, and runs of real models write into a ScratchDir through ResultsDir.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "chemistry/net_rates.h"
#include "run/run_dispatch.h"
#include "run/run_log.h"
#include "../models/model_test_support.h"

namespace {

using rftest::NewCaseOf;
using rftest::ScratchDir;
using rftest::SetFirstOrderAtoB;

// One class and type pair and the tag the dispatcher must leave in ModelTag; the same tag names
// the results file looked for in the scratch folder.
struct Row {
    int phaseR, recType;
    const char* tag;  // empty: no model runs
};

class RunDispatch : public ::testing::TestWithParam<Row> {};

TEST_P(RunDispatch, RunsTheModelOfTheRow) {
    const Row& row = GetParam();
    ScratchDir dir;
    // The inputs below are set for tubes, tanks and batches at once, so one case fits every row of
    // the table, including the rows that run nothing.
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
    // Every row expects RunAborted back at 0, including the rows and unknown classes that run no
    // model, so the dispatcher clears the stale -1 whether or not a model runs.
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ModelTag, row.tag);
    // A results file is expected only when a model ran; rows without a tag are not checked for
    // files.
    if (outcome.hadModel) EXPECT_TRUE(std::filesystem::exists(dir.file(row.tag)));
}

// The empty-tag rows cover a type the class does not list, a greyed entry, two class-6 menu
// entries and classes 0 and 99 outside the table; each must run nothing and still report no run
// error.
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
    // With H at 0 the plug-flow model divides by zero, traps the fault itself and reports error 11
    // exactly once, so faultEscaped stays false.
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
    // Zero A raised to a negative order faults at every evaluation; with ReactionTime 1 and H 3
    // the test expects three messages and four result rows, so error 11 is recorded while the
    // march still finishes.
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
    // With Lm_R(1) at 0 the tank model refuses the run: RunAborted becomes -1 while runError stays
    // 0, so a refusal is not counted as a fault.
    c.Lm_R(1) = 0;
    c.ReactorVolume = 10;
    c.rEACTOR_Q = 1;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_EQ(outcome.runError, 0);
    EXPECT_EQ(c.RunAborted, -1);
}

// The run log keeps each event's kind and number as it was reported; nothing is read back
// from a message's text, so a notice that looks like an error message is still a notice.
struct LoggedCase {
    const char* name;
    std::function<void(rf::CaseData&, rf::Messages&)> say;
    std::vector<rf::RunEvent> events;
};

class RunLogEvents : public ::testing::TestWithParam<LoggedCase> {};

// The log stands in for Messages, so everything said passes through it; its kinds and numbers come
// from the call used to report, never from the text.
TEST_P(RunLogEvents, KeepsKindNumberAndTextAndShowsTheText) {
    const LoggedCase& k = GetParam();
    rf::CaseData c = NewCaseOf(1, 1);
    rf::RecordingMessages shown;
    rf::RunLog log(shown);
    k.say(c, log);
    EXPECT_EQ(log.Events(), k.events);
    std::vector<std::string> texts;
    for (const auto& e : k.events) texts.push_back(e.text);
    // Shown texts must equal the events' texts in order, so a cancelled dialog, which logs
    // nothing, also shows nothing.
    EXPECT_EQ(shown.Texts(), texts) << "every event is shown as its text";
}

using Kind = rf::RunEventKind;

// Error 13 has no text of its own and falls back to "ERROR 13"; a plain Show whose text reads like
// error 6 is still logged as a Notice with number 0.
INSTANTIATE_TEST_SUITE_P(
    Events, RunLogEvents,
    ::testing::Values(
        LoggedCase{"FaultFive", [](rf::CaseData&, rf::Messages& ui) { rf::ReportRunError(ui, 5); },
                   {{Kind::Fault, 5, "ERROR 5 : ILLEGAL FUNCTION CALL\""}}},
        LoggedCase{"FaultSix", [](rf::CaseData&, rf::Messages& ui) { rf::ReportRunError(ui, 6); },
                   {{Kind::Fault, 6, "ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"}}},
        LoggedCase{"FaultWithoutOwnText", [](rf::CaseData&, rf::Messages& ui) { rf::ReportRunError(ui, 13); },
                   {{Kind::Fault, 13, "ERROR 13"}}},
        LoggedCase{"CancelledDialogSaysNothing",
                   [](rf::CaseData&, rf::Messages& ui) { rf::ReportRunError(ui, rf::kErrCancelled); },
                   {}},
        LoggedCase{"PlainMessageLookingLikeAFault",
                   [](rf::CaseData&, rf::Messages& ui) { ui.Show("ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"); },
                   {{Kind::Notice, 0, "ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"}}},
        LoggedCase{"Notice", [](rf::CaseData&, rf::Messages& ui) { rf::ReportNotice(ui, "Matrix is Singular"); },
                   {{Kind::Notice, 0, "Matrix is Singular"}}},
        LoggedCase{"Refusal",
                   [](rf::CaseData& c, rf::Messages& ui) { rf::RefuseRun(c, ui, rf::kStoichiometryMessage); },
                   {{Kind::Refusal, 0, rf::kStoichiometryMessage}}},
        LoggedCase{"InOrder",
                   [](rf::CaseData& c, rf::Messages& ui) {
                       ui.Show("first");
                       rf::ReportRunError(ui, 11);
                       rf::RefuseRun(c, ui, "last");
                   },
                   {{Kind::Notice, 0, "first"},
                    {Kind::Fault, 11, "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"},
                    {Kind::Refusal, 0, "last"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Refusing sets RunAborted to -1 and logs a Refusal, yet FirstFault stays 0 because a refusal is
// no fault.
TEST(RunLog, RefusalStopsTheRun) {
    rf::CaseData c = NewCaseOf(1, 1);
    rf::RecordingMessages shown;
    rf::RunLog log(shown);
    rf::RefuseRun(c, log, "no");
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_TRUE(log.Has(rf::RunEventKind::Refusal));
    EXPECT_EQ(log.FirstFault(), 0);
}

// What the outcome of a run says, and whether the Run command shows its graph.
struct OutcomeCase {
    const char* name;
    std::function<void(rf::CaseData&, rf::Messages&)> model;
    int runError;
    bool faultEscaped, refused, drawsGraph;
};

class RunOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RunOutcomes, FollowFromTheEventsOfTheRun) {
    const OutcomeCase& k = GetParam();
    rf::CaseData c = NewCaseOf(1, 1);
    c.RunAborted = -1;  // left from an earlier run
    rf::RecordingMessages ui;
    // RunModelRoutine runs the given lambda in place of a table model, so hadModel is always true
    // here and the outcome depends only on what the lambda reports or throws.
    const rf::RunOutcome outcome = rf::RunModelRoutine(c, ui, k.model);
    EXPECT_TRUE(outcome.hadModel);
    EXPECT_EQ(outcome.runError, k.runError);
    EXPECT_EQ(outcome.faultEscaped, k.faultEscaped);
    EXPECT_EQ(outcome.refused, k.refused);
    EXPECT_EQ(outcome.DrawsGraph(), k.drawsGraph);
    // The outcome keeps its own copy of the run's texts, which must match what reached the screen.
    EXPECT_EQ(outcome.Texts(), ui.Texts());
}

// A RunError trapped by Guarded is counted but still draws the graph; an escaping RunError 9 sets
// faultEscaped and suppresses the graph; any other exception becomes error 51; a refusal draws no
// graph, while a notice alone does.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunOutcomes,
    ::testing::Values(
        OutcomeCase{"Clean", [](rf::CaseData&, rf::Messages&) {}, 0, false, false, true},
        OutcomeCase{"NoticeOnly",
                    [](rf::CaseData&, rf::Messages& ui) { rf::ReportNotice(ui, "CONCENTRATION ... NEGATIVE"); }, 0,
                    false, false, true},
        OutcomeCase{"FaultTheModelTrapped",
                    [](rf::CaseData&, rf::Messages& ui) { rf::Guarded(ui, [] { throw rf::RunError(6); }); }, 6, false,
                    false, true},
        OutcomeCase{"FaultThatEscaped", [](rf::CaseData&, rf::Messages&) { throw rf::RunError(9); }, 9, true, false,
                    false},
        OutcomeCase{"AnythingElseEscaping", [](rf::CaseData&, rf::Messages&) { throw std::runtime_error("x"); }, 51,
                    true, false, false},
        OutcomeCase{"Refused", [](rf::CaseData& c, rf::Messages& ui) { rf::RefuseRun(c, ui, "no"); }, 0, false, true,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// How the run ended, as rflow and the sweeps name it, and the message behind a stop.
struct EndingCase {
    const char* name;
    std::function<void(rf::CaseData&, rf::Messages&)> model;
    const char* word;
    const char* stopReason;
};

class RunEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RunEndings, NameHowTheRunEnded) {
    const EndingCase& k = GetParam();
    rf::CaseData c = NewCaseOf(1, 1);
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModelRoutine(c, ui, k.model);
    EXPECT_STREQ(outcome.Word(), k.word);
    // stopped must be true exactly when Word gives "stopped", never for "refused" or "error".
    EXPECT_EQ(outcome.stopped, std::string(k.word) == "stopped");
    EXPECT_EQ(outcome.stopReason, k.stopReason);
}

// A notice alone still completes; ReportStop makes the run stopped with its own text as the
// reason, not the earlier notice's.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunEndings,
    ::testing::Values(
        EndingCase{"Clean", [](rf::CaseData&, rf::Messages&) {}, "completed", ""},
        EndingCase{"WarningThatLetsTheRunGoOn",
                   [](rf::CaseData&, rf::Messages& ui) { rf::ReportNotice(ui, "stirrer too slow"); }, "completed", ""},
        EndingCase{"MessageThatEndsTheMarch",
                   [](rf::CaseData&, rf::Messages& ui) {
                       rf::ReportNotice(ui, "stirrer too slow");
                       rf::ReportStop(ui, "CONCENTRATION ... NEGATIVE");
                   },
                   "stopped", "CONCENTRATION ... NEGATIVE"},
        EndingCase{"SolveThatStoppedAtItsBound",
                   [](rf::CaseData& c, rf::Messages& ui) {
                       // A plain message followed by RunAborted = -1 counts as a stop, not a
                       // refusal, and that message becomes the stop reason.
                       ui.Show("no convergence in 100 passes");
                       c.RunAborted = -1;
                   },
                   "stopped", "no convergence in 100 passes"},
        EndingCase{"Refused", [](rf::CaseData& c, rf::Messages& ui) { rf::RefuseRun(c, ui, "no"); }, "refused", ""},
        EndingCase{"Fault",
                   [](rf::CaseData&, rf::Messages& ui) {
                       // A fault after a stop makes the word "error" and leaves stopReason empty,
                       // so a fault outranks a stop.
                       rf::ReportStop(ui, "stopped");
                       rf::ReportRunError(ui, 6);
                   },
                   "error", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
