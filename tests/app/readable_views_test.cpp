// What the views show can be read whole: grid numbers are never cut (0.0001396969 used to
// show as "0001396969"), the grid opens at its first column and keeps the widths a person
// chose, the chart's point labels are never replaced by "...", a curve without a name
// gets no legend entry, markers leave the curves readable, the panel captions are never
// cut, and a long number in a field shows its first digits.

#include <QCategoryAxis>
#include <QFileInfo>
#include <QSet>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScrollBar>
#include <QtTest>

#include "app_test_support.h"
#include "case_window.h"
#include "result_panels.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screens/reaction_constant_screen.h"
#include "screens/reactor_spec_screen.h"

namespace {

QStringList Examples() {
    QStringList out;
    QDirIterator it(RF_EXAMPLES_DIR, {"*.REC", "*.rec"}, QDir::Files);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

// A program at its start size with an example opened and run.
struct RunExample : rftest::AppUnderTest {
    explicit RunExample(const QString& path) {
        dialogs.answers.push_back(path);
        window->ToolbarOpen();
        window->Run();
        QCoreApplication::processEvents();
    }
    rfapp::CaseWindow* cw() const { return window->caseWindow(); }
};

// Every text the chart shows (titles, legend, axis labels).
QStringList ChartTexts(rfapp::ResultsGraphView* g) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the axes of the last drawing
    QStringList out;
    for (QGraphicsItem* item : g->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible()) out << t->toPlainText();
    return out;
}

// The horizontal room a cell's text has: the column less the cell's own text margins.
constexpr int kCellMargins = 6;

void AddExampleRows() {
    QTest::addColumn<QString>("path");
    for (const QString& path : Examples()) QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

}  // namespace

class ReadableViewsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { rftest::QuietOffscreen(); }
    void gridShowsEveryNumberWhole_data() { AddExampleRows(); }
    void gridShowsEveryNumberWhole();
    void gridKeepsTheWidthsAPersonChose();
    void chartLabelsAreNeverElided_data() { AddExampleRows(); }
    void chartLabelsAreNeverElided();
    void unnamedCurveHasNoLegendEntry();
    void markersStayFewOnLongCurves();
    void panelCaptionsAreNeverCut();
    void longNumbersShowTheirFirstDigits();
};

void ReadableViewsTest::gridShowsEveryNumberWhole() {
    QFETCH(QString, path);
    RunExample app(path);
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    app.cw()->ChooseView(1);
    rfapp::ResultsGridView* grid = app.cw()->Grid();
    QVERIFY(grid->isVisible());
    QVERIFY(grid->GridRows() > 5);
    const QFontMetrics cells(grid->font());
    const QFontMetrics headings(grid->horizontalHeader()->font());
    for (int col = 1; col < grid->GridColumns(); ++col) {
        const int width = grid->columnWidth(col - 1);
        QVERIFY(width >= rfapp::Twips(grid->ColumnWidthTwips(col), grid));  // never narrower than laid out
        QVERIFY2(headings.horizontalAdvance(grid->CellText(0, col)) + kCellMargins <= width,
                 qPrintable(grid->CellText(0, col)));
        for (int row = 1; row < grid->GridRows(); ++row) {
            const QString text = grid->CellText(row, col);
            QVERIFY2(cells.horizontalAdvance(text) + kCellMargins <= width,
                     qPrintable(QString("row %1, column %2: \"%3\" in %4 px").arg(row).arg(col).arg(text).arg(width)));
        }
    }
    for (int row = 1; row < grid->GridRows(); ++row)
        QVERIFY(headings.horizontalAdvance(grid->CellText(row, 0)) + kCellMargins <= grid->verticalHeader()->width());
    // It opens at its first column and row.
    QCOMPARE(grid->horizontalScrollBar()->value(), grid->horizontalScrollBar()->minimum());
    QCOMPARE(grid->columnViewportPosition(0), 0);
    QCOMPARE(grid->rowViewportPosition(0), 0);
}

void ReadableViewsTest::gridKeepsTheWidthsAPersonChose() {
    RunExample app(QString(RF_EXAMPLES_DIR) + "/liquid_pfr_cooled.REC");
    app.cw()->ChooseView(1);
    rfapp::ResultsGridView* grid = app.cw()->Grid();
    QHeaderView* header = grid->horizontalHeader();
    const int wide = grid->columnWidth(2) + 60;
    header->resizeSection(2, wide);  // as a drag of the section's edge does
    // Another abscissa and another run redraw the grid: the chosen width stays.
    app.cw()->ChooseAbscissa(1);
    QCOMPARE(grid->columnWidth(2), wide);
    app.window->Run();
    app.cw()->ChooseView(1);
    QCOMPARE(grid->columnWidth(2), wide);
    // Narrower than its numbers, a column springs back to fit them.
    header->resizeSection(3, 5);
    QCOMPARE(grid->columnWidth(3), grid->FittingWidth(4));
    QVERIFY(grid->FittingWidth(4) > 5);
    // A person may still widen a column and scroll away; a new table starts at the left.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    app.cw()->ChooseView(2);
    app.cw()->ChooseView(1);
    QCOMPARE(grid->horizontalScrollBar()->value(), grid->horizontalScrollBar()->minimum());
}

void ReadableViewsTest::chartLabelsAreNeverElided() {
    QFETCH(QString, path);
    RunExample app(path);
    rfapp::ResultsGraphView* g = app.cw()->Graph();
    for (int variable = 0; variable <= 3; ++variable) {
        app.cw()->ChooseVariable(variable);
        for (const QSize size : {app.window->minimumSize(), QSize(1000, 700)}) {
            app.window->resize(size);
            QTest::qWait(20);  // the chart lays itself out again, labels upright or not
            QVERIFY(g->isVisible());
            const QStringList texts = ChartTexts(g);
            // A narrow chart may label fewer points, but always the first, and only points
            // at the label interval.
            const auto labels = g->PointLabels();
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first, 1);
            for (const auto& [point, label] : labels) QCOMPARE((point - 1) % g->MarkerStride(), 0);
            for (const auto& [point, label] : labels) {
                QVERIFY2(texts.contains(label), qPrintable(QString("variable %1, %2 x %3: label \"%4\" of point %5 not shown; "
                                                                   "shown: %6")
                                                               .arg(variable).arg(size.width()).arg(size.height())
                                                               .arg(label).arg(point).arg(texts.join(" | "))));
            }
            for (const QString& t : texts) {
                QVERIFY2(!t.contains(QStringLiteral("...")) && !t.contains(QChar(0x2026)),
                         qPrintable(QString("variable %1, %2 x %3: %4").arg(variable).arg(size.width()).arg(size.height()).arg(texts.join(" | "))));
            }
        }
    }
}

void ReadableViewsTest::unnamedCurveHasNoLegendEntry() {
    RunExample app(QString(RF_EXAMPLES_DIR) + "/liquid_pfr_cooled.REC");
    rfapp::ResultsGraphView* g = app.cw()->Graph();
    struct Case {
        int variable;
        bool legend;
    };
    for (const Case k : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        app.cw()->ChooseVariable(k.variable);
        QCOMPARE(g->chart()->legend()->isVisible(), k.legend);
        if (k.legend) {
            // One named entry per curve; the markers' own series stay out of the legend.
            int entries = 0;
            for (QLegendMarker* m : g->chart()->legend()->markers()) {
                if (m->series()->type() != QAbstractSeries::SeriesTypeLine) continue;
                QVERIFY(!m->label().isEmpty());
                ++entries;
            }
            QCOMPARE(entries, g->Curves().size());
        }
    }
}

// A curve of 201 points drew 201 markers and vanished under them: markers stand at the
// labelled points only, which a short curve has at every point.
void ReadableViewsTest::markersStayFewOnLongCurves() {
    struct Case {
        const char* example;
        int points;
        int stride;
    };
    for (const Case k : {Case{"liquid_pfr_cooled.REC", 201, 20}, Case{"liquid_cstr_isothermal.REC", 0, 1}}) {
        RunExample app(QString(RF_EXAMPLES_DIR) + "/" + k.example);
        rfapp::ResultsGraphView* g = app.cw()->Graph();
        const int points = int(g->Curves().first()->count());
        if (k.points) QCOMPARE(points, k.points);
        if (points <= 10) QCOMPARE(g->MarkerStride(), 1);
        for (QAbstractSeries* s : g->chart()->series()) {
            auto* marks = qobject_cast<QScatterSeries*>(s);
            if (!marks) continue;
            QCOMPARE(int(marks->count()), (points - 1) / g->MarkerStride() + 1);
            QVERIFY(marks->count() <= 11 || points <= 11);
            for (const QPointF& p : marks->points()) QCOMPARE((qRound(p.x()) - 1) % g->MarkerStride(), 0);
        }
        if (k.stride > 1) QCOMPARE(g->MarkerStride(), k.stride);
    }
}

void ReadableViewsTest::panelCaptionsAreNeverCut() {
    RunExample app(QString(RF_EXAMPLES_DIR) + "/liquid_pfr_cooled.REC");
    app.window->resize(app.window->minimumSize());
    QCoreApplication::processEvents();
    rfapp::DisplayPanel* d = app.cw()->Display();
    for (QLabel* caption : {d->AbscissaCaption(), d->VariableCaption()}) {
        QVERIFY(caption->isVisible());
        QVERIFY2(caption->height() >= caption->heightForWidth(caption->width()), qPrintable(caption->text()));
        // The caption lies inside its panel and clear of the options.
        QVERIFY(d->rect().contains(caption->geometry()));
    }
    QVERIFY(!d->AbscissaCaption()->geometry().intersects(d->AbscissaOption(0)->geometry()));
    QVERIFY(!d->VariableCaption()->geometry().intersects(d->VariableOption(0)->geometry()));
    QVERIFY(d->VariableOption(3)->geometry().bottom() <= d->contentsRect().bottom());
}

void ReadableViewsTest::longNumbersShowTheirFirstDigits() {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::NewCase(*c);
    c->RK0(1) = 1.234568e-12f;
    c->Phase_R = 2;
    c->rec_type = 2;
    c->ReactorVolume = 1234567.0f;
    rf::RecordingMessages ui;
    auto* constants = new rfapp::ReactionConstantScreen(*c, ui);
    constants->show();
    auto* rk0 = constants->findChild<QLineEdit*>("RK0_1");
    QCOMPARE(rk0->text(), QStringLiteral("1.234568E-12"));
    QCOMPARE(rk0->cursorPosition(), 0);
    auto* screen = new rfapp::ReactorSpecScreen(*c, ui);
    screen->show();
    auto* volume = screen->findChild<QLineEdit*>("field1");
    QCOMPARE(volume->text(), QStringLiteral("1234567"));
    QCOMPARE(volume->cursorPosition(), 0);
    delete constants;
    delete screen;
}

QTEST_MAIN(ReadableViewsTest)
#include "readable_views_test.moc"
