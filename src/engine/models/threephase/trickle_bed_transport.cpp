/*
 * Estimates the trickle bed's transport coefficients from case data. Flows, sizes and properties
 * are converted to CGS, then the Weber and Reynolds numbers, packing geometry and liquid holdup
 * are built, and these feed the dispersion, liquid-solid and gas-liquid correlations in that
 * order. Only zero entries of k are filled, and each estimate is copied to the case in per-hour
 * units. Every store goes through the checked arithmetic, so a zero divisor, a bad power or an
 * overflow throws a RunError to the caller.
 */
#include "models/threephase/trickle_bed_transport.h"

#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kSecPerHour = 3600.0;

}  // namespace

// The ranges include their upper bound: X = 0.8 takes the first set, X = 1.0 the second, and X =
// 1.5 the third.
KlaConstants TrickleBedKlaConstants(double X) {
    if (X <= 0.8) return {0.45, 0.65, 1.04, 0.26, 0.65, 0.325};
    if (X <= 1.2) return {0.091, 0.95, 0.76, 0.26, 1.14, 0.95};
    return {0.00028, 0.85, 0.68, 0.68, 1.7, 0.85};
}

// The regime test uses chi, which the caller computes as 1 / r, so chi = 0.8 still takes the
// low-interaction branch.
float TrickleBedLiquidHoldup(float eps, float chi, float Phi, float WeL, float ReL, float r) {
    float x;
    if (chi <= 0.8f) {
        const float Y = F32(Pow(Phi, 0.25) * Pow(WeL, 0.2) * Pow(ReL, -0.25) * Pow(r, 0.5));
        x = F32(0.001 - Div(0.16, Pow(Y, 0.65)));
    } else {
        const float Y = F32(Pow(Phi, 0.3) * Pow(ReL, -0.3) * Pow(r, 0.5));
        x = F32(0.001 - Div(0.42, Pow(Y, 0.48)));
    }
    return F32(eps * Pow(10.0, x));
}

void ComputeTrickleBedTransport(CaseData& c, const ThreePhaseSpecies& s, TrickleBedCoefficients& k,
                                TrickleBedHydrodynamics* groups) {
    const float eps = c.BedVoidage;

    // CGS values of the case data.
    c.Dia = F32(c.Reactor_dia * kCmPerFt);
    const double cm3PerFt3 = kCmPerFt * kCmPerFt * kCmPerFt;
    const float QG = F32(c.GasFlowRate * cm3PerFt3 / kSecPerHour);             // cm3/s
    const float QL = F32(c.LiquidFlowRate.Num() * cm3PerFt3 / kSecPerHour);    // cm3/s
    const float dp = F32(c.ParticleDia * kCmPerFt);                            // cm
    const float rhoL = F32(c.rHO_l_ave * kLbmFt3PerGCm3);
    const float rhoG = F32(0.00001842185 * kLbmFt3PerGCm3);
    const float sigma = F32(68.540096 * c.SurfTension.Num());
    const float muL = F32(6.7204301 * c.Viscosity.Num());
    const float g = F32(32.2 * kCmPerFt);                                      // cm/s2

    // Mass fluxes and liquid velocity over the empty cross-section.
    const float A = F32(kPiTwoDecimals * Pow(c.Dia / 2.0, 2));
    const float GG = F32(Div(static_cast<double>(QG) * rhoG, A));
    const float GL = F32(Div(static_cast<double>(QL) * rhoL, A));
    const float uL = F32(Div(QL, A));

    // Weber and Reynolds numbers, flow parameter.
    const float WeL = F32(Div(static_cast<double>(dp) * GL * GL, static_cast<double>(sigma) * rhoL));
    const float WeG = F32(Div(static_cast<double>(dp) * GG * GG, static_cast<double>(sigma) * rhoG));
    // r is (WeL / WeG)^0.5 and chi is its inverse. A zero gas flow makes WeG zero and Div raises
    // error 11 here; a zero liquid flow makes r zero, and the next line raises it instead.
    const float r = F32(Sqr(Div(WeL, WeG)));
    const float chi = F32(Div(1.0, r));
    const float ReL = F32(Div(static_cast<double>(dp) * GL, muL));

    // Packing geometry.
    const float at = F32(Div(6.0 * (1.0 - eps), dp));
    const float dh = F32(dp * Pow(Div(16.0 * Pow(eps, 3), 28.26 * Pow(1.0 - eps, 2)), 0.33));
    const float Phi = F32(Div(static_cast<double>(dh) * at, 1.0 - eps));

    const float beta = TrickleBedLiquidHoldup(eps, chi, Phi, WeL, ReL, r);
    const float Ga = F32(Div(g * Pow(dp, 3) * Pow(rhoL, 2), Pow(muL, 2)));

    // Axial dispersion of the liquid (dispersion model only).
    if (c.FlowModel == 2) {
        for (int j = 1; j <= s.nLiq; ++j) {
            // An entered coefficient is kept, and its DispCoeff is left as it was.
            if (k.Dax(j) != 0.0f) continue;
            k.Dax(j) = F32(Div(static_cast<double>(dp) * uL, Pow(Ga, -0.3333) * 50 * Pow(Div(ReL, beta), 0.5)));
            // Converts cm2/s to ft2/hr by multiplying by 3600 s/hr and dividing by the square of
            // cm per ft.
            c.DispCoeff(j) = F32(kSecPerHour * k.Dax(j) / (kCmPerFt * kCmPerFt));
        }
    }

    // Liquid to catalyst surface, on the wetted area of a bed corrected for the wall.
    const float deff = F32(Div(dp, 1.0 + Div(4.0 * dp, 6.0 * c.Dia * (1.0 - eps))));
    const float as = F32(Div(6.0 * (1.0 - eps), deff));
    const float ReP = F32(Div(static_cast<double>(uL) * rhoL, static_cast<double>(as) * muL));
    for (int j = 1; j <= s.nLiq; ++j) {
        if (k.kLS(j) != 0.0f) continue;
        const float D = F32(c.MolDiff(j) * 0.258064);  // cm2/s
        const double Sc = Div(muL, static_cast<double>(D) * rhoL);
        k.kLS(j) = F32(1.8 * Pow(as, 2) * D * Pow(ReP, 0.5) * Pow(Sc, 0.333));
        c.MassTransCoeff(j) = F32(kSecPerHour * k.kLS(j));
    }

    // Gas to liquid, for the dissolving gas species.
    const float X = F32(Pow(Div(rhoL, rhoG), 0.5) * Div(GG, GL));
    const KlaConstants a = TrickleBedKlaConstants(X);
    for (int gs = 1; gs <= s.nGas; ++gs) {
        // Only species whose phase code is "V" get a kLa estimate; the other gas entries keep what
        // k already holds.
        if (c.PhaseCode(gs) != "V" || k.kLa(gs) != 0.0f) continue;
        const float D = F32(c.MolDiff(gs) * 0.258064);
        const float Sc = F32(Div(muL, static_cast<double>(D) * rhoL));
        k.kLa(gs) = F32(Div(D * a.a0 * Pow(X, a.a1) * Pow(ReL, a.a2) * Pow(WeL, a.a3) * Pow(Sc, a.a4) * Pow(Phi, a.a5),
                            Pow(dh, 2)));
        c.GLMassTransCoeff(gs) = F32(kSecPerHour * k.kLa(gs));
    }

    // The groups are copied out only when a destination is given; the coefficients are filled
    // either way.
    if (groups != nullptr) {
        *groups = {WeL, WeG, chi, ReL, at, dh, Phi, beta, Ga, as, X};
    }
}

}  // namespace rf
