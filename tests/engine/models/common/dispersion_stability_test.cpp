#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "models/common/dispersion_stability.h"

namespace {

// The spurious root of the upwind march, D / (D - u dz), inside the unit circle exactly
// when the step count is at most the largest stable one.
TEST(DispersionStability, TheLargestStableStepCountKeepsTheSpuriousRootInsideTheCircle) {
    struct Row { double u, D, length; };
    for (const Row r : {Row{10, 1, 5}, Row{3.5, 0.2, 12}, Row{600, 40, 8}, Row{1, 0.25, 1}}) {
        const long n = rf::LargestStableStepCount(r.u, r.D, r.length);
        ASSERT_GE(n, 1);
        const auto root = [&](long steps) { return std::fabs(r.D / (r.D - r.u * r.length / steps)); };
        EXPECT_LT(root(n), 1.0) << r.u << " " << r.D;
        EXPECT_GE(root(n + 1), 1.0 - 1e-12) << r.u << " " << r.D;
    }
    EXPECT_EQ(rf::LargestStableStepCount(1, 0.25, 1), 1) << "u dz = 2 D at two steps is unstable";
    EXPECT_GT(rf::LargestStableStepCount(1, 0, 1), 1000000) << "no dispersion";
    EXPECT_EQ(rf::LargestStableStepCount(0, 1, 1), 0) << "no flow";
}

TEST(DispersionStability, TheMessageNamesTheComponentAndTheLargestStableCount) {
    const std::vector<rf::DispersionOfComponent> comps{{"A", 0.1}, {"B", 2.0}, {"C", 5.0}};
    EXPECT_EQ(rf::UnstableDispersionMessage(10, 5, 4, comps), "");
    const std::string text = rf::UnstableDispersionMessage(10, 5, 5, comps);
    EXPECT_EQ(text, "The axial dispersion march is unstable with 5 steps: for component C, u x step = 10 "
                    "is not above 2 x D = 10. Use at most 4 steps (H), or plug flow.");
    EXPECT_NE(rf::UnstableDispersionMessage(0, 5, 5, comps).find("No step count is stable"), std::string::npos);
    EXPECT_EQ(rf::UnstableDispersionMessage(10, 5, 1e30, {{"A", 0.0}}), "") << "no dispersion: any step count";
}

// With a first-order term K the march C+ (D - u dz) = -D C- + (2 D - u dz + K dz^2) C has
// characteristic roots from (D - u dz) r^2 - (2 D - u dz + K dz^2) r + D = 0: every step
// count in the window keeps both inside the unit circle, the counts just outside do not.
TEST(DispersionStability, AFirstOrderTermNarrowsTheStableWindowToTheRootsInsideTheCircle) {
    struct Row { double u, D, K, length; };
    for (const Row r : {Row{0.18, 0.387, 0.00694, 609.6}, Row{10, 1, 0.5, 5}, Row{2, 0.05, 0.3, 40}}) {
        const rf::StableStepCounts s = rf::StableStepCountsOf(r.u, r.D, r.K, r.length);
        ASSERT_GE(s.largest, s.smallest);
        const auto largestRoot = [&](long steps) {
            const double dz = r.length / steps, a = r.D - r.u * dz, b = -(2 * r.D - r.u * dz + r.K * dz * dz);
            const std::complex<double> disc = std::sqrt(std::complex<double>(b * b - 4 * a * r.D));
            return std::max(std::abs((-b + disc) / (2 * a)), std::abs((-b - disc) / (2 * a)));
        };
        EXPECT_LE(largestRoot(s.largest), 1.0 + 1e-12) << r.u;
        EXPECT_LE(largestRoot(s.smallest), 1.0 + 1e-12) << r.u;
        EXPECT_GT(largestRoot(s.largest + 1), 1.0) << r.u;
        if (s.smallest > 1) EXPECT_GT(largestRoot(s.smallest - 1), 1.0) << r.u;
    }
    // K = 0 is the window of the march without the term.
    const rf::StableStepCounts plain = rf::StableStepCountsOf(10, 1, 0, 5);
    EXPECT_EQ(plain.smallest, 1);
    EXPECT_EQ(plain.largest, rf::LargestStableStepCount(10, 1, 5));
}

}  // namespace
