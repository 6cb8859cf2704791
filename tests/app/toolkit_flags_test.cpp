// The window toolkit raises floating-point flags as it handles events (painting, fonts,
// layout), and the flags are process-wide.  Here every event the program handles raises
// invalid, divide-by-zero and overflow, as a real display does at its worst: every example
// must still open, run to the results the engine writes from clear flags, and show its
// views without a message, and every screen must store what is typed.

#include <QDirIterator>
#include <QRadioButton>
#include <QtTest>

#include <cfenv>

#include "app_test_support.h"
#include "run/run_dispatch.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "result_panels.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screen_walk.h"

namespace {

// Raises the three flags the checked stores read on every event of the program.
class FlagRaisingToolkit : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++events;
        std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        return false;
    }
};

QString FirstMessage(const rf::RecordingMessages& m) {
    return m.entries.empty() ? QString() : QString::fromStdString(m.entries[0].text);
}

// The results file the engine writes for the case from clear flags, without the program.
QByteArray ResultsFromClearFlags(const QString& example, const QString& folder) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    c->CaseFilePath = example.toStdString();
    rf::Read_Data(*c);
    c->ResultsDir = folder.toStdString();
    rf::RecordingMessages quiet;
    rf::RunModel(*c, quiet);
    return rftest::ReadAll(QDir(folder).filePath(QString::fromStdString(c->ModelTag)));
}

}  // namespace

class ToolkitFlagsTest : public QObject {
    Q_OBJECT
    FlagRaisingToolkit toolkit_;
private slots:
    void initTestCase() { qApp->installEventFilter(&toolkit_); }
    void cleanupTestCase() { qApp->removeEventFilter(&toolkit_); }
    void exampleOpensRunsAndShows_data();
    void exampleOpensRunsAndShows();
    void everyScreenStoresWhatIsTyped();
};

void ToolkitFlagsTest::exampleOpensRunsAndShows_data() {
    QTest::addColumn<QString>("path");
    QDirIterator it(RF_EXAMPLES_DIR, {"*.REC", "*.rec"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
}

void ToolkitFlagsTest::exampleOpensRunsAndShows() {
    QFETCH(QString, path);
    rftest::AppUnderTest app;
    const int eventsBefore = toolkit_.events;
    for (const bool fromMenu : {false, true}) {
        app.dialogs.answers.push_back(path);
        if (fromMenu)
            app.window->menus()->FileAction(rfapp::FileCommand::Open)->trigger();
        else
            app.Click(rfapp::ToolCommand::Open);
        QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app.messages)));
        QCOMPARE(QString::fromStdString(app.c().CaseFilePath), path);
    }
    app.Click(rfapp::ToolCommand::Run);
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app.messages)));
    QVERIFY(app.window->caseWindow()->Graph()->isVisible());
    QVERIFY(!app.window->caseWindow()->Graph()->Curves().isEmpty());

    QTemporaryDir clear;
    const QByteArray expected = ResultsFromClearFlags(path, clear.path());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(rftest::ReadAll(app.Path(QString::fromStdString(app.c().ModelTag))), expected);

    rfapp::CaseWindow* cw = app.window->caseWindow();
    QTest::mouseClick(cw->Views()->GridOption(), Qt::LeftButton);
    QVERIFY(cw->Grid()->isVisible());
    for (int variable = 0; variable <= 3; ++variable) cw->ChooseVariable(variable);
    QTest::mouseClick(cw->Views()->GraphsOption(), Qt::LeftButton);
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app.messages)));
    QVERIFY2(toolkit_.events > eventsBefore + 20, "the toolkit handled next to no events");
}

void ToolkitFlagsTest::everyScreenStoresWhatIsTyped() {
    rftest::AppUnderTest app;
    rftest::TypeIntoEveryScreenGroup(*app.window);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app.messages)));
}

QTEST_MAIN(ToolkitFlagsTest)
#include "toolkit_flags_test.moc"
