#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "run/run_dispatch.h"
#include "run/shown_messages.h"

namespace {

const std::string kDivide = "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)";

// A model whose rate routine traps its own fault and lets the march go on: the same fault
// at every one of `steps` steps.
void FaultAtEveryStep(rf::Messages& ui, int steps) {
    for (int k = 0; k < steps; ++k) {
        ui.Beep();
        rf::ReportRunError(ui, 11);
    }
}

TEST(ShownMessages, AFaultRepeatedAtEveryStepIsShownThreeTimesAndThenCounted) {
    rf::RecordingMessages screen;
    rf::ShownMessages shown(screen);
    const rf::RunOutcome out =
        rf::RunModelRoutine(*std::make_unique<rf::CaseData>(), shown, [](rf::CaseData&, rf::Messages& ui) { FaultAtEveryStep(ui, 5000); });
    // The run's log keeps every fault: rflow and the outcome see the whole run.
    EXPECT_EQ(out.events.size(), 5000u);
    EXPECT_EQ(out.runError, 11);
    EXPECT_EQ(screen.Texts(), (std::vector<std::string>(3, kDivide)));
    EXPECT_EQ(screen.beeps, 4);  // the fourth beep comes before its message is held back
    EXPECT_EQ(shown.HeldBack(), 4997);

    shown.ShowHeldBack();
    ASSERT_EQ(screen.entries.size(), 4u);
    const std::string& summary = screen.entries.back().text;
    EXPECT_EQ(summary.rfind("4997 messages of this run were not shown", 0), 0u) << summary;
    EXPECT_NE(summary.find(kDivide + " - 4997 times more"), std::string::npos) << summary;
    EXPECT_EQ(screen.entries.back().icon, rf::MessageIcon::Warning);

    // The next run starts afresh.
    FaultAtEveryStep(shown, 2);
    shown.ShowHeldBack();
    EXPECT_EQ(screen.entries.size(), 6u);
}

TEST(ShownMessages, ManyDifferentMessagesStopAtThirtyAndTheSummaryNamesTheFirstFew) {
    rf::RecordingMessages screen;
    rf::ShownMessages shown(screen);
    for (int k = 1; k <= 40; ++k) shown.Show("message " + std::to_string(k) + "\nsecond line", "", rf::MessageIcon::None);
    EXPECT_EQ(screen.entries.size(), 30u);
    EXPECT_EQ(screen.entries.back().text, "message 30\nsecond line");
    shown.ShowHeldBack();
    const std::string& summary = screen.entries.back().text;
    EXPECT_EQ(summary.rfind("10 messages of this run were not shown", 0), 0u) << summary;
    // Six are named by their first line; the other four are summed up.
    for (int k = 31; k <= 36; ++k)
        EXPECT_NE(summary.find("message " + std::to_string(k) + " ... - once more"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("message 37"), std::string::npos) << summary;
    EXPECT_NE(summary.find("other messages - 4 times"), std::string::npos) << summary;
}

TEST(ShownMessages, ARunThatShowsFewMessagesIsShownThemAllAndNoSummary) {
    rf::RecordingMessages screen;
    rf::ShownMessages shown(screen);
    const std::vector<std::string> texts = {"Matrix is Singular", "NO UNIQUE SOLUTION", "Matrix is Singular",
                                            "Matrix is Singular"};
    for (const std::string& t : texts) shown.Show(t, "", rf::MessageIcon::Warning);
    shown.ShowHeldBack();
    EXPECT_EQ(screen.Texts(), texts);
    EXPECT_EQ(shown.HeldBack(), 0);
}

}  // namespace
