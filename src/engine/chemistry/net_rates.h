#pragma once
// Net formation rates of the components from the rates of the individual reactions,
// with the one run-time check of the stoichiometric input.

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

// R_net(j) = sum over reactions of RR(i) * STIO(i, j) / (STIO(i, k) * KeySign), with k the
// key component |Lm_R(i)| and KeySign -1 when the rate counts the key disappearing.
// A reaction whose key component does not take part shows " Incorrect Input In
// Stoichiometry Data !!!" and sets RunAborted = -1.  Guarded: an arithmetic fault is
// reported and the routine returns normally.
void ComputeNetRates(CaseData& c, Messages& ui);

// Text of the stoichiometry message (begins with one blank).
inline constexpr const char* kStoichiometryMessage = " Incorrect Input In Stoichiometry Data !!!";

}  // namespace rf
