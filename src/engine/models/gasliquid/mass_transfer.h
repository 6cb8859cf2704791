#pragma once
// Gas-liquid mass-transfer correlations: the estimates of interfacial area and film
// coefficients for the data the user did not enter, one branch per gas-liquid reactor:
//
//   agitated tank          gas hold-up from the stirrer, bubble size, a, and kL of each
//                          reaction's dissolved gas (Calderbank-type);
//   countercurrent column  Onda wetted area, kL and kG, each inside its validity window;
//   cocurrent column       two-phase pressure drop (Lockhart-Martinelli with the Larkins
//                          correlation), a from it, kL a and kG a from the energy dissipated.
//
// The correlations work in SI (units noted where a value is formed) and store their
// results in the case's English units: InterfacialArea ft2/ft3, MassTransCoeff ft/hr,
// KgCoeff through KgConv.  The dimensionless groups are formed as the program has always
// formed them (several carry a density factor the published forms do not).  The caller sets
// T(1), P(1), CrossArea, lENG (columns), the species counts and ReactantIndex(i), the
// dissolved gas of each reaction.

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

inline constexpr const char* kProvideLiquidFilmMessage = "Provide Liquid Mass transfer Values";
inline constexpr const char* kProvideGasFilmMessage = "Provide Gas Mass transfer Values";

// 7938 / (3.281^2 x 14.7 x 101330): kG from m/s to the unit of KgCoeff.
inline constexpr double kKgConv = 7938.0 / (3.281 * 3.281 * 14.7 * 101330.0);

// Gas at the inlet from the gas feed partial pressures FeedConc(g, 1): mole fractions into
// MoleFraction(NumLiqSpecies + g) and the density GasDensity (lbm/ft3), T(1) + 459.7 R.
void InletGasProperties(CaseData& c);

// The branch of the gas-liquid class that applies (Phase_R 5: rec_type 1 the tank,
// rec_type 2 with FlowDirection 1 countercurrent, 2 cocurrent); nothing for other cases.
// Every call recomputes every output of its branch, so repeated calls agree.
void EstimateGasLiquidMassTransfer(CaseData& c, Messages& ui);

void EstimateAgitatedTankTransfer(CaseData& c);
// Shows a film's message and leaves that film's coefficients alone outside its window.
void EstimateCountercurrentPackingTransfer(CaseData& c, Messages& ui);
void EstimateCocurrentPackingTransfer(CaseData& c);

// Single-phase friction factor f of a packed bed in the form the cocurrent pressure drop
// uses, dP = (1 - eps) ap u^2 rho Z (f / 2) / (2 eps^3): Sawistowski's correlation for
// hollow packings, f / 4 = 5 / Re1 + 1 / Re1^0.1 with Re1 = rho u / (ap (1 - eps) mu)
// (SI: kg/m3, m/s, 1/m, Pa s).  No flow, no friction: f = 0 at u = 0.
double PackedBedFrictionFactor(double rho, double u, double ap, double eps, double mu);

}  // namespace rf
