/*
 * Checks the trickle-bed transport estimates against a separate double-precision hand calculation
 * of the same correlations. Each case builds a bed with one gas and one liquid species and every
 * coefficient at zero. The species are counted first, and then ComputeTrickleBedTransport fills
 * kLS, kLa, Dax and, when a pointer is given, the hydrodynamic groups. The test compares these and
 * the per-hour values written back to the case. Further tests check that only zero entries get
 * estimated, that plug flow gets no dispersion, and where the kLa rows and the holdup form switch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "case/messages.h"
#include "models/model_test_support.h"
#include "models/threephase/three_phase_species.h"
#include "models/threephase/trickle_bed_transport.h"

namespace {

// The correlations by hand, in double, from the case data of a bed 1 ft across: CGS values
// with the program's conversion factors, then each group of the formulas.
struct HandCalc {
    double kLS1, kLS2, kLa1, Dax, holdup, X;
};

HandCalc ByHand(double gasFlow, double eps, int flowModel) {
    const double Dia = 1 * 30.48;
    // Flows go from ft3/hr to per second in cm3; for example, 500 ft3/hr times 28316.85 and
    // divided by 3600 gives about 3933.
    const double QG = gasFlow * std::pow(30.48, 3) / 3600, QL = 50 * std::pow(30.48, 3) / 3600;
    const double dp = 0.0052 * 30.48, rhoL = 50 * 62.425869, rhoG = 0.00001842185 * 62.425869;
    const double sigma = 68.540096 * 4.29e5, mu = 6.7204301 * 1.21, g = 32.2 * 30.48;
    const double D1 = 7.7e-4 * 0.258064, D2 = 1.9e-4 * 0.258064;
    // Pi is taken as 3.14. The true value would shift GG, GL and uL by about 0.05%, which is ten
    // times the 5e-5 tolerance below.
    const double A = 3.14 * std::pow(Dia / 2, 2);
    const double GG = QG * rhoG / A, GL = QL * rhoL / A, uL = QL / A;
    const double WeL = dp * GL * GL / (sigma * rhoL), WeG = dp * GG * GG / (sigma * rhoG);
    // WeL/WeG reduces to GL²·rhoG/(GG²·rhoL), so chi = 1/r equals X = sqrt(rhoL/rhoG)·GG/GL; the
    // test asserts this equality.
    const double r = std::sqrt(WeL / WeG), chi = 1 / r, ReL = dp * GL / mu;
    const double at = 6 * (1 - eps) / dp;
    // 28.26 is 9 × 3.14, and the exponent is 0.33 rather than 1/3; both must match the program for
    // the tolerance to hold.
    const double dh = dp * std::pow(16 * std::pow(eps, 3) / (28.26 * std::pow(1 - eps, 2)), 0.33);
    const double Phi = dh * at / (1 - eps);
    double x;
    // A chi of exactly 0.8 takes the low-interaction form, as HoldupFormAtTheBoundary checks.
    if (chi <= 0.8) {
        x = 0.001 - 0.16 / std::pow(std::pow(Phi, 0.25) * std::pow(WeL, 0.2) * std::pow(ReL, -0.25) * std::sqrt(r), 0.65);
    } else {
        x = 0.001 - 0.42 / std::pow(std::pow(Phi, 0.3) * std::pow(ReL, -0.3) * std::sqrt(r), 0.48);
    }
    // The subtracted term is positive, so x < 0.001 and the holdup stays below about 1.0023 × eps.
    const double beta = eps * std::pow(10, x);
    const double Ga = g * std::pow(dp, 3) * rhoL * rhoL / (mu * mu);
    HandCalc h{};
    h.holdup = beta;
    // Only flow model 2 gets a dispersion value; any other model leaves Dax at zero.
    h.Dax = flowModel == 2 ? dp * uL / (std::pow(Ga, -0.3333) * 50 * std::sqrt(ReL / beta)) : 0;
    // This is a wall-corrected particle diameter. With dp = 0.1585 cm, Dia = 30.48 cm and eps =
    // 0.4, the correction term is 0.634/109.7 ≈ 0.0058, giving deff ≈ 0.1576 cm.
    const double deff = dp / (1 + 4 * dp / (6 * Dia * (1 - eps)));
    const double as = 6 * (1 - eps) / deff, ReP = uL * rhoL / (as * mu);
    auto kLS = [&](double D) { return 1.8 * as * as * D * std::sqrt(ReP) * std::pow(mu / (D * rhoL), 0.333); };
    h.kLS1 = kLS(D1);
    h.kLS2 = kLS(D2);
    h.X = std::sqrt(rhoL / rhoG) * GG / GL;
    const double a[3][6] = {{0.45, 0.65, 1.04, 0.26, 0.65, 0.325},
                            {0.091, 0.95, 0.76, 0.26, 1.14, 0.95},
                            {0.00028, 0.85, 0.68, 0.68, 1.7, 0.85}};
    // A value exactly on 0.8 or 1.2 takes the lower row.
    const double* k = h.X <= 0.8 ? a[0] : h.X <= 1.2 ? a[1] : a[2];
    const double Sc = mu / (D1 * rhoL);
    // kLa is worked out only for species 1; the liquid species is expected to get zero.
    h.kLa1 = D1 * k[0] * std::pow(h.X, k[1]) * std::pow(ReL, k[2]) * std::pow(WeL, k[3]) * std::pow(Sc, k[4]) *
             std::pow(Phi, k[5]) / (dh * dh);
    return h;
}

// Hydrogen (V) and an oil (L) in a bed 1 ft across; every coefficient left at zero.
rf::CaseData BedWithoutCoefficients(double gasFlow, float eps, int flowModel) {
    rf::CaseData c = rftest::NewCaseOf(6, 1);
    c.Nc = 2;
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    c.MolDiff(1) = 7.7e-4f;  // ft2/hr
    c.MolDiff(2) = 1.9e-4f;
    // Every coefficient starts at zero, so the routine estimates all of them.
    for (int j = 1; j <= 2; ++j) c.MassTransCoeff(j) = c.GLMassTransCoeff(j) = c.DispCoeff(j) = 0;
    c.Reactor_dia = 1;
    c.GasFlowRate = static_cast<float>(gasFlow);
    c.LiquidFlowRate = rf::Tagged(50.0);
    c.ParticleDia = 0.0052f;
    c.rHO_l_ave = 50;
    c.Viscosity = rf::Tagged(1.21);
    c.SurfTension = rf::Tagged(4.29e5);
    c.BedVoidage = eps;
    c.FlowModel = static_cast<std::int16_t>(flowModel);
    return c;
}

struct FlowCase {
    double gasFlow;  // ft3/hr
    float eps;
    int flowModel;
    // This is the row the case is meant to reach. It is asserted so that an input change cannot
    // silently test a different row.
    int klaRow;      // 0: X <= 0.8, 1: 0.8 < X <= 1.2, 2: X > 1.2
};
class TrickleBedCorrelations : public ::testing::TestWithParam<FlowCase> {};

TEST_P(TrickleBedCorrelations, MatchTheHandCalculation) {
    const FlowCase f = GetParam();
    rf::CaseData c = BedWithoutCoefficients(f.gasFlow, f.eps, f.flowModel);
    rf::RecordingMessages ui;
    rf::ThreePhaseSpecies s;
    // The species must be counted from the phase codes before the transport call can use s.
    ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
    rf::TrickleBedCoefficients k;
    rf::TrickleBedHydrodynamics groups;
    rf::ComputeTrickleBedTransport(c, s, k, &groups);
    const HandCalc h = ByHand(f.gasFlow, f.eps, f.flowModel);

    const int row = h.X <= 0.8 ? 0 : h.X <= 1.2 ? 1 : 2;
    ASSERT_EQ(row, f.klaRow) << "X = " << h.X;
    // The 5e-5 relative tolerance covers the program's float arithmetic against the double hand
    // values.
    EXPECT_NEAR(groups.X, h.X, 5e-5 * h.X);
    EXPECT_NEAR(groups.chi, h.X, 5e-5 * h.X) << "the flow parameter of the holdup equals X";
    EXPECT_NEAR(groups.holdup, h.holdup, 5e-5 * h.holdup);
    EXPECT_NEAR(k.kLS(1), h.kLS1, 5e-5 * h.kLS1);
    EXPECT_NEAR(k.kLS(2), h.kLS2, 5e-5 * h.kLS2);
    EXPECT_NEAR(k.kLa(1), h.kLa1, 5e-5 * h.kLa1);
    // Exact zero: no kLa is estimated for a liquid-phase species.
    EXPECT_EQ(k.kLa(2), 0) << "the oil is not a gas species";
    EXPECT_NEAR(k.Dax(1), h.Dax, 5e-5 * h.Dax);
    EXPECT_NEAR(k.Dax(2), h.Dax, 5e-5 * h.Dax);

    // Written back per hour, dispersion in ft2/hr; Dia in cm.
    EXPECT_NEAR(c.MassTransCoeff(1), 3600 * h.kLS1, 5e-5 * 3600 * h.kLS1);
    EXPECT_NEAR(c.GLMassTransCoeff(1), 3600 * h.kLa1, 5e-5 * 3600 * h.kLa1);
    // Dispersion goes from cm2/s to ft2/hr: it is multiplied by 3600 and divided by 30.48².
    EXPECT_NEAR(c.DispCoeff(1), 3600 * h.Dax / (30.48 * 30.48), 5e-5 * 3600 * h.Dax / (30.48 * 30.48));
    // The 1 ft reactor diameter is stored back as 30.48 cm.
    EXPECT_FLOAT_EQ(c.Dia, 30.48f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, TrickleBedCorrelations,
                         ::testing::Values(FlowCase{500, 0.4f, 1, 0},      // low interaction
                                           FlowCase{500, 0.36f, 2, 0},     // with dispersion
                                           FlowCase{82400, 0.4f, 2, 1},    // X near 1
                                           FlowCase{5.0e6, 0.4f, 1, 2}));  // high interaction

// Entered values stay bit for bit; only the zero entries are estimated.
TEST(TrickleBedTransport, OnlyZeroEntriesAreEstimated) {
    rf::CaseData c = BedWithoutCoefficients(500, 0.4f, 2);
    c.MassTransCoeff(2) = 123.456f;
    c.DispCoeff(1) = 0.0333f;
    rf::RecordingMessages ui;
    rf::ThreePhaseSpecies s;
    ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
    rf::TrickleBedCoefficients k;
    // k is preloaded with the entered values in its own units: per second, and dispersion in cm2/s
    // (0.0333 × 30.48² / 3600).
    k.kLS(2) = 123.456f / 3600;
    k.Dax(1) = 0.0333f * 30.48f * 30.48f / 3600;
    rf::ComputeTrickleBedTransport(c, s, k);
    // EXPECT_EQ rather than a tolerance: an entered value must come back unchanged.
    EXPECT_EQ(c.MassTransCoeff(2), 123.456f);
    EXPECT_EQ(c.DispCoeff(1), 0.0333f);
    EXPECT_GT(c.MassTransCoeff(1), 0);
    EXPECT_GT(c.DispCoeff(2), 0);
    EXPECT_GT(c.GLMassTransCoeff(1), 0);
}

// Plug flow estimates no dispersion.
TEST(TrickleBedTransport, PlugFlowLeavesDispersionAlone) {
    rf::CaseData c = BedWithoutCoefficients(500, 0.4f, 1);
    rf::RecordingMessages ui;
    rf::ThreePhaseSpecies s;
    ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
    rf::TrickleBedCoefficients k;
    // No groups pointer is passed here.
    rf::ComputeTrickleBedTransport(c, s, k);
    EXPECT_EQ(k.Dax(1), 0);
    EXPECT_EQ(c.DispCoeff(1), 0);
}

// A value exactly at a range boundary takes the lower range.
TEST(TrickleBedTransport, KlaConstantsAtTheBoundaries) {
    struct Case {
        double X, a0;
    };
    // The values just above 0.8 and 1.2 show that each boundary belongs to the lower row.
    for (const Case& t : {Case{0.5, 0.45}, Case{0.8, 0.45}, Case{0.8000001, 0.091}, Case{1.2, 0.091},
                          Case{1.2000001, 0.00028}, Case{40, 0.00028}})
        EXPECT_EQ(rf::TrickleBedKlaConstants(t.X).a0, t.a0) << t.X;
}

TEST(TrickleBedTransport, HoldupFormAtTheBoundary) {
    const float eps = 0.4f, Phi = 6.5f, WeL = 2e-6f, ReL = 30, r = 1.25f;
    const double low = eps * std::pow(10, 0.001 - 0.16 / std::pow(std::pow(Phi, 0.25) * std::pow(WeL, 0.2) *
                                                                       std::pow(ReL, -0.25) * std::sqrt(r),
                                                                   0.65));
    const double high =
        eps * std::pow(10, 0.001 - 0.42 / std::pow(std::pow(Phi, 0.3) * std::pow(ReL, -0.3) * std::sqrt(r), 0.48));
    EXPECT_NEAR(rf::TrickleBedLiquidHoldup(eps, 0.8f, Phi, WeL, ReL, r), low, 1e-6);
    EXPECT_NEAR(rf::TrickleBedLiquidHoldup(eps, 0.80001f, Phi, WeL, ReL, r), high, 1e-6);
    // The two forms must differ by far more than 1e-6 for the two near checks to tell which form
    // was used.
    EXPECT_GT(std::fabs(low - high), 1e-3);
}

}  // namespace
