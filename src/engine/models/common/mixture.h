#pragma once
// The composition of the current mixture: mole fractions and mean molecular weight.

#include "case/case_data.h"
#include "numeric/checked.h"

namespace rf {

// Sum of amountOf(j) over the components 1..Nc, as a running 32-bit sum rounded after
// every term.  amountOf(j) is a concentration (lbmol/ft3) or a partial pressure (psia).
template <class AmountOf>
float TotalAmount(const CaseData& c, AmountOf&& amountOf) {
    float total = 0;
    for (int j = 1; j <= c.Nc; ++j) total = F32(total + amountOf(j));
    return total;
}

// MoleFraction(j) = amountOf(j) / total for j = 1..Nc, and MeanMolWeight = sum of
// MoleFraction(j) MolWeight(j) (lb/lbmol), a running 32-bit sum rounded after every term.
// A zero total is run-time error 11.
template <class AmountOf>
void SetMixture(CaseData& c, float total, AmountOf&& amountOf) {
    c.MeanMolWeight = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        c.MoleFraction(j) = F32(Div(amountOf(j), total));
        c.MeanMolWeight = F32(c.MeanMolWeight + static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j));
    }
}

}  // namespace rf
