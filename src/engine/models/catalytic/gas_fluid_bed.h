#pragma once
// Gas fluidized bed (class 3, type 2): a bubbling bed of the Kunii-Levenspiel type.

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// Sets up the inlet and the bed hydrodynamics (expanded height, bubble velocity, solids
// fractions, interchange coefficients), then marches the expanded bed in H steps: at each
// step the cloud and emulsion values of every reactant are solved from its bubble value and
// the bubble gas loses what reacts in the emulsion,
//   dC_b/dz = R_net GammaE / u_b.
// Writes H + 1 records, every record counted, to GFBR_GAS.  Stops as the fixed bed does.
void RunGasFluidBedModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
