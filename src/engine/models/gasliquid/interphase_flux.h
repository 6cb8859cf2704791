#pragma once
// Species layout of the gas-liquid models and the absorption flux of each gas species.
//
// Layout: the components with phase code "V" (in both phases) come first, then "L"
// (liquid only).  Liquid slot j = 1..L is component j; gas slot L + g (g = 1..G) is the
// gas phase of component g, a partial pressure in psia while the models solve.

#include <span>
#include <vector>

#include "case/case_data.h"
#include "models/gasliquid/film_theory.h"

namespace rf {

struct SpeciesCounts {
    int gas = 0;      // NumGasSpecies: "V" and "G"
    int liquid = 0;   // NumLiqSpecies: "V" and "L"
    int Total() const { return gas + liquid; }
};

// Counts the phase codes of components 1..Nc and stores NumGasSpecies, NumLiqSpecies and
// NumPhaseSpecies in the case.
SpeciesCounts CountPhaseSpecies(CaseData& c);

// Roles of the species in every reaction (index 1..NR; slot 0 unused).  The dissolved gas
// A is the last slot in 1..scanTo with phase code "V", the liquid reactant B the last slot
// in 1..scanTo with phase code "L" and a negative coefficient (the tank scans the liquid
// slots, the columns every slot).  With one gas species every reaction transfers it.  With
// several, reaction r pairs with gas species r (r <= G): its dissolved gas is slot r;
// reactions after the G-th pair with none.  ReactantIndex(r) receives A.
std::vector<ReactionRoles> ReactionRolesFor(CaseData& c, int scanTo, const SpeciesCounts& n);

// Resistance of the gas film in series with the liquid film.
enum class GasFilm {
    None,       // N = kL E (p / H - x)
    Always,     // N = (p / H - x) / (1 / (H kG) + 1 / (kL E)); kG = 0 divides by zero
    WhenGiven,  // as Always when kG is not 0, else as None
};

struct FluxResult {
    bool stalled = false;   // an enhancement search ran out; the caller stops the run
};

// Absorption flux of every gas species g = 1..G into the liquid, lbmol/(ft2 hr), into
// flux[g].  An enhancement factor entered for number g is used as given (liquid film only).
// Otherwise every reaction is analysed: with one gas species its flux is that of reaction
// 1; with several, gas species g takes the flux of reaction g, and a gas species without a
// reaction of its own is absorbed physically (E = 1).  Without reactions: E = 1.
// Gas concentration, lbmol/ft3, of a partial pressure p (psia) at T (deg F) with the
// given Rankine offset: p / (10.73 (T + offset)).  The models write their gas slots so.
float GasConcentration(double p, double T, double rankine);

FluxResult GasSpeciesFluxes(const CaseData& c, std::span<const ReactionRoles> roles, const FilmPoint& x,
                            const SpeciesCounts& n, GasFilm film, std::span<float> flux,
                            EnhancementRule rule = EnhancementRule::Sound);
// The same fluxes kept in double (the countercurrent column's whole-column solve).
FluxResult GasSpeciesFluxes(const CaseData& c, std::span<const ReactionRoles> roles, const FilmPoint& x,
                            const SpeciesCounts& n, GasFilm film, std::span<double> flux,
                            EnhancementRule rule = EnhancementRule::Sound);

}  // namespace rf
