// The gas tube follows the change of moles: without a pressure-drop model the gas keeps its
// pressure, so its volumetric flow grows with the moles and the absolute temperature.  Its
// outlet must meet the closed form of the variable-volume plug-flow reactor, its records the
// gas law, and its temperature rise the first law for the molar conversion it reports.  The
// march first written (each concentration advanced by R A dz / Q with no -C dQ/Q, the heat
// taken on the inlet's volumetric flow at the current density) is computed here beside it and
// misses all three.
#include <gtest/gtest.h>

#include <cmath>

#include "balance/balance.h"
#include "model_test_support.h"
#include "models/homogeneous/plug_flow.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// The tube: 0.5 ft across, 20 ft long, 5 SCFM at 30 psia and 200 F.
constexpr double kDia = 0.5, kLength = 20, kScfm = 5, kT0 = 200, kP = 30;
constexpr double kArea = 3.14 * kDia * kDia / 4;                           // ft2
constexpr double kQ0 = kScfm * 14.7 / kP * (kT0 + 460) / 530;              // actual ft3/min
constexpr double kTau0 = kArea * kLength / kQ0;                            // V / Q0, min
double GasTotal(double T) { return kP / (10.73 * (T + 460)); }              // lbmol/ft3

// A -> 2B, first order in A, with an inert I making up the rest of the feed.  k is the rate
// constant at the inlet temperature (per minute), E its activation energy (BTU/lbmol).
struct Tube {
    double yA;          // mole fraction of A in the feed
    double k;           // 1/min at T0
    double E = 0;       // BTU/lbmol
    double dH = 0;      // BTU per lbmol of A
    double cp[3] = {};  // A, B, I, BTU/lbmol-F
};

double RateConstant(const Tube& t, double T) {
    return t.k * std::exp(-t.E / 1.987 * (1 / (T + 460) - 1 / (kT0 + 460)));
}

rf::CaseData GasTube(const ScratchDir& dir, const Tube& t, int steps) {
    rf::CaseData c = NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, static_cast<float>(t.k * std::exp(t.E / (1.987 * (kT0 + 460)))),
                              static_cast<float>(t.yA * GasTotal(kT0)));
    c.ERK(1) = static_cast<float>(t.E);
    c.Nc = 3;
    c.STIO(1, 2) = 2;
    c.STIO(1, 3) = 0;
    c.order(1, 2) = c.order(1, 3) = 0;
    c.FeedConc(3, 0) = static_cast<float>((1 - t.yA) * GasTotal(kT0));
    c.Reactor_dia = static_cast<float>(kDia);
    c.REactor_LENG = static_cast<float>(kLength);
    c.rEACTOR_Q = static_cast<float>(kScfm);
    c.Inlet_temp = static_cast<float>(kT0);
    c.Inlet_press = static_cast<float>(kP);
    c.H = static_cast<float>(steps);
    if (t.dH != 0) {
        c.EnergyModel = rf::kNonIsothermal;
        c.HeatOfReaction(1) = static_cast<float>(t.dH);
        for (int j = 1; j <= 3; ++j) {
            c.CpCoeff(j, 1) = static_cast<float>(t.cp[j - 1]);
            c.MolWeight(j) = 30;
        }
    }
    return c;
}

// The variable-volume tube, first order, eps = yA0 delta with delta = 1 for A -> 2B
// (Levenspiel; Fogler): k tau0 = (1 + eps) ln(1 / (1 - X)) - eps X, solved for X.
double ClosedFormConversion(double ktau0, double eps) {
    double lo = 0, hi = 1 - 1e-15;
    for (int i = 0; i < 200; ++i) {
        const double x = (lo + hi) / 2;
        ((1 + eps) * std::log(1 / (1 - x)) - eps * x < ktau0 ? lo : hi) = x;
    }
    return (lo + hi) / 2;
}

// The adiabatic rise for molar conversion X with Cp_B = Cp_A / 2 (no change of heat capacity
// by reaction): F_A0 (-dH) X = (F_A0 Cp_A + F_I Cp_I) (T - T0).
double FirstLawRise(const Tube& t, double X) {
    return -t.dH * t.yA * X / (t.yA * t.cp[0] + (1 - t.yA) * t.cp[2]);
}

// The march as first written, in double: dC_j = R_net(j) A / Q dz, Q from the total
// concentration, the heat divided by VL01 60 P / (10.73 (T + 460)).
struct FirstWritten {
    double molarConversion;  // 1 - C_A Q / (C_A0 Q0) at the outlet
    double rise;             // T_out - T0
    double gasLawRatio;      // sum of C_j over P / (10.73 (T + 460)) at the outlet
};

FirstWritten MarchAsFirstWritten(const Tube& t, int steps) {
    const double cA0 = t.yA * GasTotal(kT0), ctot0 = GasTotal(kT0), dz = kLength / steps;
    double C[3] = {cA0, 0, (1 - t.yA) * ctot0};
    double Q = kQ0, T = kT0;
    for (int n = 0; n < steps; ++n) {
        const double r = RateConstant(t, T) * C[0];  // lbmol/ft3-min
        C[0] -= r * kArea / Q * dz;
        C[1] += 2 * r * kArea / Q * dz;
        const double ctot = C[0] + C[1] + C[2];
        if (t.dH != 0) {
            const double cpm = (C[0] * t.cp[0] + C[1] * t.cp[1] + C[2] * t.cp[2]) / ctot;
            const double F = kQ0 * 60 * kP / ((T + 460) * 10.73);
            T += -t.dH * r * 60 * dz * kArea / cpm / F;
        }
        Q = kQ0 * ctot / ctot0 * (T + 460) / (kT0 + 460);
    }
    return {1 - C[0] * Q / (cA0 * kQ0), T - kT0, (C[0] + C[1] + C[2]) / GasTotal(T)};
}

std::vector<std::vector<double>> RunTube(rf::CaseData& c) {
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty()) << ui.entries.front().text;
    return ReadRecords(std::filesystem::path(c.ResultsDir) / "PFR_GAS", c.Nc);
}

double SumOfValues(const std::vector<double>& record, int n) {
    double sum = 0;
    for (int j = 1; j <= n; ++j) sum += record[ValueAt(j)];
    return sum;
}

TEST(GasPlugFlowMoles, IsothermalMoleIncreaseMeetsTheVariableVolumeTube) {
    // k tau0 = 1.93: pure A converts 73.6 %, A with as much inert 78.8 %.  The explicit
    // march's error at 2000 steps is of the order of k tau0 / H.  The march first written
    // leaves 54 % and 70 % converted by the moles it delivers, its gas 1.74 and 1.39 times
    // what the gas law allows.
    for (const double yA : {1.0, 0.5}) {
        SCOPED_TRACE(yA);
        const Tube t{yA, 1.5};
        ScratchDir dir;
        rf::CaseData c = GasTube(dir, t, 2000);
        const auto records = RunTube(c);
        ASSERT_EQ(records.size(), 2001u);
        const double X = ClosedFormConversion(t.k * kTau0, yA);
        EXPECT_NEAR(records.back()[ConversionAt(1)], X, 2e-3);
        for (const auto& r : records) {
            EXPECT_NEAR(SumOfValues(r, 3), GasTotal(kT0), 1e-6 * GasTotal(kT0)) << "x = " << r[0];
            EXPECT_FLOAT_EQ(static_cast<float>(r[2]), static_cast<float>(kP));
            EXPECT_EQ(r[ConversionAt(3)], 0) << "the inert keeps its moles";
        }

        const FirstWritten old = MarchAsFirstWritten(t, 2000);
        EXPECT_GT(X - old.molarConversion, 0.05);
        EXPECT_GT(old.gasLawRatio, 1.25);
    }
}

TEST(GasPlugFlowMoles, AdiabaticRiseMeetsTheFirstLawForTheMolarConversion) {
    // Exothermic A -> 2B with Cp_B = Cp_A / 2: per step F Cpm dT = (-dH) dF_A holds exactly
    // on the molar flow of the step's end, so every record meets the first law up to its
    // seven digits, while the rate climbs with the temperature.
    for (const double yA : {1.0, 0.4}) {
        SCOPED_TRACE(yA);
        const Tube t{yA, 0.8, 8000, -3000, {20, 10, 15}};
        ScratchDir dir;
        rf::CaseData c = GasTube(dir, t, 400);
        const auto records = RunTube(c);
        ASSERT_EQ(records.size(), 401u);
        for (const auto& r : records) {
            EXPECT_NEAR(r[1] - kT0, FirstLawRise(t, r[ConversionAt(1)]), 2e-3 + 1e-5 * (r[1] - kT0)) << "x = " << r[0];
            EXPECT_NEAR(SumOfValues(r, 3), GasTotal(r[1]), 1e-6 * GasTotal(r[1])) << "x = " << r[0];
        }
        const double rise = records.back()[1] - kT0;
        EXPECT_GT(rise, 40);

        const FirstWritten old = MarchAsFirstWritten(t, 400);
        EXPECT_GT(std::abs(old.rise - FirstLawRise(t, old.molarConversion)), 0.2 * FirstLawRise(t, old.molarConversion));
    }
}

TEST(GasPlugFlowMoles, PartialPressuresKeepTheFeedsPressure) {
    // With partial-pressure data P(1) is the sum of the partial pressures, which the gas at
    // constant pressure keeps at the feed's (20 psia of A, 10 of inert), isothermal or not;
    // the inlet's P(1) is the entered pressure.
    for (const double dH : {0.0, -3000.0}) {
        SCOPED_TRACE(dH);
        const Tube t{2.0 / 3, 0.8, 8000, dH, {20, 10, 15}};
        ScratchDir dir;
        rf::CaseData c = GasTube(dir, t, 100);
        c.DataType = rf::Tagged(2);
        c.FeedConc(1, 0) = 20;
        c.FeedConc(3, 0) = 10;
        c.Inlet_press = 32;
        c.RK0(1) = static_cast<float>(c.RK0(1) / (10.73 * (kT0 + 460)));  // k per psia: rate = k pA
        const auto records = RunTube(c);
        ASSERT_EQ(records.size(), 101u);
        EXPECT_FLOAT_EQ(static_cast<float>(records[0][2]), 32.0f);
        for (std::size_t n = 1; n < records.size(); ++n) {
            EXPECT_NEAR(records[n][2], 30, 2e-5) << n;
            EXPECT_NEAR(SumOfValues(records[n], 3), records[n][2], 2e-5) << n;
            EXPECT_NEAR(records[n][ValueAt(3)], 10 / (1 + t.yA * records[n][ConversionAt(1)]), 2e-5) << n;
        }
        EXPECT_GT(records.back()[ConversionAt(1)], 0.3);
    }
}

TEST(GasPlugFlowMoles, EthaneCrackerConvertsWhatTheVariableVolumeTubeSays) {
    // C2H6 -> C2H4 + H2, pure ethane (eps = 1), isothermal at 1520 F: the textbook's tube
    // converts 80 % of the ethane; the closed form with the case's own k and tau0 gives the
    // same within a percent, and so must the march.
    ScratchDir dir;
    rf::CaseData c = rftest::ReadExampleCase("gas_pfr_isothermal.REC", dir.str());
    rf::RecordingMessages ui;
    rf::RunPlugFlowModel(c, ui, rftest::RowOf(c));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries.front().text;
    const auto records = ReadRecords(dir.file("PFR_GAS"), c.Nc);
    ASSERT_GT(records.size(), 2u);
    const double T = c.Inlet_temp, k = c.RK0(1) * std::exp(-c.ERK(1) / (1.987 * (T + 460)));
    const double q0 = c.rEACTOR_Q * 14.7 / c.Inlet_press * (T + 460) / 530;
    const double tau0 = 3.14 * c.Reactor_dia * c.Reactor_dia / 4 * c.REactor_LENG / q0;
    const double X = ClosedFormConversion(k * tau0, 1);
    EXPECT_NEAR(X, 0.80, 0.01);
    EXPECT_NEAR(records.back()[ConversionAt(1)], X, 0.01);
    // The gas keeps the feed's total concentration (the feed as entered, 88.2 psia at 1980 R
    // to five digits).
    const double total = SumOfValues(records.front(), c.Nc);
    EXPECT_NEAR(total, c.Inlet_press / (10.73 * (T + 460)), 1e-5 * total);
    for (const auto& r : records) EXPECT_NEAR(SumOfValues(r, c.Nc), total, 1e-6 * total) << "x = " << r[0];

    const rf::BalanceReport balance = rf::CheckRunBalances(c);
    ASSERT_TRUE(balance.checked) << balance.why;
    EXPECT_LT(balance.species, 1e-6);
    ASSERT_EQ(balance.extents.size(), 1u);
    const double fed = records.front()[ValueAt(1)] * q0 * 60;  // lbmol/hr of ethane
    EXPECT_NEAR(balance.extents[0], fed * records.back()[ConversionAt(1)], 1e-5 * fed);
}

}  // namespace
