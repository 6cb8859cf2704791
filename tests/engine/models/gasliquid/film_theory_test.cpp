#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "models/gasliquid/film_theory.h"
#include "models/model_test_support.h"
#include "numeric/run_error.h"

namespace {

using rf::AbsorptionRegime;
using rf::EnhancementRule;
using rf::FastCase;

float Below(float v) { return std::nextafter(v, 0.0f); }
float Above(float v) { return std::nextafter(v, 100.0f); }

TEST(FilmRegime, HattaNumberBoundaries) {
    struct Case {
        float ha;
        AbsorptionRegime regime;
    };
    const Case cases[] = {
        {0.0f, AbsorptionRegime::Slow},          {Below(0.3f), AbsorptionRegime::Slow},
        {0.3f, AbsorptionRegime::Slow},          {Above(0.3f), AbsorptionRegime::Intermediate},
        {1.0f, AbsorptionRegime::Intermediate},  {Below(3.0f), AbsorptionRegime::Intermediate},
        {3.0f, AbsorptionRegime::Fast},          {Above(3.0f), AbsorptionRegime::Fast},
        {500.0f, AbsorptionRegime::Fast},
    };
    for (const Case& k : cases) EXPECT_EQ(rf::RegimeOf(k.ha), k.regime) << k.ha;
}

TEST(FilmRegime, FastSubCases) {
    struct Case {
        float ha, ei;
        bool finite;
        FastCase expected;
    };
    const Case cases[] = {
        {4, 100, true, FastCase::PseudoFirstOrder},  // Ha < Ei / 2
        {4, 8, true, FastCase::General},             // Ha = Ei / 2 exactly
        {4, Below(8), true, FastCase::General},
        {4, Above(8), true, FastCase::PseudoFirstOrder},
        {40, 4, true, FastCase::General},            // Ha = 10 Ei exactly
        {40, Below(4), true, FastCase::Instantaneous},
        {3, 0.25f, true, FastCase::Instantaneous},
        {3, 0, false, FastCase::PseudoFirstOrder},   // no liquid reactant to run out
        {3000, 0, false, FastCase::PseudoFirstOrder},
    };
    for (const Case& k : cases) EXPECT_EQ(rf::FastCaseOf(k.ha, k.ei, k.finite), k.expected) << k.ha << " " << k.ei;
}

TEST(FilmEnhancement, PseudoFirstOrderIsHaOverTanhHa) {
    for (float ha : {3.0f, 5.0f, 12.5f, 80.0f}) {
        EXPECT_NEAR(rf::PseudoFirstOrderEnhancement(ha), ha / std::tanh(static_cast<double>(ha)), 1e-6 * ha) << ha;
    }
    // Large Ha: the film reaction makes E -> Ha.
    EXPECT_FLOAT_EQ(rf::PseudoFirstOrderEnhancement(200.0f), 200.0f);
}

TEST(FilmEnhancement, IntermediateNeverFallsBelowOne) {
    // Ha = 0.707 with Ei = 1.1: as written E = 1 + 0.1 (1 - e^2.93) = -0.77, gas flowing out of
    // a liquid that is not saturated.  The sound form keeps E at 1.
    const double asWritten = 1 + 0.1 * (1 - std::exp(0.293 / 0.1));
    EXPECT_NEAR(asWritten, -0.773, 1e-3);
    EXPECT_NEAR(rf::IntermediateEnhancement(0.707f, 1.1f, true, EnhancementRule::AsWritten), asWritten, 1e-4);
    EXPECT_EQ(rf::IntermediateEnhancement(0.707f, 1.1f, true, EnhancementRule::Sound), 1.0f);
    // Where the written form is at least 1 the two agree: Ha = 2, Ei = 5 gives 1 + 4 (1 - e^-1/4).
    const double expected = 1 + 4 * (1 - std::exp(-0.25));
    for (auto rule : {EnhancementRule::Sound, EnhancementRule::AsWritten})
        EXPECT_NEAR(rf::IntermediateEnhancement(2.0f, 5.0f, true, rule), expected, 1e-6);
    // Without a finite Ei: the limit E = Ha, at least 1.
    EXPECT_FLOAT_EQ(rf::IntermediateEnhancement(2.5f, 0, false, EnhancementRule::Sound), 2.5f);
    EXPECT_FLOAT_EQ(rf::IntermediateEnhancement(0.5f, 0, false, EnhancementRule::Sound), 1.0f);
    // Ei = 1 divides by zero under either rule.
    try {
        rf::IntermediateEnhancement(2.0f, 1.0f, true, EnhancementRule::Sound);
        ADD_FAILURE() << "expected error 11";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

// The interior root of d(E) = E tanh(x) - x, x = Ha sqrt((Ei - E) / (Ei - 1)), by bisection in
// double: d < 0 at E = 1 and d > 0 just below Ei.
double InteriorRoot(double ha, double ei) {
    auto d = [&](double e) {
        const double x = ha * std::sqrt((ei - e) / (ei - 1));
        return e * std::tanh(x) - x;
    };
    double lo = 1, hi = ei - 1e-9 * (ei - 1);
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (d(mid) < 0 ? lo : hi) = mid;
    }
    return lo;
}

TEST(FilmEnhancement, SteppedSearchLandsNextToTheRoot) {
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> logHa(std::log(3.0), std::log(300.0)), share(0, 1);
    int states = 0, writtenFailures = 0;
    for (int k = 0; k < 1500; ++k) {
        const float ha = static_cast<float>(std::exp(logHa(gen)));
        const double lo = std::max(1.0001, ha / 10.0), hi = 2.0 * ha;  // sub-case 1: Ei/2 <= Ha <= 10 Ei
        const float ei = static_cast<float>(lo + share(gen) * (hi - lo));
        if (rf::FastCaseOf(ha, ei, true) != FastCase::General) continue;  // rounding at an edge
        ++states;
        const rf::SearchResult sound = rf::SteppedEnhancement(ha, ei, EnhancementRule::Sound);
        EXPECT_FALSE(sound.stalled);
        bool writtenSucceeded = false;
        float written = 0;
        try {
            written = rf::SteppedEnhancement(ha, ei, EnhancementRule::AsWritten).E;
            writtenSucceeded = true;
        } catch (const rf::RunError& e) {
            EXPECT_EQ(e.number(), 5) << "the written search fails on the square root of a negative number";
            ++writtenFailures;
        }
        if (writtenSucceeded) {
            EXPECT_EQ(sound.E, written) << "every success of the written search is kept: " << ha << " " << ei;
        } else {
            EXPECT_NEAR(sound.E, InteriorRoot(ha, ei), 0.05) << ha << " " << ei;
        }
    }
    // The fault the sound rule mends: the written search jumps the root in most states.
    EXPECT_GT(writtenFailures, states / 2);
}

TEST(FilmEnhancement, SteppedSearchOnGridSuccess) {
    // Ha = 3, Ei = 4: the written search itself succeeds next to the root (2.305); both rules
    // give its grid value 2.3.
    const float written = rf::SteppedEnhancement(3.0f, 4.0f, EnhancementRule::AsWritten).E;
    EXPECT_EQ(rf::SteppedEnhancement(3.0f, 4.0f, EnhancementRule::Sound).E, written);
    EXPECT_NEAR(written, 2.3, 1e-5);
    EXPECT_NEAR(written, InteriorRoot(3, 4), 0.05);
}

TEST(FilmEnhancement, SteppedSearchWithEiOfOneDividesByZero) {
    for (auto rule : {EnhancementRule::Sound, EnhancementRule::AsWritten}) {
        try {
            rf::SteppedEnhancement(4.0f, 1.0f, rule);
            ADD_FAILURE() << "expected error 11";
        } catch (const rf::RunError& e) {
            EXPECT_EQ(e.number(), 11);
        }
    }
}

TEST(FilmEnhancement, SteppedSearchBelowEiOfOneEndsWhenStepsStopCounting) {
    // With Ei < 1 the search has no upper end; Ha = 3, Ei = -1000 steps past its root and, as
    // written, would never stop.  It ends where E + 0.05 no longer changes a 32-bit E.
    const rf::SearchResult r = rf::SteppedEnhancement(3.0f, -1000.0f, EnhancementRule::Sound);
    EXPECT_TRUE(r.stalled);
    EXPECT_EQ(static_cast<float>(r.E + 0.05), r.E);
    EXPECT_GT(r.E, 5e5f);
}

// One reaction A(g) + B -> P in the liquid, first order in each: the analysis by hand.
struct OneReaction {
    rf::CaseData c = rftest::NewCaseOf(5, 1);
    std::vector<double> liquid{0, 0.001, 0.5, 0};  // x1 dissolved A, x2 liquid B, x3 product
    std::vector<double> gas{0, 10.0};              // p of A, psia
    rf::ReactionRoles roles;

    OneReaction() {
        c.Nc = 3;
        c.NR = 1;
        c.PhaseCode(1) = "V";
        c.PhaseCode(2) = "L";
        c.PhaseCode(3) = "L";
        c.STIO(1, 1) = -1;
        c.STIO(1, 2) = -2;
        c.STIO(1, 3) = 1;
        c.order(1, 1) = 1;
        c.order(1, 2) = 1;
        c.RK(1) = 20000;                // ft3/lbmol-hr
        c.MolDiff(1) = 7e-5f;           // ft2/hr
        c.MolDiff(2) = 5e-5f;
        c.MassTransCoeff(1) = 0.4f;     // ft/hr
        c.HenryConst(1) = 3000;         // ft3 psia/lbmol
        roles = {1, -1, 2, -2, 1};
    }
    rf::FilmAnalysis Analyse(EnhancementRule rule = EnhancementRule::Sound) {
        return rf::AnalyseReaction(c, 1, roles, {liquid, gas}, 3, 1, rule);
    }
};

TEST(FilmAnalysisOfOneReaction, MatchesTheHandCalculation) {
    OneReaction r;
    const rf::FilmAnalysis a = r.Analyse();
    // m = 1: Ha = sqrt(2 / 2 x 1 x k x 1 x C_B x D_A) / kL = 2.09.
    const double ha = std::sqrt(20000.0 * 0.5 * 7e-5) / 0.4;
    EXPECT_NEAR(a.Ha, ha, 1e-5 * ha);
    EXPECT_EQ(a.regime, AbsorptionRegime::Intermediate);
    // Ei = 1 + (nuA / nuB)(D_B / D_A) C_B H / p.
    const double ei = 1 + 0.5 * (5.0 / 7.0) * 0.5 * 3000 / 10;
    EXPECT_NEAR(a.Ei, ei, 1e-5 * ei);
    EXPECT_NEAR(a.E, 1 + (ei - 1) * (1 - std::exp(-(ha - 1) / (ei - 1))), 1e-5);
}

TEST(FilmAnalysisOfOneReaction, FastRegimeReachesPseudoFirstOrder) {
    OneReaction r;
    r.c.RK(1) = 2e6f;  // Ha = 20.9, Ei = 54.6
    const rf::FilmAnalysis a = r.Analyse();
    const double ha = std::sqrt(2e6 * 0.5 * 7e-5) / 0.4;
    ASSERT_EQ(a.regime, AbsorptionRegime::Fast);
    EXPECT_EQ(a.fastCase, FastCase::PseudoFirstOrder);
    EXPECT_NEAR(a.E, ha / std::tanh(ha), 1e-4 * ha);
}

TEST(FilmAnalysisOfOneReaction, InstantaneousWhenTheReactantRunsOut) {
    OneReaction r;
    r.c.RK(1) = 2e9f;
    r.liquid[2] = 0.0005f;      // little B: Ha = 20.9 > 10 Ei, Ei = 1.0536
    const rf::FilmAnalysis a = r.Analyse();
    EXPECT_EQ(a.fastCase, FastCase::Instantaneous);
    EXPECT_NEAR(a.E, 1 + 0.5 * (5.0 / 7.0) * 0.0005 * 3000 / 10, 1e-6);
}

TEST(FilmAnalysisOfOneReaction, SlowRegimeHasNoEnhancement) {
    OneReaction r;
    r.c.RK(1) = 2;
    const rf::FilmAnalysis a = r.Analyse();
    EXPECT_EQ(a.regime, AbsorptionRegime::Slow);
    EXPECT_EQ(a.E, 1.0f);
    r.gas[1] = 0;  // Ei is not formed in the slow regime: no division by the partial pressure
    EXPECT_EQ(r.Analyse().E, 1.0f);
}

TEST(FilmAnalysisOfOneReaction, OrderBelowOneLeavesTheConcentrationFactorAtOne) {
    OneReaction r;
    r.c.order(1, 1) = 0.5f;
    const rf::FilmAnalysis a = r.Analyse();
    const double ha = std::sqrt(2 / 1.5 * 20000.0 * 0.5 * 7e-5) / 0.4;
    EXPECT_NEAR(a.Ha, ha, 1e-5 * ha);
    r.c.order(1, 1) = 2;  // f = x1^(m - 1)
    const double ha2 = std::sqrt(2 / 3.0 * 20000.0 * 0.001 * 0.5 * 7e-5) / 0.4;
    EXPECT_NEAR(r.Analyse().Ha, ha2, 1e-5 * ha2);
}

TEST(FilmAnalysisOfOneReaction, WithoutALiquidReactantTheFilmIsPseudoFirstOrder) {
    OneReaction r;
    r.roles.B = 0;
    r.roles.nuB = 0;
    r.c.STIO(1, 2) = 0;
    r.c.RK(1) = 4e5f;  // Ha with Pi = 1: sqrt(4e5 x 7e-5) / 0.4 = 13.2
    const rf::FilmAnalysis a = r.Analyse();
    EXPECT_FALSE(a.eiFinite);
    EXPECT_EQ(a.fastCase, FastCase::PseudoFirstOrder);
    const double ha = std::sqrt(4e5 * 7e-5) / 0.4;
    EXPECT_NEAR(a.E, ha / std::tanh(ha), 1e-4 * ha);
}

}  // namespace
