// gRID_SET: the last run's profile as a table.  Row 0 holds the headings, row r the r-th
// record of the results file: the abscissa, T(1), P(1), each species' value (and, with
// partial pressures, its concentration), and each species' conversion.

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

    double Value(float x) const {
        const double half = dia / 2.0;
        if (pi != 0.0) return F64(static_cast<double>(x) * pi * (half * half));
        return F64(Div(static_cast<double>(x), divisor));
    }
};

// Heading and value of column 0 for the current reactor and abscissa choice.
Abscissa GridAbscissa(const CaseData& c, AbscissaKind kind, int xAxis) {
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
        // The tank volumes are in gallons whatever the unit system.
        return {"Volume, Gal"};
    case AbscissaKind::TankFt3:
        return {"Volume, FT3"};
    case AbscissaKind::BatchTime:
        if (c.UnitSystem == 2) return {"Time, Hr", true, 0.0, 0.0, 60.0};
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
    int ValueColumn(int j) const { return 2 + j; }
    int ConcColumn(int j) const { return n + 2 + j; }
    int ConversionColumn(int j) const { return (partialPressures ? 2 * n : n) + 2 + j; }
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
    if (!a.heading.empty()) SetCell(g, 0, 0, a.heading);
    SetCell(g, 0, 1, "T, F");
    SetCell(g, 0, 2, "P, Psi");
    const bool pressureHeadings = L.partialPressures && !IsTwoPhaseClass(c);
    for (int j = 1; j <= L.n; ++j) {
        const std::string lab = SpeciesLabel(c, j);
        SetCell(g, 0, L.ValueColumn(j), pressureHeadings ? "P" + lab + ", Psia" : lab + ",Lbmol/Ft^3");
        if (L.partialPressures) SetCell(g, 0, L.ConcColumn(j), "C" + lab + ",Lbmol/Ft^3");
        SetCell(g, 0, L.ConversionColumn(j), lab + ", X");
    }
}

// Stores one record in the case (as the grid always has) and fills its row.
void WriteRecord(CaseData& c, GridData& g, const Layout& L, const Abscissa& a, int row, const ResultsRecord& r) {
    c.lENG = r.x;
    c.T(1) = r.t;
    c.P(1) = r.p;
    for (int j = 1; j <= L.n; ++j) {
        c.CTT(j, 2, 1) = r.value[static_cast<std::size_t>(j - 1)];
        c.xc(j, 1) = r.conversion[static_cast<std::size_t>(j - 1)];
    }
    if (a.computed)
        SetCell(g, row, 0, GeneralForm(a.Value(r.x)));
    else
        SetCell(g, row, 0, GeneralForm(r.x));
    SetCell(g, row, 1, GeneralForm(c.T(1)));
    SetCell(g, row, 2, GeneralForm(c.P(1)));
    for (int j = 1; j <= L.n; ++j) {
        const float v = c.CTT(j, 2, 1);
        SetCell(g, row, L.ValueColumn(j), GeneralForm(v));
        if (L.partialPressures) {
            // Partial pressure back to lbmol/ft3 with the ideal-gas law at the record's T.
            const double conc = Div(static_cast<double>(v), kGasLawConst * (static_cast<double>(c.T(1)) + kRankine));
            SetCell(g, row, L.ConcColumn(j), GeneralForm(F64(conc)));
        }
        SetCell(g, row, L.ConversionColumn(j), GeneralForm(c.xc(j, 1)));
    }
}

void BuildGrid(CaseData& c, GridData& g) {
    NcSubstitution ncGuard(c);
    ncGuard.Apply(DisplaySpeciesCount(c));

    const AbscissaKind kind = AbscissaKindOf(c);
    const int xAxis = EffectiveXAxis(c, kind);
    g.panel = DisplayPanelFor(c, kind, xAxis, /*graph=*/false);

    const int n = c.Nc;
    const bool concentrations = c.DataType.Num() == 1;
    const Layout L{n, UsesPartialPressures(c)};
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

GridData BuildResultsGrid(CaseData& c) {
    GridData g;
    const FreshFpFlags fresh;
    const std::int16_t savedNc = c.Nc;
    try {
        BuildGrid(c, g);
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
