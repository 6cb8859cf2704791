#pragma once
// Liquid fluidized bed (class 4, type 2): catalyst particles fluidized by the liquid, film
// mass transfer to the particles.

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// Sets up the inlet (concentrations), the superficial velocity of the liquid
// (GPM / 7.481 x 60 / cross-section, ft/hr), the expanded bed height and the particle
// mass-transfer coefficients, then marches the expanded bed in H steps: at each step the
// surface values of the reactants are solved and the liquid advances by
//   dC/dz = R_net / u.
// Writes H + 1 records, every record counted, to LFBR_LIQ.  Stops as the fixed bed does.
void RunLiquidFluidBedModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
