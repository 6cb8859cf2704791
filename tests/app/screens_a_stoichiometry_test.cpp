// The stoichiometry entry and display screens: paging arithmetic of the two spin buttons,
// where a typed coefficient lands, and the reactions written out as equations.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstdint>

#include "case/run_errors.h"
#include "screens/screens_a.h"
#include "screens/stoichiometry_screens.h"
#include "screens_a_test_support.h"

using namespace screens_test;
using rfapp::StoichiometryDisplayScreen;
using rfapp::StoichiometryScreen;

namespace {

struct Opened {
    std::unique_ptr<rf::CaseData> c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<StoichiometryScreen> screen;
    void Open() {
        screen = new StoichiometryScreen(*c, ui);
        screen->show();
    }
    ~Opened() {
        if (screen && screen->Display()) delete screen->Display();
        if (screen) delete screen.data();
    }
    QLineEdit* Coef(int row, int col) {
        return screen->findChild<QLineEdit*>(QString("Coef%1_%2").arg(row).arg(col));
    }
    QString Label(const QString& name) { return screen->findChild<QLabel*>(name)->text(); }
};

// 2A + 3B -> 3C + D as reaction i.
void SetExampleReaction(rf::CaseData& c, int i) {
    c.STIO(i, 1) = -2;
    c.STIO(i, 2) = -3;
    c.STIO(i, 3) = 3;
    c.STIO(i, 4) = 1;
}

}  // namespace

class StoichiometryScreensTest : public QObject {
    Q_OBJECT
private slots:
    void titlesCaptionsHeadingsAndHint();
    void showsCoefficientsEmptyWhenZero();
    void typedCoefficientLandsOnPagedReactionAndComponent();
    void clearingCoefficientStoresZeroAndReopensEmpty();
    void reactionSpinPagingArithmetic();
    void componentSpinPagingArithmetic();
    void pagesAreNotLimitedByCounts();
    void equationLines_data();
    void equationLines();
    void displayShowsTenReactionsPerPageAndPages();
    void displayDoesNotFollowLaterEditsUntilItPages();
    void sulfuricAcidDisplayHoldsTheConverterReaction();
    void displayButtonBringsOneDisplayAndExitClosesBoth();
    void componentCountBeyondSlotsIsReported();
};

void StoichiometryScreensTest::titlesCaptionsHeadingsAndHint() {
    Opened o;
    o.Open();
    QCOMPARE(o.screen->windowTitle(), QString("REACTIONS"));
    QCOMPARE(o.Label("RowCaption1"), QString("Reaction  1"));
    QCOMPARE(o.Label("RowCaption10"), QString("Reaction  10"));
    QCOMPARE(o.Label("ColumnHeading1"), QString("A"));
    QCOMPARE(o.Label("ColumnHeading12"), QString("L"));
    QCOMPARE(o.Label("Hint"), QString("For each reaction: use  ' - ' for reactants and ' + ' for product components "));
    QCOMPARE(o.screen->findChild<QPushButton*>("DISPLAY")->text(), QString("DISPLAY"));
    QCOMPARE(o.screen->findChild<QPushButton*>("EXIT")->text(), QString("EXIT"));
    o.c->Nc = 4;
    SetExampleReaction(*o.c, 1);
    StoichiometryDisplayScreen* d = o.screen->ShowDisplay();
    QCOMPARE(d->windowTitle(), QString("REACTION STOICHIOMETRY"));
    SaveScreenshot(o.screen, "stoichiometry_entry");
    SaveScreenshot(d, "stoichiometry_display");
}

void StoichiometryScreensTest::showsCoefficientsEmptyWhenZero() {
    Opened o;
    SetExampleReaction(*o.c, 1);
    o.c->STIO(2, 12) = 0.5f;
    o.c->STIO(3, 5) = -1.234567e-05f;
    o.Open();
    QCOMPARE(o.Coef(1, 1)->text(), QString("-2"));
    QCOMPARE(o.Coef(1, 3)->text(), QString("3"));
    QCOMPARE(o.Coef(1, 5)->text(), QString());
    QCOMPARE(o.Coef(2, 12)->text(), QString("0.5"));
    QCOMPARE(o.Coef(3, 5)->text(), QString("-1.234567E-05"));
    QCOMPARE(o.c->STIO(1, 1), -2.0f);
    QCOMPARE(o.c->STIO(2, 12), 0.5f);
}

void StoichiometryScreensTest::typedCoefficientLandsOnPagedReactionAndComponent() {
    Opened o;
    o.Open();
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");   // reactions 11..20
    ClickSpin(o.screen, "ComponentSpin", "SpinUp");    // components 13..24
    ClickSpin(o.screen, "ComponentSpin", "SpinUp");    // components 25..36
    QCOMPARE(o.screen->ReactionPage(), 1);
    QCOMPARE(o.screen->ComponentPage(), 2);
    Retype(o.Coef(3, 2), "1.5");
    QCOMPARE(o.c->STIO(13, 26), 1.5f);
    QCOMPARE(o.Label("RowCaption3"), QString("Reaction  13"));
    QCOMPARE(o.Label("ColumnHeading2"), QString("Z"));
    QCOMPARE(o.Label("ColumnHeading3"), QString("A1"));
    QCOMPARE(o.Label("ColumnHeading12"), QString("B1"));
    // Nothing landed on page 0's field of the same place.
    QCOMPARE(o.c->STIO(3, 2), 0.0f);
    Retype(o.Coef(10, 12), "-4 moles");
    QCOMPARE(o.c->STIO(20, 36), -4.0f);
    SaveScreenshot(o.screen, "stoichiometry_entry_page_1_2");
}

void StoichiometryScreensTest::clearingCoefficientStoresZeroAndReopensEmpty() {
    Opened o;
    SetExampleReaction(*o.c, 1);
    o.Open();
    Retype(o.Coef(1, 2), "");
    QCOMPARE(o.c->STIO(1, 2), 0.0f);
    Retype(o.Coef(1, 3), "x");
    QCOMPARE(o.c->STIO(1, 3), 0.0f);
    delete o.screen.data();
    o.Open();
    QCOMPARE(o.Coef(1, 2)->text(), QString());
    QCOMPARE(o.Coef(1, 3)->text(), QString());
    QCOMPARE(o.Coef(1, 1)->text(), QString("-2"));
}

void StoichiometryScreensTest::reactionSpinPagingArithmetic() {
    Opened o;
    o.Open();
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->ReactionPage(), 0);  // nothing before page 0
    QCOMPARE(o.Label("RowCaption1"), QString("Reaction  1"));
    const int expected[] = {1, 2, 0, 1};
    for (int page : expected) {
        ClickSpin(o.screen, "ReactionSpin", "SpinDown");
        QCOMPARE(o.screen->ReactionPage(), page);
        QCOMPARE(o.Label("RowCaption1"), "Reaction  " + QString::number(10 * page + 1));
    }
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");  // page 2
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->ReactionPage(), 1);
    QCOMPARE(o.Label("RowCaption10"), QString("Reaction  20"));
}

void StoichiometryScreensTest::componentSpinPagingArithmetic() {
    Opened o;
    o.Open();
    ClickSpin(o.screen, "ComponentSpin", "SpinDown");  // the left arrow on page 0
    QCOMPARE(o.screen->ComponentPage(), 0);
    const int expected[] = {1, 2, 0};
    const char* firstHeading[] = {"M", "Y", "A"};
    for (int k = 0; k < 3; ++k) {
        ClickSpin(o.screen, "ComponentSpin", "SpinUp");
        QCOMPARE(o.screen->ComponentPage(), expected[k]);
        QCOMPARE(o.Label("ColumnHeading1"), QString(firstHeading[k]));
    }
    ClickSpin(o.screen, "ComponentSpin", "SpinUp");
    ClickSpin(o.screen, "ComponentSpin", "SpinDown");
    QCOMPARE(o.screen->ComponentPage(), 0);
}

void StoichiometryScreensTest::pagesAreNotLimitedByCounts() {
    Opened o;
    o.c->NR = 1;
    o.c->Nc = 3;
    o.c->STIO(30, 36) = 2.5f;
    o.Open();
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    ClickSpin(o.screen, "ComponentSpin", "SpinUp");
    ClickSpin(o.screen, "ComponentSpin", "SpinUp");
    QCOMPARE(o.Coef(10, 12)->text(), QString("2.5"));
}

void StoichiometryScreensTest::equationLines_data() {
    QTest::addColumn<QList<float>>("coefficients");  // A, B, C, D of reaction 1
    QTest::addColumn<int>("nc");
    QTest::addColumn<QString>("line");
    QTest::newRow("2A + 3B to 3C + D") << QList<float>{-2, -3, 3, 1} << 4 << " 1)  2A +  3B ---->  3C +  1D";
    QTest::newRow("no coefficients") << QList<float>{0, 0, 0, 0} << 4 << " 1)  ----> ";
    QTest::newRow("no reactants") << QList<float>{0, 0, 1, 2} << 4 << " 1)  ---->  1C +  2D";
    QTest::newRow("fractions lose their zero") << QList<float>{-0.5f, 0, 0.25f, 0} << 4 << " 1)  .5A ---->  .25C";
    QTest::newRow("components past Nc ignored") << QList<float>{-1, 0, 0, 1} << 3 << " 1)  1A ----> ";
    QTest::newRow("no components") << QList<float>{-1, 0, 1, 0} << 0 << "";
}

void StoichiometryScreensTest::equationLines() {
    QFETCH(QList<float>, coefficients);
    QFETCH(int, nc);
    QFETCH(QString, line);
    Opened o;
    o.c->Nc = static_cast<std::int16_t>(nc);
    for (int j = 0; j < coefficients.size(); ++j) o.c->STIO(1, j + 1) = coefficients[j];
    o.Open();
    QTest::mouseClick(o.screen->findChild<QPushButton*>("DISPLAY"), Qt::LeftButton);
    StoichiometryDisplayScreen* d = o.screen->Display();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->LineText(0), line);
    QCOMPARE(QString::fromStdString(rfapp::StoichiometryLine(*o.c, 1)), line);
}

void StoichiometryScreensTest::displayShowsTenReactionsPerPageAndPages() {
    Opened o;
    o.c->Nc = 4;
    SetExampleReaction(*o.c, 12);
    o.Open();
    StoichiometryDisplayScreen* d = o.screen->ShowDisplay();
    QCOMPARE(d->Page(), 0);
    QCOMPARE(d->LineText(4), QString(" 5)  ----> "));
    ClickSpin(d, "ReactionSpin", "SpinUp");
    QCOMPARE(d->Page(), 0);
    ClickSpin(d, "ReactionSpin", "SpinDown");
    QCOMPARE(d->Page(), 1);
    QCOMPARE(d->LineText(0), QString(" 11)  ----> "));
    QCOMPARE(d->LineText(1), QString(" 12)  2A +  3B ---->  3C +  1D"));
    ClickSpin(d, "ReactionSpin", "SpinDown");
    QCOMPARE(d->LineText(9), QString(" 30)  ----> "));
    ClickSpin(d, "ReactionSpin", "SpinDown");
    QCOMPARE(d->Page(), 0);
    QCOMPARE(d->LineText(0), QString(" 1)  ----> "));
    ClickSpin(d, "ReactionSpin", "SpinDown");
    ClickSpin(d, "ReactionSpin", "SpinUp");
    QCOMPARE(d->Page(), 0);
    SaveScreenshot(d, "stoichiometry_display_page_0");
}

void StoichiometryScreensTest::displayDoesNotFollowLaterEditsUntilItPages() {
    Opened o;
    o.Open();
    StoichiometryDisplayScreen* d = o.screen->ShowDisplay();
    Retype(o.Coef(1, 1), "-1");
    Retype(o.Coef(1, 2), "1");
    QCOMPARE(d->LineText(0), QString(" 1)  ----> "));
    QCOMPARE(o.screen->ShowDisplay(), d);  // brought forward, not rebuilt
    QCOMPARE(d->LineText(0), QString(" 1)  ----> "));
    ClickSpin(d, "ReactionSpin", "SpinDown");
    ClickSpin(d, "ReactionSpin", "SpinDown");
    ClickSpin(d, "ReactionSpin", "SpinDown");
    QCOMPARE(d->LineText(0), QString(" 1)  1A ---->  1B"));
}

void StoichiometryScreensTest::sulfuricAcidDisplayHoldsTheConverterReaction() {
    // The converter's reaction SO2 + 1/2 O2 -> SO3: a wrong first row is set right, other
    // reactions are left alone, and the lines show the reaction.
    Opened o;
    o.c->Phase_R = 3;
    o.c->rec_type = 12;
    o.c->Nc = 3;
    o.c->STIO(1, 1) = 5;
    o.c->STIO(1, 2) = 5;
    o.c->STIO(1, 3) = 5;
    o.c->STIO(2, 1) = 7;
    o.Open();
    StoichiometryDisplayScreen* d = o.screen->ShowDisplay();
    QCOMPARE(o.c->STIO(1, 1), -1.0f);
    QCOMPARE(o.c->STIO(1, 2), -0.5f);
    QCOMPARE(o.c->STIO(1, 3), 1.0f);
    QCOMPARE(o.c->STIO(2, 1), 7.0f);
    QCOMPARE(d->LineText(0), QString(" 1)  1A +  .5B ---->  1C"));
    // Oxygen atoms (SO2 2, O2 2, SO3 3) balance with the half, not with the whole O2 the
    // screen once wrote.
    auto oxygen = [](float so2, float o2, float so3) { return 2 * so2 + 2 * o2 + 3 * so3; };
    QCOMPARE(oxygen(o.c->STIO(1, 1), o.c->STIO(1, 2), o.c->STIO(1, 3)), 0.0f);
    QVERIFY(oxygen(-1, -1, 1) != 0.0f);
    o.c->STIO(1, 1) = 9;
    ClickSpin(d, "ReactionSpin", "SpinDown");
    QCOMPARE(o.c->STIO(1, 1), -1.0f);  // paging sets it right again
}

void StoichiometryScreensTest::displayButtonBringsOneDisplayAndExitClosesBoth() {
    auto c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<QWidget> entry = rfapp::OpenStoichiometryScreen(*c, ui, nullptr);
    auto* s = qobject_cast<StoichiometryScreen*>(entry.data());
    QVERIFY(s);
    QTest::mouseClick(s->findChild<QPushButton*>("DISPLAY"), Qt::LeftButton);
    QPointer<StoichiometryDisplayScreen> d = s->Display();
    QTest::mouseClick(s->findChild<QPushButton*>("DISPLAY"), Qt::LeftButton);
    QCOMPARE(s->Display(), d.data());
    int displays = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<StoichiometryDisplayScreen*>(w) && w->isVisible()) ++displays;
    QCOMPARE(displays, 1);

    // The display's own EXIT closes only the display.
    QTest::mouseClick(d->findChild<QPushButton*>("EXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d);
    QVERIFY(entry && entry->isVisible());

    QTest::mouseClick(s->findChild<QPushButton*>("DISPLAY"), Qt::LeftButton);
    d = s->Display();
    QVERIFY(d && d->isVisible());
    QTest::mouseClick(s->findChild<QPushButton*>("EXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!entry);
    QVERIFY(!d);
    QVERIFY(ui.entries.empty());
}

void StoichiometryScreensTest::componentCountBeyondSlotsIsReported() {
    Opened o;
    o.c->Nc = 50;
    o.Open();
    StoichiometryDisplayScreen* d = o.screen->ShowDisplay();
    QCOMPARE(Texts(o.ui), std::vector<std::string>{rf::RunErrorMessage(9)});
    QVERIFY(d->isVisible());
}

QTEST_MAIN(StoichiometryScreensTest)
#include "screens_a_stoichiometry_test.moc"
