// gRID_SET: the last run's profile as a table.  Row 0 holds the headings, row r the r-th
// record of the results file: the abscissa, T(1), P(1), each species' value (and, with
// partial pressures, its concentration), and each species' conversion.  ENGLISH units show
// the file's numbers as they are; METRIC units convert each (numeric/units.h) and show it
// to the seven digits the file holds.

#include <algorithm>
#include <new>

#include "case/results_path.h"
#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"
#include "results/results_file.h"
#include "results/results_layout.h"
#include "results/results_view.h"

namespace rf {
namespace {

constexpr int kHeadingRowHeight = 350;  // twips
constexpr int kDataRowHeight = 285;
constexpr int kColumnWidth = 1100;

struct Abscissa {
    std::string heading;    // empty: column 0 keeps its blank
    bool computed = false;  // the value is a computed double, not the file's X
    double pi = 0.0;        // tube volume: X * pi * (dia / 2)^2
    double dia = 0.0;
    double divisor = 1.0;   // otherwise X / divisor
    double metricFactor = 0.0;  // METRIC: the English value times this, shown as a 32-bit
                                // value (the file's seven digits, no more)

    double English(float x) const {
        const double half = dia / 2.0;
        if (pi != 0.0) return static_cast<double>(x) * pi * (half * half);
        return Div(static_cast<double>(x), divisor);
    }
    std::string Cell(float x) const {
        if (metricFactor != 0.0) return GeneralForm(F32(English(x) * metricFactor));
        if (computed) return GeneralForm(F64(English(x)));
        return GeneralForm(x);
    }
};

// Column 0 in METRIC units: lengths in m, volumes in m3 (a tank's gallons through the
// models' own 7.481 gal/ft3), times in hours; space time stays in minutes.
Abscissa MetricAbscissa(const CaseData& c, AbscissaKind kind, int xAxis) {
    const auto volume = [&](double pi, double dia) {
        Abscissa a{"Volume, Mt3", true, pi, dia};
        a.metricFactor = kM3PerFt3;
        return a;
    };
    const auto scaled = [](std::string heading, double factor) {
        Abscissa a{std::move(heading)};
        a.metricFactor = factor;
        return a;
    };
    switch (kind) {
    case AbscissaKind::TubeLength:
    case AbscissaKind::BedLength:
    case AbscissaKind::TrickleBedLength:
        if (xAxis != 1) return scaled("Length, Mt", kFtToM);
        if (kind == AbscissaKind::BedLength) return volume(kPiThreeDecimals, c.Dia);
        return volume(kPiTwoDecimals, kind == AbscissaKind::TrickleBedLength ? c.Reactor_dia : c.Dia);
    case AbscissaKind::SpaceTime:
        return {"Sp.Time,Min."};
    case AbscissaKind::TankGallons:
        return scaled("Volume, Mt3", GalToM3(1.0));
    case AbscissaKind::TankFt3:
        return scaled("Volume, Mt3", kM3PerFt3);
    case AbscissaKind::BatchTime:
    case AbscissaKind::SemiBatchTime:
        return scaled("Time, Hr", MinToHr(1.0));
    case AbscissaKind::NoAbscissa:
        return {};
    }
    return {};
}

// Heading and value of column 0 for the current reactor and abscissa choice.
Abscissa GridAbscissa(const CaseData& c, AbscissaKind kind, int xAxis) {
    if (MetricView(c)) return MetricAbscissa(c, kind, xAxis);
    switch (kind) {
    case AbscissaKind::TubeLength:
        if (xAxis != 1) return {"Length, Ft"};
        return {"Volume, Ft^3", true, kPiTwoDecimals, c.Dia};
    case AbscissaKind::BedLength:
        // The catalytic and packed beds' volume takes 3.142.
        if (xAxis != 1) return {"Length, Ft"};
        return {"Volume, Ft^3", true, kPiThreeDecimals, c.Dia};
    case AbscissaKind::TrickleBedLength:
        if (xAxis != 1) return {"Length, Ft"};
        return {"Volume, Ft^3", true, kPiTwoDecimals, c.Reactor_dia};
    case AbscissaKind::SpaceTime:
        return {"Sp.Time,Min."};
    case AbscissaKind::TankGallons:
        return {"Volume, Gal"};
    case AbscissaKind::TankFt3:
        return {"Volume, FT3"};
    case AbscissaKind::BatchTime:
        return {"Time, Min"};
    case AbscissaKind::SemiBatchTime:
        return {"Time, Min."};
    case AbscissaKind::NoAbscissa:
        return {};
    }
    return {};
}

struct Layout {
    int n = 0;
    bool partialPressures = false;
    std::vector<std::string> names;              // L(j) or the typed name, index j - 1
    std::vector<SpeciesQuantity> quantities;     // what the file holds for species j
    int ValueColumn(int j) const { return 2 + j; }
    int ConcColumn(int j) const { return n + 2 + j; }
    int ConversionColumn(int j) const { return (partialPressures ? 2 * n : n) + 2 + j; }
    const std::string& Name(int j) const { return names.at(static_cast<std::size_t>(j - 1)); }
    SpeciesQuantity Quantity(int j) const { return quantities.at(static_cast<std::size_t>(j - 1)); }
};

void SizeGrid(GridData& g, int rows, int columns) {
    g.rows = rows;
    g.columns = columns;
    g.cells.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns)));
    g.rowHeights.assign(static_cast<std::size_t>(rows), kDataRowHeight);
    if (rows > 0) g.rowHeights[0] = kHeadingRowHeight;
    g.columnWidths.assign(static_cast<std::size_t>(columns), kColumnWidth);
}

void SetCell(GridData& g, int row, int column, std::string text) {
    if (row < 0 || row >= g.rows || column < 0 || column >= g.columns) throw RunError(kErrSubscript);
    g.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
}

void WriteHeadings(const CaseData& c, GridData& g, const Layout& L, const Abscissa& a) {
    const bool metric = MetricView(c);
    const std::string conc = metric ? ",Kmol/M^3" : ",Lbmol/Ft^3";
    if (!a.heading.empty()) SetCell(g, 0, 0, a.heading);
    SetCell(g, 0, 1, metric ? "T, C" : "T, F");
    SetCell(g, 0, 2, metric ? "P, Kpa" : "P, Psi");
    const bool pressureHeadings = L.partialPressures && !IsTwoPhaseClass(c);
    for (int j = 1; j <= L.n; ++j) {
        const std::string& lab = L.Name(j);
        std::string value;
        if (pressureHeadings)
            value = "P" + lab + (metric ? ", Kpa" : ", Psia");
        else if (metric && L.Quantity(j) == SpeciesQuantity::PartialPressure)
            value = lab + ", Kpa";  // the three-phase models' gas, in psia in the file
        else
            value = lab + conc;
        SetCell(g, 0, L.ValueColumn(j), value);
        if (L.partialPressures) SetCell(g, 0, L.ConcColumn(j), "C" + lab + conc);
        SetCell(g, 0, L.ConversionColumn(j), lab + ", X");
    }
}

// A converted value at the 32-bit precision of the file it came from.
std::string MetricCell(double v) { return GeneralForm(F32(v)); }

// Stores one record in the case (as the grid always has) and fills its row.
void WriteRecord(CaseData& c, GridData& g, const Layout& L, const Abscissa& a, int row, const ResultsRecord& r) {
    c.lENG = r.x;
    c.T(1) = r.t;
    c.P(1) = r.p;
    for (int j = 1; j <= L.n; ++j) {
        c.CTT(j, 2, 1) = r.value[static_cast<std::size_t>(j - 1)];
        c.xc(j, 1) = r.conversion[static_cast<std::size_t>(j - 1)];
    }
    const bool metric = MetricView(c);
    SetCell(g, row, 0, a.Cell(r.x));
    SetCell(g, row, 1, metric ? MetricCell(ShownTemperature(c, c.T(1))) : GeneralForm(c.T(1)));
    SetCell(g, row, 2, metric ? MetricCell(ShownPressure(c, c.P(1))) : GeneralForm(c.P(1)));
    for (int j = 1; j <= L.n; ++j) {
        const float v = c.CTT(j, 2, 1);
        SetCell(g, row, L.ValueColumn(j), metric ? MetricCell(ShownSpeciesValue(c, L.Quantity(j), v)) : GeneralForm(v));
        if (L.partialPressures) {
            // Partial pressure back to lbmol/ft3 with the ideal-gas law at the record's T.
            const double conc = Div(static_cast<double>(v), kGasLawConst * (static_cast<double>(c.T(1)) + kRankine));
            SetCell(g, row, L.ConcColumn(j), metric ? MetricCell(ShownConcentration(c, conc)) : GeneralForm(F64(conc)));
        }
        SetCell(g, row, L.ConversionColumn(j), GeneralForm(c.xc(j, 1)));
    }
}

void BuildGrid(CaseData& c, GridData& g, SpeciesNaming naming) {
    NcSubstitution ncGuard(c);
    ncGuard.Apply(DisplaySpeciesCount(c));

    const AbscissaKind kind = AbscissaKindOf(c);
    const int xAxis = EffectiveXAxis(c, kind);
    g.panel = DisplayPanelFor(c, kind, xAxis, /*graph=*/false);

    const int n = c.Nc;
    const bool concentrations = c.DataType.Num() == 1;
    Layout L{n, UsesPartialPressures(c)};
    L.names = SpeciesNames(c, n, naming);
    for (int j = 1; j <= n; ++j) L.quantities.push_back(SpeciesQuantityOf(c, j));
    const int columns = concentrations ? n * 2 + 4 : n * 3 + 4;

    // Read the file first: a file with more records than the last run counted still
    // shows all of them.
    UpdateModelTagForDisplay(c);
    ResultsFileContents file;
    if (c.ModelTag.empty()) {
        g.message = NoModelTagMessage();
    } else {
        g.resultsFile = ResultsFilePath(c, c.ModelTag);
        file = ReadResultsFile(g.resultsFile, n);
        g.message = ResultsFileProblem(g.resultsFile, file, c.ResultRows);
        g.fileIncomplete = file.truncated || file.damaged;
    }
    const int records = static_cast<int>(file.records.size());
    const int rows = std::max({c.ResultRows + 2, records + 1, 1});
    SizeGrid(g, rows, columns);

    // Cells of the rows the grid cleared; the rest were never written.
    const int blankRows = std::min<int>(c.GridRowCount, rows - 1);
    const int blankCols = std::min(2 * n + 3, columns - 1);
    for (int r = 0; r <= blankRows; ++r)
        for (int k = 0; k <= blankCols; ++k) SetCell(g, r, k, " ");

    const Abscissa a = GridAbscissa(c, kind, xAxis);
    WriteHeadings(c, g, L, a);
    for (int i = 0; i < records; ++i) {
        WriteRecord(c, g, L, a, i + 1, file.records[static_cast<std::size_t>(i)]);
        g.recordsRead = i + 1;
    }

    c.GridRowCount = I16(static_cast<double>(c.ResultRows) + 2.0);
}

}  // namespace

GridData BuildResultsGrid(CaseData& c, SpeciesNaming naming) {
    GridData g;
    const FreshFpFlags fresh;
    const std::int16_t savedNc = c.Nc;
    try {
        BuildGrid(c, g, naming);
    } catch (const RunError& e) {
        g.runError = e.number();
        g.message = RunErrorMessage(e.number());
    } catch (const std::bad_alloc&) {
        g.runError = 7;
        g.message = RunErrorMessage(7);
    }
    c.Nc = savedNc;
    return g;
}

}  // namespace rf
