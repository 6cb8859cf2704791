#include <gtest/gtest.h>

#include <cmath>

#include "models/homogeneous/batch.h"
#include "model_test_support.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::SetFirstOrderAtoB;
using rftest::ValueAt;

// 10 minutes in 20 steps, A -> B at 0.3 / min.
rf::CaseData BatchOf(const ScratchDir& dir, int phaseR) {
    rf::CaseData c = NewCaseOf(phaseR, 3);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.3f, 1.0f);
    c.ReactionTime = 10;
    c.H = 20;
    return c;
}

TEST(Batch, LiquidFirstOrderMatchesTheEulerProduct) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.ModelTag, "BATCH_L");
    EXPECT_EQ(c.ResultRows, 21);
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 21u);
    for (std::size_t n = 0; n < records.size(); ++n) {
        const double expected = std::pow(1 - 0.3 * 0.5, double(n));  // C_0 (1 - k dt)^n
        EXPECT_NEAR(records[n][0], 0.5 * n, 1e-5) << n;
        EXPECT_NEAR(records[n][ValueAt(1)], expected, 1e-6) << n;
        EXPECT_NEAR(records[n][ConversionAt(1)], 1 - expected, 1e-6) << n;
        EXPECT_NEAR(records[n][ValueAt(2)], 1 - expected, 1e-6) << n;
        EXPECT_EQ(records[n][1], 77);
    }
}

TEST(Batch, ZeroReactionTimeKeepsTheInitialState) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    c.ReactionTime = 0;
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 21u);
    for (const auto& r : records) EXPECT_EQ(r, (std::vector<double>{0, 77, 14.7, 1, 0, 0, 0}));
}

TEST(Batch, IntermediateKeepsConversionZero) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    c.Nc = 3;
    c.NR = 2;
    c.STIO(2, 2) = -1;  // B -> C
    c.STIO(2, 3) = 1;
    c.order(2, 2) = 1;
    c.Lm_R(2) = -2;
    c.RK0(2) = 1;
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    const auto records = ReadRecords(dir.file("BATCH_L"), 3);
    ASSERT_EQ(records.size(), 21u);
    for (const auto& r : records) {
        EXPECT_EQ(r[ConversionAt(2)], 0);
        EXPECT_NEAR(r[ValueAt(1)] + r[ValueAt(2)] + r[ValueAt(3)], 1, 1e-5);  // moles conserved
    }
    EXPECT_GT(records.back()[ValueAt(3)], 0.5);
}

TEST(Batch, IsothermalGasPressureFollowsTheMoles) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 1);
    c.FeedConc(1, 0) = 0.003f;
    c.FeedConc(2, 0) = 0.001f;
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(c.ModelTag, "BATCH_G");
    auto records = ReadRecords(dir.file("BATCH_G"), 2);
    for (const auto& r : records) EXPECT_FLOAT_EQ(static_cast<float>(r[2]), 14.7f) << "moles kept";

    c.STIO(1, 2) = 2;  // A -> 2B
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    records = ReadRecords(dir.file("BATCH_G"), 2);
    ASSERT_EQ(records.size(), 21u);
    for (const auto& r : records) EXPECT_NEAR(r[2], 14.7 * (r[ValueAt(1)] + r[ValueAt(2)]) / 0.004, 1e-4);
}

// Exothermic A -> B with equal heat capacities: Ctot and Cpm stay constant.
rf::CaseData Exothermic(const ScratchDir& dir, int phaseR, float feed) {
    rf::CaseData c = BatchOf(dir, phaseR);
    c.FeedConc(1, 0) = feed;
    c.EnergyModel = rf::kNonIsothermal;
    c.ERK(1) = 6000;
    c.RK0(1) = 0.3f * std::exp(6000 / (1.987 * 537));
    c.HeatOfReaction(1) = -8000;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 35;
    c.MolWeight(1) = c.MolWeight(2) = 46;
    return c;
}

TEST(Batch, AdiabaticTemperatureFollowsTheConversion) {
    ScratchDir dir;
    rf::CaseData c = Exothermic(dir, 2, 1.0f);
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 21u);
    // Ctot Cp (T - T0) = (-dH) (C_A0 - C_A) for a closed adiabatic vessel.
    for (const auto& r : records) EXPECT_NEAR(r[1] - 77, 8000 * (1 - r[ValueAt(1)]) / 35, 2e-3);
    EXPECT_GT(records.back()[1], 77 + 150);
}

TEST(Batch, GasPressureUsesAbsoluteTemperatures) {
    ScratchDir dir;
    rf::CaseData c = Exothermic(dir, 1, 0.004f);
    c.HeatOfReaction(1) = -2000;
    c.STIO(1, 2) = 2;  // A -> 2B
    c.CpCoeff(2, 1) = 17.5f;  // keeps dCp = 0
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("BATCH_G"), 2);
    ASSERT_EQ(records.size(), 21u);
    EXPECT_GT(records.back()[1], 100);
    for (const auto& r : records) {
        const double ctot = r[ValueAt(1)] + r[ValueAt(2)];
        EXPECT_NEAR(r[2], 14.7 * ctot / 0.004 * (r[1] + 460) / 537, 1e-4 * r[2]);
    }
}

TEST(Batch, HeatExchangeRelaxesTowardTheSurroundings) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    c.RK0(1) = 0;
    c.EnergyModel = rf::kNonAdiabatic;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 18;
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.FeedConc(1, 0) = 3.4f;
    c.UCoeff = 100;
    c.HTArea = 0.2f;  // ft2 per gallon
    c.SurrTemp = 212;
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    // T_n = Ts + (T0 - Ts) (1 - dt/60 U a / (Ctot Cp))^n, a = 7.481 HTArea ft2/ft3.
    const double factor = 1 - 0.5 / 60 * 100 * 0.2 * 7.481 / (3.4 * 18);
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 21u);
    for (std::size_t n = 0; n < records.size(); ++n)
        EXPECT_NEAR(records[n][1], 212 + (77 - 212) * std::pow(factor, double(n)), 1e-3) << n;
}

TEST(Batch, GasPartialPressures) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 1);
    c.DataType = rf::Tagged(2);
    c.FeedConc(1, 0) = 12;  // psia
    c.FeedConc(2, 0) = 3;
    c.RK0(1) = 5e-5f;  // lbmol/ft3-min per psia
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("BATCH_G"), 2);
    ASSERT_EQ(records.size(), 21u);
    // dC/dt = -k p = -k R T C: p_n = p_0 (1 - k R T dt)^n.
    const double factor = 1 - 5e-5 * 10.73 * 537 * 0.5;
    for (std::size_t n = 0; n < records.size(); ++n) {
        const auto& r = records[n];
        EXPECT_NEAR(r[ValueAt(1)], 12 * std::pow(factor, double(n)), 1e-4) << n;
        EXPECT_NEAR(r[ValueAt(2)], 15 - r[ValueAt(1)], 1e-4) << n;
        if (n > 0) EXPECT_NEAR(r[2], 15, 1e-4) << "P(1) sums the partial pressures";
    }
}

TEST(Batch, NegativeConcentrationNamesTheComponent) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    c.RK0(1) = 5;  // k dt = 2.5: overshoots in the first step
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(),
              std::vector<std::string>{"CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED."});
    EXPECT_EQ(c.RunAborted, 0);
    // The state after the overshooting step (A = -1.5) is not written; the initial record
    // is the whole profile.
    EXPECT_NEAR(c.CTT(1, 2, 1), -1.5, 1e-6);
    EXPECT_EQ(c.ResultRows, 1);
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0], 0);
}

TEST(Batch, BadStoichiometryAndZeroIncrements) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    c.Lm_R(1) = 0;
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(ReadRecords(dir.file("BATCH_L"), 2).size(), 1u);

    rf::CaseData z = BatchOf(dir, 1);
    z.H = 0;
    rf::RecordingMessages zui;
    rf::RunBatchModel(z, zui, rftest::RowOf(z));
    EXPECT_EQ(zui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("BATCH_G")));
}

TEST(Batch, LiquidRunReadsTheFeedAsConcentrations) {
    ScratchDir dir;
    rf::CaseData c = BatchOf(dir, 2);
    c.DataType = rf::Tagged(2);
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(c.DataType.Num(), 1);
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 21u);
    EXPECT_NEAR(records[20][ValueAt(1)], std::pow(0.85, 20), 1e-6);
}

}  // namespace
