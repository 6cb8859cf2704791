// Every example case opens through the toolbar and runs cleanly in the desktop program:
// no message, and a graph with a curve per species.

#include <QDirIterator>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <QtTest>

#include "app_test_support.h"
#include "case_window.h"
#include "results_graph_view.h"

class ExamplesTest : public QObject {
    Q_OBJECT
private slots:
    void exampleRunsAndDrawsItsGraph_data();
    void exampleRunsAndDrawsItsGraph();
};

void ExamplesTest::exampleRunsAndDrawsItsGraph_data() {
    QTest::addColumn<QString>("path");
    QDirIterator it(RF_EXAMPLES_DIR, {"*.REC", "*.rec"}, QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        ++n;
    }
    if (n == 0) QTest::newRow("no examples yet") << QString();
}

void ExamplesTest::exampleRunsAndDrawsItsGraph() {
    QFETCH(QString, path);
    if (path.isEmpty()) QSKIP("the examples folder holds no case files");
    rftest::AppUnderTest app;
    app.dialogs.answers.push_back(path);
    app.Click(rfapp::ToolCommand::Open);
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    app.Click(rfapp::ToolCommand::Run);
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    QCOMPARE(app.c().RunAborted, 0);
    QVERIFY(app.window->caseWindow()->Graph()->isVisible());
    const rfapp::ResultsGraphView* graph = app.window->caseWindow()->Graph();
    QVERIFY(!graph->Curves().isEmpty());
    // A two-phase model's gas curves are read on a right-hand axis in the gas's units; every
    // other curve on the left one.
    for (QLineSeries* curve : graph->Curves()) {
        const bool gas = curve->name().endsWith(QStringLiteral("-gas"));
        bool onRight = false;
        for (QAbstractAxis* a : curve->attachedAxes()) onRight = onRight || a->alignment() == Qt::AlignRight;
        QCOMPARE(onRight, gas);
    }
    const QList<QLineSeries*> curves = graph->Curves();
    const bool anyGas = std::any_of(curves.begin(), curves.end(),
                                    [](QLineSeries* s) { return s->name().endsWith(QStringLiteral("-gas")); });
    QCOMPARE(graph->RightTitle().startsWith(QStringLiteral("Gas,")), anyGas);
}

QTEST_MAIN(ExamplesTest)
#include "examples_test.moc"
