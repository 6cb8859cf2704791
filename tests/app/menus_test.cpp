// The case window's menus on the main window's menu bar: captions, check marks,
// visibility and enabled state for every reaction class, driven through the real actions.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QtTest>

#include "app_test_support.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "result_panels.h"
#include "results_graph_view.h"
#include "results_grid_view.h"

using rf::TypeEntry;
using rfapp::FileCommand;

namespace {

QStringList Captions(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void menuBarShowsFileReactionAndTypeButNeverMode();
    void fileMenuCaptions();
    void reactionMenuCaptions();
    void everyClassShowsItsReactorTypes_data();
    void everyClassShowsItsReactorTypes();
    void processEntryIsHiddenOutsideTheCatalyticClasses();
    void secondTypeMakesTheCaseIsothermalAndSaysSo();
    void secondTypeShowsIsothermalOnAnOpenOptionsScreen();
    void typeEntriesSelectTheirReactorType();
    void classChoiceResetsTheTypeToTheFirst();
    void caseFileWithTypeZeroShowsFirstTypeChecked();
    void everySelectionHidesTheResultViews();
    void partialPressureCaseOffersPartPress();
};

void MenusTest::menuBarShowsFileReactionAndTypeButNeverMode() {
    rftest::AppUnderTest app;
    QStringList visible;
    for (QAction* a : app.window->menuBar()->actions())
        if (a->isVisible()) visible << a->text();
    QCOMPARE(visible, (QStringList{"&File", "&Reaction", "Reactor &Type", "&View", "Res&ults"}));
    QMenu* mode = app.window->menus()->ModeMenu();
    QCOMPARE(mode->title(), QStringLiteral("&Mode"));
    QVERIFY(!mode->menuAction()->isVisible());
    QCOMPARE(Captions(mode),
             (QStringList{"&Reactor Sizing", "&Reactor Processing", "&Thermodynamics", "&Kinetics"}));
    QVERIFY(app.window->menus()->ModeAction(1)->isChecked());
    QCOMPARE(app.c().Mode, 1);
}

void MenusTest::fileMenuCaptions() {
    rftest::AppUnderTest app;
    QMenu* file = app.window->menus()->FileMenu();
    QCOMPARE(Captions(file),
             (QStringList{"&New", "&Open", "&Save", "Save &As", "&Print", "Export to &GAMS", "&End"}));
    QMenu* print = file->actions().at(4)->menu();
    QVERIFY(print);
    QCOMPARE(Captions(print), (QStringList{"Send To &Printer", "Send To &File"}));
}

void MenusTest::reactionMenuCaptions() {
    rftest::AppUnderTest app;
    QCOMPARE(Captions(app.window->menus()->ReactionMenu()),
             (QStringList{"&Gas Homogeneous", "&Liquid Homogeneous", "-", "&Catalytic Gas", "&Catalytic Liquid", "-",
                          "&Gas-Liquid", "-", "Catalytic Gas-Liquid"}));
}

void MenusTest::everyClassShowsItsReactorTypes_data() {
    QTest::addColumn<int>("phaseR");
    QTest::addColumn<QStringList>("shownCaptions");  // visible type entries, menu order, TP included
    QTest::addColumn<bool>("processEnabled");
    QTest::newRow("gas homogeneous") << 1 << QStringList{"Plug Flow", "CSTR", "Batch"}
                                     << false;
    QTest::newRow("liquid homogeneous") << 2
                                        << QStringList{"Plug Flow", "CSTR", "Batch"}
                                        << false;
    QTest::newRow("catalytic gas") << 3 << QStringList{"Fixed-Bed", "Sulfuric Acid Production", "Fluidized-Bed"}
                                   << true;
    QTest::newRow("catalytic liquid") << 4 << QStringList{"Fixed-Bed", "Alkylation", "Fluidized-Bed"} << true;
    QTest::newRow("gas-liquid") << 5 << QStringList{"CSTR", "Packed-Column"} << false;
    QTest::newRow("catalytic gas-liquid")
        << 6
        << QStringList{"Trickle-Bed", "Fixed Bubble-Bed", "CSTR Slurry",
                       "Semi-Batch Slurry", "3-Phase Fluidized-Bed"}
        << false;
}

void MenusTest::everyClassShowsItsReactorTypes() {
    QFETCH(int, phaseR);
    QFETCH(QStringList, shownCaptions);
    QFETCH(bool, processEnabled);
    rftest::AppUnderTest app;
    rfapp::CaseMenus* menus = app.window->menus();
    menus->ReactionAction(phaseR)->trigger();

    QCOMPARE(app.c().Phase_R, phaseR);
    for (int k = 1; k <= 6; ++k) QCOMPARE(menus->ReactionAction(k)->isChecked(), k == phaseR);
    QStringList shown;
    for (QAction* a : menus->TypeMenu()->actions())
        if (a->isVisible()) shown << a->text();
    QCOMPARE(shown, shownCaptions);
    QCOMPARE(menus->TypeAction(TypeEntry::TP)->isEnabled(), processEnabled);
    QVERIFY(!menus->TypeAction(TypeEntry::T6)->isVisible());
    QVERIFY(menus->TypeAction(TypeEntry::T1)->isChecked());
    QVERIFY(!menus->TypeAction(TypeEntry::TP)->isChecked());
}

void MenusTest::processEntryIsHiddenOutsideTheCatalyticClasses() {
    rftest::AppUnderTest app;
    rfapp::CaseMenus* menus = app.window->menus();
    menus->ReactionAction(4)->trigger();  // "&Catalytic Liquid"
    QCOMPARE(menus->TypeAction(TypeEntry::TP)->text(), QStringLiteral("Alkylation"));
    menus->ReactionAction(1)->trigger();  // "&Gas Homogeneous": no greyed "Alkylation" left over
    QAction* tp = menus->TypeAction(TypeEntry::TP);
    QVERIFY(!tp->isEnabled());
    QVERIFY(!tp->isVisible());
    menus->ReactionAction(3)->trigger();
    QCOMPARE(tp->text(), QStringLiteral("Sulfuric Acid Production"));
    QVERIFY(tp->isVisible() && tp->isEnabled());
}

void MenusTest::secondTypeMakesTheCaseIsothermalAndSaysSo() {
    // An energy balance the user chose is not dropped without a word; an isothermal case
    // hears nothing.
    for (int phaseR = 1; phaseR <= 6; ++phaseR) {
        for (const std::int16_t energy : {rf::kNonAdiabatic, rf::kNonIsothermal, rf::kIsothermal}) {
            rftest::AppUnderTest app;
            rfapp::CaseMenus* menus = app.window->menus();
            menus->ReactionAction(phaseR)->trigger();
            app.c().EnergyModel = energy;
            menus->TypeAction(TypeEntry::T2)->trigger();
            QCOMPARE(app.c().EnergyModel, rf::kIsothermal);
            QCOMPARE(app.c().rec_type, 2);
            QVERIFY(menus->TypeAction(TypeEntry::T2)->isChecked());
            QVERIFY(!menus->TypeAction(TypeEntry::T1)->isChecked());
            if (energy == rf::kIsothermal) {
                QVERIFY(app.messages.entries.empty());
                continue;
            }
            QCOMPARE(app.messages.entries.size(), std::size_t(1));
            const QString text = QString::fromStdString(app.messages.entries[0].text);
            QString type = menus->TypeAction(TypeEntry::T2)->text();
            type.remove(QLatin1Char('&'));
            QVERIFY2(text.startsWith("Choosing " + type + " sets the energy balance to ISOTHERMAL (it was " +
                                     (energy == rf::kNonAdiabatic ? "NON-ADIABATIC" : "NON-ISOTHERMAL") + ")."),
                     qPrintable(text));
        }
    }
}

void MenusTest::secondTypeShowsIsothermalOnAnOpenOptionsScreen() {
    rftest::AppUnderTest app;
    app.c().EnergyModel = rf::kNonIsothermal;
    app.Click(rfapp::ToolCommand::GlobalOptions);
    QWidget* options = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "GLOBAL OPTIONS") options = w;
    QVERIFY(options);
    QComboBox* energy = nullptr;
    for (QComboBox* box : options->findChildren<QComboBox*>())
        if (box->findText("ISOTHERMAL") >= 0) energy = box;
    QVERIFY(energy);
    QCOMPARE(energy->currentText(), QStringLiteral("NON-ISOTHERMAL"));
    app.window->menus()->TypeAction(TypeEntry::T2)->trigger();
    QCOMPARE(energy->currentText(), QStringLiteral("ISOTHERMAL"));
    QCOMPARE(app.c().EnergyModel, rf::kIsothermal);
    options->close();
}

void MenusTest::typeEntriesSelectTheirReactorType() {
    rftest::AppUnderTest app;
    rfapp::CaseMenus* menus = app.window->menus();
    menus->ReactionAction(3)->trigger();
    menus->TypeAction(TypeEntry::TP)->trigger();
    QCOMPARE(app.c().rec_type, 12);
    QVERIFY(menus->TypeAction(TypeEntry::TP)->isChecked());
    QVERIFY(!menus->TypeAction(TypeEntry::T1)->isChecked());
    menus->ReactionAction(6)->trigger();
    menus->TypeAction(TypeEntry::T4)->trigger();
    QCOMPARE(app.c().rec_type, 4);
    QVERIFY(menus->TypeAction(TypeEntry::T4)->isChecked());
    // A checked entry chosen again stays checked.
    menus->TypeAction(TypeEntry::T4)->trigger();
    QVERIFY(menus->TypeAction(TypeEntry::T4)->isChecked());
}

void MenusTest::classChoiceResetsTheTypeToTheFirst() {
    rftest::AppUnderTest app;
    rfapp::CaseMenus* menus = app.window->menus();
    menus->ReactionAction(3)->trigger();
    menus->TypeAction(TypeEntry::TP)->trigger();
    menus->ReactionAction(3)->trigger();
    QCOMPARE(app.c().rec_type, 1);
    QVERIFY(menus->TypeAction(TypeEntry::T1)->isChecked());
    QVERIFY(!menus->TypeAction(TypeEntry::TP)->isChecked());
}

void MenusTest::caseFileWithTypeZeroShowsFirstTypeChecked() {
    rftest::AppUnderTest app;
    rf::CaseData saved;
    rf::SetStartupValues(saved);
    rf::NewCase(saved);
    saved.Phase_R = 3;
    saved.rec_type = 0;
    const QString path = app.Path("TYPEZERO.REC");
    rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(saved)));

    app.dialogs.answers.push_back(path);
    app.window->menus()->FileAction(FileCommand::Open)->trigger();
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    QCOMPARE(app.c().Phase_R, 3);
    QCOMPARE(app.c().rec_type, 1);
    QVERIFY(app.window->menus()->TypeAction(TypeEntry::T1)->isChecked());
    QVERIFY(app.window->menus()->ReactionAction(3)->isChecked());
    QCOMPARE(app.window->menus()->TypeAction(TypeEntry::T1)->text(), QStringLiteral("Fixed-Bed"));
}

void MenusTest::everySelectionHidesTheResultViews() {
    rftest::AppUnderTest app;
    rfapp::CaseWindow* cw = app.window->caseWindow();
    auto showViews = [&] {
        cw->Views()->show();
        cw->Display()->show();
        cw->Grid()->show();
        cw->Graph()->show();
    };
    auto allHidden = [&] {
        return !cw->Views()->isVisible() && !cw->Display()->isVisible() && !cw->Grid()->isVisible() &&
               !cw->Graph()->isVisible();
    };
    rfapp::CaseMenus* menus = app.window->menus();
    showViews();
    menus->ReactionAction(2)->trigger();
    QVERIFY(allHidden());
    showViews();
    menus->TypeAction(TypeEntry::T3)->trigger();
    QVERIFY(allHidden());
    showViews();
    menus->ModeAction(2)->trigger();
    QVERIFY(allHidden());
    QCOMPARE(app.c().Mode, 2);
}

void MenusTest::partialPressureCaseOffersPartPress() {
    rftest::AppUnderTest app;
    app.c().DataType = rf::Tagged(2);
    app.window->menus()->ReactionAction(1)->trigger();
    QCOMPARE(app.window->caseWindow()->Display()->VariableOption(2)->text(), QStringLiteral("Part.Press"));
    app.c().DataType = rf::Tagged(1);
    app.window->menus()->ReactionAction(1)->trigger();
    QCOMPARE(app.window->caseWindow()->Display()->VariableOption(2)->text(), QStringLiteral("Conc."));
    // Every selection recomputes the menus, the study-mode entries included, so each one
    // brings the caption in line with the data type.
    app.c().DataType = rf::Tagged(2);
    app.window->menus()->ModeAction(1)->trigger();
    QCOMPARE(app.window->caseWindow()->Display()->VariableOption(2)->text(), QStringLiteral("Part.Press"));
    app.c().DataType = rf::Tagged(1);
    app.window->menus()->TypeAction(TypeEntry::T3)->trigger();
    QCOMPARE(app.window->caseWindow()->Display()->VariableOption(2)->text(), QStringLiteral("Conc."));
}

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
