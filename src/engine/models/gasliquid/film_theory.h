#pragma once
// Film theory of gas absorption with reaction in the liquid film: the Hatta number, the
// absorption regime, the instantaneous enhancement factor Ei and the enhancement factor E,
// shared by the agitated gas-liquid tank and the packed columns.
//
//   Ha  = sqrt(-nuA k Pi D_A) / kL                   (reaction in the film vs. film transport)
//   Ei  = 1 + (nuA / nuB) (D_B / D_A) C_B H_A / p_A  (film limited by the supply of B)
//   N   = kL E (p_A / H_A - C_A)                     (absorption flux, lbmol/ft2-hr)
//
// Regimes: Ha >= 3 fast, 0.3 < Ha < 3 intermediate, Ha <= 0.3 slow.  In the fast regime
// the general case (1) searches E on a 0.05 grid from E = 1 for the root of
//   d(E) = E tanh(x) - x,  x = Ha sqrt((Ei - E) / (Ei - 1));
// Ha < Ei / 2 is pseudo-first-order (2, E = Ha / tanh Ha) and Ha > 10 Ei instantaneous
// (3, E = Ei).  Work values are 32-bit like the rest of the model's locals.

#include <span>
#include <vector>

#include "case/case_data.h"
#include "numeric/run_error.h"

namespace rf {

enum class AbsorptionRegime { Slow, Intermediate, Fast };
enum class FastCase { None = 0, General = 1, PseudoFirstOrder = 2, Instantaneous = 3 };

// The two forms of the intermediate-regime factor and the stepped search: the sound form
// the models use, and the form they were first written in (kept so the tests can show
// what the sound form changes).
enum class EnhancementRule { Sound, AsWritten };

// Ha exactly 3 counts as fast, exactly 0.3 as slow.
AbsorptionRegime RegimeOf(float ha);

// Sub-case of the fast regime, the later rule overriding the earlier: 1 always, 2 when
// Ha < Ei / 2, 3 when Ha > 10 Ei.  Without a finite Ei (no liquid-phase reactant to be
// used up at the interface) the film never becomes instantaneous: sub-case 2.
FastCase FastCaseOf(float ha, float ei, bool eiFinite);

struct SearchResult {
    float E = 1;
    // The grid ran out before a root was found and no later step can change E (only
    // possible with Ei below 1, where the search has no upper end).
    bool stalled = false;
};

// General fast case: the stepped search for E.  With the sound rule and Ei > 1 the search
// stops before a step would pass Ei (or would no longer change E) at the grid value with
// the smallest |d| among the points up to and including the first one with d > 0 (the
// earlier on a tie); every success of the plain search is kept.  As written, a step that
// jumps the root walks on until E passes Ei and sqrt of a negative number raises error 5.
// Ei = 1 divides by zero (error 11) under both rules.
SearchResult SteppedEnhancement(float ha, float ei, EnhancementRule rule);

// Pseudo-first-order: Ha / tanh(Ha).
float PseudoFirstOrderEnhancement(float ha);

// Intermediate regime: 1 + (Ei - 1)(1 - exp(-(Ha - 1) / (Ei - 1))), at least 1 under the
// sound rule (as written, Ha < 1 gives E < 1 and even a negative E: gas flowing out of an
// undersaturated liquid).  Without a finite Ei the limit Ei -> infinity: Ha (at least 1).
float IntermediateEnhancement(float ha, float ei, bool eiFinite, EnhancementRule rule);

// tanh(x) as (e^x - e^-x) / (e^x + e^-x); e^x beyond the double range raises error 6.
double TanhByExponentials(double x);

// ---- roles of the species in each reaction ------------------------------------------

struct ReactionRoles {
    int A = 0;        // dissolved gas that transfers (liquid slot)
    float nuA = 0;    // its coefficient in the reaction, whatever its sign
    int B = 0;        // liquid-only reactant (liquid slot), 0 when the reaction has none
    float nuB = 0;
    int gas = 1;      // gas species whose partial pressure drives the transfer
};

// Liquid values x(1..L) and gas partial pressures p(1..G) (psia) at one point; slot 0 of
// each is unused.  Liquid(j) and Gas(g) raise run-time error 9 for a slot the point does not
// hold (more gas species than liquid slots, a key beyond the counts), never reading past it.
struct FilmPoint {
    std::span<const double> liquid;
    std::span<const double> gas;

    double Liquid(int j) const { return Slot(liquid, j); }
    double Gas(int g) const { return Slot(gas, g); }

private:
    static double Slot(std::span<const double> values, int k) {
        if (k < 0 || static_cast<std::size_t>(k) >= values.size()) throw RunError(kErrSubscript);
        return values[static_cast<std::size_t>(k)];
    }
};

// Everything the analysis of one reaction produces.
struct FilmAnalysis {
    float Ha = 0;
    float Ei = 0;
    bool eiFinite = false;
    AbsorptionRegime regime = AbsorptionRegime::Slow;
    FastCase fastCase = FastCase::None;
    float E = 1;
    bool stalled = false;   // the stepped search ran out (see SearchResult)
};

// Analysis of reaction i at a point.  With a single reaction the Hatta number takes the
// order, concentration, diffusivity and film coefficient of component 1:
//   Ha = sqrt(2 / (m + 1) (-nuA) k f Pi D_1) / kL_1,  f = x_1^(m - 1) (1 when m < 1);
// with several, those of the reaction's own dissolved gas A.  Pi is the product of the
// liquid-only reactants' concentrations (slots G+1..L) to their orders.
FilmAnalysis AnalyseReaction(const CaseData& c, int i, const ReactionRoles& roles, const FilmPoint& x,
                             int numLiq, int numGas, EnhancementRule rule = EnhancementRule::Sound);

// Shown when the stepped search ran out without a root; the run then stops.
inline constexpr const char* kEnhancementSearchStalledMessage =
    "The enhancement factor search found no root: the instantaneous enhancement factor is below 1. "
    "The run stops here.";

}  // namespace rf
