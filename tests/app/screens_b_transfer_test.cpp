// Catalyst, heat-transfer and mass-transfer data screens: which fields show for each
// reactor, their captions, window heights, the variables they store, and the catalyst
// type that opening the catalyst screen always sets.

#include <QPushButton>
#include <QRadioButton>

#include "screens/screen_support.h"
#include "screens/transfer_data_screens.h"
#include "screens_b_support.h"

using namespace screens_b_test;
using rfapp::CatalystScreen;
using rfapp::HeatTransferScreen;
using rfapp::MassTransferScreen;
using rfapp::Twips;

namespace {

QStringList ShownCaptions(QWidget* w, int count) {
    QStringList out;
    for (int n = 1; n <= count; ++n) {
        const QString name = QString("caption%1").arg(n);
        const bool captionShown = Shown(Child(w, name));
        if (captionShown != Shown(Field(w, QString("field%1").arg(n))))
            return {"caption and field disagree at " + name};
        out << (captionShown ? LabelText(w, name) : QString());
    }
    return out;
}

}  // namespace

class TransferDataScreensTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseAllWindows(); }

    // ---- catalyst properties ----------------------------------------------------------

    void catalystRowsAndHeights_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("exitTop");
        QTest::addColumn<bool>("catalystType");
        const QString den = "Cat. Den. LBM/FT3", dia = "Cat. Dia. (FT)";
        QTest::newRow("gas fixed bed") << 3 << 1 << QStringList{den, dia, "Bed Voidage", "", ""}
                                       << 3000 << 2100 << false;
        QTest::newRow("liquid fixed bed") << 4 << 1 << QStringList{den, dia, "Bed Voidage", "", ""}
                                          << 3000 << 2100 << false;
        const QStringList fluid = {den, dia, "Bed Voidage at Min. Fluidization",
                                   "Minimum Fluidization Velocity, FT/Hr", "Bubble Diameter, FT"};
        QTest::newRow("gas fluidized bed") << 3 << 2 << fluid << 4500 << 3500 << false;
        QTest::newRow("liquid fluidized bed") << 4 << 2 << fluid << 4500 << 3500 << false;
        QTest::newRow("sulfuric acid") << 3 << 12 << QStringList{den, dia, "Bed Voidage", "", ""}
                                       << 5205 << 4560 << true;
        QTest::newRow("trickle bed") << 6 << 1 << QStringList{den, dia, "Bed Voidage", "", ""}
                                     << 3150 << 2100 << false;
        const QStringList slurry = {den, dia, "Catalyst loading (lb/ft3)", "", ""};
        QTest::newRow("slurry CSTR") << 6 << 3 << slurry << 3150 << 2100 << false;
        QTest::newRow("semi-batch slurry") << 6 << 4 << slurry << 3150 << 2100 << false;
    }

    void catalystRowsAndHeights() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(QStringList, captions);
        QFETCH(int, height);
        QFETCH(int, exitTop);
        QFETCH(bool, catalystType);
        auto c = NewCaseOf(phase, type);
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        w->show();
        QCOMPARE(w->windowTitle(), QString("Catalyst Properties"));
        QCOMPARE(w->objectName(), QString("CatProp"));
        QCOMPARE(ShownCaptions(w, 5), captions);
        QCOMPARE(w->height(), Twips(height, w));
        auto* exit = Child<QPushButton>(w, "exitButton");
        QCOMPARE(exit->y(), Twips(exitTop, w));
        QCOMPARE(exit->text(), QString("E&XIT"));
        QCOMPARE(Shown(Child(w, "lp110")), catalystType);
        QCOMPARE(Shown(Child(w, "lp120")), catalystType);
        QCOMPARE(Shown(Child(w, "catalystCaption")), catalystType);
        if (catalystType) {
            QCOMPARE(LabelText(w, "catalystCaption"), QString("Catalyst- Vanadium Pentoxide "));
            QCOMPARE(LabelText(w, "typeCaption"), QString("Type:-"));
            QCOMPARE(Child<QRadioButton>(w, "lp110")->text(), QString("LP-110"));
            QCOMPARE(Child<QRadioButton>(w, "lp120")->text(), QString("LP-120"));
        }
        QVERIFY(ui.entries.empty());
        SaveScreenshot(w, QString("catalyst_%1_%2").arg(phase).arg(type));
    }

    // Opening marks the case's own catalyst type and stores nothing, except that the
    // sulfuric acid bed, which needs a type, gets 2 when the case names neither 1 nor 2.
    void openingSetsCatalystType_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<rf::Tagged>("before");
        QTest::addColumn<rf::Tagged>("after");
        QTest::addColumn<QString>("marked");  // the option marked, empty for none
        QTest::newRow("sulfuric, 1") << 3 << 12 << rf::Tagged(1) << rf::Tagged(1) << QString("lp110");
        QTest::newRow("sulfuric, 2") << 3 << 12 << rf::Tagged(2) << rf::Tagged(2) << QString("lp120");
        QTest::newRow("sulfuric, never set") << 3 << 12 << rf::Tagged() << rf::Tagged(2) << QString("lp120");
        QTest::newRow("sulfuric, 3") << 3 << 12 << rf::Tagged(3) << rf::Tagged(2) << QString("lp120");
        QTest::newRow("fixed bed, 1 as a double") << 3 << 1 << rf::Tagged(1.0) << rf::Tagged(1.0) << QString("lp110");
        QTest::newRow("fixed bed, 0") << 3 << 1 << rf::Tagged(0) << rf::Tagged(0) << QString("");
        QTest::newRow("fluidized, 3") << 4 << 2 << rf::Tagged(3) << rf::Tagged(3) << QString("");
        QTest::newRow("trickle bed, text 1") << 6 << 1 << rf::Tagged("1") << rf::Tagged("1") << QString("lp110");
        QTest::newRow("slurry, text") << 6 << 3 << rf::Tagged("LP") << rf::Tagged("LP") << QString("");
    }

    void openingSetsCatalystType() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(rf::Tagged, before);
        QFETCH(rf::Tagged, after);
        QFETCH(QString, marked);
        auto c = NewCaseOf(phase, type);
        c->CatalystType = before;
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        QCOMPARE(c->CatalystType, after);
        QCOMPARE(Child<QRadioButton>(w, "lp110")->isChecked(), marked == "lp110");
        QCOMPARE(Child<QRadioButton>(w, "lp120")->isChecked(), marked == "lp120");
        delete w;
    }

    void catalystOptionsStoreTheirCode() {
        auto c = NewCaseOf(3, 12);
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        w->show();
        QVERIFY(Child<QRadioButton>(w, "lp110")->isChecked());
        QTest::mouseClick(Child<QRadioButton>(w, "lp120"), Qt::LeftButton);
        QCOMPARE(c->CatalystType, rf::Tagged(2));
        QTest::mouseClick(Child<QRadioButton>(w, "lp110"), Qt::LeftButton);
        QCOMPARE(c->CatalystType, rf::Tagged(1));
    }

    void catalystFieldsStoreTheirVariables() {
        auto c = NewCaseOf(3, 2);
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        w->show();
        Retype(Field(w, "field1"), "120.5");
        Retype(Field(w, "field2"), "0.01");
        Retype(Field(w, "field3"), "0.45");
        Retype(Field(w, "field4"), "36");
        Retype(Field(w, "field5"), "0.2");
        QCOMPARE(c->ParticleDensity, 120.5f);
        QCOMPARE(c->ParticleDia, 0.01f);
        QCOMPARE(c->BedVoidageMF, rf::Tagged(0.45));  // 64-bit: the double 0.45
        QCOMPARE(c->Umf, 36.0f);
        QCOMPARE(c->BubbleDia, 0.2f);
        QCOMPARE(c->BedVoidage, 0.0f);
    }

    void fluidizedVoidageNeverSetShowsEmptyAndStaysUnset() {
        auto c = NewCaseOf(4, 2);
        QVERIFY(c->BedVoidageMF.IsEmpty());
        c->Umf = 1.5e-5f;
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        QCOMPARE(Field(w, "field3")->text(), QString(""));
        QVERIFY(c->BedVoidageMF.IsEmpty());  // opening alone stores nothing
        QCOMPARE(Field(w, "field4")->text(), QString("1.5E-05"));
        delete w;
    }

    void fixedBedFieldShowsAndStoresBedVoidage() {
        auto c = NewCaseOf(3, 1);
        c->BedVoidage = 0.38f;
        c->CatLoading = rf::Tagged(55.0);
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field3")->text(), QString("0.38"));
        Retype(Field(w, "field3"), "0.4");
        QCOMPARE(c->BedVoidage, 0.4f);
        QCOMPARE(c->CatLoading, rf::Tagged(55.0));
    }

    void slurryLoadingFeedsLoadingAndVoidage() {
        auto c = NewCaseOf(6, 3);
        c->CatLoading = rf::Tagged(12.0);
        c->BedVoidage = 0.4f;
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field3")->text(), QString("12"));
        QCOMPARE(c->BedVoidage, 0.4f);  // opening alone stores nothing
        Retype(Field(w, "field3"), "50");
        QCOMPARE(c->CatLoading, rf::Tagged(50.0));
        QCOMPARE(c->BedVoidage, 50.0f);
    }

    // The trickle bed's "Bed Voidage" field shows the bed voidage, so opening the screen never
    // replaces the voidage by a catalyst loading left in the case; typing feeds both.
    void trickleBedFieldShowsBedVoidage() {
        auto c = NewCaseOf(6, 1);
        c->BedVoidage = 0.4f;
        c->CatLoading = rf::Tagged(50.0);
        rf::RecordingMessages ui;
        auto* w = new CatalystScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field3")->text(), QString("0.4"));
        QCOMPARE(c->BedVoidage, 0.4f);
        Retype(Field(w, "field3"), "0.35");
        QCOMPARE(c->BedVoidage, 0.35f);
        QCOMPARE(c->CatLoading, rf::Tagged(0.35));
    }

    // ---- heat transfer ------------------------------------------------------------------

    void heatTransferAreaCaption_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        const QString perLength = "Heat Transfer Area/Unit Reactor Length, ft2/ft";
        const QString perVolume = "Heat Transfer Area/Unit Reactor Volume, ft2/gal";
        // Each in the unit its model multiplies it by.
        const QString bedLength = "Heat Transfer Area / Unit Reactor Length, ft2/ft";
        const QString perFt3 = "Heat Transfer Area/Unit Reactor Volume, ft2/ft3";
        const QString perBedFt3 = "Heat Transfer Area/Unit Bed Volume, ft2/ft3";
        QTest::newRow("gas plug flow") << 1 << 1 << perLength;
        QTest::newRow("liquid plug flow") << 2 << 1 << perLength;
        QTest::newRow("gas CSTR") << 1 << 2 << perVolume;
        QTest::newRow("liquid CSTR") << 2 << 2 << perVolume;
        QTest::newRow("liquid batch") << 2 << 3 << perVolume;
        QTest::newRow("agitated gas-liquid CSTR") << 5 << 1 << perVolume;
        QTest::newRow("gas batch") << 1 << 3 << perVolume;
        QTest::newRow("catalytic fixed bed") << 3 << 1 << bedLength;
        QTest::newRow("liquid fixed bed") << 4 << 1 << bedLength;
        QTest::newRow("sulfuric acid") << 3 << 12 << bedLength;
        QTest::newRow("gas fluidized bed") << 3 << 2 << perBedFt3;
        QTest::newRow("liquid fluidized bed") << 4 << 2 << perBedFt3;
        QTest::newRow("packed column") << 5 << 2 << bedLength;
        QTest::newRow("slurry CSTR") << 6 << 3 << perFt3;
        QTest::newRow("semi-batch slurry") << 6 << 4 << perFt3;
    }

    void heatTransferAreaCaption() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(QString, caption);
        auto c = NewCaseOf(phase, type);
        rf::RecordingMessages ui;
        auto* w = new HeatTransferScreen(*c, ui);
        w->show();
        QCOMPARE(w->windowTitle(), QString("Reactor Heat Transfer  Data "));
        QCOMPARE(w->objectName(), QString("Heat1"));
        QCOMPARE(ShownCaptions(w, 3),
                 (QStringList{"Surrounding Temp. F.", "Overall Heat Transfer Coeff., BTU/Hr/F/FT2",
                              caption}));
        QCOMPARE(Child<QPushButton>(w, "exitButton")->text(), QString("EXIT"));
        SaveScreenshot(w, QString("heat_transfer_%1_%2").arg(phase).arg(type));
    }

    void heatTransferFieldsFillAndStore() {
        auto c = NewCaseOf(1, 2);
        c->SurrTemp = 250.0f;
        c->UCoeff = 0.5f;
        c->HTArea = 0.0f;
        rf::RecordingMessages ui;
        auto* w = new HeatTransferScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field1")->text(), QString("250"));
        QCOMPARE(Field(w, "field2")->text(), QString("0.5"));
        QCOMPARE(Field(w, "field3")->text(), QString("0"));
        Retype(Field(w, "field1"), "300");
        Retype(Field(w, "field2"), "12.5");
        Retype(Field(w, "field3"), "0.75 ft2");
        QCOMPARE(c->SurrTemp, 300.0f);
        QCOMPARE(c->UCoeff, 12.5f);
        QCOMPARE(c->HTArea, 0.75f);
    }

    // ---- mass transfer ------------------------------------------------------------------

    void massTransferRows_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flowDirection");
        QTest::addColumn<bool>("coefficients");
        QTest::addColumn<QStringList>("captions");
        const QStringList stirrer = {"Stirrer Diameter, FT", "Stirrer Speed, RPM",
                                     "Stirrer Height From the Base, FT", "Liquid Height From the Base, FT"};
        const QStringList packing = {"Specific surface area of packing (/ft)", "Void Fraction",
                                     "Critical Surface Tension of Liquid, LBF/FT", "Gas Viscosity, LB/FT.HR"};
        const QStringList area = {"", "Interfacial Area, FT2/FT3", "", ""};
        const QStringList speed = {"", "Stirrer Speed, RPM", "", ""};
        QTest::newRow("agitated CSTR") << 5 << 1 << 1 << false << stirrer;
        QTest::newRow("agitated CSTR, coefficients") << 5 << 1 << 1 << true << area;
        QTest::newRow("countercurrent column") << 5 << 2 << 1 << false << packing;
        QTest::newRow("cocurrent column") << 5 << 2 << 2 << false << packing;
        QTest::newRow("column, coefficients") << 5 << 2 << 1 << true << area;
        QTest::newRow("cocurrent column, coefficients") << 5 << 2 << 2 << true << area;
        QTest::newRow("trickle bed") << 6 << 1 << 1 << false << speed;
        QTest::newRow("slurry CSTR, coefficients") << 6 << 3 << 1 << true << speed;
        QTest::newRow("semi-batch slurry") << 6 << 4 << 1 << false << speed;
    }

    void massTransferRows() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(int, flowDirection);
        QFETCH(bool, coefficients);
        QFETCH(QStringList, captions);
        auto c = NewCaseOf(phase, type);
        c->FlowDirection = rf::Tagged(flowDirection);
        c->MassTransCoeff(1) = coefficients ? 0.3f : 0.0f;
        rf::RecordingMessages ui;
        auto* w = new MassTransferScreen(*c, ui);
        w->show();
        QCOMPARE(w->windowTitle(), QString("Data for Mass Transfer Coefficient"));
        QCOMPARE(w->objectName(), QString("MsData"));
        QCOMPARE(ShownCaptions(w, 4), captions);
        auto* exit = Child<QPushButton>(w, "exitButton");
        QCOMPARE(exit->text(), QString("E&XIT"));
        const bool single = captions[0].isEmpty();
        if (single) {
            // The lone field and its caption move to the top; the window shrinks.
            QCOMPARE(Field(w, "field2")->y(), Twips(400, w));
            QCOMPARE(Child(w, "caption2")->y(), Twips(400, w));
            QCOMPARE(w->height(), Twips(1800, w));
            QCOMPARE(exit->y(), Twips(1000, w));
        } else {
            QCOMPARE(Field(w, "field1")->y(), Twips(400, w));
            QVERIFY(exit->y() > Field(w, "field4")->y());
        }
        QVERIFY(ui.entries.empty());
        SaveScreenshot(w, QString("mass_transfer_%1").arg(QTest::currentDataTag())
                              .replace(' ', '_').replace(',', ""));
    }

    void agitatedCstrStoresStirrerData() {
        auto c = NewCaseOf(5, 1);
        c->StirrerDia = rf::Tagged(1.5);
        c->StirrerHeight = rf::Tagged(2);
        rf::RecordingMessages ui;
        auto* w = new MassTransferScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field1")->text(), QString("1.5"));
        QCOMPARE(Field(w, "field2")->text(), QString(""));  // never set
        QCOMPARE(Field(w, "field3")->text(), QString("2"));
        QVERIFY(c->StirrerSpeed.IsEmpty());                 // opening alone stores nothing
        Retype(Field(w, "field1"), "0.1");
        Retype(Field(w, "field2"), "600");
        Retype(Field(w, "field3"), "0.5");
        Retype(Field(w, "field4"), "4");
        QCOMPARE(c->StirrerDia, rf::Tagged(0.1));
        QCOMPARE(c->StirrerSpeed, rf::Tagged(600.0));
        QCOMPARE(c->StirrerHeight, rf::Tagged(0.5));
        QCOMPARE(c->LiquidHeight, rf::Tagged(4.0));
        QVERIFY(c->InterfacialArea.IsEmpty());
    }

    void coefficientsGivenAskOnlyForInterfacialArea_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("agitated CSTR") << 1;
        QTest::newRow("packed column") << 2;
    }

    void coefficientsGivenAskOnlyForInterfacialArea() {
        QFETCH(int, type);
        auto c = NewCaseOf(5, type);
        c->FlowDirection = rf::Tagged(1);
        c->MassTransCoeff(1) = 2.0f;
        c->BedVoidage = 0.6f;
        rf::RecordingMessages ui;
        auto* w = new MassTransferScreen(*c, ui);
        w->show();
        Retype(Field(w, "field2"), "45");
        QCOMPARE(c->InterfacialArea, rf::Tagged(45.0));
        QCOMPARE(c->BedVoidage, 0.6f);
        QVERIFY(c->StirrerSpeed.IsEmpty());
    }

    void packedColumnStoresPackingData_data() {
        QTest::addColumn<int>("flowDirection");
        QTest::newRow("countercurrent") << 1;
        QTest::newRow("cocurrent") << 2;
    }

    void packedColumnStoresPackingData() {
        QFETCH(int, flowDirection);
        auto c = NewCaseOf(5, 2);
        c->FlowDirection = rf::Tagged(flowDirection);
        c->PackingArea = 60.0f;
        c->BedVoidage = 0.7f;
        rf::RecordingMessages ui;
        auto* w = new MassTransferScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field1")->text(), QString("60"));
        QCOMPARE(Field(w, "field2")->text(), QString("0.7"));
        Retype(Field(w, "field1"), "70");
        Retype(Field(w, "field2"), "0.74");
        Retype(Field(w, "field3"), "0.061");
        Retype(Field(w, "field4"), "0.043");
        QCOMPARE(c->PackingArea, 70.0f);
        QCOMPARE(c->BedVoidage, 0.74f);
        QCOMPARE(c->CritSurfTension, 0.061f);
        QCOMPARE(c->GasViscosity, 0.043f);
        QVERIFY(c->StirrerDia.IsEmpty());
    }

    void threePhaseStoresStirrerSpeedWithOrWithoutCoefficients_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("coefficient");
        QTest::newRow("slurry, no coefficients") << 3 << 0.0f;
        QTest::newRow("slurry, coefficients") << 3 << 1.0f;
        QTest::newRow("semi-batch, coefficients") << 4 << 1.0f;
        QTest::newRow("trickle bed") << 1 << 0.0f;
    }

    void threePhaseStoresStirrerSpeedWithOrWithoutCoefficients() {
        QFETCH(int, type);
        QFETCH(float, coefficient);
        auto c = NewCaseOf(6, type);
        c->MassTransCoeff(1) = coefficient;
        c->StirrerSpeed = rf::Tagged(300.0);
        rf::RecordingMessages ui;
        auto* w = new MassTransferScreen(*c, ui);
        w->show();
        QCOMPARE(Field(w, "field2")->text(), QString("300"));
        Retype(Field(w, "field2"), "450");
        QCOMPARE(c->StirrerSpeed, rf::Tagged(450.0));
        QVERIFY(c->InterfacialArea.IsEmpty());
    }

    void exitButtonsClose() {
        auto c = NewCaseOf(6, 3);
        rf::RecordingMessages ui;
        QList<QPointer<QWidget>> windows = {new CatalystScreen(*c, ui), new HeatTransferScreen(*c, ui),
                                            new MassTransferScreen(*c, ui)};
        for (auto& w : windows) {
            w->show();
            QTest::mouseClick(Child<QPushButton>(w, "exitButton"), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        }
    }
};

QTEST_MAIN(TransferDataScreensTest)
#include "screens_b_transfer_test.moc"
