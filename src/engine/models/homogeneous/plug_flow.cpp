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
    float Ctot = 0;    // liquid: sum of the concentrations after the step
    float Q = 0;       // gas volumetric flow, ft3/min
    float SF0 = 0;     // gas: molar flow of the inlet, lbmol/min
    float SF = 0;      // gas: molar flow after the step, lbmol/min
    CompArr<float> F0; // gas: component molar flows of the inlet, C_j0 VL01, lbmol/min
    CompArr<float> F;  // gas: component molar flows after the step, lbmol/min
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
    if (gas) {
        // The molar flows the march carries (C_j Q at every record); their sum is the
        // inlet's Ctot0 VL01, taken over the same rounded flows so that a gas that neither
        // reacts nor warms keeps its volumetric flow exactly.
        double total = 0;
        for (int j = 1; j <= c.Nc; ++j) {
            s.F0(j) = F32(static_cast<double>(c.CTT(j, 2, 0)) * c.VL01);
            s.F(j) = s.F0(j);
            total += s.F0(j);
        }
        s.SF0 = F32(total);
    }
}

// Liquid: one Euler step of the mole balances dC_j/dz = R_net(j) A / Q at the constant
// liquid flow Q.  Returns the component that went negative (the step stops there), or 0.
int AdvanceLiquidConcentrations(CaseData& c, PlugFlowState& s) {
    const double area = static_cast<double>(c.Dia) * c.Dia / 4 * kPiTwoDecimals;  // ft2
    s.Ctot = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        // GPM / 7.481 = ft3/min.
        c.CTT(j, 2, 1) = F32(c.CTT(j, 2, 1) + c.STEP_H * Div(area, c.VL01 / kGalPerFt3) * c.R_net(j));
        if (c.CTT(j, 2, 1) < 0.0f) return j;
        if (c.CTT(j, 2, 0) != 0.0f)
            c.xc(j, 1) = F32(Div(static_cast<double>(c.CTT(j, 2, 0)) - c.CTT(j, 2, 1), c.CTT(j, 2, 0)));
        s.Ctot = F32(s.Ctot + c.CTT(j, 2, 1));
    }
    return 0;
}

// Gas: one Euler step of the mole balances in molar flows, dF_j/dz = R_net(j) A:
// F_j = F_j + R_net(j) A dz (lbmol/min; F_j = C_j Q before the step), with the rates of the
// step's start.  The
// concentrations follow once the step's temperature, and with it the gas's volume, is
// known (GasConcentrations).  Returns the component whose flow went below zero, or 0; its
// concentration is then left below zero (at the step-start flow), as the final record
// refuses it.
int AdvanceMolarFlows(CaseData& c, PlugFlowState& s) {
    const bool pp = UsesPartialPressures(c);
    const double area = static_cast<double>(c.Dia) * c.Dia / 4 * kPiTwoDecimals;  // ft2
    double total = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        s.F(j) = F32(s.F(j) + static_cast<double>(c.R_net(j)) * area * c.STEP_H);
        if (s.F(j) < 0.0f) {
            c.CTT(j, 2, 1) = F32(Div(s.F(j), s.Q));
            if (pp)
                c.PartPress(j) =
                    Tagged(F64(static_cast<double>(c.CTT(j, 2, 1)) * kGasLawConst * (c.T(1) + kRankine)));
            return j;
        }
        total += s.F(j);
    }
    s.SF = F32(total);  // the sum of the molar flows, rounded once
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
    float F;  // molar flow, lbmol/hr
    if (IsLiquidClass(c)) {
        SetMixture(c, s.Ctot, [&c](int j) { return c.CTT(j, 2, 1); });
        ComputeHeatTerms(c, ui, HomogeneousPoint(c), s.Tstart, s.Cpm, s.G);
        F = F32(Div(c.rEACTOR_Q * 60.0 / kGalPerFt3 * c.rHO_l_ave, c.MeanMolWeight));
    } else {
        // The gas carries its heat on the molar flow of the step's end, the flow whose
        // composition Cpm is taken at.
        SetMixture(c, s.SF, [&s](int j) { return s.F(j); });
        ComputeHeatTerms(c, ui, HomogeneousPoint(c), s.Tstart, s.Cpm, s.G);
        c.GasDensity = F32(Div(c.P(1), (c.T(1) + kRankine) * kGasLawConst));  // lbmol/ft3 at the step's start
        F = F32(s.SF * 60.0);
    }
    const double radius = c.Reactor_dia / 2.0;
    const double heat = -static_cast<double>(s.G) * c.STEP_H * kPiTwoDecimals * (radius * radius) +
                        static_cast<double>(c.UCoeff) * (static_cast<double>(c.HTArea) * c.STEP_H) *
                            (c.SurrTemp - static_cast<double>(s.Tstart));
    c.T(1) = F32(s.Tstart + Div(Div(heat, s.Cpm), F));
}

// Gas: the tube has no pressure-drop model, so the gas keeps its pressure and its volume
// follows the moles and the absolute temperature: Q = VL01 (SF / SF0) (T + 460) / (Tin + 460)
// ft3/min.  Then C_j = F_j / Q (lbmol/ft3), with partial pressures p_j = C_j 10.73 (T + 460)
// and P their sum (the feed's), and the molar conversion xc_j = (F_j0 - F_j) / F_j0 with
// F_j0 = C_j0 VL01 (components not fed keep 0).
void GasConcentrations(CaseData& c, PlugFlowState& s) {
    const bool pp = UsesPartialPressures(c);
    s.Q = F32(Div(Div(static_cast<double>(c.VL01) * s.SF, s.SF0) * (c.T(1) + kRankine), c.Inlet_temp + kRankine));
    double pressure = 0;  // the sum of the partial pressures, rounded once
    for (int j = 1; j <= c.Nc; ++j) {
        c.CTT(j, 2, 1) = F32(Div(s.F(j), s.Q));
        if (pp) {
            c.PartPress(j) = Tagged(F64(static_cast<double>(c.CTT(j, 2, 1)) * kGasLawConst * (c.T(1) + kRankine)));
            pressure += c.PartPress(j).Num();
        }
        if (s.F0(j) != 0.0f) c.xc(j, 1) = F32(Div(static_cast<double>(s.F0(j)) - s.F(j), s.F0(j)));
    }
    if (pp) c.P(1) = F32(pressure);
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

            const bool liquid = IsLiquidClass(c);
            negative = liquid ? AdvanceLiquidConcentrations(c, s) : AdvanceMolarFlows(c, s);
            if (negative != 0) break;
            AdvanceTemperature(c, s, ui);
            if (!liquid) GasConcentrations(c, s);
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
