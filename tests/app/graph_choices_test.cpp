// The person's choices on the results graph: a log scale for the value axes (only where
// every shown value is above zero, with a note saying why not otherwise) and which curves
// are shown, by the Curves menu or a click on a legend entry.  Both outlive a redraw.

#include <QLegendMarker>
#include <QLineSeries>
#include <QLabel>
#include <QLogValueAxis>
#include <QMenu>
#include <QToolButton>
#include <QValueAxis>
#include <QtTest>

#include "app_test_support.h"
#include "results/results_view.h"
#include "results_graph_view.h"

Q_DECLARE_METATYPE(rf::GraphData)

namespace {

struct Curve {
    const char* legend;
    std::vector<double> values;
    bool right = false;
};

rf::GraphData GraphOf(const std::vector<Curve>& curves, bool twoAxes = false) {
    rf::GraphData g;
    g.drawn = true;
    g.leftTitle = twoAxes ? "Liquid, lbmol/ft3" : "Concentration, lbmol/ft3";
    if (twoAxes) g.rightTitle = "Gas, lbmol/ft3";
    g.bottomTitle = "Length, Ft";
    const std::size_t points = curves.front().values.size();
    g.points = static_cast<int>(points);
    for (std::size_t p = 0; p < points; ++p) {
        g.abscissa.push_back(static_cast<double>(p));
        g.pointLabels.push_back(std::to_string(p));
    }
    int j = 0;
    for (const Curve& c : curves) {
        rf::GraphCurve gc;
        gc.legend = c.legend;
        gc.styleCode = rf::CurveStyleCode(++j);
        gc.values = c.values;
        gc.rightAxis = c.right;
        g.curves.push_back(gc);
    }
    return g;
}

QAbstractAxis* ValueAxis(rfapp::ResultsGraphView& v, Qt::Alignment side) {
    for (QAbstractAxis* a : v.chart()->axes(Qt::Vertical))
        if (a->alignment() == side) return a;
    return nullptr;
}

// The range the axis shows, linear or log.
QPair<double, double> Range(QAbstractAxis* a) {
    if (auto* log = qobject_cast<QLogValueAxis*>(a)) return {log->min(), log->max()};
    auto* lin = qobject_cast<QValueAxis*>(a);
    return lin ? QPair<double, double>{lin->min(), lin->max()} : QPair<double, double>{0, 0};
}

QLineSeries* CurveNamed(rfapp::ResultsGraphView& v, const QString& legend) {
    const QStringList names = v.Legends();
    const int k = static_cast<int>(names.indexOf(legend));
    return k < 0 ? nullptr : v.Curves().at(k);
}

QAction* MenuEntry(rfapp::ResultsGraphView& v, const QString& text) {
    for (QAction* a : v.CurvesButton()->menu()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

class GraphChoicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { rftest::QuietOffscreen(); }
    void logScaleOnlyWhereEveryShownValueIsAboveZero_data();
    void logScaleOnlyWhereEveryShownValueIsAboveZero();
    void logAxisSpansTheValuesUnscaled();
    void hiddenCurvesLeaveTheAxisRangeAndKeepTheirLegend();
    void choicesOutliveARedrawAndANewRun();
    void legendClickAndMenuToggleTheSameCurve();
    void nothingToChooseWithoutAChart();
};

void GraphChoicesTest::logScaleOnlyWhereEveryShownValueIsAboveZero_data() {
    QTest::addColumn<rf::GraphData>("graph");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<bool>("leftLog");
    QTest::addColumn<bool>("rightLog");
    QTest::addColumn<QString>("note");  // a part of the note; empty: no note

    const Curve a{"A", {1.0, 0.5, 0.25}}, b{"B", {0.0, 0.4, 0.6}}, neg{"C", {0.2, -0.1, 0.3}};
    QTest::newRow("all above zero") << GraphOf({a}) << QStringList{} << true << false << QString();
    QTest::newRow("a product starts at zero") << GraphOf({a, b}) << QStringList{} << false << false
                                              << QString("value axis: \"B\" is 0 at point 1");
    QTest::newRow("the zero curve hidden") << GraphOf({a, b}) << QStringList{"B"} << true << false << QString();
    QTest::newRow("a negative value") << GraphOf({neg, a}) << QStringList{} << false << false
                                      << QString("value axis: \"C\" is -0.1 at point 2");
    QTest::newRow("every curve hidden") << GraphOf({a, b}) << QStringList{"A", "B"} << false << false
                                        << QString("value axis: no curve shown");
    const Curve gasZero{"A-gas", {0.0, 1e-4, 2e-4}, true}, gas{"A-gas", {3e-4, 2e-4, 1e-4}, true};
    QTest::newRow("liquid log, gas zero") << GraphOf({a, gasZero}, true) << QStringList{} << true << false
                                          << QString("right axis: \"A-gas\" is 0 at point 1");
    QTest::newRow("both axes log") << GraphOf({a, gas}, true) << QStringList{} << true << true << QString();
}

void GraphChoicesTest::logScaleOnlyWhereEveryShownValueIsAboveZero() {
    QFETCH(rf::GraphData, graph);
    QFETCH(QStringList, hidden);
    QFETCH(bool, leftLog);
    QFETCH(bool, rightLog);
    QFETCH(QString, note);
    rfapp::ResultsGraphView v;
    v.resize(800, 500);
    v.show();
    for (const QString& h : hidden) v.SetCurveShown(h, false);
    v.Show(graph);
    QVERIFY(!v.LogAxis(Qt::AlignLeft));  // linear until asked
    // Unavailable only when no axis could take it; the button's tip says why.
    QCOMPARE(v.LogScaleButton()->isEnabled(), leftLog || rightLog);
    if (!note.isEmpty()) QVERIFY2(v.LogScaleButton()->toolTip().contains(note), qPrintable(v.LogScaleButton()->toolTip()));
    v.SetLogScale(true);  // by the button, or chosen on an earlier chart
    QVERIFY(v.LogScaleWanted());
    QCOMPARE(v.LogAxis(Qt::AlignLeft), leftLog);
    QCOMPARE(v.LogAxis(Qt::AlignRight), rightLog);
    auto* shown = v.findChild<QLabel*>("logScaleNote");
    QVERIFY(shown);
    if (note.isEmpty()) {
        QVERIFY2(v.LogScaleNote().isEmpty(), qPrintable(v.LogScaleNote()));
        QVERIFY(!shown->isVisible());
    } else {
        QVERIFY2(v.LogScaleNote().contains(note), qPrintable(v.LogScaleNote()));
        // The person sees why on the chart, beside the buttons.
        QVERIFY(shown->isVisible());
        QVERIFY(shown->text().contains(note));
    }
    // A choice that cannot apply is still the person's: checked, and it can be unchecked.
    QVERIFY(v.LogScaleButton()->isChecked());
    QVERIFY(v.LogScaleButton()->isEnabled());
    v.LogScaleButton()->click();
    QVERIFY(!v.LogScaleWanted());
    QVERIFY(!v.LogAxis(Qt::AlignLeft) && !v.LogAxis(Qt::AlignRight));
    QVERIFY(!shown->isVisible());
}

void GraphChoicesTest::logAxisSpansTheValuesUnscaled() {
    // Gas concentrations of 1e-6 .. 3e-4 lbmol/ft3: the linear axis counts in a power of
    // ten that its title names; the log axis reads the values as they are, from the decade
    // of the least to the decade above the greatest.
    rfapp::ResultsGraphView v;
    v.resize(800, 500);
    v.show();
    v.Show(GraphOf({{"A", {3e-4, 1e-4, 1.5e-6}}, {"B", {2e-5, 2e-5, 2e-5}}}));
    QVERIFY2(v.LeftTitle().contains("1e-4"), qPrintable(v.LeftTitle()));
    v.SetLogScale(true);
    QCOMPARE(v.LeftTitle(), QString("Concentration, lbmol/ft3"));
    const auto [lo, hi] = Range(ValueAxis(v, Qt::AlignLeft));
    QVERIFY2(lo <= 1.5e-6 && lo >= 1e-6 * (1 - 1e-12), qPrintable(QString::number(lo)));
    QVERIFY2(hi >= 3e-4 && hi <= 1e-3 * (1 + 1e-12), qPrintable(QString::number(hi)));
    QLineSeries* a = CurveNamed(v, "A");
    QVERIFY(a);
    QCOMPARE(a->at(2).y(), 1.5e-6);  // not scaled by the title's power of ten
}

void GraphChoicesTest::hiddenCurvesLeaveTheAxisRangeAndKeepTheirLegend() {
    rfapp::ResultsGraphView v;
    v.resize(800, 500);
    v.show();
    v.Show(GraphOf({{"small", {0.1, 0.2, 0.3}}, {"large", {50, 60, 70}}}));
    QVERIFY(Range(ValueAxis(v, Qt::AlignLeft)).second >= 70);
    QAction* large = MenuEntry(v, "large");
    QVERIFY(large && large->isCheckable() && large->isChecked());
    large->trigger();  // unchecks
    QVERIFY(!v.CurveShown("large"));
    QLineSeries* hidden = CurveNamed(v, "large");
    QVERIFY(hidden);
    QCOMPARE(hidden->count(), 0);  // draws nothing
    QCOMPARE(CurveNamed(v, "small")->count(), 3);
    // The axis now fits the small curve alone, so it can be read.
    const double top = Range(ValueAxis(v, Qt::AlignLeft)).second;
    QVERIFY2(top >= 0.3 && top < 1, qPrintable(QString::number(top)));
    // Its legend entry stays, greyed, to be clicked back.
    const auto markers = v.chart()->legend()->markers(hidden);
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers.first()->labelBrush().color(), QColor(Qt::gray));
    QVERIFY(v.chart()->legend()->markers(CurveNamed(v, "small")).value(0)->labelBrush().color() != QColor(Qt::gray));
    QVERIFY(!MenuEntry(v, "large")->isChecked());
}

void GraphChoicesTest::choicesOutliveARedrawAndANewRun() {
    rfapp::ResultsGraphView v;
    v.resize(800, 500);
    v.show();
    v.Show(GraphOf({{"A", {1, 2, 3}}, {"B", {4, 5, 6}}}));
    v.SetLogScale(true);
    v.SetCurveShown("B", false);
    // A new run: other numbers, the same species; then a chart with nothing (a failed run).
    v.Reset();
    QVERIFY(!v.LogScaleButton()->isEnabled());
    QVERIFY(!v.CurvesButton()->isEnabled());
    v.Show(GraphOf({{"A", {7, 8, 9, 10}}, {"B", {1, 1, 1, 1}}}));
    QVERIFY(v.LogAxis(Qt::AlignLeft));
    QVERIFY(v.LogScaleButton()->isChecked());
    QCOMPARE(CurveNamed(v, "B")->count(), 0);
    QCOMPARE(CurveNamed(v, "A")->count(), 4);
    // "Show All" brings every curve back; the log scale stays.
    QAction* all = nullptr;
    for (QAction* a : v.CurvesButton()->menu()->actions())
        if (a->objectName() == "showAllCurves") all = a;
    QVERIFY(all);
    all->trigger();
    QCOMPARE(CurveNamed(v, "B")->count(), 4);
    QVERIFY(v.LogAxis(Qt::AlignLeft));
}

void GraphChoicesTest::legendClickAndMenuToggleTheSameCurve() {
    rfapp::ResultsGraphView v;
    v.resize(800, 500);
    v.show();
    v.Show(GraphOf({{"A", {1, 2, 3}}, {"B", {4, 5, 6}}}));
    auto marker = [&] { return v.chart()->legend()->markers(CurveNamed(v, "A")).value(0); };
    QVERIFY(marker());
    emit marker()->clicked();
    QVERIFY(!v.CurveShown("A"));
    QCOMPARE(CurveNamed(v, "A")->count(), 0);
    QVERIFY(!MenuEntry(v, "A")->isChecked());
    QCOMPARE(marker()->labelBrush().color(), QColor(Qt::gray));
    emit marker()->clicked();
    QVERIFY(v.CurveShown("A"));
    QCOMPARE(CurveNamed(v, "A")->count(), 3);
    QVERIFY(MenuEntry(v, "A")->isChecked());
}

void GraphChoicesTest::nothingToChooseWithoutAChart() {
    rfapp::ResultsGraphView v;
    v.show();
    QVERIFY(!v.LogScaleButton()->isEnabled());
    QVERIFY(!v.CurvesButton()->isEnabled());
    // A temperature profile has one unnamed curve: a log scale, but no curves to choose.
    rf::GraphData t = GraphOf({{"", {77, 80, 90}}});
    t.leftTitle = "T, F";
    v.Show(t);
    QVERIFY(v.LogScaleButton()->isEnabled());
    QVERIFY(!v.CurvesButton()->isEnabled());
    v.SetLogScale(true);
    QVERIFY(v.LogAxis(Qt::AlignLeft));
}

QTEST_MAIN(GraphChoicesTest)
#include "graph_choices_test.moc"
