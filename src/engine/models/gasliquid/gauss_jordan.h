#pragma once
// Gauss-Jordan elimination of the column models' Newton systems, with their freezing
// rule: an equation whose unknown has converged is not eliminated into, and the columns
// and right-hand sides of converged unknowns keep what earlier passes left in them.
//
// The augmented matrix has n rows and n + 1 columns (the right-hand side last), indices
// from 1.  For each column c in order the pivot is the first row r >= c with a non-zero
// entry in column c (no search for the largest); rows r and c are exchanged, row c is
// divided by the pivot and column c is eliminated from every other row whose unknown is
// not converged.  Afterwards the right-hand side of row k is the step of unknown k.

#include <cstddef>
#include <vector>

#include "numeric/checked.h"

namespace rf {

template <class T>
class AugmentedMatrix {
public:
    void Resize(int n) {
        n_ = n;
        a_.assign(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 2), T(0));
    }
    int Size() const { return n_; }
    T& operator()(int r, int c) { return a_[static_cast<std::size_t>(r) * static_cast<std::size_t>(n_ + 2) + static_cast<std::size_t>(c)]; }
    T operator()(int r, int c) const { return a_[static_cast<std::size_t>(r) * static_cast<std::size_t>(n_ + 2) + static_cast<std::size_t>(c)]; }

private:
    int n_ = 0;
    std::vector<T> a_;
};

// False when a column has no pivot.  Arithmetic overflow raises its run-time error.
template <class T>
bool GaussJordanWithFrozenRows(AugmentedMatrix<T>& A, const std::vector<char>& converged) {
    const int n = A.Size();
    ClearFpFlags();
    for (int c = 1; c <= n; ++c) {
        int p = c;
        while (p <= n && A(p, c) == T(0)) ++p;
        if (p > n) return false;
        if (p != c) {
            for (int k = 1; k <= n + 1; ++k) std::swap(A(p, k), A(c, k));
        }
        // Each operation in double, rounded to the matrix's width at the store.
        const double pivot = A(c, c);
        for (int k = 1; k <= n + 1; ++k) A(c, k) = static_cast<T>(static_cast<double>(A(c, k)) / pivot);
        for (int r = 1; r <= n; ++r) {
            if (r == c || converged[static_cast<std::size_t>(r)]) continue;
            const double m = A(r, c);
            if (m == 0) continue;  // subtracting a zero multiple changes nothing
            for (int k = 1; k <= n + 1; ++k) A(r, k) = static_cast<T>(static_cast<double>(A(r, k)) - m * A(c, k));
        }
    }
    CheckFpFlags();
    return true;
}

}  // namespace rf
