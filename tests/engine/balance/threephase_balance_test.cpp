// The balance report of the three-phase models: every example closes within the bound of its
// model; the slurry tank's extent is its C0 / (1 + K tau); and the literal forms of the
// mended slurry tank (its heat term, the shared solver without its confirming pass) fail the
// closure the sound forms pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "balance/phase_balance_test_support.h"
#include "case/run_errors.h"
#include "models/threephase/slurry_cstr.h"
#include "run/model_table.h"

namespace {

using rftest::CheckedRun;
using rftest::CheckRun;
using rftest::ScratchDir;

constexpr auto kFamily = &rf::ThreePhaseBalanceTerms;

// The bound of a run's closures, from how its model solves:
//   slurry tank   each unknown to the shared solver's relative test (1e-3 of itself): the
//                 balances stay open by up to about 1e-3 of their largest flow, against what
//                 crosses (TankPhaseBound).  With one gas species and
//                 no energy balance the gas is held at its feed and what it gives up is the
//                 absorption V kLa (p/H - C), C close to saturation: the test's 1e-3 of C
//                 opens it by 1e-3 C / (p/H - C) of itself.  The energy, to the test on the
//                 temperature and the outlet liquid's heat capacity (the tank takes its mole
//                 fractions from the tank before's values).
//   semi-batch    the liquid-only species move by kLS (C - Cs) per step, Cs to the solver's
//                 relative test: a few 1e-3 of what reacted.  No phase figure: the gas is a
//                 supply at the feed partial pressure.
//   trickle bed   the surface solve's absolute test (1e-7 in working units, lbmol/ft3 /
//                 1.896) against the film's small differences C - Cs: each step may move a
//                 species by kLS dz / uL times that, which adds up over the bed to about
//                 kLS Lb / uL x 1.9e-7 lbmol/ft3 per species (the hydrotreater's product
//                 closes to about 6 %); the phase closure carries the same through the
//                 dissolved gas.
struct Bound {
    double species, phases, energy;
};

Bound BoundOf(const CheckedRun& run) {
    const rf::CaseData& c = run.c;
    const rf::ResultsRecord& out = run.records.back();
    if (c.rec_type == 3) {
        double phases = rftest::TankPhaseBound(run, 1e-3);
        if (c.NumGasSpecies.Int() == 1 && c.EnergyModel != rf::kNonIsothermal) {
            const double C = out.value[0], saturation = out.value.back() / c.HenryConst(1);
            phases += 1e-3 * C / std::fabs(saturation - C);
        }
        return {5e-3, phases, 1e-2};
    }
    if (c.rec_type == 4) return {5e-3, 0, 0};
    // Trickle bed: the accumulated surface tolerance of every liquid species, against the
    // flows the check divides by.
    const double Ab = 3.14 * c.Reactor_dia * c.Reactor_dia / 4;
    const double uL = c.LiquidFlowRate.Num() / Ab;  // ft/hr
    const double length = out.x;
    double drift = 0, inflow = 0, transfer = 0;
    for (int j = 1; j <= c.NumLiqSpecies.Int(); ++j) {
        const double d = c.MassTransCoeff(j) * length / uL * 1e-7 * 1.8959804 * c.LiquidFlowRate.Num();
        drift += d * d;
        inflow += run.terms->flowIn[static_cast<std::size_t>(j - 1)] * run.terms->flowIn[static_cast<std::size_t>(j - 1)];
    }
    for (const auto& t : run.terms->phases) transfer = std::max(transfer, std::fabs(t.gasLost));
    return {3 * std::sqrt(drift / inflow), 3 * std::sqrt(drift) / transfer + 1e-3, 0};
}

class ThreePhaseExamples : public ::testing::TestWithParam<std::string> {};

TEST_P(ThreePhaseExamples, CloseWithinTheirModelsBounds) {
    ScratchDir dir;
    const CheckedRun run = CheckRun(rftest::ReadExampleCase(GetParam(), dir.str()), kFamily);
    EXPECT_EQ(run.c.RunAborted, 0) << GetParam();
    ASSERT_GE(run.records.size(), 2u);
    ASSERT_TRUE(run.terms.has_value()) << GetParam();
    const Bound bound = BoundOf(run);
    EXPECT_LE(run.report.species, bound.species) << GetParam();
    // The check a run makes of itself reads the same file and gives the same figures.
    const rf::BalanceReport self = rf::CheckRunBalances(run.c);
    ASSERT_TRUE(self.checked) << self.why;
    EXPECT_EQ(self.species, run.report.species);
    EXPECT_EQ(self.phases, run.report.phases);
    EXPECT_EQ(self.energy, run.report.energy);
    ASSERT_FALSE(run.report.extents.empty());
    EXPECT_GT(std::fabs(run.report.extents[0]), 0) << "the example reacts";
    if (run.c.rec_type == 4) {
        EXPECT_FALSE(run.report.phases.has_value()) << "the semi-batch gas is a supply";
    } else {
        ASSERT_TRUE(run.report.phases.has_value());
        EXPECT_LE(run.Phases(), bound.phases) << GetParam();
    }
    EXPECT_EQ(run.report.energy.has_value(), run.c.rec_type == 3 && run.c.EnergyModel == rf::kNonIsothermal);
    if (run.report.energy) {
        EXPECT_LE(std::fabs(run.Energy()), bound.energy) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ThreePhaseExamples, ::testing::ValuesIn(rftest::ExamplesOfClass(6)),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// ---- The slurry tank ----------------------------------------------------------------------

// Hydrogenation H2 + A -> B in a stirred slurry tank of 5 ft and 100 ft3 (one step): hydrogen
// (V) at 150 psia, A (L) fed at 0.02 lbmol/ft3 with 600 ft3/hr of liquid; rate k Cs_H2^n Cs_A
// per unit catalyst-to-liquid ratio; estimated transport.
rf::CaseData HydrogenationTank(const ScratchDir& dir, float k, float orderH2) {
    rf::CaseData c = rftest::NewCaseOf(6, 3);
    c.ResultsDir = dir.str();
    c.Nc = 3;
    c.NR = 1;
    const char* codes[] = {"", "V", "L", "L"};
    const float mw[] = {0, 2.016f, 120, 122}, diff[] = {0, 4e-4f, 1e-4f, 1e-4f};
    for (int j = 1; j <= 3; ++j) {
        c.PhaseCode(j) = codes[j];
        c.MolWeight(j) = mw[j];
        c.MolDiff(j) = diff[j];
        c.FeedConc(j, 0) = 0;
        c.FeedConc(j, 1) = 0;
        c.CpCoeff(j, 1) = 0.5f * mw[j];
        for (int m = 2; m <= 4; ++m) c.CpCoeff(j, m) = 0;
    }
    c.HenryConst(1) = 3000;
    c.FeedConc(1, 1) = 150;
    c.FeedConc(2, 0) = 0.02f;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 1) = orderH2;
    c.order(1, 2) = 1;
    c.order(1, 3) = 0;
    c.Lm_R(1) = -2;
    c.RK0(1) = k;
    c.ERK(1) = 0;
    c.EQ0(1) = 0;
    c.EffFactor(1) = 1;
    c.HeatOfReaction(1) = 0;
    c.Inlet_temp = 212;
    c.Inlet_press = 165;
    c.Reactor_dia = 5;
    c.ReactorVolume = 100;
    c.H = 1;
    c.LiquidFlowRate = rf::Tagged(600.0);
    c.GasFlowRate = 3000;
    c.ParticleDia = 0.000164f;
    c.ParticleDensity = 94;
    c.CatLoading = rf::Tagged(2.0);
    c.rHO_l_ave = 55;
    c.Viscosity = rf::Tagged(1.0);
    c.SurfTension = rf::Tagged(7e5);
    c.StirrerSpeed = rf::Tagged(300.0);
    c.VesselType = "F";
    c.EnergyModel = rf::kIsothermal;
    return c;
}

CheckedRun RunSlurry(rf::CaseData c, const rf::SlurryCstrOptions& options = {}) {
    return CheckRun(std::move(c), kFamily, [&](rf::CaseData& cc, rf::Messages& ui) {
        rf::Guarded(ui, [&] { rf::RunSlurryCstrModel(cc, ui, rf::ModelRowFor(cc), options); });
    });
}

// First order in A, zero order in hydrogen: A leaves at C_A0 / (1 + K tau), tau = V / QL,
// with the liquid film and the reaction in series, K = kLS sr k / (kLS + sr k) (per minute,
// sr the catalyst-to-liquid ratio), so the extent is QL C_A0 K tau / (1 + K tau) lbmol/hr.
// The hydrogen the held gas gives up (the absorption) is what the liquid takes and reacts.
TEST(SlurryTankBalance, ExtentIsTheTankClosedForm) {
    for (float k : {0.5f, 50.0f}) {
        ScratchDir dir;
        const CheckedRun run = RunSlurry(HydrogenationTank(dir, k, 0));
        EXPECT_EQ(run.messages, std::vector<std::string>{});
        ASSERT_TRUE(run.terms.has_value());
        const double sr = 2.0 / 55, kLS = run.c.MassTransCoeff(2);
        const double K = kLS * sr * k / (kLS + sr * k), tau = 100 / (600.0 / 60);
        const double extent = 600 * 0.02 * K * tau / (1 + K * tau);
        ASSERT_EQ(run.report.extents.size(), 1u);
        EXPECT_NEAR(run.report.extents[0], extent, 2e-3 * 600 * 0.02) << k;
        EXPECT_LE(run.report.species, BoundOf(run).species) << k;
        EXPECT_LE(run.Phases(), BoundOf(run).phases) << k;
    }
}

// First order in both, exothermic, no wall, a trickle of gas: the tank sits at the temperature
// the first law gives for its conversion; with the energy residual as first written (lbm/hr
// of liquid beside lbmol/hr of gas, and the heat of a tank full of catalyst) it does not.
TEST(SlurryTankBalance, HeatTermAsFirstWrittenFailsTheEnergyClosure) {
    auto run = [](rf::SlurryHeatRule heat) {
        ScratchDir dir;
        rf::CaseData c = HydrogenationTank(dir, 0, 1);
        c.ERK(1) = 5000;
        c.RK0(1) = static_cast<float>(500 * std::exp(5000 / (1.987 * (212 + 460))));  // 500 at 212 F
        c.HeatOfReaction(1) = -30000;
        c.GasFlowRate = 3;
        c.EnergyModel = rf::kNonIsothermal;
        c.UCoeff = 0;
        c.H = 4;
        rf::SlurryCstrOptions options;
        options.heat = heat;
        return RunSlurry(c, options);
    };
    const CheckedRun sound = run(rf::SlurryHeatRule::Sound);
    EXPECT_EQ(sound.messages, std::vector<std::string>{});
    ASSERT_TRUE(sound.report.energy.has_value());
    EXPECT_GT(sound.records.back().t - 212, 5) << "the reaction heats the tank";
    EXPECT_LT(std::fabs(sound.Energy()), BoundOf(sound).energy);
    EXPECT_LE(sound.Phases(), BoundOf(sound).phases);
    const CheckedRun literal = run(rf::SlurryHeatRule::AsWritten);
    ASSERT_TRUE(literal.report.energy.has_value());
    EXPECT_GT(std::fabs(literal.Energy()), 0.2);
}

// The shared solver as first written ends a solve on a pass that began with unknowns frozen:
// the jacketed hydrogenation tanks then leave their energy open, the first ones (solved from
// the start guesses) by nearly three times what the sound solve leaves.  Every tank of the
// series is a steady state with the same feed, so each is checked.
TEST(SlurryTankBalance, SolveWithoutItsConfirmingPassFailsTheClosure) {
    auto run = [](bool confirming) {
        ScratchDir dir;
        rf::SlurryCstrOptions options;
        options.solve.confirmingPass = confirming;
        return RunSlurry(rftest::ReadFixtureCase("slurry_tank_frozen_unknowns.REC", dir.str()), options);
    };
    const CheckedRun sound = run(true), literal = run(false);
    ASSERT_EQ(sound.records.size(), literal.records.size());
    double worstSound = 0, worstLiteral = 0;
    for (std::size_t k = 1; k < sound.records.size(); ++k) {
        const CheckedRun tank = rftest::Prefix(sound, k, kFamily);
        EXPECT_LE(tank.report.species, BoundOf(tank).species) << k;
        EXPECT_LE(tank.Phases(), BoundOf(tank).phases) << k;
        worstSound = std::max(worstSound, tank.Energy());
        worstLiteral = std::max(worstLiteral, rftest::Prefix(literal, k, kFamily).Energy());
    }
    EXPECT_LE(worstSound, 1e-2);
    EXPECT_GT(worstLiteral, 2e-2);
}

}  // namespace
