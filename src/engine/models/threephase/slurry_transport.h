#pragma once
// Agitated-vessel correlations of the slurry reactors, in CGS units (cm, g, s): minimum
// stirrer speed for complete suspension of the catalyst, gassed power, liquid-to-particle
// and gas-to-liquid mass-transfer coefficients.

#include "case/case_data.h"
#include "case/messages.h"
#include "models/threephase/three_phase_species.h"

namespace rf {

inline constexpr const char* kSuspensionWarning =
    "Stirrer Speed is less than the minimum speed required to completely suspend Particles. Goto Mass "
    "transfer Data and Increase Stirrer Speed.";

// The intermediate values of one evaluation, kept for inspection.
struct SlurryTransportGroups {
    float impellerDia = 0;     // d, cm
    float stirrerSpeed = 0;    // N, rev/s
    float suspensionSpeed = 0; // Njs, rev/s
    float surfaceTension = 0;  // sigma, dyn/cm
    float powerUngassed = 0;   // P, erg/s
    float gassedRatio = 0;     // Pg / P
    float dissipation = 0;     // power per mass of liquid, cm2/s3
    float particleArea = 0;    // ap, cm2 of particle surface per cm3
    float gasVelocity = 0;     // superficial gas velocity, cm/s
};

// SolidsRatio = catalyst loading / liquid density, and
//   Njs  = S mu^0.1 g^0.45 (rhoP - rhoL)^0.42 dp^0.14 X^0.13 / (d^0.85 rhoL^0.55), S = 2 (T/d)^1.33
//          (Zwietering; X = 100 x solids per liquid mass); a stirrer turning slower than Njs
//          gets the suspension warning, and the run goes on;
//   P    = 6.3 rhoL N^3 d^5,  Pg / P = 0.497 (QG / (N d^3))^-0.38 (rhoL d^3 N^2 / sigma)^-0.18,
//          sigma in dyn/cm from the stored lb/hr2;
//   kLS  = Sh D ap / dp (x 60, per minute), Sh = 2 + 0.4 (eps dp^4 rhoL^3 / mu^3)^0.25 Sc^1/3,
//          eps = Pg / (rhoL V), for each liquid species;
//   kLa  = 0.6594 N^1.16 d^1.979 vs^0.32 V^-0.521 for each gas species.
// MassTransCoeff(1..L) gets the liquid-solid and MassTransCoeff(L + 1..L + G) the gas-liquid
// coefficients; entered values are replaced.
void ComputeSlurryTransport(CaseData& c, Messages& ui, const ThreePhaseSpecies& s,
                            SlurryTransportGroups* groups = nullptr);

}  // namespace rf
