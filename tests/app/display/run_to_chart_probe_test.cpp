// A timing probe at a real display (run_on_display.sh: Xvfb, xcb platform), not a timed
// test: for every example, F5 on the main window, then the event loop until the chart has
// been painted.  It prints, per example, the milliseconds from the key to the end of Run
// (model, results file, chart built) and to the painted chart, for the first press and the
// slowest of the presses after it; then, to tell the parts apart, the model alone (the
// engine's run on a copy of the case) and the chart alone (redrawn from the results file
// and painted).  It checks only that every press ends in a painted chart with no message.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include "app_test_support.h"
#include "case_window.h"
#include "results_graph_view.h"
#include "run_command.h"

namespace {

// Notes when the watched widget has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

struct Press {
    qint64 ran = 0;      // ms from the key to the end of Run
    qint64 painted = 0;  // ms from the key to the chart painted
};

// Events until the widget has painted; the call that dispatched the paint returns only after
// the paint and its flush to the display.
bool UntilPainted(QWidget* w, const QElapsedTimer& t, PaintWatch& watch) {
    while (!watch.painted && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    w->removeEventFilter(&watch);
    return watch.painted;
}

// F5, then events until the chart's viewport has painted; the call that dispatched the
// paint returns only after the paint and its flush to the display.
Press PressF5(rftest::AppUnderTest& app, bool* ok) {
    QWidget* viewport = app.window->caseWindow()->Graph()->viewport();
    PaintWatch watch;
    viewport->installEventFilter(&watch);
    QElapsedTimer t;
    t.start();
    QTest::keyClick(app.window.get(), Qt::Key_F5);
    Press p;
    p.ran = t.elapsed();
    *ok = UntilPainted(viewport, t, watch);
    p.painted = t.elapsed();
    return p;
}

}  // namespace

class RunToChartProbe : public QObject {
    Q_OBJECT
private slots:
    void f5ToPaintedChart_data();
    void f5ToPaintedChart();
};

void RunToChartProbe::f5ToPaintedChart_data() {
    QTest::addColumn<QString>("path");
    QDirIterator it(RF_EXAMPLES_DIR, {"*.REC"}, QDir::Files);
    QStringList paths;
    while (it.hasNext()) paths << it.next();
    paths.sort();
    for (const QString& path : paths) QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void RunToChartProbe::f5ToPaintedChart() {
    QFETCH(QString, path);
    rftest::AppUnderTest app;
    app.window->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get(), 30000));
    QVERIFY(app.window->OpenCaseFile(path));
    // F5 is a shortcut of the window: it acts only once the window is the active one.
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get(), 30000));
    bool ok = false;
    const Press first = PressF5(app, &ok);
    QVERIFY2(ok, "no painted chart after the first F5");
    Press slowest;
    for (int k = 0; k < 4; ++k) {
        const Press p = PressF5(app, &ok);
        QVERIFY2(ok, "no painted chart after F5");
        slowest.ran = std::max(slowest.ran, p.ran);
        slowest.painted = std::max(slowest.painted, p.painted);
    }
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries.front().text.c_str());

    // The model alone, on a copy of the case in a folder of its own.
    qint64 model = 0;
    {
        QTemporaryDir dir;
        const QString here = QDir::currentPath();
        QDir::setCurrent(dir.path());
        rf::CaseData copy = app.c();
        rf::RecordingMessages quiet;
        QElapsedTimer t;
        t.start();
        rfapp::EngineModelRunner()(copy, quiet);
        model = t.elapsed();
        QDir::setCurrent(here);
    }
    // The chart alone: redrawn from the results file and painted.
    qint64 chart = 0;
    {
        rfapp::CaseWindow* cw = app.window->caseWindow();
        QWidget* viewport = cw->Graph()->viewport();
        PaintWatch watch;
        viewport->installEventFilter(&watch);
        QElapsedTimer t;
        t.start();
        cw->ChooseView(2);
        QVERIFY(UntilPainted(viewport, t, watch));
        chart = t.elapsed();
    }
    std::printf("PROBE %-38s first: run %4lld ms, painted %4lld ms; again (slowest of 4): run %4lld ms, "
                "painted %4lld ms; model alone %4lld ms, chart alone %4lld ms; %d records\n",
                qPrintable(QFileInfo(path).fileName()), first.ran, first.painted, slowest.ran, slowest.painted, model,
                chart, app.c().ResultRows);
    std::fflush(stdout);
}

QTEST_MAIN(RunToChartProbe)
#include "run_to_chart_probe_test.moc"
