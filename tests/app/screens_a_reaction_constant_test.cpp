// The reaction-constant screen: labels, units note, paging and where each field stores.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstdint>

#include "screens/reaction_constant_screen.h"
#include "screens/screens_a.h"
#include "screens_a_test_support.h"

using namespace screens_test;
using rfapp::ReactionConstantScreen;

namespace {

struct Opened {
    std::unique_ptr<rf::CaseData> c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<ReactionConstantScreen> screen;
    void Open() {
        screen = new ReactionConstantScreen(*c, ui);
        screen->show();
    }
    ~Opened() {
        if (screen) delete screen.data();
    }
    QLineEdit* Field(const char* column, int row) {
        return screen->findChild<QLineEdit*>(QString("%1_%2").arg(column).arg(row));
    }
    QString Label(const QString& name) { return screen->findChild<QLabel*>(name)->text(); }
};

}  // namespace

class ReactionConstantScreenTest : public QObject {
    Q_OBJECT
private slots:
    void titleHeadingsAndRowLabels();
    void unitsNoteFollowsUnitSystem();
    void fieldsShowConstantsInShortGeneralForm();
    void eachFieldStoresItsOwnConstant();
    void fourthRowOnPageTwoIsReaction24();
    void pagingArithmetic();
    void textWithoutNumberStoresZero();
};

void ReactionConstantScreenTest::titleHeadingsAndRowLabels() {
    Opened o;
    o.Open();
    QCOMPARE(o.screen->windowTitle(), QString("REACTION CONSTANT"));
    QCOMPARE(o.Label("ForwardHeading"), QString("Forward Reaction Constant"));
    QCOMPARE(o.Label("EquilibriumHeading"), QString("Equilibrium Reaction Constant"));
    QCOMPARE(o.Label("KLabel3"), QString("K3 ="));
    QCOMPARE(o.Label("KeLabel3"), QString("Ke3 ="));
    QCOMPARE(o.Label("KLabel10"), QString("K10 ="));
    // Row reading order: K =, RK0, e -, ERK, /RT, Ke =, EQ0, e -, EEQ, /RT.
    QWidget* order[] = {o.screen->findChild<QLabel*>("KLabel1"), o.Field("RK0", 1), o.Field("ERK", 1),
                        o.screen->findChild<QLabel*>("KeLabel1"), o.Field("EQ0", 1), o.Field("EEQ", 1)};
    for (int k = 1; k < 6; ++k) QVERIFY(order[k]->x() > order[k - 1]->x());
    int eMinus = 0, perRT = 0;
    for (QLabel* l : o.screen->findChildren<QLabel*>()) {
        eMinus += l->text() == "e -";
        perRT += l->text() == "/RT";
    }
    QCOMPARE(eMinus, 20);
    QCOMPARE(perRT, 20);
    QCOMPARE(o.screen->findChild<QPushButton*>("EXIT")->text(), QString("EXIT"));
    SaveScreenshot(o.screen, "reaction_constant_english");
}

void ReactionConstantScreenTest::unitsNoteFollowsUnitSystem() {
    Opened e;
    e.Open();
    QCOMPARE(e.Label("UnitsNote"), QString("Constants are in units: Min.,Psia, lbmole, and ft^3; T in Deg. R\n"
                                           " E : BTU/Lbmol, R = 1.987 BTU/Lbmol.R"));
    Opened m;
    m.c->UnitSystem = 2;
    m.c->RK0(1) = 3.5f;
    m.Open();
    QCOMPARE(m.Label("UnitsNote"), QString("Constants are in units:Hr, kmole, and m^3"));
    // The same k0 is per minute in a tube, per hour in a fixed bed, per second and gram in
    // the trickle bed: the note names the chosen model's basis.
    const struct {
        std::int16_t phaseR, recType;
        const char* firstLine;
    } bases[] = {
        {2, 1, "Constants are in units: Min.,Psia, lbmole, and ft^3; T in Deg. R"},
        {3, 1, "Constants are in units: Hr.,Psia, lbmole, and ft^3; T in Deg. R"},
        {3, 2, "Constants are in units: Min.,Psia, lbmole, and ft^3; T in Deg. R"},
        {5, 1, "Constants are in units: Hr.,Psia, lbmole, and ft^3; T in Deg. R"},
        {6, 1, "Constants are in units: Sec., g of catalyst, gmole, and cm^3; T in Deg. R"},
        {6, 3, "Constants are in units: Min.,Psia, lbmole, and ft^3; T in Deg. R"},
    };
    for (const auto& b : bases) {
        Opened o;
        o.c->Phase_R = b.phaseR;
        o.c->rec_type = b.recType;
        o.Open();
        QCOMPARE(o.Label("UnitsNote").section('\n', 0, 0), QString(b.firstLine));
    }
    // The screen works as with English units.
    QCOMPARE(m.Field("RK0", 1)->text(), QString("3.5"));
    Retype(m.Field("ERK", 1), "12000");
    QCOMPARE(m.c->ERK(1), 12000.0f);
    SaveScreenshot(m.screen, "reaction_constant_metric");
}

void ReactionConstantScreenTest::fieldsShowConstantsInShortGeneralForm() {
    Opened o;
    o.c->RK0(1) = 1.5e10f;
    o.c->ERK(1) = 25000;
    o.c->EQ0(1) = 0.000125f;
    o.c->EEQ(1) = -3000.5f;
    o.c->RK0(2) = 1234.5678f;  // more digits than the field keeps
    o.Open();
    QCOMPARE(o.Field("RK0", 1)->text(), QString("1.5E+10"));
    QCOMPARE(o.Field("ERK", 1)->text(), QString("25000"));
    QCOMPARE(o.Field("EQ0", 1)->text(), QString("0.000125"));
    QCOMPARE(o.Field("EEQ", 1)->text(), QString("-3000.5"));
    QCOMPARE(o.Field("RK0", 3)->text(), QString("0"));
    // Filling stores the shown value back: seven significant digits.
    QCOMPARE(o.Field("RK0", 2)->text(), QString("1234.568"));
    QCOMPARE(o.c->RK0(2), 1234.568f);
}

void ReactionConstantScreenTest::eachFieldStoresItsOwnConstant() {
    Opened o;
    o.Open();
    Retype(o.Field("RK0", 2), "2.5E5");
    Retype(o.Field("ERK", 2), "18000");
    Retype(o.Field("EQ0", 2), "0.01");
    Retype(o.Field("EEQ", 2), "-5000");
    QCOMPARE(o.c->RK0(2), 2.5e5f);
    QCOMPARE(o.c->ERK(2), 18000.0f);
    QCOMPARE(o.c->EQ0(2), 0.01f);
    QCOMPARE(o.c->EEQ(2), -5000.0f);
    QCOMPARE(o.c->RK0(1), 0.0f);
    QCOMPARE(o.c->RK0(3), 0.0f);
}

void ReactionConstantScreenTest::fourthRowOnPageTwoIsReaction24() {
    Opened o;
    o.Open();
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(o.screen->Page(), 2);
    QCOMPARE(o.Label("KeLabel4"), QString("Ke24 ="));
    Retype(o.Field("EQ0", 4), "7.5");
    QCOMPARE(o.c->EQ0(24), 7.5f);
    QCOMPARE(o.c->EQ0(4), 0.0f);
    QCOMPARE(o.c->EQ0(14), 0.0f);
}

void ReactionConstantScreenTest::pagingArithmetic() {
    Opened o;
    o.c->RK0(11) = 11;
    o.c->RK0(21) = 21;
    o.c->RK0(1) = 1;
    o.Open();
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->Page(), 0);
    const int first[] = {11, 21, 1, 11};
    for (int reaction : first) {
        ClickSpin(o.screen, "ReactionSpin", "SpinDown");
        QCOMPARE(o.Label("KLabel1"), QString("K%1 =").arg(reaction));
        QCOMPARE(o.Field("RK0", 1)->text(), QString::number(reaction));
    }
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->Page(), 0);
    QCOMPARE(o.Label("KLabel10"), QString("K10 ="));
}

void ReactionConstantScreenTest::textWithoutNumberStoresZero() {
    Opened o;
    o.c->EEQ(5) = 99;
    o.Open();
    Retype(o.Field("EEQ", 5), "none");
    QCOMPARE(o.c->EEQ(5), 0.0f);
    auto c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<QWidget> s = rfapp::OpenReactionConstantScreen(*c, ui, nullptr);
    QTest::mouseClick(s->findChild<QPushButton*>("EXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!s);
}

QTEST_MAIN(ReactionConstantScreenTest)
#include "screens_a_reaction_constant_test.moc"
