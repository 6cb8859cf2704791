#pragma once
// Steps shared by the fixed-bed and fluidized-bed marches: the reactant list, the inlet
// mixture, the negative-concentration message and the node history of the dispersion
// form.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

// ReactantIndex(1..n) = every component consumed by some reaction (STIO < 0), in the order
// first met over reactions 1..NR and components 1..Nc; the rest of the list is cleared, so
// a 0 entry ends it.  Returns n.
int ListReactants(CaseData& c);

// MoleFraction(j) = C(j) / sum of C over the components and MeanMolWeight = sum of
// MoleFraction(j) MolWeight(j), with C(j) = CTT(j, 2, 1) and the sum as given.
void SetMixture(CaseData& c, float concentrationSum);

// Molar density of the gas a feed given in psia does not list, at the inlet, lbmol/ft3:
// P / (10.73 (T + 460)) less the listed feed CTT(j, 2, 0) (0 when the feed lists it all).
double UnlistedInletDensity(const CaseData& c);

// Partial pressure of component j at the current state, psia: its mole fraction times the
// pressure, P(1) C_j / (sum of C + unlisted), C = CTT(., 2, 1) and `unlisted` the density of
// the gas the feed does not list at the current state.  At the inlet it gives back the feed.
double BedPartialPressure(const CaseData& c, int j, double unlisted);

// "CONCENTRATION OF COMPONENT <label>BECAME NEGATIVE. EXECUTION TERMINATED!" (the label
// and "BECAME" joined).
std::string BedNegativeConcentrationMessage(const CaseData& c, int j);

// Steps of a march of H increments (H + 1 records) that a table of nodes must hold: a
// march stops with run-time error 6 once its records no longer fit the 16-bit count, so
// no more than 32,768 steps ever start.
long MarchSteps(float H);

// Node values of the axial-dispersion march, Hist(row, j).  Row s + 1 holds node s
// (node 0 the inlet, z = s STEP_H), and row 1 the inlet again, standing for the node
// before it: step s advances from node s - 1 (the bulk value C) and node s - 2 (Cprev,
// row s) to node s (row s + 2).
class DispersionHistory {
public:
    DispersionHistory() = default;
    // Rows 1..3 = the inlet (row 0 of CTT); room for `steps` further rows.
    DispersionHistory(const CaseData& c, long steps);
    float& operator()(long row, int j);
    // Cprev of step s: the node just before the step's bulk value.
    float& Previous(long step, int j) { return (*this)(step, j); }
    // Where step s stores the node it computes.
    float& New(long step, int j) { return (*this)(step + 2, j); }

private:
    int nc_ = 0;
    std::vector<float> v_;
};

// Refuses a dispersion march (FlowModel = 2) whose step would be unstable for some
// component (u STEP_H <= 2 DispCoeff(j), see models/common/dispersion_stability.h), with u
// the velocity the march advances with and the march's length STEP_H x H: shows the
// refusal and sets RunAborted = -1.  Returns true when refused.  Called before the results
// file is created, so a refused run writes no records.
bool RefuseUnstableDispersion(CaseData& c, Messages& ui, double u);

// One node of the upwind dispersion form D C'' - u C' + r = 0 solved for the next node:
//   Cnew = (-D (Cprev - 2 C) - C u dz - r dz^2) / (D - dz u).
float DispersionNode(double D, double u, double dz, double C, double Cprev, double r);

}  // namespace rf
