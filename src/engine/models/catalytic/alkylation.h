#pragma once
// Alkylation of isobutane with two olefins in a stirred sulfuric-acid reactor: a fixed
// mechanism of 23 reactions among 13 acid-phase intermediates, solved as a steady-state
// tank for a rising space time.

#include <array>

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// The feeds and conditions of one alkylation step (SI-like units of the mechanism: flows
// mol/s, volumes L, concentrations mol/L, temperature deg C).
struct AlkylationConditions {
    double a = 0;                    // acid volume fraction
    double Fo1 = 0, Fo2 = 0, Fiso = 0;
    std::array<double, 8> F{};       // F[4..7]: the further hydrocarbon feeds
    double Qhc = 0, Qa = 0, Qt = 0;  // hydrocarbon, acid and total volumetric flows
    double co1 = 0, co2 = 0, ciso = 0;
    double A = 0;                    // acid concentration
    double O1 = 0, O2 = 0;           // olefins dissolved in the acid
    double s = 0;                    // isobutane solubility factor
    double Va = 0;                   // acid volume of the tank
    std::array<double, 24> k{};      // k[1..23]
};

using AlkylationVector = std::array<double, 17>;  // slots 1..16 used

// The 23 rates at the unknowns x (x[1..13] intermediates, x[14..16] outlet flows of
// isobutane and the two olefins), into r[1..23].
void AlkylationRates(const AlkylationConditions& q, const AlkylationVector& x, std::array<double, 24>& r);

// The 16 steady-state balances: F[1..13] = net formation x Va - x_i Qa of each
// intermediate, F[14..16] = feed - consumption - outlet of isobutane and the olefins.
void AlkylationResiduals(const AlkylationConditions& q, const AlkylationVector& x, AlkylationVector& F);

// Runs the alkylation reactor (class 4, type 12): validates the feed, writes the initial
// record and one record per space-time step to "ALKYLATION".  Has no error trap of its
// own: a run-time fault leaves as RunError for the Run command to report.
void RunAlkylationModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
