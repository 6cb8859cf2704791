#pragma once
// Steps shared by the homogeneous plug-flow, CSTR and batch models.

#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"
#include "numeric/units.h"

namespace rf {

// The kinetics point of the homogeneous models: the bulk concentrations CTT(j, 2, 1), or
// the partial pressures they keep in PartPress with DataType = 2, at the RateTemp they set;
// the liquid class reads concentrations.
KineticsPoint HomogeneousPoint(const CaseData& c);

// The chemistry of one state in its fixed order at the homogeneous point: rate constants,
// reaction rates, net rates.  False when the input was refused (RunAborted = -1): the
// model must return.
bool EvaluateKinetics(CaseData& c, Messages& ui);

// "CONCENTRATION OF COMPONENT <label> BECAME NEGATIVE. EXECUTION TERMINATED."
std::string NegativeConcentrationMessage(const CaseData& c, int j);

// Liquid runs read the feed as concentrations from the start (the rate routine would
// force this at its first call anyway, after the feed had been read as psia).
void UseConcentrationsForLiquids(CaseData& c);

// True for the liquid class (Phase_R = 2); the gas class otherwise.
inline bool IsLiquidClass(const CaseData& c) { return c.Phase_R == 2; }


}  // namespace rf
