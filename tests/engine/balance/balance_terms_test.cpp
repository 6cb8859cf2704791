// The balance report of the homogeneous and catalytic models: every example closes within
// the bound of its model's discretisation, the terms reproduce closed forms, and the forms
// the physics mends replaced fail the closure.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../models/catalytic/bed_cases.h"
#include "../models/model_test_support.h"
#include "balance/balance.h"
#include "case/results_path.h"
#include "models/catalytic/fluid_bed_correlations.h"
#include "models/catalytic/fluid_bed_march.h"
#include "models/catalytic/fluid_bed_residuals.h"
#include "models/catalytic/bed_march.h"
#include "models/common/kinetics_step.h"
#include "models/common/results_writer.h"
#include "run/model_table.h"
#include "results/results_file.h"
#include "run/run_dispatch.h"

namespace {

using rftest::NewCaseOf;
using rftest::ScratchDir;

// What each model keeps.  Species: the records hold seven digits, so a profile closes to a
// few 1e-7 of its inlet flow; 1e-5 leaves room for many components.  Energy: a march of 50 or
// more explicit steps takes each step's heat and heat capacity at the step's start, about 1 %
// of the rise at most (the tanks solve their balance, the batch integrates over time in as
// many steps); the marches whose energy step carries the inlet's molar flow (the beds; the
// liquid tube's density over mean molecular weight) add the change of the total moles they
// report, which that flow leaves out.
struct ModelBound {
    double species;
    double energy;
    bool inletMolarFlow;
};
const std::map<std::string, ModelBound> kBounds = {
    {"PFR_GAS", {1e-5, 0.01, false}},  {"PFR_LIQ", {1e-5, 0.01, true}},  {"CSTR_GAS", {1e-5, 0.01, false}},
    {"CSTR_LIQ", {1e-5, 0.01, false}}, {"BATCH_G", {1e-5, 0.01, false}}, {"BATCH_L", {1e-5, 0.01, false}},
    {"FBR_GAS", {1e-5, 0.01, true}},   {"FBR_LIQ", {1e-5, 0.01, true}},  {"SULF_GAS", {1e-5, 0.01, true}},
    {"GFBR_GAS", {1e-5, 0.01, true}},  {"LFBR_LIQ", {1e-5, 0.01, true}},
};

bool HomogeneousOrCatalytic(const rf::CaseData& c) { return c.Phase_R >= 1 && c.Phase_R <= 4; }

// |total moles out - total moles in| / total moles in of the run's terms.
double MoleChange(const rf::CaseData& c) {
    const auto file = rf::ReadResultsFile(rf::ResultsFilePath(c, c.ModelTag), c.Nc);
    const auto terms = c.Phase_R <= 2 ? rf::HomogeneousBalanceTerms(c, file.records) : rf::CatalyticBalanceTerms(c, file.records);
    if (!terms) return 0;
    double in = 0, out = 0;
    for (double f : terms->flowIn) in += f;
    for (double f : terms->flowOut) out += f;
    return in > 0 ? std::abs(out - in) / in : 0;
}

TEST(BalanceOfExamples, EveryHomogeneousAndCatalyticExampleClosesWithinItsModelsBound) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RF_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".REC") continue;
        ScratchDir dir;
        rf::CaseData c = rftest::ReadExampleCase(entry.path().filename().string(), dir.str());
        if (!HomogeneousOrCatalytic(c)) continue;
        const std::string name = entry.path().filename().string();
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        ASSERT_TRUE(outcome.hadModel) << name;
        const rf::BalanceReport report = rf::CheckRunBalances(c);
        if (c.ModelTag == "ALKYLATION") {
            EXPECT_FALSE(report.checked) << name;
            EXPECT_NE(report.why.find("lumped"), std::string::npos) << name << ": " << report.why;
            continue;
        }
        ASSERT_TRUE(report.checked) << name << ": " << report.why;
        const auto bound = kBounds.find(c.ModelTag);
        ASSERT_NE(bound, kBounds.end()) << c.ModelTag;
        EXPECT_LE(report.species, bound->second.species) << name;
        EXPECT_EQ(report.extents.size(), static_cast<std::size_t>(c.NR)) << name;
        EXPECT_EQ(report.energy.has_value(), c.EnergyModel != rf::kIsothermal) << name;
        if (report.energy && report.knownDeviation.empty()) {
            const double allowed = bound->second.energy + (bound->second.inletMolarFlow ? MoleChange(c) : 0.0);
            EXPECT_LE(*report.energy, allowed) << name;
        }
        EXPECT_FALSE(report.phases.has_value()) << name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// ---- closed forms -------------------------------------------------------------------

// Liquid tube 1 ft across, 10 ft long, 10 GPM, A -> B at k per minute; A and B alike
// (18 lb/lbmol, Cp 18 BTU/lbmol-F), in water.
rf::CaseData LiquidTube(const ScratchDir& dir, float k, int steps) {
    rf::CaseData c = NewCaseOf(2, 1);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, k, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = static_cast<float>(steps);
    c.rHO_l_ave = 62.4f;
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 18;
    return c;
}

rf::BalanceReport RunAndCheck(rf::CaseData& c) {
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_TRUE(outcome.hadModel);
    EXPECT_TRUE(ui.entries.empty()) << ui.entries.front().text;
    return rf::CheckRunBalances(c);
}

constexpr double kFt3PerMin = 10 / 7.481;             // the tube's 10 GPM
constexpr double kTubeVolume = 3.14 / 4 * 10;         // ft3
constexpr double kTau = kTubeVolume / kFt3PerMin;     // min

TEST(BalanceTerms, FirstOrderTubeConvertsWhatTheExponentialSays) {
    // A -> B at 0.5 / min: the extent is the A converted, F_A0 (1 - exp(-k tau)) lbmol/hr,
    // within the explicit march's error (about (k tau)^2 / 2H of the remaining A).
    for (const int steps : {100, 400}) {
        ScratchDir dir;
        rf::CaseData c = LiquidTube(dir, 0.5f, steps);
        const rf::BalanceReport r = RunAndCheck(c);
        ASSERT_TRUE(r.checked) << r.why;
        EXPECT_LT(r.species, 1e-6) << steps;
        ASSERT_EQ(r.extents.size(), 1u);
        const double fed = 1.0 * kFt3PerMin * 60, remaining = std::exp(-0.5 * kTau);
        const double exact = fed * (1 - remaining);
        EXPECT_NEAR(r.extents[0], exact, fed * remaining * (0.5 * kTau) * (0.5 * kTau) / (2 * steps)) << steps;
        EXPECT_FALSE(r.energy.has_value());
    }
}

TEST(BalanceTerms, TubeWithoutReactionDeliversItsFeed) {
    // No reaction at all: whatever the flow, every component leaves as it came.
    for (const int phase : {1, 2}) {
        ScratchDir dir;
        rf::CaseData c = LiquidTube(dir, 0.0f, 50);
        c.Phase_R = static_cast<std::int16_t>(phase);
        c.FeedConc(2, 0) = 0.5f;
        if (phase == 1) {  // a gas: 20 SCFM of 0.002 and 0.001 lbmol/ft3
            c.rEACTOR_Q = 20;
            c.FeedConc(1, 0) = 0.002f;
            c.FeedConc(2, 0) = 0.001f;
        }
        const rf::BalanceReport r = RunAndCheck(c);
        ASSERT_TRUE(r.checked) << r.why;
        EXPECT_LT(r.species, 1e-7) << phase;
        EXPECT_NEAR(r.extents[0], 0, 1e-9) << phase;
    }
}

TEST(BalanceTerms, AdiabaticFirstOrderTubeWarmsByWhatItReleases) {
    // The released heat -dH x extent warms the liquid flow, here a liquid made of A and B
    // alone (62.4 lb/ft3 of 18 lb/lbmol: 3.467 lbmol/ft3 of A fed): with A and B of one heat
    // capacity the heat of reaction does not change with T and the march's steps are exact
    // up to rounding; with different heat capacities dH(T) follows them, and the march takes
    // each step's dH and Cp at its start, an error of the order of 1/H of the rise.
    struct Case {
        float cpB;
        int steps;
        double bound;
    };
    for (const Case t : {Case{18, 100, 1e-5}, Case{30, 100, 2e-2}, Case{30, 800, 3e-3}}) {
        ScratchDir dir;
        rf::CaseData c = LiquidTube(dir, 0.5f, t.steps);
        c.FeedConc(1, 0) = 62.4f / 18;
        c.CpCoeff(2, 1) = t.cpB;
        c.HeatOfReaction(1) = -20000;
        c.EnergyModel = rf::kNonIsothermal;
        c.UCoeff = 0;
        const rf::BalanceReport r = RunAndCheck(c);
        ASSERT_TRUE(r.checked) << r.why;
        ASSERT_TRUE(r.energy.has_value());
        EXPECT_LT(std::abs(*r.energy), t.bound) << t.cpB << " " << t.steps;
        EXPECT_LT(r.species, 1e-6);
    }
}

TEST(BalanceTerms, AdiabaticGasTubeThatGainsMolesWarmsByWhatItReleases) {
    // A -> 2B with an inert, 0.5-ft tube, 20 ft, 5 SCFM at 30 psia and 200 F: the gas
    // expands with the moles and the temperature, and the terms take its molar flows, which
    // the records give through the fed components' molar conversions.  With Cp_B = Cp_A / 2
    // the heat of reaction does not change with T and every step meets the first law; with
    // Cp_B = 14 the march takes dH and Cp at each step's start, about 1/H of the rise.  Fed in
    // psia the records carry partial pressures at their own temperatures.
    struct Case {
        float cpB;
        int steps;
        bool psia;
        double bound;
    };
    for (const Case t : {Case{10, 100, false, 1e-4}, Case{10, 100, true, 1e-4}, Case{14, 100, false, 2e-2},
                         Case{14, 800, false, 3e-3}}) {
        SCOPED_TRACE(::testing::Message() << t.cpB << " " << t.steps << " " << t.psia);
        ScratchDir dir;
        rf::CaseData c = NewCaseOf(1, 1);
        c.ResultsDir = dir.str();
        const double total = 30 / (10.73 * 660);  // lbmol/ft3 at 30 psia, 200 F
        rftest::SetFirstOrderAtoB(c, static_cast<float>(0.8 * std::exp(8000 / (1.987 * 660))), static_cast<float>(0.6 * total));
        c.ERK(1) = 8000;
        c.Nc = 3;
        c.STIO(1, 2) = 2;
        c.FeedConc(3, 0) = static_cast<float>(0.4 * total);
        if (t.psia) {
            c.DataType = rf::Tagged(2);
            c.FeedConc(1, 0) = 18;
            c.FeedConc(3, 0) = 12;
            c.RK0(1) = static_cast<float>(c.RK0(1) / (10.73 * 660));
        }
        c.Reactor_dia = 0.5f;
        c.REactor_LENG = 20;
        c.rEACTOR_Q = 5;
        c.Inlet_temp = 200;
        c.Inlet_press = 30;
        c.H = static_cast<float>(t.steps);
        c.EnergyModel = rf::kNonIsothermal;
        c.HeatOfReaction(1) = -3000;
        const float cp[3] = {20, t.cpB, 15};
        for (int j = 1; j <= 3; ++j) {
            c.CpCoeff(j, 1) = cp[j - 1];
            c.MolWeight(j) = 30;
        }
        const rf::BalanceReport r = RunAndCheck(c);
        ASSERT_TRUE(r.checked) << r.why;
        EXPECT_LT(r.species, 1e-6);
        ASSERT_TRUE(r.energy.has_value());
        EXPECT_LT(std::abs(*r.energy), t.bound);

        // The extent is the A the run reports converted, of the A fed (lbmol/hr).
        const auto file = rf::ReadResultsFile(rf::ResultsFilePath(c, c.ModelTag), c.Nc);
        const double fedA = 0.6 * total * (5 * 14.7 / 30 * 660 / 530) * 60;
        ASSERT_EQ(r.extents.size(), 1u);
        EXPECT_NEAR(r.extents[0], fedA * file.records.back().conversion[0], 1e-5 * fedA);
        EXPECT_GT(file.records.back().conversion[0], 0.3f);
    }
}

TEST(BalanceTerms, CooledTubeWithoutReactionLosesWhatTheWallTakes) {
    // No reaction: the wall duty, the trapezoid of U a (T - Ts) along the written profile,
    // is all the liquid loses.  The march takes each step's loss at its start, the trapezoid
    // at both ends: they differ by about U a L / (2 H F Cp) of the loss.
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir, 0.0f, 200);
    c.EnergyModel = rf::kNonAdiabatic;
    c.UCoeff = 50;
    c.HTArea = 3.14f;  // ft2 per ft of tube
    c.SurrTemp = 40;
    c.Inlet_temp = 200;
    const rf::BalanceReport r = RunAndCheck(c);
    ASSERT_TRUE(r.checked) << r.why;
    ASSERT_TRUE(r.energy.has_value());
    const double flowCp = 10 / 7.481 * 60 * 62.4 / 18 * 18;  // BTU/hr-F
    EXPECT_LT(std::abs(*r.energy), 50 * 3.14 * 10 / (2 * 200 * flowCp) * 1.5);
}

TEST(BalanceTerms, AdiabaticBatchWarmsByWhatItReleases) {
    // A -> B in a closed vessel: per ft3, C0 x converted x (-dH) = sum of C Cp dT.
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(2, 3);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, 0.1f, 1.0f);
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 18;
    c.ReactionTime = 30;
    c.H = 300;
    c.HeatOfReaction(1) = -5000;
    c.EnergyModel = rf::kNonIsothermal;
    c.UCoeff = 0;
    const rf::BalanceReport r = RunAndCheck(c);
    ASSERT_TRUE(r.checked) << r.why;
    EXPECT_LT(r.species, 1e-6);
    EXPECT_NEAR(r.extents[0], 1 - std::pow(1 - 0.1 * 0.1, 300), 1e-5);  // the Euler product
    ASSERT_TRUE(r.energy.has_value());
    EXPECT_LT(std::abs(*r.energy), 1e-4);
}

TEST(BalanceTerms, TankConvertsWhatItsClosedFormSays) {
    // One liquid tank, A -> B: C_A = C_A0 / (1 + k tau), so the extent is F C_A0 k tau / (1 + k tau).
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(2, 2);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, 0.2f, 1.0f);
    c.ReactorVolume = 100;  // gal
    c.rEACTOR_Q = 10;       // GPM
    c.H = 1;
    const rf::BalanceReport r = RunAndCheck(c);
    ASSERT_TRUE(r.checked) << r.why;
    EXPECT_LT(r.species, 1e-6);
    const double ktau = 0.2 * 10, fed = 10 / 7.481 * 60;
    EXPECT_NEAR(r.extents[0], fed * ktau / (1 + ktau), 1e-3 * fed);
}

// ---- the forms the physics mends replaced -------------------------------------------

TEST(BalanceTermsLiteral, GasBedWhoseConcentrationsIgnoreItsVelocityMakesMoles) {
    // An unreacting gas losing pressure through 1/16-inch pellets: the bed carries every
    // molar flux and closes; the step first written left the concentrations as they were
    // while the gas sped up, so each record would hold the inlet's concentrations and the
    // outlet would carry P_0 / P_out of the moles fed.
    ScratchDir dir;
    rf::CaseData c = bedcases::GasBed(dir, 0);
    c.ParticleDia = 0.005f;
    c.rEACTOR_Q = 100;
    c.EffFactor(1) = 1;
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    const auto file = rf::ReadResultsFile(rf::ResultsFilePath(c, c.ModelTag), c.Nc);
    ASSERT_GT(file.records.size(), 2u);
    auto terms = rf::CatalyticBalanceTerms(c, file.records);
    ASSERT_TRUE(terms.has_value());
    EXPECT_LT(rf::CheckBalanceTerms(*terms).species, 1e-5);

    std::vector<rf::ResultsRecord> literal = file.records;
    for (rf::ResultsRecord& r : literal) r.value = file.records.front().value;
    const double gained = file.records.front().p / file.records.back().p - 1;
    EXPECT_GT(gained, 0.02);
    const auto literalTerms = rf::CatalyticBalanceTerms(c, literal);
    ASSERT_TRUE(literalTerms.has_value());
    EXPECT_GT(rf::CheckBalanceTerms(*literalTerms).species, 0.5 * gained);
}

TEST(BalanceTermsLiteral, ConverterHeatTermWithoutItsBasisFailsTheEnergyClosure) {
    // The converter's rise, with the heat term on the basis of its concentration step, meets
    // the first law for the SO2 it converts; the term as first written (dz A Q) released
    // 1/(BD A) of that heat: the same conversion with that rise leaves most of the released
    // heat unaccounted for.
    ScratchDir dir;
    rf::CaseData c = bedcases::ConverterBed(dir, 2);
    c.REactor_LENG = 0.3f;
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    const auto file = rf::ReadResultsFile(rf::ResultsFilePath(c, c.ModelTag), c.Nc);
    auto terms = rf::CatalyticBalanceTerms(c, file.records);
    ASSERT_TRUE(terms.has_value());
    const rf::BalanceReport mended = rf::CheckBalanceTerms(*terms);
    ASSERT_TRUE(mended.energy.has_value());
    EXPECT_LT(std::abs(*mended.energy), 0.02);

    const double A = 3.142 / 4, BD = (1 - 0.45) * 90;
    std::vector<rf::ResultsRecord> literal = file.records;
    const double Tin = literal.front().t;
    literal.back().t = static_cast<float>(Tin + (literal.back().t - Tin) / (BD * A));
    const auto literalTerms = rf::CatalyticBalanceTerms(c, literal);
    ASSERT_TRUE(literalTerms.has_value());
    const rf::BalanceReport old = rf::CheckBalanceTerms(*literalTerms);
    ASSERT_TRUE(old.energy.has_value());
    EXPECT_GT(std::abs(*old.energy), 0.5);
}

// The liquid fluidized bed marched with the heat term divided as given: 60 for the mended
// bed, 1 for the form first written (the rate routine's factor 60 kept).
rf::BalanceReport LiquidFluidBedWithHeatDivisor(double heatDivisor) {
    ScratchDir dir;
    rf::CaseData c = bedcases::LiquidBeadBed(dir, 100);
    c.REactor_LENG = 11;
    c.HeatOfReaction(1) = -5000;
    c.ERK(1) = 10000;
    c.RK0(1) = static_cast<float>(100 * std::exp(10000 / (1.987 * 580)));
    c.EnergyModel = rf::kNonIsothermal;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModelRoutine(c, ui, [heatDivisor](rf::CaseData& k, rf::Messages& m) {
        // The liquid bed's own set-up, then its march.
        k.DataType = rf::Tagged(1);
        k.NumPhaseSpecies = rf::Tagged(rf::ListReactants(k));
        k.T(1) = k.Inlet_temp;
        k.P(1) = k.Inlet_press;
        k.Dia = k.Reactor_dia;
        k.CrossArea = static_cast<float>(3.142 * k.Dia * k.Dia / 4);
        k.VL01 = k.rEACTOR_Q;
        k.SuperVel = rf::Tagged(static_cast<double>(static_cast<float>(k.rEACTOR_Q / 7.481 * 60 / k.CrossArea)));
        k.lENG = k.REactor_LENG;
        float sum = 0;
        for (int j = 1; j <= k.Nc; ++j) {
            k.CTT(j, 2, 0) = k.CTT(j, 2, 1) = k.FeedConc(j, 0);
            k.xc(j, 1) = 0;
            sum += k.CTT(j, 2, 1);
        }
        rf::SetMixture(k, sum);
        rf::EstimateFluidBedTransfer(k);
        k.STEP_H = static_cast<float>(k.BedHeight / k.H);
        k.ResultRows = 0;
        const rf::ModelRow& row = rf::ModelRowFor(k);
        rf::ResultsWriter out(k, row, m);
        const rf::ComponentPlaces places = rf::LiquidFluidBedPlaces(k);
        rf::KineticsPoint at = rf::KineticsPointOf(row);
        at.places = &places;
        rf::LiquidFluidBedResidual balances(k, m, at);
        rf::MarchFluidBed(k, m, at, balances, rf::FluidBedAdvance{1.0, k.SuperVel.Num(), heatDivisor}, out);
    });
    EXPECT_EQ(outcome.runError, 0);
    return rf::CheckRunBalances(c);
}

TEST(BalanceTermsLiteral, LiquidFluidBedHeatTermWithTheRateRoutinesFactorFailsTheEnergyClosure) {
    const rf::BalanceReport mended = LiquidFluidBedWithHeatDivisor(60);
    ASSERT_TRUE(mended.energy.has_value());
    EXPECT_LT(std::abs(*mended.energy), 2e-3);
    const rf::BalanceReport literal = LiquidFluidBedWithHeatDivisor(1);
    ASSERT_TRUE(literal.energy.has_value());
    EXPECT_GT(std::abs(*literal.energy), 10);
}

// A first-order bed A -> B marched node by node with the beds' own dispersion node
// (u = 100 ft/hr, D = 10 ft2/hr, 40 steps of 0.5 ft, k = 10 per hr: Pe = 200, Da = 2), the
// heat of each step's rate warming the flow as the beds' energy step does (rho Cp u dT =
// -dH r dz).  `back` is how many nodes behind the new one Cprev is read: 2, the node just
// before C; 3, where the march first read it.
rf::BalanceTerms DispersionBedTerms(int back) {
    const double u = 100, D = 10, dz = 0.5, k = 10, C0 = 1, Cp = 20, dH = -10000, T0 = 300;
    const int steps = 40;
    std::vector<double> A(steps + 1, C0), B(steps + 1, 0.0);  // node n at index n
    const auto node = [](const std::vector<double>& v, int n) { return n < 0 ? v[0] : v[static_cast<std::size_t>(n)]; };
    double T = T0;
    for (int s = 1; s <= steps; ++s) {
        const double a = node(A, s - 1), r = k * a;
        A[static_cast<std::size_t>(s)] = rf::DispersionNode(D, u, dz, a, node(A, s - back), -r);
        B[static_cast<std::size_t>(s)] = rf::DispersionNode(D, u, dz, node(B, s - 1), node(B, s - back), r);
        T += -dH * r * dz / (C0 * Cp * u);
    }
    rf::BalanceTerms t;
    t.names = {"A", "B"};
    t.flowIn = {C0 * u, 0};
    t.flowOut = {A.back() * u, B.back() * u};
    t.stoichiometry = {{-1}, {1}};
    rf::EnergyTerms e;
    e.outletEnthalpy = (A.back() + B.back()) * u * Cp * (T - T0);
    e.heatPerExtent = {-dH};
    t.energy = e;
    return t;
}

TEST(BalanceTermsLiteral, DispersionReadingThreeNodesBackFailsTheEnergyClosure) {
    // With the node just before C the node balances telescope: u (C_N - C_0) is the sum of
    // the rates r dz but for the outlet's D dC/dz, 1/Pe of it.  Read three nodes back, a
    // further D/(u dz) of the change appears that no rate made: the extent the outlet shows
    // is not what released the heat.
    const rf::BalanceReport mended = rf::CheckBalanceTerms(DispersionBedTerms(2));
    ASSERT_TRUE(mended.energy.has_value());
    EXPECT_LT(mended.species, 1e-6);  // the node is a 32-bit value
    EXPECT_LT(*mended.energy, 5e-3);
    const rf::BalanceReport literal = rf::CheckBalanceTerms(DispersionBedTerms(3));
    ASSERT_TRUE(literal.energy.has_value());
    EXPECT_GT(*literal.energy, 0.1);
}

}  // namespace
