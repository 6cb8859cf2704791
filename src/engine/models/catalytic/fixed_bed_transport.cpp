#include "models/catalytic/fixed_bed_transport.h"

#include "numeric/checked.h"

namespace rf {

void UpdateFixedBedTransport(CaseData& c) {
    const double dp = c.ParticleDia, nu = c.KinViscosity.Num(), eps = c.BedVoidage;

    // Particle mass transfer by the j-factor.
    const float Re = F32(Div(c.SuperVel.Num() * dp, nu));
    const float jD = F32(Div(Div(0.765, Pow(Re, 0.83)) + Div(0.365, Pow(Re, 0.386)), eps));
    for (int j = 1; j <= c.Nc; ++j) {
        if (c.MolDiff(j) == 0.0f) return;
        const float Sc = F32(Div(nu, c.MolDiff(j)));
        const float Sh = F32(Pow(Sc, 0.33333) * Re * jD);
        c.MassTransCoeff(j) = F32(Div(static_cast<double>(c.MolDiff(j)) * Sh, dp));
    }
    if (c.Phase_R == 3 && c.rec_type == 12) return;  // the converter bed has no pressure drop

    // Ergun pressure drop over the step.
    const float Tabs = F32(c.T(1) + 460.0);
    const double G = c.MassFlux.Num(), rho = c.GasDensity;
    const float E = F32((150 * (1 - eps) * rho * Div(nu, dp) + 1.75 * G) * G * Div(1 - eps, dp * Pow(eps, 3)));
    c.P(1) = F32(c.P(1) - Div(2.158e-7 * c.STEP_H * E, rho * 3600.0 * 3600.0));

    // The gas after the drop, on the molar basis of MassFlux.
    c.GasDensityNew = F32(Div(c.P(1), Tabs * 10.73));
    c.SuperVelNew = Tagged(F64(Div(G, c.GasDensityNew)));
}

}  // namespace rf
