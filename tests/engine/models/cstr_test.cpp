/*
 * These tests run the tanks-in-series model on small cases and read its results file back. They
 * check each record against a closed-form result: first-order liquid conversion, gas pressure from
 * total moles and absolute temperature, the adiabatic balance on the key component's conversion,
 * and a pure heat-exchange balance. Some tests call CstrResiduals on a hand-set state to pin down
 * where the energy residual rounds to 32 bits, and one traces DampTemperatureStep. Failures are
 * checked through the texts shown on RecordingMessages, together with RunAborted, ResultRows and
 * what was written to the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/homogeneous/cstr.h"
#include "model_test_support.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::SetFirstOrderAtoB;
using rftest::ValueAt;

// Liquid tanks up to 100 gallons in 10 steps, 10 GPM, A -> B at 0.5 / min, inert C.
rf::CaseData LiquidTanks(const ScratchDir& dir) {
    // Record 0 of the run shows that A is fed at 1 and B at 0.
    rf::CaseData c = NewCaseOf(2, 2);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.Nc = 3;
    c.FeedConc(3, 0) = 0.25f;
    c.ReactorVolume = 100;
    c.rEACTOR_Q = 10;
    // With H = 10 over 100 gallons, each tank adds 10 gallons, so at 10 GPM record k has tau = k
    // minutes.
    c.H = 10;
    return c;
}

// Largest residual a converged iterate may leave: the squared norm is below the tolerance.
double ResidualBound(bool energyBalance) { return std::sqrt(energyBalance ? 0.15 : 0.0001); }

// Record k should hold C_A = 1 / (1 + 0.5 tau); for k = 4, tau = 4 gives 1/3.
TEST(Cstr, LiquidFirstOrderMatchesTheTankFormula) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.ModelTag, "CSTR_LIQ");
    EXPECT_EQ(c.ResultRows, 10);
    const auto records = ReadRecords(dir.file("CSTR_LIQ"), 3);
    ASSERT_EQ(records.size(), 11u);
    // Record 0 is the feed: volume 0, 77 F, 14.7 psia, then value and conversion pairs for A (1,
    // 0), B (0, 0) and C (.25, 0). So r[0] is the abscissa, r[1] the temperature and r[2] the
    // pressure.
    EXPECT_EQ(records[0], (std::vector<double>{0, 77, 14.7, 1, 0, 0, 0, 0.25, 0}));
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double volume = 10.0 * k, tau = volume / 10;  // gal / GPM = min
        // C_A0 - C_A - k tau C_A = 0 to within the residual the tolerance allows.
        const double exact = 1 / (1 + 0.5 * tau);
        EXPECT_NEAR(r[0], volume, 1e-4);
        // A residual left in the balance of A shifts C_A by that residual over (1 + k tau), hence
        // the scaled bound.
        EXPECT_NEAR(r[ValueAt(1)], exact, ResidualBound(false) / (1 + 0.5 * tau)) << k;
        EXPECT_NEAR(r[ValueAt(1)], exact, 1e-5) << k;  // a linear problem converges fully
        EXPECT_NEAR(r[ValueAt(2)], 1 - r[ValueAt(1)], 1e-5) << k;
        EXPECT_NEAR(r[ConversionAt(1)], 1 - r[ValueAt(1)], 1e-6) << k;
        EXPECT_FLOAT_EQ(static_cast<float>(r[ValueAt(3)]), 0.25f) << "inert keeps its feed value";
        EXPECT_EQ(r[1], 77);
    }
}

// With one tank the file holds the feed record and one tank record. Each record is four lines
// (leading numbers plus three component lines), so the file has 8 newlines.
TEST(Cstr, LeadingNumbersStandOnTheirOwnLine) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    c.H = 1;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    const std::string text = ReadText(dir.file("CSTR_LIQ"));
    const std::string feedRecord = "0,77,14.7\r\n1,0\r\n0,0\r\n.25,0\r\n";
    EXPECT_EQ(text.substr(0, feedRecord.size()), feedRecord);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

// The actual flow scales 4 SCFM by 14.7 / 50 psia and by (300 + 460) / 530 absolute degrees, which
// is about 1.686 ft3/min.
TEST(Cstr, GasIsothermalPressureFollowsTheMoles) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(1, 2);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 3.0f, 0.004f);
    c.STIO(1, 2) = 2;  // A -> 2B
    c.Inlet_temp = 300;
    c.Inlet_press = 50;
    c.ReactorVolume = 200;
    c.rEACTOR_Q = 4;  // SCFM
    c.H = 8;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.ModelTag, "CSTR_GAS");
    EXPECT_NEAR(c.ActualGasFlow.Num(), 4 * 14.7 / 50 * 760 / 530, 1e-6);
    const auto records = ReadRecords(dir.file("CSTR_GAS"), 2);
    ASSERT_EQ(records.size(), 9u);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        // Tau uses the standard flow: 25 gallons per tank over 4 x 7.481 gallons per minute. For k
        // = 1 this is about 0.836 min.
        const double tau = 25.0 * k / (4 * 7.481);  // gallons over standard gallons per minute
        EXPECT_NEAR(r[ValueAt(1)], 0.004 / (1 + 3 * tau), 1e-6) << k;
        const double ctot = r[ValueAt(1)] + r[ValueAt(2)];
        // Isothermal, so pressure follows total concentration over the feed's 0.004; A -> 2B
        // raises it along the train.
        EXPECT_NEAR(r[2], 50 * ctot / 0.004, 1e-3) << k;
    }
}

// Single exothermic reaction A -> B with an inert first in the list: the energy balance
// must use the key component's conversion.
rf::CaseData AdiabaticKeyedOnSecond(const ScratchDir& dir, int phaseR) {
    // Component 2 reacts to component 3 and component 1 is inert. RK0 cancels the Arrhenius factor
    // at 100 F (560 R), so the rate constant at the inlet temperature is 0.2.
    rf::CaseData c = NewCaseOf(phaseR, 2);
    c.ResultsDir = dir.str();
    c.Nc = 3;
    c.NR = 1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 2) = 1;
    c.Lm_R(1) = -2;
    c.RK0(1) = 0.2f * std::exp(8000 / (1.987 * 560));
    c.ERK(1) = 8000;
    c.HeatOfReaction(1) = -12000;
    c.CpCoeff(1, 1) = 20;
    c.CpCoeff(2, 1) = c.CpCoeff(3, 1) = 30;
    c.MolWeight(1) = 18;
    c.MolWeight(2) = c.MolWeight(3) = 60;
    c.EnergyModel = rf::kNonIsothermal;
    c.Inlet_temp = 100;
    c.ReactorVolume = 200;
    c.rEACTOR_Q = 10;
    c.H = 5;
    return c;
}

// Sigma = (2 / 0.5) x 20 + 30 = 110 BTU/F: four moles of inert per mole of key component at Cp 20,
// plus the key's Cp of 30.
TEST(Cstr, SingleReactionEnergyBalanceUsesTheKeyConversion) {
    ScratchDir dir;
    rf::CaseData c = AdiabaticKeyedOnSecond(dir, 2);
    c.FeedConc(1, 0) = 2;
    c.FeedConc(2, 0) = 0.5f;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("CSTR_LIQ"), 3);
    ASSERT_EQ(records.size(), 6u);
    const double sigma = (2 / 0.5) * 20 + 30;  // BTU/F per lbmol of A fed
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double conversion = 1 - r[ValueAt(2)] / 0.5;
        EXPECT_GT(conversion, 0.1) << k;
        // Adiabatic: Sigma (T - Tin) = (-dH) X_A.
        EXPECT_NEAR(sigma * (r[1] - 100), 12000 * conversion, ResidualBound(true) + 0.05) << k;
        // The rate is re-evaluated at each record's temperature. With 40 gallons per tank and a
        // flow of 10, tau is 4k minutes.
        const double rate = 0.2 * std::exp(8000 / (1.987 * 560) - 8000 / (1.987 * (r[1] + 460)));
        const double tau = 40.0 * k / 10;
        EXPECT_NEAR(r[ValueAt(2)], 0.5 / (1 + rate * tau), 2e-3) << k;
    }
}

// With DataType 2 a gas feed is read as partial pressures in psia, so Sigma = (20 / 10) x 20 + 30
// = 70.
TEST(Cstr, GasPartialPressureEnergyBalanceUsesTheKeyPartialPressure) {
    ScratchDir dir;
    rf::CaseData c = AdiabaticKeyedOnSecond(dir, 1);
    c.DataType = rf::Tagged(2);
    c.FeedConc(1, 0) = 20;  // psia
    c.FeedConc(2, 0) = 10;
    c.RK0(1) = 2e-5f * std::exp(8000 / (1.987 * 560));  // lbmol/ft3-min per psia
    c.HeatOfReaction(1) = -4000;
    c.rEACTOR_Q = 2;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("CSTR_GAS"), 3);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0][ValueAt(2)], 10);
    const double sigma = (20.0 / 10) * 20 + 30;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double conversion = 1 - r[ValueAt(2)] / 10;
        EXPECT_GT(conversion, 0.05) << k;
        EXPECT_NEAR(sigma * (r[1] - 100), 4000 * conversion, ResidualBound(true) + 0.05) << k;
        EXPECT_NEAR(r[2], r[ValueAt(1)] + r[ValueAt(2)] + r[ValueAt(3)], 1e-3) << "P(1) sums the partial pressures";
    }
}

// Both the extra moles and the higher temperature raise the pressure. The check uses (T + 460) /
// 560, which a Fahrenheit ratio would not match.
TEST(Cstr, GasPressureUsesAbsoluteTemperatures) {
    ScratchDir dir;
    rf::CaseData c = AdiabaticKeyedOnSecond(dir, 1);
    c.STIO(1, 3) = 2;  // A -> 2B: moles and temperature both raise the pressure
    c.FeedConc(1, 0) = 0.002f;
    c.FeedConc(2, 0) = 0.001f;
    c.RK0(1) = 0.5f * std::exp(8000 / (1.987 * 560));
    c.HeatOfReaction(1) = -4000;
    c.Inlet_press = 20;
    c.rEACTOR_Q = 2;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("CSTR_GAS"), 3);
    ASSERT_EQ(records.size(), 6u);
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        EXPECT_GT(r[1], 110) << "the tank heats up";
        // P_k = Inlet_press Ctot_k / Ctot_feed (T_k + 460) / (Tin + 460).
        const double ctot = r[ValueAt(1)] + r[ValueAt(2)] + r[ValueAt(3)];
        EXPECT_NEAR(r[2], 20 * ctot / 0.003 * (r[1] + 460) / 560, 1e-4 * r[2]) << k;
    }
}

// At 0 F the absolute ratio is 460 / 460, so pressure still follows moles alone: 50 x Ctot /
// 0.004.
TEST(Cstr, IsothermalGasAtZeroFahrenheit) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(1, 2);
    c.ResultsDir = dir.str();
    SetFirstOrderAtoB(c, 3.0f, 0.004f);
    c.STIO(1, 2) = 2;
    c.Inlet_temp = 0;  // a Fahrenheit temperature ratio would divide by zero
    c.Inlet_press = 50;
    c.ReactorVolume = 200;
    c.rEACTOR_Q = 4;
    c.H = 4;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("CSTR_GAS"), 2);
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t k = 1; k < records.size(); ++k)
        EXPECT_NEAR(records[k][2], 50 * (records[k][ValueAt(1)] + records[k][ValueAt(2)]) / 0.004, 1e-3) << k;
}

// Sigma = 1.25 x 10 / 7.482 x 60 x 30, about 3007 BTU/hr-F. Each of the four 25-gallon tanks adds
// UA = 625. For k = 1 the expected temperature is (3007 x 80 + 625 x 200) / 3632, about 100.65 F.
TEST(Cstr, HeatExchangeOnlyWithSeveralReactions) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    c.NR = 2;
    c.RK0(1) = 0;  // no reaction runs: the tank only exchanges heat
    c.STIO(2, 1) = -1;
    c.STIO(2, 3) = 1;
    c.Lm_R(2) = -1;
    for (int j = 1; j <= 3; ++j) {
        c.CpCoeff(j, 1) = 30;
        c.MolWeight(j) = 50;
    }
    c.EnergyModel = rf::kNonAdiabatic;
    c.Inlet_temp = 80;
    c.UCoeff = 50;
    c.HTArea = 0.5f;  // ft2 per gallon
    c.SurrTemp = 200;
    c.H = 4;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("CSTR_LIQ"), 3);
    ASSERT_EQ(records.size(), 5u);
    // Sigma (Tin - T) + U a V (Ts - T) = 0 with Sigma = sum C_j0 Q / 7.482 60 Cp_j (BTU/hr-F).
    const double sigma = 1.25 * 10 / 7.482 * 60 * 30;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const double ua = 50 * 0.5 * 25.0 * k;
        const double expected = (sigma * 80 + ua * 200) / (sigma + ua);
        EXPECT_NEAR(records[k][1], expected, ResidualBound(true) / (sigma + ua) + 1e-3) << k;
    }
}

TEST(Cstr, SingularJacobianStopsTheRun) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    c.RK0(1) = -1;  // k tau = -1 in the first tank: the balance of A no longer depends on A
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    // A singular Jacobian shows "Matrix is Singular", leaves RunAborted at 0 and writes no tank
    // record, so only the feed record stays in the file.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Matrix is Singular"});
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("CSTR_LIQ"), 3).size(), 1u);
}

TEST(Cstr, BadStoichiometryStopsTheRun) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    c.Lm_R(1) = 3;  // the inert is not in the reaction
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    // Bad stoichiometry shows its own text and sets RunAborted to -1.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
}

// H = 0 is reported as error 11 before the results file is opened, so no file exists afterwards.
TEST(Cstr, ZeroIncrementsReportDivideByZero) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    c.H = 0;
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("CSTR_LIQ")));
}

// A liquid run resets DataType to 1 and reads the feed as concentrations, so the last tank (tau =
// 10) holds 1/6.
TEST(Cstr, LiquidRunReadsTheFeedAsConcentrations) {
    ScratchDir dir;
    rf::CaseData c = LiquidTanks(dir);
    c.DataType = rf::Tagged(2);
    rf::RecordingMessages ui;
    rf::RunCstrModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(c.DataType.Num(), 1);
    const auto records = ReadRecords(dir.file("CSTR_LIQ"), 3);
    ASSERT_EQ(records.size(), 11u);
    EXPECT_EQ(records[0][ValueAt(1)], 1);
    EXPECT_NEAR(records[10][ValueAt(1)], 1 / (1 + 0.5 * 10), 1e-5);
}

// With Nc = 2, Residual(3) is the energy balance. 7777.7001953125 is 7777.7 as stored in 32 bits.
TEST(Cstr, EnergyResidualKeepsTheHeatTermTo32Bits) {
    // Liquid A -> B, one reaction, equal heat capacities (so the heat of reaction needs no
    // correction).  By hand: Sigma = 1 x 30.1 (B is not fed), heat term
    // c = -(-7777.7) x (1 - C_A / C_A0) kept as a 32-bit value, residual Sigma (Tin - T) + c.
    rf::CaseData c = NewCaseOf(2, 2);
    c.Nc = 2;
    c.NR = 1;
    c.EnergyModel = -2;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.Lm_R(1) = -1;
    c.CpCoeff(1, 1) = 30.1f;
    c.CpCoeff(2, 1) = 30.1f;
    c.HeatOfReaction(1) = -7777.7f;
    c.FeedConc(1, 0) = 1;
    c.FeedConc(2, 0) = 0;
    c.CTT(1, 2, 0) = 1;
    c.CTT(2, 2, 0) = 0;
    c.CTT(1, 2, 1) = 0.7309786677360535f;
    c.CTT(2, 2, 1) = 0.27f;
    c.Inlet_temp = 150;
    c.RateTemp = 194.4490509033203f;
    c.VL01 = 1;
    rf::RecordingMessages ui;
    rf::CstrResiduals(c, ui, c.Residual, 10);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const float sigma = 30.1f;
    const float heat = static_cast<float>(7777.7001953125 * (1 - 0.7309786677360535));
    const float expected = static_cast<float>(sigma * (150.0 - 194.4490509033203) + heat);
    // The heat term is rounded to float before it is added, and the sum is rounded again.
    EXPECT_EQ(c.Residual(3), expected);
    EXPECT_NE(c.Residual(3), static_cast<float>(sigma * (150.0 - 194.4490509033203) +
                                                7777.7001953125 * (1 - 0.7309786677360535)))
        << "the case is chosen so that a heat term left in double shows";
}

// Each tiny component adds about 2.4E-06 to a Sigma near 80.19, under half the float spacing there
// (7.6E-06). Added one at a time they vanish, but together (7.2E-06) they round Sigma up one step.
// S behaves the same way: 1 + 9E-08 rounds to 1 + 1.19E-07, while 1 + 3E-08 rounds back to 1.
TEST(Cstr, EnergyResidualSumsAreRoundedOnce) {
    // Liquid, two reactions at rest (no rates, no heat exchange): the energy residual is
    // Sigma (Tin - T) with Sigma = sum of C_j0 Q / 7.482 60 Cp_j.  One large and three tiny
    // components: rounded after every term, the tiny ones would vanish from Sigma, from
    // S = sum of C_j and from the mean molecular weight.
    rf::CaseData c = NewCaseOf(2, 2);
    c.Nc = 4;
    c.NR = 2;
    c.EnergyModel = rf::kNonIsothermal;
    const float conc[4] = {1, 3e-8f, 3e-8f, 3e-8f};
    const float molWeight[4] = {30, 30, 30, 30};
    for (int j = 1; j <= 4; ++j) {
        c.FeedConc(j, 0) = conc[j - 1];
        c.CTT(j, 2, 0) = c.CTT(j, 2, 1) = conc[j - 1];
        c.CpCoeff(j, 1) = 1;
        c.MolWeight(j) = molWeight[j - 1];
    }
    for (int i = 1; i <= 2; ++i) c.RR(i) = 0;
    c.UCoeff = 0;
    c.VL01 = 10;
    c.Inlet_temp = 100;
    c.RateTemp = 150;
    rf::RecordingMessages ui;
    rf::CstrResiduals(c, ui, c.Residual, 10);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});

    double sigma = 0, sigmaPerTerm = 0, s = 0, sPerTerm = 0;
    for (int j = 0; j < 4; ++j) {
        const double term = static_cast<double>(conc[j]) * 10 / 7.482 * 60 * 1;
        sigma += term;
        sigmaPerTerm = static_cast<float>(sigmaPerTerm + term);
        s += conc[j];
        sPerTerm = static_cast<float>(sPerTerm + conc[j]);
    }
    const float S = static_cast<float>(s);
    double mw = 0;
    // Mean molecular weight: each fraction is rounded to float, the products are summed in double,
    // and the sum is rounded once.
    for (int j = 0; j < 4; ++j) mw += static_cast<double>(static_cast<float>(conc[j] / static_cast<double>(S))) * molWeight[j];
    ASSERT_NE(static_cast<float>(sigma), static_cast<float>(sigmaPerTerm)) << "the case must tell the two apart";
    ASSERT_NE(S, static_cast<float>(sPerTerm));

    // With no rates and no exchange, the residual is float Sigma times (100 - 150), rounded once.
    EXPECT_EQ(c.Residual(5), static_cast<float>(static_cast<double>(static_cast<float>(sigma)) * (100 - 150.0)));
    EXPECT_EQ(c.MoleFraction(1), static_cast<float>(1 / static_cast<double>(S)));
    EXPECT_LT(c.MoleFraction(1), 1.0f) << "S includes the tiny components";
    EXPECT_EQ(c.MeanMolWeight, static_cast<float>(mw));
}

// The expected values trace the damping. A step of magnitude up to 100 passes unchanged. A larger
// one is divided by 2, 4, 8 and so on until its magnitude is at most 15: -250 gives -125, -31.25,
// then -3.90625.
TEST(Cstr, TemperatureStepDamping) {
    EXPECT_EQ(rf::DampTemperatureStep(100), 100);
    EXPECT_EQ(rf::DampTemperatureStep(-60), -60);
    EXPECT_EQ(rf::DampTemperatureStep(120), 15);           // x 1/2 x 1/4
    EXPECT_EQ(rf::DampTemperatureStep(1000), 0.9765625f);  // 500, 125, 15.625, then below 15
    EXPECT_EQ(rf::DampTemperatureStep(-250), -3.90625f);
}

}  // namespace
