#pragma once
// Dense LU factorisation with partial pivoting and the matching forward and back
// substitution, in 32-bit arithmetic: the linear step of the Newton iteration with a
// forward-difference Jacobian.  Indices run 1..n (slot 0 unused), n at most
// kMaxLinearSize.  No case data: the routines report through their status.

#include <cstdint>

#include "numeric/arrays.h"

namespace rf {

inline constexpr int kMaxLinearSize = 100;

using JacobianMatrix = Arr2<float, kMaxLinearSize, kMaxLinearSize>;  // (row, column)
using PivotVector = Arr1<std::int16_t, 0, kMaxLinearSize>;
using ResidualVector = Arr1<float, 0, kMaxLinearSize>;
using StepVector = Arr1<float, 0, kMaxLinearSize>;

enum class LuStatus {
    Ok,
    Singular,  // a pivot below 1e-10 in magnitude
    Fault,     // an arithmetic fault (overflow, division by zero, index beyond the slots)
};

// Factorises A(1..n, 1..n) in place: the unit lower factor below the diagonal, the upper
// factor on and above it.  The pivot of column k is the first row of largest magnitude
// at or below k; perm records the row exchanges.
LuStatus LuFactor(int n, JacobianMatrix& A, PivotVector& perm);

// Solves A d = -F with the factors of LuFactor and stores d in step(1..n).
LuStatus LuSolve(int n, const JacobianMatrix& A, const PivotVector& perm, const ResidualVector& F, StepVector& step);

}  // namespace rf
