#include <gtest/gtest.h>

#include "chemistry/net_rates.h"
#include "../models/model_test_support.h"

namespace {

using rftest::NewCaseOf;

// A + 2B -> C with the rate counted per mole of A that disappears.
rf::CaseData APlus2BToC(int keyA, float rate) {
    rf::CaseData c = NewCaseOf(1, 1);
    c.Nc = 3;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -2;
    c.STIO(1, 3) = 1;
    c.Lm_R(1) = static_cast<std::int16_t>(keyA);
    c.RR(1) = rate;
    return c;
}

TEST(NetRates, WorkedExampleAPlus2BToC) {
    rf::CaseData c = APlus2BToC(-1, 0.5f);
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_FLOAT_EQ(c.R_net(1), -0.5f);
    EXPECT_FLOAT_EQ(c.R_net(2), -1.0f);
    EXPECT_FLOAT_EQ(c.R_net(3), 0.5f);
}

TEST(NetRates, PositiveKeyGivesOppositeSigns) {
    rf::CaseData consumed = APlus2BToC(-1, 0.5f), formed = APlus2BToC(1, 0.5f);
    rf::RecordingMessages ui;
    rf::ComputeNetRates(consumed, ui, rftest::PointOf(consumed));
    rf::ComputeNetRates(formed, ui, rftest::PointOf(formed));
    for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(formed.R_net(j), -consumed.R_net(j)) << j;
}

TEST(NetRates, KeyOfBAndTwoReactionsSum) {
    // Reaction 1: A + 2B -> C keyed on B (rate per mole of B); reaction 2: C -> D keyed on C.
    rf::CaseData c = APlus2BToC(-2, 0.4f);
    c.Nc = 4;
    c.NR = 2;
    c.STIO(2, 3) = -1;
    c.STIO(2, 4) = 1;
    c.Lm_R(2) = -3;
    c.RR(2) = 0.1f;
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_FLOAT_EQ(c.R_net(1), -0.2f);        // half of B's rate
    EXPECT_FLOAT_EQ(c.R_net(2), -0.4f);
    EXPECT_FLOAT_EQ(c.R_net(3), 0.2f - 0.1f);  // formed by 1, consumed by 2
    EXPECT_FLOAT_EQ(c.R_net(4), 0.1f);
}

struct BadKeyCase {
    const char* what;
    int key;
    float keyCoefficient;
};

class NetRatesBadKey : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(NetRatesBadKey, StopsTheRunWithTheStoichiometryMessage) {
    const BadKeyCase& p = GetParam();
    rf::CaseData c = APlus2BToC(p.key, 0.5f);
    if (p.key != 0) c.STIO(1, std::abs(p.key)) = p.keyCoefficient;
    c.R_net(2) = 7.0f;  // left from an earlier call
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    ASSERT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.R_net(1), 0.0f);  // fires while the first component is summed
    EXPECT_EQ(c.R_net(2), 7.0f);  // later components untouched
}

INSTANTIATE_TEST_SUITE_P(Cases, NetRatesBadKey,
                         ::testing::Values(BadKeyCase{"no key given", 0, 0},
                                           BadKeyCase{"key not in reaction", -2, 0},
                                           BadKeyCase{"positive key not in reaction", 3, 0}));

TEST(NetRates, BadKeyInSecondReactionLeavesPartialSum) {
    rf::CaseData c = APlus2BToC(-1, 0.5f);
    c.NR = 2;
    c.Lm_R(2) = 0;
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_FLOAT_EQ(c.R_net(1), -0.5f);
}

TEST(NetRates, NoReactionsGiveZeroRatesWithoutMessage) {
    rf::CaseData c = APlus2BToC(0, 0.5f);
    c.NR = 0;
    c.R_net(2) = 3.0f;
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_TRUE(ui.entries.empty());
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(c.R_net(j), 0.0f);
}

TEST(NetRates, SulfuricAcidCountsSo2Consumed) {
    rf::CaseData c = APlus2BToC(3, 0.5f);  // entered as a product key
    c.Phase_R = 3;
    c.rec_type = 12;
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.Lm_R(1), -1);
    EXPECT_FLOAT_EQ(c.R_net(1), -0.5f);
}

TEST(NetRates, GasLiquidCstrOnlyLiquidSpecies) {
    rf::CaseData c = APlus2BToC(-1, 0.5f);
    c.Phase_R = 5;
    c.rec_type = 1;
    c.NumLiqSpecies = rf::Tagged(2);
    c.R_net(3) = 9.0f;
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_FLOAT_EQ(c.R_net(1), -0.5f);
    EXPECT_FLOAT_EQ(c.R_net(2), -1.0f);
    EXPECT_EQ(c.R_net(3), 9.0f);
}

TEST(NetRates, OverflowIsReportedWithoutStoppingTheRun) {
    rf::CaseData c = APlus2BToC(-1, 3e38f);
    c.STIO(1, 2) = -20;  // 20 x 3e38 does not fit a 32-bit float
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"});
    EXPECT_EQ(c.RunAborted, 0);
}

TEST(NetRates, KeyBeyondTheSlotsIsSubscriptError) {
    rf::CaseData c = APlus2BToC(99, 0.5f);
    rf::RecordingMessages ui;
    rf::ComputeNetRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 9: SUBSCRIPT OUT OF RANGE"});
}

}  // namespace
