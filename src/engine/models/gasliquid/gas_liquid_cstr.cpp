/*
 * Solves a series of H tanks of growing volume, one tank at a time, through GasLiquidCstrResidual
 * and the shared damped-Newton solver. For each slot s, CTT(s, 2, r) holds the feed in row 0, the
 * last accepted solution in row 1 and the Newton iterate in row 2. SetInitialIterate copies row 1
 * into row 2, ComputeResiduals evaluates the balances from row 2, and FinishSolve copies row 2
 * back into row 1, which is then written as the tank's record and is the next tank's start.
 */
#include "models/gasliquid/gas_liquid_cstr.h"

#include "chemistry/heat_terms.h"
#include "models/gasliquid/mass_transfer.h"
#include "models/common/kinetics_step.h"
#include "models/common/results_writer.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kRankineBalance = kRankineGasLiquid;  // the gas balance's own offset
constexpr double kRankineRecords = kRankine;           // the written gas concentrations
constexpr double kPi = kPiThreeDecimals;
constexpr double kMinPerHour = 60.0;

// Only the non-isothermal model adds the temperature unknown; this test sets the unknown count,
// ends ComputeResiduals before the energy balance and decides whether the run takes T(1) from the
// solution.
bool SolvesTemperature(const CaseData& c) { return c.EnergyModel == kNonIsothermal; }

}  // namespace

// The two heat rules differ by a factor of 60 on the reaction heat and by kGalPerFt3 on the wall
// area; example with Q = 600 and V = 10: released is 100 BTU/hr under the sound rule and 6000 as
// written. Under the sound wall rule the wall term is subtracted, so a tank hotter than its
// surroundings loses heat.
float TankEnergyResidual(double W, double Tin, double Tx, double Q, double V, double UCoeff, double HTArea,
                         double SurrTemp, WallHeatRule rule, TankHeatRule heat) {
    const bool sound = heat == TankHeatRule::Sound;
    const double released = sound ? Q * V / kMinPerHour : Q * V;             // BTU/hr
    const double wallArea = sound ? HTArea * kGalPerFt3 * V : HTArea * V;    // ft2
    const double wall = UCoeff * wallArea * (Tx - SurrTemp);
    return F32(W * (Tin - Tx) - released + (rule == WallHeatRule::Sound ? -wall : wall));
}

// Buffers are sized count + 1 because slot 0 is unused; the counts are read from the case, so
// CountPhaseSpecies must have stored them first.
GasLiquidCstrResidual::GasLiquidCstrResidual(CaseData& c, Messages& ui, const KineticsPoint& at, WallHeatRule wall,
                                             TankHeatRule heat)
    : CatalyticBalances(c, ui, at), wall_(wall), heat_(heat) {
    n_.gas = c.NumGasSpecies.Int();
    n_.liquid = c.NumLiqSpecies.Int();
    liquid_.assign(static_cast<std::size_t>(n_.liquid + 1), 0.0);
    gas_.assign(static_cast<std::size_t>(n_.gas + 1), 0.0);
    flux_.assign(static_cast<std::size_t>(n_.gas + 1), 0.0f);
}

int GasLiquidCstrResidual::UnknownCount() const { return n_.Total() + (SolvesTemperature(c) ? 1 : 0); }

void GasLiquidCstrResidual::SetInitialIterate() {
    // The previous tank's solution (row 1), and a temperature just above the feed.
    for (int j = 1; j <= n_.Total(); ++j) c.CTT(j, 2, 2) = c.CTT(j, 2, 1);
    c.CTT(n_.Total() + 1, 2, 2) = F32(c.Inlet_temp + 0.1);
}

void GasLiquidCstrResidual::BeforeKinetics() {
    // Isothermal: the constants at the tank temperature.  (With an energy balance the rate
    // routine takes the temperature unknown itself.)
    if (c.EnergyModel == kIsothermal) c.RateTemp = c.T(1);
}

// Roles are rebuilt on every evaluation, scanning only the liquid slots, and the row-2 iterate is
// copied into the double buffers that the FilmPoint views.
void GasLiquidCstrResidual::ComputeResiduals() {
    const int L = n_.liquid, G = n_.gas;
    const std::vector<ReactionRoles> roles = ReactionRolesFor(c, L, n_);
    for (int j = 1; j <= L; ++j) liquid_[static_cast<std::size_t>(j)] = c.CTT(j, 2, 2);
    for (int g = 1; g <= G; ++g) gas_[static_cast<std::size_t>(g)] = c.CTT(L + g, 2, 2);
    const FluxResult fr = GasSpeciesFluxes(c, roles, {liquid_, gas_}, n_, GasFilm::None, flux_);
    // A stalled search zeroes every residual, and RunAborted = -1 makes the run loop break after
    // this solve.
    if (fr.stalled) {
        ui.Show(kEnhancementSearchStalledMessage);
        c.RunAborted = -1;  // the solve stops at its next evaluation
        for (int i = 1; i <= UnknownCount(); ++i) c.Residual(i) = 0;
        return;
    }

    const double QL = c.LiquidFlowRate.Num(), QG = c.GasFlowRate, V = c.MarchCoord;
    const double a = c.InterfacialArea.Num();
    auto X = [&](int k) { return static_cast<double>(c.CTT(k, 2, 2)); };
    auto C0 = [&](int k) { return static_cast<double>(c.CTT(k, 2, 0)); };
    // The a V N absorbed here leaves the gas balance below, so the moles crossing the interface
    // appear once in each phase.
    for (int g = 1; g <= G; ++g) {
        c.Residual(g) = F32((C0(g) - X(g)) * QL + a * V * flux_[static_cast<std::size_t>(g)] +
                            static_cast<double>(c.R_net(g)) * V);
    }
    for (int j = G + 1; j <= L; ++j) c.Residual(j) = F32((C0(j) - X(j)) * QL + static_cast<double>(c.R_net(j)) * V);
    // Turns the gas volumetric flow into lbmol/hr per psia; it uses T(1), not the temperature
    // unknown.
    const double gasMolarFlow = Div(QG, kGasLawConst * (static_cast<double>(c.T(1)) + kRankineBalance));
    for (int g = 1; g <= G; ++g) {
        c.Residual(L + g) =
            F32(gasMolarFlow * (C0(L + g) - X(L + g)) - a * V * flux_[static_cast<std::size_t>(g)]);
    }
    if (!SolvesTemperature(c)) return;

    const float Tx = c.CTT(L + G + 1, 2, 2);
    double sum = 0;
    for (int j = 1; j <= L; ++j) sum += X(j);
    const float S = F32(sum);
    double mw = 0;
    for (int j = 1; j <= L; ++j) {
        // The mole fractions use row 1, which stays fixed during the solve; MeanMolWeight is set
        // before the heat terms are computed.
        c.MoleFraction(j) = F32(Div(c.CTT(j, 2, 1), S));
        mw += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(mw);
    float cp = 0, Q = 0;
    ComputeHeatTerms(c, ui, at, Tx, cp, Q);
    double W = 0;  // feed heat-capacity flow, BTU/hr-F
    for (int j = 1; j <= L; ++j) W += ComponentCp(c, j, Tx) * QL * c.FeedConc(j, 0);
    c.Residual(L + G + 1) =
        TankEnergyResidual(F32(W), c.Inlet_temp, Tx, Q, V, c.UCoeff, c.HTArea, c.SurrTemp, wall_, heat_);
}

// The converged iterate becomes both this tank's record and the next tank's starting point.
void GasLiquidCstrResidual::FinishSolve() {
    for (int j = 1; j <= UnknownCount(); ++j) c.CTT(j, 2, 1) = c.CTT(j, 2, 2);
}

namespace {

// The tank's slots for a record: liquid values as they are, gas values converted from
// psia to lbmol/ft3 in place for the writing and back afterwards, as the tank keeps them.
bool WriteTankRecord(CaseData& c, ResultsWriter& out, const SpeciesCounts& n, int row) {
    // The gas slots go from psia to lbmol/ft3 in place for the writer, and are then multiplied
    // back so the solve keeps psia; false from the writer ends the run.
    for (int g = 1; g <= n.gas; ++g) {
        float& v = c.CTT(n.liquid + g, 2, row);
        v = GasConcentration(v, c.T(1), kRankineRecords);
    }
    const bool written = out.WriteRecord(
        c.MarchCoord, c.T(1), c.P(1), n.Total(), [&](int s) { return c.CTT(s, 2, row); },
        [&](int s) { return c.xc(s, 1); });
    for (int g = 1; g <= n.gas; ++g) {
        float& v = c.CTT(n.liquid + g, 2, row);
        v = F32(static_cast<double>(v) * kGasLawConst * (static_cast<double>(c.T(1)) + kRankineRecords));
    }
    return written;
}

}  // namespace

void RunGasLiquidCstr(CaseData& c, Messages& ui, const ModelRow& row) { RunGasLiquidCstr(c, ui, row, {}); }

void RunGasLiquidCstr(CaseData& c, Messages& ui, const ModelRow& row, const GasLiquidCstrOptions& options) {
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.Dia = c.Reactor_dia;
    c.CrossArea = F32(kPi * c.Dia * c.Dia / 4);
    const SpeciesCounts n = CountPhaseSpecies(c);
    // The returned roles are discarded; the call fills ReactantIndex, which the mass-transfer
    // estimate below reads.
    ReactionRolesFor(c, n.liquid, n);  // ReactantIndex: each reaction's dissolved gas

    for (int g = 1; g <= n.gas; ++g) {
        c.CTT(n.liquid + g, 2, 0) = c.FeedConc(g, 1);
        c.CTT(n.liquid + g, 2, 1) = F32(0.8 * c.FeedConc(g, 1));
    }
    for (int j = 1; j <= n.liquid; ++j) {
        const float feed = c.FeedConc(j, 0);
        c.CTT(j, 2, 0) = feed;
        // A species absent from the feed starts at 0.001 instead of 0.
        c.CTT(j, 2, 1) = feed != 0.0f ? F32(0.8 * feed) : 0.001f;
    }
    for (int s = 1; s <= n.Total(); ++s) c.xc(s, 1) = 0;
    // This runs once for each gas species with a zero coefficient; it acts only for Phase_R 5.
    for (int g = 1; g <= n.gas; ++g) {
        if (c.MassTransCoeff(g) == 0.0f) EstimateGasLiquidMassTransfer(c, ui);
    }

    // Tank k has volume k STEP_H; for example, ReactorVolume 100 and H 4 give 25, 50, 75 and 100
    // ft3.
    c.STEP_H = F32(Div(c.ReactorVolume, c.H));
    c.MarchCoord = 0;
    c.ResultRows = 0;
    ResultsWriter out(c, row, ui);  // ModelTag "GLCSTR"
    // The first record, at volume 0, is the feed held in row 0.
    if (!WriteTankRecord(c, out, n, 0)) return;

    GasLiquidCstrResidual balances(c, ui, KineticsPointOf(row), options.wall, options.heat);
    NewtonWorkspace workspace;
    for (long k = 1; k <= c.H; ++k) {
        c.MarchCoord = F32(c.MarchCoord + static_cast<double>(c.STEP_H));
        NewtonStats stats;
        SolveCatalyticBalances(balances, workspace, stats, options.solve);
        // A refused input, the pass bound or an enhancement search without a root: the
        // records written so far stay.
        if (c.RunAborted == -1) break;
        if (SolvesTemperature(c)) c.T(1) = c.CTT(n.Total() + 1, 2, 2);
        for (int s = 1; s <= n.Total(); ++s) {
            const double feed = c.CTT(s, 2, 0);
            // Conversion is computed only for species consumed by the net rate and present in the
            // feed; for example, feed 2 and outlet 1.5 give 0.25. Other species keep their earlier
            // value.
            if (c.R_net(s) < 0.0f && feed != 0) c.xc(s, 1) = F32((feed - c.CTT(s, 2, 1)) / feed);
        }
        c.ResultRows = I16(c.ResultRows + 1);
        if (!WriteTankRecord(c, out, n, 1)) break;
    }
    out.Close();
}

}  // namespace rf
