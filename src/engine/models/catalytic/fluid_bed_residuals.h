#pragma once
// The point balances of the fluidized beds.
//
// Gas bed (bubbling bed, Kunii-Levenspiel): for each listed reactant m (component
// k = ReactantIndex(m)) the cloud value X(2m-1) and the emulsion value X(2m), fed from the
// bubble value C1(k):
//   Residual(2m-1) = -Kbc(k) (C1(k) - X(2m-1)) + Kce(k) (X(2m-1) - X(2m))   (cloud)
//   Residual(2m)   = -Kce(k) (X(2m-1) - X(2m)) - R_net(k) GammaE              (emulsion)
// with the reaction in the emulsion.
//
// Liquid bed: the particle-surface value of each listed reactant, film transfer from the
// liquid against reaction:
//   Residual(m) = -MassTransCoeff(k) (C1(k) - X(m)) - R_net(k).

#include "models/common/catalytic_balances.h"

namespace rf {

// Where the rates read each component in a fluidized bed: listed reactant m (component
// ReactantIndex(m)) at its reacting unknown (gas bed: the emulsion value, unknown 2m;
// liquid bed: the surface value, unknown m), every other component at its bulk value
// CTT(j, 2, 1).  With partial pressures the same values go through the gas law.
ComponentPlaces GasFluidBedPlaces(const CaseData& c);
ComponentPlaces LiquidFluidBedPlaces(const CaseData& c);

class GasFluidBedResidual final : public CatalyticBalances {
public:
    using CatalyticBalances::CatalyticBalances;

private:
    // NumPhaseSpecies = 2 x the listed reactants.
    int UnknownCount() const override { return c.NumPhaseSpecies.Int(); }
    // Cloud and emulsion both start at the bubble value of their component.
    void SetInitialIterate() override;
    void ComputeResiduals() override;
};

class LiquidFluidBedResidual final : public CatalyticBalances {
public:
    using CatalyticBalances::CatalyticBalances;

private:
    // NumPhaseSpecies = the listed reactants.
    int UnknownCount() const override { return c.NumPhaseSpecies.Int(); }
    // 0.8 x the liquid value, 0.01 for a zero.
    void SetInitialIterate() override;
    void ComputeResiduals() override;
};

}  // namespace rf
