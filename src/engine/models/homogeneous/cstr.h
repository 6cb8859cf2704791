#pragma once
// Homogeneous continuous stirred tank, gas (Phase_R = 1) or liquid (Phase_R = 2).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"
#include "numeric/dense_lu.h"

namespace rf {

// Solves the steady tank for the volumes V_k = k ReactorVolume / H, k = 1..H, each fed
// with the same feed, by Newton iteration on the outlet concentrations (or partial
// pressures) and, with an energy balance, the temperature.  Writes the results file of
// its row: an uncounted feed record, then one record per tank.
void RunCstrModel(CaseData& c, Messages& ui, const ModelRow& row);

// Residuals of the tank balances at the current unknowns for tank volume V (gallons),
// from the net rates of the last chemistry evaluation:
//   species  F(j) = C_j0 - C_j + tau R_net(j)            (tau = V / VL01, min)
//   energy   F(Nc + 1) = Sigma (Tin - T) + heat term     (with an energy balance)
void CstrResiduals(CaseData& c, Messages& ui, ResidualVector& F, float V);

// Newton temperature step limiter: a step beyond 100 F is multiplied by 1/2, then 1/4,
// then 1/8, ... until it is at most 15 F.
float DampTemperatureStep(float step);

}  // namespace rf
