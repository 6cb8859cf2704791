/*
 * Factors a square float matrix in place by elimination with partial pivoting, then solves with
 * the factors. LuFactor leaves the multipliers below the diagonal, U on and above it, and the row
 * order in perm; LuSolve needs that same n, A and perm. A run-time fault in either one comes back
 * as LuStatus::Fault instead of an exception.
 */
#include "numeric/dense_lu.h"

#include <cmath>
#include <utility>

#include "numeric/checked.h"

namespace rf {
namespace {

constexpr double kPivotThreshold = 1e-10;

// Runs body; a run-time fault becomes LuStatus::Fault instead of crossing the boundary.
template <class Body>
LuStatus Trapped(Body&& body) {
    // Clearing on entry keeps a flag left by earlier code from faulting this call, and clearing
    // after a fault gives the next call a clean start.
    ClearFpFlags();
    try {
        return body();
    } catch (const RunError&) {
        ClearFpFlags();
        return LuStatus::Fault;
    }
}

}  // namespace

LuStatus LuFactor(int n, JacobianMatrix& A, PivotVector& perm) {
    return Trapped([&] {
        for (int i = 1; i <= n; ++i) perm(i) = static_cast<std::int16_t>(i);
        for (int k = 1; k <= n - 1; ++k) {
            int p = k;
            for (int i = k + 1; i <= n; ++i)
                if (std::fabs(A(p, k)) < std::fabs(A(i, k))) p = i;  // the first largest wins
            // A column whose largest remaining entry is smaller than 1e-10 is reported singular
            // before anything is divided by it.
            if (std::fabs(A(p, k)) < kPivotThreshold) return LuStatus::Singular;
            if (p != k) {
                std::swap(perm(k), perm(p));
                // Whole rows are swapped, including the multipliers already stored, so L stays in
                // step with perm.
                for (int j = 1; j <= n; ++j) std::swap(A(k, j), A(p, j));
            }
            for (int i = k + 1; i <= n; ++i) {
                if (A(i, k) == 0.0f) continue;
                A(i, k) = F32(Div(A(i, k), A(k, k)));
                for (int j = k + 1; j <= n; ++j)
                    A(i, j) = F32(A(i, j) - static_cast<double>(A(i, k)) * A(k, j));
            }
        }
        // The loop stops at n - 1, so the last pivot is checked here; for n = 1 this is the only
        // check.
        if (std::fabs(A(n, n)) < kPivotThreshold) return LuStatus::Singular;
        return LuStatus::Ok;
    });
}

LuStatus LuSolve(int n, const JacobianMatrix& A, const PivotVector& perm, const ResidualVector& F, StepVector& step) {
    return Trapped([&] {
        // Each substitution is one formula: the sum is taken in double and the result
        // rounded once, where it is stored.
        ResidualVector y;
        // Reading F through perm applies the row swaps, and the minus sign makes step solve A step
        // = -F.
        for (int i = 1; i <= n; ++i) y(i) = -F(perm(i));
        for (int j = 2; j <= n; ++j) {
            double sum = 0;
            for (int k = 1; k <= j - 1; ++k) sum += static_cast<double>(A(j, k)) * y(k);
            y(j) = F32(y(j) - sum);
        }
        step(n) = F32(Div(y(n), A(n, n)));
        for (int i = n - 1; i >= 1; --i) {
            double sum = 0;
            for (int j = i + 1; j <= n; ++j) sum += static_cast<double>(A(i, j)) * step(j);
            step(i) = F32(Div(y(i) - sum, A(i, i)));
        }
        return LuStatus::Ok;
    });
}

}  // namespace rf
