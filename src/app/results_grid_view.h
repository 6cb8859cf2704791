#pragma once
// The results grid: shows the cells the engine built for the last run.  Row 0 and
// column 0 are the grid's fixed headings; they stay in place while the data scroll
// (they are drawn by the table's header sections, the top-left heading by a label over
// the corner).

#include <QTableWidget>

#include <map>

#include "results/results_view.h"

class QLabel;

namespace rfapp {

class ResultsGridView : public QTableWidget {
    Q_OBJECT
public:
    explicit ResultsGridView(QWidget* parent = nullptr);
    void Show(const rf::GridData& grid);

    // The grid in its own coordinates: row 0 and column 0 are the headings.
    int GridRows() const { return rowCount() + 1; }
    int GridColumns() const { return columnCount() + 1; }
    QString CellText(int row, int column) const;
    // Heights and widths in twips, as they were set.
    int RowHeightTwips(int row) const;
    int ColumnWidthTwips(int column) const;
    // The least width (pixels) at which every text of grid column `column` (1..) shows whole.
    int FittingWidth(int column) const;

protected:
    void updateGeometries() override;

private:
    // Every column at least as wide as its widest text (the numbers are right-aligned, so a
    // narrower column cut their leading digits), never narrower than the layout's width,
    // and as wide as the person made it.
    void FitColumns(const rf::GridData& grid);
    void OnSectionResized(int section, int oldWidth, int newWidth);

    QLabel* corner_ = nullptr;
    std::vector<int> rowTwips_, columnTwips_;
    std::vector<int> fitting_;                  // by table column
    std::map<QString, int> widthsChosen_;       // by heading: widths the person set
    bool sizing_ = false;                       // the grid itself is setting widths
};

}  // namespace rfapp
