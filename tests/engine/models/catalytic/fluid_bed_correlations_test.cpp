#include <gtest/gtest.h>

#include <cmath>

#include "../model_test_support.h"
#include "models/catalytic/fluid_bed_correlations.h"

namespace {

using rftest::NewCaseOf;

constexpr double kFt = 0.3048;

// A 1 m bed of 300-micron sand fluidized by gas at 0.3 m/s (umf 0.05 m/s), 1 m deep at
// minimum fluidization; reactants A and B listed.
rf::CaseData SandBed(double u0 = 0.3, double umf = 0.05) {
    rf::CaseData c = NewCaseOf(3, 2);
    c.Nc = 3;
    c.Reactor_dia = static_cast<float>(1 / kFt);
    c.Dia = c.Reactor_dia;
    c.REactor_LENG = static_cast<float>(1 / kFt);
    c.ParticleDia = static_cast<float>(300e-6 / kFt);
    c.Umf = static_cast<float>(umf * 3600 / kFt);
    c.SuperVel = rf::Tagged(u0 * 3600 / kFt);
    c.BedVoidageMF = rf::Tagged(0.45);
    c.BubbleDia = 0;
    c.MolDiff(1) = 0.7f;
    c.MolDiff(2) = 0.5f;
    c.MolDiff(3) = 0.9f;
    c.ReactantIndex(1) = rf::Tagged(1);
    c.ReactantIndex(2) = rf::Tagged(2);
    c.FlowModel = 1;
    c.T(1) = 700;
    c.P(1) = 20;
    return c;
}

// Left side minus right side of the Horio-Nonaka growth equation, from the published form.
double GrowthResidual(double dB, double z, double Dt, double u0, double umf) {
    const double g = 9.81, area = 3.142 * Dt * Dt / 4;
    const double gM = 0.0256 * std::sqrt(Dt / g) / umf;
    const double d0 = 3.77 * (u0 - umf) * (u0 - umf) / g;
    const double dm = 2.59 * std::pow(g, -0.2) * std::pow(area * (u0 - umf), 0.4);
    const double s = std::sqrt(gM * gM + 4 * dm / Dt);
    const double d1 = (gM + s) * (gM + s) * Dt / 4, d2 = (s - gM) * (s - gM) * Dt / 4;
    const double lhs = std::pow((std::sqrt(dB) + std::sqrt(d1)) / (std::sqrt(d0) + std::sqrt(d1)), 1 + gM / s) *
                       std::pow((std::sqrt(dB) - std::sqrt(d2)) / (std::sqrt(d0) - std::sqrt(d2)), 1 - gM / s);
    return lhs - std::exp(-0.15 * z / Dt);
}

TEST(BubbleGrowth, FirstGridSizeThatSatisfiesTheGrowthEquation) {
    for (const double z : {0.5, 1.6, 3.0}) {
        rf::CaseData c = SandBed();
        c.BedHeight = static_cast<float>(z);
        rf::BubbleGrowthDiameter(c);
        const double dB = c.BubbleDiaWork;
        EXPECT_LT(std::fabs(GrowthResidual(dB, z, 1, 0.3, 0.05)), 0.0100001) << z;
        EXPECT_GE(std::fabs(GrowthResidual(dB - 0.001, z, 1, 0.3, 0.05)), 0.0099999) << z;
        // The bubble grows with height, and the stored size is one grid step less, in ft.
        EXPECT_GT(dB, 3.77 * 0.25 * 0.25 / 9.81);
        EXPECT_NEAR(c.BubbleDia, (dB - 0.001) * 3.281, 1e-6);
    }
}

TEST(BubbleGrowth, AtTheDistributorTheSearchEndsJustBelowTheInitialBubble) {
    // At z = 0 the growth equation holds at dB = d0 = 3.77 (u0 - umf)^2 / g; the search
    // stops at the first grid size within 0.01 of it, at most one step above d0.
    rf::CaseData c = SandBed(0.6, 0.05);
    c.BedHeight = 0;
    rf::BubbleGrowthDiameter(c);
    const double d0 = 3.77 * 0.55 * 0.55 / 9.81;
    EXPECT_LE(c.BubbleDiaWork, d0 + 0.001);
    EXPECT_GT(c.BubbleDiaWork, 0.5 * d0);
    EXPECT_LT(std::fabs(GrowthResidual(c.BubbleDiaWork, 0, 1, 0.6, 0.05)), 0.0100001);
    EXPECT_GE(std::fabs(GrowthResidual(c.BubbleDiaWork - 0.001, 0, 1, 0.6, 0.05)), 0.0099999);
}

TEST(BubbleGrowth, SearchWithoutARootEndsInAReportedFault) {
    struct Case {
        double umf;
        int error;
    };
    // A 0.1 m column at 1.05 m/s, where the initial bubble (0.42 m) exceeds the largest
    // stable one (0.24 m).  With umf = 0.2 mm/s the growth equation is defined all the way up
    // and stays above its right side: the search stops at the largest bubble.  With
    // umf = 5 cm/s it meets a negative base under a fractional power at once.
    for (const Case t : {Case{0.0002, rf::kErrOverflow}, Case{0.05, rf::kErrIllegalCall}}) {
        rf::CaseData c = SandBed(1.05, t.umf);
        c.Dia = static_cast<float>(0.1 / kFt);
        c.BedHeight = 0.5f;
        try {
            rf::BubbleGrowthDiameter(c);
            ADD_FAILURE() << "the search did not stop " << t.umf;
        } catch (const rf::RunError& e) {
            EXPECT_EQ(e.number(), t.error) << t.umf;
        }
        EXPECT_EQ(c.BubbleDia, 0) << "nothing stored";
    }
}

// The bubbling-bed quantities of the Kunii-Levenspiel model worked by hand for an entered
// bubble size db (m).
struct HandBed {
    double ubr, ub, delta, height, gammaC, gammaE;
};
HandBed KuniiLevenspiel(double db, double u0, double umf, double dp, double em, double D, double Lmf) {
    HandBed h{};
    const double fw = 0.06 + (dp - 6.7e-5) * 32.6358;
    h.ubr = 0.711 * std::sqrt(9.81 * db);
    h.ub = ((u0 - umf) * 0.6 + h.ubr * 3.2 * std::cbrt(D) + (u0 - umf + h.ubr)) / 2;
    h.delta = u0 / umf > 75 ? u0 / h.ub : (u0 - umf) / (h.ub - (1 + fw) * umf);
    const double ef = 1 - (1 - em) * (1 - h.delta);
    h.height = Lmf * (1 - (em - 0.05)) / (1 - ef);
    h.gammaC = (1 - em) * (3 * umf / em / (h.ubr - umf / em) + fw);
    h.gammaE = (1 - h.delta) / h.delta * (1 - em) - 0.005 - h.gammaC;
    return h;
}

TEST(GasFluidBed, EnteredBubbleSizeGivesTheKuniiLevenspielBed) {
    struct Case {
        double u0, umf;
    };
    // The second case is beyond u0 / umf = 75, where the bubble fraction is u0 / ub.
    for (const Case t : {Case{0.3, 0.05}, Case{0.4, 0.005}}) {
        rf::CaseData c = SandBed(t.u0, t.umf);
        c.BubbleDia = static_cast<float>(0.12 * 3.281);
        rf::EstimateFluidBedTransfer(c);
        const HandBed h = KuniiLevenspiel(0.12, t.u0, t.umf, 300e-6, 0.45, 1, 1);
        EXPECT_NEAR(c.BubbleDiaWork, 0.12, 1e-6);
        EXPECT_NEAR(c.BedHeight, h.height, 1e-5 * h.height) << t.umf;
        EXPECT_NEAR(c.BubbleVel, 60 * h.ub / kFt, 1e-5 * c.BubbleVel) << "ft/min";
        EXPECT_NEAR(c.GammaC, h.gammaC, 1e-5 * std::fabs(h.gammaC) + 1e-7);
        EXPECT_NEAR(c.GammaE, h.gammaE, 1e-5 * std::fabs(h.gammaE) + 1e-7);
        for (int k = 1; k <= 2; ++k) {
            const double Dk = c.MolDiff(k) * kFt * kFt / 3600;
            const double kbc = 60 * (4.5 * t.umf / 0.12 + 5.85 * std::sqrt(Dk) * std::pow(9.81, 0.25) / std::pow(0.12, 1.25));
            const double kce = 60 * 6.77 * std::sqrt(0.45 * Dk * h.ubr / std::pow(0.12, 3));
            EXPECT_NEAR(c.Kbc(k), kbc, 1e-5 * kbc) << k;
            EXPECT_NEAR(c.Kce(k), kce, 1e-5 * kce) << k;
        }
        EXPECT_EQ(c.Kbc(3), 0) << "component 3 is not a listed reactant";
        EXPECT_NEAR(c.GasDensity, 20 / (10.73 * 1160), 1e-9);
    }
}

TEST(GasFluidBed, EstimatedBubbleIsTakenAtTheFirstHeightGuess) {
    rf::CaseData c = SandBed();
    rf::EstimateFluidBedTransfer(c);
    rf::CaseData probe = SandBed();
    probe.BedHeight = static_cast<float>(1.6 * 1.0);
    rf::BubbleGrowthDiameter(probe);
    EXPECT_EQ(c.BubbleDiaWork, probe.BubbleDiaWork);
    EXPECT_GT(c.BubbleDia, 0) << "the estimate is kept as an entered size";
    const HandBed h = KuniiLevenspiel(c.BubbleDiaWork, 0.3, 0.05, 300e-6, 0.45, 1, 1);
    EXPECT_NEAR(c.BedHeight, h.height, 1e-5 * h.height);
}

TEST(GasFluidBed, ListOfReactantsEndsAtItsFirstZero) {
    rf::CaseData c = SandBed();
    c.BubbleDia = 0.3f;
    c.ReactantIndex(1) = rf::Tagged(2);
    c.ReactantIndex(2) = rf::Tagged(0);
    c.ReactantIndex(3) = rf::Tagged(3);
    c.Kbc(3) = -1;
    rf::EstimateFluidBedTransfer(c);
    EXPECT_GT(c.Kbc(2), 0);
    EXPECT_EQ(c.Kbc(1), 0);
    EXPECT_EQ(c.Kbc(3), -1);
}

TEST(GasFluidBed, DispersionEstimateOnlyWhereNoneWasEntered) {
    rf::CaseData c = SandBed();
    c.BubbleDia = 0.4f;
    c.FlowModel = 2;
    rf::EstimateFluidBedTransfer(c);
    const HandBed h = KuniiLevenspiel(0.4 / 3.281, 0.3, 0.05, 300e-6, 0.45, 1, 1);
    const double fw = 0.06 + (300e-6 - 6.7e-5) * 32.6358;
    const double w = 0.45 * fw - ((1 - h.delta) - h.delta * fw) * 0.05 / 0.25;
    for (int k = 1; k <= 2; ++k) {
        const double kbe = 1 / (60 / c.Kbc(k) + 60 / c.Kce(k));
        const double expected = 60 * h.ub * 0.3 * w / (kbe * (1 - w)) / (kFt * kFt);
        EXPECT_NEAR(c.DispCoeff(k), expected, 1e-4 * std::fabs(expected)) << k;
    }

    rf::CaseData entered = SandBed();
    entered.BubbleDia = 0.4f;
    entered.FlowModel = 2;
    entered.DispCoeff(1) = 5;
    rf::EstimateFluidBedTransfer(entered);
    EXPECT_EQ(entered.DispCoeff(1), 5);
    EXPECT_EQ(entered.DispCoeff(2), 0);
}

// Water through 2 mm glass beads: 10 ft/hr superficial, 2 ft deep at minimum fluidization.
rf::CaseData BeadBed(double velocity) {
    rf::CaseData c = NewCaseOf(4, 2);
    c.Nc = 2;
    c.Reactor_dia = 1;
    c.REactor_LENG = 2;
    c.ParticleDia = static_cast<float>(0.002 / kFt);
    c.ParticleDensity = 156;
    c.rHO_l_ave = 62.4f;
    c.Viscosity = rf::Tagged(2.42);
    c.BedVoidageMF = rf::Tagged(0.4);
    c.MeanMolWeight = 18;
    c.SuperVel = rf::Tagged(velocity);
    c.MolDiff(1) = 8e-5f;
    c.MolDiff(2) = 6e-5f;
    c.ReactantIndex(1) = rf::Tagged(1);
    c.ReactantIndex(2) = rf::Tagged(2);
    c.Umf = 3;
    return c;
}

TEST(LiquidFluidBed, JFactorCoefficientsOnBothSidesOfRe30) {
    // Re = G dp / ((1 - (em + 0.05)) mu) with G in lbm/ft2-hr and dp in m.
    for (const double u : {50.0, 4000.0}) {
        rf::CaseData c = BeadBed(u);
        rf::EstimateFluidBedTransfer(c);
        const double G = u * 62.4, re = G * 0.002 / (0.55 * 2.42);
        const double jd = re > 30 ? 1.77 * std::pow(re, -0.44) : 5.7 * std::pow(re, -0.78);
        for (int k = 1; k <= 2; ++k) {
            const double sc = (2.42 / 62.4) / c.MolDiff(k);
            const double expected = G * jd / (18 * std::pow(sc, 0.66667));
            EXPECT_NEAR(c.MassTransCoeff(k), expected, 2e-5 * expected) << u;
        }
        EXPECT_NEAR(c.BedHeight, 2 * kFt * 0.65 / 0.55 / kFt, 1e-5);
        EXPECT_NEAR(c.KinViscosity.Num(), 2.42 / 62.4, 1e-6);
        EXPECT_NEAR(c.GasDensity, 62.4 / 18, 1e-5) << "molar density of the liquid";
        EXPECT_EQ(c.Umf, 3) << "an entered Umf is kept";
    }
}

TEST(LiquidFluidBed, MissingUmfIsEstimatedAndKept) {
    rf::CaseData c = BeadBed(50);
    c.Umf = 0;
    rf::EstimateFluidBedTransfer(c);
    const double expected = 9.81 * 62.4 * (156 - 62.4) * std::pow(0.4, 3) * 0.005 * 0.002 * 0.002 /
                            (62.4 * 18 * 2.42 * 0.6);
    EXPECT_NEAR(c.Umf, expected, 1e-5 * expected);
}

}  // namespace
