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
//   dC/dz = R_net / u,
// and, unless isothermal, its temperature by Cp u rho dT/dz = -(Q / 60 + U a (T - Ts)),
// rho the liquid's molar density, Q the heat term of the rate routine (rates per minute x
// 60, where this bed's rates are per hour).
// Writes H + 1 records, every record counted, to LFBR_LIQ.  Stops as the fixed bed does.
void RunLiquidFluidBedModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
