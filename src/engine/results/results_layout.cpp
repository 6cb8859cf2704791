#include "results/results_layout.h"

#include <algorithm>
#include <utility>

#include "case/component_names.h"
#include "run/model_table.h"
#include "numeric/checked.h"

namespace rf {

int DisplaySpeciesCount(const CaseData& c) {
    switch (ModelRowFor(c).species) {
    case SpeciesCount::Components:
        return c.Nc;
    case SpeciesCount::PhaseSpecies:
        return c.NumPhaseSpecies.Int();
    case SpeciesCount::ColumnSpecies:
        // The non-isothermal countercurrent column carries one solver variable fewer.
        if (c.EnergyModel != kIsothermal && c.FlowDirection.Num() == 1) return c.NumPhaseSpecies.Int() - 1;
        return c.NumPhaseSpecies.Int();
    }
    return c.Nc;
}

void NcSubstitution::Apply(int n) {
    if (n < 0 || n > kCompSlots) throw RunError(kErrSubscript);
    c_.Nc = static_cast<std::int16_t>(n);
}

bool IsTwoPhaseClass(const CaseData& c) { return c.Phase_R == 5 || c.Phase_R == 6; }

namespace {
int LiquidSpecies(const CaseData& c) { return c.NumLiqSpecies.Int(); }
}  // namespace

std::string SpeciesLabel(const CaseData& c, int j) {
    if (IsTwoPhaseClass(c)) {
        const int nl = LiquidSpecies(c);
        if (j > nl) return c.ComponentLabel(j - nl) + "g";
    }
    return c.ComponentLabel(j);
}

namespace {

// Component k of species j, and whether j is a gas species of a two-phase class.
std::pair<int, bool> ComponentOf(const CaseData& c, int j) {
    if (IsTwoPhaseClass(c)) {
        const int nl = LiquidSpecies(c);
        if (j > nl) return {j - nl, true};
    }
    return {j, false};
}

}  // namespace

std::vector<std::string> SpeciesNames(const CaseData& c, int n, SpeciesNaming naming) {
    std::vector<std::string> names;
    if (n <= 0) return names;
    if (naming == SpeciesNaming::Letters) {
        for (int j = 1; j <= n; ++j) names.push_back(SpeciesLabel(c, j));
        return names;
    }
    int shown = 0;  // the components the display shows
    for (int j = 1; j <= n; ++j) shown = std::max(shown, ComponentOf(c, j).first);
    for (int j = 1; j <= n; ++j) {
        const auto [k, gas] = ComponentOf(c, j);
        std::string name = ComponentShownName(c, k, shown);
        if (gas) name += TypedComponentName(c, k).empty() ? "g" : "-gas";
        names.push_back(std::move(name));
    }
    return names;
}

SpeciesQuantity SpeciesQuantityOf(const CaseData& c, int j) {
    if (IsTwoPhaseClass(c)) {
        // The three-phase models write their gas in psia, the gas-liquid ones convert it
        // to lbmol/ft3 for the record.
        return c.Phase_R == 6 && ComponentOf(c, j).second ? SpeciesQuantity::PartialPressure
                                                           : SpeciesQuantity::Concentration;
    }
    return UsesPartialPressures(c) ? SpeciesQuantity::PartialPressure : SpeciesQuantity::Concentration;
}

bool MetricView(const CaseData& c) { return c.UnitSystem == 2; }

double ShownTemperature(const CaseData& c, double degF) { return MetricView(c) ? FahrenheitToCelsius(degF) : degF; }

double ShownPressure(const CaseData& c, double psia) { return MetricView(c) ? PsiaToKpa(psia) : psia; }

double ShownConcentration(const CaseData& c, double lbmolPerFt3) {
    return MetricView(c) ? LbmolFt3ToKmolM3(lbmolPerFt3) : lbmolPerFt3;
}

double ShownSpeciesValue(const CaseData& c, SpeciesQuantity q, double v) {
    return q == SpeciesQuantity::PartialPressure ? ShownPressure(c, v) : ShownConcentration(c, v);
}

void UpdateModelTagForDisplay(CaseData& c) {
    const ModelRow& row = ModelRowFor(c);
    if (row.viewsKeepTag || !row.HasTag()) return;
    c.ModelTag = row.tag;
}

AbscissaKind AbscissaKindOf(const CaseData& c) { return ModelRowFor(c).abscissa; }

int EffectiveXAxis(const CaseData& c, AbscissaKind kind) {
    switch (kind) {
    case AbscissaKind::TubeLength:
    case AbscissaKind::BedLength:
    case AbscissaKind::TrickleBedLength:
        // Only "Length" and "Volume" are offered; catalyst weight never is.
        return c.XAxis == 1 ? 1 : 0;
    case AbscissaKind::NoAbscissa:
        return c.XAxis;
    default:
        return 0;  // one abscissa only
    }
}

DisplayPanelState DisplayPanelFor(const CaseData& c, AbscissaKind kind, int xAxis, bool graph) {
    DisplayPanelState s;
    s.viewPanelVisible = true;
    s.displayPanelVisible = true;
    s.gridVisible = !graph;
    s.graphVisible = graph;

    auto& a = s.abscissa;
    switch (kind) {
    case AbscissaKind::TubeLength:
    case AbscissaKind::BedLength:
    case AbscissaKind::TrickleBedLength:
        a[0] = {true, "Length", false};
        a[1] = {true, "Volume", false};
        a[2] = {false, "", false};
        s.abscissaCaptionVisible = true;
        break;
    case AbscissaKind::SpaceTime:
        a[0] = {true, "Sp.Time.", false};
        a[1] = {false, "Volume", false};
        a[2] = {false, "", false};
        s.abscissaCaptionVisible = true;
        break;
    case AbscissaKind::TankGallons:
    case AbscissaKind::TankFt3:
        a[0] = {false, "Volume", false};
        a[1] = {false, "Space Time", false};
        a[2] = {false, "", false};
        s.abscissaCaptionVisible = false;
        break;
    case AbscissaKind::BatchTime:
    case AbscissaKind::SemiBatchTime:
    case AbscissaKind::NoAbscissa:
        a[0] = {false, "", false};
        a[1] = {false, "", false};
        a[2] = {false, "", false};
        s.abscissaCaptionVisible = false;
        break;
    }
    if (xAxis >= 0 && xAxis <= 2) a[static_cast<std::size_t>(xAxis)].marked = true;

    const bool pp = UsesPartialPressures(c);
    const char* captions[4] = {"Temp.", "Press.", pp ? "Part.Press" : "Conc.", "Conv."};
    for (int k = 0; k < 4; ++k) {
        auto& v = s.variables[static_cast<std::size_t>(k)];
        v.visible = graph;
        v.caption = captions[k];
        v.marked = c.PlotVariable == k;
    }
    s.variableCaptionVisible = graph;
    return s;
}

std::string NoModelTagMessage() {
    return "There are no results to show yet: run the case first.";
}

std::string ResultsFileProblem(const std::string& path, const ResultsFileContents& f, int expectedRecords) {
    const std::string name = "The results file \"" + path + "\"";
    const int m = static_cast<int>(f.records.size());
    if (!f.opened && !f.why.empty()) return name + " could not be read: " + f.why + ".";
    if (!f.opened) return name + " could not be opened. Run the case to create it.";
    if (f.damaged)
        return name + " holds an item that is not a number in record " + std::to_string(f.damagedAtRecord) +
               "; only the " + std::to_string(m) + " records before it can be shown.";
    if (f.truncated)
        return name + " ends inside a record; only the " + std::to_string(m) +
               " whole records before it can be shown.";
    if (m == 0) return name + " holds no results. Run the case again.";
    if (m < expectedRecords)
        return name + " holds " + std::to_string(m) + " records, fewer than the " + std::to_string(expectedRecords) +
               " the last run reported; only those can be shown.";
    return "";
}

}  // namespace rf
