// The global options screen: what it shows, what typing stores, the rules it applies to
// the case when it opens, and the EXIT checks with their corrections.

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <bit>
#include <cfenv>
#include <cstdint>

#include "screens/global_options_screen.h"
#include "screens/screens_a.h"
#include "screens_a_test_support.h"

using namespace screens_test;
using rfapp::GlobalOptionsScreen;

Q_DECLARE_METATYPE(rf::Tagged)

namespace {

struct Opened {
    std::unique_ptr<rf::CaseData> c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<GlobalOptionsScreen> screen;
    void Open() {
        screen = new GlobalOptionsScreen(*c, ui);
        screen->show();
    }
    ~Opened() {
        if (screen) delete screen.data();
    }
    template <class T = QLineEdit>
    T* Get(const char* name) {
        return screen->findChild<T*>(name);
    }
};

// Clicks on the button's indicator (a stretched button ignores clicks past its text).
void ClickRadio(QRadioButton* b) {
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

}  // namespace

class GlobalOptionsScreenTest : public QObject {
    Q_OBJECT
private slots:
    void titleCaptionsAndFieldOrder();
    void showsCaseValuesInStrForm();
    void startupPressureSurvivesOpening();
    void countFieldsReadLeadingNumberTiesToEven_data();
    void countFieldsReadLeadingNumberTiesToEven();
    void floatFieldsReadLeadingNumber_data();
    void floatFieldsReadLeadingNumber();
    void outOfRangeNumbersAreRefusedWithMessage();
    void staleFloatingPointFlagIsNotTakenForOverflow();
    void exitCorrectsOneCountPerPressInOrder();
    void exitCorrectsMaximaThenCloses();
    void closeBoxAppliesSameChecks();
    void visibilityByClassAndType_data();
    void visibilityByClassAndType();
    void openingNormalisesFlowModelDataTypeAndDirection_data();
    void openingNormalisesFlowModelDataTypeAndDirection();
    void energyListFollowsCase();
    void pickingEntriesStoresCodes();
    void sulfuricAcidForcesOneReactionNonIsothermalAndKeepsInerts();
    void unitsListShownAndOpeningKeepsUnits();
    void selectIsothermalWithoutOpenScreenAppliesOpeningRules();
    void selectIsothermalOnOpenScreenShowsEntry();
    void openerRebuildsAnOpenScreen();
};

void GlobalOptionsScreenTest::titleCaptionsAndFieldOrder() {
    Opened o;
    o.c->Phase_R = 3;  // flow model and data type shown
    o.Open();
    QCOMPARE(o.screen->windowTitle(), QString("GLOBAL OPTIONS"));
    const struct {
        const char* caption;
        const char* field;
        const char* text;
    } rows[] = {
        {"NRCaption", "NR", "Number of Reactions"},
        {"NcCaption", "Nc", "Total No. of Species in Reaction Mixture"},
        {"Inlet_tempCaption", "Inlet_temp", "Inlet Temperature (F)"},
        {"Inlet_pressCaption", "Inlet_press", "Inlet Pressure (Psia)"},
        {"HCaption", "H", "Total No. of Increment"},
        {"EnergyModelCaption", "EnergyModel", "Energy Model"},
        {"FlowModelCaption", "FlowModel", "Flow Model"},
    };
    int lastY = -1;
    for (const auto& r : rows) {
        QLabel* caption = o.Get<QLabel>(r.caption);
        QWidget* field = o.Get<QWidget>(r.field);
        QVERIFY2(caption && field, r.field);
        QCOMPARE(caption->text(), QString(r.text));
        QVERIFY2(field->y() > lastY, r.field);  // top to bottom in this order
        lastY = field->y();
    }
    auto* dataType = o.Get<QGroupBox>("DataType");
    QCOMPARE(dataType->title(), QString("Data Type"));
    QVERIFY(dataType->y() > lastY);
    QCOMPARE(o.Get<QRadioButton>("DataTypeConcentration")->text(), QString("Concentration"));
    QCOMPARE(o.Get<QRadioButton>("DataTypePartialPressure")->text(), QString("Partial Pressure"));
    QCOMPARE(o.Get<QGroupBox>("FlowDirection")->title(), QString("Flow Direction"));
    QCOMPARE(o.Get<QRadioButton>("FlowDirectionCountercurrent")->text(), QString("Countercurrent"));
    QCOMPARE(o.Get<QRadioButton>("FlowDirectionCocurrent")->text(), QString("Cocurrent"));
    QCOMPARE(o.Get<QPushButton>("EXIT")->text(), QString("EXIT"));

    auto* energy = o.Get<QComboBox>("EnergyModel");
    QCOMPARE(energy->count(), 3);
    QCOMPARE(energy->itemText(0), QString("ISOTHERMAL"));
    QCOMPARE(energy->itemText(1), QString("NON-ISOTHERMAL"));
    QCOMPARE(energy->itemText(2), QString("NON-ADIABATIC"));
    auto* flow = o.Get<QComboBox>("FlowModel");
    QCOMPARE(flow->itemText(0), QString("PLUG FLOW"));
    QCOMPARE(flow->itemText(1), QString("DISPERSION"));
    auto* units = o.Get<QComboBox>("UnitSystem");
    QCOMPARE(units->itemText(0), QString("ENGLISH"));
    QCOMPARE(units->itemText(1), QString("METRIC"));

    // A fixed-size window without minimise and maximise buttons.
    QCOMPARE(o.screen->minimumSize(), o.screen->maximumSize());
    QVERIFY(!(o.screen->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(o.screen->windowFlags() & Qt::WindowMaximizeButtonHint));
    SaveScreenshot(o.screen, "global_options_catalytic_gas");
}

void GlobalOptionsScreenTest::showsCaseValuesInStrForm() {
    Opened o;
    o.c->Inlet_temp = -40.5f;
    o.c->H = 0.5f;
    o.Open();
    QCOMPARE(o.Get("NR")->text(), QString(" 1"));
    QCOMPARE(o.Get("Nc")->text(), QString(" 3"));
    QCOMPARE(o.Get("Inlet_temp")->text(), QString("-40.5"));
    QCOMPARE(o.Get("Inlet_press")->text(), QString(" 14.7"));
    QCOMPARE(o.Get("H")->text(), QString(" .5"));
    QCOMPARE(o.c->H, 0.5f);
    QCOMPARE(o.c->Inlet_temp, -40.5f);
    QVERIFY(o.ui.entries.empty());
    SaveScreenshot(o.screen, "global_options_gas_homogeneous");
}

void GlobalOptionsScreenTest::startupPressureSurvivesOpening() {
    Opened o;
    rf::SetStartupValues(*o.c);
    o.Open();
    QCOMPARE(o.Get("Inlet_press")->text(), QString(" 14.696"));
    QCOMPARE(std::bit_cast<std::uint32_t>(o.c->Inlet_press), 0x416B22D1u);
    QCOMPARE(o.c->Nc, std::int16_t(4));
}

void GlobalOptionsScreenTest::countFieldsReadLeadingNumberTiesToEven_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("digits then letters") << "12abc" << 12;
    QTest::newRow("letters only") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("2.5 to even 2") << "2.5" << 2;
    QTest::newRow("3.5 to even 4") << "3.5" << 4;
    QTest::newRow("2.51 rounds up") << "2.51" << 3;
    QTest::newRow("-2.5 to even -2") << "-2.5" << -2;
    QTest::newRow("blanks inside") << "1 5" << 15;
    QTest::newRow("exponent") << "1e1" << 10;
    QTest::newRow("edge of 16 bits") << "32767" << 32767;
}

void GlobalOptionsScreenTest::countFieldsReadLeadingNumberTiesToEven() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    for (const char* name : {"NR", "Nc"}) {
        Opened o;
        o.Open();
        Retype(o.Get(name), typed);
        const int value = std::string(name) == "NR" ? o.c->NR : o.c->Nc;
        QCOMPARE(value, stored);
        QCOMPARE(o.Get(name)->text(), typed);
        QVERIFY(o.ui.entries.empty());
    }
}

void GlobalOptionsScreenTest::floatFieldsReadLeadingNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::newRow("plain") << "250" << 250.0f;
    QTest::newRow("blanks anywhere") << " 1 2 . 5 x" << 12.5f;
    QTest::newRow("negative fraction") << "-.25" << -0.25f;
    QTest::newRow("exponent") << "1.5E-3" << 0.0015f;
    QTest::newRow("no number") << "F" << 0.0f;
    QTest::newRow("second point stops") << "1.2.3" << 1.2f;
}

void GlobalOptionsScreenTest::floatFieldsReadLeadingNumber() {
    QFETCH(QString, typed);
    QFETCH(float, stored);
    Opened o;
    o.Open();
    Retype(o.Get("Inlet_temp"), typed);
    Retype(o.Get("Inlet_press"), typed);
    Retype(o.Get("H"), typed);
    QCOMPARE(o.c->Inlet_temp, stored);
    QCOMPARE(o.c->Inlet_press, stored);
    QCOMPARE(o.c->H, stored);
}

void GlobalOptionsScreenTest::outOfRangeNumbersAreRefusedWithMessage() {
    Opened o;
    o.Open();
    // The fifth digit would leave 16 bits: the keystroke is refused, the four stay.
    Retype(o.Get("Nc"), "40000");
    QCOMPARE(o.c->Nc, std::int16_t(4000));
    QCOMPARE(o.Get("Nc")->text(), QString("4000"));
    QCOMPARE(Texts(o.ui), std::vector<std::string>{rfapp::kCountOutOfRange});

    o.ui.entries.clear();
    Retype(o.Get("Inlet_temp"), "1e39");
    QCOMPARE(o.c->Inlet_temp, 1000.0f);
    QCOMPARE(o.Get("Inlet_temp")->text(), QString("1e3"));
    QCOMPARE(Texts(o.ui), std::vector<std::string>{rfapp::kFloatOutOfRange});

    // EXIT then brings the refused count into bounds as usual.
    o.ui.entries.clear();
    QTest::mouseClick(o.Get<QPushButton>("EXIT"), Qt::LeftButton);
    QCOMPARE(Texts(o.ui), std::vector<std::string>{"Maximum Number of Reactants is 36"});
    QCOMPARE(o.c->Nc, std::int16_t(36));
}

void GlobalOptionsScreenTest::staleFloatingPointFlagIsNotTakenForOverflow() {
    Opened o;
    o.Open();
    for (const char* name : {"NR", "Inlet_temp"}) {
        o.Get(name)->selectAll();
        std::feraiseexcept(FE_DIVBYZERO | FE_INVALID);  // left by some unrelated code
        QTest::keyClicks(o.Get(name), "7");
    }
    QCOMPARE(o.c->NR, std::int16_t(7));
    QCOMPARE(o.c->Inlet_temp, 7.0f);
    QVERIFY(o.ui.entries.empty());
    std::feclearexcept(FE_ALL_EXCEPT);
}

void GlobalOptionsScreenTest::exitCorrectsOneCountPerPressInOrder() {
    Opened o;
    o.Open();
    Retype(o.Get("Nc"), "0");
    Retype(o.Get("NR"), "0");
    auto* exitButton = o.Get<QPushButton>("EXIT");

    QTest::mouseClick(exitButton, Qt::LeftButton);
    QCOMPARE(Texts(o.ui), std::vector<std::string>{"Incorrect Number of Reactants !!"});
    QCOMPARE(o.ui.entries[0].title, std::string());  // the program's own title
    QCOMPARE(o.c->Nc, std::int16_t(1));
    QCOMPARE(o.c->NR, std::int16_t(0));
    QCOMPARE(o.Get("Nc")->text(), QString("1"));
    QVERIFY(o.screen && o.screen->isVisible());

    QTest::mouseClick(exitButton, Qt::LeftButton);
    QCOMPARE(o.ui.entries.size(), std::size_t(2));
    QCOMPARE(o.ui.entries[1].text, std::string("Incorrect Number of Reactions !!"));
    QCOMPARE(o.c->NR, std::int16_t(1));
    QCOMPARE(o.Get("NR")->text(), QString("1"));
    QVERIFY(o.screen->isVisible());

    QTest::mouseClick(exitButton, Qt::LeftButton);
    QCOMPARE(o.ui.entries.size(), std::size_t(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!o.screen);  // closed and discarded
}

void GlobalOptionsScreenTest::exitCorrectsMaximaThenCloses() {
    Opened o;
    o.Open();
    Retype(o.Get("Nc"), "37");
    Retype(o.Get("NR"), "31");
    auto* exitButton = o.Get<QPushButton>("EXIT");
    QTest::mouseClick(exitButton, Qt::LeftButton);
    QTest::mouseClick(exitButton, Qt::LeftButton);
    QCOMPARE(Texts(o.ui), (std::vector<std::string>{"Maximum Number of Reactants is 36",
                                                     "Maximum Number of Reactions is 30"}));
    QCOMPARE(o.c->Nc, std::int16_t(36));
    QCOMPARE(o.c->NR, std::int16_t(30));
    QCOMPARE(o.Get("Nc")->text(), QString("36"));
    QCOMPARE(o.Get("NR")->text(), QString("30"));
    QTest::mouseClick(exitButton, Qt::LeftButton);
    QCOMPARE(o.ui.entries.size(), std::size_t(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!o.screen);

    // A negative count is caught before a too-large one.
    Opened n;
    n.Open();
    Retype(n.Get("Nc"), "-3");
    Retype(n.Get("NR"), "99");
    QTest::mouseClick(n.Get<QPushButton>("EXIT"), Qt::LeftButton);
    QCOMPARE(Texts(n.ui), std::vector<std::string>{"Incorrect Number of Reactants !!"});
}

void GlobalOptionsScreenTest::closeBoxAppliesSameChecks() {
    Opened o;
    o.Open();
    Retype(o.Get("NR"), "0");
    o.screen->close();
    QCOMPARE(Texts(o.ui), std::vector<std::string>{"Incorrect Number of Reactions !!"});
    QVERIFY(o.screen->isVisible());
    QCOMPARE(o.c->NR, std::int16_t(1));
}

void GlobalOptionsScreenTest::visibilityByClassAndType_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("flowModel");
    QTest::addColumn<bool>("dataType");
    QTest::addColumn<bool>("flowDirection");
    QTest::newRow("gas plug flow") << 1 << 1 << false << true << false;
    QTest::newRow("gas CSTR") << 1 << 2 << false << true << false;
    QTest::newRow("liquid batch") << 2 << 3 << false << false << false;
    QTest::newRow("catalytic gas fixed bed") << 3 << 1 << true << true << false;
    QTest::newRow("catalytic gas fluidized") << 3 << 2 << true << true << false;
    QTest::newRow("sulfuric acid") << 3 << 12 << true << true << false;
    QTest::newRow("catalytic liquid fixed bed") << 4 << 1 << true << false << false;
    QTest::newRow("alkylation") << 4 << 12 << false << false << false;
    QTest::newRow("gas-liquid CSTR") << 5 << 1 << false << false << false;
    QTest::newRow("packed column") << 5 << 2 << true << false << true;
    QTest::newRow("trickle bed") << 6 << 1 << true << false << false;
    QTest::newRow("CSTR slurry") << 6 << 3 << false << false << false;
}

void GlobalOptionsScreenTest::visibilityByClassAndType() {
    QFETCH(int, phase);
    QFETCH(int, type);
    QFETCH(bool, flowModel);
    QFETCH(bool, dataType);
    QFETCH(bool, flowDirection);
    Opened o;
    o.c->Phase_R = static_cast<std::int16_t>(phase);
    o.c->rec_type = static_cast<std::int16_t>(type);
    o.Open();
    QCOMPARE(o.Get<QWidget>("FlowModel")->isVisible(), flowModel);
    QCOMPARE(o.Get<QWidget>("FlowModelCaption")->isVisible(), flowModel);
    QCOMPARE(o.Get<QWidget>("DataType")->isVisible(), dataType);
    QCOMPARE(o.Get<QWidget>("FlowDirection")->isVisible(), flowDirection);
    for (const char* always : {"NR", "Nc", "Inlet_temp", "Inlet_press", "H", "EnergyModel", "EXIT"})
        QVERIFY2(o.Get<QWidget>(always)->isVisible(), always);
    if (phase == 5 && type == 2) SaveScreenshot(o.screen, "global_options_packed_column");
}

void GlobalOptionsScreenTest::openingNormalisesFlowModelDataTypeAndDirection_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flowModelBefore");
    QTest::addColumn<rf::Tagged>("dataTypeBefore");
    QTest::addColumn<rf::Tagged>("directionBefore");
    QTest::addColumn<int>("flowModelAfter");
    QTest::addColumn<int>("dataTypeAfter");
    QTest::addColumn<int>("directionAfter");
    QTest::newRow("never chosen") << 1 << 1 << 0 << rf::Tagged() << rf::Tagged() << 1 << 1 << 1;
    QTest::newRow("dispersion kept") << 3 << 1 << 2 << rf::Tagged(2) << rf::Tagged(2) << 2 << 2 << 1;
    QTest::newRow("odd flow model") << 3 << 1 << 7 << rf::Tagged(3) << rf::Tagged(1) << 1 << 1 << 1;
    QTest::newRow("liquid keeps partial pressure flag") << 2 << 1 << 1 << rf::Tagged(2.0) << rf::Tagged() << 1 << 2 << 1;
    QTest::newRow("liquid without it") << 4 << 1 << 1 << rf::Tagged("x") << rf::Tagged() << 1 << 1 << 1;
    QTest::newRow("cocurrent outside packed column") << 5 << 1 << 1 << rf::Tagged(1) << rf::Tagged(2) << 1 << 1 << 1;
    QTest::newRow("cocurrent in packed column") << 5 << 2 << 2 << rf::Tagged(1) << rf::Tagged(2) << 2 << 1 << 2;
}

void GlobalOptionsScreenTest::openingNormalisesFlowModelDataTypeAndDirection() {
    QFETCH(int, phase);
    QFETCH(int, type);
    QFETCH(int, flowModelBefore);
    QFETCH(rf::Tagged, dataTypeBefore);
    QFETCH(rf::Tagged, directionBefore);
    QFETCH(int, flowModelAfter);
    QFETCH(int, dataTypeAfter);
    QFETCH(int, directionAfter);
    Opened o;
    o.c->Phase_R = static_cast<std::int16_t>(phase);
    o.c->rec_type = static_cast<std::int16_t>(type);
    o.c->FlowModel = static_cast<std::int16_t>(flowModelBefore);
    o.c->DataType = dataTypeBefore;
    o.c->FlowDirection = directionBefore;
    o.Open();
    QCOMPARE(int(o.c->FlowModel), flowModelAfter);
    QCOMPARE(o.c->DataType, rf::Tagged(dataTypeAfter));
    QCOMPARE(o.c->FlowDirection, rf::Tagged(directionAfter));
    QCOMPARE(o.Get<QComboBox>("FlowModel")->currentIndex(), flowModelAfter - 1);
    QVERIFY(o.Get<QRadioButton>(dataTypeAfter == 2 ? "DataTypePartialPressure" : "DataTypeConcentration")->isChecked());
    QVERIFY(o.Get<QRadioButton>(directionAfter == 2 ? "FlowDirectionCocurrent" : "FlowDirectionCountercurrent")
                ->isChecked());
}

void GlobalOptionsScreenTest::energyListFollowsCase() {
    const struct {
        std::int16_t before;
        int index;
        std::int16_t after;
    } cases[] = {{-1, 0, -1}, {-2, 1, -2}, {-3, 2, -3}, {0, -1, 0}, {5, -1, 5}};
    for (const auto& k : cases) {
        Opened o;
        o.c->EnergyModel = k.before;
        o.Open();
        QCOMPARE(o.Get<QComboBox>("EnergyModel")->currentIndex(), k.index);
        QCOMPARE(o.c->EnergyModel, k.after);
    }
}

void GlobalOptionsScreenTest::pickingEntriesStoresCodes() {
    Opened o;
    o.c->Phase_R = 5;
    o.c->rec_type = 2;
    o.Open();
    auto* energy = o.Get<QComboBox>("EnergyModel");
    energy->setFocus();
    QTest::keyClick(energy, Qt::Key_Down);
    QCOMPARE(o.c->EnergyModel, rf::kNonIsothermal);
    QTest::keyClick(energy, Qt::Key_Down);
    QCOMPARE(o.c->EnergyModel, rf::kNonAdiabatic);
    auto* flow = o.Get<QComboBox>("FlowModel");
    flow->setFocus();
    QTest::keyClick(flow, Qt::Key_Down);
    QCOMPARE(o.c->FlowModel, std::int16_t(2));
    ClickRadio(o.Get<QRadioButton>("FlowDirectionCocurrent"));
    QCOMPARE(o.c->FlowDirection, rf::Tagged(2));
    ClickRadio(o.Get<QRadioButton>("FlowDirectionCountercurrent"));
    QCOMPARE(o.c->FlowDirection, rf::Tagged(1));

    Opened g;
    g.Open();
    ClickRadio(g.Get<QRadioButton>("DataTypePartialPressure"));
    QCOMPARE(g.c->DataType, rf::Tagged(2));
    ClickRadio(g.Get<QRadioButton>("DataTypeConcentration"));
    QCOMPARE(g.c->DataType, rf::Tagged(1));
}

void GlobalOptionsScreenTest::sulfuricAcidForcesOneReactionNonIsothermalAndKeepsInerts() {
    // SO2, O2 and SO3 are components 1 to 3; inert components after them (the converter
    // feed's nitrogen) stay.  Fewer than 3 become 3.
    struct Row {
        std::int16_t before, after;
    };
    for (const Row row : {Row{7, 7}, Row{4, 4}, Row{3, 3}, Row{2, 3}}) {
        Opened o;
        o.c->Phase_R = 3;
        o.c->rec_type = 12;
        o.c->NR = 5;
        o.c->Nc = row.before;
        o.c->EnergyModel = rf::kIsothermal;
        o.Open();
        QCOMPARE(o.c->NR, std::int16_t(1));
        QCOMPARE(o.c->Nc, row.after);
        QCOMPARE(o.c->EnergyModel, rf::kNonIsothermal);
        QCOMPARE(o.Get("NR")->text(), QString("1"));
        QCOMPARE(o.Get("Nc")->text().trimmed(), QString::number(row.after));
        QVERIFY(!o.Get("NR")->isEnabled());
        QVERIFY(o.Get("Nc")->isEnabled());
        QCOMPARE(o.Get<QComboBox>("EnergyModel")->currentText(), QString("NON-ISOTHERMAL"));
        if (row.before == 4) SaveScreenshot(o.screen, "global_options_sulfuric_acid");
    }

    // Typing fewer than 3 is refused at EXIT and corrected to 3.
    Opened o;
    o.c->Phase_R = 3;
    o.c->rec_type = 12;
    o.c->Nc = 4;
    o.Open();
    Retype(o.Get("Nc"), "2");
    QTest::mouseClick(o.Get<QPushButton>("EXIT"), Qt::LeftButton);
    QCOMPARE(Texts(o.ui), std::vector<std::string>{
                              "The sulfuric-acid converter needs SO2, O2 and SO3 as components 1 to 3: at least 3 species."});
    QCOMPARE(o.c->Nc, std::int16_t(3));
    QVERIFY(o.screen->isVisible());
}

// The units list is offered (it sets the result views' units); opening the screen shows the
// case's unit system and stores nothing, a unit system that is neither shows no entry, and
// picking the other entry stores it.
void GlobalOptionsScreenTest::unitsListShownAndOpeningKeepsUnits() {
    for (std::int16_t units : {std::int16_t(1), std::int16_t(2), std::int16_t(0)}) {
        Opened o;
        o.c->UnitSystem = units;
        o.Open();
        QVERIFY(o.Get<QWidget>("UnitSystem")->isVisible());
        QVERIFY(o.Get<QWidget>("UnitSystemCaption")->isVisible());
        QCOMPARE(o.Get<QComboBox>("UnitSystem")->currentIndex(), units - 1);
        QCOMPARE(o.c->UnitSystem, units);
        const int other = units == 2 ? 1 : 2;
        o.Get<QComboBox>("UnitSystem")->setCurrentIndex(other - 1);
        QCOMPARE(o.c->UnitSystem, std::int16_t(other));
    }
}

void GlobalOptionsScreenTest::selectIsothermalWithoutOpenScreenAppliesOpeningRules() {
    auto c = NewCaseData();
    c->EnergyModel = rf::kNonAdiabatic;
    c->FlowModel = 5;
    c->FlowDirection = rf::Tagged(2);
    c->Phase_R = 3;
    c->rec_type = 12;  // the loaded screen also forces the acid case's counts
    c->NR = 4;
    rfapp::SelectIsothermalEnergyModel(*c);
    QCOMPARE(c->EnergyModel, rf::kIsothermal);
    QCOMPARE(c->FlowModel, std::int16_t(1));
    QCOMPARE(c->FlowDirection, rf::Tagged(1));
    QCOMPARE(c->NR, std::int16_t(1));
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<GlobalOptionsScreen*>(w));
}

void GlobalOptionsScreenTest::selectIsothermalOnOpenScreenShowsEntry() {
    Opened o;
    o.c->EnergyModel = rf::kNonIsothermal;
    o.Open();
    Retype(o.Get("Inlet_temp"), "300");
    rfapp::SelectIsothermalEnergyModel(*o.c);
    QCOMPARE(o.c->EnergyModel, rf::kIsothermal);
    QCOMPARE(o.Get<QComboBox>("EnergyModel")->currentText(), QString("ISOTHERMAL"));
    QCOMPARE(o.c->Inlet_temp, 300.0f);  // nothing reloaded
}

void GlobalOptionsScreenTest::openerRebuildsAnOpenScreen() {
    auto c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<QWidget> first = rfapp::OpenGlobalOptionsScreen(*c, ui, nullptr);
    c->Inlet_temp = 250;  // changed behind the open screen (an Open, a New)
    QPointer<QWidget> second = rfapp::OpenGlobalOptionsScreen(*c, ui, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);  // replaced by a screen rebuilt from the case
    QVERIFY(second->isVisible());
    QCOMPARE(second->findChild<QLineEdit*>("Inlet_temp")->text(), QString(" 250"));
    auto other = NewCaseData();
    QWidget* third = rfapp::OpenGlobalOptionsScreen(*other, ui, nullptr);
    QVERIFY(third != second.data());
    QVERIFY(second->isVisible());  // a screen of another case stays
    CloseAndFlush(second);
    CloseAndFlush(third);
}

QTEST_MAIN(GlobalOptionsScreenTest)
#include "screens_a_global_options_test.moc"
