#include "models/homogeneous/homogeneous_common.h"

#include "chemistry/net_rates.h"
#include "chemistry/rate_laws.h"

namespace rf {

bool EvaluateKinetics(CaseData& c, Messages& ui) {
    ComputeRateConstants(c, ui);
    if (c.RunAborted == -1) return false;
    ComputeReactionRates(c, ui);
    if (c.RunAborted == -1) return false;
    ComputeNetRates(c, ui);
    return c.RunAborted != -1;
}

std::string NegativeConcentrationMessage(const CaseData& c, int j) {
    return "CONCENTRATION OF COMPONENT " + c.ComponentLabel(j) + " BECAME NEGATIVE. EXECUTION TERMINATED.";
}

void UseConcentrationsForLiquids(CaseData& c) {
    if (c.Phase_R == 2 || c.Phase_R == 4) c.DataType = Tagged(1);
}

}  // namespace rf
