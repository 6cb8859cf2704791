#include <gtest/gtest.h>

#include <cmath>

#include "../model_test_support.h"
#include "models/catalytic/fixed_bed_transport.h"

namespace {

using rftest::NewCaseOf;

// Air-like gas through a bed of 1/8-inch pellets: velocity ft/hr, viscosity lb/ft-hr,
// diffusivities ft2/hr; molar density and molar flux as the bed sets them up.
rf::CaseData GasBed(float velocity, float mmw) {
    rf::CaseData c = NewCaseOf(3, 1);
    c.Nc = 3;
    c.ParticleDia = 0.0104f;
    c.BedVoidage = 0.4f;
    c.MolDiff(1) = 0.8f;
    c.MolDiff(2) = 0.6f;
    c.MolDiff(3) = 1.1f;
    c.T(1) = 600;
    c.P(1) = 50;
    c.STEP_H = 0.1f;
    c.MeanMolWeight = mmw;
    c.GasDensity = static_cast<float>(50 / (10.73 * 1060));
    c.SuperVel = rf::Tagged(double(velocity));
    c.MassFlux = rf::Tagged(velocity * double(c.GasDensity));
    c.KinViscosity = rf::Tagged(0.07 / c.GasDensity);
    return c;
}

// Hand calculation of the j-factor coefficient of a component with diffusivity D.
double JFactorCoefficient(double u, double dp, double nu, double eps, double D) {
    const double re = u * dp / nu;
    const double jd = (0.765 / std::pow(re, 0.83) + 0.365 / std::pow(re, 0.386)) / eps;
    return D * std::pow(nu / D, 0.33333) * re * jd / dp;
}

TEST(FixedBedTransport, ParticleCoefficientsFollowTheJFactor) {
    for (const float u : {2000.0f, 20000.0f, 74857.0f}) {
        rf::CaseData c = GasBed(u, 28.9f);
        rf::UpdateFixedBedTransport(c);
        for (int j = 1; j <= 3; ++j) {
            const double expected = JFactorCoefficient(u, 0.0104, c.KinViscosity.Num(), 0.4, c.MolDiff(j));
            EXPECT_NEAR(c.MassTransCoeff(j), expected, 1e-5 * expected) << u << " " << j;
        }
    }
}

// The Ergun equation worked in SI units, Pa per m, for the bed's state: viscosity in
// lbm/ft-hr, molar density in lbmol/ft3 times the mean molecular weight, velocity in ft/hr,
// particle size in ft; converted to psi per ft.
double ErgunPsiPerFtBySI(const rf::CaseData& c) {
    const double mu = c.KinViscosity.Num() * c.GasDensity * 0.45359237 / (0.3048 * 3600);  // Pa s
    const double rho = c.GasDensity * c.MeanMolWeight * 16.018463;                          // kg/m3
    const double u = c.SuperVel.Num() * 0.3048 / 3600, dp = c.ParticleDia * 0.3048, eps = c.BedVoidage;
    const double paPerM = 150 * mu * (1 - eps) * (1 - eps) * u / (dp * dp * eps * eps * eps) +
                          1.75 * rho * u * u * (1 - eps) / (dp * eps * eps * eps);
    return paPerM / 6894.757 * 0.3048;
}

TEST(FixedBedTransport, ErgunDropIsTheErgunEquationInConsistentUnits) {
    // Slow and fast gas (viscous and inertial terms each dominating once).  The drop over
    // the step, per ft, equals the SI Ergun gradient in psi/ft.  The expression as first
    // written (2.158e-7 and the molar flux in the inertial term) falls short of it by a
    // factor of 1000 and more.
    for (const float u : {2000.0f, 20000.0f, 74857.0f}) {
        rf::CaseData c = GasBed(u, 28.9f);
        const double si = ErgunPsiPerFtBySI(c);
        EXPECT_NEAR(rf::ErgunGradient(c), si, 3e-4 * si) << u;  // 2.158e-4 to its four digits
        ASSERT_EQ(rf::UpdateFixedBedTransport(c), rf::TransportUpdate::Done);
        EXPECT_NEAR((50 - c.P(1)) / c.STEP_H, si, 3e-4 * si + 4e-6 / c.STEP_H) << u;

        const double rho = c.GasDensity, G = c.MassFlux.Num(), nu = c.KinViscosity.Num(), eps = 0.4, dp = 0.0104;
        const double literalE = (150 * (1 - eps) * rho * nu / dp + 1.75 * G) * G * (1 - eps) / (dp * eps * eps * eps);
        EXPECT_LT(2.158e-7 * literalE / (rho * 3600 * 3600), si / 1000) << u;
    }
}

TEST(FixedBedTransport, EnergyStepUpdateRenewsTheGasButTakesNoDrop) {
    rf::CaseData c = GasBed(20000, 28.9f);
    c.T(1) = 700;  // warmer than the state the density was taken at
    ASSERT_EQ(rf::UpdateFixedBedTransport(c, rf::ErgunDrop::Skip), rf::TransportUpdate::Done);
    EXPECT_EQ(c.P(1), 50);
    EXPECT_NEAR(c.GasDensityNew, 50 / (10.73 * 1160), 1e-6 * c.GasDensityNew);
    EXPECT_NEAR(c.SuperVelNew.Num(), c.MassFlux.Num() / c.GasDensityNew, 1e-5 * c.SuperVelNew.Num());
    EXPECT_GT(c.MassTransCoeff(1), 0);
}

TEST(FixedBedTransport, DropToZeroPressureLeavesTheGasStateAlone) {
    rf::CaseData c = GasBed(74857, 28.9f);
    c.STEP_H = 1000;
    c.SuperVelNew = rf::Tagged(1.0);
    c.GasDensityNew = 2;
    EXPECT_EQ(rf::UpdateFixedBedTransport(c), rf::TransportUpdate::PressureGone);
    EXPECT_LE(c.P(1), 0);
    EXPECT_EQ(c.SuperVelNew.Num(), 1.0);
    EXPECT_EQ(c.GasDensityNew, 2);
}

TEST(FixedBedTransport, VelocityAfterTheDropKeepsTheMolarFlux) {
    // 74,857 ft/hr of a gas of mean molecular weight 32.85: the molar flux is unchanged by
    // the drop, so the new velocity is the old one times P_old / P_new (same temperature).
    // A mass density in place of the molar one would divide it by the molecular weight
    // (about 2,279 ft/hr).
    rf::CaseData c = GasBed(74857, 32.85f);
    const double pOld = c.P(1);
    rf::UpdateFixedBedTransport(c);
    const double pNew = c.P(1);
    ASSERT_LT(pNew, pOld);
    EXPECT_NEAR(c.SuperVelNew.Num(), 74857 * pOld / pNew, 1e-4 * 74857);
    EXPECT_NEAR(c.GasDensityNew, pNew / (10.73 * 1060), 1e-6 * c.GasDensityNew);
    const double literal = c.MassFlux.Num() / (pNew * 32.85 / (1060 * 10.73));
    EXPECT_GT(c.SuperVelNew.Num(), 30 * literal);
}

TEST(FixedBedTransport, ComponentWithoutDiffusivityStopsTheUpdate) {
    rf::CaseData c = GasBed(20000, 28.9f);
    c.MolDiff(2) = 0;
    c.MassTransCoeff(2) = 7;
    c.MassTransCoeff(3) = 9;
    EXPECT_EQ(rf::UpdateFixedBedTransport(c), rf::TransportUpdate::MissingDiffusivity);
    EXPECT_GT(c.MassTransCoeff(1), 0);
    EXPECT_EQ(c.MassTransCoeff(2), 7);
    EXPECT_EQ(c.MassTransCoeff(3), 9);
    EXPECT_EQ(c.P(1), 50) << "no pressure drop after an early stop";
}

TEST(FixedBedTransport, ConverterBedHasNoPressureDrop) {
    rf::CaseData c = GasBed(20000, 28.9f);
    c.rec_type = 12;
    c.SuperVelNew = rf::Tagged(1.0);
    rf::UpdateFixedBedTransport(c);
    EXPECT_GT(c.MassTransCoeff(3), 0);
    EXPECT_EQ(c.P(1), 50);
    EXPECT_EQ(c.SuperVelNew.Num(), 1.0);
}

TEST(FixedBedTransport, ZeroViscosityIsReportedAsDivideByZero) {
    rf::CaseData c = GasBed(20000, 28.9f);
    c.KinViscosity = rf::Tagged(0.0);
    try {
        rf::UpdateFixedBedTransport(c);
        FAIL() << "no fault raised";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), rf::kErrDivideByZero);
    }
}

}  // namespace
