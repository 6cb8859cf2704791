#pragma once
// The bed cases the fixed-bed and fluidized-bed tests share: small beds whose behaviour
// has a closed form (first order, film and reaction in series, no reaction).

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "../model_test_support.h"

namespace bedcases {

using rftest::NewCaseOf;
using rftest::ScratchDir;

inline constexpr double kFt = 0.3048;

// Water-like liquid through a 1 ft bed of 0.01 ft pellets (voidage 0.4, 100 lbm/ft3:
// bulk density 60, 360 ft2 of pellet surface per ft3), 10 GPM, 5 ft deep.  A -> B first
// order, k in ft3/lbm-hr, effectiveness 0.8 as entered; both fed so that no surface value
// is 0.
inline rf::CaseData LiquidBed(const ScratchDir& dir, float k, float filmCoeff) {
    rf::CaseData c = NewCaseOf(4, 1);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, k, 0.5f);
    c.FeedConc(2, 0) = 0.1f;
    c.EffFactor(1) = 0.8f;
    c.ParticleDia = 0.01f;
    c.ParticleDensity = 100;
    c.BedVoidage = 0.4f;
    c.MassTransCoeff(1) = c.MassTransCoeff(2) = filmCoeff;
    c.rEACTOR_Q = 10;
    c.Reactor_dia = 1;
    c.REactor_LENG = 5;
    c.H = 50;
    c.Inlet_temp = 150;
    c.Inlet_press = 30;
    c.rHO_l_ave = 62.4f;
    c.Viscosity = rf::Tagged(2.4);
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 18;
    c.EnergyModel = rf::kIsothermal;
    c.FlowModel = 1;
    return c;
}

// Superficial velocity of the liquid, ft/hr.
inline double LiquidVelocity(const rf::CaseData& c) { return c.rEACTOR_Q / 7.481 * 60 / (3.142 * c.Reactor_dia * c.Reactor_dia / 4); }

// Gas bed of 1/4-inch pellets: A -> B, first order on the surface concentration, fed as
// concentrations; the molecular diffusivities are large, so film transfer is fast.
inline rf::CaseData GasBed(const ScratchDir& dir, float k) {
    rf::CaseData c = NewCaseOf(3, 1);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, k, 0.002f);
    c.FeedConc(2, 0) = 0.0005f;
    c.Nc = 2;
    c.DataType = rf::Tagged(1);
    c.EffFactor(1) = 0;
    c.EffDiff(1) = 0.02f;
    c.NumReactants = rf::Tagged(1);
    c.ParticleDia = 0.02f;
    c.ParticleDensity = 90;
    c.BedVoidage = 0.4f;
    c.MolDiff(1) = c.MolDiff(2) = 50;
    c.Viscosity = rf::Tagged(0.05);
    c.rEACTOR_Q = 20;
    c.Reactor_dia = 1;
    c.REactor_LENG = 4;
    c.H = 200;
    c.Inlet_temp = 400;
    c.Inlet_press = 40;
    c.MolWeight(1) = 28;
    c.MolWeight(2) = 28;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 8;
    c.EnergyModel = rf::kIsothermal;
    c.FlowModel = 1;
    return c;
}

// SO2 converter bed: SO2 + 1/2 O2 -> SO3 over LP-110, SO2, O2, SO3, N2 fed in psia.
inline rf::CaseData ConverterBed(const ScratchDir& dir, int dataType) {
    rf::CaseData c = NewCaseOf(3, 12);
    c.ResultsDir = dir.str();
    c.Nc = 4;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -0.5f;
    c.STIO(1, 3) = 1;
    c.Lm_R(1) = 1;  // the converter counts SO2 as it disappears whatever is entered
    c.DataType = rf::Tagged(dataType);
    c.CatalystType = rf::Tagged(1);
    const float feed[5] = {0, 1.6f, 1.5f, 0, 11.6f};  // psia
    const float mw[5] = {0, 64, 32, 80, 28}, cp[5] = {0, 11, 7.8f, 15, 7.4f};
    for (int j = 1; j <= 4; ++j) {
        c.FeedConc(j, 0) = feed[j];
        c.MolWeight(j) = mw[j];
        c.CpCoeff(j, 1) = cp[j];
        c.MolDiff(j) = 2;
    }
    c.HeatOfReaction(1) = -42000;
    c.ParticleDia = 0.03f;
    c.ParticleDensity = 90;
    c.BedVoidage = 0.45f;
    c.Viscosity = rf::Tagged(0.08);
    c.rEACTOR_Q = 100;
    c.Reactor_dia = 1;
    c.REactor_LENG = 3;
    c.H = 30;
    c.Inlet_temp = 800;
    c.Inlet_press = 14.7f;
    c.EnergyModel = rf::kNonIsothermal;
    c.FlowModel = 1;
    return c;
}

// A 1 m bed of 300-micron sand, 1 m deep at minimum fluidization (umf 0.05 m/s, voidage
// 0.45), fluidized at about 0.3 m/s by gas at 700 F and 20 psia.  A + B -> C, first order
// in A only, k per minute; B and C fed as well.
inline rf::CaseData GasSandBed(const ScratchDir& dir, float k) {
    rf::CaseData c = NewCaseOf(3, 2);
    c.ResultsDir = dir.str();
    c.Nc = 3;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = k;
    c.FeedConc(1, 0) = 0.0006f;
    c.FeedConc(2, 0) = 0.0008f;
    c.FeedConc(3, 0) = 0.0002f;
    c.DataType = rf::Tagged(1);
    for (int j = 1; j <= 3; ++j) {
        c.MolWeight(j) = 30;
        c.CpCoeff(j, 1) = 8;
    }
    c.MolDiff(1) = 0.7f;
    c.MolDiff(2) = 0.5f;
    c.Reactor_dia = static_cast<float>(1 / kFt);
    c.REactor_LENG = static_cast<float>(1 / kFt);
    c.ParticleDia = static_cast<float>(300e-6 / kFt);
    c.ParticleDensity = 160;
    c.Umf = static_cast<float>(0.05 * 3600 / kFt);
    c.BedVoidageMF = rf::Tagged(0.45);
    c.BubbleDia = 0;
    c.rEACTOR_Q = 58;
    c.Inlet_temp = 700;
    c.Inlet_press = 20;
    c.H = 100;
    c.EnergyModel = rf::kIsothermal;
    c.FlowModel = 1;
    return c;
}

// Water through 2 mm beads (voidage 0.4 at minimum fluidization), 1 ft across, 2 ft deep
// unexpanded, 5 GPM; A -> B first order (k per hr), B fed too.
inline rf::CaseData LiquidBeadBed(const ScratchDir& dir, float k) {
    rf::CaseData c = NewCaseOf(4, 2);
    c.ResultsDir = dir.str();
    rftest::SetFirstOrderAtoB(c, k, 0.2f);
    c.FeedConc(2, 0) = 0.05f;
    c.MolWeight(1) = c.MolWeight(2) = 18;
    c.CpCoeff(1, 1) = c.CpCoeff(2, 1) = 18;
    c.MolDiff(1) = 8e-5f;
    c.MolDiff(2) = 8e-5f;
    c.Reactor_dia = 1;
    c.REactor_LENG = 2;
    c.ParticleDia = static_cast<float>(0.002 / kFt);
    c.ParticleDensity = 156;
    c.rHO_l_ave = 62.4f;
    c.Viscosity = rf::Tagged(2.42);
    c.BedVoidageMF = rf::Tagged(0.4);
    c.Umf = 20;
    c.rEACTOR_Q = 5;
    c.Inlet_temp = 120;
    c.Inlet_press = 20;
    c.H = 200;
    c.EnergyModel = rf::kIsothermal;
    c.FlowModel = 1;
    return c;
}

// The first law over a bed's profile, per ft2 of cross-section and hour, step by step
// between records n and n + 1 (the explicit march takes each step's heat, wall loss and
// heat capacity at the state that starts it):
//   released  = sum of -dH(T_n) (F_key,n+1 - F_key,n) / nu_key, F = C u the molar flux;
//   wall      = sum of U a dz (T_n - Ts) / A;
//   sensible  = sum of G Cp_n (T_n+1 - T_n), Cp_n = sum of y_j Cp_j(T_n) over the
//               components, y_j = C_j / sum of C at record n, G the total molar flux.
// The bed meets the first law when released - wall = sensible.
struct FirstLawTally {
    double released = 0, wall = 0, sensible = 0;
};

struct FirstLawBasis {
    int key = 1;                                     // the component the heat is counted by
    double nu = -1;                                  // its coefficient in the reaction
    std::function<double(double T)> heatOfReaction;  // BTU/lbmol of reaction at T (F)
    std::function<double(const std::vector<double>& record)> velocity;  // u at a record, ft/hr
    double G = 0;                                    // lbmol/ft2-hr
    // The molar flux at a record when the reactions change the moles, lbmol/ft2-hr; unset:
    // G all along.
    std::function<double(const std::vector<double>& record)> flux;
};

inline double ComponentCpAt(const rf::CaseData& c, int j, double T) {
    return c.CpCoeff(j, 1) + c.CpCoeff(j, 2) * T + c.CpCoeff(j, 3) * T * T + c.CpCoeff(j, 4) * T * T * T;
}

inline FirstLawTally TallyFirstLaw(const rf::CaseData& c, const std::vector<std::vector<double>>& records,
                                   const FirstLawBasis& b) {
    FirstLawTally t;
    const double dz = c.STEP_H, area = 3.142 * c.Reactor_dia * c.Reactor_dia / 4;
    const double wallPerStep = c.EnergyModel == rf::kNonAdiabatic ? c.UCoeff * c.HTArea * dz / area : 0.0;
    for (std::size_t n = 0; n + 1 < records.size(); ++n) {
        const auto &r = records[n], &next = records[n + 1];
        const double T = r[1];
        const std::size_t key = rftest::ValueAt(b.key);
        t.released += -b.heatOfReaction(T) * (next[key] * b.velocity(next) - r[key] * b.velocity(r)) / b.nu;
        t.wall += wallPerStep * (T - c.SurrTemp);
        double sum = 0, cp = 0;
        for (int j = 1; j <= c.Nc; ++j) sum += r[rftest::ValueAt(j)];
        for (int j = 1; j <= c.Nc; ++j) cp += r[rftest::ValueAt(j)] / sum * ComponentCpAt(c, j, T);
        t.sensible += (b.flux ? b.flux(r) : b.G) * cp * (next[1] - T);
    }
    return t;
}

// The converter's records hold partial pressures (psia).  Back to its concentration basis
// (lbmol per ft3 of gas at the inlet's flow, the basis its heat balance is written on) by
// the inert component, whose molar flux never changes: C_j = p_j / p_inert x C_inert,in.
inline std::vector<std::vector<double>> ConverterConcentrations(const rf::CaseData& c,
                                                               std::vector<std::vector<double>> records,
                                                               int inert = 4) {
    const double inertIn = c.FeedConc(inert, 0) / (10.73 * (c.Inlet_temp + 460));
    for (auto& r : records) {
        const double scale = inertIn / r[rftest::ValueAt(inert)];
        for (int j = 1; j <= c.Nc; ++j) r[rftest::ValueAt(j)] *= scale;
    }
    return records;
}

// A gas bed's records in psia back to its concentrations: the bed's gas is at its local
// pressure and temperature, C_j = p_j / (10.73 (T + 460)).
inline std::vector<std::vector<double>> GasBedConcentrations(const rf::CaseData& c,
                                                             std::vector<std::vector<double>> records) {
    for (auto& r : records)
        for (int j = 1; j <= c.Nc; ++j) r[rftest::ValueAt(j)] /= 10.73 * (r[1] + 460);
    return records;
}

// The converter's heat of reaction, BTU/lbmol of SO2, at T (F): its own correlation in
// kelvin.
inline double SulfurDioxideHeatOfReaction(double T) {
    const double tk = (T + 460) / 1.8;
    return 1.827 * (-24097 - 0.26 * tk + 0.00169 * tk * tk + 1.5e5 / tk);
}

}  // namespace bedcases
