#pragma once
// Packed gas-liquid columns: what the cocurrent and countercurrent models share.
//
// Liquid flows down a column of length REactor_LENG (ft) and cross-section
// A = 3.142 Dia^2 / 4; gas flows down with it (cocurrent) or up against it
// (countercurrent).  Per axial point the unknowns are the liquid concentrations x(1..L)
// (lbmol/ft3), the gas partial pressures p(1..G) (psia) and, with an energy balance, the
// liquid temperature T (deg F).  The finite-difference balances over a step dz (ft):
//
//   dissolved gas g  A a N_g + A R_g + A Dax_g (x - 2 x1 + x2) / dz^2 - QL (x - x1) / dz = 0
//   liquid-only m    A R_m + A Dax_m (x - 2 x1 + x2) / dz^2 - QL (x - x1) / dz = 0
//   gas g            -(QG / RT) (p - p_from) / dz - A a N_g = 0,   RT = 10.73 (T + 459.7)
//   energy           rho QL Cpm (T - T1) - [(T_surr - T) U A_ht dz + 3.14 (Dia/2)^2 dz Qr] = 0
//
// with x1, x2 the liquid one and two steps upstream, p_from the gas one step upstream, the
// rates q(r) = -k(T) prod x_m^order (lbmol/ft3-hr, positive orders only), the net rate of
// liquid slot m R_m = sum_r STIO(r, m) / STIO(r, key) q(r) s(r) (s = 1 when the key is
// counted as it disappears, -1 when as it forms), the heat release Qr = sum q(r) dH_r(T),
// and the absorption flux N_g from the film theory.  Results file "PACKBED": the top
// (z = 0) first, the gas written as concentrations.

#include <span>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"
#include "models/gasliquid/interphase_flux.h"

namespace rf {

// Runs the column model that FlowDirection and EnergyModel select.
void RunPackedColumn(CaseData& c, Messages& ui, const ModelRow& row);

// How the rate of a component follows the sign of its reaction's key entry: the sound
// form counts the key as Lm_R says (as the net rates of the other models do); as first
// written every reaction ran as if its key disappeared, so one keyed on a product ran
// backwards.
enum class KeySignRule { Sound, AsWritten };

// Everything a column fixes at set-up.
struct ColumnData {
    SpeciesCounts n;
    int slots = 0;                        // N = L + G
    std::vector<ReactionRoles> roles;     // per reaction (slot 0 unused)
    std::vector<int> key;                 // |Lm_R(r)|
    std::vector<float> feed;              // per slot: liquid feed, gas feed (psia)
    std::vector<float> dax;               // per liquid slot, ft2/hr
    double A = 0, a = 0, QL = 0, QG = 0, dz = 0;
    GasFilm film = GasFilm::None;
    bool energy = false;
    KeySignRule keyRule = KeySignRule::Sound;
    // Node rates and fluxes kept in double (the countercurrent solve, whose unknowns are
    // doubles); otherwise each is rounded to 32 bits as it is stored.
    bool wideRates = false;
};

// What the kinetics and the transfer give at one point.
struct NodeRates {
    std::vector<double> q;    // per reaction, lbmol/ft3-hr
    std::vector<double> R;    // per liquid slot
    std::vector<double> N;    // per gas species, lbmol/ft2-hr
    double Qr = 0;            // heat release, BTU/ft3-hr (energy balance only)
    double Cpm = 0;           // liquid heat capacity, BTU/lbm-F (energy balance only)
    bool stalled = false;     // an enhancement search ran out (see film_theory.h)

    void Size(const ColumnData& d);
};

// The state at one point: x(1..L), p(1..G) (slot 0 unused) and the temperature.
struct NodeState {
    std::span<const double> x;
    std::span<const double> p;
    double T = 0;
};

// Rates, fluxes and (with an energy balance) heat terms at one point, with the rate
// constants the case holds in RK (the caller sets them for the point's temperature).  With
// an energy balance it also writes HeatOfReactionT, MoleFraction, MeanMolWeight, the
// liquid iterate into row 1 of CTT and 0 into the liquid slots' xc.
void EvaluateNode(CaseData& c, const ColumnData& d, const NodeState& s, NodeRates& out);

// RK(r) and EQ(r) at T (deg F): RK0 exp(-ERK / (1.987 (T + 460))), likewise EQ.
void SetRateConstantsAt(CaseData& c, double T);

// Set-up shared by the column models, up to the guesses: T(1), P(1), Dia, lENG, STEP_H,
// CrossArea; the constants at the inlet; the species counts; the feed rows of CTT (gas in
// psia) and xc = 0; the liquid feed's mole fractions; the species roles (ReactantIndex).
// `callRateConstants`: the isothermal cocurrent model first calls the rate routine (at the
// kinetics point of its row).
ColumnData ColumnSetUp(CaseData& c, Messages& ui, const ModelRow& row, bool callRateConstants);

// The estimates after the guesses: EstimateGasLiquidMassTransfer for each reaction whose
// dissolved gas has no film coefficient and, with the dispersion flow model, for each liquid
// slot without a dispersion coefficient; then the dispersion coefficients Dax(j) =
// DispCoeff(j) of the liquid slots, and the flow data the balances read.
void ColumnEstimates(CaseData& c, Messages& ui, ColumnData& d);

// Message of the Newton pass bound of the column models.
std::string ColumnPassBoundMessage(int passes);
inline constexpr int kColumnMaxPasses = 500;

// Message of a Newton step the elimination cannot take: a column of the column models'
// Jacobian has no non-zero pivot (its unknown changes no balance), at `where` ("z = 2.5 ft",
// "the whole column").
std::string ColumnNoPivotMessage(const std::string& where);

// The march of the cocurrent model ends when z + dz no longer exceeds z.
inline constexpr const char* kColumnStepTooSmallMessage =
    "The column step is too small to advance the position (check the number of steps and the length). "
    "The run stops here.";

// The Newton test of the cocurrent column at each point: converged when
// |x - x_new| <= tolerance (x + x_new) / 2.  The 1e-6 takes each point to its root, so what
// the march carries from point to point stays below (points x 1e-6); the 1 % first written
// stops a point that starts 10 % low about 0.6 % short, and the shortfall adds up down the
// column (the example's outlet 29 % low at H = 50, 71 % at H = 200).
inline constexpr double kCocurrentPointTolerance = 1e-6;
inline constexpr double kCocurrentPointToleranceAsWritten = 0.01;

void CocurrentColumnIsothermal(CaseData& c, Messages& ui, const ModelRow& row, KeySignRule rule = KeySignRule::Sound,
                               double pointTolerance = kCocurrentPointTolerance);
void CocurrentColumnNonIsothermal(CaseData& c, Messages& ui, const ModelRow& row,
                                  KeySignRule rule = KeySignRule::Sound,
                                  double pointTolerance = kCocurrentPointTolerance);

// Elimination of the countercurrent Newton step: the dense Gauss-Jordan over all H x N
// unknowns, or the block-banded elimination that uses the node structure (the default:
// it agrees with the dense one to rounding on every test case).
enum class ColumnElimination { Dense, Banded };

// What a countercurrent solve did, for tests and benchmarks.
struct CountercurrentStats {
    int passes = 0;
    bool denseAfterAll = false;  // the banded elimination handed over to the dense one
};

struct CountercurrentOptions {
    ColumnElimination elimination = ColumnElimination::Banded;
    KeySignRule keyRule = KeySignRule::Sound;
    int maxPasses = kColumnMaxPasses;
    CountercurrentStats* stats = nullptr;
    // The sound forms; each can be turned off to show what the form as first built gives.
    bool wideRates = true;          // node rates and fluxes in double (false: 32-bit stores)
    bool confirmingPass = true;     // a solve ends only after a pass that began with no unknown frozen
    bool checkResidual = true;      // the balances at the solution are checked against the tolerance
    double startFloor = 1e-6;       // start values kept at or above this fraction of the feed (0: none)
};

// Message of a countercurrent solve whose balances are open at its end.
std::string ColumnOpenBalanceMessage(int node, double ratio);

void CountercurrentColumnIsothermal(CaseData& c, Messages& ui, const ModelRow& row,
                                    const CountercurrentOptions& options = {});
void CountercurrentColumnNonIsothermal(CaseData& c, Messages& ui, const ModelRow& row,
                                       const CountercurrentOptions& options = {});

}  // namespace rf
