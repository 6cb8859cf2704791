#pragma once
// Agitated gas-liquid CSTR: gas sparged through a stirred liquid in which the dissolved gas
// reacts.  A series of tanks of growing volume V_k = k ReactorVolume / H, each fed with
// the same liquid (LiquidFlowRate, ft3/hr) and gas (GasFlowRate, ft3/hr); each tank's
// steady state is solved by the shared damped-Newton solver with the balances below, the
// solution of one tank being the start of the next.  Results file "GLCSTR": the feed, then
// one record per tank (volume, ft3).
//
// Balances of a tank of volume V (a interfacial area ft2/ft3, N the absorption flux
// lbmol/ft2-hr, R_net the net rates):
//   dissolved gas g     (C0 - C) QL + a V N + R_net V = 0
//   liquid-only j       (C0 - C) QL + R_net V = 0
//   gas phase g         QG / (10.73 (T(1) + 459.7)) (p0 - p) - a V N = 0
//   energy (EnergyModel -2), Tx the tank temperature, BTU/hr:
//       W (Tin - Tx) - Q V / 60 - U (A_ht 7.481 V) (Tx - T_surr) = 0,   W = sum Cp_j(Tx) QL C0_j,
//   Q the heat term of the reactions (sum dH RR x 60, BTU/ft3-hr for rates per minute): the
//   mole balances above take R_net as lbmol/ft3-hr beside QL C, so the heat they release is
//   Q / 60 per ft3; A_ht the wall area per gallon of tank (7.481 gal/ft3); the wall takes
//   heat from the hotter side.

#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"
#include "models/common/catalytic_balances.h"
#include "models/common/model_row.h"
#include "models/gasliquid/interphase_flux.h"

namespace rf {

void RunGasLiquidCstr(CaseData& c, Messages& ui, const ModelRow& row);

// The wall term of the energy residual: heat flows from the hotter side (sound), or as
// first written, + U (A_ht V) (Tx - T_surr), which cools a tank below both its feed and
// its wall.
enum class WallHeatRule { Sound, AsWritten };

// The heat terms of the energy residual: released Q V / 60 on the basis of the mole
// balances, wall area HTArea x 7.481 V (ft2 per gallon times gallons) (sound), or as first
// written, Q V and HTArea V: sixty times the heat the reported conversion releases, and a
// wall 7.481 times too small.
enum class TankHeatRule { Sound, AsWritten };

// W (Tin - Tx) - released -/+ UCoeff x wall area x (Tx - SurrTemp), 32-bit (BTU/hr).
float TankEnergyResidual(double W, double Tin, double Tx, double Q, double V, double UCoeff, double HTArea,
                         double SurrTemp, WallHeatRule rule = WallHeatRule::Sound,
                         TankHeatRule heat = TankHeatRule::Sound);

// Choices a test can make; a run from the model table takes the defaults.
struct GasLiquidCstrOptions {
    WallHeatRule wall = WallHeatRule::Sound;
    TankHeatRule heat = TankHeatRule::Sound;
    DampedPassOptions solve;  // the shared solver's options for every tank
};

void RunGasLiquidCstr(CaseData& c, Messages& ui, const ModelRow& row, const GasLiquidCstrOptions& options);

// The tank's balances for the shared solver.  Unknowns (row 2 of CTT): the liquid
// concentrations 1..L, the gas partial pressures L+1..L+G (psia) and, with EnergyModel
// -2, the temperature L+G+1 (deg F).
class GasLiquidCstrResidual final : public CatalyticBalances {
public:
    // `at`: the kinetics point of the tank's row (the liquid species in row 2 of CTT).
    GasLiquidCstrResidual(CaseData& c, Messages& ui, const KineticsPoint& at, WallHeatRule wall = WallHeatRule::Sound,
                          TankHeatRule heat = TankHeatRule::Sound);

private:
    int UnknownCount() const override;
    void SetInitialIterate() override;
    void BeforeKinetics() override;
    void ComputeResiduals() override;
    void FinishSolve() override;

    WallHeatRule wall_;
    TankHeatRule heat_;
    SpeciesCounts n_;
    std::vector<double> liquid_, gas_;
    std::vector<float> flux_;
};

}  // namespace rf
