#include "models/catalytic/fluid_bed_march.h"

#include <vector>

#include "case/run_errors.h"
#include "chemistry/heat_terms.h"
#include "models/catalytic/bed_march.h"
#include "numeric/checked.h"

namespace rf {

void MarchFluidBed(CaseData& c, Messages& ui, const KineticsPoint& at, CatalyticBalances& balances,
                   const FluidBedAdvance& advance, ResultsWriter& out) {
    DispersionHistory hist;
    if (c.FlowModel == 2) hist = DispersionHistory(c, MarchSteps(c.H));
    std::vector<float> Cnew(static_cast<std::size_t>(c.Nc) + 1, 0.0f);
    NewtonWorkspace workspace;
    float z = 0, Tcur = c.T(1);
    // A gas bed fed in psia is written back in psia (its flow and pressure stay the inlet's).
    const bool psia = c.Phase_R == 3 && UsesPartialPressures(c);
    const double unlisted = psia ? UnlistedInletDensity(c) : 0.0;
    const bool gas = c.Phase_R == 3;
    double listedIn = 0;  // the feed's listed species, lbmol/ft3
    for (int j = 1; j <= c.Nc; ++j) listedIn += c.CTT(j, 2, 0);
    auto write = [&] {
        if (!psia) return out.WriteRecord(c, z, false);
        return out.WriteRecord(
            z, c.T(1), c.P(1), c.Nc, [&](int j) { return F32(BedPartialPressure(c, j, unlisted)); },
            [&](int j) { return c.xc(j, 1); });
    };

    for (long step = 1; step <= static_cast<double>(c.H) + 1; ++step) {
        c.ResultRows = I16(c.ResultRows + 1);
        if (!write()) return;

        c.RateTemp = c.T(1);
        SolveCatalyticBalances(balances, workspace);
        if (c.RunAborted == -1) {  // refused input or an unfinished solve
            out.Close();
            return;
        }
        if (c.FlowModel == 0) c.FlowModel = 1;

        // Bulk (bubble) concentrations at the end of the step.
        const double dz = c.STEP_H;
        float S = 0;
        for (int j = 1; j <= c.Nc; ++j) {
            const double C = c.CTT(j, 2, 1), r = c.R_net(j) * advance.rateScale;
            float& next = Cnew[static_cast<std::size_t>(j)];
            if (c.FlowModel == 2) {
                next = DispersionNode(c.DispCoeff(j), advance.velocity, dz, C, hist.Previous(step, j), r);
                hist.New(step, j) = next;
            } else {
                next = F32(C + Div(r * dz, advance.velocity));
            }
            if (next < 0.0f) {
                ReportStop(ui, BedNegativeConcentrationMessage(c, j));
                c.ResultRows = I16(c.ResultRows + 1);
                write();
                out.Close();
                return;
            }
            if (c.R_net(j) < 0.0f && c.CTT(j, 2, 0) != 0.0f)
                c.xc(j, 1) = F32(Div(static_cast<double>(c.CTT(j, 2, 0)) - next, c.CTT(j, 2, 0)));
            S = F32(S + c.CTT(j, 2, 1));
        }

        // Energy balance over the step: Cp u rho dT = -dz (Q / heatDivisor + U a (T - Ts)),
        // BTU/ft2-hr with u in ft/hr and rho in lbmol/ft3.  The gas's rho is its molar
        // density where the heat is released, at the start of the step: the inlet's plus
        // what the reactions have changed of the listed species (the velocity is constant);
        // the liquid's is rho_l / MW as fed.
        if (c.EnergyModel == kIsothermal) {
            c.T(1) = Tcur;
        } else {
            SetMixture(c, S);
            float Cp = 0, Q = 0;
            ComputeHeatTerms(c, ui, at, Tcur, Cp, Q);
            const double load = Q / advance.heatDivisor + static_cast<double>(c.UCoeff) * c.HTArea * (static_cast<double>(Tcur) - c.SurrTemp);
            double listed = 0;  // one sum
            for (int j = 1; j <= c.Nc; ++j) listed += static_cast<double>(c.CTT(j, 2, 1));
            const double rho = gas ? c.GasDensity + (listed - listedIn) : static_cast<double>(c.GasDensity);
            c.T(1) = F32(Tcur - Div(dz * load, static_cast<double>(Cp) * c.SuperVel.Num() * rho));
        }

        for (int j = 1; j <= c.Nc; ++j) c.CTT(j, 2, 1) = Cnew[static_cast<std::size_t>(j)];
        Tcur = c.T(1);
        z = F32(z + c.STEP_H);
    }
    out.Close();
}

}  // namespace rf
