#include "models/threephase/slurry_cstr.h"

#include "chemistry/heat_terms.h"
#include "models/catalytic/effectiveness_factor.h"
#include "models/common/kinetics_step.h"
#include "models/common/results_writer.h"
#include "models/threephase/slurry_common.h"
#include "models/threephase/slurry_transport.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kMinPerHour = 60.0;

bool HasEnergyBalance(const CaseData& c) { return c.EnergyModel == kNonIsothermal; }

}  // namespace

int SlurryCstrResidual::UnknownCount() const {
    if (HasEnergyBalance(c)) return c.Nc + s_.nPhase + 1;
    return c.Nc + s_.nPhase - (s_.nGas == 1 ? 1 : 0);
}

// Surface at 0.8 x the bulk liquid, liquid and gas at the current (previous step's) values,
// temperature just above the inlet.  Without the energy balance the temperature slot, which
// the rate routine reads for every energy model but the isothermal one, holds the inlet
// temperature: the tank then runs at Inlet_temp.
void SlurryCstrResidual::SetInitialIterate() {
    for (int j = 1; j <= c.Nc; ++j) c.CTT(j, 2, 2) = F32(0.8 * c.CTT(j, 2, 1));
    for (int j = 1; j <= s_.nPhase; ++j) c.CTT(c.Nc + j, 2, 2) = c.CTT(j, 2, 1);
    c.CTT(SlurryTemperatureSlot(c, s_), 2, 2) = HasEnergyBalance(c) ? F32(c.Inlet_temp + 0.1) : c.Inlet_temp;
}

void SlurryCstrResidual::ComputeResiduals() {
    const int Nc = c.Nc, L = s_.nLiq, G = s_.nGas;
    const double V = c.MarchCoord, QL = c.LiquidFlowRate.Num(), QG = c.GasFlowRate;
    const double solids = c.SolidsRatio.Num();
    auto X = [&](int k) -> double { return c.CTT(k, 2, 2); };
    auto CL = [&](int j) { return X(Nc + j); };
    auto CG = [&](int g) { return X(Nc + L + g); };
    auto C0 = [&](int j) -> double { return c.CTT(j, 2, 0); };
    auto kLS = [&](int j) -> double { return c.MassTransCoeff(j); };
    auto kLa = [&](int g) -> double { return c.MassTransCoeff(L + g); };
    auto absorbed = [&](int g) { return V * kLa(g) * (Div(CG(g), c.HenryConst(g)) - CL(g)); };  // lbmol/min

    // Catalyst surface: transfer from the liquid = reaction.
    for (int j = 1; j <= Nc; ++j) c.Residual(j) = F32(kLS(j) * (CL(j) - X(j)) + c.R_net(j) * solids);
    // Liquid: flow, absorption of the dissolved gases, transfer to the catalyst.
    for (int g = 1; g <= G; ++g)
        c.Residual(Nc + g) = F32((C0(g) - CL(g)) * QL / kMinPerHour + absorbed(g) - V * kLS(g) * (CL(g) - X(g)));
    for (int j = G + 1; j <= L; ++j)
        c.Residual(Nc + j) = F32((C0(j) - CL(j)) * QL / kMinPerHour - V * kLS(j) * (CL(j) - X(j)));
    // Gas, in partial pressure: the molar flow is QG p / (R T).
    const double RT = kGasLawConst * (static_cast<double>(c.T(1)) + kRankine);
    for (int g = 1; g <= G; ++g)
        c.Residual(Nc + L + g) = F32(Div(QG / kMinPerHour, RT) * (C0(L + g) - CG(g)) - absorbed(g));

    if (!HasEnergyBalance(c)) return;
    // Energy: feed enthalpy flow M Cp (Tin - Tx) = heat released + heat removed through the wall.
    const float Tx = c.CTT(SlurryTemperatureSlot(c, s_), 2, 2);
    double sum = 0;
    for (int j = 1; j <= L; ++j) sum += X(j);
    const float S = F32(sum);
    double mw = 0;
    for (int j = 1; j <= L; ++j) {
        c.MoleFraction(j) = F32(Div(c.CTT(j, 2, 1), S));
        mw += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(mw);
    float Cp = 0, Q = 0;
    ComputeHeatTerms(c, ui, at, Tx, Cp, Q);
    const bool sound = heat_ == SlurryHeatRule::Sound;
    // lbmol/hr of liquid (lbm/hr over the mean molecular weight) and of gas.
    const double liquidFlow = sound ? Div(c.rHO_l_ave * QL, c.MeanMolWeight) : c.rHO_l_ave * QL;
    const float M = F32(liquidFlow + Div(QG * c.P(1), RT));
    const double released = sound ? static_cast<double>(Q) * solids * V : static_cast<double>(Q) * V;  // BTU/hr
    c.Residual(SlurryTemperatureSlot(c, s_)) =
        F32(static_cast<double>(M) * (c.Inlet_temp - static_cast<double>(Tx)) * Cp -
            (released + c.UCoeff * (c.HTArea * V) * (static_cast<double>(Tx) - c.SurrTemp)));
}

void SlurryCstrResidual::ComputeEffectivenessFactors() { ::rf::ComputeEffectivenessFactors(c, ui, at); }

void SlurryCstrResidual::FinishSolve() { ::rf::ComputeEffectivenessFactors(c, ui, at); }

namespace {

// Feed: dissolved gases saturated at their gas feed (C = p / H), liquid-only species as
// entered; bulk guesses at 0.8 of the feed (0.001 for a species not fed).
void SetUpSlurryFeed(CaseData& c, const ThreePhaseSpecies& s) {
    const int L = s.nLiq;
    for (int g = 1; g <= s.nGas; ++g) {
        c.CTT(s.GasSlot(g), 2, 0) = c.FeedConc(g, 1);
        c.CTT(g, 2, 0) = F32(Div(c.FeedConc(g, 1), c.HenryConst(g)));
    }
    for (int j = 1; j <= L; ++j) {
        if (c.PhaseCode(j) == "V") {
            c.CTT(j, 2, 1) = F32(0.8 * c.CTT(j, 2, 0));
            c.CTT(L + j, 2, 1) = c.CTT(L + j, 2, 0);
        } else {
            c.CTT(j, 2, 0) = c.FeedConc(j, 0);
            c.CTT(j, 2, 1) = c.FeedConc(j, 0) == 0.0f ? 0.001f : F32(0.8 * c.FeedConc(j, 0));
            c.CTT(j, 2, 2) = F32(0.8 * c.CTT(j, 2, 1));
        }
    }
    for (int j = 1; j <= s.nPhase; ++j) c.xc(j, 1) = 0.0f;
    SetSlurryMixture(c, s);
}

}  // namespace

void RunSlurryCstrModel(CaseData& c, Messages& ui, const ModelRow& row) { RunSlurryCstrModel(c, ui, row, {}); }

void RunSlurryCstrModel(CaseData& c, Messages& ui, const ModelRow& row, const SlurryCstrOptions& options) {
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.Dia = c.Reactor_dia;
    c.CrossArea = F32(kPiThreeDecimals * Pow(c.Dia, 2) / 4);
    c.NumReactants = Tagged(CountReactants(c));
    ThreePhaseSpecies s;
    if (!CountThreePhaseSpecies(c, ui, s)) return;
    c.RateTemp = c.Inlet_temp;  // the rate temperature without the energy balance

    SetUpSlurryFeed(c, s);
    c.STEP_H = F32(Div(c.ReactorVolume, c.H));
    c.MarchCoord = 0;
    c.ResultRows = 0;
    ResultsWriter out(c, row, ui);
    if (!WriteSlurryRecord(out, c, s, 0.0f, 0)) return;

    ComputeSlurryTransport(c, ui, s);

    SlurryCstrResidual balances(c, ui, KineticsPointOf(row), s, options.heat);
    NewtonWorkspace workspace;
    const int temperature = SlurryTemperatureSlot(c, s);
    for (long step = 1; step <= c.H; ++step) {
        c.ResultRows = I16(c.ResultRows + 1);
        c.MarchCoord = F32(c.MarchCoord + c.STEP_H);
        NewtonStats stats;
        SolveCatalyticBalances(balances, workspace, stats, options.solve);
        if (c.RunAborted == -1) {
            // Refused input or the pass bound: this step is neither written nor counted.
            c.ResultRows = I16(c.ResultRows - 1);
            out.Close();
            return;
        }
        for (int i = 1; i <= s.nPhase; ++i) c.CTT(i, 2, 1) = c.CTT(c.Nc + i, 2, 2);
        if (HasEnergyBalance(c)) c.T(1) = c.CTT(temperature, 2, 2);
        UpdateSlurryConversions(c, s);
        if (!WriteSlurryRecord(out, c, s, c.MarchCoord, 1)) break;
    }
    out.Close();
}

}  // namespace rf
