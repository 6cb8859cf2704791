// The checks of the balance report on terms given by hand: the extent fit, the phase and
// energy closures, and the line a user reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "balance/balance.h"

namespace rf {
namespace {

// A -> B (and an inert C) with 0.3 lbmol/hr of A converted.
BalanceTerms IsomerisationTerms() {
    BalanceTerms t;
    t.names = {"A", "B", "C"};
    t.flowIn = {1.0, 0.0, 2.0};
    t.flowOut = {0.7, 0.3, 2.0};
    t.stoichiometry = {{-1.0}, {1.0}, {0.0}};
    return t;
}

TEST(BalanceChecks, SpeciesFitFindsTheExtentAndWhatNoReactionExplains) {
    BalanceTerms t = IsomerisationTerms();
    BalanceReport r = CheckBalanceTerms(t);
    ASSERT_TRUE(r.checked);
    ASSERT_EQ(r.extents.size(), 1u);
    EXPECT_NEAR(r.extents[0], 0.3, 1e-12);
    EXPECT_LT(r.species, 1e-14);

    // 0.05 lbmol/hr of B lost: the best extent is 0.275 and the residual 0.025 sqrt(2),
    // against an inlet of sqrt(5).
    t.flowOut[1] = 0.25;
    r = CheckBalanceTerms(t);
    EXPECT_NEAR(r.extents[0], 0.275, 1e-12);
    EXPECT_NEAR(r.species, 0.025 * std::sqrt(2.0) / std::sqrt(5.0), 1e-12);

    // No reactions: every change is unexplained.
    t.stoichiometry = {{}, {}, {}};
    r = CheckBalanceTerms(t);
    EXPECT_TRUE(r.extents.empty());
    EXPECT_GT(r.species, 0.1);
}

TEST(BalanceChecks, AReversiblePairEnteredAsTwoReactionsStillCloses) {
    BalanceTerms t = IsomerisationTerms();
    t.stoichiometry = {{-1.0, 1.0}, {1.0, -1.0}, {0.0, 0.0}};
    const BalanceReport r = CheckBalanceTerms(t);
    ASSERT_TRUE(r.checked);
    EXPECT_LT(r.species, 1e-14);
    ASSERT_EQ(r.extents.size(), 2u);
    EXPECT_NEAR(r.extents[0] - r.extents[1], 0.3, 1e-12);
}

TEST(BalanceChecks, EnergyClosesAgainstTheHeatReleasedOrTheWallDuty) {
    struct Case {
        const char* what;
        double outlet, duty, expected;
    };
    // 0.3 lbmol/hr at 1000 BTU/lbmol releases 300 BTU/hr.
    const Case cases[] = {
        {"adiabatic, first law kept", 300.0, 0.0, 0.0},
        {"adiabatic, rise 10 % too high", 330.0, 0.0, 0.1},
        {"cooled, the wall takes it all", 0.0, 300.0, 0.0},
        {"cooled, wall duty counted twice", -300.0, 300.0, 1.0},
        {"adiabatic, three times the first law", 900.0, 0.0, 2.0},
    };
    for (const Case& k : cases) {
        BalanceTerms t = IsomerisationTerms();
        t.energy = EnergyTerms{100.0, 100.0 + k.outlet, k.duty, {1000.0}};
        const BalanceReport r = CheckBalanceTerms(t);
        ASSERT_TRUE(r.energy.has_value()) << k.what;
        EXPECT_NEAR(*r.energy, k.expected, 1e-12) << k.what;
    }
}

TEST(BalanceChecks, PhaseClosureIsTheWorstCrossingSpecies) {
    BalanceTerms t = IsomerisationTerms();
    t.phases = {{"A", 1.0, 0.95}, {"B", 0.0, 0.0}, {"C", 2.0, 2.0}};
    const BalanceReport r = CheckBalanceTerms(t);
    ASSERT_TRUE(r.phases.has_value());
    EXPECT_NEAR(*r.phases, 0.05, 1e-12);
    EXPECT_NEAR(r.Worst(), 0.05, 1e-12);
}

TEST(BalanceChecks, AKnownDeviationIsReportedButNotJudged) {
    BalanceTerms t = IsomerisationTerms();
    t.flowOut = {0.5, 0.5, 2.0};                         // 500 BTU/hr released
    t.energy = EnergyTerms{0.0, 1650.0, 0.0, {1000.0}};  // 3.3 times the first law
    t.knownDeviation = "the bed's heat term";
    const BalanceReport r = CheckBalanceTerms(t);
    EXPECT_NEAR(*r.energy, 2.3, 1e-12);
    EXPECT_LT(r.Worst(), 1e-14);
    const std::string line = BalanceLine(r);
    EXPECT_EQ(line.substr(line.find(", energy")), ", energy 230 % (known deviation: the bed's heat term)");
}

TEST(BalanceChecks, TheLineReadsAsAnEngineerWritesIt) {
    BalanceReport r;
    r.checked = true;
    r.species = 2.2e-7;
    r.energy = 0.003;
    EXPECT_EQ(BalanceLine(r), "Balances: species 2e-7, energy 0.3 %");
    r.phases = 0.00001;
    r.energy = 0.25;
    EXPECT_EQ(BalanceLine(r), "Balances: species 2e-7, phases < 0.01 %, energy 25 %");
    EXPECT_EQ(BalanceLine(BalanceReport{}), "Balances: not checked");
}

TEST(BalanceChecks, TermsThatCannotBeCheckedSaySo) {
    BalanceTerms t = IsomerisationTerms();
    t.flowOut[0] = std::numeric_limits<double>::quiet_NaN();
    BalanceReport r = CheckBalanceTerms(t);
    EXPECT_FALSE(r.checked);
    EXPECT_EQ(BalanceLine(r), "Balances: not checked (the run's numbers are not all finite)");

    t = IsomerisationTerms();
    t.stoichiometry.pop_back();
    EXPECT_FALSE(CheckBalanceTerms(t).checked);
    EXPECT_FALSE(CheckBalanceTerms(BalanceTerms{}).checked);
}

}  // namespace
}  // namespace rf
