#include <gtest/gtest.h>

#include <cmath>

#include "../model_test_support.h"
#include "chemistry/rate_laws.h"
#include "models/catalytic/effectiveness_factor.h"

namespace {

using rftest::NewCaseOf;

// Sphere effectiveness written out independently: eta = 3 (phi coth phi - 1) / phi^2 with
// the Thiele modulus on the particle radius, phi_R = 3 phi.
double EtaOfRadiusModulus(double phiR) { return 3 * (phiR / std::tanh(phiR) - 1) / (phiR * phiR); }

// Gas fixed bed with first-order A -> B at the surface value Cs.
rf::CaseData FirstOrderBed(float k, float dp, float rhoP, float De, float Cs) {
    rf::CaseData c = NewCaseOf(3, 1);
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = k;
    c.ERK(1) = 0;
    c.RateTemp = 300;
    c.ParticleDia = dp;
    c.ParticleDensity = rhoP;
    c.EffDiff(1) = De;
    c.EffFactor(1) = 0;
    c.NumReactants = rf::Tagged(1);
    c.DataType = rf::Tagged(1);
    c.CTT(1, 2, 2) = Cs;
    c.CTT(2, 2, 2) = 0.001f;
    return c;
}

TEST(EffectivenessFactor, FirstOrderSphereMatchesTheAnalyticFactor) {
    struct Case {
        float k, dp, rhoP, De;
    };
    // From nearly kinetic control (eta ~ 1) to strong pore diffusion (eta ~ 3 / phi_R).
    const Case cases[] = {
        {0.01f, 0.01f, 80, 0.05f}, {5, 0.02f, 90, 0.01f}, {50, 0.02f, 100, 0.002f}, {2000, 0.03f, 120, 0.001f}};
    for (const Case& t : cases) {
        rf::CaseData c = FirstOrderBed(t.k, t.dp, t.rhoP, t.De, 0.002f);
        rf::RecordingMessages ui;
        rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
        rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
        const double phiR = t.dp / 2 * std::sqrt(t.rhoP * t.k / t.De);
        EXPECT_NEAR(c.EffFactor(1), EtaOfRadiusModulus(phiR), 2e-5 * EtaOfRadiusModulus(phiR)) << t.k;
        EXPECT_TRUE(ui.entries.empty());
    }
}

TEST(EffectivenessFactor, NumericalModulusOfALinearRateIsTheAnalyticOne) {
    // Reaction 2 has no diffusivity entry under its own number, so it takes the numerical
    // modulus with the component reaction 1 named; the trapezoidal rule is exact for a
    // linear rate.
    rf::CaseData c = FirstOrderBed(5, 0.02f, 90, 0.01f, 0.002f);
    c.Nc = 3;
    c.NR = 2;
    c.STIO(2, 1) = -1;
    c.STIO(2, 3) = 1;
    c.order(2, 1) = 1;
    c.Lm_R(2) = -1;
    c.RK0(2) = 40;
    c.EffDiff(2) = 0;
    c.EffFactor(2) = 0;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
    const double phiR2 = 0.01 * std::sqrt(90 * 40 / 0.01);
    EXPECT_NEAR(c.EffFactor(2), EtaOfRadiusModulus(phiR2), 1e-4 * EtaOfRadiusModulus(phiR2));
    EXPECT_FLOAT_EQ(c.CTT(1, 2, 2), 0.002f) << "the surface values are restored";
}

// A + B -> C, first order in each, at the surface values xa, xb.
rf::CaseData SecondOrderBed(float xa, float xb) {
    rf::CaseData c = FirstOrderBed(500, 0.02f, 100, 0.004f, xa);
    c.Nc = 3;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 2) = 1;
    c.EffDiff(2) = 0.004f;
    c.NumReactants = rf::Tagged(2);
    c.CTT(2, 2, 2) = xb;
    return c;
}

TEST(EffectivenessFactor, ReactantInLargeExcessLeavesAPseudoFirstOrderModulus) {
    // B at 20 times A: the numerical modulus over A with B fixed at its surface value is
    // that of a first-order reaction with k' = k CB.
    rf::CaseData c = SecondOrderBed(0.001f, 0.02f);
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
    const double phiR = 0.01 * std::sqrt(100 * 500 * 0.02 / 0.004);
    EXPECT_NEAR(c.EffFactor(1), EtaOfRadiusModulus(phiR), 1e-4 * EtaOfRadiusModulus(phiR));
}

TEST(EffectivenessFactor, ComparableReactantsUseTheSecondOrderClosedForms) {
    struct Case {
        float xa, xb;
    };
    for (const Case t : {Case{0.001f, 0.003f}, Case{0.003f, 0.001f}}) {
        rf::CaseData c = SecondOrderBed(t.xa, t.xb);
        rf::RecordingMessages ui;
        rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
        rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
        // s = 1, equal diffusivities: ratio = xa / xb.
        const double ratio = double(t.xa) / t.xb;
        const double phi = ratio <= 1 ? 0.02 / 6 * std::sqrt(500 * 100 * t.xb / ((1 - ratio / 3) * 0.004))
                                      : 0.02 / 6 * std::sqrt(500 * 100 * t.xa / ((1 - 1 / (3 * ratio)) * 0.004));
        EXPECT_NEAR(c.EffFactor(1), EtaOfRadiusModulus(3 * phi), 1e-5) << t.xa;
    }
}

TEST(EffectivenessFactor, ThreeReactantsIntegrateOverTheLeastSuppliedOne) {
    // A + B + C -> D, first order in A only; A is the scarce one, so the modulus is that of
    // a first-order reaction in A.
    rf::CaseData c = FirstOrderBed(30, 0.02f, 100, 0.004f, 0.0005f);
    c.Nc = 4;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = -1;
    c.STIO(1, 4) = 1;
    c.EffDiff(2) = c.EffDiff(3) = 0.004f;
    c.CTT(2, 2, 2) = 0.01f;
    c.CTT(3, 2, 2) = 0.02f;
    c.NumReactants = rf::Tagged(3);
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, rftest::PointOf(c));
    rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
    const double phiR = 0.01 * std::sqrt(100 * 30 / 0.004);
    EXPECT_NEAR(c.EffFactor(1), EtaOfRadiusModulus(phiR), 1e-4 * EtaOfRadiusModulus(phiR));
}

TEST(EffectivenessFactor, EnteredFactorsStayAndTheConverterGetsItsOwn) {
    rf::CaseData c = FirstOrderBed(5, 0.02f, 90, 0.01f, 0.002f);
    c.EffFactor(1) = 0.6f;
    rf::RecordingMessages ui;
    rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.EffFactor(1), 0.6f);

    c.rec_type = 12;
    rf::ComputeEffectivenessFactors(c, ui, rftest::PointOf(c));
    EXPECT_EQ(c.EffFactor(1), 0.25411f);
}

TEST(EffectivenessFactor, SphereLimits) {
    EXPECT_NEAR(rf::SphereEffectiveness(1e-3), 1.0, 1e-5);
    EXPECT_NEAR(rf::SphereEffectiveness(50), 1.0 / 50 - 1.0 / (3 * 50 * 50), 1e-9);
}

}  // namespace
