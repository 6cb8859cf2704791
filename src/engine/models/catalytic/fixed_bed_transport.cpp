#include "models/catalytic/fixed_bed_transport.h"

#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kPsiPerPoundalFt2 = 2.158e-4;  // 1 / (32.174 lbm-ft/lbf-s2 x 144 in2/ft2)
constexpr double kSecondsPerHour = 3600.0;

}  // namespace

double ErgunGradient(const CaseData& c) {
    const double dp = c.ParticleDia, nu = c.KinViscosity.Num(), eps = c.BedVoidage;
    const double G = c.MassFlux.Num(), rho = c.GasDensity, M = c.MeanMolWeight;
    const float E = F32((150 * (1 - eps) * rho * Div(nu, dp) + 1.75 * M * G) * G * Div(1 - eps, dp * Pow(eps, 3)));
    return Div(kPsiPerPoundalFt2 * E, rho * kSecondsPerHour * kSecondsPerHour);
}

TransportUpdate UpdateFixedBedTransport(CaseData& c, ErgunDrop drop) {
    const double dp = c.ParticleDia, nu = c.KinViscosity.Num(), eps = c.BedVoidage;

    // Particle mass transfer by the j-factor.
    const float Re = F32(Div(c.SuperVel.Num() * dp, nu));
    const float jD = F32(Div(Div(0.765, Pow(Re, 0.83)) + Div(0.365, Pow(Re, 0.386)), eps));
    for (int j = 1; j <= c.Nc; ++j) {
        if (c.MolDiff(j) == 0.0f) return TransportUpdate::MissingDiffusivity;
        const float Sc = F32(Div(nu, c.MolDiff(j)));
        const float Sh = F32(Pow(Sc, 0.33333) * Re * jD);
        c.MassTransCoeff(j) = F32(Div(static_cast<double>(c.MolDiff(j)) * Sh, dp));
    }
    if (c.Phase_R == 3 && c.rec_type == 12) return TransportUpdate::Done;  // the converter bed has no pressure drop

    const float Tabs = F32(c.T(1) + kRankine);
    if (drop == ErgunDrop::Take) {
        c.P(1) = F32(c.P(1) - c.STEP_H * ErgunGradient(c));
        if (!(c.P(1) > 0.0f)) return TransportUpdate::PressureGone;
    }

    // The gas at P(1), on the molar basis of MassFlux.
    c.GasDensityNew = F32(Div(c.P(1), Tabs * kGasLawConst));
    c.SuperVelNew = Tagged(F64(Div(c.MassFlux.Num(), c.GasDensityNew)));
    return TransportUpdate::Done;
}

}  // namespace rf
