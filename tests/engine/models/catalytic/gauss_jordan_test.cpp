/*
 * Checks that the full-pivot Gauss-Jordan solver leaves the solution in b and the inverse in A,
 * and that it reports a singular matrix.
 */
#include <gtest/gtest.h>

#include "models/catalytic/gauss_jordan.h"

namespace {

TEST(GaussJordanFullPivot, SolvesAndInverts) {
    // A x = b with x = (1, -2, 3); the pivots force row and column interchanges.
    const double A[3][3] = {{0, 2, 1}, {1e-3, 4, -1}, {5, 1, 0}};
    const double x[3] = {1, -2, 3};
    rf::DenseSystem s(3);
    for (int i = 0; i < 3; ++i) {
        s.b[static_cast<std::size_t>(i)] = 0;
        for (int j = 0; j < 3; ++j) {
            s.A(i, j) = A[i][j];
            // b is built as A times the known x, so an exact solver must return x to rounding.
            s.b[static_cast<std::size_t>(i)] += A[i][j] * x[j];
        }
    }
    ASSERT_EQ(rf::SolveGaussJordanFullPivot(s), rf::EliminationStatus::Solved);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.b[static_cast<std::size_t>(i)], x[i], 1e-12) << i;
    // A holds the inverse: A^-1 A = I.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            // s.A now holds the inverse, so it is multiplied against the untouched copy of A.
            for (int k = 0; k < 3; ++k) sum += s.A(i, k) * A[k][j];
            EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-12) << i << "," << j;
        }
}

TEST(GaussJordanFullPivot, SingularMatrixStopsEarly) {
    rf::DenseSystem s(2);
    s.A(0, 0) = 1;
    s.A(0, 1) = 2;
    s.A(1, 0) = 2;
    // Row two is twice row one, so after the first pivot no nonzero pivot remains.
    s.A(1, 1) = 4;
    s.b = {1, 1};
    EXPECT_EQ(rf::SolveGaussJordanFullPivot(s), rf::EliminationStatus::Singular);
}

}  // namespace
