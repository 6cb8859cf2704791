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
