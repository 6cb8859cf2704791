// Opening a screen and leaving it untouched never changes a case that passes the screen's
// own checks.  For every example: open it, then open each input screen its reaction class
// and reactor type can reach (the toolbar's screens, the screens behind their own buttons,
// and every usable picture button of the Reactor Spec. hub), press the screen's exit button
// without typing, and compare the case file text the engine writes before and after.
// Runs at a real display (run_on_display.sh: Xvfb, xcb platform).
#include <QAbstractButton>
#include <QDirIterator>
#include <QTableWidget>
#include <QtTest>

#include <set>

#include "app_test_support.h"
#include "casefile/case_file.h"

using rfapp::ToolCommand;

namespace {

std::set<QWidget*> VisibleTopLevels() {
    std::set<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out.insert(w);
    return out;
}

// The one top-level window that showed since `before`, if any.
QWidget* NewWindow(const std::set<QWidget*>& before) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.count(w)) return w;
    return nullptr;
}

// The line where two case texts first differ, with the line before it for context.
QString Messages(const rf::RecordingMessages& m) {
    QStringList out;
    for (const auto& e : m.entries) out << QString::fromStdString(e.text);
    return out.join("; ");
}

QString FirstDifference(const std::string& before, const std::string& after) {
    const QStringList a = QString::fromStdString(before).split('\n');
    const QStringList b = QString::fromStdString(after).split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<end>");
        const QString y = i < b.size() ? b[i] : QStringLiteral("<end>");
        if (x != y)
            return QString("line %1 (after \"%2\"): \"%3\" became \"%4\"")
                .arg(i + 1)
                .arg(i > 0 ? a[i - 1] : QString())
                .arg(x, y);
    }
    return {};
}

QAbstractButton* ExitButton(QWidget* screen) {
    auto* exit = screen->findChild<QAbstractButton*>("EXIT");
    return exit ? exit : screen->findChild<QAbstractButton*>("exitButton");
}

class Walk {
public:
    explicit Walk(rftest::AppUnderTest& app) : app_(app) {}
    QStringList changed;   // "screen: first difference"
    QStringList problems;  // screens that did not open or close as a person expects
    QStringList visited;

    // Opens a screen with `press`, then its sub-screens, then leaves it by its exit button.
    // `inside` names buttons of the screen that open further screens.
    void Visit(const QString& path, const std::function<void()>& press, const QStringList& inside = {}) {
        const std::set<QWidget*> before = VisibleTopLevels();
        const std::string textBefore = rf::CaseFileText(app_.c());
        press();
        QWidget* screen = NewWindow(before);
        if (!screen) {
            problems << path + ": no window opened";
            return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        const QString name = path + " (" + screen->objectName() + ")";
        visited << name;
        Compare(name + " on opening", textBefore);
        for (const QString& button : inside) {
            auto* b = screen->findChild<QAbstractButton*>(button);
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            Visit(name + " > " + button, [b] { QTest::mouseClick(b, Qt::LeftButton); });
        }
        QAbstractButton* exit = ExitButton(screen);
        if (!exit) {
            problems << name + ": no exit button";
            screen->close();
            return;
        }
        const QPointer<QWidget> alive(screen);
        QTest::mouseClick(exit, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (alive && alive->isVisible()) problems << name + ": stayed open after its exit button";
        Compare(name, textBefore);
    }

private:
    void Compare(const QString& name, const std::string& before) {
        const std::string after = rf::CaseFileText(app_.c());
        if (after != before) changed << name + ": " + FirstDifference(before, after);
    }
    rftest::AppUnderTest& app_;
};

}  // namespace

class UntouchedScreensTest : public QObject {
    Q_OBJECT
private slots:
    void everyScreenLeavesTheExampleUnchanged_data();
    void everyScreenLeavesTheExampleUnchanged();
    void componentHeadingsShowWhole_data() { everyScreenLeavesTheExampleUnchanged_data(); }
    void componentHeadingsShowWhole();
};

void UntouchedScreensTest::everyScreenLeavesTheExampleUnchanged_data() {
    QTest::addColumn<QString>("path");
    QDirIterator it(RF_EXAMPLES_DIR, {"*.REC"}, QDir::Files);
    QStringList paths;
    while (it.hasNext()) paths << it.next();
    paths.sort();
    QVERIFY(!paths.isEmpty());
    for (const QString& path : paths) QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void UntouchedScreensTest::everyScreenLeavesTheExampleUnchanged() {
    QFETCH(QString, path);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    rftest::AppUnderTest app;
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
    QVERIFY(app.window->OpenCaseFile(path));
    QVERIFY2(app.messages.entries.empty(), qPrintable(Messages(app.messages)));
    const bool sulfuricAcid = app.c().Phase_R == 3 && app.c().rec_type == 12;
    const std::string opened = rf::CaseFileText(app.c());

    Walk walk(app);
    auto tool = [&](ToolCommand k) { return [&app, k] { app.Click(k); }; };
    walk.Visit("Global Options", tool(ToolCommand::GlobalOptions));
    walk.Visit("Physical Properties", tool(ToolCommand::PhysicalProperties));
    walk.Visit("Stoichiometry", tool(ToolCommand::Stoichiometry), {"DISPLAY"});
    walk.Visit("Rate", tool(ToolCommand::Rate), {"RateOptions"});
    if (!sulfuricAcid) walk.Visit("Reaction Constant", tool(ToolCommand::ReactionConstant));
    walk.Visit("Reactor Spec.", tool(ToolCommand::ReactorSpec),
               {"feedButton", "catalystButton", "heatButton", "massButton"});

    QVERIFY2(app.messages.entries.empty(), qPrintable("a message: " + Messages(app.messages)));
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join("\n")));
    QVERIFY2(walk.changed.isEmpty(), qPrintable(walk.changed.join("\n") + "\nscreens walked: " + walk.visited.join(", ")));
    QCOMPARE(rf::CaseFileText(app.c()), opened);
    // The hub's picture buttons reached at least the feed screen.
    QVERIFY2(walk.visited.filter("feedButton").size() == 1, qPrintable(walk.visited.join(", ")));
}

// The properties grid opens with every column in sight: a column half out of the window
// showed its heading cut ("Henry's Cons").
void UntouchedScreensTest::componentHeadingsShowWhole() {
    QFETCH(QString, path);
    rftest::AppUnderTest app;
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
    QVERIFY(app.window->OpenCaseFile(path));
    const std::set<QWidget*> before = VisibleTopLevels();
    app.Click(ToolCommand::PhysicalProperties);
    QWidget* screen = NewWindow(before);
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    auto* grid = screen->findChild<QTableWidget*>("Grid");
    QVERIFY(grid);
    for (int col = 0; col < grid->columnCount(); ++col) {
        if (grid->isColumnHidden(col)) continue;
        const int right = grid->columnViewportPosition(col) + grid->columnWidth(col);
        QVERIFY2(right <= grid->viewport()->width(),
                 qPrintable(QString("column \"%1\" ends at %2 of %3 pixels")
                                .arg(grid->horizontalHeaderItem(col)->text())
                                .arg(right)
                                .arg(grid->viewport()->width())));
    }
    screen->close();
}

QTEST_MAIN(UntouchedScreensTest)
#include "untouched_screens_test.moc"
