#include "models/catalytic/gas_fluid_bed.h"

#include "case/run_errors.h"
#include "models/catalytic/bed_march.h"
#include "models/catalytic/fluid_bed_correlations.h"
#include "models/catalytic/fluid_bed_march.h"
#include "models/catalytic/fluid_bed_residuals.h"
#include "models/common/kinetics_step.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kPiBed = kPiThreeDecimals;

void SetUpGasFluidBed(CaseData& c) {
    c.NumPhaseSpecies = Tagged(2 * ListReactants(c));
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.Dia = c.Reactor_dia;
    c.CrossArea = F32(kPiBed * c.Dia * c.Dia / 4);
    // SCFM (14.7 psia, 70 F) to ft3/min at the bed's inlet.
    c.VL01 = F32(Div(c.rEACTOR_Q * kPsiaPerAtm, c.P(1)) * (c.T(1) + kRankine) / kStandardRankine);
    c.SuperVel = Tagged(F64(Div(c.VL01 * 60.0, c.CrossArea)));  // ft/hr

    const bool pp = c.DataType.Num() == 2;
    float sum = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        if (pp) {
            c.PartPress(j) = Tagged(static_cast<double>(c.FeedConc(j, 0)));
            c.CTT(j, 2, 0) = F32(Div(c.FeedConc(j, 0), kGasLawConst * (c.T(1) + kRankine)));
        } else {
            c.CTT(j, 2, 0) = c.FeedConc(j, 0);
        }
        c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
        c.xc(j, 1) = 0;
        sum = F32(sum + c.CTT(j, 2, 1));
    }
    SetMixture(c, sum);
    EstimateFluidBedTransfer(c);
    c.lENG = F32(c.BedHeight / 0.3048);  // expanded bed, m to ft
    c.STEP_H = F32(Div(c.lENG, c.H));
    c.ResultRows = 0;
}

}  // namespace

void RunGasFluidBedModel(CaseData& c, Messages& ui, const ModelRow& row) {
    Guarded(ui, [&] {
        SetUpGasFluidBed(c);
        if (c.FlowModel == 2 && RefuseUnstableDispersion(c, ui, c.BubbleVel)) return;
        ResultsWriter out(c, row, ui);
        const ComponentPlaces places = GasFluidBedPlaces(c);
        KineticsPoint at = KineticsPointOf(row);
        at.places = &places;
        GasFluidBedResidual balances(c, ui, at);
        MarchFluidBed(c, ui, at, balances, FluidBedAdvance{c.GammaE, c.BubbleVel, 1.0}, out);
    });
}

}  // namespace rf
