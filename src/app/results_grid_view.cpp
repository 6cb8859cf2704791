#include "results_grid_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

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
    MakeScrollBarsReadable(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &ResultsGridView::OnSectionResized);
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
    const QFontMetrics headingMetrics(horizontalHeader()->font());
    if (!rowTwips_.empty())
        horizontalHeader()->setFixedHeight(std::max(Twips(rowTwips_[0], this), headingMetrics.height() + 6));
    for (int r = 1; r < rows && r < static_cast<int>(rowTwips_.size()); ++r)
        verticalHeader()->resizeSection(r - 1, Twips(rowTwips_[r], this));
    FitColumns(grid);

    using SB = rf::GridScrollBars;
    setHorizontalScrollBarPolicy(Policy(grid.scrollBars == SB::Horizontal || grid.scrollBars == SB::Both));
    setVerticalScrollBarPolicy(Policy(grid.scrollBars == SB::Vertical || grid.scrollBars == SB::Both));
    updateGeometries();
    // A new table opens at its first row and column.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void ResultsGridView::FitColumns(const rf::GridData& grid) {
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headingMetrics(horizontalHeader()->font());
    // The header's margins, the cell's text margins and the grid lines.
    const int pad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 10;
    const int rows = std::max(grid.rows, 1);
    const int columns = std::max(grid.columns, 1);
    auto cellText = [&](int r, int c) -> QString {
        if (r < static_cast<int>(grid.cells.size()) && c < static_cast<int>(grid.cells[r].size()))
            return QString::fromStdString(grid.cells[r][c]);
        return {};
    };
    auto widest = [&](int c, const QFontMetrics& body) {
        int w = headingMetrics.horizontalAdvance(cellText(0, c));
        for (int r = 1; r < rows; ++r) w = std::max(w, body.horizontalAdvance(cellText(r, c)));
        return w + pad;
    };
    auto layoutWidth = [&](int c) { return c < static_cast<int>(columnTwips_.size()) ? Twips(columnTwips_[c], this) : 0; };

    // Column 0 is the row headings' strip.
    verticalHeader()->setFixedWidth(std::max(layoutWidth(0), widest(0, headingMetrics)));
    sizing_ = true;
    fitting_.assign(static_cast<std::size_t>(std::max(columns - 1, 0)), 0);
    for (int c = 1; c < columns; ++c) {
        const int fit = widest(c, cellMetrics);
        fitting_[static_cast<std::size_t>(c - 1)] = fit;
        int width = std::max(layoutWidth(c), fit);
        const auto chosen = widthsChosen_.find(cellText(0, c));
        if (chosen != widthsChosen_.end()) width = std::max(width, chosen->second);
        horizontalHeader()->resizeSection(c - 1, width);
    }
    sizing_ = false;
}

int ResultsGridView::FittingWidth(int column) const {
    const int k = column - 1;
    return k >= 0 && k < static_cast<int>(fitting_.size()) ? fitting_[static_cast<std::size_t>(k)] : 0;
}

void ResultsGridView::OnSectionResized(int section, int, int newWidth) {
    if (sizing_ || section < 0 || section >= static_cast<int>(fitting_.size())) return;
    // A column made narrower than its digits springs back: no number is ever cut.
    const int least = fitting_[static_cast<std::size_t>(section)];
    if (newWidth < least) {
        sizing_ = true;
        horizontalHeader()->resizeSection(section, least);
        sizing_ = false;
        newWidth = least;
    }
    const QTableWidgetItem* heading = horizontalHeaderItem(section);
    if (heading) widthsChosen_[heading->text()] = newWidth;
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
