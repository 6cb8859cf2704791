// The main window's toolbar: tooltips, latching buttons, the banner they clear, the help
// button and the screens the buttons open.

#include <QLabel>
#include <QtTest>

#include "app_test_support.h"
#include "case_window.h"

using rfapp::ToolCommand;

namespace {

// Top-level windows titled `title` that are on screen.
int OpenWindowsTitled(const QString& title) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) ++n;
    return n;
}

void CloseScreens(rfapp::MainWindow* main) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class ToolbarTest : public QObject {
    Q_OBJECT
private slots:
    void tooltipsLeftToRightWithHelpAtTheRightEnd();
    void latchingButtonActsWhenPressedAndReleasesItself();
    void latchedButtonReleasedByAClickDoesNothing();
    void helpActsOnEveryClick();
    void printOffersThePrintDialog();
    void movingOverTheToolbarClearsTheBanner();
    void screensOpenUnderTheirTitles_data();
    void screensOpenUnderTheirTitles();
    void reactionConstantRefusedForSulfuricAcid();
};

void ToolbarTest::tooltipsLeftToRightWithHelpAtTheRightEnd() {
    rftest::AppUnderTest app;
    const QStringList expected{"Open", "Save", "Print", "Run", "Global Options", "Physical Properties",
                               "Stoichiometry", "Rate", "Reaction Constant", "Reactor Spec."};
    QStringList tips;
    int lastX = -1;
    for (int k = 0; k < rfapp::kToolCommandCount - 1; ++k) {
        QToolButton* b = app.Tool(static_cast<ToolCommand>(k));
        tips << b->toolTip();
        QVERIFY(b->isCheckable());
        QVERIFY(b->x() > lastX);
        lastX = b->x();
    }
    QCOMPARE(tips, expected);
    QToolButton* help = app.Tool(ToolCommand::Help);
    QVERIFY(help->toolTip().isEmpty());
    QVERIFY(help->x() > lastX);
    // At the right end: nothing but the margin between it and the toolbar's edge.
    QVERIFY(app.window->toolBar()->width() - (help->x() + help->width()) < 20);
}

void ToolbarTest::latchingButtonActsWhenPressedAndReleasesItself() {
    rftest::AppUnderTest app;
    QToolButton* b = app.Tool(ToolCommand::GlobalOptions);
    app.Click(ToolCommand::GlobalOptions);
    QVERIFY(!b->isChecked());
    QCOMPARE(OpenWindowsTitled("GLOBAL OPTIONS"), 1);
    // Every further click acts again, and the toolbar opens screens without closing others.
    app.Click(ToolCommand::ReactorSpec);
    QVERIFY(!app.Tool(ToolCommand::ReactorSpec)->isChecked());
    QCOMPARE(OpenWindowsTitled("REACTOR SPECIFICATION"), 1);
    QCOMPARE(OpenWindowsTitled("GLOBAL OPTIONS"), 1);
    CloseScreens(app.window.get());
    QCOMPARE(OpenWindowsTitled("GLOBAL OPTIONS"), 0);
    app.Click(ToolCommand::GlobalOptions);
    QCOMPARE(OpenWindowsTitled("GLOBAL OPTIONS"), 1);
    CloseScreens(app.window.get());
}

void ToolbarTest::latchedButtonReleasedByAClickDoesNothing() {
    rftest::AppUnderTest app;
    QToolButton* b = app.Tool(ToolCommand::GlobalOptions);
    b->setChecked(true);  // latched down
    app.Click(ToolCommand::GlobalOptions);
    QVERIFY(!b->isChecked());
    QCOMPARE(OpenWindowsTitled("GLOBAL OPTIONS"), 0);
}

void ToolbarTest::helpActsOnEveryClick() {
    rftest::AppUnderTest app;
    app.window->session().helpFile.clear();
    app.Click(ToolCommand::Help);
    app.Click(ToolCommand::Help);
    QCOMPARE(app.messages.entries.size(), size_t(2));
    QCOMPARE(app.messages.beeps, 2);
}

void ToolbarTest::printOffersThePrintDialog() {
    rftest::AppUnderTest app;
    // As File > Print > Send To Printer: the print dialog; cancelled, nothing is printed.
    app.Click(ToolCommand::Print);
    QCOMPARE(app.dialogs.printSetups, 1);
    QVERIFY(app.messages.entries.empty());
    QVERIFY(app.dialogs.calls.empty());
    QVERIFY(!app.Tool(ToolCommand::Print)->isChecked());
    app.Click(ToolCommand::Print);
    QCOMPARE(app.dialogs.printSetups, 2);
}

void ToolbarTest::movingOverTheToolbarClearsTheBanner() {
    rftest::AppUnderTest app;
    QLabel* banner = app.window->caseWindow()->Banner();
    app.window->caseWindow()->ShowBanner(rfapp::kRunBanner);
    QCOMPARE(banner->text(), QStringLiteral("Calculation in Progress!!"));
    QCOMPARE(banner->font().pointSize(), 12);
    // Moving over the case window leaves it.
    QTest::mouseMove(app.window->caseWindow(), QPoint(50, 100));
    QCOMPARE(banner->text(), QStringLiteral("Calculation in Progress!!"));
    QToolButton* run = app.Tool(ToolCommand::Rate);
    QTest::mouseMove(run, run->rect().center());
    QTRY_VERIFY(banner->text().isEmpty());

    // The toolbar's empty stretch counts as well.
    app.window->caseWindow()->ShowBanner(rfapp::kRunBanner);
    QTest::mouseMove(app.window->caseWindow(), QPoint(60, 120));
    QWidget* toolbar = app.window->toolBar();
    QTest::mouseMove(toolbar, QPoint(toolbar->width() / 2 + 40, toolbar->height() / 2));
    QTRY_VERIFY(banner->text().isEmpty());
}

void ToolbarTest::screensOpenUnderTheirTitles_data() {
    QTest::addColumn<int>("phaseR");
    QTest::addColumn<int>("recType");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    auto row = [](const char* name, int p, int r, ToolCommand k, const char* t) {
        QTest::newRow(name) << p << r << static_cast<int>(k) << QString::fromLatin1(t);
    };
    row("global options", 1, 1, ToolCommand::GlobalOptions, "GLOBAL OPTIONS");
    row("physical properties", 1, 1, ToolCommand::PhysicalProperties, "REACTANT PROPERTIES");
    row("stoichiometry", 1, 1, ToolCommand::Stoichiometry, "REACTIONS");
    row("stoichiometry sulfuric acid", 3, 12, ToolCommand::Stoichiometry, "REACTIONS");
    row("stoichiometry alkylation", 4, 12, ToolCommand::Stoichiometry,
        "Reactions in Alkylation Process with Mixed Olefins");
    row("rate", 1, 1, ToolCommand::Rate, "REACTION RATE 1");
    row("rate fixed bed", 4, 1, ToolCommand::Rate, "REACTION RATE 1");
    row("rate sulfuric acid", 3, 12, ToolCommand::Rate, "Rate Law- Sulfuric Acid Process");
    row("rate alkylation", 4, 12, ToolCommand::Rate, "Rate Law- Alkylation Process");
    row("reaction constant", 1, 1, ToolCommand::ReactionConstant, "REACTION CONSTANT");
    row("reaction constant alkylation", 4, 12, ToolCommand::ReactionConstant, "REACTION CONSTANT");
    row("reactor spec", 1, 1, ToolCommand::ReactorSpec, "REACTOR SPECIFICATION");
}

void ToolbarTest::screensOpenUnderTheirTitles() {
    QFETCH(int, phaseR);
    QFETCH(int, recType);
    QFETCH(int, command);
    QFETCH(QString, title);
    rftest::AppUnderTest app;
    app.c().Phase_R = static_cast<std::int16_t>(phaseR);
    app.c().rec_type = static_cast<std::int16_t>(recType);
    app.Click(static_cast<ToolCommand>(command));
    QCOMPARE(OpenWindowsTitled(title), 1);
    QVERIFY(app.messages.entries.empty());
    CloseScreens(app.window.get());
}

void ToolbarTest::reactionConstantRefusedForSulfuricAcid() {
    rftest::AppUnderTest app;
    app.window->menus()->ReactionAction(3)->trigger();
    app.window->menus()->TypeAction(rf::TypeEntry::TP)->trigger();
    const int before = static_cast<int>(QApplication::topLevelWidgets().size());
    app.Click(ToolCommand::ReactionConstant);
    QCOMPARE(app.messages.entries.size(), size_t(1));
    const auto& m = app.messages.entries[0];
    QCOMPARE(m.text, std::string("Rate Constants have already been plugged in!"));
    QCOMPARE(m.title, std::string("Kivrel"));
    QVERIFY(m.icon == rf::MessageIcon::Warning);
    QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), before);
    QCOMPARE(OpenWindowsTitled("REACTION CONSTANT"), 0);
}

QTEST_MAIN(ToolbarTest)
#include "toolbar_test.moc"
