#pragma once
// What the gas-liquid and three-phase balance terms share: the species layout of their
// records, the reaction extents the liquid shows, and the heat a unit of extent releases.
//
// Layout of every record of these models: liquid values of components 1..L, then the gas
// values of components 1..G (the components present in both phases, "V", come first; the
// liquid-only ones, "L", after them).  Component g <= G therefore has two values per record:
// its liquid value at index g - 1 and its gas value at index L + g - 1.

#include <optional>
#include <string>
#include <vector>

#include "balance/balance.h"
#include "case/case_data.h"
#include "results/results_file.h"

namespace rf::phase_balance {

struct Layout {
    int gas = 0;     // G: components 1..G, marked "V"
    int liquid = 0;  // L = Nc: components 1..L

    int GasIndex(int g) const { return liquid + g - 1; }  // in ResultsRecord::value
    static int LiquidIndex(int j) { return j - 1; }
};

// Liquid species j and gas species g of a record.
inline double LiquidValue(const ResultsRecord& r, int j) { return r.value[static_cast<std::size_t>(Layout::LiquidIndex(j))]; }
inline double GasValue(const Layout& n, const ResultsRecord& r, int g) { return r.value[static_cast<std::size_t>(n.GasIndex(g))]; }

// Per-component change of flow (totals over both phases), out - in.
std::vector<double> FlowChange(const BalanceTerms& t);

// Terms with the case's names and stoichiometry and zero flows, one per component.
BalanceTerms StartTerms(const CaseData& c, const Layout& n);

// The layout the phase codes give, or nullopt when the codes do not fit it (a gas-only
// component, a "V" after an "L", an empty code) or a record has another number of values.
std::optional<Layout> LayoutOf(const CaseData& c, const std::vector<ResultsRecord>& records);

// Component names (the case's, or the screen label when it has none), index = component - 1.
std::vector<std::string> ComponentNames(const CaseData& c);

// [component][reaction] = STIO(reaction, component): the moles made per unit extent.
std::vector<std::vector<double>> Stoichiometry(const CaseData& c);

// Least-squares extents (minimum norm) of `change` (per component) on the stoichiometry
// rows `rows` (component indices 0-based); `rank` receives the rank of those rows.
std::vector<double> FitExtents(const std::vector<std::vector<double>>& stoichiometry, const std::vector<double>& change,
                               const std::vector<int>& rows, int& rank);

// The extents of the reactions as the liquid-only species show them: fitted to their
// changes when they determine every reaction, else to the changes of all components.
std::vector<double> ReactedExtents(const CaseData& c, const Layout& n, const std::vector<double>& change);

// Moles of component j (0-based) that the extents consume: -sum_r STIO(r, j) extent_r.
double Consumed(const std::vector<std::vector<double>>& stoichiometry, const std::vector<double>& extents, int j);

// Phase transfers of the crossing species: gasLost[g - 1] against what the liquid carries
// out more than it brought in (liquidGain[g - 1]) plus what the extents consume.
std::vector<PhaseTransfer> Transfers(const CaseData& c, const Layout& n, const std::vector<double>& gasLost,
                                     const std::vector<double>& liquidGain, const std::vector<double>& extents);

// Heat released per unit extent of reaction r at T (deg F), BTU/lbmol: the heat of reaction
// corrected from 68 F with the Cp polynomials of components 1..`species`, taken per lbmol of
// the key as the models take it (rates of the key, counted as Lm_R says), so that the heat a
// model releases, -dH(T) x (key consumed), is  extent x STIO(r, key) x s x dH(T),
// s = -1 when the key is counted as it forms, else 1.
double HeatPerExtent(const CaseData& c, int r, double T, int species);

// Heat per extent of every reaction, each averaged over the profile with the weights of the
// reaction's extent in each step, the step at its own temperature (records 1.. against the
// record before).  `stepChange(k)` gives the per-component change of step k (k = 1..).
std::vector<double> ProfileHeatPerExtent(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records,
                                         const std::vector<std::vector<double>>& stepChanges);

// Cp of the liquid at T, BTU/lbmol-F, from the mole fractions of the liquid values of a
// record (components 1..L), and their mean molecular weight.
struct LiquidMixture {
    double cp = 0;   // BTU/lbmol-F
    double mw = 0;   // lb/lbmol
};
LiquidMixture LiquidMixtureOf(const CaseData& c, const Layout& n, const ResultsRecord& r, double T);

}  // namespace rf::phase_balance
