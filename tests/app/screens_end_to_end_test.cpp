// A whole liquid CSTR case entered the way a person enters it: New, the class and type
// from the menus, then every value typed into the real input screens opened from the
// real toolbar (and the feed from the Reactor Spec. hub).  The run's data grid
// is checked against the tank balances solved by hand, and against the same case built
// in code, written to a case file and opened through File > Open; both cases saved with
// Save As must be the same bytes.  The typed case, saved, cleared by New and opened
// again, must show the same values on every screen.
//
// The case: acid-catalysed esterification in stirred tanks,
//   acetic acid (A) + ethanol (B) <=> ethyl acetate (C) + water (D),
// with the sulfuric acid catalyst (E) carried along unchanged; first order in every
// species both ways, fed at 140 F to five tanks of 300 to 1500 gallons; run once
// isothermal and once adiabatic (non-isothermal: with one reaction the tank balance has
// no heat-transfer term, so the heat-transfer data typed for it are only carried along).

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

#include "app_test_support.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "result_panels.h"
#include "results_graph_view.h"
#include "results_grid_view.h"

using rfapp::ToolCommand;

// Leaves the test function once a helper has recorded a failure.
#define RETURN_IF_FAILED()                          \
    do {                                            \
        if (QTest::currentTestFailed()) return;     \
    } while (0)

namespace {

// ---- the case ----------------------------------------------------------------------

struct Species {
    const char* name;
    const char* mw;     // typed
    const char* cpA;    // typed, BTU/lbmol-F
    const char* feed;   // typed, lbmol/ft3 ("" leaves the field empty: no feed)
    float mwValue;
    float cpAValue;
    float feedValue;
};

const Species kSpecies[] = {
    {"acetic acid", "60.05", "29.4", "0.45", 60.05f, 29.4f, 0.45f},
    {"ethanol", "46.07", "26.8", "0.5", 46.07f, 26.8f, 0.5f},
    {"ethyl acetate", "88.11", "40.6", "", 88.11f, 40.6f, 0.0f},
    {"water", "18.02", "18", "0.25", 18.02f, 18.0f, 0.25f},
    {"sulfuric acid", "98.08", "33.2", "0.01", 98.08f, 33.2f, 0.01f},
};
constexpr int kNc = 5;
constexpr float kStio[kNc] = {-1, -1, 1, 1, 0};

constexpr float kInletTemp = 140;    // F
constexpr float kInletPress = 30;    // psia
constexpr int kTanks = 5;            // "Total No. of Increment": tanks of V/5, 2V/5 ... V
constexpr float kDensity = 58.9f;    // lbm/ft3
constexpr float kRK0 = 4.33e6f;      // ft3/lbmol-min
constexpr float kERK = 18000;        // BTU/lbmol
constexpr float kEQ0 = 1.88f;
constexpr float kEEQ = -900;         // BTU/lbmol: the equilibrium shifts back as it warms
constexpr float kVolume = 1500;      // gallons
constexpr float kFlow = 100;         // GPM

// What differs between the isothermal and the adiabatic case.
struct EnergyCase {
    bool adiabatic = false;
    // Rate options and heat-transfer screen, typed only when there is an energy balance.
    const char* heatOfReaction = "-1800";   // BTU/lbmol of acetic acid
    const char* surrTemp = "200";
    const char* uCoeff = "50";
    const char* htArea = "0.2";
    float heatOfReactionValue = -1800;
    float surrTempValue = 200;
    float uCoeffValue = 50;
    float htAreaValue = 0.2f;
};

// The case as a person leaves it after entering it on the screens, built field by field.
std::unique_ptr<rf::CaseData> CodeBuiltCase(const EnergyCase& e) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::NewCase(*c);
    c->Phase_R = 2;
    c->rec_type = 2;
    c->NR = 1;
    c->Nc = kNc;
    c->Inlet_temp = kInletTemp;
    c->Inlet_press = kInletPress;
    c->H = kTanks;
    c->EnergyModel = e.adiabatic ? -2 : -1;
    c->rHO_l_ave = kDensity;
    for (int j = 1; j <= kNc; ++j) {
        const Species& s = kSpecies[j - 1];
        c->ComponentName(j) = s.name;
        c->MolWeight(j) = s.mwValue;
        c->CpCoeff(j, 1) = s.cpAValue;
        c->FeedConc(j, 0) = s.feedValue;
        c->STIO(1, j) = kStio[j - 1];
        if (kStio[j - 1] != 0) c->order(1, j) = 1;
    }
    c->Lm_R(1) = -1;
    c->RK0(1) = kRK0;
    c->ERK(1) = kERK;
    c->EQ0(1) = kEQ0;
    c->EEQ(1) = kEEQ;
    if (e.adiabatic) {
        c->HeatOfReaction(1) = e.heatOfReactionValue;
        c->SurrTemp = e.surrTempValue;
        c->UCoeff = e.uCoeffValue;
        c->HTArea = e.htAreaValue;
    }
    c->ReactorVolume = kVolume;
    c->rEACTOR_Q = kFlow;
    // What the options screen's opening rules store in any liquid case.
    c->FlowModel = 1;
    c->DataType = rf::Tagged(1);
    c->FlowDirection = rf::Tagged(1);
    return c;
}

// A tank's outlet worked out by hand: the extent x (lbmol/ft3) and the temperature (F).
struct TankByHand {
    double extent;
    double temp;
};

double RateConstantAt(double tempF) { return kRK0 * std::exp(-kERK / (1.987 * (tempF + 460))); }
double EquilibriumConstantAt(double tempF) { return kEQ0 * std::exp(-kEEQ / (1.987 * (tempF + 460))); }

// The species balance at a given temperature,
//   x = tau k ((A0 - x)(B0 - x) - (C0 + x)(D0 + x) / Ke),
// is a quadratic in x whose root below min(A0, B0) is the outlet.
double ExtentAt(double tauMinutes, double tempF) {
    const double k = RateConstantAt(tempF);
    const double ke = EquilibriumConstantAt(tempF);
    const double a0 = kSpecies[0].feedValue, b0 = kSpecies[1].feedValue;
    const double c0 = kSpecies[2].feedValue, d0 = kSpecies[3].feedValue;
    const double qa = tauMinutes * k * (1 - 1 / ke);
    const double qb = -tauMinutes * k * (a0 + b0) - tauMinutes * k * (c0 + d0) / ke - 1;
    const double qc = tauMinutes * k * (a0 * b0 - c0 * d0 / ke);
    return (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
}

// Adiabatic tank, per mole of acetic acid fed: the feed's heat capacity (the species' Cp
// weighted by their feed ratio to acid) times the temperature rise equals the heat of
// reaction at the outlet temperature times the acid converted,
//   sum_j (Cj0 / A0) Cp_j (T - Tin) = -dH(T) x / A0,  dH(T) = dH(68) + dCp (T - 68),
// solved for T by bisection together with the species balance.
TankByHand AdiabaticTank(double tauMinutes, double heatOfReaction) {
    const double a0 = kSpecies[0].feedValue;
    double feedCp = 0, deltaCp = 0;
    for (int j = 0; j < kNc; ++j) {
        feedCp += kSpecies[j].feedValue / a0 * kSpecies[j].cpAValue;
        deltaCp += kStio[j] * kSpecies[j].cpAValue;
    }
    auto excessHeat = [&](double t) {
        const double x = ExtentAt(tauMinutes, t);
        return feedCp * (t - kInletTemp) + (heatOfReaction + deltaCp * (t - 68)) * x / a0;
    };
    double lo = kInletTemp, hi = kInletTemp + 100;  // exothermic: the tank runs warmer
    for (int n = 0; n < 200; ++n) {
        const double mid = (lo + hi) / 2;
        (excessHeat(mid) > 0 ? hi : lo) = mid;
    }
    const double t = (lo + hi) / 2;
    return {ExtentAt(tauMinutes, t), t};
}

TankByHand TankOutlet(const EnergyCase& e, double tauMinutes) {
    if (tauMinutes == 0) return {0, kInletTemp};
    if (e.adiabatic) return AdiabaticTank(tauMinutes, e.heatOfReactionValue);
    return {ExtentAt(tauMinutes, kInletTemp), kInletTemp};
}

// ---- driving the program -----------------------------------------------------------

QAction* MenuEntry(rfapp::MainWindow* w, const QString& menuTitle, const QString& entry) {
    for (QAction* top : w->menuBar()->actions()) {
        if (top->text() != menuTitle || !top->menu() || !top->isVisible()) continue;
        for (QAction* a : top->menu()->actions())
            if (a->text() == entry && a->isVisible()) return a;
    }
    return nullptr;
}

void ChooseMenu(rftest::AppUnderTest& app, const QString& menuTitle, const QString& entry) {
    QAction* a = MenuEntry(app.window.get(), menuTitle, entry);
    QVERIFY2(a, qPrintable(menuTitle + " > " + entry));
    QVERIFY2(a->isEnabled(), qPrintable(entry));
    a->trigger();
}

// The visible input screen with this object name, if one is open.
QWidget* OpenScreen(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Presses the toolbar button and returns the screen it opened.
QWidget* FromToolbar(rftest::AppUnderTest& app, ToolCommand command, const QString& screenName) {
    app.Click(command);
    QWidget* w = OpenScreen(screenName);
    if (!w) qWarning() << "the toolbar did not open" << screenName;
    return w;
}

QWidget* FromButton(QWidget* screen, const QString& buttonName, const QString& screenName) {
    auto* b = screen ? screen->findChild<QAbstractButton*>(buttonName) : nullptr;
    if (!b) {
        qWarning() << "no button" << buttonName << "to open" << screenName;
        return nullptr;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    QWidget* w = OpenScreen(screenName);
    if (!w) qWarning() << buttonName << "did not open" << screenName;
    return w;
}

// Presses the screen's own exit button and lets the closed window go.
void PressExit(QWidget* screen) {
    QVERIFY(screen);
    const QString name = screen->objectName();
    auto* exit = screen->findChild<QAbstractButton*>("EXIT");
    if (!exit) exit = screen->findChild<QAbstractButton*>("exitButton");
    QVERIFY2(exit, qPrintable(name));
    QTest::mouseClick(exit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!OpenScreen(name), qPrintable(name + " stayed open"));
}

QString LabelText(QWidget* screen, const QString& name) {
    auto* l = screen ? screen->findChild<QLabel*>(name) : nullptr;
    return l ? l->text() : "<no label " + name + ">";
}

bool Shown(QWidget* w) { return w && w->isVisible(); }
bool Enabled(QWidget* w) { return w && w->isEnabled(); }

QLineEdit* FieldOf(QWidget* screen, const QString& name) {
    auto* f = screen ? screen->findChild<QLineEdit*>(name) : nullptr;
    if (!f) qWarning() << "no field" << name;
    return f;
}

// Clears the field with a keystroke, then types the text key by key.
void TypeInto(QWidget* screen, const QString& fieldName, const QString& text) {
    QLineEdit* f = FieldOf(screen, fieldName);
    QVERIFY2(f, qPrintable(fieldName));
    QVERIFY2(f->isVisible() && f->isEnabled(), qPrintable(fieldName + " cannot be typed into"));
    QTest::mouseClick(f, Qt::LeftButton);
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, text);
    QCOMPARE(f->text(), text);
}

// Clicks cell (row, col) of the properties grid and types over it in the edit field.
void TypeIntoCell(QWidget* screen, int row, int col, const QString& text) {
    auto* grid = screen->findChild<QTableWidget*>("Grid");
    QVERIFY(grid);
    QTableWidgetItem* item = grid->item(row - 1, col - 1);
    QVERIFY(item);
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    TypeInto(screen, "EditText", text);
    QCOMPARE(item->text(), text);
}

void SaveScreenshot(QWidget* w, const QString& name) {
    QCoreApplication::sendPostedEvents();  // pending layouts first, as a person would see it
    QDir().mkpath(RF_SCREENSHOT_DIR);
    w->grab().save(QString(RF_SCREENSHOT_DIR) + "/" + name + ".png");
}

QString FirstMessage(const rftest::AppUnderTest& app) {
    return app.messages.entries.empty() ? QString() : QString::fromStdString(app.messages.entries[0].text);
}

// ---- entering the case on the screens ----------------------------------------------

void EnterGlobalOptions(rftest::AppUnderTest& app, const EnergyCase& e) {
    QWidget* s = FromToolbar(app, ToolCommand::GlobalOptions, "OPTIONS");
    QVERIFY(s);
    TypeInto(s, "NR", "1");
    TypeInto(s, "Nc", "5");
    TypeInto(s, "Inlet_temp", "140");
    TypeInto(s, "Inlet_press", "30");
    TypeInto(s, "H", "5");
    // The energy list by keyboard: down to "NON-ISOTHERMAL", then back up.
    auto* energy = s->findChild<QComboBox*>("EnergyModel");
    QVERIFY(energy && energy->isVisible());
    energy->setFocus();
    QTest::keyClick(energy, Qt::Key_Down);
    QCOMPARE(energy->currentText(), QStringLiteral("NON-ISOTHERMAL"));
    QCOMPARE(app.c().EnergyModel, -2);
    if (!e.adiabatic) {
        QTest::keyClick(energy, Qt::Key_Up);
        QCOMPARE(energy->currentText(), QStringLiteral("ISOTHERMAL"));
        QCOMPARE(app.c().EnergyModel, -1);
    }
    SaveScreenshot(s, "e2e_liquid_cstr_options");
    PressExit(s);
}

void EnterProperties(rftest::AppUnderTest& app) {
    QWidget* s = FromToolbar(app, ToolCommand::PhysicalProperties, "PROP_COMP");
    QVERIFY(s);
    for (int j = 1; j <= kNc; ++j) {
        const Species& sp = kSpecies[j - 1];
        TypeIntoCell(s, j, 1, sp.name);
        RETURN_IF_FAILED();
        TypeIntoCell(s, j, 2, sp.mw);
        RETURN_IF_FAILED();
        TypeIntoCell(s, j, 3, sp.cpA);
        RETURN_IF_FAILED();
    }
    TypeInto(s, "rHO_l_ave", "58.9");
    SaveScreenshot(s, "e2e_liquid_cstr_properties");
    PressExit(s);
}

void EnterStoichiometry(rftest::AppUnderTest& app) {
    QWidget* s = FromToolbar(app, ToolCommand::Stoichiometry, "STIO1");
    QVERIFY(s);
    TypeInto(s, "Coef1_1", "-1");
    TypeInto(s, "Coef1_2", "-1");
    TypeInto(s, "Coef1_3", "1");
    TypeInto(s, "Coef1_4", "1");
    RETURN_IF_FAILED();
    QWidget* display = FromButton(s, "DISPLAY", "STIOCH");
    QVERIFY(display);
    QCOMPARE(LabelText(display, "Line1"), QStringLiteral(" 1)  1A +  1B ---->  1C +  1D"));
    PressExit(s);  // takes the display with it
    QVERIFY(!OpenScreen("STIOCH"));
}

void EnterRate(rftest::AppUnderTest& app, const EnergyCase& e) {
    QWidget* s = FromToolbar(app, ToolCommand::Rate, "RATE1");
    QVERIFY(s);
    // The line is built from the coefficients just entered.
    QCOMPARE(LabelText(s, "Line1"), QStringLiteral("r1 = k1(  Ca  Cb       - 1/Ke1    Cc    Cd )"));
    for (int j = 1; j <= 4; ++j) TypeInto(s, QString("Order1_%1").arg(j), "1");
    QVERIFY2(!Shown(FieldOf(s, "Order1_5")), "the inert catalyst has no order field");
    RETURN_IF_FAILED();
    QWidget* options = FromButton(s, "RateOptions", "RATE3");
    QVERIFY(options);
    TypeInto(options, "Key1", "-A");
    if (e.adiabatic)
        TypeInto(options, "Heat1", e.heatOfReaction);
    else
        QVERIFY2(!Shown(FieldOf(options, "Heat1")), "an isothermal case asks for no heat of reaction");
    PressExit(options);
    PressExit(s);
}

void EnterReactionConstant(rftest::AppUnderTest& app) {
    QWidget* s = FromToolbar(app, ToolCommand::ReactionConstant, "REac_CONS");
    QVERIFY(s);
    TypeInto(s, "RK0_1", "4.33E6");
    TypeInto(s, "ERK_1", "18000");
    TypeInto(s, "EQ0_1", "1.88");
    TypeInto(s, "EEQ_1", "-900");
    PressExit(s);
}

void EnterReactorAndFeed(rftest::AppUnderTest& app, const EnergyCase& e) {
    QWidget* s = FromToolbar(app, ToolCommand::ReactorSpec, "REAC_SPEC");
    QVERIFY(s);
    QCOMPARE(LabelText(s, "reactorType"), QStringLiteral("REACTOR TYPE : Homogenous CSTR-Liquid Phase"));
    QCOMPARE(LabelText(s, "caption1"), QStringLiteral("Reactor Volume, Gallons"));
    QCOMPARE(LabelText(s, "caption2"), QStringLiteral("Flow Rate,GPM"));
    TypeInto(s, "field1", "1500");
    TypeInto(s, "field2", "100");
    QCOMPARE(Enabled(s->findChild<QAbstractButton*>("heatButton")), e.adiabatic);
    QVERIFY(!Enabled(s->findChild<QAbstractButton*>("catalystButton")));
    RETURN_IF_FAILED();
    if (e.adiabatic) {
        QWidget* heat = FromButton(s, "heatButton", "Heat1");
        QVERIFY(heat);
        QCOMPARE(LabelText(heat, "caption3"),
                 QStringLiteral("Heat Transfer Area/Unit Reactor Volume, ft2/gal"));
        TypeInto(heat, "field1", e.surrTemp);
        TypeInto(heat, "field2", e.uCoeff);
        TypeInto(heat, "field3", e.htArea);
        PressExit(heat);
        RETURN_IF_FAILED();
    }
    QWidget* feed = FromButton(s, "feedButton", "Feed");
    QVERIFY(feed);
    for (int j = 1; j <= kNc; ++j) {
        const QString text = kSpecies[j - 1].feed;
        if (!text.isEmpty()) TypeInto(feed, QString("firstValue%1").arg(j - 1), text);
    }
    SaveScreenshot(feed, "e2e_liquid_cstr_feed");
    PressExit(feed);
    SaveScreenshot(s, "e2e_liquid_cstr_reactor");
    PressExit(s);
}

// ---- what the screens and the grid show --------------------------------------------

using Snapshot = QMap<QString, QString>;

// Every named field, label, list, option and grid cell a screen shows, by name.
void Capture(QWidget* screen, Snapshot& out) {
    QVERIFY(screen);
    const QString prefix = screen->objectName() + " ";
    auto shown = [screen](QWidget* w) { return w->isVisibleTo(screen) && !w->objectName().isEmpty(); };
    for (auto* f : screen->findChildren<QLineEdit*>())
        if (shown(f)) out[prefix + "field " + f->objectName()] = f->text();
    for (auto* l : screen->findChildren<QLabel*>())
        if (shown(l)) out[prefix + "label " + l->objectName()] = l->text();
    for (auto* list : screen->findChildren<QComboBox*>())
        if (shown(list)) out[prefix + "list " + list->objectName()] = list->currentText();
    for (auto* b : screen->findChildren<QAbstractButton*>())
        if (shown(b) && b->isCheckable()) out[prefix + "option " + b->objectName()] = b->isChecked() ? "on" : "off";
    for (auto* t : screen->findChildren<QTableWidget*>()) {
        for (int r = 0; r < t->rowCount(); ++r) {
            if (auto* h = t->verticalHeaderItem(r)) out[prefix + QString("row %1").arg(r + 1)] = h->text();
            for (int col = 0; col < t->columnCount(); ++col)
                if (auto* item = t->item(r, col)) out[prefix + QString("cell %1,%2").arg(r + 1).arg(col + 1)] = item->text();
        }
    }
}

// Opens every screen of the case from the toolbar and the hub, captures it and closes it.
Snapshot CaptureAllScreens(rftest::AppUnderTest& app) {
    Snapshot s;
    struct FromTool {
        ToolCommand command;
        const char* name;
    };
    const FromTool screens[] = {{ToolCommand::GlobalOptions, "OPTIONS"},
                                {ToolCommand::PhysicalProperties, "PROP_COMP"},
                                {ToolCommand::ReactionConstant, "REac_CONS"}};
    for (const FromTool& t : screens) {
        QWidget* w = FromToolbar(app, t.command, t.name);
        Capture(w, s);
        PressExit(w);
    }
    QWidget* stio = FromToolbar(app, ToolCommand::Stoichiometry, "STIO1");
    Capture(stio, s);
    Capture(FromButton(stio, "DISPLAY", "STIOCH"), s);
    PressExit(stio);

    QWidget* rate = FromToolbar(app, ToolCommand::Rate, "RATE1");
    Capture(rate, s);
    QWidget* options = FromButton(rate, "RateOptions", "RATE3");
    Capture(options, s);
    PressExit(options);
    PressExit(rate);

    QWidget* hub = FromToolbar(app, ToolCommand::ReactorSpec, "REAC_SPEC");
    Capture(hub, s);
    QWidget* feed = FromButton(hub, "feedButton", "Feed");
    Capture(feed, s);
    PressExit(feed);
    if (hub && Enabled(hub->findChild<QAbstractButton*>("heatButton"))) {
        QWidget* heat = FromButton(hub, "heatButton", "Heat1");
        Capture(heat, s);
        PressExit(heat);
    }
    PressExit(hub);
    return s;
}

void CompareSnapshots(const Snapshot& actual, const Snapshot& expected) {
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(actual.contains(it.key()), qPrintable("not shown any more: " + it.key()));
        QVERIFY2(actual[it.key()] == it.value(),
                 qPrintable(it.key() + ": \"" + actual[it.key()] + "\", before \"" + it.value() + "\""));
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        QVERIFY2(expected.contains(it.key()), qPrintable("shown only now: " + it.key()));
}

using GridCells = QList<QStringList>;

GridCells GridContents(rftest::AppUnderTest& app) {
    rfapp::CaseWindow* cw = app.window->caseWindow();
    QTest::mouseClick(cw->Views()->GridOption(), Qt::LeftButton);
    rfapp::ResultsGridView* grid = cw->Grid();
    GridCells cells;
    if (!grid->isVisible()) {
        qWarning() << "DATA GRID did not show the grid";
        return cells;
    }
    for (int r = 0; r < grid->GridRows(); ++r) {
        QStringList row;
        for (int col = 0; col < grid->GridColumns(); ++col) row << grid->CellText(r, col);
        cells << row;
    }
    return cells;
}

double Number(const QString& s) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok) qWarning() << "not a number:" << s;
    return v;
}

// The tanks the grid shows, checked against the balances solved by hand.
void CheckGridAgainstHandSolution(const GridCells& g, const EnergyCase& e) {
    // Headings, the inlet record and one record per tank.
    QCOMPARE(g.size(), kTanks + 2);
    // The grid heads the species by the names typed on the properties screen.
    QCOMPARE(g[0], (QStringList{"Volume, Gal", "T, F", "P, Psi", "acetic acid,Lbmol/Ft^3", "ethanol,Lbmol/Ft^3",
                                "ethyl acetate,Lbmol/Ft^3", "water,Lbmol/Ft^3", "sulfuric acid,Lbmol/Ft^3",
                                "acetic acid, X", "ethanol, X", "ethyl acetate, X", "water, X", "sulfuric acid, X", " "}));
    const double a0 = kSpecies[0].feedValue, b0 = kSpecies[1].feedValue;
    const double c0 = kSpecies[2].feedValue, d0 = kSpecies[3].feedValue, e0 = kSpecies[4].feedValue;
    for (int k = 0; k <= kTanks; ++k) {
        const QStringList& row = g[k + 1];
        const double volume = k * double(kVolume) / kTanks;
        const TankByHand tank = TankOutlet(e, volume / kFlow);
        const double x = tank.extent;
        const QString where = QString("tank %1 (%2 gal)").arg(k).arg(volume);
        QVERIFY(std::abs(Number(row[0]) - volume) < 1e-3);
        QVERIFY2(std::abs(Number(row[1]) - tank.temp) < 0.01,
                 qPrintable(where + QString(": T %1, by hand %2").arg(row[1]).arg(tank.temp, 0, 'f', 4)));
        QCOMPARE(Number(row[2]), double(kInletPress));
        const double expected[kNc] = {a0 - x, b0 - x, c0 + x, d0 + x, e0};
        for (int j = 0; j < kNc; ++j)
            QVERIFY2(std::abs(Number(row[3 + j]) - expected[j]) < 2e-5,
                     qPrintable(where + QString(", %1: %2, by hand %3").arg(kSpecies[j].name, row[3 + j]).arg(expected[j])));
        // Conversions of the two reactants; products and the inert keep 0.
        QVERIFY(std::abs(Number(row[8]) - x / a0) < 5e-5);
        QVERIFY(std::abs(Number(row[9]) - x / b0) < 5e-5);
        for (int col = 10; col <= 12; ++col) QCOMPARE(Number(row[col]), 0.0);
        QCOMPARE(row[13], QStringLiteral(" "));
    }
    // The last tank (tau 15 min) comes within a third of equilibrium, but short of it.
    const QStringList& last = g[kTanks + 1];
    const double ke = EquilibriumConstantAt(Number(last[1]));
    const double quotient = Number(last[5]) * Number(last[6]) / (Number(last[3]) * Number(last[4]));
    QVERIFY2(quotient > 0.6 * ke && quotient < ke, qPrintable(QString("Q %1, Ke %2").arg(quotient).arg(ke)));
}

}  // namespace

class ScreensEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void liquidCstrTypedOnTheScreensRunsSavesAndReopens_data();
    void liquidCstrTypedOnTheScreensRunsSavesAndReopens();
};

void ScreensEndToEndTest::liquidCstrTypedOnTheScreensRunsSavesAndReopens_data() {
    QTest::addColumn<bool>("adiabatic");
    QTest::newRow("isothermal") << false;
    QTest::newRow("adiabatic") << true;
}

void ScreensEndToEndTest::liquidCstrTypedOnTheScreensRunsSavesAndReopens() {
    QFETCH(bool, adiabatic);
    EnergyCase e;
    e.adiabatic = adiabatic;
    const QString shot = adiabatic ? "e2e_liquid_cstr_adiabatic_" : "e2e_liquid_cstr_isothermal_";
    rftest::AppUnderTest app;

    // 1. New, the class and the reactor type from the menus.
    ChooseMenu(app, "&File", "&New");
    RETURN_IF_FAILED();
    QCOMPARE(app.window->windowTitle(), QStringLiteral("Reactor Flowsheet"));
    ChooseMenu(app, "&Reaction", "&Liquid Homogeneous");
    ChooseMenu(app, "Reactor &Type", "CSTR");
    RETURN_IF_FAILED();
    QCOMPARE(app.c().Phase_R, 2);
    QCOMPARE(app.c().rec_type, 2);

    // Every value typed into the screens.
    EnterGlobalOptions(app, e);
    RETURN_IF_FAILED();
    EnterProperties(app);
    RETURN_IF_FAILED();
    EnterStoichiometry(app);
    RETURN_IF_FAILED();
    EnterRate(app, e);
    RETURN_IF_FAILED();
    EnterReactionConstant(app);
    RETURN_IF_FAILED();
    EnterReactorAndFeed(app, e);
    RETURN_IF_FAILED();
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app)));

    // 2. Run and the data grid.
    app.Click(ToolCommand::Run);
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app)));
    QCOMPARE(app.c().RunAborted, 0);
    QCOMPARE(app.c().ResultRows, kTanks);
    QVERIFY(app.window->caseWindow()->Graph()->isVisible());
    QCOMPARE(app.window->caseWindow()->Graph()->Legends(),
             (QStringList{"acetic acid", "ethanol", "ethyl acetate", "water", "sulfuric acid"}));
    SaveScreenshot(app.window.get(), shot + "graph");
    const GridCells typedGrid = GridContents(app);
    SaveScreenshot(app.window.get(), shot + "grid");
    CheckGridAgainstHandSolution(typedGrid, e);
    RETURN_IF_FAILED();

    // What every screen shows for the typed case, in the forms the screens fill with.
    const Snapshot typedScreens = CaptureAllScreens(app);
    RETURN_IF_FAILED();
    Snapshot expectedShown = {
        {"OPTIONS field NR", " 1"},
        {"OPTIONS field Nc", " 5"},
        {"OPTIONS field Inlet_temp", " 140"},
        {"OPTIONS field Inlet_press", " 30"},
        {"OPTIONS field H", " 5"},
        {"OPTIONS list EnergyModel", adiabatic ? "NON-ISOTHERMAL" : "ISOTHERMAL"},
        {"PROP_COMP row 1", "A"},
        {"PROP_COMP cell 1,1", "acetic acid"},
        {"PROP_COMP cell 3,2", "88.11"},
        {"PROP_COMP cell 4,3", "18"},
        {"PROP_COMP cell 5,1", "sulfuric acid"},
        {"PROP_COMP field rHO_l_ave", " 58.9"},
        {"STIO1 field Coef1_1", "-1"},
        {"STIO1 field Coef1_4", "1"},
        {"STIO1 field Coef1_5", ""},
        {"STIOCH label Line1", " 1)  1A +  1B ---->  1C +  1D"},
        {"RATE1 field Order1_2", " 1"},
        {"RATE3 field Key1", "-A"},
        {"REac_CONS field RK0_1", "4330000"},
        {"REac_CONS field ERK_1", "18000"},
        {"REac_CONS field EQ0_1", "1.88"},
        {"REac_CONS field EEQ_1", "-900"},
        {"REAC_SPEC field field1", "1500"},
        {"REAC_SPEC field field2", "100"},
        {"Feed field firstValue0", "0.45"},
        {"Feed field firstValue2", ""},
        {"Feed field firstValue4", "0.01"},
    };
    if (adiabatic) {
        expectedShown["RATE3 field Heat1"] = "-1800";
        expectedShown["Heat1 field field1"] = "200";
        expectedShown["Heat1 field field2"] = "50";
        expectedShown["Heat1 field field3"] = "0.2";
    }
    for (auto it = expectedShown.cbegin(); it != expectedShown.cend(); ++it)
        QVERIFY2(typedScreens.value(it.key(), "<not shown>") == it.value(),
                 qPrintable(it.key() + ": \"" + typedScreens.value(it.key(), "<not shown>") + "\", expected \"" +
                            it.value() + "\""));

    // 4 (first half). Save As.
    const QString typedFile = app.Path("typed.REC");
    app.dialogs.answers.push_back(typedFile);
    ChooseMenu(app, "&File", "Save &As");
    RETURN_IF_FAILED();
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app)));
    const QByteArray typedBytes = rftest::ReadAll(typedFile);
    QVERIFY(!typedBytes.isEmpty());

    // 3. The same case built in code, written, opened through File > Open and run.
    {
        rftest::AppUnderTest ref;
        auto built = CodeBuiltCase(e);
        built->CaseFilePath = ref.Path("built.REC").toStdString();
        rf::Write_Data(*built, ref.messages);
        ref.dialogs.answers.push_back(ref.Path("built.REC"));
        ChooseMenu(ref, "&File", "&Open");
        RETURN_IF_FAILED();
        QVERIFY2(ref.messages.entries.empty(), qPrintable(FirstMessage(ref)));
        QVERIFY(ref.window->menus()->ReactionAction(2)->isChecked());
        QVERIFY(ref.window->menus()->TypeAction(rf::TypeEntry::T2)->isChecked());
        ref.Click(ToolCommand::Run);
        QVERIFY2(ref.messages.entries.empty(), qPrintable(FirstMessage(ref)));
        const GridCells builtGrid = GridContents(ref);
        QCOMPARE(builtGrid.size(), typedGrid.size());
        for (int r = 0; r < typedGrid.size(); ++r) {
            QCOMPARE(builtGrid[r].size(), typedGrid[r].size());
            for (int col = 0; col < typedGrid[r].size(); ++col)
                QVERIFY2(builtGrid[r][col] == typedGrid[r][col],
                         qPrintable(QString("grid cell %1,%2: typed \"%3\", built \"%4\"")
                                        .arg(r).arg(col).arg(typedGrid[r][col], builtGrid[r][col])));
        }
        QCOMPARE(rftest::ReadAll(ref.Path("CSTR_LIQ")), rftest::ReadAll(app.Path("CSTR_LIQ")));

        const QString builtSaved = ref.Path("built_saved.REC");
        ref.dialogs.answers.push_back(builtSaved);
        ChooseMenu(ref, "&File", "Save &As");
        RETURN_IF_FAILED();
        const QByteArray builtBytes = rftest::ReadAll(builtSaved);
        if (builtBytes != typedBytes) {
            const QList<QByteArray> a = typedBytes.split('\n'), b = builtBytes.split('\n');
            for (int n = 0; n < std::min(a.size(), b.size()); ++n)
                QVERIFY2(a[n] == b[n], qPrintable(QString("case files differ at line %1: typed \"%2\", built \"%3\"")
                                                     .arg(n + 1).arg(QString(a[n].trimmed()), QString(b[n].trimmed()))));
            QCOMPARE(a.size(), b.size());
        }
    }

    // 4. New, open the saved file again: every screen shows what it showed before.
    ChooseMenu(app, "&File", "&New");
    RETURN_IF_FAILED();
    QCOMPARE(app.c().Nc, 3);
    QCOMPARE(app.c().RK0(1), 0.0f);
    {
        // Not a stale screen: after New the options screen shows the New counts.
        QWidget* options = FromToolbar(app, ToolCommand::GlobalOptions, "OPTIONS");
        QVERIFY(options);
        QCOMPARE(FieldOf(options, "Nc")->text(), QStringLiteral(" 3"));
        PressExit(options);
    }
    app.dialogs.answers.push_back(typedFile);
    ChooseMenu(app, "&File", "&Open");
    RETURN_IF_FAILED();
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app)));
    QCOMPARE(app.window->windowTitle(), "REACTOR FLOWSHEET    " + typedFile);
    QVERIFY(app.window->menus()->ReactionAction(2)->isChecked());
    QVERIFY(app.window->menus()->TypeAction(rf::TypeEntry::T2)->isChecked());
    const Snapshot reopenedScreens = CaptureAllScreens(app);
    RETURN_IF_FAILED();
    CompareSnapshots(reopenedScreens, typedScreens);
    RETURN_IF_FAILED();

    // The reopened case runs to the same grid.
    app.Click(ToolCommand::Run);
    QVERIFY2(app.messages.entries.empty(), qPrintable(FirstMessage(app)));
    QCOMPARE(GridContents(app), typedGrid);
}

QTEST_MAIN(ScreensEndToEndTest)
#include "screens_end_to_end_test.moc"
