#pragma once
// The chemistry of one state, as every model evaluates it: rate constants, reaction rates
// and net rates, at the model's kinetics point.

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"
#include "models/common/model_row.h"

namespace rf {

// The standard point of the row's rate form, with the rules of its class: the liquid
// classes (2 and 4) read concentrations, the gas-liquid classes keep the temperature of
// their rate constants as the solver variable after their species (class 5: after the
// NumPhaseSpecies species; class 6: after Nc + NumPhaseSpecies).
KineticsPoint KineticsPointOf(const ModelRow& row);

// Rate constants, reaction rates and net rates at `at`, in that order.  False when the
// input was refused (RunAborted = -1): the model must return at once.
bool EvaluateKinetics(CaseData& c, Messages& ui, const KineticsPoint& at);

}  // namespace rf
