#pragma once
// A walk over every input-screen group as a person makes it: the class and type from the
// menus, each screen from the toolbar or the Reactor Spec. hub, a number typed key by key
// into one of its fields, the screen's own exit button.  After each typed number the case
// must hold it.  Shared by the desktop tests that run on the offscreen platform and at a
// real display.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>

#include "main_window.h"
#include "screens/component_screen.h"

namespace rftest {

// The visible top-level window with this object name, if one is open.
inline QWidget* OpenWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Chooses menu > entry by its caption, as a click on it does.
inline void ChooseMenuEntry(rfapp::MainWindow& window, const QString& menuTitle, const QString& entry) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text() != menuTitle || !top->menu()) continue;
        for (QAction* a : top->menu()->actions())
            if (a->text() == entry && a->isVisible() && a->isEnabled()) {
                a->trigger();
                return;
            }
    }
    QFAIL(qPrintable("no menu entry " + menuTitle + " > " + entry));
}

inline QWidget* PressToolbar(rfapp::MainWindow& window, rfapp::ToolCommand command, const QString& screen) {
    QTest::mouseClick(window.toolBar()->Button(command), Qt::LeftButton);
    return OpenWindow(screen);
}

inline QWidget* PressButton(QWidget* owner, const QString& button, const QString& screen) {
    auto* b = owner ? owner->findChild<QAbstractButton*>(button) : nullptr;
    if (!b || !b->isEnabled()) return nullptr;
    QTest::mouseClick(b, Qt::LeftButton);
    return OpenWindow(screen);
}

// The screen's own exit button; the window must then be gone.
inline void PressExit(QWidget* screen) {
    QVERIFY(screen);
    const QString name = screen->objectName();
    auto* exit = screen->findChild<QAbstractButton*>("EXIT");
    if (!exit) exit = screen->findChild<QAbstractButton*>("exitButton");
    QVERIFY2(exit, qPrintable(name));
    QTest::mouseClick(exit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!OpenWindow(name), qPrintable(name + " stayed open"));
}

// Clicks the field, chooses its whole text and types the new one key by key.
inline void TypeNumber(QWidget* screen, const QString& field, const QString& text) {
    QVERIFY2(screen, qPrintable("no screen for " + field));
    auto* f = screen->findChild<QLineEdit*>(field);
    QVERIFY2(f && f->isVisible() && f->isEnabled(), qPrintable(screen->objectName() + " " + field));
    QTest::mouseClick(f, Qt::LeftButton);
    f->selectAll();
    QTest::keyClicks(f, text);
    QCOMPARE(f->text(), text);
}

// Where the keyboard is in the window (whether or not the window is the active one).
inline QWidget* KeyboardIn(QWidget* window) {
    QWidget* w = window->focusWidget();
    return w ? w : window;
}

// Clicks cell (row, col) of the component grid and types as a person does: the keys go
// wherever the keyboard is.
inline void TypeIntoCell(QWidget* screen, int row, int col, const QString& text) {
    auto* grid = screen ? screen->findChild<QTableWidget*>("Grid") : nullptr;
    QVERIFY(grid);
    QTableWidgetItem* item = grid->item(row - 1, col - 1);
    QVERIFY(item);
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    for (const QChar ch : text) QTest::keyClick(KeyboardIn(screen), ch.toLatin1());
}

inline void ExpectStored(double stored, double expected, const char* what) {
    QVERIFY2(std::abs(stored - expected) <= 1e-6 * std::max(1.0, std::abs(expected)),
             qPrintable(QString("%1: stored %2, typed %3").arg(what).arg(stored, 0, 'g', 9).arg(expected, 0, 'g', 9)));
}

#define RF_WALK_STEP(step) \
    do {                   \
        step;              \
        if (QTest::currentTestFailed()) return; \
    } while (0)

// One number typed into a field of every input-screen group; each must be in the case.
inline void TypeIntoEveryScreenGroup(rfapp::MainWindow& window) {
    using rfapp::ToolCommand;
    rf::CaseData& c = window.caseData();
    RF_WALK_STEP(ChooseMenuEntry(window, "&Reaction", "&Liquid Homogeneous"));
    RF_WALK_STEP(ChooseMenuEntry(window, "Reactor &Type", "CSTR"));

    // Global options, with an energy balance so that the heat-transfer screen opens.
    QWidget* options = PressToolbar(window, ToolCommand::GlobalOptions, "OPTIONS");
    RF_WALK_STEP(TypeNumber(options, "Inlet_temp", "123.5"));
    RF_WALK_STEP(ExpectStored(c.Inlet_temp, 123.5, "inlet temperature"));
    auto* energy = options->findChild<QComboBox*>("EnergyModel");
    QVERIFY(energy);
    energy->setFocus();
    QTest::keyClick(energy, Qt::Key_Down);
    QCOMPARE(c.EnergyModel, static_cast<std::int16_t>(-2));
    RF_WALK_STEP(PressExit(options));

    // Component properties: typing replaces a cell, Enter moves down.
    QWidget* properties = PressToolbar(window, ToolCommand::PhysicalProperties, "PROP_COMP");
    RF_WALK_STEP(TypeIntoCell(properties, 1, 2, "31"));
    QTest::keyClick(KeyboardIn(properties), Qt::Key_Return);
    RF_WALK_STEP(TypeIntoCell(properties, 1, 2, "7"));
    RF_WALK_STEP(ExpectStored(c.MolWeight(1), 7, "molecular weight typed over 31"));
    RF_WALK_STEP(TypeNumber(properties, "rHO_l_ave", "58.9"));
    RF_WALK_STEP(ExpectStored(c.rHO_l_ave, 58.9f, "liquid density"));
    RF_WALK_STEP(PressExit(properties));

    QWidget* stoichiometry = PressToolbar(window, ToolCommand::Stoichiometry, "STIO1");
    RF_WALK_STEP(TypeNumber(stoichiometry, "Coef1_1", "-1"));
    RF_WALK_STEP(TypeNumber(stoichiometry, "Coef1_2", "1"));
    RF_WALK_STEP(ExpectStored(c.STIO(1, 1), -1, "coefficient"));
    RF_WALK_STEP(PressExit(stoichiometry));

    QWidget* rate = PressToolbar(window, ToolCommand::Rate, "RATE1");
    RF_WALK_STEP(TypeNumber(rate, "Order1_1", "2"));
    RF_WALK_STEP(ExpectStored(c.order(1, 1), 2, "order"));
    RF_WALK_STEP(PressExit(rate));

    QWidget* constants = PressToolbar(window, ToolCommand::ReactionConstant, "REac_CONS");
    RF_WALK_STEP(TypeNumber(constants, "RK0_1", "4.5E6"));
    RF_WALK_STEP(ExpectStored(c.RK0(1), 4.5e6f, "rate constant"));
    RF_WALK_STEP(PressExit(constants));

    QWidget* hub = PressToolbar(window, ToolCommand::ReactorSpec, "REAC_SPEC");
    RF_WALK_STEP(TypeNumber(hub, "field1", "1500"));
    RF_WALK_STEP(ExpectStored(c.ReactorVolume, 1500, "reactor volume"));
    QWidget* feed = PressButton(hub, "feedButton", "Feed");
    RF_WALK_STEP(TypeNumber(feed, "firstValue0", "0.45"));
    RF_WALK_STEP(ExpectStored(c.FeedConc(1, 0), 0.45f, "feed concentration"));
    RF_WALK_STEP(PressExit(feed));
    QWidget* heat = PressButton(hub, "heatButton", "Heat1");
    RF_WALK_STEP(TypeNumber(heat, "field1", "200"));
    RF_WALK_STEP(ExpectStored(c.SurrTemp, 200, "surroundings temperature"));
    RF_WALK_STEP(PressExit(heat));
    RF_WALK_STEP(PressExit(hub));

    // The catalyst screen of a catalytic bed and the process rate screen of sulfuric acid.
    RF_WALK_STEP(ChooseMenuEntry(window, "&Reaction", "&Catalytic Gas"));
    QWidget* bedHub = PressToolbar(window, ToolCommand::ReactorSpec, "REAC_SPEC");
    QWidget* catalyst = PressButton(bedHub, "catalystButton", "CatProp");
    RF_WALK_STEP(TypeNumber(catalyst, "field1", "120.5"));
    RF_WALK_STEP(ExpectStored(c.ParticleDensity, 120.5, "catalyst density"));
    RF_WALK_STEP(PressExit(catalyst));
    RF_WALK_STEP(PressExit(bedHub));
    RF_WALK_STEP(ChooseMenuEntry(window, "Reactor &Type", "Sulfuric Acid Production"));
    QWidget* sulfuric = PressToolbar(window, ToolCommand::Rate, "Sulf_Cons");
    RF_WALK_STEP(TypeNumber(sulfuric, "field1", "20"));
    RF_WALK_STEP(ExpectStored(c.SulfRefPress(1).Num(), 20 / 14.7, "interfacial pressure, atm"));
    RF_WALK_STEP(PressExit(sulfuric));
}

#undef RF_WALK_STEP

}  // namespace rftest
