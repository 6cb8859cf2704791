// Mole fractions and mean molecular weight of a mixture, against a hand calculation.

#include <gtest/gtest.h>

#include "models/common/mixture.h"
#include "../model_test_support.h"

namespace {

TEST(Mixture, FractionsAndMeanMolecularWeight) {
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.Nc = 3;
    c.MolWeight(1) = 10;
    c.MolWeight(2) = 30;
    c.MolWeight(3) = 44;
    const float amount[] = {0.01f, 0.03f, 0.0f};  // lbmol/ft3
    const auto amountOf = [&](int j) { return amount[j - 1]; };
    const float total = rf::TotalAmount(c, amountOf);
    EXPECT_FLOAT_EQ(total, 0.04f);
    rf::SetMixture(c, total, amountOf);
    EXPECT_FLOAT_EQ(c.MoleFraction(1), 0.25f);
    EXPECT_FLOAT_EQ(c.MoleFraction(2), 0.75f);
    EXPECT_EQ(c.MoleFraction(3), 0.0f);
    EXPECT_FLOAT_EQ(c.MeanMolWeight, 0.25f * 10 + 0.75f * 30);  // 25 lb/lbmol
}

// Terms of 5E+07, 1.5 and 1.5 lb/lbmol: a 32-bit running sum drops each 1.5 (the float
// spacing near 5E+07 is 4), one formula rounds 50000003 once, to 50000004.
TEST(Mixture, OneFormulaRoundsOnceRunningSumRoundsEveryTerm) {
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.Nc = 3;
    c.MolWeight(1) = 1e8f;
    c.MolWeight(2) = 6;
    c.MolWeight(3) = 6;
    const float amount[] = {0.5f, 0.25f, 0.25f};
    const auto amountOf = [&](int j) { return amount[j - 1]; };
    rf::SetMixture(c, 1.0f, amountOf, rf::SumRounding::Once);
    EXPECT_EQ(c.MeanMolWeight, 50000004.0f);
    rf::SetMixture(c, 1.0f, amountOf, rf::SumRounding::EachTerm);
    EXPECT_EQ(c.MeanMolWeight, 50000000.0f);
}

TEST(Mixture, EmptyMixtureIsDivideByZero) {
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.Nc = 2;
    try {
        rf::SetMixture(c, 0.0f, [](int) { return 0.0f; });
        FAIL() << "no error";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

}  // namespace
