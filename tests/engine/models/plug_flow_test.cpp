#include <gtest/gtest.h>

#include <cmath>

#include "models/homogeneous/plug_flow.h"
#include "model_test_support.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::SetFirstOrderAtoB;
using rftest::ValueAt;

// Liquid tube 1 ft across, 10 ft long, 10 GPM, A -> B at k = 0.5 / min.
rf::CaseData LiquidTube(const ScratchDir& dir) {
    rf::CaseData c = NewCaseOf(2, 1);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 50;
    return c;
}

TEST(PlugFlow, LiquidFirstOrderMatchesTheEulerProduct) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(c.ModelTag, "PFR_LIQ");
    EXPECT_EQ(c.ResultRows, 51);
    EXPECT_EQ(c.RunAborted, 0);

    // C_n = C_0 (1 - k A dz / Q)^n with A in ft2, dz in ft, Q in ft3/min.
    const double area = 3.14 / 4, dz = 10.0 / 50, q = 10 / 7.481;
    const double factor = 1 - 0.5 * area * dz / q;
    const auto records = ReadRecords(dir.file("PFR_LIQ"), 2);
    ASSERT_EQ(records.size(), 51u);
    for (std::size_t n = 0; n < records.size(); ++n) {
        const auto& r = records[n];
        const double expected = std::pow(factor, static_cast<double>(n));
        EXPECT_NEAR(r[0], n * dz, 1e-5 * (1 + n * dz)) << n;
        EXPECT_EQ(r[1], 77);
        EXPECT_FLOAT_EQ(static_cast<float>(r[2]), 14.7f);
        EXPECT_NEAR(r[ValueAt(1)], expected, 1e-5 * expected) << n;
        EXPECT_NEAR(r[ConversionAt(1)], 1 - expected, 1e-5) << n;
        EXPECT_NEAR(r[ValueAt(2)], 1 - expected, 1e-5) << n;  // B formed mole for mole
        EXPECT_EQ(r[ConversionAt(2)], 0) << n;                // no feed of B: conversion stays 0
    }
}

TEST(PlugFlow, RecordsBeginTheLineOfTheFirstPair) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.H = 1;
    c.RK0(1) = 0.1f;  // k tau = 0.59: the one step leaves A above zero
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    const std::string text = ReadText(dir.file("PFR_LIQ"));
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2), "0,77,14.7,1,0\r\n0,0\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

TEST(PlugFlow, GasWithoutMoleChangeMatchesTheEulerProduct) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 2.0f, 0.002f);
    c.Reactor_dia = 0.5f;
    c.REactor_LENG = 20;
    c.rEACTOR_Q = 5;  // SCFM
    c.Inlet_temp = 200;
    c.Inlet_press = 30;
    c.H = 40;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(c.ModelTag, "PFR_GAS");
    const double q = 5 * 14.7 / 30 * 660 / 530;  // actual ft3/min
    EXPECT_NEAR(c.VL01, q, 1e-6 * q);
    const double factor = 1 - 2.0 * (0.25 * 0.25 * 3.14) * 0.5 / q;
    const auto records = ReadRecords(dir.file("PFR_GAS"), 2);
    ASSERT_EQ(records.size(), 41u);
    for (std::size_t n = 0; n < records.size(); ++n) {
        EXPECT_NEAR(records[n][ValueAt(1)], 0.002 * std::pow(factor, double(n)), 1e-5 * 0.002) << n;
        EXPECT_FLOAT_EQ(static_cast<float>(records[n][2]), 30.0f) << "isothermal, no partial pressures";
    }
}

TEST(PlugFlow, GasMoleIncreaseKeepsTheStoichiometricBalance) {
    // A -> 2B with B fed too: in molar flows F_B - F_B0 = 2 (F_A0 - F_A), which the records
    // give through the molar conversions: -xc_B C_B0 = 2 xc_A C_A0.
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 2.0f, 0.002f);
    c.STIO(1, 2) = 2;  // A -> 2B
    c.FeedConc(2, 0) = 0.0005f;
    c.Reactor_dia = 0.5f;
    c.REactor_LENG = 20;
    c.rEACTOR_Q = 5;
    c.H = 40;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    const auto records = ReadRecords(dir.file("PFR_GAS"), 2);
    ASSERT_EQ(records.size(), 41u);
    for (const auto& r : records) {
        EXPECT_NEAR(-r[ConversionAt(2)] * 0.0005, 2 * r[ConversionAt(1)] * 0.002, 2e-9);  // 32-bit values
        EXPECT_LE(r[ConversionAt(2)], 0) << "a fed product shows a negative conversion";
        EXPECT_FLOAT_EQ(static_cast<float>(r[2]), 14.7f);
    }
}

TEST(PlugFlow, GasPartialPressures) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 2.0f, 10.0f);  // psia
    c.FeedConc(2, 0) = 4.7f;
    c.DataType = rf::Tagged(2);
    c.RK0(1) = 1e-4f;  // per psia basis: rate = k pA in lbmol/ft3-min
    c.Reactor_dia = 0.5f;
    c.REactor_LENG = 20;
    c.rEACTOR_Q = 5;
    c.H = 20;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty());
    const auto records = ReadRecords(dir.file("PFR_GAS"), 2);
    ASSERT_EQ(records.size(), 21u);
    EXPECT_EQ(records[0][ValueAt(1)], 10);  // the feed's partial pressures as entered
    EXPECT_DOUBLE_EQ(records[0][ValueAt(2)], 4.7);
    for (std::size_t n = 1; n < records.size(); ++n) {
        const auto& r = records[n];
        EXPECT_NEAR(r[2], r[ValueAt(1)] + r[ValueAt(2)], 1e-4) << n;  // P(1) = sum of partial pressures
        EXPECT_NEAR(r[ValueAt(1)], 10 * (1 - r[ConversionAt(1)]), 1e-4) << n;
        EXPECT_LT(r[ValueAt(1)], records[n - 1][ValueAt(1)]);
    }
}

TEST(PlugFlow, ZeroIncrementsReportDivideByZeroAndWriteNoFile) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.H = 0;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("PFR_LIQ")));
    EXPECT_EQ(c.RunAborted, 0);
}

TEST(PlugFlow, NegativeConcentrationNamesTheComponent) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    // C -> D with the reactant in third place, fast enough to overshoot in one step.
    c.Nc = 4;
    c.STIO(1, 1) = 0;
    c.STIO(1, 2) = 0;
    c.order(1, 1) = 0;
    c.STIO(1, 3) = -1;
    c.STIO(1, 4) = 1;
    c.order(1, 3) = 1;
    c.Lm_R(1) = -3;
    c.FeedConc(1, 0) = 0.3f;
    c.FeedConc(3, 0) = 1;
    c.RK0(1) = 50;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(),
              std::vector<std::string>{"CONCENTRATION OF COMPONENT C BECAME NEGATIVE. EXECUTION TERMINATED."});
    EXPECT_EQ(c.RunAborted, 0);
    // The state the march ended on holds C below zero: that record is not written, the
    // inlet record is the whole profile.
    EXPECT_LT(c.CTT(3, 2, 1), 0);
    EXPECT_EQ(c.ResultRows, 1);
    const auto records = ReadRecords(dir.file("PFR_LIQ"), 4);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][ValueAt(3)], 1);
}

TEST(PlugFlow, BadStoichiometryStopsWithTheInletRecordOnly) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.Lm_R(1) = 0;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 1);
    EXPECT_EQ(ReadRecords(dir.file("PFR_LIQ"), 2).size(), 1u);
}

TEST(PlugFlow, AdiabaticLiquidTemperatureFollowsTheConversion) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.EnergyModel = rf::kNonIsothermal;
    c.ERK(1) = 5000;  // rate rises with temperature; the balance must hold regardless
    c.RK0(1) = 0.5f * std::exp(5000 / (1.987 * 537));
    c.HeatOfReaction(1) = -15000;  // BTU/lbmol A
    for (int j = 1; j <= 2; ++j) {
        c.MolWeight(j) = 60;
        c.CpCoeff(j, 1) = 40;  // BTU/lbmol-F, same for A and B: no Cp change
    }
    c.rHO_l_ave = 62;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty());
    // Adiabatic: T - T0 = (-dH) (C_A0 - C_A) M / (rho Cp).
    const auto records = ReadRecords(dir.file("PFR_LIQ"), 2);
    ASSERT_EQ(records.size(), 51u);
    for (const auto& r : records)
        EXPECT_NEAR(r[1] - 77, 15000 * (1 - r[ValueAt(1)]) * 60 / (62 * 40), 2e-3);
    EXPECT_GT(records.back()[1], 77 + 100);
}

TEST(PlugFlow, HeatExchangeRelaxesTowardTheSurroundings) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.EnergyModel = rf::kNonAdiabatic;
    c.RK0(1) = 0;  // no reaction: heat exchange only
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 18;
    c.rHO_l_ave = 62.4f;
    c.UCoeff = 100;
    c.HTArea = 3.14f;  // ft2 per ft
    c.SurrTemp = 250;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    // T_n = Ts + (T0 - Ts) (1 - U a dz / (Cp F))^n, F in lbmol/hr.
    const double f = 10 * 60 / 7.481 * 62.4 / 18;
    const double factor = 1 - 100 * 3.14 * 0.2 / (18 * f);
    const auto records = ReadRecords(dir.file("PFR_LIQ"), 2);
    ASSERT_EQ(records.size(), 51u);
    for (std::size_t n = 0; n < records.size(); ++n)
        EXPECT_NEAR(records[n][1], 250 + (77 - 250) * std::pow(factor, double(n)), 1e-3) << n;
}

TEST(PlugFlow, NonIsothermalWithoutHeatCapacityStopsThroughTheReporter) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.EnergyModel = rf::kNonIsothermal;
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.rHO_l_ave = 62.4f;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
    EXPECT_EQ(c.ResultRows, 1);
    EXPECT_EQ(ReadRecords(dir.file("PFR_LIQ"), 2).size(), 1u);  // the records written so far stay
}

TEST(PlugFlow, LiquidRunReadsTheFeedAsConcentrations) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.DataType = rf::Tagged(2);  // left from a gas case
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(c.DataType.Num(), 1);
    const auto records = ReadRecords(dir.file("PFR_LIQ"), 2);
    ASSERT_EQ(records.size(), 51u);
    EXPECT_EQ(records[0][ValueAt(1)], 1);  // lbmol/ft3 as entered, not psia / (10.73 T)
    const double factor = 1 - 0.5 * (3.14 / 4) * 0.2 / (10 / 7.481);
    EXPECT_NEAR(records[50][ValueAt(1)], std::pow(factor, 50), 1e-5);
}

}  // namespace
