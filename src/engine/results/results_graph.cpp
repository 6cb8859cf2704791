// gRAPH_SET: the last run's profile as a chart.  One curve for temperature or pressure,
// one per species for concentrations (or partial pressures) and conversions, against the
// reactor's own abscissa: length or tube volume, tank volume, or time.

#include <algorithm>
#include <cmath>
#include <new>

#include "case/results_path.h"
#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"
#include "results/results_file.h"
#include "run/model_table.h"
#include "results/results_layout.h"
#include "results/results_view.h"

namespace rf {
namespace {

// Label and tick every k-th point: about ten labels along the axis.
int LabelInterval(int resultRows) {
    if (resultRows <= 10) return 1;
    return resultRows / 10;
}

void AddPoint(GraphData& d, double x, std::string label) {
    d.abscissa.push_back(F64(x));
    d.pointLabels.push_back(std::move(label));
}

// Tube volume X * pi * (dia / 2)^2, ft3.
double TubeVolume(float x, double pi, float dia) {
    const double half = static_cast<double>(dia) / 2.0;
    return static_cast<double>(x) * pi * (half * half);
}

// Bottom title, point labels and abscissa values; the XAxis and VL01 the choice implies.
void SetAbscissa(CaseData& c, GraphData& d, AbscissaKind kind, const std::vector<ResultsRecord>& recs) {
    const bool metric = c.UnitSystem == 2;
    switch (kind) {
    case AbscissaKind::TubeLength:
    case AbscissaKind::BedLength:
    case AbscissaKind::TrickleBedLength: {
        c.XAxis = static_cast<std::int16_t>(EffectiveXAxis(c, kind));
        const float dia = kind == AbscissaKind::TrickleBedLength ? c.Reactor_dia : c.Dia;
        if (c.XAxis == 0) {
            d.bottomTitle = metric ? "Length, Mt" : "Length, Ft";
            for (const auto& r : recs) {
                if (metric) {
                    const double m = FtToM(r.x);
                    AddPoint(d, m, FormatNumber(m, 6));
                } else {
                    AddPoint(d, r.x, FormatNumber(r.x, 6));
                }
            }
        } else {
            d.bottomTitle = metric ? "Volume, Mt3" : "Volume, Ft^3";
            for (const auto& r : recs) {
                double v = TubeVolume(r.x, kPiTwoDecimals, dia);
                if (metric) v = Ft3ToM3(v);
                AddPoint(d, v, FormatNumber(v, 7));
            }
        }
        break;
    }
    case AbscissaKind::SpaceTime:
        // Space time is the only abscissa the alkylation reactor offers, in minutes in
        // both unit systems.
        c.XAxis = 0;
        d.bottomTitle = "Space Time, Min.";
        for (const auto& r : recs) AddPoint(d, r.x, FormatNumber(r.x, 6));
        break;
    case AbscissaKind::TankGallons:
    case AbscissaKind::TankFt3: {
        c.XAxis = 0;
        // Feed flow at the current state, kept for a space-time abscissa; a zero pressure
        // (no run yet) leaves it as it is.
        if (c.P(1) != 0.0f)
            c.VL01 = F32(static_cast<double>(c.rEACTOR_Q) * kPsiaPerAtm / static_cast<double>(c.P(1)) *
                         static_cast<double>(c.T(1)) / 60.0);
        const bool gallons = kind == AbscissaKind::TankGallons;
        d.bottomTitle = metric ? "Volume, Mt3" : (gallons ? "Volume, Gal" : "Volume, FT3");
        for (const auto& r : recs) {
            if (metric) {
                // The homogeneous tank's volumes are gallons, the others' ft3.
                const double m3 = gallons ? GalToM3(r.x) : Ft3ToM3(r.x);
                AddPoint(d, m3, FormatNumber(m3, 6));
            } else {
                AddPoint(d, r.x, FormatNumber(r.x, 6));
            }
        }
        break;
    }
    case AbscissaKind::BatchTime:
    case AbscissaKind::SemiBatchTime:
        c.XAxis = 0;
        d.bottomTitle = metric ? "Time, Hr" : "Time , Min";
        for (const auto& r : recs) {
            if (metric) {
                const double hr = MinToHr(r.x);
                AddPoint(d, hr, FormatNumber(hr, 6));
            } else {
                AddPoint(d, r.x, FormatNumber(r.x, 6));
            }
        }
        break;
    case AbscissaKind::NoAbscissa:
        d.bottomTitle.clear();
        for (const auto& r : recs) AddPoint(d, r.x, FormatNumber(r.x, 6));
        break;
    }
}

// Point labels without the noise of 32-bit steps ("23.999" for 24 ft, "0.62800"): each
// label is its point rounded to two decimals finer than the spacing of the points, so
// neighbouring points keep distinct labels and a step of 0.8 ft reads 24, not 23.999.
void RoundPointLabels(GraphData& d) {
    double spacing = 0;
    for (std::size_t p = 1; p < d.abscissa.size(); ++p) {
        const double step = std::abs(d.abscissa[p] - d.abscissa[p - 1]);
        if (step > 0 && std::isfinite(step) && (spacing == 0 || step < spacing)) spacing = step;
    }
    if (spacing == 0) return;
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(spacing))) + 2, 0, 6);
    const double scale = std::pow(10.0, decimals);
    for (std::size_t p = 0; p < d.abscissa.size(); ++p) {
        const double x = d.abscissa[p];
        if (!std::isfinite(x) || std::abs(x) * scale > 1e15) continue;
        const double rounded = std::round(x * scale) / scale;
        d.pointLabels[p] = FormatNumber(rounded == 0 ? 0.0 : rounded, 7);
    }
}

// Left title and the curves of PlotVariable, in the case's unit system.
void SetOrdinate(const CaseData& c, GraphData& d, int n, const std::vector<ResultsRecord>& recs) {
    const bool metric = MetricView(c);
    auto single = [&](auto valueOf) {
        GraphCurve curve;
        curve.styleCode = CurveStyleCode(1);
        for (const auto& r : recs) curve.values.push_back(F64(valueOf(r)));
        d.curves.push_back(std::move(curve));
    };
    switch (c.PlotVariable) {
    case 0:
        d.leftTitle = metric ? "T, C" : "T, F";
        single([&](const ResultsRecord& r) { return ShownTemperature(c, r.t); });
        return;
    case 1:
        d.leftTitle = metric ? "P, Kpa" : "P, Psi";
        single([&](const ResultsRecord& r) { return ShownPressure(c, r.p); });
        return;
    default:
        break;
    }
    const bool conversion = c.PlotVariable == 3;
    const std::string conc = metric ? "kmol/m3" : "lbmol/ft3";
    const std::string pressure = metric ? "Kpa" : "Psia";
    // Two-phase models write the gas species after the liquid ones, in the gas's own units
    // (partial pressures in psia in the three-phase models, hundreds of times the liquid
    // concentrations): they go on an axis of their own, so neither phase is flattened.
    const bool twoPhase = IsTwoPhaseClass(c);
    const int liquid = twoPhase ? std::clamp(c.NumLiqSpecies.Int(), 0, n) : n;
    const bool gasAxis = !conversion && twoPhase && liquid < n;
    if (conversion)
        d.leftTitle = "Conversion";
    else if (gasAxis)
        d.leftTitle = liquid > 0 ? "Liquid, " + conc : "";
    else
        d.leftTitle = UsesPartialPressures(c) ? "Partial Pressure," + pressure : "Concentration, " + conc;
    if (gasAxis) d.rightTitle = c.Phase_R == 6 ? "Gas, " + pressure : "Gas, " + conc;
    const std::vector<std::string> legends = SpeciesNames(c, n, SpeciesNaming::Typed);
    for (int j = 1; j <= n; ++j) {
        GraphCurve curve;
        const auto k = static_cast<std::size_t>(j - 1);
        curve.legend = legends[k];
        curve.styleCode = CurveStyleCode(j);
        curve.rightAxis = gasAxis && j > liquid;
        const SpeciesQuantity q = SpeciesQuantityOf(c, j);
        for (const auto& r : recs)
            curve.values.push_back(conversion ? static_cast<double>(r.conversion[k])
                                   : metric   ? F64(ShownSpeciesValue(c, q, r.value[k]))
                                              : static_cast<double>(r.value[k]));
        d.curves.push_back(std::move(curve));
    }
}

void BuildGraph(CaseData& c, GraphData& d) {
    NcSubstitution ncGuard(c);
    ncGuard.Apply(DisplaySpeciesCount(c));
    const int n = c.Nc;

    const AbscissaKind kind = AbscissaKindOf(c);
    d.panel = DisplayPanelFor(c, kind, EffectiveXAxis(c, kind), /*graph=*/true);
    d.chartType = 9;

    if (c.ResultRows <= 4) {
        d.message = kTooFewPointsMessage;
        return;
    }

    UpdateModelTagForDisplay(c);
    if (c.ModelTag.empty()) {
        d.message = NoModelTagMessage();
        return;
    }
    d.resultsFile = ResultsFilePath(c, c.ModelTag);
    // A tank model counts its tanks in ResultRows and writes the feed record before them:
    // every record is plotted, the outlet of the last tank too.
    const int uncounted = ModelRowFor(c).UncountedRecords();
    const ResultsFileContents file = ReadResultsFile(d.resultsFile, n, c.ResultRows + uncounted);
    const auto& recs = file.records;
    d.recordsRead = static_cast<int>(recs.size());
    d.message = ResultsFileProblem(d.resultsFile, file, c.ResultRows);
    if (d.recordsRead <= 4) {
        // Too little was read to draw anything.
        d.message += d.message.empty() ? kTooFewPointsMessage : std::string("\n") + kTooFewPointsMessage;
        return;
    }

    d.points = d.recordsRead;
    d.labelInterval = LabelInterval(c.ResultRows);
    SetOrdinate(c, d, n, recs);
    SetAbscissa(c, d, kind, recs);
    RoundPointLabels(d);
    d.panel = DisplayPanelFor(c, kind, c.XAxis, /*graph=*/true);
    d.drawCommand = 2;
    d.drawn = true;
}

// A graph that met a run-time fault draws nothing; the panel stays as it was set.
GraphData Abandoned(const GraphData& partial) {
    GraphData d;
    d.panel = partial.panel;
    d.resultsFile = partial.resultsFile;
    return d;
}

}  // namespace

GraphData BuildResultsGraph(CaseData& c) {
    GraphData d;
    const FreshFpFlags fresh;
    const std::int16_t savedNc = c.Nc;
    try {
        BuildGraph(c, d);
    } catch (const RunError& e) {
        d = Abandoned(d);
        d.runError = e.number();
        d.message = RunErrorMessage(e.number());
    } catch (const std::bad_alloc&) {
        d = Abandoned(d);
        d.runError = 7;
        d.message = RunErrorMessage(7);
    }
    c.Nc = savedNc;
    return d;
}

}  // namespace rf
