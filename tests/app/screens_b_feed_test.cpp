// FEED CONDITIONS screen: headings and width by class, paging with the spin button,
// storage of typed values by component and page, and the store-back on filling.

#include <QPushButton>
#include <QToolButton>

#include "screens/feed_screen.h"
#include "screens/screen_support.h"
#include "screens_b_support.h"

using namespace screens_b_test;
using rfapp::FeedScreen;

class FeedScreenTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseAllWindows(); }

    void opensOnFirstPageWithTwelveLabels() {
        auto c = NewCaseOf(1, 1);
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        QCOMPARE(w->windowTitle(), QString("FEED CONDITIONS"));
        QCOMPARE(w->objectName(), QString("Feed"));
        QCOMPARE(w->Page(), 0);
        QCOMPARE(LabelText(w, "componentHeading"), QString("Component"));
        const char* labels[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
        for (int row = 0; row < 12; ++row)
            QCOMPARE(LabelText(w, QString("componentLabel%1").arg(row)), QString(labels[row]));
        QVERIFY(ui.entries.empty());
    }

    void headingsAndWidthByClass_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");  // empty: no second column
        QTest::addColumn<int>("widthTwips");
        QTest::newRow("gas plug flow") << 1 << 1 << 1 << " Conc.(lbmol/ft3)" << "" << 4500;
        QTest::newRow("gas plug flow, partial pressures")
            << 1 << 1 << 2 << "Partial Pressure(Psia)" << "" << 4500;
        QTest::newRow("liquid CSTR") << 2 << 2 << 1 << " Conc.(lbmol/ft3)" << "" << 4500;
        QTest::newRow("catalytic gas fixed bed") << 3 << 1 << 1 << " Conc.(lbmol/ft3)" << "" << 4500;
        QTest::newRow("sulfuric acid") << 3 << 12 << 1 << "Partial Pressure(Psia)" << "" << 4500;
        QTest::newRow("gas-liquid CSTR") << 5 << 1 << 2 << "Liq.Phase Conc.(Lbmol/ft3)"
                                         << "Gas Phase Partial Pressure (Psia)" << 7530;
        QTest::newRow("packed column") << 5 << 2 << 1 << "Liq.Phase Conc.(Lbmol/ft3)"
                                       << "Gas Phase Partial Pressure (Psia)" << 7530;
        QTest::newRow("trickle bed") << 6 << 1 << 1 << "Liq.Phase Conc.(Lbmol/ft3)"
                                     << "Gas Phase Conc.( Lbmol/FT3)" << 7530;
        QTest::newRow("slurry, partial pressures") << 6 << 3 << 2 << "Liq.Phase Conc.(Lbmol/ft3)"
                                                   << "Gas Phase Conc.( Lbmol/FT3)" << 7530;
    }

    void headingsAndWidthByClass() {
        QFETCH(int, phase);
        QFETCH(int, type);
        QFETCH(int, dataType);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, widthTwips);
        auto c = NewCaseOf(phase, type);
        c->DataType = rf::Tagged(dataType);
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        QCOMPARE(LabelText(w, "firstHeading"), first);
        const bool twoColumns = !second.isEmpty();
        QCOMPARE(Shown(Child(w, "secondHeading")), twoColumns);
        QCOMPARE(Shown(Field(w, "secondValue0")), twoColumns);
        QCOMPARE(Shown(Field(w, "secondValue11")), twoColumns);
        if (twoColumns) QCOMPARE(LabelText(w, "secondHeading"), second);
        QCOMPARE(w->width(), rfapp::Twips(widthTwips, w));
        // EXIT and the spin button sit at the lower right, 3200 and 3700 twips in on the
        // narrow window and as far from the right edge on the wide one.
        const int shift = widthTwips - 4500;
        QCOMPARE(Child(w, "exitButton")->x(), rfapp::Twips(3200 + shift, w));
        QCOMPARE(Child(w, "pageSpin")->x(), rfapp::Twips(3700 + shift, w));
        SaveScreenshot(w, QString("feed_%1_%2_datatype%3").arg(phase).arg(type).arg(dataType));
    }

    void typingOnSecondPageStoresThatPagesComponent() {
        auto c = NewCaseOf(1, 1);
        c->FeedConc(3, 0) = 0.7f;
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        QTest::mouseClick(Child<QToolButton>(w, "SpinDown"), Qt::LeftButton);
        QCOMPARE(w->Page(), 1);
        QCOMPARE(LabelText(w, "componentLabel2"), QString("O"));
        Retype(Field(w, "firstValue2"), "0.25");
        QCOMPARE(c->FeedConc(15, 0), 0.25f);
        QCOMPARE(c->FeedConc(3, 0), 0.7f);
        QCOMPARE(c->FeedConc(15, 1), 0.0f);
    }

    // Down: 0 -> 1 -> 2 -> 0; up: one page back, nothing on the first page.
    void spinButtonPagingArithmetic() {
        auto c = NewCaseOf(1, 1);
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        auto* up = Child<QToolButton>(w, "SpinUp");
        auto* down = Child<QToolButton>(w, "SpinDown");
        QVERIFY(up && down);
        QCOMPARE(up->arrowType(), Qt::UpArrow);
        QCOMPARE(down->arrowType(), Qt::DownArrow);

        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(w->Page(), 0);
        QCOMPARE(LabelText(w, "componentLabel0"), QString("A"));
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(w->Page(), 1);
        QCOMPARE(LabelText(w, "componentLabel0"), QString("M"));
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(w->Page(), 2);
        // Page 2 holds components 25..36 whatever Nc is.
        QCOMPARE(LabelText(w, "componentLabel0"), QString("Y"));
        QCOMPARE(LabelText(w, "componentLabel2"), QString("A1"));
        QCOMPARE(LabelText(w, "componentLabel11"), QString("B1"));
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(w->Page(), 0);
        QCOMPARE(LabelText(w, "componentLabel0"), QString("A"));
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(w->Page(), 1);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(w->Page(), 0);
    }

    void pagingRoundTripLeavesEveryFeedValue() {
        auto c = NewCaseOf(5, 1);
        for (int j = 1; j <= 36; ++j) {
            c->FeedConc(j, 0) = static_cast<float>(j) * 0.125f;  // exact in 7 digits
            c->FeedConc(j, 1) = 14.7f + static_cast<float>(j);
        }
        c->FeedConc(7, 0) = 0.0f;
        const rf::CaseData before = *c;
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        for (int k = 0; k < 4; ++k) w->PageDown();  // through all pages and around
        w->PageUp();
        w->PageUp();
        for (int j = 0; j <= 48; ++j)
            for (int k = 0; k <= 2; ++k) QCOMPARE(c->FeedConc(j, k), before.FeedConc(j, k));
    }

    void fillShowsShortGeneralFormAndZeroAsEmpty() {
        auto c = NewCaseOf(6, 1);
        c->FeedConc(1, 0) = 0.5f;
        c->FeedConc(2, 0) = 1.5e-5f;
        c->FeedConc(3, 0) = 0.0f;
        c->FeedConc(4, 0) = -0.25f;
        c->FeedConc(1, 1) = 2e10f;
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        QCOMPARE(Field(w, "firstValue0")->text(), QString("0.5"));
        QCOMPARE(Field(w, "firstValue1")->text(), QString("1.5E-05"));
        QCOMPARE(Field(w, "firstValue2")->text(), QString(""));
        QCOMPARE(Field(w, "firstValue3")->text(), QString("-0.25"));
        QCOMPARE(Field(w, "secondValue0")->text(), QString("2E+10"));
        QCOMPARE(Field(w, "secondValue1")->text(), QString(""));
        delete w;
    }

    // Filling counts as a change: the 7-digit text shown is what the case holds afterwards.
    void fillingStoresTheShownValueBack() {
        auto c = NewCaseOf(1, 1);
        c->FeedConc(2, 0) = 1.23456789f;
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        QCOMPARE(Field(w, "firstValue1")->text(), QString("1.234568"));
        QCOMPARE(c->FeedConc(2, 0), 1.234568f);
        delete w;
    }

    void secondColumnStoresGasFeed() {
        auto c = NewCaseOf(5, 1);
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        Retype(Field(w, "secondValue0"), "14.7");
        QCOMPARE(c->FeedConc(1, 1), 14.7f);
        QCOMPARE(c->FeedConc(1, 0), 0.0f);
        w->PageDown();
        Retype(Field(w, "secondValue0"), "3.5");
        QCOMPARE(c->FeedConc(13, 1), 3.5f);
        QCOMPARE(c->FeedConc(1, 1), 14.7f);
    }

    void typedTextFollowsTheNumberReadingRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored");
        QTest::newRow("plain") << "0.25" << 0.25f;
        QTest::newRow("no number") << "abc" << 0.0f;
        QTest::newRow("blanks inside") << " 1 2.5x" << 12.5f;
        QTest::newRow("exponent") << "2.5E-3lb" << 0.0025f;
        QTest::newRow("second point stops") << "1.2.3" << 1.2f;
        QTest::newRow("negative") << "-4" << -4.0f;
    }

    void typedTextFollowsTheNumberReadingRule() {
        QFETCH(QString, typed);
        QFETCH(float, stored);
        auto c = NewCaseOf(1, 1);
        c->FeedConc(1, 0) = 9.0f;
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        Retype(Field(w, "firstValue0"), typed);
        QCOMPARE(c->FeedConc(1, 0), stored);
        QVERIFY(ui.entries.empty());
    }

    // A number too large for the 32-bit feed is reported once and never stored.
    void numberTooLargeIsReportedAndNotStored() {
        auto c = NewCaseOf(1, 1);
        c->FeedConc(1, 0) = 2.0f;
        rf::RecordingMessages ui;
        auto* w = new FeedScreen(*c, ui);
        w->show();
        Field(w, "firstValue0")->setText("1E39");  // as pasted
        QCOMPARE(c->FeedConc(1, 0), 2.0f);
        QCOMPARE(ui.Texts(), std::vector<std::string>{"ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"});
        Field(w, "firstValue0")->setText("1E390");  // still too large: no second box
        QCOMPARE(ui.entries.size(), size_t(1));
        Retype(Field(w, "firstValue0"), "3");
        QCOMPARE(c->FeedConc(1, 0), 3.0f);
    }

    void enterAndEscapePressExit_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void enterAndEscapePressExit() {
        QFETCH(int, key);
        auto c = NewCaseOf(1, 1);
        rf::RecordingMessages ui;
        QPointer<FeedScreen> w = new FeedScreen(*c, ui);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* field = Field(w, "firstValue4");
        field->setFocus();
        QTest::keyClick(field, static_cast<Qt::Key>(key));
        QVERIFY(!w || !w->isVisible());
    }

    void exitButtonCloses() {
        auto c = NewCaseOf(1, 1);
        rf::RecordingMessages ui;
        QPointer<FeedScreen> w = new FeedScreen(*c, ui);
        w->show();
        auto* exit = Child<QPushButton>(w, "exitButton");
        QCOMPARE(exit->text(), QString("EXIT"));
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!w || !w->isVisible());
    }
};

QTEST_MAIN(FeedScreenTest)
#include "screens_b_feed_test.moc"
