#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "case/messages.h"
#include "models/model_test_support.h"
#include "models/threephase/slurry_transport.h"
#include "models/threephase/three_phase_species.h"

namespace {

// A 5 ft tank of 100 ft3 with a flat bottom, 2 lb/ft3 of 50-micron catalyst (94 lbm/ft3) in
// a liquid of 55 lbm/ft3 and 1 lb/ft.hr; hydrogen (V) and two liquid species (L).
rf::CaseData SlurryTank(double rpm, double gasFlow) {
    rf::CaseData c = rftest::NewCaseOf(6, 3);
    c.Nc = 3;
    const char* codes[] = {"", "V", "L", "L"};
    const float diff[] = {0, 4e-4f, 1e-4f, 1.2e-4f};  // ft2/hr
    for (int j = 1; j <= 3; ++j) {
        c.PhaseCode(j) = codes[j];
        c.MolDiff(j) = diff[j];
    }
    c.Reactor_dia = 5;
    c.ReactorVolume = 100;
    c.GasFlowRate = static_cast<float>(gasFlow);
    c.ParticleDia = 0.000164f;
    c.ParticleDensity = 94;
    c.CatLoading = rf::Tagged(2.0);
    c.rHO_l_ave = 55;
    c.Viscosity = rf::Tagged(1.0);
    c.SurfTension = rf::Tagged(7e5);  // lb/hr2, about 54 dyn/cm
    c.StirrerSpeed = rf::Tagged(rpm);
    c.VesselType = "F";
    return c;
}

// The correlations by hand, in double.
struct HandSlurry {
    double Njs, sigma, P, ratio, ratioLiteral, kLS[4], kLa;
};

HandSlurry ByHand(double rpm, double gasFlow) {
    const double cat = 2 / 62.4279, T = 5 / 0.0328, dp = 0.000164 / 0.0328;
    const double rhoP = 94 / 62.4279, rhoL = 55 / 62.4279, mu = 1 / 241.884, N = rpm / 60;
    const double QG = gasFlow * 7.8657, V = 100 * 28316.847;
    const double X = 100 * cat / rhoL, d = 0.5 * T;
    HandSlurry h{};
    h.Njs = 2 * std::pow(T / d, 1.33) * std::pow(mu, 0.1) * std::pow(981, 0.45) * std::pow(rhoP - rhoL, 0.42) *
            std::pow(dp, 0.14) * std::pow(X, 0.13) / (std::pow(d, 0.85) * std::pow(rhoL, 0.55));
    h.sigma = 7e5 * 1000 / (2.203 * 3600.0 * 3600.0);
    h.P = 6.3 * rhoL * N * N * N * std::pow(d, 5);
    auto ratio = [&](double sigma) {
        return 0.497 * std::pow(QG / (N * d * d * d), -0.38) * std::pow(rhoL * d * d * d * N * N / sigma, -0.18);
    };
    h.ratio = ratio(h.sigma);
    h.ratioLiteral = ratio(7e5);
    const double eps = h.P * h.ratio / rhoL / V, ap = 6 * cat / (rhoP * dp);
    const double diff[] = {0, 4e-4, 1e-4, 1.2e-4};
    for (int j = 1; j <= 3; ++j) {
        const double D = diff[j] / 3.852;
        const double Sh = 2 + 0.4 * std::pow(eps * std::pow(dp, 4) * std::pow(rhoL, 3) / std::pow(mu, 3), 0.25) *
                                  std::cbrt(mu / (rhoL * D));
        h.kLS[j] = Sh * D * ap * 60 / dp;
    }
    const double vs = QG / (3.14 * (T / 2) * (T / 2));
    h.kLa = 0.6594 * std::pow(N, 1.16) * std::pow(d, 1.979) * std::pow(vs, 0.32) * std::pow(V, -0.521);
    return h;
}

TEST(SlurryTransport, MatchesTheHandCalculation) {
    rf::CaseData c = SlurryTank(300, 3000);
    rf::RecordingMessages ui;
    rf::ThreePhaseSpecies s;
    ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
    rf::SlurryTransportGroups g;
    rf::ComputeSlurryTransport(c, ui, s, &g);
    const HandSlurry h = ByHand(300, 3000);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_NEAR(c.SolidsRatio.Num(), 2.0 / 55, 1e-7);
    EXPECT_NEAR(g.suspensionSpeed, h.Njs, 5e-5 * h.Njs);
    EXPECT_NEAR(g.surfaceTension, h.sigma, 5e-5 * h.sigma);
    EXPECT_NEAR(g.powerUngassed, h.P, 5e-5 * h.P);
    EXPECT_NEAR(g.gassedRatio, h.ratio, 5e-5 * h.ratio);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(c.MassTransCoeff(j), h.kLS[j], 5e-5 * h.kLS[j]) << j;
    // The gas-liquid coefficient of gas species 1 sits after the L liquid species.
    EXPECT_NEAR(c.MassTransCoeff(4), h.kLa, 5e-5 * h.kLa);
}

// The surface tension enters the gassed-power group in dyn/cm.  Gassing then lowers the
// power, the more so the more gas; with the stored lb/hr2 value the ratio exceeds 1.
TEST(SlurryTransport, GassedPowerFallsWithGasFlow) {
    double previous = 1.0;
    for (double gasFlow : {150.0, 500.0, 3000.0}) {
        rf::CaseData c = SlurryTank(300, gasFlow);
        rf::RecordingMessages ui;
        rf::ThreePhaseSpecies s;
        ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
        rf::SlurryTransportGroups g;
        rf::ComputeSlurryTransport(c, ui, s, &g);
        const HandSlurry h = ByHand(300, gasFlow);
        EXPECT_NEAR(g.gassedRatio, h.ratio, 5e-5 * h.ratio) << gasFlow;
        EXPECT_LT(g.gassedRatio, previous) << gasFlow;
        EXPECT_GT(h.ratioLiteral, 1.0) << "the lb/hr2 value would make gassing raise the power";
        previous = g.gassedRatio;
    }
}

// Complete suspension: Njs (rev/s) is compared with the stirrer speed in rev/s.  A stirrer
// just below 60 Njs rpm gets the warning (the rpm value itself is far above Njs); just above,
// none.  The run goes on either way.
TEST(SlurryTransport, SuspensionWarningComparesRevolutionsPerSecond) {
    const double njs = ByHand(300, 3000).Njs;  // rev/s
    ASSERT_GT(60 * 0.95 * njs, njs);
    struct Case {
        double rpm;
        bool warned;
    };
    for (const Case& t : {Case{60 * 0.95 * njs, true}, Case{60 * 1.05 * njs, false}, Case{600, false}}) {
        rf::CaseData c = SlurryTank(t.rpm, 3000);
        rf::RecordingMessages ui;
        rf::ThreePhaseSpecies s;
        ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
        rf::ComputeSlurryTransport(c, ui, s);
        EXPECT_EQ(ui.Texts(), t.warned ? std::vector<std::string>{rf::kSuspensionWarning} : std::vector<std::string>{})
            << t.rpm;
        EXPECT_GT(c.MassTransCoeff(2), 0) << "coefficients are computed after the warning";
    }
}

TEST(SlurryTransport, ImpellerByVesselBottom) {
    struct Case {
        const char* vessel;
        double fraction;
    };
    for (const Case& t : {Case{"F", 0.5}, Case{"D", 0.4}, Case{"S", 0.35}}) {
        rf::CaseData c = SlurryTank(300, 3000);
        c.VesselType = t.vessel;
        rf::RecordingMessages ui;
        rf::ThreePhaseSpecies s;
        ASSERT_TRUE(rf::CountThreePhaseSpecies(c, ui, s));
        rf::SlurryTransportGroups g;
        rf::ComputeSlurryTransport(c, ui, s, &g);
        EXPECT_NEAR(g.impellerDia, t.fraction * 5 / 0.0328, 1e-3) << t.vessel;
    }
}

}  // namespace
