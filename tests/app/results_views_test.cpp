// The two results views on their own, fed with grid and graph data built by hand: what
// the person sees is exactly the cells, titles, curves and labels handed over.

#include <QCategoryAxis>
#include <QHeaderView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QtTest>

#include <set>

#include "app_test_support.h"
#include "results/results_view.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screens/screen_support.h"

namespace {

rf::GridData SmallGrid() {
    rf::GridData g;
    g.rows = 4;
    g.columns = 3;
    g.rowHeights = {350, 285, 285, 285};
    g.columnWidths = {1100, 1100, 1440};
    g.cells = {{"Length, Ft", "T, F", "P, Psi"}, {"0", "77", "14.7"}, {"1.5", "78.25", "14.6"}, {" ", " ", ""}};
    return g;
}

rf::GraphData CurvesOf(int curves, int points, int interval) {
    rf::GraphData g;
    g.drawn = true;
    g.points = points;
    g.labelInterval = interval;
    g.leftTitle = "Concentration, lbmol/ft3";
    g.bottomTitle = "Length, Ft";
    for (int p = 0; p < points; ++p) {
        g.abscissa.push_back(0.5 * p);
        g.pointLabels.push_back(std::to_string(p / 2));  // every text twice
    }
    for (int j = 1; j <= curves; ++j) {
        rf::GraphCurve c;
        c.legend = "species " + std::to_string(j);
        c.styleCode = rf::CurveStyleCode(j);
        for (int p = 0; p < points; ++p) c.values.push_back(j + 0.01 * p);
        g.curves.push_back(c);
    }
    return g;
}

}  // namespace

class ResultsViewsTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsCellsWithFixedHeadings();
    void gridSizesAreInTwips();
    void graphShowsCurvesTitlesAndLegends();
    void labelsAtTheIntervalEvenWhenTextsRepeat();
    void thirteenStyleCodesLookDifferent();
    void curvesBeyondTheListStillDiffer();
    void resetClearsTheChart();
};

void ResultsViewsTest::gridShowsCellsWithFixedHeadings() {
    rftest::QuietOffscreen();
    rfapp::ResultsGridView grid;
    grid.Show(SmallGrid());
    grid.show();
    QCOMPARE(grid.GridRows(), 4);
    QCOMPARE(grid.GridColumns(), 3);
    QCOMPARE(grid.CellText(0, 0), QStringLiteral("Length, Ft"));
    QCOMPARE(grid.CellText(0, 2), QStringLiteral("P, Psi"));
    QCOMPARE(grid.CellText(2, 0), QStringLiteral("1.5"));
    QCOMPARE(grid.CellText(2, 1), QStringLiteral("78.25"));
    QCOMPARE(grid.CellText(3, 1), QStringLiteral(" "));
    QCOMPARE(grid.CellText(3, 2), QString());
    // Headings are the header sections: they do not scroll with the data.
    QVERIFY(grid.horizontalHeader()->isVisible());
    QVERIFY(grid.verticalHeader()->isVisible());
    QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("P, Psi"));
    QCOMPARE(grid.verticalHeaderItem(1)->text(), QStringLiteral("1.5"));
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // A second display replaces everything.
    rf::GridData one = SmallGrid();
    one.rows = 2;
    one.cells.resize(2);
    one.rowHeights.resize(2);
    one.scrollBars = rf::GridScrollBars::None;
    grid.Show(one);
    QCOMPARE(grid.GridRows(), 2);
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void ResultsViewsTest::gridSizesAreInTwips() {
    rfapp::ResultsGridView grid;
    grid.Show(SmallGrid());
    QCOMPARE(grid.horizontalHeader()->height(), rfapp::Twips(350, &grid));
    QCOMPARE(grid.rowHeight(0), rfapp::Twips(285, &grid));
    QCOMPARE(grid.verticalHeader()->width(), rfapp::Twips(1100, &grid));
    QCOMPARE(grid.columnWidth(0), rfapp::Twips(1100, &grid));
    QCOMPARE(grid.columnWidth(1), rfapp::Twips(1440, &grid));
    QCOMPARE(grid.RowHeightTwips(0), 350);
    QCOMPARE(grid.ColumnWidthTwips(2), 1440);
}

void ResultsViewsTest::graphShowsCurvesTitlesAndLegends() {
    rfapp::ResultsGraphView view;
    view.Show(CurvesOf(3, 8, 1));
    QCOMPARE(view.Curves().size(), 3);
    QCOMPARE(view.Legends(), (QStringList{"species 1", "species 2", "species 3"}));
    QCOMPARE(view.LeftTitle(), QStringLiteral("Concentration, lbmol/ft3"));
    QCOMPARE(view.BottomTitle(), QStringLiteral("Length, Ft"));
    QCOMPARE(view.Curves()[1]->count(), 8);
    QCOMPARE(view.Curves()[1]->at(7), QPointF(8, 2.07));
    // Point markers never get a legend entry of their own.
    view.show();
    QStringList shown;
    for (auto* m : view.chart()->legend()->markers())
        if (m->isVisible()) shown << m->label();
    QCOMPARE(shown, view.Legends());
}

void ResultsViewsTest::labelsAtTheIntervalEvenWhenTextsRepeat() {
    rfapp::ResultsGraphView view;
    view.Show(CurvesOf(1, 50, 5));
    const auto labels = view.PointLabels();
    QCOMPARE(labels.size(), 10);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(labels[k].first, 1 + 5 * k);
        QCOMPARE(labels[k].second, QString::number((5 * k) / 2));
    }
    view.Show(CurvesOf(1, 8, 1));
    const auto every = view.PointLabels();
    QCOMPARE(every.size(), 8);  // "0","0","1","1",... all kept
    QCOMPARE(every[1].second, QStringLiteral("0"));
}

void ResultsViewsTest::thirteenStyleCodesLookDifferent() {
    std::set<QRgb> colours;
    std::set<std::pair<QRgb, int>> looks;
    for (int code : rf::kCurveStyleCodes) {
        const QPen pen = rfapp::CurvePen(code);
        colours.insert(pen.color().rgb());
        looks.insert({pen.color().rgb(), static_cast<int>(pen.style())});
    }
    QCOMPARE(colours.size(), size_t(13));
    QCOMPARE(looks.size(), size_t(13));
    // The first three curves: solid, dashed, dotted.
    QCOMPARE(rfapp::CurvePen(9).style(), Qt::SolidLine);
    QCOMPARE(rfapp::CurvePen(10).style(), Qt::DashLine);
    QCOMPARE(rfapp::CurvePen(12).style(), Qt::DotLine);
}

void ResultsViewsTest::curvesBeyondTheListStillDiffer() {
    rfapp::ResultsGraphView view;
    view.Show(CurvesOf(15, 6, 1));
    const auto curves = view.Curves();
    QCOMPARE(curves.size(), 15);
    // Curve 14 repeats curve 1's code and colour but not its line.
    QCOMPARE(curves[13]->pen().color(), curves[0]->pen().color());
    QVERIFY(curves[13]->pen().style() != curves[0]->pen().style());
}

void ResultsViewsTest::resetClearsTheChart() {
    rfapp::ResultsGraphView view;
    view.Show(CurvesOf(2, 6, 1));
    view.Reset();
    QVERIFY(view.Curves().isEmpty());
    QVERIFY(view.chart()->axes().isEmpty());
    QVERIFY(view.LeftTitle().isEmpty());
}

QTEST_MAIN(ResultsViewsTest)
#include "results_views_test.moc"
