#include "models/homogeneous/batch.h"

#include "case/run_errors.h"
#include "chemistry/heat_terms.h"
#include "models/homogeneous/homogeneous_common.h"
#include "models/common/mixture.h"
#include "models/common/results_writer.h"

namespace rf {
namespace {

// With partial-pressure data a gas batch keeps the partial pressures in step with its
// concentrations, so the rate law sees the state it was written for.
void UpdatePartialPressures(CaseData& c) {
    for (int j = 1; j <= c.Nc; ++j)
        c.PartPress(j) = Tagged(F64(static_cast<double>(c.CTT(j, 2, 1)) * kGasLawConst * (c.T(1) + kRankine)));
}

void SetUpBatch(CaseData& c, float& ctotPrev) {
    UseConcentrationsForLiquids(c);
    const bool pp = UsesPartialPressures(c) && !IsLiquidClass(c);
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.STEP_H = F32(Div(c.ReactionTime, c.H));
    for (int j = 1; j <= c.Nc; ++j) {
        if (pp) {
            // The feed is given in psia: the vessel holds C = p / (10.73 T).
            c.PartPress(j) = Tagged(static_cast<double>(c.FeedConc(j, 0)));
            c.CTT(j, 2, 0) = F32(Div(c.FeedConc(j, 0), kGasLawConst * (c.T(1) + kRankine)));
        } else {
            c.CTT(j, 2, 0) = c.FeedConc(j, 0);
        }
        c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
        c.xc(j, 1) = 0;
    }
    // A sum of the feed concentrations, rounded once (the sum after a step is a running one).
    double sum = 0;
    for (int j = 1; j <= c.Nc; ++j) sum += c.CTT(j, 2, 1);
    ctotPrev = F32(sum);
}

// One Euler step of dC_j/dt = R_net(j).  Returns the component that went negative (the
// step stops there), or 0.
int AdvanceConcentrations(CaseData& c, float& ctot) {
    ctot = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        c.CTT(j, 2, 1) = F32(c.CTT(j, 2, 1) + static_cast<double>(c.STEP_H) * c.R_net(j));
        if (c.CTT(j, 2, 1) < 0.0f) return j;
        if (c.R_net(j) < 0 && c.CTT(j, 2, 0) != 0.0f)
            c.xc(j, 1) = F32((static_cast<double>(c.CTT(j, 2, 0)) - c.CTT(j, 2, 1)) / c.CTT(j, 2, 0));
        ctot = F32(ctot + c.CTT(j, 2, 1));
    }
    return 0;
}

}  // namespace

float BatchStepTemperature(const CaseData& c, float Tstart, float dt, float ctot, float cpm, float G) {
    const double exchangeArea = static_cast<double>(c.HTArea) * kGalPerFt3;  // ft2 per ft3
    const double heatPerHour =
        -static_cast<double>(G) + static_cast<double>(c.UCoeff) * exchangeArea * (c.SurrTemp - static_cast<double>(Tstart));
    return F32(Tstart + Div(static_cast<double>(dt) / 60 * heatPerHour, static_cast<double>(ctot) * cpm));
}

void RunBatchModel(CaseData& c, Messages& ui, const ModelRow& row) {
    Guarded(ui, [&] {
        float ctotPrev = 0;
        SetUpBatch(c, ctotPrev);
        const bool gas = !IsLiquidClass(c);
        const bool pp = gas && UsesPartialPressures(c);
        float Tstart = c.T(1);
        c.ResultRows = 0;
        ResultsWriter out(c, row, ui);

        float t = 0;
        float cpm = 0, G = 0;
        int negative = 0;  // the component whose concentration went below zero
        for (long n = 1; n <= c.H; ++n) {
            if (!out.WriteRecord(c, t, pp)) return;
            c.ResultRows = I16(c.ResultRows + 1);

            c.RateTemp = Tstart;
            if (!EvaluateKinetics(c, ui)) return;  // refused input: the file stays as written

            float ctot = 0;
            negative = AdvanceConcentrations(c, ctot);
            if (negative != 0) break;

            if (c.EnergyModel == kIsothermal) {
                c.T(1) = Tstart;
            } else {
                // The mean molecular weight is one sum, rounded once.
                SetMixture(c, ctot, [&c](int j) { return c.CTT(j, 2, 1); }, SumRounding::Once);
                ComputeHeatTerms(c, ui, HomogeneousPoint(c), Tstart, cpm, G);
                c.T(1) = BatchStepTemperature(c, Tstart, c.STEP_H, ctot, cpm, G);
            }

            if (pp) {
                UpdatePartialPressures(c);
                double sum = 0;  // the sum of the partial pressures, rounded once
                for (int j = 1; j <= c.Nc; ++j) sum += c.PartPress(j).Num();
                c.P(1) = F32(sum);
            } else if (gas) {
                // Closed vessel, gas law with absolute temperatures.
                c.P(1) = F32(Div(Div(static_cast<double>(c.P(1)) * ctot, ctotPrev) * (c.T(1) + kRankine),
                                 Tstart + kRankine));
            }
            Tstart = c.T(1);
            t = F32(t + c.STEP_H);
            ctotPrev = ctot;
        }

        // The final record; after a negative concentration it cannot be written, and the
        // writer ends the run with the same message.
        c.ResultRows = I16(c.ResultRows + 1);
        if (out.WriteRecord(c, t, pp) && negative != 0) ReportStop(ui, NegativeConcentrationMessage(c, negative));
        out.Close();
    });
}

}  // namespace rf
