#include "models/catalytic/liquid_fluid_bed.h"

#include "case/run_errors.h"
#include "models/catalytic/bed_march.h"
#include "models/catalytic/fluid_bed_correlations.h"
#include "models/catalytic/fluid_bed_march.h"
#include "models/catalytic/fluid_bed_residuals.h"
#include "models/common/kinetics_step.h"
#include "numeric/checked.h"

namespace rf {
namespace {

constexpr double kPiBed = 3.142;
constexpr double kGalPerFt3 = 7.481;

void SetUpLiquidFluidBed(CaseData& c) {
    c.DataType = Tagged(1);  // a liquid feed is read as concentrations
    c.NumPhaseSpecies = Tagged(ListReactants(c));
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.Dia = c.Reactor_dia;
    c.CrossArea = F32(kPiBed * c.Dia * c.Dia / 4);
    c.VL01 = c.rEACTOR_Q;
    c.SuperVel = Tagged(F64(Div(c.rEACTOR_Q / kGalPerFt3 * 60, c.CrossArea)));  // ft/hr
    c.lENG = c.REactor_LENG;

    float sum = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        c.CTT(j, 2, 0) = c.CTT(j, 2, 1) = c.FeedConc(j, 0);
        c.xc(j, 1) = 0;
        sum = F32(sum + c.CTT(j, 2, 1));
    }
    SetMixture(c, sum);
    EstimateFluidBedTransfer(c);
    c.STEP_H = F32(Div(c.BedHeight, c.H));  // expanded bed, ft
    c.ResultRows = 0;
}

}  // namespace

void RunLiquidFluidBedModel(CaseData& c, Messages& ui, const ModelRow& row) {
    Guarded(ui, [&] {
        SetUpLiquidFluidBed(c);
        if (c.FlowModel == 2 && RefuseUnstableDispersion(c, ui, c.SuperVel.Num())) return;
        ResultsWriter out(c, row, ui);
        const ComponentPlaces places = LiquidFluidBedPlaces(c);
        KineticsPoint at = KineticsPointOf(row);
        at.places = &places;
        LiquidFluidBedResidual balances(c, ui, at);
        MarchFluidBed(c, ui, at, balances, FluidBedAdvance{1.0, c.SuperVel.Num(), 60.0}, out);
    });
}

}  // namespace rf
