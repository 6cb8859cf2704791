#pragma once
// Kinetics at one reactor state: Arrhenius rate and equilibrium constants, and the rate
// of every reaction (power law with optional reverse term, or one of the fixed rate laws
// of sulfuric-acid oxidation, the semi-batch slurry and the catalytic reactors).
// Temperatures in deg F (absolute T + 460 R), concentrations lbmol/ft3, pressures psia.

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

// RK(i) = RK0(i) exp(-ERK(i) / (1.987 (RateTemp + 460))), EQ(i) likewise from EQ0/EEQ;
// for sulfuric-acid production the constants of its fixed rate law instead.  The
// gas-liquid classes with an energy balance first take RateTemp from their solver's
// temperature variable.  Guarded.
void ComputeRateConstants(CaseData& c, Messages& ui);

// RR(i) from the current composition.  Lasting effects on the case: DataType = 1 for the
// liquid classes, zero effectiveness factors become 1 where they are used, SulfRefPress
// reset and PartPress filled by the catalytic form with partial pressures.  Guarded.
void ComputeReactionRates(CaseData& c, Messages& ui);

}  // namespace rf
