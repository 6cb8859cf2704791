#include <gtest/gtest.h>

#include <cmath>

#include "../model_test_support.h"
#include "bed_cases.h"
#include "models/catalytic/gas_fluid_bed.h"
#include "models/catalytic/liquid_fluid_bed.h"
#include "chemistry/heat_terms.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;
using bedcases::GasSandBed;
using bedcases::LiquidBeadBed;
using bedcases::kFt;


TEST(GasFluidBed, BubbleGasFollowsTheSeriesOfInterchangeAndReaction) {
    // Reaction in the emulsion only: the bubble gas decays at
    //   K = 1 / (1 / Kbc + 1 / Kce + 1 / (k GammaE))  per minute,
    // so C_b(L) = C_b0 exp(-K L / u_b).  B loses what A loses.
    for (const float k : {0.5f, 5.0f}) {
        ScratchDir dir;
        rf::CaseData c = GasSandBed(dir, k);
        rf::RecordingMessages ui;
        rf::RunGasFluidBedModel(c, ui, rftest::RowOf(c));
        ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
        EXPECT_EQ(c.ModelTag, "GFBR_GAS");
        EXPECT_EQ(c.NumPhaseSpecies.Num(), 4);
        EXPECT_GT(c.BubbleDia, 0) << "bubble size estimated and kept";
        const auto records = ReadRecords(dir.file("GFBR_GAS"), 3);
        ASSERT_EQ(records.size(), 101u);
        const double L = c.BedHeight / kFt;
        EXPECT_NEAR(records.back()[0], L, 1e-4 * L) << "the expanded bed is marched";
        EXPECT_GT(L, c.REactor_LENG);
        const double K = 1 / (1 / c.Kbc(1) + 1 / c.Kce(1) + 1 / (k * c.GammaE));
        const double da = K * L / c.BubbleVel;
        EXPECT_NEAR(records.back()[ConversionAt(1)], 1 - std::exp(-da), 0.005 + da * da / 200) << k;
        for (const auto& r : records) {
            EXPECT_NEAR(r[ValueAt(1)] - 0.0006, r[ValueAt(2)] - 0.0008, 1e-9);
            EXPECT_EQ(r[2], 20) << "no pressure drop";
        }
    }
}

TEST(GasFluidBed, ReactantThatIsNotComponentOneReactsAtItsEmulsionValue) {
    // B -> C with an inert A as component 1: the only pair of unknowns belongs to B, and the
    // rate reads B at its emulsion value (unknown 2), the other components at their bulk
    // values.
    ScratchDir dir;
    rf::CaseData c = GasSandBed(dir, 2);
    c.STIO(1, 1) = 0;
    c.order(1, 1) = 0;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -2;
    rf::RecordingMessages ui;
    rf::RunGasFluidBedModel(c, ui, rftest::RowOf(c));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    EXPECT_EQ(c.NumPhaseSpecies.Num(), 2);
    const auto records = ReadRecords(dir.file("GFBR_GAS"), 3);
    const double L = c.BedHeight / kFt;
    const double K = 1 / (1 / c.Kbc(2) + 1 / c.Kce(2) + 1 / (2 * c.GammaE));
    const double da = K * L / c.BubbleVel;
    EXPECT_NEAR(records.back()[ConversionAt(2)], 1 - std::exp(-da), 0.005 + da * da / 200);
    EXPECT_EQ(records.back()[ValueAt(1)], records.front()[ValueAt(1)]) << "A is inert";
}

TEST(GasFluidBed, PartialPressureFeedReactsAtTheEmulsionValueToo) {
    // The same bed fed as partial pressures, with the rate constant per atm that gives the
    // same first-order rate: the profile of the concentrations is the same.
    ScratchDir dirC, dirP;
    rf::CaseData byConcentration = GasSandBed(dirC, 50);
    rf::CaseData byPressure = GasSandBed(dirP, 50);
    const double toPsia = 10.73 * 1160;
    byPressure.DataType = rf::Tagged(2);
    for (int j = 1; j <= 3; ++j)
        byPressure.FeedConc(j, 0) = static_cast<float>(byConcentration.FeedConc(j, 0) * toPsia);
    byPressure.RK0(1) = static_cast<float>(50 * 14.7 / toPsia);
    rf::RecordingMessages ui;
    rf::RunGasFluidBedModel(byConcentration, ui, rftest::RowOf(byConcentration));
    rf::RunGasFluidBedModel(byPressure, ui, rftest::RowOf(byPressure));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const auto a = ReadRecords(dirC.file("GFBR_GAS"), 3), b = ReadRecords(dirP.file("GFBR_GAS"), 3);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GT(a.back()[ConversionAt(1)], 0.05);
    for (std::size_t n = 0; n < a.size(); n += 10)
        EXPECT_NEAR(b[n][ConversionAt(1)], a[n][ConversionAt(1)], 2e-3 * a[n][ConversionAt(1)] + 1e-6) << n;

    // The bed fed in psia writes psia, as the grid heads its values: the inlet record is the
    // feed, and along the bed the partial pressures stand in the ratio of the concentrations
    // the other run writes, adding up to no more than the pressure.
    for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(static_cast<float>(b.front()[ValueAt(j)]), byPressure.FeedConc(j, 0)) << j;
    for (std::size_t n = 0; n < a.size(); n += 10) {
        EXPECT_NEAR(b[n][ValueAt(1)] / b[n][ValueAt(3)], a[n][ValueAt(1)] / a[n][ValueAt(3)],
                    2e-3 * a[n][ValueAt(1)] / a[n][ValueAt(3)]) << n;
        EXPECT_LE(b[n][ValueAt(1)] + b[n][ValueAt(2)] + b[n][ValueAt(3)], b[n][2] * (1 + 1e-6)) << n;
    }
}

TEST(GasFluidBed, CooledWallWithoutReactionDecaysExponentially) {
    // T - Ts = (T0 - Ts) exp(-U a z / (Cp u rho)), rho the molar density of the inlet gas.
    ScratchDir dir;
    rf::CaseData c = GasSandBed(dir, 0);
    c.EnergyModel = rf::kNonAdiabatic;
    c.UCoeff = 20;
    c.HTArea = 2;
    c.SurrTemp = 400;
    c.H = 200;
    rf::RecordingMessages ui;
    rf::RunGasFluidBedModel(c, ui, rftest::RowOf(c));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const double rho = 20 / (10.73 * 1160);
    const double u = c.SuperVel.Num();
    const auto records = ReadRecords(dir.file("GFBR_GAS"), 3);
    for (std::size_t n = 0; n < records.size(); n += 20) {
        const double z = records[n][0];
        const double ntu = 20 * 2 * z / (8 * u * rho), perStep = 20 * 2 * c.STEP_H / (8 * u * rho);
        const double excess = 300 * std::exp(-ntu);
        // Explicit steps lose about ntu x perStep / 2 of the excess.
        EXPECT_NEAR(records[n][1], 400 + excess, excess * ntu * perStep + 0.01) << z;
    }
    EXPECT_LT(records.back()[1], 650);
}


TEST(LiquidFluidBed, SurfaceFilmAndReactionActInSeries) {
    // kf (C - Cs) = k Cs, so the liquid decays at K = 1 / (1 / kf + 1 / k) over the expanded
    // bed: C(L) = C0 exp(-K L / u), u = GPM / 7.481 x 60 / A in ft/hr.
    for (const float k : {20.0f, 200.0f}) {
        ScratchDir dir;
        rf::CaseData c = LiquidBeadBed(dir, k);
        rf::RecordingMessages ui;
        rf::RunLiquidFluidBedModel(c, ui, rftest::RowOf(c));
        ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
        EXPECT_EQ(c.ModelTag, "LFBR_LIQ");
        const double u = 5 / 7.481 * 60 / (3.142 / 4);
        EXPECT_NEAR(c.SuperVel.Num(), u, 1e-4 * u);
        const double kf = c.MassTransCoeff(1);
        EXPECT_GT(kf, 0);
        const double K = 1 / (1 / kf + 1 / k);
        const double L = c.BedHeight;
        const auto records = ReadRecords(dir.file("LFBR_LIQ"), 2);
        ASSERT_EQ(records.size(), 201u);
        EXPECT_NEAR(records.back()[0], L, 1e-4 * L);
        const double da = K * L / u;
        EXPECT_NEAR(records.back()[ConversionAt(1)], 1 - std::exp(-da), 0.003 + da * da / 400) << k;
        EXPECT_NEAR(records.back()[ValueAt(1)] + records.back()[ValueAt(2)], 0.25, 1e-6);
    }
}

TEST(LiquidFluidBed, ReactantThatIsNotComponentOneReactsAtItsSurfaceValue) {
    // B -> A with B listed first: the one surface unknown belongs to B.
    ScratchDir dir;
    rf::CaseData c = LiquidBeadBed(dir, 50);
    c.STIO(1, 1) = 1;
    c.STIO(1, 2) = -1;
    c.order(1, 1) = 0;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -2;
    c.FeedConc(1, 0) = 0.05f;
    c.FeedConc(2, 0) = 0.2f;
    rf::RecordingMessages ui;
    rf::RunLiquidFluidBedModel(c, ui, rftest::RowOf(c));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const double u = 5 / 7.481 * 60 / (3.142 / 4);
    const double K = 1 / (1 / c.MassTransCoeff(2) + 1 / 50.0);
    const double da = K * c.BedHeight / u;
    const auto records = ReadRecords(dir.file("LFBR_LIQ"), 2);
    EXPECT_NEAR(records.back()[ConversionAt(2)], 1 - std::exp(-da), 0.003 + da * da / 400);
}

TEST(LiquidFluidBed, AdiabaticBedMeetsTheFirstLaw) {
    // The first law per ft3 of liquid: rho Cp (T - T0) = -dH (CA0 - CA), rho the molar
    // density.  The rate rises with temperature, so the conversion itself depends on the
    // energy step working on the basis of the concentration step.  The heat term as the rate
    // routine gives it (rates per minute x 60, where this bed's rates are per hour) would
    // warm the step 60 times as much as the A it converts can.
    for (const float dH : {-5000.0f, -20000.0f}) {
        ScratchDir dir;
        rf::CaseData c = LiquidBeadBed(dir, 100);
        c.REactor_LENG = 11;  // film-limited: a deep bed converts about half of A
        c.HeatOfReaction(1) = dH;
        c.ERK(1) = 10000;
        c.RK0(1) = static_cast<float>(100 * std::exp(10000 / (1.987 * 580)));  // 100 per hr at 120 F
        c.EnergyModel = rf::kNonIsothermal;
        rf::RecordingMessages ui;
        rf::RunLiquidFluidBedModel(c, ui, rftest::RowOf(c));
        ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
        const double rhoCp = (62.4 / 18) * 18;  // BTU/ft3-F
        const auto records = ReadRecords(dir.file("LFBR_LIQ"), 2);
        const double converted = 0.2 - records.back()[ValueAt(1)];
        EXPECT_GT(converted, 0.05);
        const double rise = records.back()[1] - 120;
        EXPECT_NEAR(rise, -dH * converted / rhoCp, 1e-3 * rise) << dH;

        // The step after the last record, against the chemistry's own heat term there.
        const auto& last = records.back();
        const double stepRise = c.T(1) - last[1], stepConverted = last[ValueAt(1)] - c.CTT(1, 2, 1);
        const double firstLaw = -dH * stepConverted / rhoCp;
        EXPECT_NEAR(stepRise, firstLaw, 1e-3 * firstLaw + 3e-5) << dH;  // T stored in 32 bits
        float Cp = 0, Q = 0;
        rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), static_cast<float>(last[1]), Cp, Q);
        const double literal = -c.STEP_H * Q / (Cp * c.SuperVel.Num() * c.GasDensity);
        EXPECT_NEAR(literal / firstLaw, 60, 0.2) << dH;
    }
}

TEST(FluidBeds, RefusedInputLeavesOnlyTheInletRecord) {
    {
        ScratchDir dir;
        rf::CaseData c = GasSandBed(dir, 1);
        c.Lm_R(1) = 0;
        rf::RecordingMessages ui;
        rf::RunGasFluidBedModel(c, ui, rftest::RowOf(c));
        EXPECT_EQ(c.RunAborted, -1);
        EXPECT_EQ(ReadRecords(dir.file("GFBR_GAS"), 3).size(), 1u);
        EXPECT_EQ(c.ResultRows, 1);
    }
    {
        ScratchDir dir;
        rf::CaseData c = LiquidBeadBed(dir, 1);
        c.Lm_R(1) = 0;
        rf::RecordingMessages ui;
        rf::RunLiquidFluidBedModel(c, ui, rftest::RowOf(c));
        EXPECT_EQ(c.RunAborted, -1);
        EXPECT_EQ(ReadRecords(dir.file("LFBR_LIQ"), 2).size(), 1u);
        EXPECT_EQ(c.ResultRows, 1);
    }
}

}  // namespace
