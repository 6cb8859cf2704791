#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "models/independent_solve.h"
#include "models/model_test_support.h"
#include "models/threephase/slurry_cstr.h"
#include "models/threephase/slurry_transport.h"
#include "models/threephase/three_phase_species.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::ValueAt;

void RunAsTheRunCommandDoes(rf::CaseData& c, rf::Messages& ui) {
    c.RunAborted = 0;
    rf::Guarded(ui, [&] { rf::RunSlurryCstrModel(c, ui, rftest::RowOf(c)); });
}

// Hydrogenation H2 + A -> B in a stirred slurry tank of 5 ft and up to 100 ft3, 10 steps:
// hydrogen (V) at 150 psia, A (L) fed at 0.02 lbmol/ft3 with 600 ft3/hr of liquid.  The
// rate is k Cs_H2^nH2 Cs_A per unit catalyst-to-liquid ratio; estimated transport.
rf::CaseData HydrogenationTank(const ScratchDir& dir, float k, float orderH2) {
    rf::CaseData c = NewCaseOf(6, 3);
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
        c.CpCoeff(j, 1) = 30;
        for (int k = 2; k <= 4; ++k) c.CpCoeff(j, k) = 0;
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
    c.H = 10;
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

// The damped passes stop within about 4e-4 of each unknown, the first tank (started from
// the feed guesses) as well as the later ones: a solve ends only on a pass over every unknown.
constexpr double kSolveTolerance = 2e-3;

// First order in A, zero order in hydrogen (no gas limitation): the tank of volume V gives
// C_A = C_A0 / (1 + K tau), tau = V / (QL / 60) min, with the liquid film and the reaction in
// series, K = kLS sr k / (kLS + sr k), sr the catalyst-to-liquid ratio.
class SlurryCstrFirstOrder : public ::testing::TestWithParam<float> {};

TEST_P(SlurryCstrFirstOrder, MatchesTheTankFormula) {
    const float k = GetParam();
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, k, 0);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ModelTag, "SLURRYCSTR");
    EXPECT_EQ(c.ResultRows, 10);
    EXPECT_EQ(c.NumPhaseSpecies.Int(), 4);

    const double sr = 2.0 / 55, kLS = c.MassTransCoeff(2);  // the estimated liquid-solid coefficient
    const double K = kLS * sr * k / (kLS + sr * k);
    const auto records = ReadRecords(dir.file("SLURRYCSTR"), 4);
    ASSERT_EQ(records.size(), 11u);
    EXPECT_EQ(records[0], (std::vector<double>{0, 212, 165, 0.05, 0, 0.02, 0, 0, 0, 150, 0}));
    for (std::size_t s = 1; s < records.size(); ++s) {
        const auto& r = records[s];
        const double V = 10.0 * s, tau = V / (600.0 / 60);
        const double expected = 0.02 / (1 + K * tau);
        EXPECT_NEAR(r[0], V, 1e-4) << s;
        EXPECT_NEAR(r[ValueAt(2)], expected, kSolveTolerance * 0.02) << s;
        EXPECT_NEAR(r[ConversionAt(2)], 1 - r[ValueAt(2)] / 0.02, 1e-6) << s;
        EXPECT_NEAR(r[ValueAt(3)], 0.02 - expected, kSolveTolerance * 0.02)
            << "B formed mole for mole, " << s;
        EXPECT_EQ(r[ValueAt(4)], 150) << "one gas species keeps its feed partial pressure";
        EXPECT_EQ(r[ConversionAt(1)], 0) << "no conversion for a dissolved gas";
    }
}

INSTANTIATE_TEST_SUITE_P(RateConstants, SlurryCstrFirstOrder, ::testing::Values(0.5f, 5.0f, 50.0f));

// Hydrogen and an almost insoluble second gas (both V): with two gas species the gas is
// solved, in partial pressure with the gas law.  What the gas loses is what the liquid takes
// up as dissolved hydrogen plus what the reaction consumes (one H2 per A):
//   QG/60 (p0 - p) / (R T) = QL/60 [(C_H2 - p0/H) + (C_A0 - C_A)]   lbmol/min.
// Without R T the pressure would fall some 7,000 times less.  The balance holds to a few
// percent: the catalyst takes up kLS (C - Cs) with kLS some 100 / min, a small difference of
// large terms that the relative test of the solve fixes to about 4e-4 of Cs.
TEST(SlurryCstr, GasLosesWhatTheLiquidTakesUp) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, 50, 1);
    c.Nc = 4;
    // Components: 1 H2 (V), 2 inert gas (V), 3 A (L), 4 B (L).
    c.PhaseCode(2) = "V";
    c.PhaseCode(3) = "L";
    c.PhaseCode(4) = "L";
    c.MolWeight(2) = 28;
    c.MolWeight(3) = 120;
    c.MolWeight(4) = 122;
    c.MolDiff(2) = 4e-4f;
    c.MolDiff(3) = 1e-4f;
    c.MolDiff(4) = 1e-4f;
    c.HenryConst(2) = 1e7;
    c.FeedConc(2, 1) = 15;
    c.FeedConc(2, 0) = 0;
    c.FeedConc(3, 0) = 0.02f;
    c.FeedConc(4, 0) = 0;
    c.STIO(1, 2) = 0;
    c.STIO(1, 3) = -1;
    c.STIO(1, 4) = 1;
    c.order(1, 2) = 0;
    c.order(1, 3) = 1;
    c.order(1, 4) = 0;
    c.Lm_R(1) = -3;
    c.HenryConst(1) = 30000;  // little hydrogen comes dissolved with the liquid feed
    c.GasFlowRate = 100;      // and little to spare in the gas: its pressure falls
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    ASSERT_EQ(c.NumPhaseSpecies.Int(), 6);

    const auto records = ReadRecords(dir.file("SLURRYCSTR"), 6);
    ASSERT_EQ(records.size(), 11u);
    const double RT = 10.73 * (212 + 460);
    for (std::size_t s = 1; s < records.size(); ++s) {
        const auto& r = records[s];
        const double p = r[ValueAt(5)];
        const double gasLost = 100.0 / 60 * (150 - p) / RT;
        const double liquidTakesUp = 600.0 / 60 * ((r[ValueAt(1)] - 150.0 / 30000) + (0.02 - r[ValueAt(3)]));
        EXPECT_GT(150 - p, 1) << s;
        EXPECT_NEAR(gasLost, liquidTakesUp, 0.05 * liquidTakesUp) << s;
        EXPECT_GT(150 - p, 1000 * liquidTakesUp * 60 / 100) << "the balance without R T, " << s;
        EXPECT_NEAR(r[ValueAt(6)], 15, 0.01) << "the insoluble gas stays, " << s;
    }
}

// With the energy balance and no reaction, the feed's enthalpy flow and the jacket set the
// temperature: M Cp (Tin - T) = U a V (T - Ts), M = rhoL QL / MW + QG P / (R T(1)) in
// lbmol/hr.  MW and Cp are sums of x_j MW_j and x_j Cp_j (30 BTU/lbmol-F each) with
// x_j = C1_j / S, C1 the bulk values the step started from and S the sum of the surface
// unknowns: 0.8 of the feed in the first tank (the starting guesses), the feed itself after
// that.  The liquid's M Cp is then rhoL QL x 30 / the C1-weighted mean molecular weight.
TEST(SlurryCstr, EnergyBalanceWithTheJacket) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, 0, 1);
    c.FeedConc(3, 0) = 0.005f;
    c.EnergyModel = rf::kNonIsothermal;
    c.UCoeff = 1000;
    c.HTArea = 10;
    c.SurrTemp = 100;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("SLURRYCSTR"), 4);
    ASSERT_EQ(records.size(), 11u);
    const double meanMolWeight = (0.05 * 2.016 + 0.02 * 120 + 0.005 * 122) / 0.075;
    double previousT = 212;
    for (std::size_t s = 1; s < records.size(); ++s) {
        const double V = 10.0 * s, gasCp = s == 1 ? 0.8 * 30 : 30;
        const double MCp = 55.0 * 600 / meanMolWeight * 30 + 3000 * 165 / (10.73 * (previousT + 460)) * gasCp;
        const double UaV = 1000 * 10 * V;
        const double expected = (MCp * 212 + UaV * 100) / (MCp + UaV);
        EXPECT_NEAR(records[s][1], expected, 1e-3 * records[s][1]) << s;
        EXPECT_NEAR(records[s][ValueAt(2)], 0.02, kSolveTolerance * 0.02) << "nothing reacts, " << s;
        previousT = records[s][1];
    }
    EXPECT_LT(records[10][1], 120);
}

// H2 + A -> B, exothermic, no jacket, heat capacities of 0.5 BTU/lbm-F (Cp_j = 0.5 MW_j per
// lbmol), so that the liquid carries rhoL QL 0.5 BTU/hr-F whatever the mixture; a trickle of
// gas (the liquid feed brings more hydrogen than A needs).  Each tank's rise above the feed is
// what its own conversion of A releases:  rhoL QL 0.5 (T - Tin) = -dH(T) QL (C_A0 - C_A).
// As first written (the liquid term in lbm/hr beside a molar Cp, the heat term without the
// catalyst-to-liquid ratio) the rise is far from it.
TEST(SlurryCstr, AdiabaticRiseIsTheFirstLawOfItsConversion) {
    auto run = [](rf::SlurryHeatRule heat, std::vector<std::vector<double>>& records) {
        ScratchDir dir;
        rf::CaseData c = HydrogenationTank(dir, 0, 1);
        const float mw[] = {0, 2.016f, 120, 122};
        for (int j = 1; j <= 3; ++j) c.CpCoeff(j, 1) = 0.5f * mw[j];
        c.ERK(1) = 5000;
        c.RK0(1) = static_cast<float>(500 * std::exp(5000 / (1.987 * (212 + 460))));  // 500 at 212 F
        c.HeatOfReaction(1) = -30000;
        c.GasFlowRate = 3;
        c.EnergyModel = rf::kNonIsothermal;
        c.UCoeff = 0;
        rf::RecordingMessages ui;
        c.RunAborted = 0;
        rf::SlurryCstrOptions options;
        options.heat = heat;
        rf::Guarded(ui, [&] { rf::RunSlurryCstrModel(c, ui, rftest::RowOf(c), options); });
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        records = ReadRecords(dir.file("SLURRYCSTR"), 4);
    };
    // dH at T, corrected from 68 F by the heat capacities (0.5 x (122 - 120 - 2.016)).
    auto firstLawRise = [](const std::vector<double>& r) {
        const double dH = -30000 + 0.5 * (122 - 120 - 2.016) * (r[1] - 68);
        return -dH * (0.02 - r[ValueAt(2)]) / (55 * 0.5);
    };
    std::vector<std::vector<double>> records;
    run(rf::SlurryHeatRule::Sound, records);
    ASSERT_EQ(records.size(), 11u);
    for (std::size_t s = 1; s < records.size(); ++s) {
        const double rise = records[s][1] - 212, expected = firstLawRise(records[s]);
        EXPECT_GT(expected, 5) << s;
        // The solver's relative test: 1e-3 of the temperature (deg F) and of C_A.
        EXPECT_NEAR(rise, expected, 1e-3 * records[s][1] + 1e-3 * expected) << "tank " << s;
    }
    run(rf::SlurryHeatRule::AsWritten, records);
    ASSERT_EQ(records.size(), 11u);
    for (std::size_t s = 1; s < records.size(); ++s) {
        const double rise = records[s][1] - 212, expected = firstLawRise(records[s]);
        EXPECT_GT(std::fabs(rise - expected), 0.2 * expected) << "tank " << s;
    }
}

rf::CaseData LoadExampleCase(const std::string& name, const ScratchDir& dir) {
    rf::CaseData c = rftest::ReadExampleCase(name, dir.str());
    return c;
}

// The isothermal hydrogenation example, tank by tank, against the root of its balances found
// here by plain Newton (per minute; r = eta k Cs_H2 Cs_A, the hydrogen's partial pressure held
// at its feed, as with one gas species and no energy balance):
//   surface   kLS_j (CL_j - Cs_j) + nu_j r SR = 0,                 nu = (-1, -1, +1)
//   liquid    (C0_j - CL_j) QL/60 [+ V kLa (p/H - CL_H2)] - V kLS_j (CL_j - Cs_j) = 0
// and the tank's hydrogen balance: fed dissolved + absorbed = leaving dissolved + used (one
// per A converted).  The absorption is V kLa (p/H - C) with C within a few tenths of a
// percent of saturation, so the balance opens by some hundred times the relative error of the
// dissolved hydrogen: it is checked both as the opening (a fraction of the hydrogen used) and
// as the dissolved hydrogen it implies, C = (QL C0 + V kLa p/H - used) / (QL + V kLa).
struct SlurryRootCheck {
    double deviation = 0;         // liquid values from the roots, relative
    double hydrogenOpening = 0;   // |fed - leaving - used| / used
    double impliedHydrogen = 0;   // recorded dissolved hydrogen from the one the balance implies
};

SlurryRootCheck CheckHydrogenationTanks(const rf::DampedPassOptions& solve) {
    ScratchDir dir;
    rf::CaseData c = LoadExampleCase("slurry_cstr_hydrogenation.REC", dir);
    rf::RecordingMessages ui;
    c.RunAborted = 0;
    rf::SlurryCstrOptions options;
    options.solve = solve;
    rf::Guarded(ui, [&] { rf::RunSlurryCstrModel(c, ui, rftest::RowOf(c), options); });
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("SLURRYCSTR"), 4);
    EXPECT_EQ(records.size(), 21u);

    const double QL = c.LiquidFlowRate.Num() / 60, SR = c.SolidsRatio.Num(), H = c.HenryConst(1);
    const double p = c.FeedConc(1, 1), k = c.EffFactor(1) * c.RK0(1);
    const double kLS[] = {0, c.MassTransCoeff(1), c.MassTransCoeff(2), c.MassTransCoeff(3)}, kLa = c.MassTransCoeff(4);
    const double C0[] = {0, p / H, c.FeedConc(2, 0), 0}, nu[] = {0, -1, -1, 1};
    SlurryRootCheck out;
    for (std::size_t s = 1; s < records.size(); ++s) {
        const auto& rec = records[s];
        const double V = rec[0];
        auto balances = [&](const std::vector<double>& u) {  // Cs 1..3, CL 1..3
            const double r = k * u[0] * u[1];
            std::vector<double> F(6);
            for (int j = 1; j <= 3; ++j) {
                const double Cs = u[static_cast<std::size_t>(j - 1)], CL = u[static_cast<std::size_t>(j + 2)];
                F[static_cast<std::size_t>(j - 1)] = kLS[j] * (CL - Cs) + nu[j] * r * SR;
                F[static_cast<std::size_t>(j + 2)] = (C0[j] - CL) * QL - V * kLS[j] * (CL - Cs);
            }
            F[3] += V * kLa * (p / H - u[3]);
            return F;
        };
        std::vector<double> u{rec[ValueAt(1)], rec[ValueAt(2)], rec[ValueAt(3)] + 1e-6,
                              rec[ValueAt(1)], rec[ValueAt(2)], rec[ValueAt(3)] + 1e-6};
        EXPECT_TRUE(rftest::SolveByNewton(balances, u)) << s;
        for (int j = 1; j <= 3; ++j) {
            const double root = u[static_cast<std::size_t>(j + 2)];
            out.deviation = std::max(out.deviation, std::fabs(rec[ValueAt(j)] - root) / root);
        }
        const double CL = rec[ValueAt(1)], used = QL * (C0[2] - rec[ValueAt(2)]);
        const double fed = QL * C0[1] + V * kLa * (p / H - CL);
        out.hydrogenOpening = std::max(out.hydrogenOpening, std::fabs(fed - QL * CL - used) / used);
        const double implied = (QL * C0[1] + V * kLa * p / H - used) / (QL + V * kLa);
        out.impliedHydrogen = std::max(out.impliedHydrogen, std::fabs(CL - implied) / implied);
    }
    return out;
}

TEST(SlurryCstr, ConvergedTanksAreTheRootsOfTheirBalances) {
    const SlurryRootCheck confirmed = CheckHydrogenationTanks({});
    EXPECT_LT(confirmed.deviation, 1e-3) << "every liquid value to the solver's relative test";
    EXPECT_LT(confirmed.impliedHydrogen, 1e-3);
    EXPECT_LT(confirmed.hydrogenOpening, 0.025);

    // Ending a solve on a pass that began with unknowns frozen leaves them as they were
    // judged against older values of the others: further from the roots, and the hydrogen
    // balance open by several percent of what reacts.
    rf::DampedPassOptions literal;
    literal.confirmingPass = false;
    const SlurryRootCheck unconfirmed = CheckHydrogenationTanks(literal);
    EXPECT_GT(unconfirmed.deviation, 2e-3);
    EXPECT_GT(unconfirmed.hydrogenOpening, 0.05);
}

// Without the energy balance (any energy model but NON-ISOTHERMAL) the tank runs at the
// inlet temperature, whatever rate temperature an earlier run left.
TEST(SlurryCstr, WithoutTheEnergyBalanceTheRateTemperatureIsTheInlet) {
    std::string expected;
    for (std::int16_t energyModel : {rf::kIsothermal, rf::kNonAdiabatic}) {
        ScratchDir dir;
        rf::CaseData c = HydrogenationTank(dir, 5, 0);
        c.RK0(1) = 5 * std::exp(8000 / (1.987 * (212 + 460)));  // 5 at 212 F
        c.ERK(1) = 8000;
        c.EnergyModel = energyModel;
        c.RateTemp = 500;
        c.CTT(c.Nc + 5, 2, 2) = 500;  // the slot after the species unknowns
        rf::RecordingMessages ui;
        RunAsTheRunCommandDoes(c, ui);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        EXPECT_NEAR(c.RK(1), 5, 1e-4);
        const std::string text = ReadText(dir.file("SLURRYCSTR"));
        if (expected.empty()) {
            expected = text;
        } else {
            EXPECT_EQ(text, expected);
        }
    }
}

// A refused input in the solve stops the tank at once: that step is neither written nor
// counted (the records would otherwise hold unsolved guesses, step after step).
TEST(SlurryCstr, RefusedInputStopsWithTheFeedRecordOnly) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, 5, 0);
    c.Lm_R(1) = 0;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("SLURRYCSTR"), 4).size(), 1u);
}

TEST(SlurryCstr, SuspensionWarningOncePerRun) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, 5, 0);
    c.StirrerSpeed = rf::Tagged(20.0);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{rf::kSuspensionWarning});
    EXPECT_EQ(c.ResultRows, 10);
}

TEST(SlurryCstr, GasOnlyComponentIsRefused) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, 5, 0);
    c.PhaseCode(1) = "G";
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{rf::kGasOnlyComponentMessage});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("SLURRYCSTR")));
}

TEST(SlurryCstr, ZeroStepsReportDivideByZero) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationTank(dir, 5, 0);
    c.H = 0;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
}

}  // namespace
