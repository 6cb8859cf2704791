#include "results_grid_view.h"

#include <QHeaderView>
#include <QLabel>

#include "screens/screen_support.h"

namespace rfapp {
namespace {

Qt::ScrollBarPolicy Policy(bool shown) { return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; }

}  // namespace

ResultsGridView::ResultsGridView(QWidget* parent) : QTableWidget(parent), corner_(new QLabel(this)) {
    setObjectName(QStringLiteral("resultsGrid"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    // The grid's own small type, so that a number of seven digits with its exponent fits
    // the 1100-twip columns; a person may still widen a column by hand.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    horizontalHeader()->setFont(small);
    verticalHeader()->setFont(small);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Left-aligned headings keep the species label in view when a heading is clipped.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    corner_->setObjectName(QStringLiteral("resultsGridCorner"));
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
    corner_->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void ResultsGridView::Show(const rf::GridData& grid) {
    const int rows = std::max(grid.rows, 1);
    const int columns = std::max(grid.columns, 1);
    clear();
    setRowCount(rows - 1);
    setColumnCount(columns - 1);
    auto cell = [&](int r, int c) -> QString {
        if (r < static_cast<int>(grid.cells.size()) && c < static_cast<int>(grid.cells[r].size()))
            return QString::fromStdString(grid.cells[r][c]);
        return {};
    };
    corner_->setText(cell(0, 0));
    for (int c = 1; c < columns; ++c) setHorizontalHeaderItem(c - 1, new QTableWidgetItem(cell(0, c)));
    for (int r = 1; r < rows; ++r) {
        setVerticalHeaderItem(r - 1, new QTableWidgetItem(cell(r, 0)));
        for (int c = 1; c < columns; ++c) {
            auto* item = new QTableWidgetItem(cell(r, c));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(item->text());
            setItem(r - 1, c - 1, item);
        }
    }

    rowTwips_ = grid.rowHeights;
    columnTwips_ = grid.columnWidths;
    if (!rowTwips_.empty()) horizontalHeader()->setFixedHeight(Twips(rowTwips_[0], this));
    for (int r = 1; r < rows && r < static_cast<int>(rowTwips_.size()); ++r)
        verticalHeader()->resizeSection(r - 1, Twips(rowTwips_[r], this));
    if (!columnTwips_.empty()) verticalHeader()->setFixedWidth(Twips(columnTwips_[0], this));
    for (int c = 1; c < columns && c < static_cast<int>(columnTwips_.size()); ++c)
        horizontalHeader()->resizeSection(c - 1, Twips(columnTwips_[c], this));

    using SB = rf::GridScrollBars;
    setHorizontalScrollBarPolicy(Policy(grid.scrollBars == SB::Horizontal || grid.scrollBars == SB::Both));
    setVerticalScrollBarPolicy(Policy(grid.scrollBars == SB::Vertical || grid.scrollBars == SB::Both));
    updateGeometries();
}

QString ResultsGridView::CellText(int row, int column) const {
    if (row == 0 && column == 0) return corner_->text();
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(column - 1);
        return h ? h->text() : QString();
    }
    if (column == 0) {
        const QTableWidgetItem* h = verticalHeaderItem(row - 1);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* i = item(row - 1, column - 1);
    return i ? i->text() : QString();
}

int ResultsGridView::RowHeightTwips(int row) const {
    return row >= 0 && row < static_cast<int>(rowTwips_.size()) ? rowTwips_[row] : 0;
}

int ResultsGridView::ColumnWidthTwips(int column) const {
    return column >= 0 && column < static_cast<int>(columnTwips_.size()) ? columnTwips_[column] : 0;
}

void ResultsGridView::updateGeometries() {
    QTableWidget::updateGeometries();
    // The top-left heading covers the corner between the two header strips.
    if (!corner_) return;
    const int f = frameWidth();
    corner_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

}  // namespace rfapp
