#pragma once
// Gauss-Jordan elimination with full pivoting, in place, for one right-hand side
// (double precision).  On return A holds its inverse and b the solution.

#include <vector>

namespace rf {

struct DenseSystem {
    explicit DenseSystem(int n) : n(n), a(static_cast<std::size_t>(n) * n, 0.0), b(static_cast<std::size_t>(n), 0.0) {}
    double& A(int row, int col) { return a[static_cast<std::size_t>(row) * n + col]; }  // 0-based
    int n;
    std::vector<double> a;
    std::vector<double> b;
};

enum class EliminationStatus { Solved, Singular };

// Standard in-place elimination: the largest remaining element is the pivot, rows are
// exchanged to bring it to the diagonal, and the column interchanges are unscrambled at
// the end.  A zero pivot ends the elimination at once (Singular): b is then only partly
// reduced, and A is left as it stands.
EliminationStatus SolveGaussJordanFullPivot(DenseSystem& s);

}  // namespace rf
