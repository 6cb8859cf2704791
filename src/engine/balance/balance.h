#pragma once
// The balance report of a run: does the profile a model wrote conserve what it must?
//
// From the run's own inlet and outlet (the first and last records of its results file, read
// with the case that made them) every run is checked three ways:
//   species  the change of each component's molar flow (moles, in a batch) must lie in the
//            span of the reaction stoichiometry; the least-squares extents and the residual
//            relative to the inlet flow are reported;
//   phases   (gas-liquid and three-phase) what leaves the gas is taken up by the liquid, or
//            reacted there;
//   energy   (models with an energy balance) inlet enthalpy flow + heat released by the
//            extents - heat removed through the wall = outlet enthalpy flow, relative to the
//            heat released.
// Each model family gives its terms through a BalanceTerms (balance_terms_*.cpp); the checks
// themselves are the same for every model.

#include <optional>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "results/results_file.h"

namespace rf {

// One species that crosses between the phases: moles leaving the gas against moles the
// liquid took up (what it carries out more than it brought in, plus what reacted in it).
struct PhaseTransfer {
    std::string species;   // the component's name as the case names it
    double gasLost = 0;    // lbmol/hr (lbmol in a batch)
    double liquidTaken = 0;
};

// The first-law terms of a run, all in BTU/hr (BTU in a batch), enthalpies taken from a
// reference temperature the family chooses (usually the inlet's) with the heat capacities
// the model itself uses.
struct EnergyTerms {
    double inletEnthalpy = 0;
    double outletEnthalpy = 0;
    double wallDuty = 0;                 // heat removed through the wall: the trapezoid of
                                         // U a (T - Ts) along the written profile
    std::vector<double> heatPerExtent;   // per reaction: heat released per lbmol of extent
                                         // (the heat of reaction with the model's own
                                         // heat-capacity correction), BTU/lbmol
};

// What a model family hands to the checks for one run.
struct BalanceTerms {
    std::vector<std::string> names;      // component names, index = component - 1
    std::vector<double> flowIn;          // per component, all phases: lbmol/hr (lbmol)
    std::vector<double> flowOut;
    std::vector<std::vector<double>> stoichiometry;  // [component][reaction]: moles of the
                                                     // component made per unit extent
    std::vector<PhaseTransfer> phases;   // empty: one-phase model
    std::optional<EnergyTerms> energy;   // nullopt: no energy balance (isothermal)
    std::string knownDeviation;          // a model's documented deviation: the energy
                                         // closure is reported but not judged
    std::string notChecked;              // non-empty: the records cannot give these balances
                                         // (e.g. lumped species); says why, for the line
};

struct BalanceReport {
    bool checked = false;                // false: no records, or a model without terms
    std::string why;                     // why not checked, for the line
    double species = 0;                  // relative residual of the extent fit
    std::vector<double> extents;         // lbmol/hr (lbmol) per reaction
    std::optional<double> phases;        // largest relative closure over crossing species
    std::optional<double> energy;        // relative closure against the heat released
    std::string knownDeviation;

    // The worst closure that is judged (species, phases, energy unless a known deviation).
    double Worst() const;
};

// The family's terms for the run whose records are given (inlet first, outlet last), or
// nullopt when the family cannot say for this case.
std::optional<BalanceTerms> HomogeneousBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records);
std::optional<BalanceTerms> CatalyticBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records);
std::optional<BalanceTerms> GasLiquidBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records);
std::optional<BalanceTerms> ThreePhaseBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records);

// The checks on terms a family gave.
BalanceReport CheckBalanceTerms(const BalanceTerms& terms);

// Reads the results file the case's model wrote (in c.ResultsDir) and checks it.
BalanceReport CheckRunBalances(const CaseData& c);

// "Balances: species 2E-07, energy 0.3 %" and the like; one line, no line end.
std::string BalanceLine(const BalanceReport& report);

}  // namespace rf
