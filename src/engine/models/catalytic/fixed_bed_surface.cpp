#include "models/catalytic/fixed_bed_surface.h"

#include "models/catalytic/effectiveness_factor.h"
#include "numeric/checked.h"

namespace rf {

void FixedBedSurfaceResidual::SetInitialIterate() {
    if (IsSulfuricAcid()) return;
    for (int j = 1; j <= c.Nc; ++j) {
        c.CTT(j, 2, 2) = F32(0.9 * c.CTT(j, 2, 1));
        if (c.CTT(j, 2, 2) == 0.0f) c.CTT(j, 2, 2) = 1e-6f;
    }
}

void FixedBedSurfaceResidual::ComputeResiduals() {
    const double area = c.ExtArea.Num(), bulkDensity = c.BulkDensity.Num();
    for (int j = 1; j <= c.Nc; ++j) {
        const double film = area * c.MassTransCoeff(j) * (static_cast<double>(c.CTT(j, 2, 1)) - c.CTT(j, 2, 2));
        c.Residual(j) = F32(film + c.R_net(j) * bulkDensity);
    }
}

void FixedBedSurfaceResidual::ComputeEffectivenessFactors() {
    if (!IsLiquidBed()) ::rf::ComputeEffectivenessFactors(c, ui, at);
}

void FixedBedSurfaceResidual::FinishSolve() {
    if (!IsLiquidBed()) ::rf::ComputeEffectivenessFactors(c, ui, at);
}

}  // namespace rf
