#pragma once
// Fluidized-bed hydrodynamics and transfer data the user does not enter.
//
// Gas bed: a bubbling bed of the Kunii-Levenspiel type.  Bubble size from the
// Horio-Nonaka growth equation, bubble rise velocity, expanded bed height, the solids
// fractions of cloud and emulsion, bubble-cloud and cloud-emulsion interchange
// coefficients of every listed reactant and, for the dispersion flow model, an axial
// dispersion coefficient.
// Liquid bed: minimum fluidization velocity when not entered, expanded bed height and a
// particle-to-liquid mass-transfer coefficient by a j-factor correlation.
//
// The correlations work in SI (each quantity says its unit where it is formed) and store
// their results in the case's English units.

#include "case/case_data.h"

namespace rf {

// SI values every branch starts from (32-bit, as the case stores its inputs).
struct FluidBedBasics {
    float dp = 0;    // particle diameter, m
    float D = 0;     // bed diameter, m
    float umf = 0;   // minimum fluidization velocity, m/s
    float u0 = 0;    // superficial velocity, m/s
    float Lmf = 0;   // unexpanded bed height, m
    float em = 0;    // voidage at minimum fluidization
};

FluidBedBasics FluidBedBasicsOf(const CaseData& c);

// Bubble diameter at height BedHeight (m) above the distributor: the Horio-Nonaka growth
// equation
//   ((sqrt dB + sqrt d1) / (sqrt d0 + sqrt d1))^q ((sqrt dB - sqrt d2) / (sqrt d0 - sqrt d2))^p
//     = exp(-0.15 z / Dt)
// searched upwards from 0.01 m in steps of 1 mm until the two sides agree within 0.01.
// Writes BubbleDiaWork (m) and, when BubbleDia is 0, BubbleDia (ft, one step less).  The
// search ends at the largest stable bubble dm: reaching it without a root raises run-time
// error 6 (data values out of range), which the calling model reports.
void BubbleGrowthDiameter(CaseData& c);

// Gas fluidized bed (Phase_R 3): BubbleDiaWork, BubbleDia (when 0), BedHeight (m),
// BubbleVel (ft/min), GammaC, GammaE, Kbc and Kce (1/min) of the listed reactants,
// DispCoeff (ft2/min) when FlowModel is 2 and DispCoeff(1) is 0, and GasDensity, the
// molar density of the gas at the inlet (lbmol/ft3) that the energy balance divides by.
void GasFluidBedCorrelations(CaseData& c);

// Liquid fluidized bed (Phase_R 4): Umf (when 0, kept in the case), BedHeight (ft),
// KinViscosity, MassTransCoeff of the listed reactants, and GasDensity, the molar density
// of the liquid (rHO_l_ave / MeanMolWeight, lbmol/ft3, 0 without a molecular weight).
void LiquidFluidBedCorrelations(CaseData& c);

// Entry of the fluidized-bed estimates: clears BubbleDiaWork, then runs the branch of
// the case's class (3 gas, 4 liquid).  Run-time faults raise RunError.
void EstimateFluidBedTransfer(CaseData& c);

}  // namespace rf
