#pragma once
// Dense LU factorisation with partial pivoting and the matching substitution, in 32-bit
// arithmetic, for the Newton steps of the homogeneous CSTR.

#include <cstdint>

#include "case/case_data.h"

namespace rf {

using JacobianMatrix = Arr2<float, 100, 100>;
using PivotVector = Arr1<std::int16_t, 0, 100>;
using ResidualVector = Arr1<float, 0, 100>;

// Factorises A(1..n, 1..n) in place (unit lower factor below the diagonal); perm records
// the row exchanges.  singular = -1 when a pivot is below 1e-10 in magnitude.  An
// arithmetic fault sets RunAborted = -1 without a message.
void LuFactor(CaseData& c, int n, JacobianMatrix& A, PivotVector& perm, int& singular);

// Solves A d = -F with the factors and stores d in NewtonStep(1..n).  An arithmetic
// fault sets RunAborted = -1 without a message.
void LuSolve(CaseData& c, int n, const JacobianMatrix& A, const PivotVector& perm, const ResidualVector& F);

}  // namespace rf
