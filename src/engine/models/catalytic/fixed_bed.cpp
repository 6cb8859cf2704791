#include "models/catalytic/fixed_bed.h"

#include "case/run_errors.h"
#include "chemistry/heat_terms.h"
#include "models/catalytic/bed_march.h"
#include "models/catalytic/fixed_bed_surface.h"
#include "models/catalytic/fixed_bed_transport.h"
#include "models/common/kinetics_step.h"
#include "models/common/results_writer.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kPiBed = kPiThreeDecimals;

enum class BedKind { Gas, SulfuricAcid, Liquid };

BedKind KindOf(const CaseData& c) {
    if (c.Phase_R == 4) return BedKind::Liquid;
    return c.rec_type == 12 ? BedKind::SulfuricAcid : BedKind::Gas;
}

struct FixedBedState {
    BedKind kind = BedKind::Gas;
    float A = 0;       // cross-section, ft2
    float z = 0;       // bed length covered, ft
    float Tcur = 0;    // temperature at the start of the step, deg F
    float S = 0;       // sum of the bulk concentrations before the step
    double uIn = 0;        // superficial velocity at the inlet, ft/hr
    double unlistedIn = 0; // molar density of gas the feed does not list, at the inlet, lbmol/ft3
    double fluxIn = 0;     // molar flux of the gas at the inlet, u rho, lbmol/ft2-hr
    double listedFluxIn = 0;  // of it, the listed species' sum C_j u, lbmol/ft2-hr
    double listedFlux = 0;    // the listed species' sum C_j u at the start of the step
    std::vector<float> Cnew;
    DispersionHistory hist;
};

// Bed constants, flow, step, reactant list, inlet and the fluid's properties.
void SetUpFixedBed(CaseData& c, FixedBedState& s) {
    s.kind = KindOf(c);
    const double eps = c.BedVoidage;
    c.ExtArea = Tagged(F64(Div(6 * (1 - eps), c.ParticleDia)));  // ft2 of particle per ft3 of bed
    c.BulkDensity = Tagged(F64((1 - eps) * c.ParticleDensity));  // lbm of catalyst per ft3 of bed
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.Dia = c.Reactor_dia;
    s.A = F32(kPiBed * c.Dia * c.Dia / 4);
    if (s.kind == BedKind::Liquid) {
        c.DataType = Tagged(1);                           // a liquid feed is read as concentrations
        c.VL01 = F32(c.rEACTOR_Q / kGalPerFt3);           // GPM to ft3/min
    } else {
        // SCFM (14.7 psia, 70 F) to ft3/min at the bed's inlet.
        c.VL01 = F32(Div(c.rEACTOR_Q * kPsiaPerAtm, c.P(1)) * (c.T(1) + kRankine) / kStandardRankine);
    }
    c.SuperVel = Tagged(F64(Div(c.VL01 * 60.0, s.A)));  // ft/hr
    c.lENG = c.REactor_LENG;
    c.STEP_H = F32(Div(c.lENG, c.H));
    c.ResultRows = 0;
    s.Tcur = c.T(1);
    ListReactants(c);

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
    if (c.FlowModel == 2) s.hist = DispersionHistory(c, MarchSteps(c.H));
    SetMixture(c, sum);
    s.uIn = c.SuperVel.Num();
    if (pp) s.unlistedIn = UnlistedInletDensity(c);

    if (s.kind == BedKind::Liquid) {
        c.KinViscosity = Tagged(F64(Div(c.Viscosity.Num(), c.rHO_l_ave)));
        // Molar density of the liquid for the energy balance, lbmol/ft3.
        c.GasDensity = c.MeanMolWeight == 0.0f ? 0.0f : F32(c.rHO_l_ave / static_cast<double>(c.MeanMolWeight));
    } else {
        c.GasDensity = F32(Div(c.P(1), kGasLawConst * (c.T(1) + kRankine)));  // lbmol/ft3
        c.MassFlux = Tagged(F64(c.SuperVel.Num() * c.GasDensity));                 // lbmol/ft2-hr
        c.KinViscosity = Tagged(F64(Div(c.Viscosity.Num(), c.GasDensity)));
        // The gas state after a drop starts as the inlet's (kept while no drop is taken).
        c.GasDensityNew = c.GasDensity;
        c.SuperVelNew = c.SuperVel;
    }
    s.fluxIn = c.SuperVel.Num() * c.GasDensity;
    double listed = 0;
    for (int j = 1; j <= c.Nc; ++j) listed += c.CTT(j, 2, 0);
    s.listedFluxIn = listed * s.uIn;
    s.Cnew.assign(static_cast<std::size_t>(c.Nc) + 1, 0.0f);
}

// The record of the current state; a feed given in psia is written back in psia.  The
// gas the feed does not list keeps its molar flux, so its density follows u_in / u.
bool WriteBedRecord(ResultsWriter& out, const CaseData& c, const FixedBedState& s) {
    if (!UsesPartialPressures(c)) return out.WriteRecord(c, s.z, false);
    const double unlisted = s.unlistedIn * Div(s.uIn, c.SuperVel.Num());
    return out.WriteRecord(
        s.z, c.T(1), c.P(1), c.Nc, [&](int j) { return F32(BedPartialPressure(c, j, unlisted)); },
        [&](int j) { return c.xc(j, 1); });
}

// "The pressure fell to zero at <z> ft: ..." for the step that starts at z.
std::string PressureGoneMessage(const CaseData& c, float z) {
    return "The pressure fell to zero at " + FileForm(F32(z + c.STEP_H)) +
           " ft: the bed is too long or the flow too high for this inlet pressure.";
}

// Bulk concentrations at the end of the step.  Returns the first component that would go
// negative (the step stops there), or 0.
//
// The gas bed's velocity follows its pressure and temperature: u at the start of the step,
// u_new = SuperVelNew after the step's Ergun drop.  Every component's molar flux is
// carried across the change, C_new u_new = C u + r BD dz (lbmol/ft2-hr), so a component
// that does not react leaves with the moles it came in with; the reaction changes the
// moles at the step's own velocity.  The gas then takes the new velocity and density.
int AdvanceConcentrations(CaseData& c, FixedBedState& s, long step) {
    if (c.FlowModel == 0) c.FlowModel = 1;
    const double bd = c.BulkDensity.Num(), dz = c.STEP_H;
    const double u = c.SuperVel.Num();
    const double uNew = s.kind == BedKind::Gas ? c.SuperVelNew.Num() : u;
    s.S = 0;
    double listed = 0;  // one sum, at the velocity the step starts with
    for (int j = 1; j <= c.Nc; ++j) listed += static_cast<double>(c.CTT(j, 2, 1));
    s.listedFlux = listed * u;
    for (int j = 1; j <= c.Nc; ++j) {
        const double C = c.CTT(j, 2, 1);
        float& Cnew = s.Cnew[static_cast<std::size_t>(j)];
        if (c.FlowModel == 2) {
            Cnew = DispersionNode(c.DispCoeff(j), u, dz, C, s.hist.Previous(step, j), c.R_net(j) * bd);
            if (s.kind == BedKind::Gas) Cnew = F32(Div(static_cast<double>(Cnew) * u, uNew));
            s.hist.New(step, j) = Cnew;
        } else if (s.kind == BedKind::SulfuricAcid) {
            Cnew = F32(C + Div(c.R_net(j) * bd * dz * s.A, u));
        } else if (s.kind == BedKind::Gas) {
            Cnew = F32(Div(C * u + c.R_net(j) * bd * dz, uNew));
        } else {
            Cnew = F32(C + Div(c.R_net(j) * bd * dz, u));
        }
        if (Cnew < 0.0f) return j;
        if (c.R_net(j) < 0.0f && c.CTT(j, 2, 0) != 0.0f)
            c.xc(j, 1) = F32(Div(static_cast<double>(c.CTT(j, 2, 0)) - Cnew, c.CTT(j, 2, 0)));
        s.S = F32(s.S + c.CTT(j, 2, 1));
    }
    if (s.kind == BedKind::Gas) {
        c.SuperVel = c.SuperVelNew;
        c.GasDensity = c.GasDensityNew;
    }
    return 0;
}

// Energy balance over the step: Cp G A dT = -(dz A q + U (a dz) (T - Ts)), q the heat
// released per ft3 of bed and hour on the basis of the concentration step: Q BD / 60 for
// the gas and liquid beds (Q per lbm of catalyst, with the rate routine's factor 60);
// Q BD Af for the converter bed, whose rate routine has no factor 60 and whose plug-flow
// step carries the cross-section A (Af = A; 1 with dispersion, whose step does not).
// G (lbmol/ft2-hr) is the molar flux of the gas where the heat is released, at the start of
// the step: the inlet's u rho plus what the reactions have changed of the listed species'
// flux sum C_j u on the flow line (SO2 + 1/2 O2 -> SO3 takes moles away).  The liquid
// carries its molar flux rho_l Q / MW as fed.
void AdvanceTemperature(CaseData& c, FixedBedState& s, Messages& ui, const KineticsPoint& at) {
    if (c.EnergyModel == kIsothermal) {
        c.T(1) = s.Tcur;
        return;
    }
    SetMixture(c, s.S);
    float Cp = 0, Q = 0;
    ComputeHeatTerms(c, ui, at, s.Tcur, Cp, Q);
    // Coefficients and gas state renewed; the step's drop is already taken.
    if (s.kind == BedKind::Gas) UpdateFixedBedTransport(c, ErgunDrop::Skip);
    const double dz = c.STEP_H, bd = c.BulkDensity.Num();
    const double converterBasis = c.FlowModel == 2 ? 1.0 : static_cast<double>(s.A);  // Af
    const double heat = s.kind == BedKind::SulfuricAcid ? dz * s.A * Q * bd * converterBasis : dz * s.A * Q * bd / 60;
    const double wall = c.UCoeff * (static_cast<double>(c.HTArea) * dz) * (static_cast<double>(s.Tcur) - c.SurrTemp);
    const double flux = s.kind == BedKind::Liquid ? c.SuperVel.Num() * c.GasDensity
                                                  : s.fluxIn + (s.listedFlux - s.listedFluxIn);
    c.T(1) = F32(s.Tcur - Div(heat + wall, static_cast<double>(Cp) * flux * s.A));
}

}  // namespace

void RunFixedBedModel(CaseData& c, Messages& ui, const ModelRow& row) {
    Guarded(ui, [&] {
        FixedBedState s;
        SetUpFixedBed(c, s);
        if (c.FlowModel == 2 && RefuseUnstableDispersion(c, ui, c.SuperVel.Num())) return;
        ResultsWriter out(c, row, ui);
        const KineticsPoint at = KineticsPointOf(row);
        FixedBedSurfaceResidual surface(c, ui, at);
        NewtonWorkspace workspace;

        for (long step = 1; step <= static_cast<double>(c.H) + 1; ++step) {
            c.ResultRows = I16(c.ResultRows + 1);
            if (!WriteBedRecord(out, c, s)) return;

            // Particle mass transfer for the step's surface solve and, for the gas bed, the
            // Ergun drop over the step (taken before the solve starts: its starting iterate
            // depends on neither).
            if (s.kind != BedKind::Liquid && UpdateFixedBedTransport(c) == TransportUpdate::PressureGone) {
                ReportStop(ui, PressureGoneMessage(c, s.z));
                out.Close();
                return;
            }
            c.RateTemp = c.T(1);
            SolveCatalyticBalances(surface, workspace);
            if (c.RunAborted == -1) {  // refused input or an unfinished solve
                out.Close();
                return;
            }
            if (const int j = AdvanceConcentrations(c, s, step)) {
                ReportStop(ui, BedNegativeConcentrationMessage(c, j));
                c.ResultRows = I16(c.ResultRows + 1);
                WriteBedRecord(out, c, s);
                out.Close();
                return;
            }
            AdvanceTemperature(c, s, ui, at);
            for (int j = 1; j <= c.Nc; ++j) c.CTT(j, 2, 1) = s.Cnew[static_cast<std::size_t>(j)];
            s.Tcur = c.T(1);
            s.z = F32(s.z + c.STEP_H);
        }
        out.Close();
    });
}

}  // namespace rf
