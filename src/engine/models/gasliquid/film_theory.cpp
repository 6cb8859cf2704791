#include "models/gasliquid/film_theory.h"

#include <cmath>

#include "numeric/checked.h"

namespace rf {

AbsorptionRegime RegimeOf(float ha) {
    if (ha >= 3.0f) return AbsorptionRegime::Fast;
    if (ha <= 0.3f) return AbsorptionRegime::Slow;
    return AbsorptionRegime::Intermediate;
}

FastCase FastCaseOf(float ha, float ei, bool eiFinite) {
    if (!eiFinite) return FastCase::PseudoFirstOrder;
    FastCase sub = FastCase::General;
    if (ha < ei / 2.0) sub = FastCase::PseudoFirstOrder;
    if (ha > 10.0 * ei) sub = FastCase::Instantaneous;
    return sub;
}

double TanhByExponentials(double x) {
    const double up = Exp(x), down = Exp(-x);
    return Div(up - down, up + down);
}

SearchResult SteppedEnhancement(float ha, float ei, EnhancementRule rule) {
    // With Ei > 1 the root lies between E = 1 (d = tanh Ha - Ha < 0) and Ei (d -> 0+).
    const bool stopBeforeEi = rule == EnhancementRule::Sound && ei > 1.0f;
    float best = 1, bestAbs = 0;
    bool haveBest = false, passedRoot = false;
    float E = 1;
    for (;;) {
        const float x = F32(ha * Sqr(Div(static_cast<double>(ei) - E, static_cast<double>(ei) - 1.0)));
        const float t = F32(TanhByExponentials(x));
        const float d = F32(static_cast<double>(E) * t - x);
        if (std::fabs(d) < 0.01) return {E, false};
        if (!passedRoot) {
            // Candidates: the grid points up to and including the first one past the root.
            if (!haveBest || std::fabs(d) < bestAbs) {
                best = E;
                bestAbs = std::fabs(d);
                haveBest = true;
            }
            if (d > 0) passedRoot = true;
        }
        const float next = F32(static_cast<double>(E) + 0.05);
        if (stopBeforeEi && (next > ei || next == E)) return {best, false};
        if (next == E) return {E, true};  // no step can change E any more
        E = next;
    }
}

float PseudoFirstOrderEnhancement(float ha) { return F32(Div(ha, std::tanh(static_cast<double>(ha)))); }

float IntermediateEnhancement(float ha, float ei, bool eiFinite, EnhancementRule rule) {
    double e;
    if (eiFinite) {
        const double span = static_cast<double>(ei) - 1.0;
        e = 1 + span * (1 - Exp(-Div(static_cast<double>(ha) - 1.0, span)));
    } else {
        e = ha;  // the limit of the expression as Ei grows without bound
    }
    if (rule == EnhancementRule::Sound && e < 1) e = 1;
    return F32(e);
}

namespace {

// Product of the liquid-only reactants' concentrations to their orders (1 when none).
double LiquidReactantProduct(const CaseData& c, int i, const FilmPoint& x, int numLiq, int numGas) {
    double product = 1;
    for (int j = numGas + 1; j <= numLiq; ++j) {
        if (c.STIO(i, j) < 0.0f) product *= Pow(x.Liquid(j), c.order(i, j));
    }
    return product;
}

float HattaNumber(const CaseData& c, int i, const ReactionRoles& roles, const FilmPoint& x, float pi) {
    if (c.NR == 1) {
        const double m = c.order(1, 1);
        const double f = m < 1 ? 1.0 : Pow(x.Liquid(1), m - 1);
        return F32(Div(Sqr(Div(2.0, m + 1) * -static_cast<double>(roles.nuA) * c.RK(1) * f * pi * c.MolDiff(1)),
                       c.MassTransCoeff(1)));
    }
    return F32(Div(Sqr(-static_cast<double>(roles.nuA) * c.RK(i) * pi * c.MolDiff(roles.A)),
                   c.MassTransCoeff(roles.A)));
}

float InstantaneousEnhancement(const CaseData& c, const ReactionRoles& roles, const FilmPoint& x) {
    const double pA = x.Gas(roles.gas);
    return F32(1 + Div(roles.nuA, roles.nuB) * Div(c.MolDiff(roles.B), c.MolDiff(roles.A)) *
                       x.Liquid(roles.B) * Div(c.HenryConst(roles.A), pA));
}

}  // namespace

FilmAnalysis AnalyseReaction(const CaseData& c, int i, const ReactionRoles& roles, const FilmPoint& x,
                             int numLiq, int numGas, EnhancementRule rule) {
    FilmAnalysis a;
    const float pi = F32(LiquidReactantProduct(c, i, x, numLiq, numGas));
    a.Ha = HattaNumber(c, i, roles, x, pi);
    a.regime = RegimeOf(a.Ha);
    if (a.regime == AbsorptionRegime::Slow) {
        a.E = 1;
        return a;
    }
    a.eiFinite = roles.B != 0;
    if (a.eiFinite) a.Ei = InstantaneousEnhancement(c, roles, x);
    if (a.regime == AbsorptionRegime::Intermediate) {
        a.E = IntermediateEnhancement(a.Ha, a.Ei, a.eiFinite, rule);
        return a;
    }
    a.fastCase = FastCaseOf(a.Ha, a.Ei, a.eiFinite);
    switch (a.fastCase) {
    case FastCase::General: {
        const SearchResult s = SteppedEnhancement(a.Ha, a.Ei, rule);
        a.E = s.E;
        a.stalled = s.stalled;
        break;
    }
    case FastCase::PseudoFirstOrder:
        a.E = PseudoFirstOrderEnhancement(a.Ha);
        break;
    case FastCase::Instantaneous:
    case FastCase::None:
        a.E = a.Ei;
        break;
    }
    return a;
}

}  // namespace rf
