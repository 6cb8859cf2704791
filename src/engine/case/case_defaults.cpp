#include "case/case_data.h"

#include <bit>

namespace rf {

std::string ComponentLabelFor(int j) {
    if (j >= 1 && j <= 26) return std::string(1, static_cast<char>('A' + j - 1));
    if (j >= 27 && j <= 35) return "A" + std::to_string(j - 26);
    if (j >= 36 && j <= 44) return "B" + std::to_string(j - 35);
    if (j >= 45 && j <= 48) return "C" + std::to_string(j - 44);
    return "";
}

void SetStartupValues(CaseData& c) {
    c.rec_type = 1;
    c.Phase_R = 1;
    c.UnitSystem = 1;
    for (int j = 1; j <= kNumLabels; ++j) c.ComponentLabel(j) = ComponentLabelFor(j);
    c.Inlet_temp = 77.0f;
    c.Inlet_press = std::bit_cast<float>(0x416B22D1u);  // 14.696 psia
    c.RunAborted = 0;
    c.Mode = 1;
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 12; ++j) c.STIO(i, j) = 0.0f;
    c.H = 50.0f;
    c.GridRowCount = 100;
    c.EnergyModel = kIsothermal;
    c.Nc = 4;
    c.NR = 1;
}

void NewCase(CaseData& c) {
    c.Nc = 3;
    c.NR = 1;
    c.NumGasSpecies = Tagged(3);
    c.NumLiqSpecies = Tagged(3);
    c.rec_type = 1;
    c.Phase_R = 1;
    c.UnitSystem = 1;
    c.Inlet_temp = 77.0f;
    c.Inlet_press = 14.7f;
    c.H = 50.0f;
    c.HTArea = c.SurrTemp = c.UCoeff = 0.0f;
    c.Reactor_dia = c.REactor_LENG = c.ReactorVolume = c.ReactionTime = c.rEACTOR_Q = 0.0f;
    c.EnergyModel = kIsothermal;
    c.rHO_l_ave = c.ParticleDensity = c.ParticleDia = c.BedVoidage = c.Umf = 0.0f;
    c.CatalystType = Tagged(1);
    c.FlowModel = 1;
    c.DataType = Tagged(1);
    c.P(1) = c.T(1) = c.VL01 = 0.0f;
    c.RunAborted = 0;
    c.ResultRows = 0;
    c.ResultView = 2;
    c.XAxis = 0;
    c.PlotVariable = 0;
    c.GridRowCount = 100;
    c.Viscosity = Tagged(0);
    c.SurfTension = Tagged(0);
    for (int j = 1; j <= 10; ++j) c.PhaseCode(j).clear();

    for (int i = 1; i <= 10; ++i) {
        c.HeatOfReaction(i) = c.HeatOfReactionT(i) = 0.0f;
        c.Lm_R(i) = 0;
        c.AlkK0(i) = c.RK(i) = c.RR(i) = c.ERK(i) = c.EffFactor(i) = 0.0f;
        c.EQ(i) = c.EQ0(i) = c.EEQ(i) = c.ReactionSpareA(i) = c.RK0(i) = 0.0f;
        c.ReactionSpareText(i).clear();
        for (int j = 1; j <= 12; ++j) c.STIO(i, j) = c.order(i, j) = c.StioSpare(i, j) = 0.0f;
    }
    for (int j = 1; j <= 12; ++j) {
        c.HenryConst(j) = 0.0f;
        c.CompSpareFlag(j) = 0;
        c.MassTransCoeff(j) = c.GLMassTransCoeff(j) = c.MolWeight(j) = 0.0f;
        c.CompSpareB(j) = c.CompSpareC(j) = c.AdsK0(j) = c.AdsE(j) = 0.0f;
        c.CompSpareD(j) = c.CompSpareE(j) = c.CompSpareF(j) = c.CompSpareG(j) = 0.0f;
        c.MolDiff(j) = c.EffDiff(j) = c.LiqDispCoeff(j) = 0.0f;
        for (int k = 0; k <= 2; ++k) c.xc(j, k) = c.FeedConc(j, k) = 0.0f;
        for (int k = 0; k <= 4; ++k) c.CpCoeff(j, k) = c.CompSpareTable1(j, k) = c.CompSpareTable2(j, k) = 0.0f;
        c.CTT(j, 0, 0) = c.CTT(j, 0, 1) = c.CTT(j, 1, 0) = c.CTT(j, 2, 0) = 0.0f;
        c.ComponentName(j).clear();
    }
}

}  // namespace rf
