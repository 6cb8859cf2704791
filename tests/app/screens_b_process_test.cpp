// Process rate-law screens: the sulfuric-acid interfacial pressures (typed in psia, kept in
// atm, shown as the case holds them, 11.36 and 8.14 when it holds none) and the fixed
// alkylation pictures.

#include <QPushButton>

#include "screens/process_pictures.h"
#include "screens/process_rate_screens.h"
#include "screens/screens_b.h"
#include "screens_b_support.h"

using namespace screens_b_test;
using rfapp::AlkylationRateScreen;
using rfapp::AlkylationReactionsScreen;
using rfapp::SulfuricRateScreen;

namespace {

// Share of pixels that are clearly dark: a rough check that a picture carries drawing.
double InkShare(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return double(dark) / (image.width() * image.height());
}

double Atm(const rf::Tagged& t) { return t.IsDouble() ? t.AsDoubleRaw() : -1.0; }

}  // namespace

class ProcessRateScreensTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseAllWindows(); }

    void sulfuricScreenTexts() {
        auto c = NewCaseOf(3, 12);
        rf::RecordingMessages ui;
        auto* w = new SulfuricRateScreen(*c, ui);
        w->show();
        QCOMPARE(w->windowTitle(), QString("Rate Law- Sulfuric Acid Process"));
        QCOMPARE(w->objectName(), QString("Sulf_Cons"));
        QCOMPARE(LabelText(w, "equationCaption"), QString("Rate Equation:- "));
        QCOMPARE(LabelText(w, "note"),
                 QString("Where P' are the Interfacial Partial Pressures at zero conversion under "
                         "total pressure at the point in the reactor. "));
        QCOMPARE(LabelText(w, "caption1"), QString("P' SO2 (Psia):-"));
        QCOMPARE(LabelText(w, "caption2"), QString("P' O2 (Psia):-"));
        QCOMPARE(Child<QPushButton>(w, "exitButton")->text(), QString("EXIT"));
        // The equation picture lies beside its caption and fits in the window.
        auto* picture = Child<QLabel>(w, "equationPicture");
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(picture->x() > Child(w, "equationCaption")->x());
        QVERIFY(w->rect().contains(picture->geometry()));
        SaveScreenshot(w, "sulfuric_rate_law");
    }

    // Opening shows the case's pressures in psia, or 11.36 and 8.14 when it has none, and
    // stores nothing; what is typed is kept and shown at the next opening.
    void openingShowsTheCasePressuresAndStoresNothing() {
        auto c = NewCaseOf(3, 12);
        c->SulfRefPress(1) = rf::Tagged(3.0);
        c->SulfRefPress(2) = rf::Tagged();
        rf::RecordingMessages ui;
        QWidget* first = rfapp::OpenSulfuricRateScreen(*c, ui, nullptr);
        QCOMPARE(Field(first, "field1")->text(), QString("44.1"));
        QCOMPARE(Field(first, "field2")->text(), QString("8.14"));
        QCOMPARE(c->SulfRefPress(1), rf::Tagged(3.0));
        QCOMPARE(c->SulfRefPress(2), rf::Tagged());
        Retype(Field(first, "field1"), "20");
        Retype(Field(first, "field2"), "7");
        QCOMPARE(Atm(c->SulfRefPress(1)), 20.0 / 14.7);
        QCOMPARE(Atm(c->SulfRefPress(2)), 7.0 / 14.7);

        QWidget* second = rfapp::OpenSulfuricRateScreen(*c, ui, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(OpenWindows("Sulf_Cons"), QList<QWidget*>{second});
        QCOMPARE(Field(second, "field1")->text(), QString("20"));
        QCOMPARE(Field(second, "field2")->text(), QString("7"));
        QCOMPARE(Atm(c->SulfRefPress(1)), 20.0 / 14.7);
        QCOMPARE(Atm(c->SulfRefPress(2)), 7.0 / 14.7);
    }

    void typedPsiaIsStoredInAtm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("atm");
        QTest::newRow("one atmosphere") << "14.7" << 1.0;
        QTest::newRow("two atmospheres") << "29.4" << 2.0;
        QTest::newRow("no number") << "psia" << 0.0;
        QTest::newRow("blanks") << " 7 .35" << 0.5;
    }

    void typedPsiaIsStoredInAtm() {
        QFETCH(QString, typed);
        QFETCH(double, atm);
        auto c = NewCaseOf(3, 12);
        rf::RecordingMessages ui;
        auto* w = new SulfuricRateScreen(*c, ui);
        w->show();
        Retype(Field(w, "field1"), typed);
        QCOMPARE(Atm(c->SulfRefPress(1)), atm);
        Retype(Field(w, "field2"), typed);
        QCOMPARE(Atm(c->SulfRefPress(2)), atm);
    }

    void alkylationPictureScreens_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("rate laws") << 0 << "Rate Law- Alkylation Process" << "alky";
        QTest::newRow("reactions") << 1 << "Reactions in Alkylation Process with Mixed Olefins"
                                   << "Alkyratelaw";
    }

    // Fixed-size windows without minimise or maximise buttons, a picture and E&XIT; the case
    // is not touched.
    void alkylationPictureScreens() {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QString, name);
        auto c = NewCaseOf(4, 12);
        c->RK0(1) = 2.5f;
        rf::RecordingMessages ui;
        QWidget* w = which == 0 ? rfapp::OpenAlkylationRateScreen(*c, ui, nullptr)
                                : rfapp::OpenAlkylationReactionsScreen(*c, ui, nullptr);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* picture = Child<QLabel>(w, "picture");
        QVERIFY(picture && !picture->pixmap().isNull());
        QVERIFY(w->rect().contains(picture->geometry()));
        auto* exit = Child<QPushButton>(w, "exitButton");
        QCOMPARE(exit->text(), QString("E&XIT"));
        QVERIFY(w->rect().contains(exit->geometry()));
        QVERIFY(!exit->geometry().intersects(picture->geometry()));
        SaveScreenshot(w, "alkylation_" + QString(QTest::currentDataTag()).replace(' ', '_'));
        QPointer<QWidget> guard = w;
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(c->RK0(1), 2.5f);
        QVERIFY(ui.entries.empty());
    }

    // The pictures carry a drawing of readable size (the screenshots show the drawing itself).
    void picturesAreDrawn() {
        const QImage pictures[] = {rfapp::SulfuricRateEquationPicture(),
                                   rfapp::AlkylationRateLawsPicture(),
                                   rfapp::AlkylationReactionsPicture()};
        for (const QImage& p : pictures) {
            QVERIFY(p.width() > 300);
            QVERIFY(p.height() > 60);
            const double ink = InkShare(p);
            QVERIFY2(ink > 0.01 && ink < 0.5, qPrintable(QString::number(ink)));
        }
        QDir().mkpath(RF_SCREENSHOT_DIR);
        pictures[0].save(QString(RF_SCREENSHOT_DIR) + "/picture_sulfuric_rate_equation.png");
        pictures[1].save(QString(RF_SCREENSHOT_DIR) + "/picture_alkylation_rate_laws.png");
        pictures[2].save(QString(RF_SCREENSHOT_DIR) + "/picture_alkylation_reactions.png");
    }
};

QTEST_MAIN(ProcessRateScreensTest)
#include "screens_b_process_test.moc"
