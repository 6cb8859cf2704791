#include "study/case_report.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "balance/balance.h"
#include "case/menu_state.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "results/results_csv.h"
#include "results/results_layout.h"
#include "results/results_view.h"
#include "run/model_table.h"
#include "run/model_table.h"

namespace rf {
namespace {

std::string WithoutAmpersands(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

std::string Num(float v, const char* unit = "") {
    return GeneralForm(v) + (unit[0] ? std::string(" ") + unit : "");
}

std::string EnergyText(int energyModel) {
    switch (energyModel) {
    case kIsothermal: return "ISOTHERMAL";
    case kNonIsothermal: return "NON-ISOTHERMAL";
    case kNonAdiabatic: return "NON-ADIABATIC";
    default: return std::to_string(energyModel);
    }
}

// rEACTOR_Q: SCFM for gas, GPM for liquid homogeneous reactors; other reactors use it in
// units of their own.
const char* FeedFlowUnit(const CaseData& c) {
    if (c.Phase_R == 1 || c.Phase_R == 3) return "SCFM";
    if (c.Phase_R == 2 || c.Phase_R == 4) return "GPM";
    return "";
}

void ReactorInputs(const CaseData& c, std::vector<ReportLine>& in) {
    switch (ModelRowFor(c).abscissa) {
    case AbscissaKind::TubeLength:
    case AbscissaKind::BedLength:
    case AbscissaKind::TrickleBedLength:
        in.push_back({"Feed flow", Num(c.rEACTOR_Q, FeedFlowUnit(c))});
        in.push_back({"Reactor length", Num(c.REactor_LENG, "ft")});
        in.push_back({"Reactor diameter", Num(c.Reactor_dia, "ft")});
        in.push_back({"Steps (H)", Num(c.H)});
        break;
    case AbscissaKind::TankGallons:
        in.push_back({"Feed flow", Num(c.rEACTOR_Q, FeedFlowUnit(c))});
        in.push_back({"Reactor volume", Num(c.ReactorVolume, "gal")});
        in.push_back({"Tanks (H)", Num(c.H)});
        break;
    case AbscissaKind::TankFt3:
        in.push_back({"Reactor volume", Num(c.ReactorVolume, "ft3")});
        in.push_back({"Gas flow", Num(c.GasFlowRate, "ft3/hr")});
        in.push_back({"Tanks (H)", Num(c.H)});
        break;
    case AbscissaKind::SpaceTime:
        in.push_back({"Space time", Num(c.ReactorVolume, "min")});
        in.push_back({"Tanks (H)", Num(c.H)});
        break;
    case AbscissaKind::BatchTime:
    case AbscissaKind::SemiBatchTime:
        in.push_back({"Reaction time", Num(c.ReactionTime, "min")});
        in.push_back({"Steps (H)", Num(c.H)});
        break;
    case AbscissaKind::NoAbscissa:
        in.push_back({"Steps (H)", Num(c.H)});
        break;
    }
}

void FeedAndKinetics(const CaseData& c, std::vector<ReportLine>& in) {
    const bool pressures = c.Phase_R == 1 && c.DataType.Num() == 2;
    const int nc = std::clamp<int>(c.Nc, 0, kMaxComponents);
    for (int j = 1; j <= std::min(nc, kReportComponents); ++j) {
        const std::string name = c.ComponentName(j).empty() ? "" : " (" + c.ComponentName(j) + ")";
        in.push_back({"Feed " + c.ComponentLabel(j) + name, Num(c.FeedConc(j, 0), pressures ? "psia" : "lbmol/ft3")});
    }
    if (nc > kReportComponents)
        in.push_back({"Feed", "and " + std::to_string(nc - kReportComponents) + " more components"});
    const int nr = std::clamp<int>(c.NR, 0, kMaxReactions);
    for (int i = 1; i <= std::min(nr, kReportReactions); ++i)
        in.push_back({"Reaction " + std::to_string(i) + ": k0 (" + RateConstantUnitText(RateConstantBasisOf(ModelRowFor(c))) + "), E",
                      GeneralForm(c.RK0(i)) + ", " + GeneralForm(c.ERK(i)) + " BTU/lbmol"});
    if (nr > kReportReactions)
        in.push_back({"Reactions", "and " + std::to_string(nr - kReportReactions) + " more"});
}

}  // namespace

CaseReport BuildCaseReport(const CaseData& original, SpeciesNaming naming) {
    CaseReport r;
    auto c = std::make_unique<CaseData>(original);  // the views and menus update the case they read
    r.casePath = c->CaseFilePath;
    r.caseName = c->CaseFilePath.empty() ? "(new case, not saved)"
                                         : std::filesystem::path(c->CaseFilePath).filename().string();
    try {
        MenuState menus = InitialMenuState();
        Reaction1_SetUP(*c, menus);
        r.reactionClass = WithoutAmpersands(ReactionEntryCaption(c->Phase_R));
        for (const MenuEntryState& e : menus.typeEntries)
            if (e.checked) r.reactorType = WithoutAmpersands(e.caption);
        r.modelTag = ModelTagFor(c->Phase_R, c->rec_type);

        r.inputs.push_back({"Components, reactions", std::to_string(c->Nc) + ", " + std::to_string(c->NR)});
        r.inputs.push_back({"Energy balance", EnergyText(c->EnergyModel)});
        r.inputs.push_back({"Inlet temperature", Num(c->Inlet_temp, "F")});
        r.inputs.push_back({"Inlet pressure", Num(c->Inlet_press, "psia")});
        ReactorInputs(*c, r.inputs);
        FeedAndKinetics(*c, r.inputs);
    } catch (const RunError&) {
        ClearFpFlags();  // a damaged count: the lines so far stand
    }

    const GridData g = BuildResultsGrid(*c, naming);
    if (g.recordsRead == 0) {
        r.outletNote = g.message.empty() ? "There are no results to show yet: run the case first." : g.message;
        return r;
    }
    for (int k = 0; k < g.columns; ++k) {
        const std::string& heading = g.Cell(0, k);
        if (heading.empty() || heading == " ") continue;
        r.outlet.push_back({heading, SevenDigitCell(g.Cell(g.recordsRead, k))});
    }
    r.balanceLine = BalanceLine(CheckRunBalances(*c));
    ClearFpFlags();
    return r;
}

}  // namespace rf
