#pragma once
// What the grid and the graph share: the species count of the display and the temporary
// Nc it needs, species labels and legends, which results file to read, how the reactor's
// abscissa is presented, the display panel, and the texts for a results file in trouble.

#include <cstdint>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "models/common/model_row.h"
#include "numeric/units.h"
#include "results/results_file.h"
#include "results/results_view.h"

namespace rf {

// Number of species the display shows, by the row's species count: NumPhaseSpecies for the
// two-phase reactors (one fewer for the non-isothermal countercurrent packed column), Nc
// otherwise.
int DisplaySpeciesCount(const CaseData& c);

// Puts the display's species count into Nc for the lifetime of the object and gives the
// case its own Nc back on every way out, exceptions included.
class NcSubstitution {
public:
    explicit NcSubstitution(CaseData& c) : c_(c), saved_(c.Nc) {}
    NcSubstitution(const NcSubstitution&) = delete;
    NcSubstitution& operator=(const NcSubstitution&) = delete;
    ~NcSubstitution() { c_.Nc = saved_; }
    // Sets Nc = n (checked: a count that does not fit the component slots is error 9).
    void Apply(int n);

private:
    CaseData& c_;
    std::int16_t saved_;
};

// Gas-liquid and three-phase classes list liquid species first, then gas species.
bool IsTwoPhaseClass(const CaseData& c);

// Heading label L(j): ComponentLabel, gas species of the two-phase classes with "g".
std::string SpeciesLabel(const CaseData& c, int j);

// What the views call the display's n species (index j - 1 for species j).  Typed: the name
// the user gave the component, its letter where the name is empty, and name and letter
// ("water (A)") where two components of the display share a name; gas species of the
// two-phase classes add "-gas" to a name, "g" to a letter.  Letters: L(j) throughout.
std::vector<std::string> SpeciesNames(const CaseData& c, int n, SpeciesNaming naming);

// What the results file holds for species j of the display: a concentration (lbmol/ft3) or
// a partial pressure (psia): with DataType 2 outside the two-phase classes, and for the gas
// species of the three-phase class.
enum class SpeciesQuantity { Concentration, PartialPressure };
SpeciesQuantity SpeciesQuantityOf(const CaseData& c, int j);

// The views' units: the results file is English; METRIC (UnitSystem 2) shows T in C, P and
// partial pressures in kPa, concentrations in kmol/m3 (numeric/units.h converts).
bool MetricView(const CaseData& c);
double ShownTemperature(const CaseData& c, double degF);
double ShownPressure(const CaseData& c, double psia);
double ShownConcentration(const CaseData& c, double lbmolPerFt3);
double ShownSpeciesValue(const CaseData& c, SpeciesQuantity q, double v);

// ModelTag = the tag of the current class and type's row; rows without a tag, and the row
// whose views keep the tag (semi-batch slurry), leave it as it is.
void UpdateModelTagForDisplay(CaseData& c);

// How the reactor's marching coordinate is presented: its row's abscissa kind.
AbscissaKind AbscissaKindOf(const CaseData& c);

// The display panel for the current reactor (captions, which options show, which is marked).
// `graph` tells whether the variable caption and choices show (graph) or not (grid).
// xAxis is the abscissa choice to mark.
DisplayPanelState DisplayPanelFor(const CaseData& c, AbscissaKind kind, int xAxis, bool graph);

// The abscissa choice the reactor actually offers for the case's XAxis.
int EffectiveXAxis(const CaseData& c, AbscissaKind kind);

// Texts for results files in trouble; empty when there is nothing to say.
std::string NoModelTagMessage();
std::string ResultsFileProblem(const std::string& path, const ResultsFileContents& f, int expectedRecords);

}  // namespace rf
