#pragma once
// Homogeneous batch reactor, gas (Phase_R = 1) or liquid (Phase_R = 2).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// Integrates the mole balances dC_j/dt = R_net(j) over ReactionTime in H explicit Euler
// steps, with an energy balance when one is chosen, and writes the results file of its
// row (every record counted).  Stops on refused input (RunAborted = -1), on a negative
// concentration (message, final record) or on a run-time fault (reported).
void RunBatchModel(CaseData& c, Messages& ui, const ModelRow& row);

// Temperature at the end of a step of dt minutes of a closed, constant-volume vessel:
//   Ctot Cpm dT/dt = (-G + U a (Ts - T)) / 60
// with G the heat generation (BTU/ft3-hr), Ctot the molar density (lbmol/ft3), Cpm the
// mixture heat capacity (BTU/lbmol-F), U the overall coefficient (BTU/hr-F-ft2) and a
// the exchange area per unit volume: HTArea is given per gallon, so a = 7.481 HTArea
// (ft2/ft3).  Explicit over the step, like the mole balances.
float BatchStepTemperature(const CaseData& c, float Tstart, float dt, float ctot, float cpm, float G);

}  // namespace rf
