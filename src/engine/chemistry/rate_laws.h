#pragma once
// Kinetics at one reactor state: Arrhenius rate and equilibrium constants, and the rate
// of every reaction (power law with optional reverse term, or one of the fixed rate laws
// of sulfuric-acid oxidation and the semi-batch slurry).  Temperatures in deg F (absolute
// T + 460 R), concentrations lbmol/ft3, pressures psia.
//
// Every routine of the chemistry takes the model's kinetics point (chemistry/
// kinetics_point.h): where the model keeps its concentrations and temperature, and its
// rate law.  Code written against the earlier calls without a point ports mechanically:
//
//     const KineticsPoint at = KineticsPointOf(row);   // once, in the model's set-up
//     ComputeRateConstants(c, ui)      ->  ComputeRateConstants(c, ui, at)
//     ComputeReactionRates(c, ui)      ->  ComputeReactionRates(c, ui, at)
//     ComputeNetRates(c, ui)           ->  ComputeNetRates(c, ui, at)
//     ComputeHeatTerms(c, ui, T, ...)  ->  ComputeHeatTerms(c, ui, at, T, ...)
//
// or call EvaluateKinetics(c, ui, at) (models/common/kinetics_step.h) for the three rate
// steps in their order.  KineticsPointOf(row) reproduces what the rate routines did for the
// row's class and type before they took a point.

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"

namespace rf {

// RK(i) = RK0(i) exp(-ERK(i) / (1.987 (RateTemp + 460))), EQ(i) likewise from EQ0/EEQ;
// for the sulfuric-acid law the constants of that law instead (from T(1)).  A point whose
// temperature is a solver variable first takes RateTemp from it when the run has an
// energy balance.  Guarded.
void ComputeRateConstants(CaseData& c, Messages& ui, const KineticsPoint& at);

// RR(i) from the composition at the point.  Lasting effects on the case: DataType = 1 at a
// liquid point, zero effectiveness factors become 1 where they are used, SulfRefPress reset
// and PartPress filled where the point takes partial pressures from the gas law.  Guarded.
void ComputeReactionRates(CaseData& c, Messages& ui, const KineticsPoint& at);

}  // namespace rf
