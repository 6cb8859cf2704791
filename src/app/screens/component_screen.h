#pragma once
// PROP_COMP, "REACTANT PROPERTIES": one grid row per component (name, molecular weight,
// heat-capacity polynomial and the transport data of the reactor class), plus the liquid
// density, viscosity and surface tension.  A click makes a cell the edit target; every
// keystroke in the edit field below the grid goes into that cell and into the case.
// As in any spreadsheet, typing replaces the chosen cell's text, Enter stores it and
// moves down, and the arrow keys move between cells.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <optional>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/component_screen_layouts.h"
#include "screens/screen_support.h"
#include "screens/screens_a_support.h"

namespace rfapp {

class ComponentScreen : public ScreenWindow {
    Q_OBJECT
public:
    // Grid rows for components (row 0, the headings, is the table's header).
    static constexpr int kInputRows = 54;

    ComponentScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }
    QTableWidget* Grid() const { return grid_; }
    ComponentLayout Layout() const { return layout_; }
    // Columns including the fixed column 0.
    int GridColumnCount() const { return static_cast<int>(columns_.size()); }
    // Heading of grid column `col` (0 is the fixed column).
    QString Heading(int col) const;
    // Text of grid cell (row, col), row 1.. and col 0.. as the grid numbers them.
    QString CellText(int row, int col) const;
    // The table cell that shows grid cell (row, col), col >= 1.
    QTableWidgetItem* Cell(int row, int col) const;

    // The edit target, if a cell has been chosen (grid row and column).
    std::optional<std::pair<int, int>> EditTarget() const { return target_; }

private:
    void BuildWidgets();
    void FillFromCase();
    void FillRow(int j);
    void ShowSingleFields();
    void OnCellClicked(int tableRow, int tableCol);
    void OnCurrentCellChanged(int tableRow, int tableCol);
    // Makes grid cell (row, col) the edit target and shows its text in the edit field.
    // False when the cell cannot be edited (no target then).
    bool SetTarget(int row, int col);
    // The edit field takes the keyboard with its whole text chosen, so typing replaces it.
    void StartTyping();
    // The target moves `rows` rows up or down (within the editable rows).
    void MoveTarget(int rows);
    // Headings, column widths and the heading height that let every heading be read.
    void ShowEveryColumn();
    void FitHeadings();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool StoreEdit(const QString& text);
    bool StoreCell(int j, ComponentColumn kind, const QString& text);
    void CheckPhaseLetter(int j);
    QString CellValue(int j, ComponentColumn kind) const;
    std::optional<int> SlurryGasSlot(int j) const;

    rf::CaseData& c_;
    rf::Messages& ui_;
    ComponentLayout layout_ = ComponentLayout::Homogeneous;
    std::vector<ColumnSpec> columns_;
    std::optional<std::pair<int, int>> target_;

    QTableWidget* grid_ = nullptr;
    QLabel* cpCaption_ = nullptr;
    CaseField* edit_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* densityCaption_ = nullptr;
    CaseField* density_ = nullptr;
    QLabel* viscosityCaption_ = nullptr;
    CaseField* viscosity_ = nullptr;
    QLabel* surfTensionCaption_ = nullptr;
    CaseField* surfTension_ = nullptr;
    QPushButton* exit_ = nullptr;
};

}  // namespace rfapp
