#pragma once
// Heat of reaction at temperature and the mixture heat capacity, for the energy balances.

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"

namespace rf {

// At T (deg F): HeatOfReactionT(i) = HeatOfReaction(i) corrected from 68 F with the
// components' Cp polynomials (0 stays 0); HeatGeneration = sum of HeatOfReactionT(i) RR(i)
// x 60 (BTU/ft3-hr from rates per minute; the sulfuric-acid law uses its own heat of
// reaction and no factor 60); MixtureCp = sum of MoleFraction(j) Cp_j(T) (BTU/lbmol-F).
// Sums over the components of the point's range.  Guarded: on a fault the outputs keep
// what was computed so far.
void ComputeHeatTerms(CaseData& c, Messages& ui, const KineticsPoint& at, float T, float& MixtureCp,
                      float& HeatGeneration);

// Cp of component j at T (deg F): a + bT + cT^2 + dT^3 with a..d in CpCoeff(j, 1..4).
double ComponentCp(const CaseData& c, int j, double T);

}  // namespace rf
