#pragma once
// The composition of the current mixture: mole fractions and mean molecular weight.

#include "case/case_data.h"
#include "numeric/checked.h"

namespace rf {

// How a sum over the components is rounded: a running sum "S = S + ..." keeps 32 bits
// after every term; a sum written as one formula is taken in double and rounded once.
enum class SumRounding { EachTerm, Once };

// Sum of amountOf(j) over the components 1..Nc.  amountOf(j) is a concentration
// (lbmol/ft3) or a partial pressure (psia).
template <class AmountOf>
float TotalAmount(const CaseData& c, AmountOf&& amountOf, SumRounding rounding = SumRounding::EachTerm) {
    if (rounding == SumRounding::Once) {
        double total = 0;
        for (int j = 1; j <= c.Nc; ++j) total += amountOf(j);
        return F32(total);
    }
    float total = 0;
    for (int j = 1; j <= c.Nc; ++j) total = F32(total + amountOf(j));
    return total;
}

// MoleFraction(j) = amountOf(j) / total for j = 1..Nc, and MeanMolWeight = sum of
// MoleFraction(j) MolWeight(j) (lb/lbmol), rounded as `rounding` says.
// A zero total is run-time error 11.
template <class AmountOf>
void SetMixture(CaseData& c, float total, AmountOf&& amountOf, SumRounding rounding = SumRounding::EachTerm) {
    c.MeanMolWeight = 0;
    double once = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        c.MoleFraction(j) = F32(Div(amountOf(j), total));
        const double term = static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
        if (rounding == SumRounding::Once) {
            once += term;
        } else {
            c.MeanMolWeight = F32(c.MeanMolWeight + term);
        }
    }
    if (rounding == SumRounding::Once) c.MeanMolWeight = F32(once);
}

}  // namespace rf
