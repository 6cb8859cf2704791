#include <gtest/gtest.h>

#include "chemistry/heat_terms.h"
#include "../models/model_test_support.h"

namespace {

using rftest::NewCaseOf;

// A + B -> C with Cp polynomials that change over the reaction.
rf::CaseData HeatCase() {
    rf::CaseData c = NewCaseOf(1, 1);
    c.Nc = 3;
    c.NR = 2;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.Lm_R(1) = -1;
    c.HeatOfReaction(1) = -20000;
    c.RR(1) = 0.01f;
    const float cp[4][5] = {{}, {0, 7, 0.002f, 1e-6f, 2e-9f}, {0, 8, 0.001f, 0, 0}, {0, 12, 0.004f, 2e-6f, 0}};
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 4; ++k) c.CpCoeff(j, k) = cp[j][k];
    // Reaction 2 has no heat effect whatever its Cp change.
    c.STIO(2, 1) = -1;
    c.STIO(2, 3) = 2;
    c.Lm_R(2) = -1;
    c.RR(2) = 5;
    c.HeatOfReaction(2) = 0;
    c.MoleFraction(1) = 0.5f;
    c.MoleFraction(2) = 0.3f;
    c.MoleFraction(3) = 0.2f;
    return c;
}

TEST(HeatTerms, ReferenceTemperatureKeepsTheStandardHeat) {
    rf::CaseData c = HeatCase();
    float cpm = 0, g = 0;
    rf::RecordingMessages ui;
    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 68.0f, cpm, g);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(c.HeatOfReactionT(1), -20000.0f);
    EXPECT_EQ(c.HeatOfReactionT(2), 0.0f);
    EXPECT_FLOAT_EQ(g, -20000.0f * 0.01f * 60);
}

TEST(HeatTerms, CorrectionWithTheCpChange) {
    rf::CaseData c = HeatCase();
    float cpm = 0, g = 0;
    rf::RecordingMessages ui;
    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 500.0f, cpm, g);
    // dCp = -3 + 0.001 T + 1e-6 T^2 - 2e-9 T^3, integrated from 68 to 500 F by hand.
    const double t = 500, r = 68;
    const double dH = -20000 - 3 * (t - r) + 0.001 * (t * t - r * r) / 2 + 1e-6 * (t * t * t - r * r * r) / 3 -
                      2e-9 * (t * t * t * t - r * r * r * r) / 4;
    EXPECT_NEAR(c.HeatOfReactionT(1), dH, 0.05);
    EXPECT_EQ(c.HeatOfReactionT(2), 0.0f);
    EXPECT_NEAR(g, dH * 0.01 * 60, 0.05);
    const double cpA = 7 + 0.002 * t + 1e-6 * t * t + 2e-9 * t * t * t, cpB = 8 + 0.001 * t,
                 cpC = 12 + 0.004 * t + 2e-6 * t * t;
    EXPECT_NEAR(cpm, 0.5 * cpA + 0.3 * cpB + 0.2 * cpC, 1e-4);
}

TEST(HeatTerms, NoCpDataGivesZeroMixtureCp) {
    rf::CaseData c = HeatCase();
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 4; ++k) c.CpCoeff(j, k) = 0;
    float cpm = 5, g = 0;
    rf::RecordingMessages ui;
    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 700.0f, cpm, g);
    EXPECT_EQ(c.HeatOfReactionT(1), -20000.0f);
    EXPECT_EQ(cpm, 0.0f);
}

TEST(HeatTerms, SulfuricAcidAt68And800F) {
    rf::CaseData c = NewCaseOf(3, 12);
    c.Nc = 3;
    c.NR = 1;
    c.HeatOfReaction(1) = -42000;
    c.RR(1) = 0.002f;
    float cpm = 0, g = 0;
    rf::RecordingMessages ui;
    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 800.0f, cpm, g);  // 700 K
    EXPECT_NEAR(c.HeatOfReactionT(1), 1.827 * (-24097 - 182 + 828.1 + 214.2857), 0.05);
    EXPECT_NEAR(c.HeatOfReactionT(1), -42453.3, 0.05);
    EXPECT_FLOAT_EQ(g, c.HeatOfReactionT(1) * 0.002f);  // no factor 60 (and 0.9 x 0)

    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 68.0f, cpm, g);  // 293.333 K
    const double tk = 528.0 / 1.8;
    EXPECT_NEAR(c.HeatOfReactionT(1), 1.827 * (-24097 - 0.26 * tk + 0.00169 * tk * tk + 1.5e5 / tk), 0.05);
}

}  // namespace

namespace {

// The mixture heat capacity is one sum over the components, rounded once: two terms of
// 3e-8 next to 1 are lost one by one in 32 bits but not together (6e-8 is above half a
// unit in the last place of 1).
TEST(HeatTerms, MixtureHeatCapacityIsRoundedOnce) {
    rf::CaseData c = NewCaseOf(1, 1);
    c.Nc = 3;
    c.NR = 0;
    const float cp[4] = {0, 1, 3e-8f, 3e-8f};
    for (int j = 1; j <= 3; ++j) {
        c.CpCoeff(j, 1) = cp[j];
        c.MoleFraction(j) = 1;
    }
    float cpm = 0, g = 0;
    rf::RecordingMessages ui;
    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 68.0f, cpm, g);
    EXPECT_EQ(cpm, static_cast<float>(1.0 + 2.0 * static_cast<double>(3e-8f)));
    EXPECT_GT(cpm, 1.0f);
}

}  // namespace

namespace {

// The heat of reaction is per lbmol of the key component, the Cp change per reaction as
// written: the correction from 68 F is the Cp change over the key's moles per reaction.
// 2A -> B, dCp = -2 Cp_A + Cp_B per reaction; Cp_A = 30 + 0.01 T, Cp_B = 58 + 0.03 T.
TEST(HeatTerms, CorrectionIsPerMoleOfTheKeyComponent) {
    struct Case {
        const char* what;
        float stioA, stioB;
        std::int16_t key;
        double perKey;  // moles of the key per reaction as written
    };
    const Case cases[] = {
        {"2A -> B, key A disappearing", -2, 1, -1, 2},
        {"2A -> B, key B formed", -2, 1, 2, 1},
        {"4A -> 2B, key B formed", -4, 2, 2, 2},
        {"A -> B/2, key A", -1, 0.5f, -1, 1},
        {"key outside the components: as written", -2, 1, 9, 1},
    };
    for (const Case& k : cases) {
        rf::CaseData c = NewCaseOf(2, 3);
        c.Nc = 2;
        c.NR = 1;
        c.STIO(1, 1) = k.stioA;
        c.STIO(1, 2) = k.stioB;
        c.Lm_R(1) = k.key;
        c.HeatOfReaction(1) = -8000;
        c.RR(1) = 0.02f;
        c.CpCoeff(1, 1) = 30;
        c.CpCoeff(1, 2) = 0.01f;
        c.CpCoeff(2, 1) = 58;
        c.CpCoeff(2, 2) = 0.03f;
        c.MoleFraction(1) = 1;
        for (const double t : {68.0, 300.0, 650.0}) {
            float cpm = 0, g = 0;
            rf::RecordingMessages ui;
            rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), static_cast<float>(t), cpm, g);
            EXPECT_TRUE(ui.entries.empty()) << k.what;
            const double da = k.stioA * 30.0 + k.stioB * 58.0;
            const double db = k.stioA * static_cast<double>(0.01f) + k.stioB * static_cast<double>(0.03f);
            const double integral = da * (t - 68) + db * (t * t - 68 * 68) / 2;
            EXPECT_NEAR(c.HeatOfReactionT(1), -8000 + integral / k.perKey, 0.01) << k.what << " at " << t;
            if (t == 68) EXPECT_EQ(c.HeatOfReactionT(1), -8000.0f) << k.what;
            EXPECT_NEAR(g, c.HeatOfReactionT(1) * 0.02 * 60, 0.01) << k.what;
        }
    }
}

// Without heat capacities there is nothing to correct, whatever the key's coefficient.
TEST(HeatTerms, KeyCoefficientLeavesTheUncorrectedHeatAlone) {
    rf::CaseData c = NewCaseOf(2, 3);
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -2;
    c.STIO(1, 2) = 1;
    c.Lm_R(1) = -1;
    c.HeatOfReaction(1) = -8000;
    float cpm = 0, g = 0;
    rf::RecordingMessages ui;
    rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), 400.0f, cpm, g);
    EXPECT_EQ(c.HeatOfReactionT(1), -8000.0f);
    EXPECT_EQ(cpm, 0.0f);
}

}  // namespace
