#include "models/threephase/semi_batch_slurry.h"

#include "models/catalytic/effectiveness_factor.h"
#include "models/common/kinetics_step.h"
#include "models/common/results_writer.h"
#include "models/threephase/slurry_common.h"
#include "models/threephase/slurry_transport.h"
#include "numeric/checked.h"

namespace rf {

// 0.8 x the bulk liquid; an unknown that comes out 0 starts at 1e-5.
void SemiBatchSlurryResidual::SetInitialIterate() {
    for (int j = 1; j <= c.Nc; ++j) {
        c.CTT(j, 2, 2) = F32(0.8 * c.CTT(j, 2, 1));
        if (c.CTT(j, 2, 2) == 0.0f) c.CTT(j, 2, 2) = 1e-5f;
    }
}

void SemiBatchSlurryResidual::ComputeResiduals() {
    const double solids = c.SolidsRatio.Num();
    for (int j = 1; j <= c.Nc; ++j)
        c.Residual(j) = F32(static_cast<double>(c.MassTransCoeff(j)) *
                                (static_cast<double>(c.CTT(j, 2, 1)) - c.CTT(j, 2, 2)) +
                            c.R_net(j) * solids);
}

void SemiBatchSlurryResidual::ComputeEffectivenessFactors() { ::rf::ComputeEffectivenessFactors(c, ui, at); }

void SemiBatchSlurryResidual::FinishSolve() { ::rf::ComputeEffectivenessFactors(c, ui, at); }

namespace {

// Initial state: dissolved gases at their entered initial liquid concentration, gas at its
// feed partial pressure, liquid-only species as entered.
void SetUpSemiBatch(CaseData& c, const ThreePhaseSpecies& s) {
    const int L = s.nLiq;
    for (int g = 1; g <= s.nGas; ++g) {
        c.CTT(s.GasSlot(g), 2, 0) = c.FeedConc(g, 1);
        c.CTT(g, 2, 0) = c.FeedConc(g, 0);
    }
    for (int j = 1; j <= L; ++j) {
        if (c.PhaseCode(j) == "V") {
            c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
            c.CTT(L + j, 2, 1) = c.CTT(L + j, 2, 0);
        } else {
            c.CTT(j, 2, 0) = c.FeedConc(j, 0);
            c.CTT(j, 2, 1) = c.FeedConc(j, 0);
        }
    }
    for (int j = 1; j <= s.nPhase; ++j) c.xc(j, 1) = 0.0f;
    SetSlurryMixture(c, s);
}

// dC/dt = -kLS (C - Cs) for the liquid-only species, one Euler step of STEP_H minutes.
void AdvanceLiquid(CaseData& c, const ThreePhaseSpecies& s) {
    for (int j = s.nGas + 1; j <= s.nLiq; ++j) {
        const double C = c.CTT(j, 2, 1);
        c.CTT(j, 2, 1) = F32(C - static_cast<double>(c.STEP_H) * c.MassTransCoeff(j) * (C - c.CTT(j, 2, 2)));
    }
}

}  // namespace

void RunSemiBatchSlurryModel(CaseData& c, Messages& ui, const ModelRow& row) {
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.GasFlowRate = c.rEACTOR_Q;
    c.NumReactants = Tagged(CountReactants(c));
    ThreePhaseSpecies s;
    if (!CountThreePhaseSpecies(c, ui, s)) return;

    // Isothermal: the rate constants at the inlet temperature, whichever energy model the
    // case names (the rate routine reads the temperature slot for all but the isothermal one).
    c.RateTemp = c.Inlet_temp;
    c.CTT(SlurryTemperatureSlot(c, s), 2, 2) = c.Inlet_temp;

    SetUpSemiBatch(c, s);
    c.STEP_H = F32(Div(c.ReactionTime, c.H));
    c.ResultRows = 0;
    ResultsWriter out(c, row, ui);
    if (!WriteSlurryRecord(out, c, s, 0.0f, 0)) return;

    if (c.MassTransCoeff(1) == 0.0f) ComputeSlurryTransport(c, ui, s);
    c.SolidsRatio = Tagged(F64(Div(c.CatLoading.Num(), c.rHO_l_ave)));

    SemiBatchSlurryResidual balances(c, ui, KineticsPointOf(row));
    NewtonWorkspace workspace;
    float t = 0;
    for (long step = 1; step <= c.H; ++step) {
        c.ResultRows = I16(c.ResultRows + 1);
        SolveCatalyticBalances(balances, workspace);
        if (c.RunAborted == -1) {
            // Refused input or the pass bound: this step is neither written nor counted.
            c.ResultRows = I16(c.ResultRows - 1);
            out.Close();
            return;
        }
        AdvanceLiquid(c, s);
        UpdateSlurryConversions(c, s);
        t = F32(t + c.STEP_H);
        if (!WriteSlurryRecord(out, c, s, t, 1)) break;
    }
    out.Close();
}

}  // namespace rf
