// What a person expects of any desktop program: the usual keys for the file commands,
// F1 for help and F5 for Run, a window that comes back where it was left, and a main
// window that cannot be shrunk until its controls overlap.

#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "app_paths.h"
#include "app_test_support.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "help_window.h"

namespace {

enum class Effect { NewCase, OpenDialog, SaveToFile, SaveAsDialog, End, Help, Run };

}  // namespace

Q_DECLARE_METATYPE(Effect)

class DesktopHabitsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { rftest::QuietOffscreen(); }
    void keysReachTheirCommands_data();
    void keysReachTheirCommands();
    void windowComesBackWhereItWasLeft();
    void firstStartTakesThreeQuartersOfTheScreen();
    void mainWindowKeepsItsControlsApart();
};

void DesktopHabitsTest::keysReachTheirCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Effect>("effect");
    QTest::newRow("Ctrl+N") << QKeySequence("Ctrl+N") << Effect::NewCase;
    QTest::newRow("Ctrl+O") << QKeySequence("Ctrl+O") << Effect::OpenDialog;
    QTest::newRow("Ctrl+S") << QKeySequence("Ctrl+S") << Effect::SaveToFile;
    QTest::newRow("Ctrl+Shift+S") << QKeySequence("Ctrl+Shift+S") << Effect::SaveAsDialog;
    QTest::newRow("Ctrl+Q") << QKeySequence("Ctrl+Q") << Effect::End;
    QTest::newRow("F1") << QKeySequence("F1") << Effect::Help;
    QTest::newRow("F5") << QKeySequence("F5") << Effect::Run;
}

void DesktopHabitsTest::keysReachTheirCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(Effect, effect);
    rftest::AppUnderTest app;
    // A case from a file of its own, so that New and Save have something to show.
    const QString path = app.Path("CASE.REC");
    app.c().CaseFilePath = path.toStdString();
    app.c().Inlet_temp = 150;
    rf::Write_Data(app.c(), app.messages);
    app.window->setWindowTitle("REACTOR FLOWSHEET    " + path);
    rftest::WriteAll(app.Path("ZOdivezarIdu.hlp"), "<h1>Help</h1>");
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));

    app.c().Inlet_temp = 160;  // an edit, so Save has something to write
    app.dialogs.saveChoices = {rfapp::SaveChoice::Discard};
    QTest::keySequence(app.window.get(), keys);

    switch (effect) {
    case Effect::NewCase:
        QCOMPARE(app.window->windowTitle(), QStringLiteral("Reactor Flowsheet"));
        QCOMPARE(app.c().Inlet_temp, 77.0f);
        break;
    case Effect::OpenDialog:
        QCOMPARE(app.dialogs.calls.size(), size_t(1));
        QVERIFY(!app.dialogs.calls[0].save);
        break;
    case Effect::SaveToFile: {
        rf::CaseData saved;
        saved.CaseFilePath = path.toStdString();
        rf::Read_Data(saved);
        QCOMPARE(saved.Inlet_temp, 160.0f);
        QVERIFY(app.dialogs.calls.empty());
        break;
    }
    case Effect::SaveAsDialog:
        QCOMPARE(app.dialogs.calls.size(), size_t(1));
        QVERIFY(app.dialogs.calls[0].save);
        break;
    case Effect::End:
        QCOMPARE(app.endRequests, 1);
        break;
    case Effect::Help:
        QVERIFY(app.window->helpWindow() && app.window->helpWindow()->isVisible());
        break;
    case Effect::Run:
        QVERIFY(app.window->caseWindow()->Banner()->text().isEmpty());  // up only while the model runs
        QCOMPARE(app.c().ModelTag, std::string("PFR_GAS"));
        break;
    }
}

void DesktopHabitsTest::windowComesBackWhereItWasLeft() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("place.ini"), QSettings::IniFormat);
    rftest::AppUnderTest first;
    first.window->resize(900, 640);
    first.window->move(40, 30);
    const QRect left = first.window->geometry();
    rfapp::SaveWindowPlace(first.window.get(), settings);
    settings.sync();

    QSettings again(dir.filePath("place.ini"), QSettings::IniFormat);
    rftest::AppUnderTest second;
    QVERIFY(second.window->size() != left.size());
    rfapp::RestoreWindowPlace(second.window.get(), again);
    QCOMPARE(second.window->size(), left.size());
    QCOMPARE(second.window->geometry().topLeft(), left.topLeft());
}

void DesktopHabitsTest::firstStartTakesThreeQuartersOfTheScreen() {
    QTemporaryDir dir;
    QSettings empty(dir.filePath("none.ini"), QSettings::IniFormat);
    rftest::AppUnderTest app;
    rfapp::RestoreWindowPlace(app.window.get(), empty);
    const QRect room = app.window->screen()->availableGeometry();
    const QSize least = app.window->minimumSize();
    QCOMPARE(app.window->width(), std::max(room.width() * 3 / 4, least.width()));
    QCOMPARE(app.window->height(), std::max(room.height() * 3 / 4, least.height()));
    QVERIFY(room.contains(app.window->geometry().center()));
}

// At 400 x 300 the toolbar, the panels and the views lay over each other: the window
// stops at the size its laid-out controls need.
void DesktopHabitsTest::mainWindowKeepsItsControlsApart() {
    rftest::AppUnderTest app;
    app.window->resize(400, 300);
    QCoreApplication::processEvents();
    const QSize least = app.window->minimumSize();
    QVERIFY(app.window->width() >= least.width() && app.window->height() >= least.height());
    QVERIFY2(least.width() > 400 || least.height() > 300, "no size is too small for the window");
    // Every toolbar button stays in view at the least size.
    app.window->resize(least);
    QCoreApplication::processEvents();
    auto* bar = app.window->toolBar();
    for (int k = 0; k < rfapp::kToolCommandCount; ++k) {
        QToolButton* b = bar->Button(static_cast<rfapp::ToolCommand>(k));
        QVERIFY2(b->isVisible() && bar->rect().contains(b->geometry()), qPrintable(b->objectName()));
    }
}

QTEST_MAIN(DesktopHabitsTest)
#include "desktop_habits_test.moc"
