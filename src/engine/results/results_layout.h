#pragma once
// What the grid and the graph share: the species count of the display and the temporary
// Nc it needs, species labels and legends, which results file to read, how the reactor's
// abscissa is presented, the display panel, and the texts for a results file in trouble.

#include <cstdint>
#include <string>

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

// Curve legend: ComponentName, gas species of the two-phase classes with "-gas".
std::string SpeciesLegend(const CaseData& c, int j);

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

// Metric conversions used by the graph.
inline double FahrenheitToCelsius(double f) { return (f - 32.0) / 1.8; }
inline double PsiaToKpa(double psia) { return psia * kKpaPerPsia; }

}  // namespace rf
