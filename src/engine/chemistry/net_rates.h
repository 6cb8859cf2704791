#pragma once
// Net formation rates of the components from the rates of the individual reactions,
// with the one run-time check of the stoichiometric input.

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"

namespace rf {

// R_net(j) = sum over reactions of RR(i) * STIO(i, j) / (STIO(i, k) * KeySign), with k the
// key component |Lm_R(i)| and KeySign -1 when the rate counts the key disappearing, for the
// components of the point's range.  The sulfuric-acid law counts its rate per mole of SO2
// consumed (Lm_R(1) = -1 is stored).
// A reaction whose key component does not take part shows " Incorrect Input In
// Stoichiometry Data !!!" and sets RunAborted = -1.  Guarded: an arithmetic fault is
// reported and the routine returns normally.
void ComputeNetRates(CaseData& c, Messages& ui, const KineticsPoint& at);

// Text of the stoichiometry message (begins with one blank).
inline constexpr const char* kStoichiometryMessage = " Incorrect Input In Stoichiometry Data !!!";

}  // namespace rf
