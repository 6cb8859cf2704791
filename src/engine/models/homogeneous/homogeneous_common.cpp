#include "models/homogeneous/homogeneous_common.h"

#include "models/common/kinetics_step.h"

namespace rf {

KineticsPoint HomogeneousPoint(const CaseData& c) {
    KineticsPoint at = KineticsPointFor(RateForm::Homogeneous);
    at.liquid = IsLiquidClass(c);
    return at;
}

bool EvaluateKinetics(CaseData& c, Messages& ui) { return EvaluateKinetics(c, ui, HomogeneousPoint(c)); }

std::string NegativeConcentrationMessage(const CaseData& c, int j) {
    return "CONCENTRATION OF COMPONENT " + c.ComponentLabel(j) + " BECAME NEGATIVE. EXECUTION TERMINATED.";
}

void UseConcentrationsForLiquids(CaseData& c) {
    if (c.Phase_R == 2 || c.Phase_R == 4) c.DataType = Tagged(1);
}

}  // namespace rf
