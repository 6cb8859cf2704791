// The rate-law screen (expressions with exponent fields for the orders) and the
// rate-options screen (key component, heat of reaction, enhancement or effectiveness).

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstdint>

#include "case/run_errors.h"
#include "screens/rate_law_screens.h"
#include "screens/screen_support.h"
#include "screens/screens_a.h"
#include "screens_a_test_support.h"

using namespace screens_test;
using rfapp::RateLawScreen;
using rfapp::RateOptionsScreen;

namespace {

// Test fixture holding its own case, a message sink that records what the screen reports, and a
// guarded pointer to one screen. Open builds the screen over the case and sink and shows it, so
// tests set case fields first. The screen then shows those values and can write back into them.
// Get looks up a named child widget; the destructor deletes the screen only if it still exists.
template <class Screen>
struct Opened {
    // Each fixture gets a separate case, so no test sees another test's edits.
    std::unique_ptr<rf::CaseData> c = NewCaseData();
    rf::RecordingMessages ui;
    // QPointer turns null when the widget is deleted elsewhere, such as by a test deleting it and
    // reopening. That stops the destructor from deleting it twice.
    QPointer<Screen> screen;
    void Open() {
        // The screen keeps references to the case and sink. They are declared above this pointer
        // and stay alive until after the destructor body has run.
        screen = new Screen(*c, ui);
        screen->show();
    }
    // The body runs before the members are destroyed, so the screen is gone before the case and
    // sink it refers to.
    ~Opened() {
        if (screen) delete screen.data();
    }
    template <class T = QLineEdit>
    T* Get(const QString& name) {
        // The template keyword is needed because the screen's type depends on Screen. findChild
        // gives null when no child has that name, and T defaults to QLineEdit.
        return screen->template findChild<T*>(name);
    }
};

// Reaction i: A + B -> C.
void SetABtoC(rf::CaseData& c, int i) {
    // Negative coefficients mark reactants and positive ones products, so components 1 and 2 are
    // consumed and 3 is formed.
    c.STIO(i, 1) = -1;
    c.STIO(i, 2) = -1;
    c.STIO(i, 3) = 1;
}

// Counts the order fields shown on the current page. It covers all ten lines and every order
// column. OrderField is indexed by line on the page and column, not by reaction number.
int VisibleOrderFields(RateLawScreen* s) {
    int n = 0;
    for (int k = 1; k <= 10; ++k)
        for (int j = 1; j <= RateLawScreen::kOrderFields; ++j)
            if (s->OrderField(k, j)->isVisible()) ++n;
    return n;
}

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies rows to the test slot
// of the same name.
class RateLawScreensTest : public QObject {
    Q_OBJECT
private slots:
    void nameTable();
    void expressionLines_data();
    void expressionLines();
    void orderFieldsSitAfterTheirNames();
    void orderFieldsShowAndStoreOrders();
    void orderTypedOnPageOneLandsOnItsReaction();
    void pagingHidesEveryOrderFieldAndWraps();
    void rateOptionsButtonOpensOptionsAndExitLeavesThemOpen();
    void optionsHeadingsHintAndNumbers();
    void optionsColumnsAndWidthByClass_data();
    void optionsColumnsAndWidthByClass();
    void keyComponentParsing();
    void keyComponentShownFromCase();
    void heatOfReactionShownEmptyWhenZeroAndStored();
    void effectivenessFactorStoredForCatalyticBed();
    void enhancementFactorNeverSetShowsEmptyStoresZero();
    void optionsPagingRefillsRows();
    void sulfuricAcidOptionsSetKeyOnly();
    void componentCountBeyondFieldsIsReported();
};

// Labels run a to z for components 1 to 26, then a letter with a digit 1 to 9. For example, 27 is
// a1 and 36 is b1, so 48 is 12 past b1 and gives c4. DataType 2 prefixes P, and both 1 and an
// untagged value prefix C.
void RateLawScreensTest::nameTable() {
    auto owned = std::make_unique<rf::CaseData>();
    rf::CaseData& c = *owned;
    c.DataType = rf::Tagged(2);
    QCOMPARE(rfapp::RateLawName(c, 1), std::string("Pa"));
    QCOMPARE(rfapp::RateLawName(c, 26), std::string("Pz"));
    QCOMPARE(rfapp::RateLawName(c, 27), std::string("Pa1"));
    QCOMPARE(rfapp::RateLawName(c, 36), std::string("Pb1"));
    QCOMPARE(rfapp::RateLawName(c, 48), std::string("Pc4"));
    c.DataType = rf::Tagged(1);
    QCOMPARE(rfapp::RateLawName(c, 3), std::string("Cc"));
    QCOMPARE(rfapp::RateLawName(c, 45), std::string("Cc1"));
    c.DataType = rf::Tagged();
    QCOMPARE(rfapp::RateLawName(c, 2), std::string("Cb"));
}

// Each row gives the stoichiometric coefficients of components A to D in reaction 1 and the
// expected line. Reactants come first and products follow "- 1/Ke1". Zero coefficients are left
// out, and a coefficient's size is not written, so -3 still gives just Pd.
void RateLawScreensTest::expressionLines_data() {
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QList<float>>("coefficients");  // A, B, C, D of reaction 1
    QTest::addColumn<QString>("line");
    QTest::newRow("A + B to C, pressures") << 2 << QList<float>{-1, -1, 1, 0}
                                           << "r1 = k1(  Pa  Pb       - 1/Ke1    Pc )";
    QTest::newRow("A + B to C, concentrations") << 1 << QList<float>{-1, -1, 1, 0}
                                                << "r1 = k1(  Ca  Cb       - 1/Ke1    Cc )";
    QTest::newRow("no coefficients") << 1 << QList<float>{0, 0, 0, 0} << "r1 = k1( )";
    QTest::newRow("products only") << 1 << QList<float>{0, 0, 2, 1} << "r1 = k1(       - 1/Ke1    Cc    Cd )";
    QTest::newRow("reactants only") << 2 << QList<float>{0, -1, 0, -3} << "r1 = k1(  Pb  Pd )";
}

void RateLawScreensTest::expressionLines() {
    QFETCH(int, dataType);
    QFETCH(QList<float>, coefficients);
    QFETCH(QString, line);
    Opened<RateLawScreen> o;
    // Four components, so all of A to D have labels.
    o.c->Nc = 4;
    o.c->DataType = rf::Tagged(dataType);
    for (int j = 0; j < 4; ++j) o.c->STIO(1, j + 1) = coefficients[j];
    o.Open();
    QCOMPARE(o.screen->windowTitle(), QString("REACTION RATE 1"));
    QCOMPARE(o.screen->LineText(1), line);
    // Reactions 5 and 10 have no coefficients, so their lines close with empty parentheses.
    QCOMPARE(o.screen->LineText(5), QString("r5 = k5( )"));
    QCOMPARE(o.screen->LineText(10), QString("r10 = k10( )"));
    int participating = 0;
    for (float v : coefficients) participating += v != 0;
    QCOMPARE(VisibleOrderFields(o.screen), participating);
}

// Each order field sits after its own component's name, raised like an exponent and
// before the next term begins (they used to drift: Cb's field stood over Cc), in a type
// that can be read.
void RateLawScreensTest::orderFieldsSitAfterTheirNames() {
    Opened<RateLawScreen> o;
    o.c->Nc = 4;
    SetABtoC(*o.c, 1);
    // D becomes a second product of reaction 1. Reaction 12 is the second line on page 1, which
    // holds reactions 11 to 20.
    o.c->STIO(1, 4) = 2;
    SetABtoC(*o.c, 12);
    o.Open();
    struct Term {
        int line, component;
        const char* name;  // as the line writes it, with the blanks before it
        const char* next;  // the next thing written after it
    };
    // r1 = k1(  Ca  Cb       - 1/Ke1    Cc    Cd )  and, on page 1,  r12 = k12(  Ca  Cb ... Cc )
    const Term page0[] = {{1, 1, "  Ca", "Cb"}, {1, 2, "  Cb", "-"}, {1, 3, "    Cc", "Cd"}, {1, 4, "    Cd", ")"}};
    const Term page1[] = {{2, 1, "  Ca", "Cb"}, {2, 3, "    Cc", ")"}};
    // Places one field against its term. It takes the pixel x where the name ends and where the
    // next written item starts, measured with the label's font from the label's left edge.
    auto check = [&](const Term& t) {
        QLabel* line = o.screen->findChild<QLabel*>(QString("Line%1").arg(t.line));
        QVERIFY(line);
        const QString text = line->text();
        // If the name is missing, indexOf gives -1 and end becomes strlen - 1. The next check
        // fails exactly then.
        const int end = text.indexOf(t.name) + int(strlen(t.name));
        QVERIFY2(end > int(strlen(t.name)) - 1, t.name);
        const QFontMetrics m(line->font());
        const int nameEnd = line->x() + m.horizontalAdvance(text.left(end));
        // The search for the next item starts after the name, so an earlier "Cb" or "-" on the
        // line is not matched.
        const int nextStart = line->x() + m.horizontalAdvance(text.left(text.indexOf(t.next, end)));
        rfapp::CaseField* f = o.screen->OrderField(t.line, t.component);
        const QString where = QString("line %1, %2: field at %3, name ends at %4, next at %5")
                                  .arg(t.line).arg(t.name).arg(f->x()).arg(nameEnd).arg(nextStart);
        QVERIFY2(f->isVisible(), qPrintable(where));
        // The Str form's blank may stand over the name's end; the digits follow the name.
        const int blank = QFontMetrics(f->font()).horizontalAdvance(QLatin1Char(' '));
        // The field's x plus one blank width must fall within 0 to 3 pixels past the name's end,
        // and the field must start before the next item.
        QVERIFY2(f->x() + blank >= nameEnd && f->x() + blank <= nameEnd + 3 && f->x() < nextStart, qPrintable(where));
        // Raised above the letters, close enough to read as their exponent.
        const int capsTop = line->y() + (line->height() - m.height()) / 2 + m.ascent() - m.capHeight();
        QVERIFY2(f->geometry().bottom() < capsTop && f->geometry().bottom() >= capsTop - m.capHeight(), qPrintable(where));
        QVERIFY2(f->font().pointSizeF() >= 8.0, qPrintable(where));
        // The shown order fits the field, and the field does not reach the next one.
        QVERIFY2(QFontMetrics(f->font()).horizontalAdvance(f->text()) < f->width(), qPrintable(where));
        for (int j = 1; j <= 4; ++j) {
            rfapp::CaseField* other = o.screen->OrderField(t.line, j);
            if (j != t.component && other->isVisible())
                QVERIFY2(!f->geometry().intersects(other->geometry()), qPrintable(where + QString(" meets field %1").arg(j)));
        }
    };
    for (const Term& t : page0) {
        check(t);
        // A failed QVERIFY returns only from the lambda, so the loop has to stop on its own.
        if (QTest::currentTestFailed()) return;
    }
    SaveScreenshot(o.screen, "rate_law_page_0");
    // SpinDown moves from page 0 to page 1.
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    for (const Term& t : page1) {
        check(t);
        if (QTest::currentTestFailed()) return;
    }
    SaveScreenshot(o.screen, "rate_law_page_1");
}

void RateLawScreensTest::orderFieldsShowAndStoreOrders() {
    Opened<RateLawScreen> o;
    SetABtoC(*o.c, 1);
    o.c->order(1, 1) = 0.5f;
    o.c->order(1, 2) = -1;
    o.c->order(1, 3) = 2;
    o.Open();
    // Orders show with a leading blank when not negative and no leading zero. So 0.5 is " .5", 2
    // is " 2" and -1 is "-1".
    QCOMPARE(o.screen->OrderField(1, 1)->text(), QString(" .5"));
    QCOMPARE(o.screen->OrderField(1, 2)->text(), QString("-1"));
    QCOMPARE(o.screen->OrderField(1, 3)->text(), QString(" 2"));
    // An edit goes straight into the case. An empty entry stores 0 and leaves the other orders as
    // they were.
    Retype(o.screen->OrderField(1, 1), "1.5");
    QCOMPARE(o.c->order(1, 1), 1.5f);
    Retype(o.screen->OrderField(1, 3), "");
    QCOMPARE(o.c->order(1, 3), 0.0f);
    QCOMPARE(o.c->order(1, 2), -1.0f);
}

void RateLawScreensTest::orderTypedOnPageOneLandsOnItsReaction() {
    Opened<RateLawScreen> o;
    o.c->Nc = 6;
    o.c->STIO(13, 2) = 1;   // product
    o.c->STIO(13, 5) = -1;  // first reactant: E
    o.c->STIO(13, 6) = -2;
    o.c->STIO(3, 5) = -1;   // the same place on page 0
    o.Open();
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(o.screen->Page(), 1);
    QCOMPARE(o.screen->LineText(3), QString("r13 = k13(  Ce  Cf       - 1/Ke13    Cb )"));
    rfapp::CaseField* f = o.screen->OrderField(3, 5);
    QVERIFY(f->isVisible());
    Retype(f, "2.5");
    QCOMPARE(o.c->order(13, 5), 2.5f);
    QCOMPARE(o.c->order(3, 5), 0.0f);
}

void RateLawScreensTest::pagingHidesEveryOrderFieldAndWraps() {
    Opened<RateLawScreen> o;
    o.c->Nc = 4;
    // Reactions 1 to 10 each have three nonzero coefficients, giving 30 fields on page 0. Reaction
    // 21 has one, on page 2.
    for (int i = 1; i <= 10; ++i) SetABtoC(*o.c, i);
    o.c->STIO(21, 4) = -1;
    o.Open();
    QCOMPARE(VisibleOrderFields(o.screen), 30);
    // SpinUp on page 0 stays on page 0.
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->Page(), 0);
    QCOMPARE(VisibleOrderFields(o.screen), 30);
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(o.screen->Page(), 1);
    // Page 1 holds reactions 11 to 20, which are all empty, so every field there is hidden.
    QCOMPARE(VisibleOrderFields(o.screen), 0);
    QCOMPARE(o.screen->LineText(1), QString("r11 = k11( )"));
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(VisibleOrderFields(o.screen), 1);
    QVERIFY(o.screen->OrderField(1, 4)->isVisible());
    // SpinDown from page 2 wraps to page 0, and the 30 fields for reactions 1 to 10 come back.
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(o.screen->Page(), 0);
    QCOMPARE(VisibleOrderFields(o.screen), 30);
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    // Down, down, up from page 0 passes through pages 1 and 2 and ends back on page 1.
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->Page(), 1);
}

void RateLawScreensTest::rateOptionsButtonOpensOptionsAndExitLeavesThemOpen() {
    auto c = NewCaseData();
    rf::RecordingMessages ui;
    QPointer<QWidget> rate = rfapp::OpenRateLawScreen(*c, ui, nullptr);
    QCOMPARE(rate->findChild<QPushButton*>("RateOptions")->text(), QString("Rate Options"));
    QTest::mouseClick(rate->findChild<QPushButton*>("RateOptions"), Qt::LeftButton);
    // The options screen is found through the case it was opened for.
    QPointer<RateOptionsScreen> options = rfapp::FindOpenScreen<RateOptionsScreen>(*c);
    QVERIFY(options);
    // A second click replaces the open options screen. After deferred deletes are flushed, the old
    // pointer is null and a new screen is found.
    QTest::mouseClick(rate->findChild<QPushButton*>("RateOptions"), Qt::LeftButton);
    // Widgets removed with deleteLater are destroyed only when these events run, and only then do
    // the QPointers turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!options);  // rebuilt from the case, still one window
    options = rfapp::FindOpenScreen<RateOptionsScreen>(*c);
    QVERIFY(options);
    // Closing the rate-law screen deletes it but leaves the options screen open and visible.
    QTest::mouseClick(rate->findChild<QPushButton*>("EXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!rate);
    QVERIFY(options && options->isVisible());
    QTest::mouseClick(options->findChild<QPushButton*>("EXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!options);
}

void RateLawScreensTest::optionsHeadingsHintAndNumbers() {
    Opened<RateOptionsScreen> o;
    o.c->Phase_R = 3;
    o.c->EnergyModel = rf::kNonIsothermal;
    o.Open();
    QCOMPARE(o.screen->windowTitle(), QString("REACTION RATE 3"));
    QCOMPARE(o.Get<QLabel>("NumberHeading")->text(), QString("Reaction       No       "));
    QCOMPARE(o.Get<QLabel>("KeyHeading")->text(), QString("Rate is per Mole of Component"));
    QCOMPARE(o.Get<QLabel>("HeatHeading")->text(), QString("Heat of Reaction. Btu/Lbmol"));
    QCOMPARE(o.Get<QLabel>("FactorHeading")->text(), QString("Effectiveness Factor"));
    QCOMPARE(o.Get<QLabel>("Hint")->text(),
             QString("For example, Enter -A if the reaction rate is per mole of diasappearance of comp. A. Heat of "
                     "reaction is per mole of same referance component. Use standard value of heat of reaction (at "
                     "20 deg. C)"));
    // Row numbers show with a leading blank.
    QCOMPARE(o.Get<QLabel>("Number1")->text(), QString(" 1"));
    QCOMPARE(o.Get<QLabel>("Number10")->text(), QString(" 10"));
    SaveScreenshot(o.screen, "rate_options_catalytic_non_isothermal");
}

// In these rows the heat column shows unless the energy model is -1. The factor column shows for
// phases 3 (type 1), 4 and 6 as effectiveness and phase 5 as enhancement. The width is 4500 twips
// with neither column, 6000 with heat only and 7380 with a factor.
void RateLawScreensTest::optionsColumnsAndWidthByClass_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("energy");
    QTest::addColumn<bool>("heat");
    QTest::addColumn<QString>("factor");  // empty: no factor column
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("exitLeft");
    QTest::newRow("isothermal gas homogeneous") << 1 << 1 << -1 << false << "" << 4500 << 3200;
    QTest::newRow("non-isothermal liquid CSTR") << 2 << 2 << -2 << true << "" << 6000 << 4500;
    QTest::newRow("non-adiabatic fluidized bed") << 3 << 2 << -3 << true << "" << 6000 << 4500;
    QTest::newRow("isothermal fixed bed") << 3 << 1 << -1 << false << "Effectiveness Factor" << 7380 << 6060;
    QTest::newRow("alkylation") << 4 << 12 << -2 << true << "Effectiveness Factor" << 7380 << 6060;
    QTest::newRow("gas-liquid CSTR") << 5 << 1 << -1 << false << "Enhancement Factor" << 7380 << 6060;
    QTest::newRow("packed column non-isothermal") << 5 << 2 << -2 << true << "Enhancement Factor" << 7380 << 6060;
    QTest::newRow("slurry") << 6 << 3 << -1 << false << "Effectiveness Factor" << 7380 << 6060;
}

void RateLawScreensTest::optionsColumnsAndWidthByClass() {
    QFETCH(int, phase);
    QFETCH(int, type);
    QFETCH(int, energy);
    QFETCH(bool, heat);
    QFETCH(QString, factor);
    QFETCH(int, width);
    QFETCH(int, exitLeft);
    Opened<RateOptionsScreen> o;
    o.c->Phase_R = static_cast<std::int16_t>(phase);
    o.c->rec_type = static_cast<std::int16_t>(type);
    o.c->EnergyModel = static_cast<std::int16_t>(energy);
    o.Open();
    // The width in twips is converted to pixels for this screen, and the window and EXIT button
    // must match.
    QCOMPARE(o.screen->WidthTwips(), width);
    QCOMPARE(o.screen->width(), rfapp::Twips(width, o.screen));
    QCOMPARE(o.Get<QPushButton>("EXIT")->x(), rfapp::Twips(exitLeft, o.screen));
    QVERIFY(o.Get<QLabel>("NumberHeading")->isVisible());
    QVERIFY(o.Get("Key1")->isVisible());
    QCOMPARE(o.Get<QLabel>("HeatHeading")->isVisible(), heat);
    QCOMPARE(o.Get("Heat10")->isVisible(), heat);
    QCOMPARE(o.Get<QLabel>("FactorHeading")->isVisible(), !factor.isEmpty());
    QCOMPARE(o.Get("Factor1")->isVisible(), !factor.isEmpty());
    if (!factor.isEmpty()) QCOMPARE(o.Get<QLabel>("FactorHeading")->text(), factor);
    if (phase == 1) SaveScreenshot(o.screen, "rate_options_isothermal_gas");
    if (phase == 5 && type == 2) SaveScreenshot(o.screen, "rate_options_packed_column");
}

void RateLawScreensTest::keyComponentParsing() {
    Opened<RateOptionsScreen> o;
    o.c->Nc = 4;
    o.Open();
    QLineEdit* key = o.Get("Key2");
    // A label, with an optional minus, gives the signed component number, so "-b" stores -2. Case
    // is ignored, surrounding blanks are trimmed, and an empty entry stores 0.
    Retype(key, "-b");
    QCOMPARE(o.c->Lm_R(2), std::int16_t(-2));
    Retype(key, "b");
    QCOMPARE(o.c->Lm_R(2), std::int16_t(2));
    Retype(key, "");
    QCOMPARE(o.c->Lm_R(2), std::int16_t(0));
    Retype(key, "  -D ");
    QCOMPARE(o.c->Lm_R(2), std::int16_t(-4));
    key->selectAll();
    // Typing an unknown label leaves the stored key as it was and the typed text in place.
    QTest::keyClicks(key, "Q");  // typed over "-D": no such component, the key stays
    QCOMPARE(o.c->Lm_R(2), std::int16_t(-4));
    QCOMPARE(key->text(), QString("Q"));
    key->selectAll();
    QTest::keyClicks(key, "E");  // component 5 has a label but is not in a case of 4
    QCOMPARE(o.c->Lm_R(2), std::int16_t(-4));
    QCOMPARE(o.c->Lm_R(1), std::int16_t(0));
    // Rejected labels record no message.
    QVERIFY(o.ui.entries.empty());

    // Two-character labels.
    o.c->Nc = 36;
    // The screen is rebuilt so it takes the new count of 36 components. The fixture's pointer is
    // then null, so the destructor skips it.
    delete o.screen.data();
    o.Open();
    Retype(o.Get("Key1"), "-a9");
    // a9 is component 35 and b1 is 36, as in the label order checked by nameTable.
    QCOMPARE(o.c->Lm_R(1), std::int16_t(-35));
    Retype(o.Get("Key1"), "b1");
    QCOMPARE(o.c->Lm_R(1), std::int16_t(36));
}

void RateLawScreensTest::keyComponentShownFromCase() {
    Opened<RateOptionsScreen> o;
    o.c->Nc = 4;
    o.c->Lm_R(1) = -2;
    o.c->Lm_R(2) = 3;
    o.c->Lm_R(3) = 0;
    // Keys are shown as label and sign, 0 shows empty, and a key past Nc still shows its label.
    // Opening leaves all of them unchanged.
    o.c->Lm_R(4) = 7;  // past Nc: shown as it stands, kept
    o.Open();
    QCOMPARE(o.Get("Key1")->text(), QString("-B"));
    QCOMPARE(o.Get("Key2")->text(), QString("C"));
    QCOMPARE(o.Get("Key3")->text(), QString());
    QCOMPARE(o.Get("Key4")->text(), QString("G"));
    QCOMPARE(o.c->Lm_R(1), std::int16_t(-2));
    QCOMPARE(o.c->Lm_R(2), std::int16_t(3));
    QCOMPARE(o.c->Lm_R(4), std::int16_t(7));
}

void RateLawScreensTest::heatOfReactionShownEmptyWhenZeroAndStored() {
    Opened<RateOptionsScreen> o;
    o.c->EnergyModel = rf::kNonAdiabatic;
    o.c->HeatOfReaction(1) = -41000;
    o.c->HeatOfReaction(2) = 0.5f;
    o.Open();
    // Nonzero heats show in short form and zero shows empty.
    QCOMPARE(o.Get("Heat1")->text(), QString("-41000"));
    QCOMPARE(o.Get("Heat2")->text(), QString("0.5"));
    QCOMPARE(o.Get("Heat3")->text(), QString());
    // The leading number is read and the trailing unit text ignored, so "-2.5E4 btu" stores
    // -25000.
    Retype(o.Get("Heat3"), "-2.5E4 btu");
    QCOMPARE(o.c->HeatOfReaction(3), -25000.0f);
    Retype(o.Get("Heat1"), "");
    QCOMPARE(o.c->HeatOfReaction(1), 0.0f);
}

void RateLawScreensTest::effectivenessFactorStoredForCatalyticBed() {
    Opened<RateOptionsScreen> o;
    o.c->Phase_R = 3;
    o.c->rec_type = 1;
    o.c->EffFactor(2) = 0.75f;
    o.Open();
    // A zero effectiveness factor shows as "0", unlike a zero heat of reaction.
    QCOMPARE(o.Get("Factor1")->text(), QString("0"));
    QCOMPARE(o.Get("Factor2")->text(), QString("0.75"));
    Retype(o.Get("Factor1"), "0.62");
    QCOMPARE(o.c->EffFactor(1), 0.62f);
    // Editing the effectiveness factor leaves the enhancement factor unset.
    QVERIFY(o.c->EnhFactor(1).IsEmpty());
}

void RateLawScreensTest::enhancementFactorNeverSetShowsEmptyStoresZero() {
    Opened<RateOptionsScreen> o;
    o.c->Phase_R = 5;
    o.c->rec_type = 1;
    o.c->EnhFactor(2) = rf::Tagged(1.25);
    o.Open();
    // An unset enhancement factor shows empty, and opening the screen stores zero for it.
    QCOMPARE(o.Get("Factor1")->text(), QString());
    QCOMPARE(o.c->EnhFactor(1), rf::Tagged(0.0));
    QCOMPARE(o.Get("Factor2")->text(), QString("1.25"));
    Retype(o.Get("Factor1"), "3.3");
    QCOMPARE(o.c->EnhFactor(1), rf::Tagged(3.3));  // held in 64 bits
    QCOMPARE(o.c->EffFactor(1), 0.0f);
}

void RateLawScreensTest::optionsPagingRefillsRows() {
    Opened<RateOptionsScreen> o;
    o.c->EnergyModel = rf::kNonIsothermal;
    o.c->Nc = 3;
    // Reaction 1's key is -A and reaction 11's is B with a heat of 100. The heat shows only
    // because the energy model is non-isothermal.
    o.c->Lm_R(1) = -1;
    o.c->Lm_R(11) = 2;
    o.c->HeatOfReaction(11) = 100;
    o.Open();
    QCOMPARE(o.Get("Key1")->text(), QString("-A"));
    ClickSpin(o.screen, "ReactionSpin", "SpinUp");
    QCOMPARE(o.screen->Page(), 0);
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(o.screen->Page(), 1);
    QCOMPARE(o.Get<QLabel>("Number1")->text(), QString(" 11"));
    QCOMPARE(o.Get("Key1")->text(), QString("B"));
    QCOMPARE(o.Get("Heat1")->text(), QString("100"));
    // Row 3 on page 1 writes reaction 13's key and leaves reaction 3's at zero.
    Retype(o.Get("Key3"), "-c");
    QCOMPARE(o.c->Lm_R(13), std::int16_t(-3));
    QCOMPARE(o.c->Lm_R(3), std::int16_t(0));
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    // Page 2 ends at reaction 30, and SpinDown from there wraps to page 0, which is refilled from
    // the case.
    QCOMPARE(o.Get<QLabel>("Number10")->text(), QString(" 30"));
    ClickSpin(o.screen, "ReactionSpin", "SpinDown");
    QCOMPARE(o.screen->Page(), 0);
    QCOMPARE(o.Get("Key1")->text(), QString("-A"));
    QCOMPARE(o.c->Lm_R(1), std::int16_t(-1));
}

void RateLawScreensTest::sulfuricAcidOptionsSetKeyOnly() {
    Opened<RateOptionsScreen> o;
    o.c->Phase_R = 3;
    o.c->rec_type = 12;
    o.c->EnergyModel = rf::kNonIsothermal;
    o.c->Lm_R(1) = 2;
    o.Open();
    // For phase 3 with rec_type 12, opening replaces key 2 with -1. It also blanks row 1's number
    // and key and uses the narrow 4500-twip width with no heat column.
    QCOMPARE(o.c->Lm_R(1), std::int16_t(-1));
    QCOMPARE(o.Get<QLabel>("Number1")->text(), QString());
    QCOMPARE(o.Get("Key1")->text(), QString());
    QCOMPARE(o.screen->WidthTwips(), 4500);
    QVERIFY(!o.Get("Heat1")->isVisible());
}

void RateLawScreensTest::componentCountBeyondFieldsIsReported() {
    Opened<RateLawScreen> o;
    o.c->Nc = 40;
    o.c->STIO(1, 38) = -1;
    o.Open();
    // With 40 components, opening records exactly this one run error and still shows the screen.
    QCOMPARE(Texts(o.ui), std::vector<std::string>{rf::RunErrorMessage(9)});
    QVERIFY(o.screen->isVisible());
}

// QTEST_MAIN makes the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(RateLawScreensTest)
#include "screens_a_rate_law_test.moc"
