// The balance report of the gas-liquid models: every example closes within the bound of its
// model; the terms agree with closed forms (a tank's C0 / (1 + k tau) and physical
// absorption; a column's exponential approach and Kremser's countercurrent column); and the
// literal forms of the mended models fail the closure that the sound forms pass.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "balance/phase_balance_test_support.h"
#include "models/gasliquid/gas_liquid_cstr.h"
#include "models/gasliquid/packed_column.h"
#include "run/model_table.h"

namespace {

using rf::Tagged;
using rftest::CheckedRun;
using rftest::CheckRun;
using rftest::ScratchDir;

constexpr auto kFamily = &rf::GasLiquidBalanceTerms;

// The bound of a run's closures, from how its model solves:
//   tank            each unknown to the shared solver's relative test (1e-3 of itself): a
//                   balance stays open by up to about 1e-3 of its largest flow, against what
//                   crosses (TankPhaseBound); the species to a few 1e-3;
//   cocurrent       each point to 1e-6 of its unknowns, carried down the column (1e-6 per
//                   point), and the records' seven digits (1e-5 of a difference of nearly
//                   equal gas values);
//   countercurrent  the upwind node balances count the flux at the gas inlet node only in
//                   the gas and at the liquid inlet node only in the liquid: the gas lost and
//                   the liquid gained differ by K dz (phi_0 - phi_H), about
//                   (1 + ln(p_in / p_out)) / H of the transfer for a driving force that falls
//                   along the column (a fast reaction makes it fall steeply).
// The energy closures: the tank's to the solver's test of its temperature (1e-3 of Tx in
// deg F against the rise); a column's to the trapezoid of its wall duty against the model's
// node values (a first-order term, 1/H).
struct Bound {
    double species, phases, energy;
};

Bound BoundOf(const CheckedRun& run) {
    const double steps = static_cast<double>(run.records.size() - 1);
    if (run.c.rec_type == 1) return {5e-3, rftest::TankPhaseBound(run, 1e-3), 1e-2};
    if (run.c.FlowDirection.Num() == 2) {
        const double carried = 1e-6 * steps + 1e-5;
        return {10 * carried, 10 * carried, 1.0 / steps};
    }
    // The end gap against the transfer grows with how steeply the driving force falls: for
    // an exponential fall from the gas inlet (bottom) to the outlet (top) it is about
    // ln(p_in / p_out) / H.
    const std::size_t gas = static_cast<std::size_t>(run.c.NumLiqSpecies.Int());
    double steepness = 0;
    if (gas < run.records.front().value.size()) {
        const double out = run.records.front().value[gas], in = run.records.back().value[gas];
        if (out > 0 && in > out) steepness = std::log(in / out);
    }
    return {1.0 / steps, (1.0 + steepness) / steps, 1.0 / steps};
}

class GasLiquidExamples : public ::testing::TestWithParam<std::string> {};

TEST_P(GasLiquidExamples, CloseWithinTheirModelsBounds) {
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
    ASSERT_TRUE(run.report.phases.has_value());
    EXPECT_LE(run.Phases(), bound.phases) << GetParam();
    // Something crossed: the closure is not that of a column where nothing happens.
    EXPECT_GT(std::fabs(run.Transfer().gasLost), 0) << GetParam();
    EXPECT_EQ(run.report.energy.has_value(), run.c.EnergyModel == rf::kNonIsothermal ||
                                                 (run.c.rec_type == 2 && run.c.EnergyModel != rf::kIsothermal));
    if (run.report.energy) {
        EXPECT_LE(std::fabs(run.Energy()), bound.energy) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, GasLiquidExamples, ::testing::ValuesIn(rftest::ExamplesOfClass(5)),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// ---- The agitated tank --------------------------------------------------------------------

constexpr double kHenry = 7000, kP0 = 14.7, kQL = 50, kQG = 2000, kKL = 1, kArea = 10, kB0 = 0.5, kK = 3;

// Gas A (component 1, "V") absorbed physically into water that carries B (component 2),
// which turns first order into Q (component 3) in the liquid, k per hour; one 100 ft3 tank
// at 77 F.
rf::CaseData Tank(const ScratchDir& dir) {
    rf::CaseData c = rftest::NewCaseOf(5, 1);
    c.ResultsDir = dir.str();
    c.DataType = Tagged(1);
    c.EnergyModel = rf::kIsothermal;
    c.Nc = 3;
    c.NR = 1;
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    c.PhaseCode(3) = "L";
    c.MolWeight(1) = 44;
    c.MolWeight(2) = 60;
    c.MolWeight(3) = 60;
    c.FeedConc(1, 0) = 0;
    c.FeedConc(1, 1) = static_cast<float>(kP0);
    c.FeedConc(2, 0) = static_cast<float>(kB0);
    c.FeedConc(3, 0) = 0;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -2;
    c.RK0(1) = static_cast<float>(kK);
    c.HenryConst(1) = static_cast<float>(kHenry);
    c.MassTransCoeff(1) = static_cast<float>(kKL);
    c.MolDiff(1) = 7.6e-5f;
    c.MolDiff(2) = 5e-5f;
    c.MolDiff(3) = 5e-5f;
    c.InterfacialArea = Tagged(kArea);
    c.Inlet_temp = 77;
    c.Inlet_press = 14.7f;
    c.ReactorVolume = 100;
    c.Reactor_dia = 4;
    c.H = 1;
    c.GasFlowRate = static_cast<float>(kQG);
    c.LiquidFlowRate = Tagged(kQL);
    return c;
}

// The tank's terms against its closed forms: B leaves at B0 / (1 + k tau), tau = V / QL, so
// the extent is QL B0 k tau / (1 + k tau); A is absorbed physically (E = 1) until
//   F (p0 - p) = K (p/H - x) = QL x,  K = a V kL,  F = QG / (10.73 (77 + 459.7)).
TEST(GasLiquidTankBalance, TermsFollowTheTankClosedForms) {
    ScratchDir dir;
    const CheckedRun run = CheckRun(Tank(dir), kFamily);
    EXPECT_EQ(run.messages, std::vector<std::string>{});
    ASSERT_EQ(run.records.size(), 2u);
    ASSERT_TRUE(run.terms.has_value());
    const double tau = 100 / kQL, extent = kQL * kB0 * kK * tau / (1 + kK * tau);
    ASSERT_EQ(run.report.extents.size(), 1u);
    EXPECT_NEAR(run.report.extents[0], extent, 2e-3 * extent);

    const double F = kQG / (10.73 * (77 + 459.7)), K = kArea * 100 * kKL;
    // x = K p / (H (QL + K)), F (p0 - p) = QL x.
    const double p = F * kP0 / (F + kQL * K / (kHenry * (kQL + K)));
    const double absorbed = F * (kP0 - p);
    // The gas passes mostly through (2 % absorbed): what it lost is known to the solver's
    // 1e-3 of the partial pressure it leaves with; the liquid's side to 1e-3 of itself.
    EXPECT_NEAR(run.Transfer().gasLost, absorbed, 1e-3 * F * p + 2e-3 * absorbed);
    EXPECT_NEAR(run.Transfer().liquidTaken, absorbed, 2e-3 * absorbed);
    EXPECT_LT(run.report.species, 1e-3);
    EXPECT_LE(run.Phases(), BoundOf(run).phases);
}

// A -> P of the dissolved gas in the slow regime (E = 1), exothermic, no wall: the tank sits
// at the temperature the first law gives for its conversion, so the energy closes; with the
// heat term as first written (Q V: sixty times the heat of the moles the tank converts) it is
// open by the other fifty-nine.
TEST(GasLiquidTankBalance, HeatTermAsFirstWrittenFailsTheEnergyClosure) {
    auto run = [](rf::TankHeatRule heat) {
        ScratchDir dir;
        rf::CaseData c = Tank(dir);
        c.FeedConc(2, 0) = 3;  // the solvent
        c.STIO(1, 1) = -1;
        c.STIO(1, 2) = 0;
        c.STIO(1, 3) = 1;
        c.order(1, 1) = 1;
        c.order(1, 2) = 0;
        c.Lm_R(1) = -1;
        c.ERK(1) = 2000;
        c.RK0(1) = static_cast<float>(5 * std::exp(2000 / (1.987 * (77 + 460))));  // 5 per hour at 77 F
        c.HeatOfReaction(1) = -20000;
        c.CpCoeff(1, 1) = 9;
        c.CpCoeff(2, 1) = 18;
        c.CpCoeff(3, 1) = 9;
        c.EnergyModel = rf::kNonIsothermal;
        c.UCoeff = 0;
        c.H = 4;
        rf::GasLiquidCstrOptions options;
        options.heat = heat;
        return CheckRun(c, kFamily, [&](rf::CaseData& cc, rf::Messages& ui) {
            rf::RunGasLiquidCstr(cc, ui, rf::ModelRowFor(cc), options);
        });
    };
    const CheckedRun sound = run(rf::TankHeatRule::Sound);
    EXPECT_EQ(sound.messages, std::vector<std::string>{});
    ASSERT_TRUE(sound.report.energy.has_value());
    EXPECT_GT(sound.records.back().t - 77, 3) << "the reaction heats the tank";
    EXPECT_LT(std::fabs(sound.Energy()), 1e-2);
    const CheckedRun literal = run(rf::TankHeatRule::AsWritten);
    ASSERT_TRUE(literal.report.energy.has_value());
    EXPECT_GT(std::fabs(literal.Energy()), 10);
}

// The shared solver as first written ends a solve on a pass that began with unknowns frozen,
// which leaves them as they were judged against older values of the others: the first tank
// of CO2 + 2 NaOH -> Na2CO3 with a cooled wall (solved from the start guesses) then leaves
// its CO2 open between gas and liquid.  Every tank of the series is a steady state with the
// same feed, so each is checked.
TEST(GasLiquidTankBalance, SolveWithoutItsConfirmingPassFailsTheClosure) {
    auto run = [](bool confirming) {
        ScratchDir dir;
        rf::CaseData c = rftest::ReadFixtureCase("gasliquid_tank_frozen_unknowns.REC", dir.str());
        rf::GasLiquidCstrOptions options;
        options.solve.confirmingPass = confirming;
        return CheckRun(c, kFamily, [&](rf::CaseData& cc, rf::Messages& ui) {
            rf::RunGasLiquidCstr(cc, ui, rf::ModelRowFor(cc), options);
        });
    };
    const CheckedRun sound = run(true), literal = run(false);
    ASSERT_EQ(sound.records.size(), literal.records.size());
    double worstLiteral = 0;
    for (std::size_t k = 1; k < sound.records.size(); ++k) {
        const CheckedRun tank = rftest::Prefix(sound, k, kFamily);
        EXPECT_LE(tank.report.species, BoundOf(tank).species) << k;
        EXPECT_LE(tank.Phases(), BoundOf(tank).phases) << k;
        EXPECT_LE(tank.Energy(), BoundOf(tank).energy) << k;
        const CheckedRun literalTank = rftest::Prefix(literal, k, kFamily);
        worstLiteral = std::max(worstLiteral, literalTank.Phases() / BoundOf(literalTank).phases);
    }
    EXPECT_GT(worstLiteral, 3);
}

// ---- The packed columns -------------------------------------------------------------------

constexpr double kColHenry = 500, kColQL = 20, kColQG = 300, kColKL = 1, kColArea = 3, kLength = 10;

// Soluble gas A (component 1, "V") into a solvent S (component 2, 3 lbmol/ft3) at 77 F, a
// column of 1 ft2 and 10 ft: pure absorption (E = 1).  Its reaction S -> T (T fed at 1
// lbmol/ft3) has no rate: a product fed at 0 would never pass the cocurrent model's
// relative point test (it halves towards 0 until its difference step underflows).
rf::CaseData Column(const ScratchDir& dir, int flowDirection, float steps) {
    rf::CaseData c = rftest::NewCaseOf(5, 2);
    c.ResultsDir = dir.str();
    c.FlowDirection = Tagged(flowDirection);
    c.DataType = Tagged(1);
    c.EnergyModel = rf::kIsothermal;
    c.FlowModel = 1;
    c.Nc = 3;
    c.NR = 1;
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    c.PhaseCode(3) = "L";
    c.MolWeight(1) = 64;
    c.MolWeight(2) = 18;
    c.MolWeight(3) = 64;
    c.FeedConc(1, 0) = 0;
    c.FeedConc(1, 1) = static_cast<float>(kP0);
    c.FeedConc(2, 0) = 3;
    c.FeedConc(3, 0) = 1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -2;
    c.RK0(1) = 0;
    c.HenryConst(1) = static_cast<float>(kColHenry);
    c.MassTransCoeff(1) = static_cast<float>(kColKL);
    c.KgCoeff(1) = 0.5f;
    c.MolDiff(1) = 7.6e-5f;
    c.MolDiff(2) = 5e-5f;
    c.MolDiff(3) = 5e-5f;
    c.InterfacialArea = Tagged(kColArea);
    c.Inlet_temp = 77;
    c.Inlet_press = 14.7f;
    c.Reactor_dia = 1.128f;
    c.REactor_LENG = static_cast<float>(kLength);
    c.H = steps;
    c.GasFlowRate = static_cast<float>(kColQG);
    c.LiquidFlowRate = Tagged(kColQL);
    return c;
}

double ColumnK() { return static_cast<float>(3.142 * 1.128f * 1.128f / 4) * kColArea * kColKL; }  // lbmol/hr-ft per lbmol/ft3
double ColumnG() { return kColQG / (10.73 * (77 + 459.7)); }                                     // lbmol/hr-psia

// Cocurrent: the driving force y = p/H - x falls as y0 exp(-K' z), K' = K (1/QL + 1/(G H)),
// and what the gas loses over the column is  QL (x(L) - x0) = K y0 (1 - exp(-K' L)) / K'.
// The implicit march approaches it with an error of about K' L / (2 H) of the approach.
TEST(ColumnBalance, CocurrentAbsorptionFollowsTheExponentialApproach) {
    const double Kp = ColumnK() * (1 / kColQL + 1 / (ColumnG() * kColHenry)), y0 = kP0 / kColHenry;
    const double absorbed = ColumnK() * y0 * (1 - std::exp(-Kp * kLength)) / Kp;
    for (int steps : {50, 200}) {
        ScratchDir dir;
        const CheckedRun run = CheckRun(Column(dir, 2, static_cast<float>(steps)), kFamily);
        EXPECT_EQ(run.messages, std::vector<std::string>{});
        ASSERT_TRUE(run.terms.has_value());
        EXPECT_NEAR(run.Transfer().gasLost, absorbed, Kp * kLength / steps * absorbed) << steps;
        EXPECT_LE(run.Phases(), BoundOf(run).phases) << steps;
        EXPECT_LE(run.report.species, BoundOf(run).species) << steps;
        ASSERT_EQ(run.report.extents.size(), 1u);
        // No rate, no extent, but for what the point test (1e-6 of each unknown) lets the
        // fed S and T drift, point after point.
        EXPECT_NEAR(run.report.extents[0], 0, 2e-6 * steps * kColQL * (3 + 1)) << "no rate, no extent";
    }
}

// The cocurrent point test as first written (1 % of each unknown, from start guesses 10 %
// low) stops each point short of its root, and the shortfall adds up down the column: what
// leaves the gas no longer reaches the liquid.
TEST(ColumnBalance, CocurrentOnePercentPointTestFailsThePhaseClosure) {
    for (double tolerance : {rf::kCocurrentPointTolerance, rf::kCocurrentPointToleranceAsWritten}) {
        ScratchDir dir;
        const CheckedRun run = CheckRun(Column(dir, 2, 50), kFamily, [&](rf::CaseData& c, rf::Messages& ui) {
            rf::CocurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), rf::KeySignRule::Sound, tolerance);
        });
        const Bound bound = BoundOf(run);
        if (tolerance == rf::kCocurrentPointTolerance) EXPECT_LE(run.Phases(), bound.phases);
        else EXPECT_GT(run.Phases(), 0.05);
    }
}

// Countercurrent (Kremser): with phi = p/H - x, dphi/dz = lambda phi, lambda = K (1/(H G) -
// 1/QL), the gas leaving the top is  p(0) = P0 / (1 + K (e^(lambda L) - 1) / (lambda G H)).
// The terms' gas lost approaches G (P0 - p(0)); the phase closure is the upwind ends' gap
// K dz (phi_0 - phi_H) of the node balances, which the records give, and it halves as H
// doubles.
TEST(ColumnBalance, CountercurrentAbsorptionFollowsKremserWithTheUpwindGap) {
    const double K = ColumnK(), G = ColumnG();
    const double lambda = K * (1 / (kColHenry * G) - 1 / kColQL);
    const double top = kP0 / (1 + K * (std::exp(lambda * kLength) - 1) / (lambda * G * kColHenry));
    const double absorbed = G * (kP0 - top);
    double previousGap = 0;
    for (int steps : {100, 200, 400}) {
        ScratchDir dir;
        const CheckedRun run = CheckRun(Column(dir, 1, static_cast<float>(steps)), kFamily);
        EXPECT_EQ(run.messages, std::vector<std::string>{});
        ASSERT_EQ(run.records.size(), static_cast<std::size_t>(steps + 1));
        EXPECT_NEAR(run.Transfer().gasLost, absorbed, 2.0 / steps * absorbed) << steps;
        const auto &first = run.records.front(), &last = run.records.back();
        const double phiTop = first.value[3] * 10.73 * (77 + 459.7) / kColHenry - first.value[0];
        const double phiBottom = kP0 / kColHenry - last.value[0];
        const double dz = kLength / steps, lost = run.Transfer().gasLost;
        const double gap = K * dz * (phiTop - phiBottom);
        EXPECT_NEAR(lost - run.Transfer().liquidTaken, gap, 1e-3 * lost) << steps;
        EXPECT_LE(run.Phases(), 1.0 / steps) << steps;
        if (previousGap > 0) {
            EXPECT_NEAR(run.Phases() / previousGap, 0.5, 0.05) << steps;
        }
        previousGap = run.Phases();
    }
}

// The countercurrent solve as first built (rates and fluxes in 32 bits, an unfloored start
// 0.49^n, no confirming pass, no check at the end) ends a tall column as "converged" far from
// its own balances: the phase closure is far outside the upwind gap.
TEST(ColumnBalance, CountercurrentLiteralSolveFailsThePhaseClosure) {
    rf::CountercurrentOptions literal;
    literal.wideRates = false;
    literal.confirmingPass = false;
    literal.checkResidual = false;
    literal.startFloor = 0;
    for (const auto& options : {rf::CountercurrentOptions{}, literal}) {
        ScratchDir dir;
        const CheckedRun run = CheckRun(Column(dir, 1, 150), kFamily, [&](rf::CaseData& c, rf::Messages& ui) {
            rf::CountercurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), options);
        });
        ASSERT_EQ(run.records.size(), 151u);
        if (options.confirmingPass) EXPECT_LE(run.Phases(), 1.0 / 150);
        else EXPECT_GT(run.Phases(), 5.0 / 150);
    }
}

// A -> P of the dissolved gas in the liquid (slow regime), exothermic, in a column with its
// energy balance, with and without a cooled wall.  Only the liquid carries heat; the heat the
// extent releases (at each step's temperature) less the wall's trapezoid is what the liquid
// gains.  What stays open: the model's heat term takes the section as 3.14 (Dia/2)^2 where
// its mole balances take 3.142 Dia^2/4 (6e-4), each solve's tolerance (the countercurrent
// column's absolute 1e-4 on every unknown), and with a wall the trapezoid against the node
// values the balances use, a first-order term (1/H).
struct HotColumn {
    int direction;
    float U;
    double bound;
};

class ColumnEnergyBalance : public ::testing::TestWithParam<HotColumn> {};

TEST_P(ColumnEnergyBalance, ClosesWithinItsBound) {
    const HotColumn& p = GetParam();
    ScratchDir dir;
    rf::CaseData c = Column(dir, p.direction, 50);
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 0;
    c.STIO(1, 3) = 1;
    c.order(1, 1) = 1;
    c.order(1, 2) = 0;
    c.Lm_R(1) = -1;
    c.RK0(1) = 2;
    c.FeedConc(3, 0) = 0;
    c.HeatOfReaction(1) = -20000;
    c.CpCoeff(1, 1) = 9;
    c.CpCoeff(2, 1) = 18;
    c.CpCoeff(3, 1) = 9;
    c.rHO_l_ave = 62.4f;
    c.EnergyModel = rf::kNonIsothermal;
    c.UCoeff = p.U;
    c.HTArea = 3.5f;
    c.SurrTemp = 60;
    const CheckedRun run = CheckRun(c, kFamily);
    EXPECT_EQ(run.messages, std::vector<std::string>{});
    ASSERT_TRUE(run.report.energy.has_value());
    ASSERT_EQ(run.report.extents.size(), 1u);
    EXPECT_GT(run.report.extents[0], 0) << "A reacts";
    const rf::EnergyTerms& e = *run.terms->energy;
    const double released = run.report.extents[0] * e.heatPerExtent[0];
    if (p.U == 0) {
        EXPECT_GT(run.records.back().t - 77, 1) << "the reaction heats the liquid";
    } else {
        EXPECT_GT(e.wallDuty, 0.2 * released) << "the wall takes a good part of the heat";
    }
    EXPECT_LE(run.Energy(), p.bound);
    EXPECT_LE(run.Phases(), BoundOf(run).phases);
    const rf::BalanceReport self = rf::CheckRunBalances(run.c);  // reads the records as a run does
    ASSERT_TRUE(self.checked) << self.why;
    EXPECT_EQ(self.energy, run.report.energy);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnEnergyBalance,
                         ::testing::Values(HotColumn{2, 0, 2e-3}, HotColumn{2, 5, 2e-3 + 1.0 / 50},
                                           HotColumn{1, 0, 2e-2}, HotColumn{1, 5, 2e-2 + 1.0 / 50}),
                         [](const auto& info) {
                             return std::string(info.param.direction == 1 ? "Countercurrent" : "Cocurrent") +
                                    (info.param.U > 0 ? "Cooled" : "Adiabatic");
                         });

}  // namespace
