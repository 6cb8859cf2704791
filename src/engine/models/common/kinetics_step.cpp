#include "models/common/kinetics_step.h"

#include "chemistry/net_rates.h"
#include "chemistry/rate_laws.h"

namespace rf {

KineticsPoint KineticsPointOf(const ModelRow& row) {
    KineticsPoint at = KineticsPointFor(row.rateForm);
    at.liquid = row.phaseR == 2 || row.phaseR == 4;
    if (row.phaseR == 5) at.temperature = TemperatureSource::AfterPhaseSpecies;
    if (row.phaseR == 6) at.temperature = TemperatureSource::AfterComponentsAndPhaseSpecies;
    return at;
}

bool EvaluateKinetics(CaseData& c, Messages& ui, const KineticsPoint& at) {
    ComputeRateConstants(c, ui, at);
    if (c.RunAborted == -1) return false;
    ComputeReactionRates(c, ui, at);
    if (c.RunAborted == -1) return false;
    ComputeNetRates(c, ui, at);
    return c.RunAborted != -1;
}

}  // namespace rf
