#include "models/catalytic/effectiveness_factor.h"

#include <vector>

#include "chemistry/rate_laws.h"
#include "numeric/checked.h"

namespace rf {
namespace {

constexpr int kIntervals = 75;
constexpr double kSulfuricEffectiveness = 0.25411;

// The reactant of reaction i that runs out first inside the particle: the least
// De(j) Cs(j) / |nu(j)|.  0 when the reaction has no reactant.
int LeastSuppliedReactant(const CaseData& c, int i) {
    int best = 0;
    double bestSupply = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        const double nu = c.STIO(i, j);
        if (nu >= 0) continue;
        const double supply = static_cast<double>(c.EffDiff(j)) * c.CTT(j, 2, 2) / -nu;
        if (best == 0 || supply < bestSupply) {
            best = j;
            bestSupply = supply;
        }
    }
    return best;
}

// Generalized modulus of reaction i by integrating the rate over the surface value of
// component L from 0 (the particle centre starved of L) to Cs.
float NumericalModulus(CaseData& c, Messages& ui, const KineticsPoint& at, int i, int L) {
    const float Cs = c.CTT(L, 2, 2);
    const float dC = F32(Cs / static_cast<double>(kIntervals));
    float S = 0;
    for (int m = 0; m <= kIntervals; ++m) {
        c.CTT(L, 2, 2) = F32(static_cast<double>(m) * dC);
        ComputeRateConstants(c, ui, at);
        ComputeReactionRates(c, ui, at);
        const double w = (m == 0 || m == kIntervals) ? 1 : 2;
        S = F32(S + w * c.EffDiff(L) * c.RR(i) * c.ParticleDensity);
    }
    S = F32(static_cast<double>(dC) * S);
    return F32(c.ParticleDia / 6.0 * c.RR(i) * c.ParticleDensity / Sqr(S));
}

}  // namespace

double SphereEffectiveness(double phi) {
    const double up = Exp(3 * phi), down = Exp(-3 * phi);
    const double coth = Div(up + down, up - down);
    return Div(coth - Div(1.0, 3 * phi), phi);
}

void ComputeEffectivenessFactors(CaseData& c, Messages& ui, const KineticsPoint& at) {
    if (c.Phase_R == 3 && c.rec_type == 12) {
        c.EffFactor(1) = F32(kSulfuricEffectiveness);
        return;
    }
    std::vector<float> saved(static_cast<std::size_t>(c.Nc) + 1);
    for (int j = 1; j <= c.Nc; ++j) saved[static_cast<std::size_t>(j)] = c.CTT(j, 2, 2);

    const int nReactants = c.NumReactants.Int();
    const double dp6 = c.ParticleDia / 6.0;
    const double rhoP = c.ParticleDensity;
    int L = 0;  // limiting component, kept from one reaction to the next
    for (int i = 1; i <= c.NR; ++i) {
        if (c.EffFactor(i) != 0.0f) continue;
        const double X1 = c.CTT(1, 2, 2), X2 = c.CTT(2, 2, 2);
        float phi = 0;
        bool numerical = false;
        if (c.EffDiff(i) != 0.0f && nReactants == 1) {
            L = 1;
            const double n = c.order(i, 1);
            phi = F32(dp6 * Sqr(Div((n + 1) / 2 * rhoP * c.RK(i) * Pow(X1, n - 1), c.EffDiff(1))));
        } else if (nReactants == 2) {
            const float s = F32(Div(c.STIO(i, 2), c.STIO(i, 1)));
            const float ratio = F32(Div(Div(X1 * s * c.EffDiff(1), c.EffDiff(2)), X2));
            // Tenfold excess of one reactant, by diffusive supply, in 32-bit arithmetic.
            const float x1 = c.CTT(1, 2, 2), x2 = c.CTT(2, 2, 2);
            const float inverse = F32(Div(c.STIO(i, 1), c.STIO(i, 2)));
            L = 0;
            if (c.EffDiff(2) * x2 > s * 10.0f * c.EffDiff(1) * x1) L = 1;
            if (c.EffDiff(1) * x1 > inverse * 10.0f * c.EffDiff(2) * x2) L = 2;
            if (L == 0 && ratio <= 1.0f) {
                phi = F32(dp6 * Sqr(Div(c.RK(i) * rhoP * X2, (1 - ratio / 3.0) * c.EffDiff(1))));
            } else if (L == 0) {
                phi = F32(dp6 * Sqr(Div(c.RK(i) * s * rhoP * X1, (1 - Div(1.0, 3.0 * ratio)) * c.EffDiff(2))));
            } else {
                numerical = true;
            }
        } else {
            if (L == 0) L = LeastSuppliedReactant(c, i);
            if (L == 0) continue;  // nothing is consumed: no diffusion limit (the rate routine reads 1)
            numerical = true;
        }
        if (numerical) phi = NumericalModulus(c, ui, at, i, L);
        c.EffFactor(i) = F32(SphereEffectiveness(phi));
    }

    for (int j = 1; j <= c.Nc; ++j) c.CTT(j, 2, 2) = saved[static_cast<std::size_t>(j)];
}

}  // namespace rf
