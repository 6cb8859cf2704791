// The component properties screen: its seven grid layouts, what a click and typing
// store (per-minute columns, the slurry gas-liquid slot, phase letters), the single
// fields beside the grid and the rows that cannot be edited.

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <cstdint>

#include "case/run_errors.h"
#include "screens/component_screen.h"
#include "screens/screen_support.h"
#include "screens/screens_a.h"
#include "screens_a_test_support.h"

using namespace screens_test;
using rfapp::ComponentScreen;

namespace {

struct Opened {
    std::unique_ptr<rf::CaseData> c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<ComponentScreen> screen;
    Opened(int phase = 1, int type = 1, int flowModel = 1) {
        c->Phase_R = static_cast<std::int16_t>(phase);
        c->rec_type = static_cast<std::int16_t>(type);
        c->FlowModel = static_cast<std::int16_t>(flowModel);
    }
    void Open() {
        screen = new ComponentScreen(*c, ui);
        screen->show();
    }
    ~Opened() {
        if (screen) delete screen.data();
    }
    QLineEdit* Edit() { return screen->findChild<QLineEdit*>("EditText"); }
    template <class T = QLineEdit>
    T* Get(const char* name) {
        return screen->findChild<T*>(name);
    }
    // Clicks grid cell (row, col) and types `text` over its contents.
    void TypeInCell(int row, int col, const QString& text) {
        ClickCell(screen->Grid(), screen->Cell(row, col));
        Retype(Edit(), text);
    }
    // The grid column whose heading is `heading` (0 when none).
    int Column(const QString& heading) {
        for (int col = 1; col < screen->GridColumnCount(); ++col)
            if (screen->Heading(col) == heading) return col;
        return 0;
    }
};

}  // namespace

class ComponentScreenTest : public QObject {
    Q_OBJECT
private slots:
    void columnCountsPerLayout_data();
    void columnCountsPerLayout();
    void headingsAndWidthsOfEachLayout_data();
    void headingsAndWidthsOfEachLayout();
    void rowsShowComponentsInShortGeneralForm();
    void typingIntoClickedCellStoresAtOnce();
    void editTargetFollowsTheClickedCell();
    void fixedBedEffectiveDiffusivityAndDispersionAreSeparate();
    void fluidizedBedDispersionIsHeldPerMinute();
    void slurryCoefficientsArePerMinuteAndGasSlotIsShifted();
    void slurryGasSlotStaysWithinComponentSlots();
    void phaseLettersUpperCasedAndChecked();
    void phaseCheckOnlyInGasLiquidClasses();
    void rowsPastComponentSlotsAreNotEditable();
    void typingBeforeAnyCellIsChosenStoresNothing();
    void rowBeyondNcStoresIntoItsSlot();
    void outOfRangeNumberRefused();
    void componentCountBeyondGridReportsSubscriptError();
    void singleFieldsPerClass_data();
    void singleFieldsPerClass();
    void densityShownShortenedAndStoredShortened();
    void gasHomogeneousClearsDensityCatalyticGasKeepsIt();
    void viscosityAndSurfaceTensionShowAndStore();
    void heatCapacityCaptionFollowsUnits();
    void exitCloses();
};

void ComponentScreenTest::columnCountsPerLayout_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flowModel");
    QTest::addColumn<int>("columns");
    QTest::newRow("gas homogeneous") << 1 << 1 << 2 << 7;
    QTest::newRow("liquid batch") << 2 << 3 << 1 << 7;
    QTest::newRow("fixed bed plug flow") << 3 << 1 << 1 << 10;
    QTest::newRow("fixed bed dispersion") << 3 << 1 << 2 << 11;
    QTest::newRow("fixed bed model never chosen") << 4 << 1 << 0 << 10;
    QTest::newRow("alkylation dispersion") << 4 << 12 << 2 << 11;
    QTest::newRow("fluidized plug flow") << 3 << 2 << 1 << 8;
    QTest::newRow("fluidized dispersion") << 4 << 2 << 2 << 9;
    QTest::newRow("gas-liquid CSTR") << 5 << 1 << 2 << 11;
    QTest::newRow("packed column plug flow") << 5 << 2 << 1 << 12;
    QTest::newRow("packed column dispersion") << 5 << 2 << 2 << 13;
    QTest::newRow("trickle bed plug flow") << 6 << 1 << 1 << 12;
    QTest::newRow("trickle bed dispersion") << 6 << 1 << 2 << 13;
    QTest::newRow("CSTR slurry") << 6 << 3 << 1 << 13;
    QTest::newRow("semi-batch slurry") << 6 << 4 << 2 << 13;
}

void ComponentScreenTest::columnCountsPerLayout() {
    QFETCH(int, phase);
    QFETCH(int, type);
    QFETCH(int, flowModel);
    QFETCH(int, columns);
    Opened o(phase, type, flowModel);
    o.Open();
    QCOMPARE(o.screen->GridColumnCount(), columns);
    QCOMPARE(o.screen->Grid()->columnCount(), columns - 1);  // column 0 is the fixed column
    QCOMPARE(o.screen->Grid()->rowCount(), 54);
    QCOMPARE(o.screen->windowTitle(), QString("REACTANT PROPERTIES"));
    const QString shot = QString("component_%1_%2_fm%3").arg(phase).arg(type).arg(flowModel);
    SaveScreenshot(o.screen, shot);
}

void ComponentScreenTest::headingsAndWidthsOfEachLayout_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<int>>("widths");
    const QStringList common = {"Comp.", "Description", "MW", "Cp, a", "Cp, b", "Cp, c", "Cp, d"};
    const QList<int> commonW = {500, 2000, 900, 900, 900, 900, 900};
    QTest::newRow("homogeneous") << 2 << 1 << common << commonW;
    QTest::newRow("fixed bed") << 3 << 1
                               << common + QStringList{"Mol. Diff.(Ft^2/Hr)", "Effc. Diff.(Ft^2/Hr)",
                                                       "Mas-Trans Coefficient(/Hr)",
                                                       "Dispersion Coefficient (Ft^2/Hr)"}
                               << commonW + QList<int>{1650, 1650, 1550, 900};
    QTest::newRow("fluidized bed") << 4 << 2
                                   << common + QStringList{"Mol. Diff.(Ft^2/Hr)", "Dispersion Coefficient (Ft^2/Hr)"}
                                   << commonW + QList<int>{1650, 1550};
    QTest::newRow("gas-liquid CSTR") << 5 << 1
                                     << common + QStringList{"Mol. Diff.(Ft^2/Hr)",
                                                             "Henry's Constant (Psia.FT^3/lbmol)", "Phase",
                                                             "G-L Mas. Tran. Coeff. (/Hr)"}
                                     << commonW + QList<int>{1650, 1550, 900, 1400};
    QTest::newRow("packed column") << 5 << 2
                                   << common + QStringList{"Mol. Diff.(Ft^2/Hr)", "Henry's Constant (Psia.FT^3/lbmol)",
                                                           "Phase", "Kl ( Ft/Hr)", "Kg (lbmol/Ft2.Hr.Psia)",
                                                           "Dispersion Coeff.(Ft2 /hr)"}
                                   << commonW + QList<int>{1650, 1550, 900, 1400, 1650, 1400};
    QTest::newRow("trickle bed") << 6 << 1
                                 << common + QStringList{"Mol. Diff.(Ft^2/Hr)", "Henry's Constant (Psia.FT^3/lbmol)", "Phase",
                                                         "G-L Mass. Tr. Coeff.(/Hr)", "L-S Mass. Tr. Coeff.(/Hr)",
                                                         "Dispersion Coeff.(Ft2 /hr)"}
                                 << commonW + QList<int>{1650, 1650, 900, 1300, 1300, 1400};
    QTest::newRow("slurry") << 6 << 3
                            << common + QStringList{"Mol. Diff.(Ft^2/Hr)", "Effc. Diff.(Ft^2/Hr)",
                                                    "Henry's Constant (Psia.FT^3/lbmol)", "Phase",
                                                    "G-L Mass. Tr. Coeff.(/Hr)", "L-S Mass. Tr. Coeff.(/Hr)"}
                            << commonW + QList<int>{1650, 1750, 1650, 900, 1300, 1300};
}

void ComponentScreenTest::headingsAndWidthsOfEachLayout() {
    QFETCH(int, phase);
    QFETCH(int, type);
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, widths);
    Opened o(phase, type, 2);
    o.Open();
    QCOMPARE(o.screen->GridColumnCount(), int(headings.size()));
    QTableWidget* grid = o.screen->Grid();
    // The layout's widths and heading height, or more where a heading needs it to be read
    // whole: no column narrower than the longest word of its heading, no heading cut.
    const QFontMetrics m(grid->horizontalHeader()->font());
    const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    for (int col = 0; col < headings.size(); ++col) {
        QCOMPARE(o.screen->Heading(col), headings[col]);
        const int shown = col == 0 ? grid->verticalHeader()->width() : grid->columnWidth(col - 1);
        int longestWord = 0;
        for (const QString& word : headings[col].split(' ', Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, m.horizontalAdvance(word));
        const int needed = longestWord + margin;
        const int specified = rfapp::Twips(widths[col], grid);
        QVERIFY2(shown >= std::max(needed, specified), qPrintable(headings[col]));
        QVERIFY2(shown <= std::max(specified, needed + 8), qPrintable(headings[col]));  // no wider than it must
        if (col > 0) {
            const QRect text = m.boundingRect(QRect(0, 0, shown - margin, 10000), Qt::AlignCenter | Qt::TextWordWrap,
                                              headings[col]);
            QVERIFY2(text.height() + margin <= grid->horizontalHeader()->height(), qPrintable(headings[col]));
        }
    }
    QVERIFY(grid->horizontalHeader()->height() >= rfapp::Twips(400, grid));
    QCOMPARE(grid->rowHeight(0), rfapp::Twips(300, grid));
    QCOMPARE(grid->rowHeight(49), rfapp::Twips(300, grid));  // row 50
}

void ComponentScreenTest::rowsShowComponentsInShortGeneralForm() {
    Opened o(3, 1, 2);
    rf::CaseData& c = *o.c;
    c.ComponentName(1) = "Ethylene";
    c.MolWeight(1) = 28.05376f;
    c.CpCoeff(1, 1) = 0.5f;
    c.CpCoeff(1, 2) = 1.5e-05f;
    c.CpCoeff(1, 3) = -2.5f;
    c.CpCoeff(1, 4) = 12345678.0f;
    c.MolDiff(2) = 0.25f;
    c.EffDiff(2) = 0.125f;
    c.MassTransCoeff(2) = 40.0f;
    c.DispCoeff(2) = 3.0f;
    c.MolWeight(4) = 99.0f;  // beyond Nc = 3: not shown
    o.Open();
    auto* s = o.screen.data();
    QCOMPARE(s->CellText(1, 0), QString("A"));
    QCOMPARE(s->CellText(3, 0), QString("C"));
    QCOMPARE(s->CellText(4, 0), QString());
    QCOMPARE(s->CellText(1, 1), QString("Ethylene"));
    QCOMPARE(s->CellText(1, 2), QString("28.05376"));
    QCOMPARE(s->CellText(1, 3), QString("0.5"));
    QCOMPARE(s->CellText(1, 4), QString("1.5E-05"));
    QCOMPARE(s->CellText(1, 5), QString("-2.5"));
    QCOMPARE(s->CellText(1, 6), QString("1.234568E+07"));
    QCOMPARE(s->CellText(2, 7), QString("0.25"));
    QCOMPARE(s->CellText(2, 8), QString("0.125"));
    QCOMPARE(s->CellText(2, 9), QString("40"));
    QCOMPARE(s->CellText(2, 10), QString("3"));  // fixed-bed dispersion as entered
    QCOMPARE(s->CellText(3, 2), QString("0"));
    QCOMPARE(s->CellText(4, 2), QString());
}

void ComponentScreenTest::typingIntoClickedCellStoresAtOnce() {
    Opened o(1, 1);
    o.Open();
    ClickCell(o.screen->Grid(), o.screen->Cell(2, 2));
    QCOMPARE(o.Edit()->text(), QString("0"));
    QCOMPARE(o.screen->focusWidget(), static_cast<QWidget*>(o.Edit()));
    QTest::keyClicks(o.Edit(), "44.01");  // replaces the cell's "0"
    QCOMPARE(o.c->MolWeight(2), 44.01f);
    QCOMPARE(o.screen->CellText(2, 2), QString("44.01"));

    o.TypeInCell(2, 1, "Carbon dioxide  ");
    QCOMPARE(o.c->ComponentName(2), std::string("Carbon dioxide  "));
    QCOMPARE(o.screen->CellText(2, 1), QString("Carbon dioxide  "));

    const struct {
        int col;
        float expected;
        float (*read)(const rf::CaseData&);
    } cp[] = {
        {3, 6.5f, [](const rf::CaseData& c) { return c.CpCoeff(2, 1); }},
        {4, 0.001f, [](const rf::CaseData& c) { return c.CpCoeff(2, 2); }},
        {5, -2e-6f, [](const rf::CaseData& c) { return c.CpCoeff(2, 3); }},
        {6, 3e-9f, [](const rf::CaseData& c) { return c.CpCoeff(2, 4); }},
    };
    const char* typed[] = {"6.5", ".001", "-2E-6", "3e-9"};
    for (int k = 0; k < 4; ++k) {
        o.TypeInCell(2, cp[k].col, typed[k]);
        QCOMPARE(cp[k].read(*o.c), cp[k].expected);
    }
    QCOMPARE(o.c->CpCoeff(2, 0), 0.0f);  // slot 0 only stored, never edited
    QVERIFY(o.ui.entries.empty());

    // Letters alone store 0.
    o.TypeInCell(2, 2, "abc");
    QCOMPARE(o.c->MolWeight(2), 0.0f);
}

void ComponentScreenTest::editTargetFollowsTheClickedCell() {
    Opened o(1, 1);
    o.c->MolWeight(1) = 2.016f;
    o.Open();
    QVERIFY(!o.screen->EditTarget());
    ClickCell(o.screen->Grid(), o.screen->Cell(1, 2));
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{1, 2}}));
    QCOMPARE(o.Edit()->text(), QString("2.016"));
    // A click alone stores nothing.
    QCOMPARE(o.c->MolWeight(1), 2.016f);
    ClickCell(o.screen->Grid(), o.screen->Cell(3, 4));
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{3, 4}}));
    QTest::keyClicks(o.Edit(), "5");
    QCOMPARE(o.c->CpCoeff(3, 2), 5.0f);
    QCOMPARE(o.c->MolWeight(1), 2.016f);
    QCOMPARE(o.screen->CellText(1, 2), QString("2.016"));
}

void ComponentScreenTest::fixedBedEffectiveDiffusivityAndDispersionAreSeparate() {
    Opened o(3, 1, 2);
    o.c->DispCoeff(1) = 7.0f;
    o.Open();
    const int eff = o.Column("Effc. Diff.(Ft^2/Hr)");
    const int disp = o.Column("Dispersion Coefficient (Ft^2/Hr)");
    const int mol = o.Column("Mol. Diff.(Ft^2/Hr)");
    const int mt = o.Column("Mas-Trans Coefficient(/Hr)");
    o.TypeInCell(1, eff, "0.02");
    QCOMPARE(o.c->EffDiff(1), 0.02f);
    QCOMPARE(o.c->DispCoeff(1), 7.0f);
    QCOMPARE(o.c->MolDiff(1), 0.0f);
    o.TypeInCell(1, disp, "9");
    QCOMPARE(o.c->DispCoeff(1), 9.0f);  // as entered, not per minute
    QCOMPARE(o.c->EffDiff(1), 0.02f);
    o.TypeInCell(1, mol, "0.3");
    QCOMPARE(o.c->MolDiff(1), 0.3f);
    o.TypeInCell(1, mt, "12");
    QCOMPARE(o.c->MassTransCoeff(1), 12.0f);
}

void ComponentScreenTest::fluidizedBedDispersionIsHeldPerMinute() {
    Opened o(3, 2, 2);
    o.Open();
    const int disp = o.Column("Dispersion Coefficient (Ft^2/Hr)");
    QCOMPARE(disp, 8);
    o.TypeInCell(2, disp, "120");
    QCOMPARE(o.c->DispCoeff(2), 2.0f);  // 120 ft2/hr = 2 ft2/min
    QCOMPARE(o.screen->CellText(2, disp), QString("120"));
    delete o.screen.data();
    o.Open();
    QCOMPARE(o.screen->CellText(2, disp), QString("120"));
    QCOMPARE(o.c->DispCoeff(2), 2.0f);  // opening alone stores nothing
    o.c->DispCoeff(3) = 0.5f;
    delete o.screen.data();
    o.Open();
    QCOMPARE(o.screen->CellText(3, disp), QString("30"));
}

void ComponentScreenTest::slurryCoefficientsArePerMinuteAndGasSlotIsShifted() {
    Opened o(6, 3);
    o.c->NumLiqSpecies = rf::Tagged(3);
    o.c->MassTransCoeff(6) = 0.25f;  // gas-liquid coefficient of component 3
    o.c->MassTransCoeff(3) = 0.1f;   // liquid-solid coefficient of component 3
    o.Open();
    const int gl = o.Column("G-L Mass. Tr. Coeff.(/Hr)");
    const int ls = o.Column("L-S Mass. Tr. Coeff.(/Hr)");
    QCOMPARE(gl, 11);
    QCOMPARE(ls, 12);
    QCOMPARE(o.screen->CellText(3, gl), QString("15"));
    QCOMPARE(o.screen->CellText(3, ls), QString("6"));
    o.TypeInCell(2, gl, "30");
    QCOMPARE(o.c->MassTransCoeff(5), 0.5f);
    QCOMPARE(o.c->MassTransCoeff(2), 0.0f);
    o.TypeInCell(2, ls, "90");
    QCOMPARE(o.c->MassTransCoeff(2), 1.5f);
    QCOMPARE(o.c->MassTransCoeff(5), 0.5f);
    o.TypeInCell(1, o.Column("Effc. Diff.(Ft^2/Hr)"), "0.04");
    QCOMPARE(o.c->EffDiff(1), 0.04f);
    o.TypeInCell(1, o.Column("Henry's Constant (Psia.FT^3/lbmol)"), "150");
    QCOMPARE(o.c->HenryConst(1), 150.0f);
    QVERIFY(o.ui.entries.empty());
}

void ComponentScreenTest::slurryGasSlotStaysWithinComponentSlots() {
    Opened o(6, 4);
    o.c->NumLiqSpecies = rf::Tagged(20);
    o.c->Nc = 36;
    o.c->MassTransCoeff(48) = 1.0f;
    o.Open();
    const int gl = o.Column("G-L Mass. Tr. Coeff.(/Hr)");
    QCOMPARE(o.screen->CellText(28, gl), QString("60"));  // slot 48
    QCOMPARE(o.screen->CellText(29, gl), QString());      // slot 49 does not exist
    o.TypeInCell(28, gl, "120");
    QCOMPARE(o.c->MassTransCoeff(48), 2.0f);
    QVERIFY(o.ui.entries.empty());

    ClickCell(o.screen->Grid(), o.screen->Cell(29, gl));
    QCOMPARE(o.ui.entries.size(), std::size_t(1));
    QVERIFY(o.ui.entries[0].text.find("48") != std::string::npos);
    QVERIFY(!o.screen->EditTarget());
    QTest::keyClicks(o.Edit(), "5");
    QCOMPARE(o.c->MassTransCoeff(48), 2.0f);
    // The liquid-solid coefficient of the same row is still its own slot.
    o.TypeInCell(29, o.Column("L-S Mass. Tr. Coeff.(/Hr)"), "6");
    QCOMPARE(o.c->MassTransCoeff(29), 0.1f);
}

void ComponentScreenTest::phaseLettersUpperCasedAndChecked() {
    Opened o(5, 1);
    o.Open();
    const int phase = o.Column("Phase");
    QCOMPARE(phase, 9);
    o.TypeInCell(1, phase, "v");
    QCOMPARE(o.c->PhaseCode(1), std::string("V"));
    QVERIFY(o.ui.entries.empty());
    QCOMPARE(o.screen->CellText(1, phase), QString("v"));  // the cell shows the typing

    o.TypeInCell(2, phase, "x");
    QCOMPARE(o.c->PhaseCode(2), std::string("X"));
    QCOMPARE(Texts(o.ui), std::vector<std::string>{" You must enter a valid Character!"});
    QCOMPARE(o.ui.entries[0].title, std::string());

    // The message returns with every later change in that row until the letter is valid.
    o.ui.entries.clear();
    o.TypeInCell(2, 2, "17");
    QCOMPARE(o.c->MolWeight(2), 17.0f);
    QCOMPARE(o.ui.entries.size(), std::size_t(3));  // Backspace, "1", "7"
    o.ui.entries.clear();
    ClickCell(o.screen->Grid(), o.screen->Cell(2, phase));
    QTest::keyClick(o.Edit(), Qt::Key_Backspace);
    QCOMPARE(o.c->PhaseCode(2), std::string());
    QVERIFY(o.ui.entries.empty());
    for (const char* letter : {"g", "L", "G", "l"}) {
        o.TypeInCell(3, phase, letter);
        QCOMPARE(o.c->PhaseCode(3), QString(letter).toUpper().toStdString());
    }
    o.TypeInCell(3, phase, "vv");
    QCOMPARE(o.c->PhaseCode(3), std::string("VV"));
    QCOMPARE(Texts(o.ui), std::vector<std::string>{" You must enter a valid Character!"});
    SaveScreenshot(o.screen, "component_gas_liquid_cstr_editing");
}

void ComponentScreenTest::phaseCheckOnlyInGasLiquidClasses() {
    Opened o(6, 1);
    o.c->PhaseCode(1) = "Q";  // an unknown letter from a file
    o.Open();
    o.TypeInCell(1, 2, "32");
    QCOMPARE(Texts(o.ui), (std::vector<std::string>{" You must enter a valid Character!",
                                                     " You must enter a valid Character!",
                                                     " You must enter a valid Character!"}));
    Opened h(2, 1);
    h.c->PhaseCode(1) = "Q";
    h.Open();
    h.TypeInCell(1, 2, "32");
    QVERIFY(h.ui.entries.empty());
}

void ComponentScreenTest::rowsPastComponentSlotsAreNotEditable() {
    Opened o(1, 1);
    o.Open();
    ClickCell(o.screen->Grid(), o.screen->Cell(48, 2));
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{48, 2}}));
    QTest::keyClicks(o.Edit(), "7");
    QCOMPARE(o.c->MolWeight(48), 7.0f);
    for (int row : {49, 50, 54}) {
        ClickCell(o.screen->Grid(), o.screen->Cell(row, 2));
        QVERIFY(!o.screen->EditTarget());
        QVERIFY(o.Edit()->isReadOnly());
        QTest::keyClicks(o.Edit(), "9");
        QCOMPARE(o.screen->CellText(row, 2), QString());
    }
    QCOMPARE(o.c->MolWeight(48), 7.0f);
    QVERIFY(o.ui.entries.empty());
}

void ComponentScreenTest::typingBeforeAnyCellIsChosenStoresNothing() {
    Opened o(1, 1);
    o.Open();
    const auto before = std::make_unique<rf::CaseData>(*o.c);
    o.Edit()->setFocus();
    QTest::keyClicks(o.Edit(), "123");
    QVERIFY(o.c->MolWeight == before->MolWeight);
    QVERIFY(o.c->ComponentName == before->ComponentName);
    QVERIFY(o.c->CpCoeff == before->CpCoeff);
    for (int col = 0; col < o.screen->GridColumnCount(); ++col)
        QVERIFY(o.screen->Heading(col) != "123");
}

void ComponentScreenTest::rowBeyondNcStoresIntoItsSlot() {
    Opened o(1, 1);
    o.Open();
    QCOMPARE(o.c->Nc, std::int16_t(3));
    o.TypeInCell(5, 2, "18");
    QCOMPARE(o.c->MolWeight(5), 18.0f);
    o.c->Nc = 5;
    delete o.screen.data();
    o.Open();
    QCOMPARE(o.screen->CellText(5, 0), QString("E"));
    QCOMPARE(o.screen->CellText(5, 2), QString("18"));
}

void ComponentScreenTest::outOfRangeNumberRefused() {
    Opened o(1, 1);
    o.Open();
    o.TypeInCell(1, 2, "5e38");
    QCOMPARE(o.c->MolWeight(1), 5e3f);
    QCOMPARE(o.Edit()->text(), QString("5e3"));
    QCOMPARE(o.screen->CellText(1, 2), QString("5e3"));
    QCOMPARE(Texts(o.ui), std::vector<std::string>{rfapp::kFloatOutOfRange});
}

void ComponentScreenTest::componentCountBeyondGridReportsSubscriptError() {
    Opened o(1, 1);
    o.c->Nc = 60;
    o.Open();
    QCOMPARE(Texts(o.ui), std::vector<std::string>{rf::RunErrorMessage(9)});
    QCOMPARE(o.screen->CellText(48, 0), QString("C4"));
    QCOMPARE(o.screen->CellText(49, 0), QString());
    QVERIFY(o.screen->isVisible());
}

void ComponentScreenTest::singleFieldsPerClass_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("density");
    QTest::addColumn<bool>("viscosity");
    QTest::addColumn<bool>("surfaceTension");
    QTest::newRow("gas homogeneous") << 1 << 1 << false << false << false;
    QTest::newRow("liquid homogeneous") << 2 << 2 << true << false << false;
    QTest::newRow("catalytic gas") << 3 << 1 << false << true << false;
    QTest::newRow("catalytic liquid") << 4 << 2 << true << true << false;
    QTest::newRow("gas-liquid CSTR") << 5 << 1 << true << true << true;
    QTest::newRow("packed column") << 5 << 2 << true << false << false;
    QTest::newRow("trickle bed") << 6 << 1 << true << true << true;
    QTest::newRow("slurry") << 6 << 4 << true << true << true;
}

void ComponentScreenTest::singleFieldsPerClass() {
    QFETCH(int, phase);
    QFETCH(int, type);
    QFETCH(bool, density);
    QFETCH(bool, viscosity);
    QFETCH(bool, surfaceTension);
    Opened o(phase, type);
    o.Open();
    QCOMPARE(o.Get<QWidget>("rHO_l_ave")->isVisible(), density);
    QCOMPARE(o.Get<QLabel>("rHO_l_aveCaption")->isVisible(), density);
    QCOMPARE(o.Get<QWidget>("Viscosity")->isVisible(), viscosity);
    QCOMPARE(o.Get<QLabel>("ViscosityCaption")->isVisible(), viscosity);
    QCOMPARE(o.Get<QWidget>("SurfTension")->isVisible(), surfaceTension);
    QCOMPARE(o.Get<QLabel>("SurfTensionCaption")->isVisible(), surfaceTension);
    QCOMPARE(o.Get<QLabel>("PhaseHint")->isVisible(), surfaceTension);
    QCOMPARE(o.Get<QLabel>("rHO_l_aveCaption")->text(), QString("Liq. Density ( LBM/FT3)"));
    QCOMPARE(o.Get<QLabel>("ViscosityCaption")->text(), QString("Viscosity (LB/FT.HR)"));
    QCOMPARE(o.Get<QLabel>("SurfTensionCaption")->text(), QString("Surface Tension    (LB/HR2)"));
    QCOMPARE(o.Get<QLabel>("PhaseHint")->text(),
             QString("In the Phase Option, Enter \"V\" For a Component present in Both Gas and Liquid, \"G\" for a  "
                     "Gaseous component and \"L\" for a  Liquid Component."));
}

void ComponentScreenTest::densityShownShortenedAndStoredShortened() {
    const struct {
        int phase, type;
        float value;
        const char* shown;
        float stored;
    } cases[] = {
        {2, 1, 62.42796f, " 62.427", 62.427f},
        {5, 1, 62.42796f, " 62.427", 62.427f},
        {6, 1, 62.42796f, "62.427", 62.427f},   // class 6 drops the leading blank
        {6, 3, 62.42796f, "62.427", 62.427f},
        {4, 1, 0.5f, " .5", 0.5f},
        {2, 1, -1.234567f, "-1.2345", -1.2345f},
        {2, 1, 1234567.0f, "1.2E06", 1.2e6f},  // no point to cut at: the pattern form
    };
    for (const auto& k : cases) {
        Opened o(k.phase, k.type);
        o.c->rHO_l_ave = k.value;
        o.Open();
        QCOMPARE(o.Get("rHO_l_ave")->text(), QString(k.shown));
        QCOMPARE(o.c->rHO_l_ave, k.stored);
    }
    Opened o(2, 1);
    o.Open();
    Retype(o.Get("rHO_l_ave"), "49.9 lbm");
    QCOMPARE(o.c->rHO_l_ave, 49.9f);
}

void ComponentScreenTest::gasHomogeneousClearsDensityCatalyticGasKeepsIt() {
    Opened g(1, 2);
    g.c->rHO_l_ave = 62.4f;
    g.Open();
    QCOMPARE(g.c->rHO_l_ave, 0.0f);
    QCOMPARE(g.Get("rHO_l_ave")->text(), QString());
    Opened k(3, 1);
    k.c->rHO_l_ave = 62.42796f;
    k.Open();
    QCOMPARE(k.c->rHO_l_ave, 62.42796f);
}

void ComponentScreenTest::viscosityAndSurfaceTensionShowAndStore() {
    Opened o(5, 1);
    o.c->Viscosity = rf::Tagged();  // never set
    o.c->SurfTension = rf::Tagged(5.2e8);
    o.Open();
    QCOMPARE(o.Get("Viscosity")->text(), QString());
    QVERIFY(o.c->Viscosity.IsDouble());
    QCOMPARE(o.c->Viscosity.AsDoubleRaw(), 0.0);
    QCOMPARE(o.Get("SurfTension")->text(), QString("520000000"));
    Retype(o.Get("Viscosity"), "2.42");
    QCOMPARE(o.c->Viscosity, rf::Tagged(2.42));  // held in 64 bits
    Retype(o.Get("SurfTension"), "4.75E8");
    QCOMPARE(o.c->SurfTension, rf::Tagged(4.75e8));
}

void ComponentScreenTest::heatCapacityCaptionFollowsUnits() {
    Opened e(1, 1);
    e.Open();
    QCOMPARE(e.Get<QLabel>("CpCaption")->text(), QString(" Cp = a + bT+ cT^2+dT^3,   BTU/Lbmol-F'"));
    Opened m(1, 1);
    m.c->UnitSystem = 2;
    m.Open();
    QCOMPARE(m.Get<QLabel>("CpCaption")->text(), QString(" Cp = a + bT+ cT^2+dT^3,   KJ/Kmol-C'  "));
}

void ComponentScreenTest::exitCloses() {
    auto c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<QWidget> first = rfapp::OpenComponentScreen(*c, ui, nullptr);
    // Opening it again rebuilds it from the case: a value changed meanwhile (an Open, a New)
    // shows, and only one window is left.
    c->MolWeight(1) = 44.01f;
    QPointer<QWidget> s = rfapp::OpenComponentScreen(*c, ui, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(static_cast<ComponentScreen*>(s.data())->Cell(1, 2)->text(), QString("44.01"));
    QTest::mouseClick(s->findChild<QPushButton*>("EXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!s);
    QVERIFY(ui.entries.empty());
}

QTEST_MAIN(ComponentScreenTest)
#include "screens_a_component_test.moc"
