#pragma once
// Packed catalyst bed: gas (class 3, type 1), liquid (class 4, type 1) and the
// sulfuric-acid converter bed (class 3, type 12, see sulfuric_acid.h).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// Marches the bed from inlet to outlet in H steps of STEP_H = REactor_LENG / H feet.  The
// gas beds take their feed (SCFM at 14.7 psia and 70 F) at the inlet's pressure and
// temperature.  At each step the surface balances (film transfer = reaction) are solved,
// the bulk concentrations advance by plug flow or axial dispersion, the gas bed loses
// pressure by Ergun (once per step) and, unless isothermal, the temperature follows the
// energy balance
//   Cp u rho A dT = -(dz A Q BD / 60 + U (a dz) (T - Ts))
// (Q the heat release per lbm of catalyst with the rate routine's factor 60, BD the bulk
// density; the converter bed, whose rates have no factor 60 and whose plug-flow step
// carries the cross-section A, takes dz A Q BD Af with Af = A, or 1 with dispersion).
// Writes H + 1 records, every record counted, to the results file of the row (FBR_GAS,
// SULF_GAS or FBR_LIQ).  Refuses a dispersion march whose step is unstable before any
// record is written.  Stops on a refused input or an unfinished solve (records so far
// stay), on a negative concentration (message and a last record), when the Ergun drop takes
// the pressure to zero (message; the records so far, the step's own included, stay) or on
// a run-time fault (reported).
void RunFixedBedModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
