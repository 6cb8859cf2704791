#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chemistry/rate_laws.h"
#include "../models/model_test_support.h"

namespace {

using rftest::NewCaseOf;

// A <-> B, first order both ways.
rf::CaseData Reversible(int phaseR, int recType) {
    rf::CaseData c = NewCaseOf(phaseR, recType);
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -1;
    c.RK(1) = 2.0f;
    c.EQ(1) = 4.0f;
    return c;
}

TEST(RateConstants, ArrheniusAtRateTemp) {
    rf::CaseData c = NewCaseOf(1, 1);
    c.NR = 2;
    c.RK0(1) = 1.0e6f;
    c.ERK(1) = 20000;
    c.EQ0(1) = 50;
    c.EEQ(1) = -3000;
    c.RK0(2) = 3.5f;  // ERK = 0: the factor itself at every temperature
    c.RateTemp = 240;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    EXPECT_TRUE(ui.entries.empty());
    // 1.987 BTU/lbmol-R x 700 R = 1390.9
    EXPECT_NEAR(c.RK(1), 1.0e6 * std::exp(-20000 / 1390.9), 1e-6 * c.RK(1));
    EXPECT_NEAR(c.EQ(1), 50 * std::exp(3000 / 1390.9), 1e-6 * c.EQ(1));
    EXPECT_EQ(c.RK(2), 3.5f);
    EXPECT_EQ(c.EQ(2), 0.0f);  // EQ0 = 0: irreversible
}

TEST(RateConstants, AbsoluteZeroRateTempIsDivideByZero) {
    rf::CaseData c = NewCaseOf(1, 1);
    c.RK0(1) = 1;
    c.RateTemp = -460;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
}

struct SulfuricConstants {
    int catalyst;
    double k1, k2, k3, kp;
};

class SulfuricAcidConstants : public ::testing::TestWithParam<SulfuricConstants> {};

TEST_P(SulfuricAcidConstants, At800F) {
    const SulfuricConstants& p = GetParam();
    rf::CaseData c = NewCaseOf(3, 12);
    c.CatalystType = rf::Tagged(p.catalyst);
    c.T(1) = 800;
    c.RK(1) = 123;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    EXPECT_NEAR(c.SulfTempK.Num(), 699.67, 0.005);
    EXPECT_NEAR(c.SulfK1.Num(), p.k1, 1e-4 * p.k1);
    EXPECT_NEAR(c.SulfK2.Num(), p.k2, 1e-4 * p.k2);
    EXPECT_NEAR(c.SulfK3.Num(), p.k3, 1e-4 * p.k3);
    EXPECT_NEAR(c.SulfKp.Num(), p.kp, 1e-4 * p.kp);
    EXPECT_EQ(c.RK(1), 123.0f);  // the Arrhenius constants are left alone
}

// exp(a1 + b1/699.667) ..., worked by hand.
INSTANTIATE_TEST_SUITE_P(Catalysts, SulfuricAcidConstants,
                         ::testing::Values(SulfuricConstants{1, 1.33521, 0.831102, 5.60879, 289.490},
                                           SulfuricConstants{2, 1.11937, 0.870357, 4.23486, 289.490}));

TEST(RateConstants, SulfuricAcidUnknownCatalystSetsNothing) {
    rf::CaseData c = NewCaseOf(3, 12);
    c.CatalystType = rf::Tagged(3);
    c.T(1) = 800;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    EXPECT_TRUE(c.SulfTempK.IsEmpty());
    EXPECT_TRUE(c.SulfK1.IsEmpty());
}

TEST(RateConstants, GasLiquidClassesTakeTheSolverTemperature) {
    rf::CaseData c = NewCaseOf(5, 1);
    c.EnergyModel = rf::kNonIsothermal;
    c.NumPhaseSpecies = rf::Tagged(4);
    c.CTT(5, 2, 2) = 150;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.RateTemp, 150.0f);

    rf::CaseData t = NewCaseOf(6, 1);
    t.EnergyModel = rf::kNonAdiabatic;
    t.Nc = 3;
    t.NumPhaseSpecies = rf::Tagged(4);
    t.CTT(8, 2, 2) = 210;
    rf::ComputeRateConstants(t, ui, rftest::PointOf(t));
    EXPECT_EQ(t.RateTemp, 210.0f);
}

TEST(ReactionRates, HomogeneousReversiblePowerLaw) {
    rf::CaseData c = Reversible(1, 1);
    c.CTT(1, 2, 1) = 0.3f;
    c.CTT(2, 2, 1) = 0.2f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_FLOAT_EQ(c.RR(1), 2.0f * (0.3f - 0.2f / 4.0f));
}

TEST(ReactionRates, ZeroOrderReactantGivesTheRateConstant) {
    rf::CaseData c = Reversible(1, 1);
    c.order(1, 1) = 0;
    c.EQ(1) = 0;
    c.CTT(1, 2, 1) = 0.0f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.RR(1), 2.0f);
}

TEST(ReactionRates, ComponentsOutsideTheReactionNeverEnter) {
    rf::CaseData c = Reversible(1, 1);
    c.Nc = 3;
    c.EQ(1) = 0;
    c.order(1, 3) = -2;  // would divide by zero if it counted
    c.CTT(1, 2, 1) = 0.5f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_FLOAT_EQ(c.RR(1), 1.0f);
}

TEST(ReactionRates, GasPartialPressures) {
    rf::CaseData c = Reversible(1, 1);
    c.DataType = rf::Tagged(2);
    c.EQ(1) = 0;
    c.order(1, 1) = 2;
    c.PartPress(1) = rf::Tagged(3.0);
    c.CTT(1, 2, 1) = 100;  // not used with partial pressures
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_FLOAT_EQ(c.RR(1), 18.0f);
}

TEST(ReactionRates, LiquidClassesForceConcentrations) {
    for (int phase : {2, 4}) {
        rf::CaseData c = Reversible(phase, 1);
        c.DataType = rf::Tagged(2);
        rf::RecordingMessages ui;
        rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
        EXPECT_EQ(c.DataType.Num(), 1) << phase;
    }
}

TEST(ReactionRates, NegativeBaseToFractionalOrderIsReported) {
    rf::CaseData c = Reversible(1, 1);
    c.order(1, 1) = 0.5f;
    c.CTT(1, 2, 1) = -0.1f;
    c.RR(1) = 42;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 5 : ILLEGAL FUNCTION CALL\""});
    EXPECT_EQ(c.RR(1), 42.0f);
    EXPECT_EQ(c.RunAborted, 0);
}

TEST(ReactionRates, CatalyticFixedBedUsesSurfaceValuesAndEffectiveness) {
    rf::CaseData c = Reversible(3, 1);
    c.EQ(1) = 0;
    c.CTT(1, 2, 1) = 9;     // bulk: not used
    c.CTT(1, 2, 2) = 0.5f;  // surface
    c.EffFactor(1) = 0;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.EffFactor(1), 1.0f);
    EXPECT_FLOAT_EQ(c.RR(1), 1.0f);

    c.EffFactor(1) = 0.5f;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_FLOAT_EQ(c.RR(1), 0.5f);
}

TEST(ReactionRates, CatalyticPartialPressuresInAtmospheres) {
    rf::CaseData c = Reversible(3, 1);
    c.DataType = rf::Tagged(2);
    c.EQ(1) = 0;
    c.EffFactor(1) = 1;
    c.T(1) = 200;
    c.CTT(1, 2, 2) = 0.01f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    const double p1 = 0.01f * 10.73 * 660;  // psia
    EXPECT_NEAR(c.PartPress(1).Num(), p1, 1e-9 * p1);
    EXPECT_FLOAT_EQ(c.RR(1), static_cast<float>(2.0 * p1 / 14.7));
}

TEST(ReactionRates, CatalyticPartialPressuresStoredForEveryComponent) {
    // A -> B with an inert C: the rate routine refreshes the partial pressure of every
    // component from its surface concentration, the inert's included.
    rf::CaseData c = Reversible(3, 1);
    c.Nc = 3;
    c.DataType = rf::Tagged(2);
    c.EQ(1) = 0;
    c.T(1) = 100;
    c.CTT(1, 2, 2) = 0.01f;
    c.CTT(2, 2, 2) = 0.002f;
    c.CTT(3, 2, 2) = 0.005f;
    c.PartPress(3) = rf::Tagged(99.0);
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const double inert = 0.005f * 10.73 * 560;  // psia
    EXPECT_NEAR(c.PartPress(3).Num(), inert, 1e-9 * inert);
    EXPECT_NEAR(c.PartPress(2).Num(), 0.002f * 10.73 * 560, 1e-9);
}

TEST(ReactionRates, GasFluidizedBedReadsEverySecondVariable) {
    rf::CaseData c = Reversible(3, 2);
    c.CTT(2, 2, 2) = 0.6f;  // component 1
    c.CTT(4, 2, 2) = 0.4f;  // component 2
    c.CTT(1, 2, 2) = 5;
    c.EffFactor(1) = 0;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_FLOAT_EQ(c.RR(1), 2.0f * (0.6f - 0.4f / 4.0f));
    EXPECT_EQ(c.EffFactor(1), 0.0f);  // the fluidized beds carry no effectiveness factor
}

TEST(ReactionRates, SemiBatchSlurryChangesOnlyTheFirstRate) {
    rf::CaseData c = NewCaseOf(6, 4);
    c.NR = 2;
    c.RK(1) = 10;
    c.RR(2) = 77;
    c.CTT(2, 2, 2) = 0.002f;
    c.CTT(3, 2, 2) = 0.001f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.EffFactor(1), 1.0f);
    EXPECT_FLOAT_EQ(c.RR(1), static_cast<float>(10 * 0.002 / (1 + 951 * 0.002 + 1500 * 0.001)));
    EXPECT_EQ(c.RR(2), 77.0f);
}

TEST(ReactionRates, SlurryCstrAndGasLiquidCstr) {
    rf::CaseData s = Reversible(6, 3);
    s.CTT(1, 2, 2) = 0.5f;
    s.CTT(2, 2, 2) = 0.4f;
    s.EffFactor(1) = 0.5f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(s, ui, rftest::PointOf(s));
    EXPECT_FLOAT_EQ(s.RR(1), 0.5f * 2.0f * (0.5f - 0.1f));

    rf::CaseData g = Reversible(5, 1);
    g.NumLiqSpecies = rf::Tagged(1);  // B is a gas species here: it never enters
    g.CTT(1, 2, 2) = 0.5f;
    g.CTT(2, 2, 2) = 0.4f;
    rf::ComputeReactionRates(g, ui, rftest::PointOf(g));
    EXPECT_FLOAT_EQ(g.RR(1), 2.0f * (0.5f - 1.0f / 4.0f));
}

TEST(ReactionRates, SulfuricAcidOxidation) {
    rf::CaseData c = NewCaseOf(3, 12);
    c.PartPress(1) = rf::Tagged(1.5);
    c.PartPress(2) = rf::Tagged(2.0);
    c.PartPress(3) = rf::Tagged(0.5);
    c.SulfK1 = rf::Tagged(1.3);
    c.SulfK2 = rf::Tagged(0.8);
    c.SulfK3 = rf::Tagged(5.6);
    c.SulfKp = rf::Tagged(290.0);
    c.SulfRefPress(1) = rf::Tagged(9.0);
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.SulfRefPress(1).Num(), 0.7727891156462585);
    EXPECT_EQ(c.SulfRefPress(2).Num(), 0.5537414965986395);
    const double r1 = 0.7727891156462585, r2 = 0.5537414965986395;
    const double approach = 1 - (0.5 / 14.7) / (std::sqrt(2.0 / 14.7) * 1.5 * 290.0 / 14.7);
    const double denom = 1.3 + r1 * 0.8 + 0.5 * 5.6 / 14.7;
    EXPECT_FLOAT_EQ(c.RR(1), static_cast<float>(approach * r1 * std::sqrt(r2) / (denom * denom)));
}

}  // namespace
