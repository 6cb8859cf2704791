#pragma once
// Catalyst effectiveness factor of each reaction for internal diffusion in a spherical
// particle, by the generalized Thiele modulus.

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"

namespace rf {

// Fills EffFactor(i) for every reaction whose entry is 0, at the surface concentrations
// in row 2 of CTT:  eta = (coth(3 phi) - 1 / (3 phi)) / phi.
//   One reactant:  phi = (dp / 6) sqrt(((n + 1) / 2) rho_p k Cs^(n-1) / De).
//   Two reactants: the closed forms of a second-order reaction, or, when one reactant is in
//     more than tenfold excess, the numerical modulus of the limiting one.
//   Numerical modulus (component L):  phi = (dp / 6) rho_p r(Cs) / sqrt(2 int_0^Cs De rho_p r dC),
//     the integral by the trapezoidal rule over 75 intervals.
// The sulfuric-acid converter gets its catalyst's 0.25411.  Where no earlier reaction of the
// call named the limiting component, it is the reactant of the reaction with the least
// diffusive supply De(j) Cs(j) / |nu(j)|.  Row 2 of CTT is restored before returning.
// The rates of the numerical modulus are taken at the model's kinetics point `at`.
// Arithmetic faults raise RunError.
void ComputeEffectivenessFactors(CaseData& c, Messages& ui, const KineticsPoint& at);

// The sphere's effectiveness at Thiele modulus phi.
double SphereEffectiveness(double phi);

}  // namespace rf
