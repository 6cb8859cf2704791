#pragma once
// Heat of reaction at temperature and the mixture heat capacity, for the energy balances.

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"

namespace rf {

// At T (deg F): HeatOfReactionT(i) = HeatOfReaction(i) corrected from 68 F with the
// components' Cp polynomials, dH(T) = dH(68) + integral from 68 to T of dCp dT / |STIO(i, k)|
// in BTU per lbmol of the key component k (0 stays 0); HeatGeneration = sum of HeatOfReactionT(i) RR(i)
// x 60 (BTU/ft3-hr from rates per minute; the sulfuric-acid law uses its own heat of
// reaction and no factor 60); MixtureCp = sum of MoleFraction(j) Cp_j(T) (BTU/lbmol-F).
// Sums over the components of the point's range.  Guarded: on a fault the outputs keep
// what was computed so far.
void ComputeHeatTerms(CaseData& c, Messages& ui, const KineticsPoint& at, float T, float& MixtureCp,
                      float& HeatGeneration);

// |STIO(i, k)| of reaction i's key component k = |Lm_R(i)|: the moles of the key per
// reaction as written, which turns the reaction's Cp change into one per lbmol of the key.
// 1 when k is not one of the components 1..nComp or does not take part.
double KeyCoefficientMagnitude(const CaseData& c, int i, int nComp);

// Cp of component j at T (deg F): a + bT + cT^2 + dT^3 with a..d in CpCoeff(j, 1..4).
double ComponentCp(const CaseData& c, int j, double T);

}  // namespace rf
