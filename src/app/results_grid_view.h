#pragma once
// The results grid: shows the cells the engine built for the last run.  Row 0 and
// column 0 are the grid's fixed headings; they stay in place while the data scroll
// (they are drawn by the table's header sections, the top-left heading by a label over
// the corner).

#include <QTableWidget>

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

protected:
    void updateGeometries() override;

private:
    QLabel* corner_ = nullptr;
    std::vector<int> rowTwips_, columnTwips_;
};

}  // namespace rfapp
