#pragma once
// Particle-to-fluid mass transfer of a packed bed (j-factor correlation) and the Ergun
// pressure drop of the gas bed over one step.

#include "case/case_data.h"

namespace rf {

// Re = u dp / nu;  jD = (0.765 / Re^0.83 + 0.365 / Re^0.386) / eps;
// Sh = Sc^(1/3) Re jD;  kc(j) = D(j) Sh / dp  (ft/hr), into MassTransCoeff(j).
// A component without a molecular diffusivity ends the update there (later coefficients
// and the pressure keep their values).  Then, except for the sulfuric-acid converter, the
// Ergun drop over STEP_H lowers P(1), and the gas's molar density and velocity after the
// drop go to GasDensityNew = P / (10.73 Tabs) (lbmol/ft3, the basis of MassFlux) and
// SuperVelNew = MassFlux / GasDensityNew (ft/hr).  Arithmetic faults raise RunError.
void UpdateFixedBedTransport(CaseData& c);

}  // namespace rf
