// The heat of reaction per lbmol of the key component against the first law: an adiabatic
// 2A -> B vessel and tube must hold their enthalpy, with the heat of reaction corrected
// from 68 F on the key's basis.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "models/homogeneous/batch.h"
#include "models/homogeneous/plug_flow.h"
#include "../models/model_test_support.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// 2A -> B, first order in A, -8000 BTU per lbmol of A at 68 F.  Constant heat capacities
// with a Cp change of -2 BTU/lbmol-F per reaction as written (-1 per lbmol of A).
constexpr double kHeat68 = -8000, kCpA = 30, kCpB = 58;

void SetTwoAToB(rf::CaseData& c) {
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -2;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.ERK(1) = 4000;
    c.RK0(1) = static_cast<float>(0.25 * std::exp(4000 / (1.987 * 537)));
    c.FeedConc(1, 0) = 1;
    c.FeedConc(2, 0) = 0;
    c.EnergyModel = rf::kNonIsothermal;
    c.HeatOfReaction(1) = static_cast<float>(kHeat68);
    c.CpCoeff(1, 1) = static_cast<float>(kCpA);
    c.CpCoeff(2, 1) = static_cast<float>(kCpB);
    c.MolWeight(1) = 40;
    c.MolWeight(2) = 80;
}

// Enthalpy per ft3 from 68 F with A's formation enthalpy as zero: B lies 2 x dH(68) below
// two moles of A.  BTU/ft3.
double Enthalpy(double cA, double cB, double T) {
    return cA * kCpA * (T - 68) + cB * (2 * kHeat68 + kCpB * (T - 68));
}

// Enthalpy gained between the first and last records over the heat released by the A
// consumed (0 when the first law holds).
double FirstLawClosure(const std::vector<double>& in, const std::vector<double>& out) {
    const double hIn = Enthalpy(in[ValueAt(1)], in[ValueAt(2)], in[1]);
    const double hOut = Enthalpy(out[ValueAt(1)], out[ValueAt(2)], out[1]);
    return (hOut - hIn) / (-kHeat68 * (in[ValueAt(1)] - out[ValueAt(1)]));
}

// The adiabatic temperature path of 2A -> B integrated in the consumed A (RK4 in 4000
// steps): dT/dxi = -dH(T) / (C_A Cp_A + C_B Cp_B), C_A = 1 - xi, C_B = xi / 2.  Returns the
// temperature at xi.
double AdiabaticPath(const std::function<double(double)>& heatPerKey, double T0, double xi) {
    const auto slope = [&](double x, double T) { return -heatPerKey(T) / ((1 - x) * kCpA + x / 2 * kCpB); };
    const int n = 4000;
    const double h = xi / n;
    double T = T0, x = 0;
    for (int s = 0; s < n; ++s) {
        const double k1 = slope(x, T), k2 = slope(x + h / 2, T + h / 2 * k1), k3 = slope(x + h / 2, T + h / 2 * k2),
                     k4 = slope(x + h, T + h * k3);
        T += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        x += h;
    }
    return T;
}

TEST(HeatOfReactionBasis, AdiabaticBatchHoldsItsEnthalpy) {
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(2, 3);
    c.ResultsDir = dir.str();
    SetTwoAToB(c);
    c.ReactionTime = 10;
    c.H = 2000;
    rf::RecordingMessages ui;
    rf::RunBatchModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("BATCH_L"), 2);
    ASSERT_EQ(records.size(), 2001u);
    const double xi = records.front()[ValueAt(1)] - records.back()[ValueAt(1)];
    ASSERT_GT(xi, 0.8);
    EXPECT_GT(records.back()[1], 77 + 150);
    // B formed at half the rate A goes: the moles close.
    EXPECT_NEAR(records.back()[ValueAt(2)], xi / 2, 1e-5);
    EXPECT_NEAR(FirstLawClosure(records.front(), records.back()), 0, 2e-3);

    // The correction taken per reaction as written (twice the key's) ends the same
    // conversion at a temperature that misses the first law by about 2 %.
    const auto literal = [](double T) { return kHeat68 + (-2 * kCpA + kCpB) * (T - 68); };
    const auto perKey = [](double T) { return kHeat68 + (-2 * kCpA + kCpB) * (T - 68) / 2; };
    std::vector<double> end = records.back();
    end[1] = AdiabaticPath(perKey, 77, xi);
    EXPECT_NEAR(FirstLawClosure(records.front(), end), 0, 1e-6);
    EXPECT_NEAR(end[1], records.back()[1], 0.5);
    end[1] = AdiabaticPath(literal, 77, xi);
    EXPECT_GT(std::abs(FirstLawClosure(records.front(), end)), 0.015);
}

TEST(HeatOfReactionBasis, AdiabaticTubeHoldsItsEnthalpyFlow) {
    // A liquid tube at constant volumetric flow: the enthalpy per ft3 carried at each record
    // must stay the feed's.  The liquid's density is that of the feed (1 lbmol/ft3 of A at
    // 40 lbm/lbmol) and B weighs two A, so rho Q / MW is the molar flow all along.
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    c.ResultsDir = dir.str();
    SetTwoAToB(c);
    c.rHO_l_ave = 40;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 2;
    c.H = 2000;
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("PFR_LIQ"), 2);
    ASSERT_EQ(records.size(), 2001u);
    const double xi = records.front()[ValueAt(1)] - records.back()[ValueAt(1)];
    ASSERT_GT(xi, 0.5);
    EXPECT_NEAR(FirstLawClosure(records.front(), records.back()), 0, 2e-3);
    const auto literal = [](double T) { return kHeat68 + (-2 * kCpA + kCpB) * (T - 68); };
    std::vector<double> end = records.back();
    end[1] = AdiabaticPath(literal, 77, xi);
    EXPECT_GT(std::abs(FirstLawClosure(records.front(), end)), 0.01);
}

}  // namespace
