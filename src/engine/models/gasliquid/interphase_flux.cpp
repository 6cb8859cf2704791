/*
 * Classifies components by phase code, gives each reaction its dissolved gas and liquid reactant,
 * and computes the absorption flux of every gas species. One template serves both the float and
 * double overloads of GasSpeciesFluxes. For each gas species it takes an entered enhancement
 * factor, or E from AnalyseReaction, and applies it through FilmFlux, with or without the gas film
 * in series. A stalled enhancement search ends the loop and is reported through FluxResult.
 */
#include "models/gasliquid/interphase_flux.h"

#include "numeric/checked.h"

namespace rf {

// Codes other than V, L and G are not counted; for example, V, V, L, G gives 3 gas and 3 liquid
// species.
SpeciesCounts CountPhaseSpecies(CaseData& c) {
    SpeciesCounts n;
    for (int j = 1; j <= c.Nc; ++j) {
        const std::string& code = c.PhaseCode(j);
        if (code == "V") {
            ++n.gas;
            ++n.liquid;
        } else if (code == "L") {
            ++n.liquid;
        } else if (code == "G") {
            ++n.gas;
        }
    }
    c.NumGasSpecies = Tagged(n.gas);
    c.NumLiqSpecies = Tagged(n.liquid);
    c.NumPhaseSpecies = Tagged(n.Total());
    return n;
}

std::vector<ReactionRoles> ReactionRolesFor(CaseData& c, int scanTo, const SpeciesCounts& n) {
    std::vector<ReactionRoles> roles(static_cast<std::size_t>(c.NR < 0 ? 1 : c.NR + 1));
    for (int r = 1; r <= c.NR; ++r) {
        ReactionRoles& q = roles[static_cast<std::size_t>(r)];
        for (int s = 1; s <= scanTo; ++s) {
            // Later matches overwrite earlier ones, so the last V slot and the last consumed L
            // slot in range win.
            if (c.PhaseCode(s) == "V") q.A = s;
            if (c.PhaseCode(s) == "L" && c.STIO(r, s) < 0.0f) q.B = s;
        }
        q.gas = 1;
        // With several gas species, reactions after the G-th keep the scanned A but get gas 0.
        if (n.gas > 1) {
            q.A = r <= n.gas ? r : q.A;
            q.gas = r <= n.gas ? r : 0;
        }
        q.nuA = c.STIO(r, q.A);
        q.nuB = c.STIO(r, q.B);
        c.ReactantIndex(r) = Tagged(q.A);
    }
    return roles;
}

float GasConcentration(double p, double T, double rankine) { return F32(Div(p, 10.73 * (T + rankine))); }

namespace {

template <class T>
T StoreFlux(double v);
template <>
float StoreFlux<float>(double v) { return F32(v); }
template <>
double StoreFlux<double>(double v) { return F64(v); }

// Flux through the liquid film with enhancement E, and the gas film in series where asked.
double FilmFlux(const CaseData& c, int transferring, int gasSpecies, const FilmPoint& x, double E, GasFilm film) {
    const double p = x.Gas(gasSpecies);
    const double xl = x.Liquid(gasSpecies);
    const double H = c.HenryConst(transferring), kL = c.MassTransCoeff(transferring);
    const double kG = c.KgCoeff(transferring);
    const bool withGasFilm = film == GasFilm::Always || (film == GasFilm::WhenGiven && kG != 0);
    if (!withGasFilm) return kL * E * (Div(p, H) - xl);
    return Div(Div(p, H) - xl, Div(1.0, H * kG) + Div(1.0, kL * E));
}

template <class T>
FluxResult Fluxes(const CaseData& c, std::span<const ReactionRoles> roles, const FilmPoint& x,
                  const SpeciesCounts& n, GasFilm film, std::span<T> flux, EnhancementRule rule) {
    FluxResult result;
    for (int g = 1; g <= n.gas; ++g) {
        // A gas species is also a liquid species: a layout with more gas than liquid
        // species (or than the point holds) has no slot for it.
        const auto slot = static_cast<std::size_t>(g);
        // Checked before any read, so a short point or flux array raises error 9 instead of
        // reading past its end.
        if (slot >= x.gas.size() || slot >= x.liquid.size() || slot >= flux.size()) throw RunError(9);
        const double entered = c.EnhFactor(g).Num();
        T& out = flux[static_cast<std::size_t>(g)];
        // An entered factor skips the reaction analysis, so it cannot stall and never adds the gas
        // film.
        if (entered != 0) {
            const double p = x.Gas(g), xl = x.Liquid(g);
            out = StoreFlux<T>(static_cast<double>(c.MassTransCoeff(g)) * entered * (Div(p, c.HenryConst(g)) - xl));
            continue;
        }
        if (n.gas == 1 && c.NR >= 1) {
            // Every reaction is analysed (each may fail on its own data); reaction 1 sets the flux.
            float E1 = 1;
            for (int r = 1; r <= c.NR; ++r) {
                const FilmAnalysis a =
                    AnalyseReaction(c, r, roles[static_cast<std::size_t>(r)], x, n.liquid, n.gas, rule);
                if (a.stalled) result.stalled = true;
                if (r == 1) E1 = a.E;
            }
            // The stall is tested only after every reaction has been analysed, so a stall in any
            // reaction blocks the flux.
            if (result.stalled) return result;
            out = StoreFlux<T>(FilmFlux(c, roles[1].A, g, x, E1, film));
        } else if (g <= c.NR) {
            const ReactionRoles& q = roles[static_cast<std::size_t>(g)];
            const FilmAnalysis a = AnalyseReaction(c, g, q, x, n.liquid, n.gas, rule);
            if (a.stalled) {
                result.stalled = true;
                return result;
            }
            out = StoreFlux<T>(FilmFlux(c, q.A, g, x, a.E, film));
        } else {
            out = StoreFlux<T>(FilmFlux(c, g, g, x, 1.0, film));  // no reaction of its own: physical absorption
        }
    }
    return result;
}

}  // namespace

FluxResult GasSpeciesFluxes(const CaseData& c, std::span<const ReactionRoles> roles, const FilmPoint& x,
                            const SpeciesCounts& n, GasFilm film, std::span<float> flux, EnhancementRule rule) {
    return Fluxes<float>(c, roles, x, n, film, flux, rule);
}

FluxResult GasSpeciesFluxes(const CaseData& c, std::span<const ReactionRoles> roles, const FilmPoint& x,
                            const SpeciesCounts& n, GasFilm film, std::span<double> flux, EnhancementRule rule) {
    return Fluxes<double>(c, roles, x, n, film, flux, rule);
}

}  // namespace rf
