// The Reactor Spec. screen: names, captions and the variable behind each field for
// every reactor type, the number forms it fills with, the vessel-bottom options, and the
// hub's picture buttons with their availability.

#include <QRadioButton>
#include <QToolButton>

#include "numeric/tagged.h"
#include "screens/reactor_spec_screen.h"
#include "screens/screen_support.h"
#include "screens/screens_b.h"
#include "screens_b_support.h"

using namespace screens_b_test;
using rfapp::ReactorSpecScreen;

namespace {

// The variables a field can edit, by a short code.
const QStringList kVars = {"dia", "leng", "q", "vol", "time", "gas", "liq"};

double VarValue(const rf::CaseData& c, const QString& code) {
    if (code == "dia") return c.Reactor_dia;
    if (code == "leng") return c.REactor_LENG;
    if (code == "q") return c.rEACTOR_Q;
    if (code == "vol") return c.ReactorVolume;
    if (code == "time") return c.ReactionTime;
    if (code == "gas") return c.GasFlowRate;
    if (code == "liq") return c.LiquidFlowRate.Num();
    return -1;
}

// Every variable a distinct starting value, so a misrouted store shows.
void SeedVariables(rf::CaseData& c) {
    c.Reactor_dia = 101;
    c.REactor_LENG = 102;
    c.rEACTOR_Q = 103;
    c.ReactorVolume = 104;
    c.ReactionTime = 105;
    c.GasFlowRate = 106;
    c.LiquidFlowRate = rf::Tagged(107.0);
}

}  // namespace

class ReactorSpecScreenTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseAllWindows(); }

    void fieldsByReactorType_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flowDirection");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("captions");  // "" = hidden
        QTest::addColumn<QStringList>("vars");
        const QString dia = "Reactor Diameter, FT", len = "Reactor Length, FT";
        const QString gasFlow = "Gas Flow Rate, FT3/HR", liqFlow = "Liquid Flow Rate, FT3/HR";
        QTest::newRow("1,1") << 1 << 1 << 0 << "Homogenous Plug Flow-Gas Phase"
                             << QStringList{dia, len, "Flow Rate,SCFM", ""}
                             << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("1,2") << 1 << 2 << 0 << "Homogenous CSTR-Gas Phase"
                             << QStringList{"Reactor Volume, Gallons", "Flow Rate,SCFM", "", ""}
                             << QStringList{"vol", "q", "", ""};
        QTest::newRow("1,3") << 1 << 3 << 0 << "Homogenous Batch-Gas Phase "
                             << QStringList{"Reactor Time, Mins", "", "", ""}
                             << QStringList{"time", "", "", ""};
        QTest::newRow("2,1") << 2 << 1 << 0 << "Homogenous Plug Flow-Liquid Phase"
                             << QStringList{dia, len, "Flow Rate,GPM", ""}
                             << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("2,2") << 2 << 2 << 0 << "Homogenous CSTR-Liquid Phase"
                             << QStringList{"Reactor Volume, Gallons", "Flow Rate,GPM", "", ""}
                             << QStringList{"vol", "q", "", ""};
        QTest::newRow("2,3") << 2 << 3 << 0 << "Homogenous Batch-Liquid Phase "
                             << QStringList{"Reactor Time, Mins", "", "", ""}
                             << QStringList{"time", "", "", ""};
        QTest::newRow("3,1") << 3 << 1 << 0 << "Cat. Fixed Bed-Gas Phase"
                             << QStringList{dia, len, "Flow Rate,SCFM", ""}
                             << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("3,2") << 3 << 2 << 0 << "Cat. Fluidized Bed-Gas Phase"
                             << QStringList{dia, "Unexpanded Bed Height, FT", "Flow Rate,SCFM", ""}
                             << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("3,12") << 3 << 12 << 0 << "Cat. Fixed Bed-Sulfuric Acid Production"
                              << QStringList{dia, len, "Flow Rate,SCFM", ""}
                              << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("4,1") << 4 << 1 << 0 << "Cat. Fixed Bed-Liquid Phase"
                             << QStringList{dia, len, "Flow Rate,GPM", ""}
                             << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("4,2") << 4 << 2 << 0 << "Cat. Fluidized Bed-Liquid Phase"
                             << QStringList{dia, "Unexpanded Bed Height, FT", "Flow Rate,GPM", ""}
                             << QStringList{"dia", "leng", "q", ""};
        QTest::newRow("4,12") << 4 << 12 << 0 << "CSTR for Alkylation Process"
                              << QStringList{"Space Time, Min.", "Hydrocarbons Flow Rate, FT3/Hr",
                                             "Vol. Fraction of Acid", ""}
                              << QStringList{"vol", "q", "dia", ""};
        QTest::newRow("5,1") << 5 << 1 << 0 << "Agitated Gas-Liquid CSTR"
                             << QStringList{"Reactor Volume, FT3", dia, gasFlow, liqFlow}
                             << QStringList{"vol", "dia", "gas", "liq"};
        QTest::newRow("5,2 countercurrent") << 5 << 2 << 1 << "Countercurrent Packed Bed"
                                            << QStringList{dia, len, gasFlow, liqFlow}
                                            << QStringList{"dia", "leng", "gas", "liq"};
        QTest::newRow("5,2 cocurrent") << 5 << 2 << 2 << "Cocurrent Packed Bed"
                                       << QStringList{dia, len, gasFlow, liqFlow}
                                       << QStringList{"dia", "leng", "gas", "liq"};
        QTest::newRow("5,2 no direction") << 5 << 2 << 0 << ""
                                          << QStringList{dia, len, gasFlow, liqFlow}
                                          << QStringList{"dia", "leng", "gas", "liq"};
        QTest::newRow("5,2 direction 3") << 5 << 2 << 3 << ""
                                         << QStringList{dia, len, gasFlow, liqFlow}
                                         << QStringList{"dia", "leng", "gas", "liq"};
        QTest::newRow("6,1") << 6 << 1 << 0 << "Three Phase Trickle Bed"
                             << QStringList{len, dia, gasFlow, liqFlow}
                             << QStringList{"leng", "dia", "gas", "liq"};
        QTest::newRow("6,3") << 6 << 3 << 0 << "Agitated CSTR Slurry Reactor"
                             << QStringList{"Reactor Volume, FT3", dia, gasFlow, liqFlow}
                             << QStringList{"vol", "dia", "gas", "liq"};
        QTest::newRow("6,4") << 6 << 4 << 0 << "Agitated Semi-Batch Slurry Reactor"
                             << QStringList{"Reactor Volume, FT3", "Reaction Time, Min", gasFlow, ""}
                             << QStringList{"vol", "time", "q", ""};
        // Types that run no model show neither a name nor fields.
        QTest::newRow("6,2 fixed bubble bed") << 6 << 2 << 0 << ""
                                              << QStringList{"", "", "", ""}
                                              << QStringList{"", "", "", ""};
        QTest::newRow("1,5") << 1 << 5 << 0 << "" << QStringList{"", "", "", ""}
                             << QStringList{"", "", "", ""};
    }

    void fieldsByReactorType() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(int, flowDirection);
        QFETCH(QString, name);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, vars);
        auto c = NewCaseOf(phase, type);
        if (flowDirection != 0) c->FlowDirection = rf::Tagged(flowDirection);
        SeedVariables(*c);
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        w->show();
        QCOMPARE(w->windowTitle(), QString("REACTOR SPECIFICATION"));
        QCOMPARE(LabelText(w, "reactorType"), "REACTOR TYPE : " + name);
        for (int n = 0; n < 4; ++n) {
            const QString field = QString("field%1").arg(n + 1);
            const bool shown = !captions[n].isEmpty();
            QCOMPARE(Shown(Field(w, field)), shown);
            QCOMPARE(Shown(Child(w, QString("caption%1").arg(n + 1))), shown);
            if (!shown) continue;
            QCOMPARE(LabelText(w, QString("caption%1").arg(n + 1)), captions[n]);
            Retype(Field(w, field), QString("%1.5").arg(10 * (n + 1)));
            QCOMPARE(VarValue(*c, vars[n]), 10.0 * (n + 1) + 0.5);
        }
        for (int k = 0; k < kVars.size(); ++k)
            if (!vars.contains(kVars[k])) QCOMPARE(VarValue(*c, kVars[k]), 101.0 + k);
        QVERIFY(ui.entries.empty());
        SaveScreenshot(w, QString("reactor_spec_%1").arg(QTest::currentDataTag())
                              .replace(' ', '_').replace(',', '_'));
    }

    void liquidFlowNeverSetShowsEmptyAndStaysUnset() {
        auto c = NewCaseOf(5, 1);
        QVERIFY(c->LiquidFlowRate.IsEmpty());
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        QCOMPARE(Field(w, "field4")->text(), QString(""));
        QVERIFY(c->LiquidFlowRate.IsEmpty());  // opening alone stores nothing
        // 64-bit: the typed number is kept to double precision.
        w->show();
        Retype(Field(w, "field4"), "0.1");
        QCOMPARE(c->LiquidFlowRate.AsDoubleRaw(), 0.1);
    }

    void fillForms_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("gasText");     // field 3 for gas flow 0.5
        QTest::addColumn<QString>("liquidText");  // field 4 for liquid flow 2.5
        QTest::newRow("gas-liquid CSTR: short general form") << 5 << 1 << "0.5" << "2.5";
        QTest::newRow("packed column") << 5 << 2 << "0.5" << "2.5";
        QTest::newRow("trickle bed: gas flow in Str form") << 6 << 1 << " .5" << "2.5";
        QTest::newRow("slurry CSTR: gas flow in Str form") << 6 << 3 << " .5" << "2.5";
    }

    void fillForms() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(QString, gasText);
        QFETCH(QString, liquidText);
        auto c = NewCaseOf(phase, type);
        c->FlowDirection = rf::Tagged(1);
        c->GasFlowRate = 0.5f;
        c->LiquidFlowRate = rf::Tagged(2.5);
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        QCOMPARE(Field(w, "field3")->text(), gasText);
        QCOMPARE(Field(w, "field4")->text(), liquidText);
        QCOMPARE(c->GasFlowRate, 0.5f);
        delete w;
    }

    // Filling shows 7 digits and stores nothing: the case keeps every digit of its own
    // number until the person types.
    void fillingLeavesTheCaseValue() {
        auto c = NewCaseOf(1, 1);
        c->rEACTOR_Q = 1.23456789f;
        c->Reactor_dia = 2e10f;
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        QCOMPARE(Field(w, "field3")->text(), QString("1.234568"));
        QCOMPARE(Field(w, "field1")->text(), QString("2E+10"));
        QCOMPARE(c->rEACTOR_Q, 1.23456789f);
        QVERIFY(1.234568f != 1.23456789f);  // the old store-back would have changed it
        delete w;
    }

    void vesselType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("checkedOption");
        QTest::newRow("slurry CSTR, none given") << 3 << "" << "vesselF";
        QTest::newRow("semi-batch, none given") << 4 << "" << "vesselF";
        QTest::newRow("dished") << 3 << "D" << "vesselD";
        QTest::newRow("spherical") << 4 << "S" << "vesselS";
    }

    void vesselType() {
        QFETCH(int, type);
        QFETCH(QString, before);
        QFETCH(QString, checkedOption);
        auto c = NewCaseOf(6, type);
        c->VesselType = before.toStdString();
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        w->show();
        QVERIFY(Shown(Child(w, "vesselCaption")));
        QCOMPARE(LabelText(w, "vesselCaption"), QString("Vessel Type"));
        QVERIFY(Child<QRadioButton>(w, checkedOption)->isChecked());
        QCOMPARE(QString::fromStdString(c->VesselType), checkedOption.right(1));
        QCOMPARE(Child<QRadioButton>(w, "vesselF")->text(), QString("Flat"));
        QCOMPARE(Child<QRadioButton>(w, "vesselD")->text(), QString("Dished"));
        QCOMPARE(Child<QRadioButton>(w, "vesselS")->text(), QString("Spherical"));
        QTest::mouseClick(Child<QRadioButton>(w, "vesselS"), Qt::LeftButton);
        QCOMPARE(c->VesselType, std::string("S"));
        QTest::mouseClick(Child<QRadioButton>(w, "vesselD"), Qt::LeftButton);
        QCOMPARE(c->VesselType, std::string("D"));
        SaveScreenshot(w, QString("reactor_spec_vessel_%1").arg(type));
    }

    void vesselTypeHiddenAndUntouchedElsewhere() {
        auto c = NewCaseOf(6, 1);
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        QVERIFY(!Shown(Child(w, "vesselCaption")));
        QVERIFY(!Shown(Child(w, "vesselF")));
        QCOMPARE(c->VesselType, std::string(""));
        delete w;
    }

    void hubAvailability_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("energy");
        QTest::addColumn<bool>("catalyst");
        QTest::addColumn<bool>("heat");
        QTest::addColumn<bool>("mass");
        QTest::newRow("gas plug flow, isothermal") << 1 << 1 << -1 << false << false << false;
        QTest::newRow("gas plug flow, non-isothermal") << 1 << 1 << -2 << false << true << false;
        QTest::newRow("liquid CSTR, non-adiabatic") << 2 << 2 << -3 << false << true << false;
        QTest::newRow("catalytic gas fixed bed") << 3 << 1 << -2 << true << true << false;
        QTest::newRow("sulfuric acid, isothermal") << 3 << 12 << -1 << true << false << false;
        QTest::newRow("catalytic liquid fluidized") << 4 << 2 << -2 << true << true << false;
        QTest::newRow("alkylation") << 4 << 12 << -2 << false << false << false;
        QTest::newRow("gas-liquid CSTR") << 5 << 1 << -2 << false << true << true;
        QTest::newRow("packed column, isothermal") << 5 << 2 << -1 << false << false << true;
        QTest::newRow("trickle bed") << 6 << 1 << -3 << true << true << true;
        QTest::newRow("slurry, isothermal") << 6 << 3 << -1 << true << false << true;
    }

    void hubAvailability() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(int, energy);
        QFETCH(bool, catalyst);
        QFETCH(bool, heat);
        QFETCH(bool, mass);
        auto c = NewCaseOf(phase, type);
        c->EnergyModel = static_cast<std::int16_t>(energy);
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        w->show();
        QVERIFY(Child<QToolButton>(w, "feedButton")->isEnabled());
        QVERIFY(Shown(Child(w, "feedButton")));
        QCOMPARE(Child<QToolButton>(w, "catalystButton")->isEnabled(), catalyst);
        QCOMPARE(Child<QToolButton>(w, "heatButton")->isEnabled(), heat);
        QCOMPARE(Shown(Child(w, "massButton")), mass);
        QVERIFY(Child<QToolButton>(w, "exitButton")->isEnabled());

        // A disabled button cannot be pressed: nothing opens.
        if (!catalyst) {
            QTest::mouseClick(Child<QToolButton>(w, "catalystButton"), Qt::LeftButton);
            QVERIFY(OpenWindows("CatProp").isEmpty());
        }
        if (!heat) {
            QTest::mouseClick(Child<QToolButton>(w, "heatButton"), Qt::LeftButton);
            QVERIFY(OpenWindows("Heat1").isEmpty());
        }
    }

    // The hub's buttons open their screens as windows of their own, which stay open when
    // the hub closes.
    void hubButtonsOpenScreensThatOutliveIt() {
        auto c = NewCaseOf(6, 3);
        c->EnergyModel = rf::kNonIsothermal;
        rf::RecordingMessages ui;
        QWidget* opened = rfapp::OpenReactorSpecScreen(*c, ui, nullptr);
        QPointer<QWidget> hub = opened;
        QCOMPARE(hub->objectName(), QString("REAC_SPEC"));
        const QPair<const char*, const char*> buttons[] = {{"feedButton", "Feed"},
                                                           {"catalystButton", "CatProp"},
                                                           {"heatButton", "Heat1"},
                                                           {"massButton", "MsData"}};
        for (const auto& [button, screen] : buttons) {
            QTest::mouseClick(Child<QToolButton>(hub, button), Qt::LeftButton);
            QCOMPARE(OpenWindows(screen).size(), 1);
        }
        SaveScreenshot(hub, "reactor_spec_hub_slurry");
        QTest::mouseClick(Child<QToolButton>(hub, "exitButton"), Qt::LeftButton);
        QVERIFY(!hub || !hub->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!hub);
        for (const auto& [button, screen] : buttons) QCOMPARE(OpenWindows(screen).size(), 1);
    }

    // Opening a screen that is already open rebuilds it in place rather than adding another.
    void reopeningReplacesTheOpenScreen() {
        auto c = NewCaseOf(1, 3);
        rf::RecordingMessages ui;
        rfapp::OpenReactorSpecScreen(*c, ui, nullptr);
        c->Phase_R = 1;
        c->rec_type = 1;
        QWidget* second = rfapp::OpenReactorSpecScreen(*c, ui, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(OpenWindows("REAC_SPEC"), QList<QWidget*>{second});
        QCOMPARE(LabelText(second, "reactorType"),
                 QString("REACTOR TYPE : Homogenous Plug Flow-Gas Phase"));
    }

    // Screens opened for one case never replace those of another case.
    void screensOfDifferentCasesStayApart() {
        auto a = NewCaseOf(1, 1);
        auto b = NewCaseOf(2, 1);
        rf::RecordingMessages ui;
        rfapp::OpenFeedScreen(*a, ui, nullptr);
        rfapp::OpenFeedScreen(*b, ui, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(OpenWindows("Feed").size(), 2);
    }

    void numberTooLargeIsReportedAndNotStored() {
        auto c = NewCaseOf(5, 1);
        c->GasFlowRate = 3.0f;
        c->LiquidFlowRate = rf::Tagged(4.0);
        rf::RecordingMessages ui;
        auto* w = new ReactorSpecScreen(*c, ui);
        w->show();
        Field(w, "field3")->setText("5E38");  // beyond a 32-bit float
        QCOMPARE(c->GasFlowRate, 3.0f);
        Field(w, "field4")->setText("5E38");  // a 64-bit field holds it
        QCOMPARE(c->LiquidFlowRate.AsDoubleRaw(), 5e38);
        Field(w, "field4")->setText("1E400");
        QCOMPARE(c->LiquidFlowRate.AsDoubleRaw(), 5e38);
        QCOMPARE(ui.entries.size(), size_t(2));
        QCOMPARE(ui.entries[0].text, std::string("ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"));
    }
};

QTEST_MAIN(ReactorSpecScreenTest)
#include "screens_b_reactor_spec_test.moc"
