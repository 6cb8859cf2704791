#pragma once
// The catalyst-surface balances of one fixed-bed step: film transfer to the particles
// equals reaction on them, per component j,
//   Residual(j) = ExtArea MassTransCoeff(j) (C1(j) - X(j)) + R_net(j) BulkDensity
// (lbmol/ft3-hr of bed), with C1 the bulk and X the surface concentration.  A reactant
// (R_net < 0) is fed by the film, so its surface value lies below the bulk value.  The
// march renews the gas and converter beds' film coefficients (UpdateFixedBedTransport)
// before each solve.

#include "models/common/catalytic_balances.h"

namespace rf {

class FixedBedSurfaceResidual final : public CatalyticBalances {
public:
    using CatalyticBalances::CatalyticBalances;

private:
    // Nc surface values, for the gas, sulfuric-acid and liquid beds alike.
    int UnknownCount() const override { return c.Nc; }
    // Gas and liquid beds: 0.9 x the bulk value, 1e-6 for a zero; the sulfuric-acid bed
    // starts from the previous step's solution (its partial pressures reset it anyway).
    void SetInitialIterate() override;
    void ComputeResiduals() override;
    void ComputeEffectivenessFactors() override;
    void FinishSolve() override;

    bool IsLiquidBed() const { return c.Phase_R == 4; }
    bool IsSulfuricAcid() const { return c.Phase_R == 3 && c.rec_type == 12; }
};

}  // namespace rf
