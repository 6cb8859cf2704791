/*
 * Tests the dense LU routines on systems built from a known x. F is set to -A·x, LuFactor runs
 * first and its pivot vector goes to LuSolve, whose step must equal x. The tests cover partial
 * pivoting choices, sums exact in 32 bits, singular matrices near a 1e-10 pivot threshold, and
 * overflow reported as a Fault status rather than thrown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numeric/dense_lu.h"

namespace {

using rf::JacobianMatrix;
using rf::LuStatus;
using rf::PivotVector;
using rf::ResidualVector;
using rf::StepVector;

// A x = b with a known x; the routines are given F = -b and must return x.
struct LinearCase {
    const char* name;
    std::vector<std::vector<float>> a;
    std::vector<float> x;
    // This is checked against perm(1) after factoring.
    int firstPivotRow;  // the row exchanged into row 1
};

TEST(DenseLu, SolvesKnownSystemsWithPartialPivoting) {
    // Column 1 decides the first pivot. 4 beats 0.5 and -2, so row 2 is chosen; only row 4 is
    // nonzero in the zero-diagonal case; and |2| = |-2| keeps row 1.
    const LinearCase cases[] = {
        {"one equation", {{4}}, {-2.5f}, 1},
        {"largest pivot below", {{0.5f, 2, 1}, {4, 1, -1}, {-2, 3, 2}}, {1, -2, 3}, 2},
        {"zero on the diagonal", {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 2}, {3, 0, 0, 0}}, {1, 2, 3, 4}, 4},
        {"first of equal pivots wins", {{2, 1}, {-2, 1}}, {0.5f, 3}, 1},
    };
    for (const auto& lc : cases) {
        SCOPED_TRACE(lc.name);
        const int n = static_cast<int>(lc.x.size());
        JacobianMatrix A;
        PivotVector perm;
        ResidualVector F;
        StepVector step;
        // Indices are 1-based. The sum b is accumulated in double, so F is rounded only once.
        for (int i = 0; i < n; ++i) {
            double b = 0;
            for (int j = 0; j < n; ++j) {
                A(i + 1, j + 1) = lc.a[i][j];
                b += static_cast<double>(lc.a[i][j]) * lc.x[j];
            }
            F(i + 1) = static_cast<float>(-b);
        }
        ASSERT_EQ(rf::LuFactor(n, A, perm), LuStatus::Ok);
        EXPECT_EQ(perm(1), lc.firstPivotRow);
        ASSERT_EQ(rf::LuSolve(n, A, perm, F, step), LuStatus::Ok);
        for (int i = 1; i <= n; ++i) EXPECT_NEAR(step(i), lc.x[i - 1], 1e-5) << i;
    }
}

TEST(DenseLu, SubstitutionsRoundEachSumOnce) {
    // Systems whose solutions are exact in 32 bits, while a substitution that rounded
    // after every term would lose the 1 next to 2^25 (which needs 26 bits).
    const float big = 33554432.0f;  // 2^25
    const LinearCase cases[] = {
        {"forward: d3 = 1 - (2^25 - 2^25)", {{1, 0, 0}, {0, 1, 0}, {1, 1, 1}}, {big, -big, 1}, 1},
        {"back: d1 = 1 - (2^25 - 2^25)", {{1, 1, 1}, {0, 1, 0}, {0, 0, 1}}, {1, big, -big}, 1},
    };
    for (const auto& lc : cases) {
        SCOPED_TRACE(lc.name);
        JacobianMatrix A;
        PivotVector perm;
        ResidualVector F;
        StepVector step;
        for (int i = 0; i < 3; ++i) {
            double b = 0;
            for (int j = 0; j < 3; ++j) {
                A(i + 1, j + 1) = lc.a[i][j];
                b += static_cast<double>(lc.a[i][j]) * lc.x[j];
            }
            F(i + 1) = static_cast<float>(-b);
        }
        ASSERT_EQ(rf::LuFactor(3, A, perm), LuStatus::Ok);
        ASSERT_EQ(rf::LuSolve(3, A, perm, F, step), LuStatus::Ok);
        // Exact equality, since every true solution is representable in float.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(step(i), lc.x[i - 1]) << i;
    }
}

TEST(DenseLu, SingularMatricesAreReported) {
    struct SingularCase {
        const char* name;
        std::vector<std::vector<float>> a;
    };
    // In the last case both column-1 entries have magnitude 5e-11, so no row reaches the
    // threshold.
    const SingularCase cases[] = {
        {"dependent rows", {{1, 2}, {2, 4}}},
        {"zero column", {{0, 1}, {0, 3}}},
        {"last pivot below 1e-10", {{1, 0}, {0, 5e-11f}}},
        {"first pivot below 1e-10", {{5e-11f, 1}, {-5e-11f, 1}}},
    };
    for (const auto& sc : cases) {
        SCOPED_TRACE(sc.name);
        JacobianMatrix A;
        PivotVector perm;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) A(i + 1, j + 1) = sc.a[i][j];
        EXPECT_EQ(rf::LuFactor(2, A, perm), LuStatus::Singular);
    }
    JacobianMatrix A;
    PivotVector perm;
    A(1, 1) = 1e-9f;  // small but above the threshold
    EXPECT_EQ(rf::LuFactor(1, A, perm), LuStatus::Ok);
}

TEST(DenseLu, ArithmeticFaultsAreReportedNotThrown) {
    JacobianMatrix A;
    PivotVector perm;
    A(1, 1) = 1;
    // Eliminating with the multiplier -1 adds the two 3e38 entries. The resulting 6e38 exceeds the
    // float maximum of about 3.4e38.
    A(1, 2) = 3e38f;
    A(2, 1) = -1;
    A(2, 2) = 3e38f;  // the elimination gives 6e38, beyond 32 bits
    EXPECT_EQ(rf::LuFactor(2, A, perm), LuStatus::Fault);

    JacobianMatrix B;
    B(1, 1) = 1e-5f;
    PivotVector p1;
    ASSERT_EQ(rf::LuFactor(1, B, p1), LuStatus::Ok);
    ResidualVector F;
    StepVector step;
    // The solve divides -3e38 by 1e-5, giving -3e43, which overflows float.
    F(1) = 3e38f;
    EXPECT_EQ(rf::LuSolve(1, B, p1, F, step), LuStatus::Fault);

    // A size past kMaxLinearSize is reported as Fault, not Singular.
    EXPECT_EQ(rf::LuFactor(rf::kMaxLinearSize + 1, A, perm), LuStatus::Fault) << "no slots for that size";
}

}  // namespace
