#pragma once
// The march up a fluidized bed, shared by the gas and liquid beds once their set-up is
// done: H + 1 records, at each step the point balances, the bulk concentrations advanced
// by plug flow or axial dispersion with the reaction taken as R_net x rateScale over the
// velocity, and the energy balance unless isothermal, with the heat term
// Q / heatDivisor.  P(1) stays at the inlet pressure.

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/catalytic_balances.h"
#include "models/common/results_writer.h"

namespace rf {

struct FluidBedAdvance {
    double rateScale = 1;    // gas bed: GammaE (reaction in the emulsion); liquid bed: 1
    double velocity = 1;     // gas bed: BubbleVel, ft/min; liquid bed: SuperVel, ft/hr
    double heatDivisor = 1;  // the energy step takes Q / heatDivisor: liquid bed 60 (its
                             // rates are per hour, as its concentration step takes them,
                             // and Q carries the rate routine's factor 60); gas bed 1
};

// Writes the records to `out` and closes it.  Returns on a refused input or an unfinished
// solve (RunAborted = -1), after a negative concentration (message and a last record), or
// at the end of the bed.  Run-time faults raise RunError.
void MarchFluidBed(CaseData& c, Messages& ui, const KineticsPoint& at, CatalyticBalances& balances,
                   const FluidBedAdvance& advance, ResultsWriter& out);

}  // namespace rf
