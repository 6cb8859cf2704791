#include "models/catalytic/fluid_bed_residuals.h"

#include "numeric/checked.h"

namespace rf {
namespace {

// Every component at its bulk value, listed reactant m at unknown `perReactant` x m.
ComponentPlaces ReactantsAtUnknowns(const CaseData& c, int reactants, int perReactant) {
    ComponentPlaces p;
    for (int j = 0; j <= kCompSlots; ++j) {
        p.slot[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
        p.row[static_cast<std::size_t>(j)] = 1;
    }
    for (int m = 1; m <= reactants; ++m) {
        const int k = c.ReactantIndex(m).Int();
        if (k < 0 || k > kCompSlots) throw RunError(kErrSubscript);
        p.slot[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(perReactant * m);
        p.row[static_cast<std::size_t>(k)] = 2;
    }
    return p;
}

}  // namespace

ComponentPlaces GasFluidBedPlaces(const CaseData& c) { return ReactantsAtUnknowns(c, c.NumPhaseSpecies.Int() / 2, 2); }

ComponentPlaces LiquidFluidBedPlaces(const CaseData& c) { return ReactantsAtUnknowns(c, c.NumPhaseSpecies.Int(), 1); }

void GasFluidBedResidual::SetInitialIterate() {
    const int pairs = c.NumPhaseSpecies.Int() / 2;
    for (int m = 1; m <= pairs; ++m) {
        const float bubble = c.CTT(c.ReactantIndex(m).Int(), 2, 1);
        c.CTT(2 * m - 1, 2, 2) = bubble;
        c.CTT(2 * m, 2, 2) = bubble;
    }
}

void GasFluidBedResidual::ComputeResiduals() {
    const int n = c.NumPhaseSpecies.Int();
    // A pair is always written; the next one follows while 2m + 1 < NumPhaseSpecies.
    for (int m = 1;; ++m) {
        const int k = c.ReactantIndex(m).Int();
        const double bubble = c.CTT(k, 2, 1), cloud = c.CTT(2 * m - 1, 2, 2), emulsion = c.CTT(2 * m, 2, 2);
        const double interchange = c.Kce(k) * (cloud - emulsion);
        c.Residual(2 * m - 1) = F32(-c.Kbc(k) * (bubble - cloud) + interchange);
        c.Residual(2 * m) = F32(-interchange - static_cast<double>(c.R_net(k)) * c.GammaE);
        if (!(2 * m + 1 < n)) break;
    }
}

void LiquidFluidBedResidual::SetInitialIterate() {
    const int n = c.NumPhaseSpecies.Int();
    for (int m = 1; m <= n; ++m) {
        c.CTT(m, 2, 2) = F32(0.8 * c.CTT(c.ReactantIndex(m).Int(), 2, 1));
        if (c.CTT(m, 2, 2) == 0.0f) c.CTT(m, 2, 2) = 0.01f;
    }
}

void LiquidFluidBedResidual::ComputeResiduals() {
    const int n = c.NumPhaseSpecies.Int();
    for (int m = 1; m <= n; ++m) {
        const int k = c.ReactantIndex(m).Int();
        const double film = c.MassTransCoeff(k) * (static_cast<double>(c.CTT(k, 2, 1)) - c.CTT(m, 2, 2));
        c.Residual(m) = F32(-film - c.R_net(k));
    }
}

}  // namespace rf
