#include <gtest/gtest.h>

#include <cmath>

#include "../model_test_support.h"
#include "bed_cases.h"
#include "models/catalytic/gas_fluid_bed.h"
#include "models/catalytic/liquid_fluid_bed.h"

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

TEST(LiquidFluidBed, AdiabaticBedRisesSixtyTimesItsFirstLawRise) {
    // The first law per ft3 of liquid gives rho Cp (T - T0) = -dH (CA0 - CA), rho the molar
    // density.  The bed's energy step takes the heat term of the rate routine (rates per
    // minute, times 60) over the velocity in ft/hr, while its concentration step takes the
    // rates as they are: the rise is 60 times the first-law rise, as the energy step is
    // written (a suspected fault kept).
    ScratchDir dir;
    rf::CaseData c = LiquidBeadBed(dir, 100);
    c.HeatOfReaction(1) = -5000;
    c.EnergyModel = rf::kNonIsothermal;
    rf::RecordingMessages ui;
    rf::RunLiquidFluidBedModel(c, ui, rftest::RowOf(c));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const auto records = ReadRecords(dir.file("LFBR_LIQ"), 2);
    const double converted = 0.2 - records.back()[ValueAt(1)];
    EXPECT_NEAR(records.back()[1] - 120, 60 * 5000 * converted / ((62.4 / 18) * 18), 1e-3 * (records.back()[1] - 120));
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
