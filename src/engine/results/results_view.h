#pragma once
// The data of the two results views, computed from one reading of the last run's results
// file: the table (BuildResultsGrid, the grid routine gRID_SET) and the chart
// (BuildResultsGraph, the graph routine gRAPH_SET).  The desktop views only display what
// these return; rflow table prints the grid cells.
//
// Both routines update the case as the views always have: ModelTag (the tag of the current
// class and type), the grid also GridRowCount and the last record's lENG, T(1), P(1),
// CTT(j, 2, 1), xc(j, 1); the graph XAxis and, for tank reactors, VL01.  Nc is replaced by
// the display's species count while they work and is always restored before they return.
// Neither throws: a missing, empty, short or damaged results file, or a run-time fault while
// reading, ends up as `message` (and `runError`) in the returned data.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "case/case_data.h"

namespace rf {

// ---- display panel ------------------------------------------------------------------

inline constexpr const char* kAbscissaCaption = "Display Data As  Function of Reactor:";
inline constexpr const char* kVariableCaption = "Plot The Following Variable:";

struct PanelOption {
    bool visible = false;
    std::string caption;
    bool marked = false;
};

// What the case window's panels show after a view was built.  The views apply it as is.
struct DisplayPanelState {
    bool viewPanelVisible = true;     // "GRAPHS" / "DATA GRID"
    bool displayPanelVisible = true;
    bool abscissaCaptionVisible = false;          // kAbscissaCaption
    std::array<PanelOption, 3> abscissa;          // XAxis 0, 1, 2 ("Length", "Volume", ...)
    bool variableCaptionVisible = false;          // kVariableCaption
    std::array<PanelOption, 4> variables;         // PlotVariable 0..3: "Temp.", "Press.",
                                                  // "Conc." ("Part.Press" with DataType 2), "Conv."
    bool gridVisible = false;
    bool graphVisible = false;
};

// ---- results grid ---------------------------------------------------------------------

// Grid presentation setting 3: both scroll bars (row 0 and column 0 stay fixed).
enum class GridScrollBars : std::int16_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

struct GridData {
    int rows = 0;
    int columns = 0;
    std::vector<int> rowHeights;      // twips: row 0 350, data rows 285
    std::vector<int> columnWidths;    // twips: 1100
    // cells[row][column].  " " is a cell the grid blanked, "" one it never wrote.
    std::vector<std::vector<std::string>> cells;
    int fixedRows = 1;
    int fixedColumns = 1;
    GridScrollBars scrollBars = GridScrollBars::Both;

    std::string resultsFile;          // path that was read
    int recordsRead = 0;              // complete records taken from the file
    std::string message;              // not empty: tell the person (file missing, short ...)
    bool fileIncomplete = false;      // the file ends inside a record or holds a damaged item
    int runError = 0;                 // run-time error number met while building, else 0

    DisplayPanelState panel;

    const std::string& Cell(int row, int column) const { return cells.at(row).at(column); }
};

// How the grid heads the species columns: by their letters (the table rflow prints, which
// scripts read by heading) or by the names the user typed (the desktop program's views).
enum class SpeciesNaming { Letters, Typed };

// gRID_SET: the table of the last run's profile, in the case's UnitSystem.
GridData BuildResultsGrid(CaseData& c, SpeciesNaming naming = SpeciesNaming::Letters);

// ---- results graph --------------------------------------------------------------------

inline constexpr const char* kTooFewPointsMessage =
    "Data Points Generated Were Less Than 5, No Graph May Be generated.";

// Curve j (1-based) takes entry j of this list; curves beyond the 13th start it again.
inline constexpr std::array<int, 13> kCurveStyleCodes = {9, 10, 12, 11, 13, 14, 1, 2, 8, 7, 6, 5, 4};
int CurveStyleCode(int curve);

// What a style code means on screen: a line colour and a point marker.
enum class CurveMarker { None, Circle, Square, Triangle, Diamond, Cross, Plus, Star };
struct CurveStyle {
    std::uint8_t red = 0, green = 0, blue = 0;
    CurveMarker marker = CurveMarker::None;
    bool dashed = false;
};
CurveStyle CurveStyleForCode(int code);

struct GraphCurve {
    std::string legend;
    int styleCode = 0;
    std::vector<double> values;       // one per point, in the units of leftTitle (rightTitle)
    bool rightAxis = false;           // a gas species of a two-phase model: read on the
                                      // right-hand axis, in the gas's own units
};

struct GraphData {
    bool drawn = false;               // false: nothing to plot, see message
    std::string message;              // not empty: tell the person (kTooFewPointsMessage ...)
    int runError = 0;

    int chartType = 9;                // line chart
    int drawCommand = 2;              // draw the values assigned
    int points = 0;
    int labelInterval = 1;            // label and tick every labelInterval-th point
    std::string leftTitle;
    std::string rightTitle;           // empty: no curve on a right-hand axis
    std::string bottomTitle;
    std::vector<double> abscissa;     // x of each point in the units of bottomTitle
    std::vector<std::string> pointLabels;
    std::vector<GraphCurve> curves;

    std::string resultsFile;
    int recordsRead = 0;

    DisplayPanelState panel;
};

// gRAPH_SET: the chart of the last run's profile for PlotVariable.
GraphData BuildResultsGraph(CaseData& c);

}  // namespace rf
