#pragma once
// Pieces the families' balance terms share: names, the stoichiometry on the models' key
// basis, heats of reaction as the models correct them, sensible heats and the wall duty.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance.h"
#include "case/case_data.h"
#include "results/results_file.h"

namespace rf::balance_terms {

// Component names j = 1..n at index j - 1: the case's names, else its labels ("A", "B" ...).
std::vector<std::string> ComponentNames(const CaseData& c, int n);

// [component][reaction]: moles of component j made per lbmol of reaction i counted on the
// basis of the rate RR(i), i.e. STIO(i, j) / (STIO(i, k) sign(Lm_R(i))), k = |Lm_R(i)|, as
// the net rates use it.  nullopt when a key coefficient is 0 (the run refuses such input).
std::optional<std::vector<std::vector<double>>> KeyStoichiometry(const CaseData& c, int n);

// The heat of reaction i at T (deg F), BTU per lbmol on the basis of RR(i): the entered
// value at 68 F corrected with the components' Cp polynomials (0 stays 0), or the
// converter's own correlation of T.
double HeatOfReactionAt(const CaseData& c, int i, double T, bool sulfuricAcid);

// How the model takes a component's heat capacity.
enum class CpForm { Polynomial, FirstCoefficient };

// Integral of Cp_j dT from T0 to T1 (deg F), BTU/lbmol.
double SensibleHeat(const CaseData& c, int j, double T0, double T1, CpForm form);

// Outlet enthalpy flow relative to the inlet temperature: sum of flow_j x integral of
// Cp_j from Tin to Tout (BTU/hr, or BTU with moles).
double EnthalpyRise(const CaseData& c, const std::vector<double>& flow, double Tin, double Tout, CpForm form);

// The same for a liquid, whose molar flow the model takes as a whole from its density and
// mean molecular weight (the components need not make up all of it): the outlet's component
// flows scaled by the liquid's inlet molar flow over the components' inlet flow, so the part
// of the liquid the components do not name is carried in proportion.
double LiquidEnthalpyRise(const CaseData& c, const std::vector<double>& flowIn, const std::vector<double>& flowOut,
                          double liquidFlowIn, double Tin, double Tout, CpForm form);

// Trapezoid of coefficient x (T - Ts) over the records' coordinate X.
double WallDuty(const std::vector<ResultsRecord>& records, double coefficient, double Ts, double perX = 1);

// Energy terms with the inlet temperature Tin as the reference: the inlet enthalpy is 0, the
// outlet's is its rise above Tin, and each reaction releases -HeatOfReactionAt(Tin) per
// lbmol of extent.
EnergyTerms InletReferencedEnergy(const CaseData& c, double Tin, double outletEnthalpy, double wallDuty,
                                  bool sulfuricAcid = false);

}  // namespace rf::balance_terms
