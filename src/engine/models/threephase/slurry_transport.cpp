#include "models/threephase/slurry_transport.h"

#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

// The correlations' own conversion factors (not the program's 62.425869 and 30.48).
constexpr double kLbPerFt3PerGPerCm3 = 62.4279;
constexpr double kFtPerCm = 0.0328;

// Impeller diameter by vessel bottom: flat 0.5 T, dished 0.4 T, spherical 0.35 T.
float ImpellerDiameter(const std::string& vessel, float T) {
    if (vessel == "F") return F32(0.5 * T);
    if (vessel == "D") return F32(0.4 * T);
    if (vessel == "S") return F32(0.35 * T);
    return 0.0f;
}

}  // namespace

void ComputeSlurryTransport(CaseData& c, Messages& ui, const ThreePhaseSpecies& s, SlurryTransportGroups* groups) {
    // CGS values of the case data.
    const float cat = F32(c.CatLoading.Num() / kLbPerFt3PerGPerCm3);     // g/cm3
    const float T = F32(c.Reactor_dia / kFtPerCm);                       // cm
    const float dp = F32(c.ParticleDia / kFtPerCm);                      // cm
    const float rhoP = F32(c.ParticleDensity / kLbPerFt3PerGPerCm3);     // g/cm3
    const float rhoL = F32(c.rHO_l_ave / kLbPerFt3PerGPerCm3);           // g/cm3
    const float mu = F32(c.Viscosity.Num() / 241.884);                   // poise
    const float N = F32(c.StirrerSpeed.Num() / 60);                      // rev/s
    const float QG = F32(c.GasFlowRate * 7.8657);                        // cm3/s
    const float V = F32(c.ReactorVolume * 28316.847);                    // cm3

    // Solids: X kg of catalyst per 100 kg of liquid.
    const float X = F32(Div(100.0 * cat, rhoL));
    c.SolidsRatio = Tagged(F64(X / 100.0));

    const float d = ImpellerDiameter(c.VesselType, T);

    // Complete suspension (Zwietering), compared with the stirrer speed in rev/s.
    const float S = F32(2 * Pow(Div(T, d), 1.33));
    const float Njs = F32(Div(S * Pow(mu, 0.1) * Pow(981, 0.45) * Pow(static_cast<double>(rhoP) - rhoL, 0.42) *
                                  Pow(dp, 0.14) * Pow(X, 0.13),
                              Pow(d, 0.85) * Pow(rhoL, 0.55)));
    if (Njs > N) ReportNotice(ui, kSuspensionWarning);

    // Power drawn, ungassed and gassed; sigma in dyn/cm (lb/hr2 / 2.203 / 3600^2 is N/m).
    const float sigma = F32(c.SurfTension.Num() * 1000 / (2.203 * 3600.0 * 3600.0));
    const float P = F32(6.3 * rhoL * Pow(N, 3) * Pow(d, 5));
    const float ratio = F32(0.497 * Pow(Div(QG, N * Pow(d, 3)), -0.38) *
                            Pow(Div(rhoL * Pow(d, 3) * Pow(N, 2), sigma), -0.18));
    const float Pg = F32(static_cast<double>(P) * ratio);

    const float At = F32(kPiTwoDecimals * Pow(T / 2.0, 2));
    const float vs = F32(Div(QG, At));
    const float eps = F32(Div(Div(Pg, rhoL), V));
    const float ap = F32(Div(6.0 * cat, static_cast<double>(rhoP) * dp));

    for (int j = 1; j <= s.nLiq; ++j) {
        const float D = F32(c.MolDiff(j) / 3.852);  // cm2/s
        const double Sh = 2 + 0.4 * Pow(Div(eps * Pow(dp, 4) * Pow(rhoL, 3), Pow(mu, 3)), 0.25) *
                                  Pow(Div(mu, static_cast<double>(rhoL) * D), 1.0 / 3);
        c.MassTransCoeff(j) = F32(Div(Sh * D * ap * 60, dp));
    }
    for (int g = 1; g <= s.nGas; ++g)
        c.MassTransCoeff(s.nLiq + g) =
            F32(0.6594 * Pow(N, 1.16) * Pow(d, 1.979) * Pow(vs, 0.32) * Pow(V, -0.521));

    if (groups != nullptr) *groups = {d, N, Njs, sigma, P, ratio, eps, ap, vs};
}

}  // namespace rf
