#include "models/catalytic/fluid_bed_correlations.h"

#include <cmath>

#include "numeric/checked.h"

namespace rf {
namespace {

constexpr double kMPerFt = 0.3048;
constexpr double kFtPerM = 3.281;
constexpr double kGravity = 9.81;    // m/s2
constexpr double kPi = 3.142;
constexpr double kGasLaw = 10.73;    // psia-ft3/lbmol-R
constexpr double kRankine = 460.0;

// Passes of the bed-height iteration before it is given up.  The new height depends on
// the bubble data only, which are fixed before the loop, so the loop ends on its second
// pass; the bound only guards against data that never settle.
constexpr int kMaxHeightPasses = 1000;

// Entries of the reactant list, in order, up to its first 0 (at most Nc of them).
template <class Fn>
void ForEachListedReactant(const CaseData& c, Fn&& fn) {
    for (int i = 1; i <= c.Nc; ++i) {
        const int k = c.ReactantIndex(i).Int();
        if (k == 0) return;
        fn(k);
    }
}

}  // namespace

FluidBedBasics FluidBedBasicsOf(const CaseData& c) {
    FluidBedBasics b;
    b.dp = F32(c.ParticleDia * kMPerFt);
    b.D = F32(c.Reactor_dia * kMPerFt);
    b.umf = F32(c.Umf * kMPerFt / 3600);
    b.u0 = F32(kMPerFt * c.SuperVel.Num() / 3600);
    b.Lmf = F32(c.REactor_LENG * kMPerFt);
    b.em = F32(c.BedVoidageMF.Num());
    return b;
}

void BubbleGrowthDiameter(CaseData& c) {
    const float Dt = F32(c.Dia * kMPerFt);
    const float umf = F32(c.Umf * kMPerFt / 3600);
    const float u0 = F32(kMPerFt * c.SuperVel.Num() / 3600);
    const float A = F32(kPi * Dt * Dt / 4);
    const float gM = F32(Div(0.0256 * Pow(Dt / kGravity, 0.5), umf));
    const float d0 = F32(3.77 * Pow(static_cast<double>(u0) - umf, 2) / kGravity);
    const float dm = F32(2.59 * Pow(kGravity, -0.2) * Pow(A * (static_cast<double>(u0) - umf), 0.4));
    const float s = F32(Pow(static_cast<double>(gM) * gM + Div(4.0 * dm, Dt), 0.5));
    const float d1 = F32(Pow(static_cast<double>(gM) + s, 2) * Dt / 4);
    const float d2 = F32(Pow(static_cast<double>(s) - gM, 2) * Dt / 4);
    const float p = F32(1 - Div(gM, s));
    const float q = F32(1 + Div(gM, s));
    const double target = Exp(Div(-0.15 * c.BedHeight, Dt));

    // Horio-Nonaka growth equation, both sides compared on a 1 mm grid from 1 cm up.
    float dB = 0.01f;
    for (;;) {
        const double grow = Div(Sqr(dB) + Sqr(d1), Sqr(d0) + Sqr(d1));
        const double shrink = Div(Sqr(dB) - Sqr(d2), Sqr(d0) - Sqr(d2));
        const float r = F32(Pow(grow, q) * Pow(shrink, p) - target);
        c.BubbleGrowthTerm = r;
        if (std::fabs(r) < 0.01f) break;
        dB = F32(dB + 0.001);
        // Bubbles grow towards dm and never beyond it: no root below dm means the bed
        // data are out of range.
        if (dB > dm) throw RunError(kErrOverflow);
    }
    c.BubbleDiaWork = dB;
    if (c.BubbleDia == 0.0f) c.BubbleDia = F32((dB - 0.001) * kFtPerM);
}

void GasFluidBedCorrelations(CaseData& c) {
    const FluidBedBasics b = FluidBedBasicsOf(c);
    const double excess = static_cast<double>(b.u0) - b.umf;  // u0 - umf, m/s

    const float fw = F32(0.06 + (b.dp - 6.7e-5) * 32.6358);  // wake fraction
    float Lf = F32(1.6 * b.Lmf);                              // first height guess, m
    if (c.BubbleDia != 0.0f) c.BubbleDiaWork = F32(c.BubbleDia / kFtPerM);
    const bool fine = b.dp < 0.0002f;
    if (fine) {
        // Fine powders: the bubble size at the distributor, fixed for the whole bed.
        c.BedHeight = 0;
        if (c.BubbleDiaWork == 0.0f) BubbleGrowthDiameter(c);
    }

    float ubr = 0, delta = 0;
    for (int pass = 1;; ++pass) {
        c.BedHeight = Lf;
        if (!fine && c.BubbleDiaWork == 0.0f) BubbleGrowthDiameter(c);
        const double db = c.BubbleDiaWork;
        ubr = F32(0.711 * Pow(kGravity * db, 0.5));
        // Mean of two bubble-velocity expressions, m/s.
        const float ub = F32((excess * 0.6 + ubr * 3.2 * Pow(b.D, 0.333333333333333) + (excess + ubr)) / 2);
        c.BubbleVel = ub;
        if (Div(b.u0, b.umf) > 75) {
            delta = F32(Div(b.u0, ub));
        } else {
            delta = F32(Div(excess, ub - (1 + static_cast<double>(fw)) * b.umf));
        }
        const float ef = F32(1 - (1 - static_cast<double>(b.em)) * (1 - static_cast<double>(delta)));
        Lf = F32(Div(b.Lmf * (1 - (b.em - 0.05)), 1 - static_cast<double>(ef)));
        if (!(std::fabs(static_cast<double>(Lf) - c.BedHeight) > 0.001)) break;
        if (pass == kMaxHeightPasses) throw RunError(kErrOverflow);
    }

    // Solids in bubbles, clouds and emulsion per unit bubble volume.
    const double gammaB = 0.005;
    const double em = b.em;
    c.GammaC = F32((1 - em) * (Div(3.0 * b.umf / em, ubr - b.umf / em) + fw));
    c.GammaE = F32(Div(1 - static_cast<double>(delta), delta) * (1 - em) - gammaB - c.GammaC);

    // Interchange coefficients, 1/min.
    const double db = c.BubbleDiaWork;
    ForEachListedReactant(c, [&](int k) {
        const double Dk = c.MolDiff(k) * kMPerFt * kMPerFt / 3600;  // m2/s
        c.Kbc(k) = F32(60 * (4.5 * Div(b.umf, db) + 5.85 * Pow(Div(Dk * Dk * kGravity, Pow(db, 5)), 0.25)));
        c.Kce(k) = F32(60 * 6.77 * Pow(Div(ubr * Dk * em, Pow(db, 3)), 0.5));
    });

    // Axial dispersion estimate for the dispersion flow model, ft2/min.
    if (c.FlowModel == 2 && c.DispCoeff(1) == 0.0f) {
        const double ub = c.BubbleVel;
        const float w = F32(em * fw - ((1 - static_cast<double>(delta)) - delta * static_cast<double>(fw)) *
                                          Div(b.umf, excess));
        ForEachListedReactant(c, [&](int k) {
            if (c.DispCoeff(k) != 0.0f) return;
            const float Kbe = F32(Div(1.0, Div(60.0, c.Kbc(k)) + Div(60.0, c.Kce(k))));  // 1/s
            c.DispCoeff(k) = F32(Div(60 * ub * b.u0 * w, Kbe * (1 - static_cast<double>(w))) / (kMPerFt * kMPerFt));
        });
    }

    c.BubbleVel = F32(60 * static_cast<double>(c.BubbleVel) / kMPerFt);  // ft/min

    // Molar density of the inlet gas, lbmol/ft3, for the energy balance.
    c.GasDensity = F32(Div(c.P(1), kGasLaw * (c.T(1) + kRankine)));
}

void LiquidFluidBedCorrelations(CaseData& c) {
    const FluidBedBasics b = FluidBedBasicsOf(c);
    const double rhoS = c.ParticleDensity, rhoL = c.rHO_l_ave, mu = c.Viscosity.Num();
    const double em = b.em;

    if (c.Umf == 0.0f) {
        c.Umf = F32(Div(kGravity * rhoL * (rhoS - rhoL) * Pow(em, 3) * 0.005 * Pow(b.dp, 2),
                        rhoL * c.MeanMolWeight * mu * (1 - em)));
    }
    const float G = F32(c.SuperVel.Num() * rhoL);  // mass flux, lbm/ft2-hr
    c.BedHeight = F32(Div(b.Lmf * (1 - (em - 0.05)), 1 - (em + 0.05)) / kMPerFt);  // ft
    c.KinViscosity = Tagged(F64(Div(mu, rhoL)));

    const float Re = F32(Div(static_cast<double>(G) * b.dp, (1 - (em + 0.05)) * mu));
    const float jD = Re > 30.0f ? F32(1.77 * Pow(Re, -0.44)) : F32(5.7 * Pow(Re, -0.78));
    ForEachListedReactant(c, [&](int k) {
        const float Sc = F32(Div(c.KinViscosity.Num(), c.MolDiff(k)));
        c.MassTransCoeff(k) = F32(Div(static_cast<double>(G) * jD, c.MeanMolWeight * Pow(Sc, 0.66667)));
    });

    // Molar density of the liquid, lbmol/ft3, for the energy balance.
    c.GasDensity = c.MeanMolWeight == 0.0f ? 0.0f : F32(rhoL / c.MeanMolWeight);
}

void EstimateFluidBedTransfer(CaseData& c) {
    c.BubbleDiaWork = 0;
    if (c.Phase_R == 3) {
        GasFluidBedCorrelations(c);
    } else if (c.Phase_R == 4) {
        LiquidFluidBedCorrelations(c);
    }
}

}  // namespace rf
