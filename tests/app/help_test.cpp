// The help button: no help file, a help file that cannot be read, the program's own help
// file with its contents and search pages, and a case's own help file found by Open.

#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

#include "app_test_support.h"
#include "casefile/case_file.h"
#include "help_window.h"

using rfapp::ToolCommand;

namespace {

// The help file shipped with the program, from the source tree.
QString ShippedHelpFile() { return QDir(RF_FIXTURES_DIR "/../../help").filePath("ZOdivezarIdu.hlp"); }

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void withoutHelpFileBeepsAndSaysSo();
    void messageTitleFollowsTheCaption();
    void unreadableHelpFileIsReported();
    void shippedHelpFileOpensAtItsContents();
    void searchListsTheSectionsThatMentionAWord();
    void openedCaseBringsItsOwnHelpFile();
};

void HelpTest::withoutHelpFileBeepsAndSaysSo() {
    rftest::AppUnderTest app;
    app.window->session().helpFile.clear();
    app.Click(ToolCommand::Help);
    QCOMPARE(app.messages.beeps, 1);
    QCOMPARE(app.messages.entries.size(), size_t(1));
    const auto& m = app.messages.entries[0];
    QCOMPARE(m.text, std::string("Unable to display Help Contents. There is no Help associated with this project."));
    QCOMPARE(m.title, std::string("REACTOR FLOWSHEET"));
    QVERIFY(m.icon == rf::MessageIcon::Information);
    QVERIFY(!app.window->helpWindow());
}

void HelpTest::messageTitleFollowsTheCaption() {
    rftest::AppUnderTest app;
    app.window->NewCase();
    app.window->session().helpFile.clear();
    app.Click(ToolCommand::Help);
    QCOMPARE(app.messages.entries.at(0).title, std::string("Reactor Flowsheet"));
}

void HelpTest::unreadableHelpFileIsReported() {
    rftest::AppUnderTest app;  // its program folder has no help file
    QCOMPARE(app.window->session().helpFile, app.Path("ZOdivezarIdu.hlp"));
    app.Click(ToolCommand::Help);
    QCOMPARE(app.messages.beeps, 1);
    QCOMPARE(app.messages.entries.size(), size_t(1));
    QVERIFY(QString::fromStdString(app.messages.entries[0].text).contains("ZOdivezarIdu.hlp"));
    QVERIFY(!app.window->helpWindow() || !app.window->helpWindow()->isVisible());
}

void HelpTest::shippedHelpFileOpensAtItsContents() {
    rftest::AppUnderTest app;
    QVERIFY(QFile::copy(ShippedHelpFile(), app.Path("ZOdivezarIdu.hlp")));
    app.Click(ToolCommand::Help);
    QVERIFY(app.messages.entries.empty());
    rfapp::HelpWindow* help = app.window->helpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->FilePath(), app.Path("ZOdivezarIdu.hlp"));
    const QStringList contents = help->ContentsTitles();
    for (const char* title : {"The main window", "Input screens", "Reactor types", "A first run", "Results"})
        QVERIFY2(contents.contains(title), title);
    QVERIFY(help->Browser()->toPlainText().contains("Trickle-Bed"));
    QVERIFY(help->GoToSection("A first run"));
    QVERIFY(!help->GoToSection("no such section"));
    // A second click shows the same window again.
    app.Click(ToolCommand::Help);
    QCOMPARE(app.window->helpWindow(), help);
    help->close();
}

void HelpTest::searchListsTheSectionsThatMentionAWord() {
    rftest::AppUnderTest app;
    QVERIFY(QFile::copy(ShippedHelpFile(), app.Path("ZOdivezarIdu.hlp")));
    app.Click(ToolCommand::Help);
    rfapp::HelpWindow* help = app.window->helpWindow();
    QVERIFY(help);
    const QStringList hits = help->Search("fluidized-bed");
    QVERIFY(hits.contains("Reactor types"));
    QVERIFY(!hits.contains("GAMS export"));
    QVERIFY(help->Search("no word like this anywhere").isEmpty());
    help->close();
}

void HelpTest::openedCaseBringsItsOwnHelpFile() {
    rftest::AppUnderTest app;
    rftest::WriteAll(app.Path("SULFRec.hlp"), "<h1>Sulfuric acid case</h1><p>Converter beds.</p>");
    QDir(app.dir.path()).mkdir("cases");
    rf::CaseData saved;
    rf::SetStartupValues(saved);
    rf::NewCase(saved);
    const QString casePath = app.Path("cases/SULF.REC");
    rftest::WriteAll(casePath, QByteArray::fromStdString(rf::CaseFileText(saved)));
    app.dialogs.answers.push_back(casePath);
    app.window->MenuOpen();
    QCOMPARE(app.window->session().helpFile, app.Path("SULFRec.hlp"));
    app.Click(ToolCommand::Help);
    QVERIFY(app.window->helpWindow());
    QCOMPARE(app.window->helpWindow()->ContentsTitles(), QStringList{"Sulfuric acid case"});
    app.window->helpWindow()->close();
    // New goes back to the program's own help file.
    app.window->NewCase();
    QCOMPARE(app.window->session().helpFile, app.Path("ZOdivezarIdu.hlp"));
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
