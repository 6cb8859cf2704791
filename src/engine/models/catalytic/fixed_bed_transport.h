#pragma once
// Particle-to-fluid mass transfer of a packed bed (j-factor correlation) and the Ergun
// pressure drop of the gas bed over one step.

#include "case/case_data.h"

namespace rf {

// Whether an update lowers P(1) by the Ergun drop over the step: the update before each
// step's surface solve does; the one in the energy step only renews the coefficients and
// the gas state, so the drop is taken once per step.
enum class ErgunDrop { Take, Skip };

enum class TransportUpdate {
    Done,
    MissingDiffusivity,  // a component without a molecular diffusivity ended the update
    PressureGone,        // the drop took P(1) to zero or below: no gas state after it
};

// Ergun pressure gradient of the gas bed, psi per ft of bed:
//   E = (150 (1 - eps) rho nu / dp + 1.75 M G) G (1 - eps) / (dp eps^3)
//   dP/dz = 2.158e-4 E / (rho 3600^2)
// with rho = GasDensity (lbmol/ft3), nu = KinViscosity (ft2/hr, so rho nu is the
// viscosity in lbm/ft-hr), G = MassFlux (lbmol/ft2-hr), M = MeanMolWeight (so M G is the
// mass flux, lbm/ft2-hr), dp = ParticleDia (ft).  E / rho is the Ergun gradient in
// lbm/ft2-hr2; / 3600^2 gives poundal/ft3, and 2.158e-4 = 1 / (32.174 x 144) takes
// poundal/ft2 to psi.
double ErgunGradient(const CaseData& c);

// Re = u dp / nu;  jD = (0.765 / Re^0.83 + 0.365 / Re^0.386) / eps;
// Sh = Sc^(1/3) Re jD;  kc(j) = D(j) Sh / dp  (ft/hr), into MassTransCoeff(j).
// A component without a molecular diffusivity ends the update there (later coefficients,
// the pressure and the gas state keep their values).  Then, except for the sulfuric-acid
// converter: with ErgunDrop::Take, P(1) = P(1) - STEP_H x ErgunGradient (psia); the gas's
// molar density and velocity at P(1) go to GasDensityNew = P / (10.73 Tabs) (lbmol/ft3,
// the basis of MassFlux) and SuperVelNew = MassFlux / GasDensityNew (ft/hr), Tabs =
// T(1) + 460.  When the drop leaves P(1) at zero or below, the gas state is not renewed
// and the update returns PressureGone.  Arithmetic faults raise RunError.
TransportUpdate UpdateFixedBedTransport(CaseData& c, ErgunDrop drop = ErgunDrop::Take);

}  // namespace rf
