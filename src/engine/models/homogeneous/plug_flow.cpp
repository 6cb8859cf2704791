#include "models/homogeneous/plug_flow.h"

#include "case/run_errors.h"
#include "chemistry/heat_terms.h"
#include "models/homogeneous/homogeneous_common.h"
#include "models/common/mixture.h"
#include "models/common/results_writer.h"

namespace rf {
namespace {

struct PlugFlowState {
    float X = 0;       // length reached, ft
    float Tstart = 0;  // temperature at the start of the step, deg F
    float Ctot0 = 0;   // sum of the inlet concentrations
    float Ctot = 0;    // sum of the concentrations after the step
    float Q = 0;       // gas volumetric flow, ft3/min
    float Cpm = 0;     // mixture heat capacity, BTU/lbmol-F
    float G = 0;       // heat generation, BTU/ft3-hr
};

// Inlet flow to actual conditions, step length and inlet composition.
void SetUpPlugFlow(CaseData& c, PlugFlowState& s) {
    UseConcentrationsForLiquids(c);
    const bool gas = !IsLiquidClass(c);
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.VL01 = c.rEACTOR_Q;
    if (gas) {
        // Standard ft3/min (14.7 psia, 530 R) to actual ft3/min.
        c.VL01 = F32(Div(c.VL01 * kPsiaPerAtm, c.P(1)) * (c.T(1) + kRankine) / kStandardRankine);
        s.Q = c.VL01;
    }
    c.lENG = c.REactor_LENG;
    c.STEP_H = F32(Div(c.lENG, c.H));
    c.Dia = c.Reactor_dia;
    c.ResultRows = 0;
    s.Ctot0 = 0;
    s.Tstart = c.T(1);
    const bool pp = UsesPartialPressures(c);
    for (int j = 1; j <= c.Nc; ++j) {
        if (pp) {
            c.PartPress(j) = Tagged(static_cast<double>(c.FeedConc(j, 0)));
            c.CTT(j, 2, 0) = F32(Div(c.FeedConc(j, 0), kGasLawConst * (c.T(1) + kRankine)));
        } else {
            c.CTT(j, 2, 0) = c.FeedConc(j, 0);
        }
        c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
        c.xc(j, 1) = 0.0f;
        s.Ctot0 = F32(s.Ctot0 + c.CTT(j, 2, 1));
    }
}

// One Euler step of the mole balances dC_j/dz = R_net(j) A / Q.  Returns the component
// that went negative (the step stops there), or 0.
int AdvanceConcentrations(CaseData& c, PlugFlowState& s) {
    const bool pp = UsesPartialPressures(c);
    const double area = static_cast<double>(c.Dia) * c.Dia / 4 * kPiTwoDecimals;  // ft2
    s.Ctot = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        if (IsLiquidClass(c)) {
            // GPM / 7.481 = ft3/min.
            c.CTT(j, 2, 1) =
                F32(c.CTT(j, 2, 1) + c.STEP_H * Div(area, c.VL01 / kGalPerFt3) * c.R_net(j));
        } else {
            c.CTT(j, 2, 1) = F32(c.CTT(j, 2, 1) + Div(c.R_net(j) * area, s.Q) * c.STEP_H);
            if (pp)
                c.PartPress(j) =
                    Tagged(F64(static_cast<double>(c.CTT(j, 2, 1)) * kGasLawConst * (c.T(1) + kRankine)));
        }
        if (c.CTT(j, 2, 1) < 0.0f) return j;
        if (c.CTT(j, 2, 0) != 0.0f)
            c.xc(j, 1) = F32(Div(static_cast<double>(c.CTT(j, 2, 0)) - c.CTT(j, 2, 1), c.CTT(j, 2, 0)));
        s.Ctot = F32(s.Ctot + c.CTT(j, 2, 1));
    }
    return 0;
}

// Energy balance over the step dz: F Cpm dT = -G A dz + U (a dz) (Ts - T), with G the
// heat generation (BTU/ft3-hr), A the cross-section, a the heat-transfer area per foot,
// F the molar flow (lbmol/hr).  Adiabatic runs simply carry zero heat-transfer data.
void AdvanceTemperature(CaseData& c, PlugFlowState& s, Messages& ui) {
    if (c.EnergyModel == kIsothermal) {
        c.T(1) = s.Tstart;
        return;
    }
    SetMixture(c, s.Ctot, [&c](int j) { return c.CTT(j, 2, 1); });
    ComputeHeatTerms(c, ui, HomogeneousPoint(c), s.Tstart, s.Cpm, s.G);
    float F;  // molar flow, lbmol/hr
    if (IsLiquidClass(c)) {
        F = F32(Div(c.rEACTOR_Q * 60.0 / kGalPerFt3 * c.rHO_l_ave, c.MeanMolWeight));
    } else {
        c.GasDensity = F32(Div(c.P(1), (c.T(1) + kRankine) * kGasLawConst));
        F = F32(c.VL01 * 60.0 * c.GasDensity);
    }
    const double radius = c.Reactor_dia / 2.0;
    const double heat = -static_cast<double>(s.G) * c.STEP_H * kPiTwoDecimals * (radius * radius) +
                        static_cast<double>(c.UCoeff) * (static_cast<double>(c.HTArea) * c.STEP_H) *
                            (c.SurrTemp - static_cast<double>(s.Tstart));
    c.T(1) = F32(s.Tstart + Div(Div(heat, s.Cpm), F));
}

// Gas: pressure from the partial pressures, and the flow from the gas law.
void AdvanceGasFlow(CaseData& c, PlugFlowState& s) {
    if (IsLiquidClass(c)) return;
    if (UsesPartialPressures(c)) {
        double sum = 0;  // the sum of the partial pressures, rounded once
        for (int j = 1; j <= c.Nc; ++j) sum += c.PartPress(j).Num();
        c.P(1) = F32(sum);
    }
    s.Q = F32(Div(Div(Div(static_cast<double>(c.VL01) * s.Ctot, s.Ctot0) * c.Inlet_press, c.P(1)) *
                      (c.T(1) + kRankine),
                  c.Inlet_temp + kRankine));
}

}  // namespace

void RunPlugFlowModel(CaseData& c, Messages& ui, const ModelRow& row) {
    Guarded(ui, [&] {
        PlugFlowState s;
        SetUpPlugFlow(c, s);
        ResultsWriter out(c, row, ui);
        const bool pp = UsesPartialPressures(c);

        s.X = 0;
        int negative = 0;  // the component whose concentration went below zero
        for (long n = 1; n <= c.H; ++n) {
            c.ResultRows = I16(c.ResultRows + 1);
            if (!out.WriteRecord(c, s.X, pp)) return;

            c.RateTemp = s.Tstart;
            if (!EvaluateKinetics(c, ui)) return;  // refused input: the file stays as written

            negative = AdvanceConcentrations(c, s);
            if (negative != 0) break;
            AdvanceTemperature(c, s, ui);
            AdvanceGasFlow(c, s);
            s.Tstart = c.T(1);
            s.X = F32(s.X + c.STEP_H);
        }

        // The final record; after a negative concentration it cannot be written, and the
        // writer ends the run with the same message.
        c.ResultRows = I16(c.ResultRows + 1);
        if (out.WriteRecord(c, s.X, pp) && negative != 0) ReportStop(ui, NegativeConcentrationMessage(c, negative));
        out.Close();
    });
}

}  // namespace rf
