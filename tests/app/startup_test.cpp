// Start-up and New: the main window as it opens, the case it starts with, where help and
// results files live, and what New resets.

#include <QLabel>
#include <QtTest>

#include "app_paths.h"
#include "app_test_support.h"
#include "case_window.h"
#include "result_panels.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screens/screen_support.h"

// Each private slot is run by QTest as a separate test, and every test that needs the application
// builds its own AppUnderTest, so no case state carries over from one test to the next.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindowOpensTitledWithItsStartSize();
    void caseStartsWithStartupValues();
    void programFolderIsTheWorkingDirectoryAndHoldsTheHelpFile();
    void resultViewsStartHidden();
    void newResetsTheCaseCaptionAndHelpFile();
    void newKeepsTheCaseFilePath();
    void eachProgramKeepsItsResultsInAFolderOfItsOwn();
    void resultsGoToTheUserFolderWhenTheTemporaryOneCannotBeWritten();
    void caseHelpFileIsNamedAfterTheCase_data();
    void caseHelpFileIsNamedAfterTheCase();
    void endAsksForNothing();
};

void StartupTest::mainWindowOpensTitledWithItsStartSize() {
    rftest::AppUnderTest app;
    QCOMPARE(app.window->windowTitle(), QStringLiteral("REACTOR FLOWSHEET"));
    // The expected size comes from rfapp::Twips applied to the window, so the test follows
    // whatever scaling that function uses for this window instead of fixing a pixel count.
    QCOMPARE(app.window->width(), rfapp::Twips(9480, app.window.get()));
    QCOMPARE(app.window->height(), rfapp::Twips(6315, app.window.get()));
    QCOMPARE(app.window->centralWidget(), static_cast<QWidget*>(app.window->caseWindow()));
}

void StartupTest::caseStartsWithStartupValues() {
    rftest::AppUnderTest app;
    const rf::CaseData& c = app.c();
    // Start-up gives four components, while New below gives three, so the start-up values are not
    // simply what New produces.
    QCOMPARE(c.Nc, 4);
    QCOMPARE(c.NR, 1);
    QCOMPARE(c.Phase_R, 1);
    QCOMPARE(c.rec_type, 1);
    QCOMPARE(c.H, 50.0f);
    QCOMPARE(c.EnergyModel, rf::kIsothermal);
    QCOMPARE(c.ComponentLabel(27), std::string("A1"));
    QVERIFY(app.window->menus()->ReactionAction(1)->isChecked());
    QVERIFY(app.window->menus()->TypeAction(rf::TypeEntry::T1)->isChecked());
    QCOMPARE(app.window->menus()->TypeAction(rf::TypeEntry::T1)->text(), QStringLiteral("Plug Flow"));
}

void StartupTest::programFolderIsTheWorkingDirectoryAndHoldsTheHelpFile() {
    rftest::AppUnderTest app;
    // Canonical paths are compared so that a temporary folder reached through a symbolic link
    // still counts as the same directory.
    QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(app.dir.path()).canonicalFilePath());
    QCOMPARE(app.window->session().helpFile, app.Path("ZOdivezarIdu.hlp"));
    // Results for the start-up case go straight into the program folder.
    QCOMPARE(QString::fromStdString(app.c().ResultsDir), app.dir.path());
}

void StartupTest::resultViewsStartHidden() {
    rftest::AppUnderTest app;
    rfapp::CaseWindow* cw = app.window->caseWindow();
    // The case window itself is shown, but every result view stays hidden until there are results
    // to show; the banner is visible and has no text.
    QVERIFY(cw->isVisible());
    QVERIFY(!cw->Grid()->isVisible());
    QVERIFY(!cw->Graph()->isVisible());
    QVERIFY(!cw->Views()->isVisible());
    QVERIFY(!cw->Display()->isVisible());
    QVERIFY(cw->Banner()->isVisible());
    QVERIFY(cw->Banner()->text().isEmpty());
}

void StartupTest::newResetsTheCaseCaptionAndHelpFile() {
    rftest::AppUnderTest app;
    rf::CaseData& c = app.c();
    // Every value set here differs from what New restores, so each later check can tell whether
    // New actually reset it.
    c.Nc = 15;
    c.MolWeight(14) = 77.0f;  // beyond the components New resets
    c.MolWeight(2) = 18.0f;
    c.EnergyModel = rf::kNonAdiabatic;
    app.window->menus()->ReactionAction(4)->trigger();
    app.window->session().helpFile = app.Path("SULFRec.hlp");
    app.window->setWindowTitle("REACTOR FLOWSHEET    /somewhere/SULF.REC");

    // New is triggered through its menu action rather than by calling NewCase, so the menu wiring
    // is tested as well as the reset.
    app.window->menus()->FileAction(rfapp::FileCommand::New)->trigger();
    QCOMPARE(c.Nc, 3);
    QCOMPARE(c.Inlet_press, 14.7f);
    QCOMPARE(c.Phase_R, 1);
    QCOMPARE(c.EnergyModel, rf::kIsothermal);
    QCOMPARE(c.MolWeight(2), 0.0f);
    // Component 2 is cleared but component 14 keeps its value, so New resets only part of the
    // component table.
    QCOMPARE(c.MolWeight(14), 77.0f);
    // The title drops the case path and is mixed case, unlike the upper-case title shown at
    // start-up.
    QCOMPARE(app.window->windowTitle(), QStringLiteral("Reactor Flowsheet"));
    QCOMPARE(app.window->session().helpFile, app.Path("ZOdivezarIdu.hlp"));
    QVERIFY(app.window->menus()->ReactionAction(1)->isChecked());
    // Reaction choices behave as one group: returning to reaction 1 also unchecks reaction 4.
    QVERIFY(!app.window->menus()->ReactionAction(4)->isChecked());
    // A homogeneous class has no process entry.
    QVERIFY(!app.window->menus()->TypeAction(rf::TypeEntry::TP)->isEnabled());
    QVERIFY(!app.window->menus()->TypeAction(rf::TypeEntry::TP)->isVisible());
    QVERIFY(!app.window->caseWindow()->Grid()->isVisible());
    QVERIFY(!app.window->caseWindow()->Graph()->isVisible());
}

void StartupTest::newKeepsTheCaseFilePath() {
    rftest::AppUnderTest app;
    app.c().CaseFilePath = "/cases/KEEP.REC";
    // Here NewCase is called directly; it must leave CaseFilePath untouched.
    app.window->NewCase();
    QCOMPARE(app.c().CaseFilePath, std::string("/cases/KEEP.REC"));
}

void StartupTest::eachProgramKeepsItsResultsInAFolderOfItsOwn() {
    // Separate roots stand in for the system temporary folder and the per-user data folder.
    QTemporaryDir temp, user;
    QString first;
    {
        const rfapp::PrivateResultsFolder a(temp.path(), user.path());
        const rfapp::PrivateResultsFolder b(temp.path(), user.path());
        // The path is kept so that the folder's removal can be checked after both objects go out
        // of scope.
        first = a.path();
        QVERIFY(!a.path().isEmpty());
        // Two folders made from the same roots must still differ, just as two programs running at
        // once would need.
        QVERIFY(a.path() != b.path());
        QCOMPARE(QFileInfo(a.path()).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
        // A results file one program writes is not there for the other.
        rftest::WriteAll(QDir(a.path()).filePath("PFR_GAS"), "1 2 3");
        QVERIFY(!QFileInfo::exists(QDir(b.path()).filePath("PFR_GAS")));
    }
    // Gone, with its results, when the program ends.
    QVERIFY(!QFileInfo::exists(first));
}

void StartupTest::resultsGoToTheUserFolderWhenTheTemporaryOneCannotBeWritten() {
    QTemporaryDir tmp;
    // A "folder" below a plain file can never be written, whoever runs the test.
    const QString plainFile = QDir(tmp.path()).filePath("not-a-folder");
    rftest::WriteAll(plainFile, "x");
    // The path below a plain file cannot be created, so the temporary root is unusable.
    const QString temp = QDir(plainFile).filePath("tmp");
    const QString user = QDir(tmp.path()).filePath("user/data");
    {
        const rfapp::PrivateResultsFolder folder(temp, user);
        // The folder is placed under user/data, which did not exist beforehand, so the user root
        // has to be created when needed.
        QCOMPARE(QFileInfo(folder.path()).absolutePath(), QFileInfo(user).absoluteFilePath());
    }
    // Neither writable: no folder.
    const rfapp::PrivateResultsFolder none(temp, QDir(plainFile).filePath("user"));
    // When neither root can be used, path() is a null QString and no folder is made.
    QCOMPARE(none.path(), QString());
}

void StartupTest::caseHelpFileIsNamedAfterTheCase_data() {
    QTest::addColumn<QString>("casePath");
    QTest::addColumn<QString>("helpName");
    QTest::newRow("unix path") << "/home/me/cases/SULF.REC" << "SULFRec.hlp";
    QTest::newRow("windows path") << "C:\\cases\\SULF.REC" << "SULFRec.hlp";
    // Surrounding blanks are trimmed and the extension is dropped whatever its case, so "
    // /data/PFR1.rec  " gives the stem PFR1, which becomes PFR1Rec.hlp.
    QTest::newRow("surrounding blanks") << "  /data/PFR1.rec  " << "PFR1Rec.hlp";
    QTest::newRow("bare name") << "AB.REC" << "ABRec.hlp";
    // A blank case path gives no help file at all rather than a file named "Rec.hlp".
    QTest::newRow("blank") << "   " << "";
}

void StartupTest::caseHelpFileIsNamedAfterTheCase() {
    QFETCH(QString, casePath);
    QFETCH(QString, helpName);
    const QString got = rfapp::CaseHelpFile("/opt/rf", casePath);
    // A non-empty name is expected directly under the folder passed in, joined with a slash; an
    // empty name means a null QString.
    QCOMPARE(got, helpName.isEmpty() ? QString() : "/opt/rf/" + helpName);
}

void StartupTest::endAsksForNothing() {
    rftest::AppUnderTest app;
    app.window->menus()->FileAction(rfapp::FileCommand::End)->trigger();
    // End is recorded exactly once, with no message and no dialog on the way.
    QCOMPARE(app.endRequests, 1);
    QVERIFY(app.messages.entries.empty());
    QVERIFY(app.dialogs.calls.empty());
}

// QTEST_MAIN supplies main(), and the moc include is needed because the class uses Q_OBJECT.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
