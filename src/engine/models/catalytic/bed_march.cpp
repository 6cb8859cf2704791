/*
 * Helpers shared by the bed marches: gas density and partial pressures, the reactant list, the
 * mixture, the march length, a bounds-checked node table for the dispersion form, and the refusal
 * of an unstable dispersion step. Helpers that write to the case write only the fields they name.
 * DispersionHistory keeps its own copy of node values, so the march alone advances CTT.
 */
#include "models/catalytic/bed_march.h"

#include "case/run_errors.h"
#include "models/common/dispersion_stability.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {

double UnlistedInletDensity(const CaseData& c) {
    double listed = 0;
    for (int j = 1; j <= c.Nc; ++j) listed += c.CTT(j, 2, 0);
    // For example, 14.7 psia at 80 deg F gives 14.7 / (10.73 x 540) ≈ 0.00254 lbmol/ft3 in total,
    // from which the listed feed concentrations are subtracted.
    return Div(c.Inlet_press, kGasLawConst * (static_cast<double>(c.Inlet_temp) + kRankine)) - listed;
}

double BedPartialPressure(const CaseData& c, int j, double unlisted) {
    double ctot = unlisted;
    for (int k = 1; k <= c.Nc; ++k) ctot += c.CTT(k, 2, 1);
    // Adding `unlisted` to the total lets unlisted gas dilute each component's share of the
    // pressure.
    return Div(static_cast<double>(c.P(1)) * c.CTT(j, 2, 1), ctot);
}

int ListReactants(CaseData& c) {
    int n = 0;
    // The whole list is cleared first, so every entry past n reads 0.
    for (int m = 1; m <= Arr1<Tagged, 0, 55>::kHi; ++m) c.ReactantIndex(m) = Tagged(0);
    for (int i = 1; i <= c.NR; ++i) {
        for (int j = 1; j <= c.Nc; ++j) {
            if (!(c.STIO(i, j) < 0)) continue;
            bool listed = false;
            // Searching the entries found so far keeps each component in the list only once.
            for (int m = 1; m <= n; ++m) listed = listed || c.ReactantIndex(m).Int() == j;
            if (!listed) c.ReactantIndex(++n) = Tagged(j);
        }
    }
    c.NumReactants = Tagged(n);
    return n;
}

void SetMixture(CaseData& c, float concentrationSum) {
    double mmw = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        c.MoleFraction(j) = F32(Div(c.CTT(j, 2, 1), concentrationSum));
        mmw += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(mmw);
}

std::string BedNegativeConcentrationMessage(const CaseData& c, int j) {
    return "CONCENTRATION OF COMPONENT " + c.ComponentLabel(j) + "BECAME NEGATIVE. EXECUTION TERMINATED!";
}

long MarchSteps(float H) {
    // NaN or a negative H gives no steps.
    if (!(H >= 0)) return 0;
    if (H >= 32767) return 32768;
    return static_cast<long>(H) + 1;
}

DispersionHistory::DispersionHistory(const CaseData& c, long steps)
    : nc_(c.Nc), v_(static_cast<std::size_t>(steps + 4) * static_cast<std::size_t>(c.Nc + 1), 0.0f) {
    for (long row = 1; row <= 3; ++row)
        for (int j = 1; j <= c.Nc; ++j) (*this)(row, j) = c.CTT(j, 2, 0);
}

float& DispersionHistory::operator()(long row, int j) {
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(nc_ + 1) + static_cast<std::size_t>(j);
    // Any index outside the table raises the subscript run-time error before memory is touched.
    if (row < 0 || j < 0 || j > nc_ || at >= v_.size()) throw RunError(kErrSubscript);
    return v_[at];
}

bool RefuseUnstableDispersion(CaseData& c, Messages& ui, double u) {
    std::vector<DispersionOfComponent> components;
    for (int j = 1; j <= c.Nc; ++j) components.push_back({c.ComponentLabel(j), c.DispCoeff(j)});
    // The march length handed to the stability check is STEP_H x H.
    const double steps = c.H;
    const std::string text = UnstableDispersionMessage(u, static_cast<double>(c.STEP_H) * steps, steps, components);
    if (text.empty()) return false;
    RefuseRun(c, ui, text);
    return true;
}

float DispersionNode(double D, double u, double dz, double C, double Cprev, double r) {
    // For example, D = 1, u = 0.1, dz = 1, C = Cprev = 1 and r = 0 give (1 - 0.1) / (1 - 0.1) = 1,
    // so a uniform profile stays uniform.
    return F32(Div(-D * (Cprev - 2 * C) - C * u * dz - r * dz * dz, D - dz * u));
}

}  // namespace rf
