#pragma once
// The composition of the current mixture: mole fractions and mean molecular weight.

#include "case/case_data.h"
#include "numeric/checked.h"

namespace rf {

// How a model's equations write the mean molecular weight: as one "sum of" formula,
// evaluated in double and rounded once at the store (most models), or as the running sum
// "MeanMolWeight = MeanMolWeight + MoleFraction(j) MolWeight(j)", rounded after every
// term (the homogeneous plug-flow model).
enum class MeanWeightSum { OneFormula, RunningSum };

// Sum of amountOf(j) over the components 1..Nc: one formula in double, rounded once.
// amountOf(j) is a concentration (lbmol/ft3) or a partial pressure (psia).
template <class AmountOf>
float TotalAmount(const CaseData& c, AmountOf&& amountOf) {
    double sum = 0;
    for (int j = 1; j <= c.Nc; ++j) sum += amountOf(j);
    return F32(sum);
}

// MoleFraction(j) = amountOf(j) / total for j = 1..Nc, and MeanMolWeight = sum of
// MoleFraction(j) MolWeight(j) (lb/lbmol) in the model's form.  A zero total is run-time
// error 11.
template <class AmountOf>
void SetMixture(CaseData& c, float total, AmountOf&& amountOf, MeanWeightSum form = MeanWeightSum::OneFormula) {
    if (form == MeanWeightSum::RunningSum) {
        c.MeanMolWeight = 0;
        for (int j = 1; j <= c.Nc; ++j) {
            c.MoleFraction(j) = F32(Div(amountOf(j), total));
            c.MeanMolWeight = F32(c.MeanMolWeight + static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j));
        }
        return;
    }
    double meanMolWeight = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        c.MoleFraction(j) = F32(Div(amountOf(j), total));
        meanMolWeight += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(meanMolWeight);
}

}  // namespace rf
