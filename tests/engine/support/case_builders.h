/*
 * Builds heap-allocated rf::CaseData records for tests, each owned by the returned unique_ptr.
 * StartupCase applies rf::SetStartupValues. NewCaseRecord runs rf::NewCase on top of that.
 * EverySavedFieldCase also starts from the startup values, then assigns its fields directly.
 */
#pragma once
// Case records for tests.
#include <memory>
#include <string>

#include "case/case_data.h"

namespace rftest {

// Applies only the startup values, with no NewCase step; the other two builders begin from this
// record.
inline std::unique_ptr<rf::CaseData> StartupCase() {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    return c;
}

// The order matters: startup values first, then rf::NewCase on that same record.
inline std::unique_ptr<rf::CaseData> NewCaseRecord() {
    auto c = StartupCase();
    rf::NewCase(*c);
    return c;
}

// A 36-component, 30-reaction case with every saved field set to a value of its own:
// texts, every kind of tagged value (integer, double, text, empty), negative and
// exponent-form numbers.
inline std::unique_ptr<rf::CaseData> EverySavedFieldCase() {
    using rf::Tagged;
    // Starts from startup values rather than NewCase, so any field not assigned below keeps its
    // startup value.
    auto c = StartupCase();
    rf::CaseData& x = *c;
    x.Nc = 36;
    x.NR = 30;
    x.rec_type = 12;
    x.Phase_R = 3;
    x.UnitSystem = 2;
    x.Inlet_temp = 812.5f;
    x.Inlet_press = 14.696f;
    x.H = 100000;
    x.EnergyModel = -3;
    x.HTArea = 0.25f;
    x.SurrTemp = -40;
    x.UCoeff = 1.5e-5f;
    x.rHO_l_ave = 62.4f;
    x.Reactor_dia = 0.5f;
    x.REactor_LENG = 2e10f;
    x.ReactorVolume = 1234.567f;
    x.ReactionTime = 90;
    x.rEACTOR_Q = 3.25f;
    // Reaction indices run 1..30 to match NR, and the inner component loops run 1..36 to match Nc.
    for (int i = 1; i <= 30; ++i) {
        x.HeatOfReaction(i) = -21000.5f - i;
        x.HeatOfReactionT(i) = -20000 - i;
        // Odd reactions get a negative value and even ones a positive value, e.g. i=3 gives -3 and
        // i=4 gives 4.
        x.Lm_R(i) = static_cast<std::int16_t>(i % 2 ? -i : i);
        x.AlkK0(i) = 1e-7f * i;
        x.ReactionSpareText(i) = "reaction " + std::to_string(i);
        x.RK(i) = 0.001f * i;
        x.RR(i) = -0.5f * i;
        x.ERK(i) = 5000 + i;
        x.EffFactor(i) = 0.75f;
        x.EQ(i) = 2.5f;
        x.EQ0(i) = 1e12f;
        x.EEQ(i) = -3000;
        x.ReactionSpareA(i) = 7;
        x.RK0(i) = 1000 * i;
        for (int j = 1; j <= 36; ++j) {
            // (i + j) % 5 - 2 spans -2..2; e.g. i=1, j=4 gives 5 % 5 - 2 = -2.
            x.STIO(i, j) = static_cast<float>((i + j) % 5 - 2);
            // (i * j) % 3 is 0, 1 or 2, so orders are 0, 0.5 or 1; e.g. i=2, j=2 gives 4 % 3 = 1,
            // so 0.5.
            x.order(i, j) = 0.5f * ((i * j) % 3);
            x.StioSpare(i, j) = -0.25f;
        }
        // Cycles through the four Tagged kinds by i % 4: empty, integer i, double 1.25*i (i=2
        // gives 2.5), text.
        x.EnhFactor(i) = i % 4 == 0 ? Tagged() : i % 4 == 1 ? Tagged(i) : i % 4 == 2 ? Tagged(1.25 * i) : Tagged("x");
    }
    for (int j = 1; j <= 36; ++j) {
        x.CompSpareA(j) = 1;
        x.CompSpareFlag(j) = static_cast<std::int16_t>(-j);
        x.MassTransCoeff(j) = 0.01f * j;
        x.GLMassTransCoeff(j) = 0.02f * j;
        x.MolWeight(j) = 2.016f + j;
        x.CompSpareB(j) = 2;
        x.CompSpareC(j) = 3;
        x.AdsK0(j) = 4;
        x.AdsE(j) = -5;
        // The second index runs 0..4; CpCoeff slot 0 is held at zero while slots 1..4 get
        // 6.5e-3*k.
        for (int k = 0; k <= 4; ++k) {
            x.CompSpareTable1(j, k) = 0.1f * k;
            x.CompSpareTable2(j, k) = -0.2f * k;
            x.CpCoeff(j, k) = k == 0 ? 0.0f : 6.5f * k * 1e-3f;
        }
        x.CompSpareD(j) = 8;
        x.CompSpareE(j) = 9;
        x.CompSpareF(j) = 10;
        x.CompSpareG(j) = 11;
        x.LiqDispCoeff(j) = 0.3f;
        x.FeedConc(j, 0) = 0.0025f * j;
        x.FeedConc(j, 1) = 1.5f * j;
        x.FeedConc(j, 2) = -1;
        x.ComponentName(j) = "species " + std::to_string(j);
        x.MolDiff(j) = 1e-5f;
        x.DispCoeff(j) = 0.02f;
        x.EffDiff(j) = 3e-6f;
        // j % 3 picks the code: j=1 gives "G", j=2 gives "L", j=3 gives "V".
        x.PhaseCode(j) = j % 3 == 0 ? "V" : j % 3 == 1 ? "G" : "L";
        x.HenryConst(j) = 100.0f + j;
        x.KgCoeff(j) = 0.4f + j;
    }
    x.ParticleDia = 0.01f;
    x.ParticleDensity = 120;
    x.BedVoidage = 0.4f;
    x.CatalystType = Tagged(2);
    x.FlowModel = 2;
    x.DataType = Tagged(2);
    x.Umf = 0.05f;
    x.BedVoidageMF = Tagged(0.45);
    x.Viscosity = Tagged(2.42);
    x.NumLiqSpecies = Tagged(2);
    x.NumGasSpecies = Tagged(1);
    x.StirrerDia = Tagged(1.5);
    x.LiquidFlowRate = Tagged(12.75);
    x.GasFlowRate = 300;
    x.SurfTension = Tagged();
    x.StirrerSpeed = Tagged(300);
    x.StirrerHeight = Tagged("tall");
    x.LiquidHeight = Tagged(4.0625);
    x.VesselType = "D";
    // Carries more significant digits than a float holds, so the Tagged double keeps full
    // precision.
    x.CatLoading = Tagged(0.123456789012345);
    x.FlowDirection = Tagged(1);
    x.PackingArea = 60;
    x.GasViscosity = 0.044f;
    x.CritSurfTension = 4.4e5f;
    x.InterfacialArea = Tagged(-1.5e-20);
    x.BubbleDia = 0.1f;
    return c;
}

}  // namespace rftest
