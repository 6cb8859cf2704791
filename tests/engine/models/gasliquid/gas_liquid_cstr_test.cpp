#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "models/gasliquid/gas_liquid_cstr.h"
#include "models/independent_solve.h"
#include "models/model_test_support.h"
#include "run/model_table.h"

namespace {

using rf::Tagged;
using rftest::ReadRecords;
using rftest::ScratchDir;

constexpr double kH = 7000;      // Henry constant of A, ft3 psia/lbmol
constexpr double kP0 = 14.7;     // gas feed, psia
constexpr double kQL = 50;       // ft3/hr
constexpr double kQG = 2000;     // ft3/hr
constexpr double kLa = 1.0;      // kL, ft/hr
constexpr double kArea = 10;     // a, ft2/ft3

// Gas A (component 1, "V") absorbed into a solvent S (component 2, fed at 3 lbmol/ft3);
// tanks of 25, 50, 75 and 100 ft3 at 77 F.
rf::CaseData Absorber(const ScratchDir& dir) {
    rf::CaseData c = rftest::NewCaseOf(5, 1);
    c.ResultsDir = dir.str();
    c.DataType = Tagged(1);
    c.EnergyModel = rf::kIsothermal;
    c.Nc = 2;
    c.NR = 0;
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    c.MolWeight(1) = 44;
    c.MolWeight(2) = 18;
    c.FeedConc(1, 0) = 0;
    c.FeedConc(1, 1) = static_cast<float>(kP0);
    c.FeedConc(2, 0) = 3;
    c.HenryConst(1) = static_cast<float>(kH);
    c.MassTransCoeff(1) = static_cast<float>(kLa);
    c.MolDiff(1) = 7.6e-5f;
    c.MolDiff(2) = 5e-5f;
    c.InterfacialArea = Tagged(kArea);
    c.Inlet_temp = 77;
    c.Inlet_press = 14.7f;
    c.ReactorVolume = 100;
    c.Reactor_dia = 4;
    c.H = 4;
    c.GasFlowRate = static_cast<float>(kQG);
    c.LiquidFlowRate = Tagged(kQL);
    return c;
}

// Gas molar flow per psia, lbmol/hr-psia, with the gas balance's 459.7.
double GasFlowPerPsia() { return kQG / (10.73 * (77 + 459.7)); }

// Steady state of one tank with first-order consumption k of the dissolved gas (k = 0: no
// reaction), solved by hand: liquid  -QL x + K (p/H - x) - k V x = 0, gas  F (p0 - p) =
// K (p/H - x), with K = a V kL E.
struct TankState {
    double x, p;
};
TankState FirstOrderTank(double V, double k, double E = 1) {
    const double K = kArea * V * kLa * E, F = GasFlowPerPsia();
    const double transfer = K * (kQL + k * V) / (kH * (kQL + K + k * V));  // K (p/H - x) per psia of p
    const double p = F * kP0 / (F + transfer);
    return {K * p / kH / (kQL + K + k * V), p};
}

// psia from the lbmol/ft3 the records carry (T + 460).
double RecordedPressure(double concentration, double T) { return concentration * 10.73 * (T + 460); }

TEST(GasLiquidCstr, PhysicalAbsorptionApproachesSaturation) {
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.ModelTag, "GLCSTR");
    EXPECT_EQ(c.NumGasSpecies.Int(), 1);
    EXPECT_EQ(c.NumLiqSpecies.Int(), 2);
    EXPECT_EQ(c.NumPhaseSpecies.Int(), 3);
    EXPECT_EQ(c.ResultRows, 4);
    const auto records = ReadRecords(dir.file("GLCSTR"), 3);
    ASSERT_EQ(records.size(), 5u);
    // The feed: no dissolved gas, the solvent, the gas feed written as a concentration.
    EXPECT_EQ(records[0][0], 0);
    EXPECT_EQ(records[0][rftest::ValueAt(1)], 0);
    EXPECT_EQ(records[0][rftest::ValueAt(2)], 3);
    EXPECT_NEAR(RecordedPressure(records[0][rftest::ValueAt(3)], 77), kP0, 1e-5);
    double lastSaturation = 0;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double V = 25.0 * k;
        const TankState exact = FirstOrderTank(V, 0);
        EXPECT_NEAR(r[0], V, 1e-4);
        // No reaction and no entered enhancement: physical absorption (E = 1), to the
        // solver's relative test of 1e-3.
        EXPECT_NEAR(r[rftest::ValueAt(1)], exact.x, 1e-3 * exact.x) << V;
        EXPECT_NEAR(RecordedPressure(r[rftest::ValueAt(3)], 77), exact.p, 1e-3 * exact.p) << V;
        EXPECT_NEAR(r[rftest::ValueAt(2)], 3, 3e-3) << "the solvent passes through";
        // The liquid leaving approaches saturation with the gas leaving as the tank grows.
        const double saturation = r[rftest::ValueAt(1)] / (RecordedPressure(r[rftest::ValueAt(3)], 77) / kH);
        EXPECT_GT(saturation, lastSaturation);
        EXPECT_LT(saturation, 1.0);
        lastSaturation = saturation;
    }
    EXPECT_GT(lastSaturation, 0.94);
}

TEST(GasLiquidCstr, FirstOrderReactionInTheSlowRegime) {
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    c.Nc = 3;                       // A -> P in the liquid, 5 per hour (Ha = 0.02)
    c.NR = 1;
    c.PhaseCode(3) = "L";
    c.MolWeight(3) = 44;
    c.STIO(1, 1) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = 5;
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("GLCSTR"), 4);
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double V = 25.0 * k;
        const TankState exact = FirstOrderTank(V, 5);
        EXPECT_NEAR(r[rftest::ValueAt(1)], exact.x, 2e-3 * exact.x) << V;
        EXPECT_NEAR(RecordedPressure(r[rftest::ValueAt(4)], 77), exact.p, 2e-3 * exact.p) << V;
        // Product leaving = A reacted: QL P = k x V.
        EXPECT_NEAR(r[rftest::ValueAt(3)], 5 * exact.x * V / kQL, 3e-3 * 5 * exact.x * V / kQL) << V;
    }
}

TEST(GasLiquidCstr, FastReactionEnhancesTheFluxAsTheFilmTheorySays) {
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    // A + B -> P, second order, k = 82,000 ft3/lbmol-hr, kL = 0.5 ft/hr:
    // Ha = sqrt(k C_B D_A) / kL = 5 at C_B = 1, far below Ei / 2 (about 170): pseudo-first-order.
    // Ten tanks of 10 ft3: the first starts from the feed guesses, each later one from the
    // tank before.
    c.Nc = 3;
    c.NR = 1;
    c.PhaseCode(2) = "L";
    c.PhaseCode(3) = "L";
    c.FeedConc(2, 0) = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 1) = 1;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = 82000;
    c.MassTransCoeff(1) = 0.5f;
    c.InterfacialArea = Tagged(1.0);
    c.H = 10;
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("GLCSTR"), 4);
    ASSERT_EQ(records.size(), 11u);
    const auto& r = records[10];
    const double V = 100, x = r[rftest::ValueAt(1)], B = r[rftest::ValueAt(2)], P = r[rftest::ValueAt(3)];
    const double p = RecordedPressure(r[rftest::ValueAt(4)], 77);
    const double absorbed = GasFlowPerPsia() * (kP0 - p);  // lbmol/hr of A leaving the gas
    // What leaves the gas = what leaves dissolved + what reacts (= B used = P formed).
    EXPECT_NEAR(absorbed, kQL * x + kQL * P, 5e-3 * absorbed);
    // B used = P formed, to the solver's relative test on B (0.1 % of about 1).
    EXPECT_NEAR(1 - B, P, 2e-3);
    // The flux is kL E (p/H - x) with E = Ha / tanh(Ha) at the tank's B.
    const double ha = std::sqrt(82000 * B * 7.6e-5) / 0.5;
    const double E = ha / std::tanh(ha);
    EXPECT_GT(E, 4);
    EXPECT_NEAR(absorbed / (1.0 * V), 0.5 * E * (p / kH - x), 5e-3 * absorbed / V);
}

TEST(GasLiquidCstr, EnteredEnhancementFactorIsUsedAsGiven) {
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    c.EnhFactor(1) = Tagged(2.5);
    c.H = 1;
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    const auto records = ReadRecords(dir.file("GLCSTR"), 3);
    ASSERT_EQ(records.size(), 2u);
    const TankState exact = FirstOrderTank(100, 0, 2.5);
    EXPECT_NEAR(records[1][rftest::ValueAt(1)], exact.x, 2e-3 * exact.x);
}

TEST(GasLiquidCstr, WallHeatFlowsFromTheHotterSide) {
    // No reaction, feed at 100 F, wall at 200 F.  HTArea is ft2 per gallon of tank: 1 ft2/gal
    // in 100 ft3 is 748.1 ft2, so U A = 3.375 x 748.1 = 2524.8 BTU/hr-F against W = 2700.
    // The tank settles at (100 W + 200 UA) / (W + UA) = 148.3 F.  Taking HTArea per ft3
    // (UA = 337.5) gives 111.1 F; the wall term's first sign, W (Tin - T) + UA (T - Ts) = 0,
    // gives (100 W - 200 UA) / (W - UA), a tank colder than both its feed and its wall.
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    c.EnergyModel = rf::kNonIsothermal;
    c.Inlet_temp = 100;
    c.SurrTemp = 200;
    c.CpCoeff(2, 1) = 18;                      // W = 18 x 50 x 3 = 2700 BTU/hr-F
    c.UCoeff = 3.375f;
    c.HTArea = 1;
    c.H = 1;
    c.HenryConst(1) = 1e7f;                    // next to no absorption
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const double W = 2700, UA = 3.375 * 7.481 * 100, perFt3 = 337.5;
    const double sound = (100 * W + 200 * UA) / (W + UA);
    EXPECT_NEAR(sound, 148.3, 0.05);
    EXPECT_NEAR(c.T(1), sound, 0.15);
    EXPECT_GT(std::fabs(c.T(1) - (100 * W + 200 * perFt3) / (W + perFt3)), 30) << "not the area per ft3";
    const auto records = ReadRecords(dir.file("GLCSTR"), 3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[1][1], sound, 0.15);

    // The residual itself, rule by rule, vanishes at its own steady state.
    using rf::TankHeatRule;
    using rf::WallHeatRule;
    const double written = (100 * W - 200 * perFt3) / (W - perFt3);
    EXPECT_NEAR(rf::TankEnergyResidual(W, 100, sound, 0, 100, 3.375, 1, 200), 0, 1e-2);
    EXPECT_NEAR(rf::TankEnergyResidual(W, 100, written, 0, 100, 3.375, 1, 200, WallHeatRule::AsWritten,
                                       TankHeatRule::AsWritten),
                0, 1e-2);
    EXPECT_GT(std::fabs(rf::TankEnergyResidual(W, 100, written, 0, 100, 3.375, 1, 200)), 1e4);
}

TEST(GasLiquidCstr, OneStepWritesTheFeedAndTheFullTank) {
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    c.H = 1;
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(c.ResultRows, 1);
    const std::string text = rftest::ReadText(dir.file("GLCSTR"));
    // Leading line, then one line per slot: 2 x (1 + 3) lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
    EXPECT_EQ(text.substr(0, 12), "0,77,14.7\r\n0");
    const auto records = ReadRecords(dir.file("GLCSTR"), 3);
    EXPECT_NEAR(records[1][0], 100, 1e-4);
}

TEST(GasLiquidCstr, StoichiometryErrorStopsTheMarchAfterTheFeed) {
    ScratchDir dir;
    rf::CaseData c = Absorber(dir);
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.Lm_R(1) = 0;  // no key component
    rf::RecordingMessages ui;
    rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("GLCSTR"), 3).size(), 1u);
}

// ---- energy balance and the root of the balances ----------------------------------------

// A -> P in the liquid (slow regime, E = 1), exothermic, no wall: each tank's rise above the
// feed is what its own conversion releases, W (T - Tin) = -dH QL P, with W = sum Cp_j QL C0_j
// (the solvent's 18 x 50 x 3 = 2700 BTU/hr-F) and QL P the lbmol/hr of A that reacted.
// Cp(A) = Cp(P), so the heat of reaction does not change with temperature.  With the heat
// term as first written (Q V, Q being per hour from rates per minute) the rise is sixty times
// the first law.
TEST(GasLiquidCstr, AdiabaticRiseIsTheFirstLawOfItsConversion) {
    auto run = [](rf::TankHeatRule heat, float dH, std::vector<std::vector<double>>& records) {
        ScratchDir dir;
        rf::CaseData c = Absorber(dir);
        c.Nc = 3;
        c.NR = 1;
        c.PhaseCode(3) = "L";
        c.MolWeight(3) = 44;
        c.STIO(1, 1) = -1;
        c.STIO(1, 3) = 1;
        c.order(1, 1) = 1;
        c.Lm_R(1) = -1;
        c.ERK(1) = 2000;
        c.RK0(1) = static_cast<float>(5 * std::exp(2000 / (1.987 * (77 + 460))));  // 5 per hour at 77 F
        c.HeatOfReaction(1) = dH;
        c.CpCoeff(1, 1) = 9;
        c.CpCoeff(2, 1) = 18;
        c.CpCoeff(3, 1) = 9;
        c.EnergyModel = rf::kNonIsothermal;
        c.UCoeff = 0;
        rf::RecordingMessages ui;
        rf::GasLiquidCstrOptions options;
        options.heat = heat;
        rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c), options);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        records = ReadRecords(dir.file("GLCSTR"), 4);
    };
    const double W = 18.0 * kQL * 3;
    auto firstLawRise = [&](double dH, const std::vector<double>& r) { return -dH * kQL * r[rftest::ValueAt(3)] / W; };

    std::vector<std::vector<double>> records;
    run(rf::TankHeatRule::Sound, -60000, records);
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const double rise = records[k][1] - 77, expected = firstLawRise(-60000, records[k]);
        EXPECT_GT(expected, 3) << k;
        // The solver's relative test: 1e-3 of the temperature (deg F) and of the product.
        EXPECT_NEAR(rise, expected, 1e-3 * records[k][1] + 1e-3 * expected) << "tank " << k;
    }

    // (A milder heat of reaction: sixty times this one's rise, 76 to 350 F, still solves.)
    run(rf::TankHeatRule::AsWritten, -20000, records);
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t k = 1; k < records.size(); ++k)
        EXPECT_NEAR((records[k][1] - 77) / firstLawRise(-20000, records[k]), 60, 0.5) << "tank " << k;
}

rf::CaseData LoadExampleCase(const std::string& name, const ScratchDir& dir) {
    rf::CaseData c = rftest::ReadExampleCase(name, dir.str());
    c.RunAborted = 0;
    return c;
}

// The cooled example, CO2 + 2 NaOH -> Na2CO3 in water with a cooling wall, tank by tank, is
// solved here by plain Newton from its own balances: liquid CO2, NaOH and carbonate, the
// gas, and the energy of the tank, with the absorption flux kL E (p/H - x) of a
// pseudo-first-order reaction, E = Ha / tanh Ha, Ha = sqrt(k C_NaOH D_CO2) / kL (checked to
// hold at the root: 3 < Ha < Ei / 2).  The gas balance takes the gas law at the temperature
// the case holds while the tank is solved: the tank before's (the feed's for the first).
struct CooledTankRoot {
    double xA, xB, xP, p, T;
};

CooledTankRoot SolveCooledTank(const rf::CaseData& c, double V, double Tprev, const CooledTankRoot& start) {
    const double QL = c.LiquidFlowRate.Num(), QG = c.GasFlowRate, a = c.InterfacialArea.Num();
    const double kL = c.MassTransCoeff(1), H = c.HenryConst(1), DA = c.MolDiff(1), DB = c.MolDiff(2);
    const double p0 = c.FeedConc(1, 1), Tin = c.Inlet_temp;
    double W = 0;  // feed heat-capacity flow, BTU/hr-F (constant heat capacities)
    double da = 0;
    for (int j = 1; j <= 4; ++j) {
        W += c.CpCoeff(j, 1) * QL * c.FeedConc(j, 0);
        da += c.STIO(1, j) * c.CpCoeff(j, 1);
    }
    const double UA = c.UCoeff * c.HTArea * 7.481 * V;
    auto balances = [&](const std::vector<double>& u) {
        const double xA = u[0], xB = u[1], xP = u[2], p = u[3], T = u[4];
        const double k = c.RK0(1) * std::exp(-c.ERK(1) / (1.987 * (T + 460)));
        const double r = k * xA * xB;  // lbmol/ft3-hr
        const double ha = std::sqrt(k * xB * DA) / kL;
        const double N = kL * ha / std::tanh(ha) * (p / H - xA);
        const double dH = c.HeatOfReaction(1) + da * (T - 68);
        return std::vector<double>{
            (c.FeedConc(1, 0) - xA) * QL + a * V * N - r * V,
            (c.FeedConc(2, 0) - xB) * QL - 2 * r * V,
            (c.FeedConc(3, 0) - xP) * QL + r * V,
            QG / (10.73 * (Tprev + 459.7)) * (p0 - p) - a * V * N,
            W * (Tin - T) - dH * r * V - UA * (T - c.SurrTemp),
        };
    };
    std::vector<double> u{start.xA, start.xB, start.xP, start.p, start.T};
    EXPECT_TRUE(rftest::SolveByNewton(balances, u)) << V;
    const double k = c.RK0(1) * std::exp(-c.ERK(1) / (1.987 * (u[4] + 460)));
    const double ha = std::sqrt(k * u[1] * DA) / kL, ei = 1 + 0.5 * DB / DA * u[1] * H / u[3];
    EXPECT_GT(ha, 3) << V;
    EXPECT_LT(ha, ei / 2) << V;
    return {u[0], u[1], u[2], u[3], u[4]};
}

// Largest deviation of the tanks from their roots, relative (temperatures in deg F).
struct RootDeviation {
    double product = 0, temperature = 0, any = 0;
};

RootDeviation DeviationFromTheRoots(const rf::DampedPassOptions& solve) {
    ScratchDir dir;
    rf::CaseData c = LoadExampleCase("gasliquid_cstr_cooled.REC", dir);
    rf::RecordingMessages ui;
    rf::GasLiquidCstrOptions options;
    options.solve = solve;
    rf::Guarded(ui, [&] { rf::RunGasLiquidCstr(c, ui, rf::ModelRowFor(c), options); });
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("GLCSTR"), 5);
    EXPECT_EQ(records.size(), 11u);
    RootDeviation d;
    double Tprev = c.Inlet_temp;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double T = r[1];
        const CooledTankRoot model{r[rftest::ValueAt(1)], r[rftest::ValueAt(2)], r[rftest::ValueAt(3)],
                                   RecordedPressure(r[rftest::ValueAt(5)], T), T};
        const CooledTankRoot root = SolveCooledTank(c, r[0], Tprev, model);
        auto rel = [](double got, double want) { return std::fabs(got - want) / std::fabs(want); };
        d.product = std::max(d.product, rel(model.xP, root.xP));
        d.temperature = std::max(d.temperature, rel(model.T, root.T));
        for (double e : {rel(model.xA, root.xA), rel(model.xB, root.xB), rel(model.p, root.p), d.product,
                         d.temperature})
            d.any = std::max(d.any, e);
        Tprev = T;
    }
    return d;
}

TEST(GasLiquidCstr, ConvergedTanksAreTheRootsOfTheirBalances) {
    const RootDeviation confirmed = DeviationFromTheRoots({});
    EXPECT_LT(confirmed.any, 1e-3) << "every unknown to the solver's relative test";

    // Ending a solve on a pass that began with unknowns frozen leaves them as they were
    // judged against older values of the others.
    rf::DampedPassOptions literal;
    literal.confirmingPass = false;
    const RootDeviation unconfirmed = DeviationFromTheRoots(literal);
    EXPECT_GT(unconfirmed.product, 0.02);
}

}  // namespace
