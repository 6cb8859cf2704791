// File commands from the menu and the toolbar: captions, dialogs and their filters, the
// case help file, and the failures that must leave the case as it was.

#include <QtTest>

#include "app_test_support.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "results_graph_view.h"

using rfapp::FileCommand;
using rfapp::ToolCommand;

namespace {

// A gas-liquid case with values of its own, as a case file.
rf::CaseData GasLiquidCase() {
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::NewCase(c);
    c.Phase_R = 5;
    c.rec_type = 2;
    c.Nc = 2;
    c.ComponentName(1) = "CO2";
    c.ComponentName(2) = "MEA";
    c.Inlet_temp = 104.5f;
    c.Reactor_dia = 2.5f;
    return c;
}

QString WriteCase(rftest::AppUnderTest& app, const QString& name, const rf::CaseData& c) {
    const QString path = app.Path(name);
    rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(c)));
    return path;
}

}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void menuOpenReadsTheCaseAndShowsThePath();
    void toolbarOpenUsesFiveBlanksAndNoCaseHelp();
    void caseDialogsOfferBothSpellingsOfTheExtension();
    void eachWindowsDialogRemembersItsLastName();
    void cancelledOpenChangesNothing();
    void failedOpenLeavesEverythingAsItWas_data();
    void failedOpenLeavesEverythingAsItWas();
    void caseHelpFileIsTakenOnlyWhenItExists();
    void saveWritesTheCaseFile();
    void saveAfterNewAsksForAName_data();
    void saveAfterNewAsksForAName();
    void saveWithoutPathAsksForSaveAs();
    void failedSaveIsReported();
    void saveAsAdoptsTheNewName();
    void cancelledSaveAsWritesNothing();
    void failedSaveAsKeepsTheOldName();
    void exportWritesTheModelText();
    void cancelledExportWritesNothing();
    void failedExportIsReported();
    void printOffersThePrintDialogAndAPdfFile();
    void exportProposesTheCaseNameAsText();
    void exportNeverReplacesTheOpenCaseFile_data();
    void exportNeverReplacesTheOpenCaseFile();
    void namesWithoutExtensionGetTheirs_data();
    void namesWithoutExtensionGetTheirs();
    void dialogsOpenInOneRememberedFolder();
};

void FileCommandsTest::menuOpenReadsTheCaseAndShowsThePath() {
    rftest::AppUnderTest app;
    const QString path = WriteCase(app, "GL.REC", GasLiquidCase());
    app.window->caseWindow()->Graph()->show();
    app.dialogs.answers.push_back(path);
    app.window->menus()->FileAction(FileCommand::Open)->trigger();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.window->windowTitle(), "REACTOR FLOWSHEET    " + path);
    QCOMPARE(QString::fromStdString(app.c().CaseFilePath), path);
    QCOMPARE(app.c().Phase_R, 5);
    QCOMPARE(app.c().rec_type, 2);
    QCOMPARE(app.c().Inlet_temp, 104.5f);
    QCOMPARE(app.c().ComponentName(2), std::string("MEA"));
    QVERIFY(app.window->menus()->ReactionAction(5)->isChecked());
    QVERIFY(app.window->menus()->TypeAction(rf::TypeEntry::T2)->isChecked());
    QCOMPARE(app.window->menus()->TypeAction(rf::TypeEntry::T2)->text(), QStringLiteral("Packed-Column"));
    QVERIFY(!app.window->caseWindow()->Graph()->isVisible());
}

void FileCommandsTest::toolbarOpenUsesFiveBlanksAndNoCaseHelp() {
    rftest::AppUnderTest app;
    const QString path = WriteCase(app, "GL.REC", GasLiquidCase());
    rftest::WriteAll(app.Path("GLRec.hlp"), "<h1>GL</h1>");
    app.dialogs.answers.push_back(path);
    app.Click(ToolCommand::Open);
    QVERIFY(!app.Tool(ToolCommand::Open)->isChecked());
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.window->windowTitle(), "REACTOR FLOWSHEET     " + path);
    QCOMPARE(app.c().Phase_R, 5);
    QVERIFY(app.window->menus()->ReactionAction(5)->isChecked());
    QCOMPARE(app.window->session().helpFile, app.Path("ZOdivezarIdu.hlp"));

    // The menu command takes the case's own help file.
    app.dialogs.answers.push_back(path);
    app.window->MenuOpen();
    QCOMPARE(app.window->session().helpFile, app.Path("GLRec.hlp"));
}

void FileCommandsTest::caseDialogsOfferBothSpellingsOfTheExtension() {
    rftest::AppUnderTest app;
    app.window->MenuOpen();
    app.Click(ToolCommand::Open);
    app.window->MenuSaveAs();
    QCOMPARE(app.dialogs.calls.size(), size_t(3));
    for (const auto& call : app.dialogs.calls) {
        QCOMPARE(call.request.filters, (QStringList{"All Files (*)", "Reactor File (*.REC *.rec)"}));
        QCOMPARE(call.request.selectedFilter, 1);  // "Reactor File" first
    }
    QVERIFY(!app.dialogs.calls[0].save);
    QVERIFY(!app.dialogs.calls[1].save);
    QVERIFY(app.dialogs.calls[2].save);
}

void FileCommandsTest::eachWindowsDialogRemembersItsLastName() {
    rftest::AppUnderTest app;
    const QString a = WriteCase(app, "A.REC", GasLiquidCase());
    const QString b = WriteCase(app, "B.rec", GasLiquidCase());
    app.dialogs.answers = {a, b};
    app.window->MenuOpen();   // the case window's dialog
    app.window->ToolbarOpen();  // the main window's dialog
    app.window->MenuOpen();
    app.window->ToolbarOpen();
    QCOMPARE(app.dialogs.calls.size(), size_t(4));
    QCOMPARE(app.dialogs.calls[0].request.proposedName, QString());
    QCOMPARE(app.dialogs.calls[1].request.proposedName, QString());
    QCOMPARE(app.dialogs.calls[2].request.proposedName, QStringLiteral("A.REC"));
    QCOMPARE(app.dialogs.calls[3].request.proposedName, QStringLiteral("B.rec"));
    // Both open in the one folder a name was last chosen in.
    QCOMPARE(app.dialogs.calls[2].request.startFolder, app.dir.path());
    QCOMPARE(app.dialogs.calls[3].request.startFolder, app.dir.path());
}

void FileCommandsTest::cancelledOpenChangesNothing() {
    rftest::AppUnderTest app;
    app.c().CaseFilePath = "/cases/KEEP.REC";
    app.c().Inlet_temp = 300;
    app.window->MenuOpen();
    app.Click(ToolCommand::Open);
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.window->windowTitle(), QStringLiteral("REACTOR FLOWSHEET"));
    QCOMPARE(app.c().CaseFilePath, std::string("/cases/KEEP.REC"));
    QCOMPARE(app.c().Inlet_temp, 300.0f);
}

void FileCommandsTest::failedOpenLeavesEverythingAsItWas_data() {
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<QString>("kind");
    for (bool toolbar : {false, true}) {
        const char* from = toolbar ? "toolbar" : "menu";
        QTest::addRow("%s, cut short", from) << toolbar << "cut";
        QTest::addRow("%s, not a case file", from) << toolbar << "garbage";
        QTest::addRow("%s, missing", from) << toolbar << "missing";
    }
}

void FileCommandsTest::failedOpenLeavesEverythingAsItWas() {
    QFETCH(bool, fromToolbar);
    QFETCH(QString, kind);
    rftest::AppUnderTest app;
    rftest::WriteAll(app.Path("BADRec.hlp"), "<h1>x</h1>");
    // The case on screen came from a file of its own.
    const QString good = WriteCase(app, "GOOD.REC", GasLiquidCase());
    app.dialogs.answers.push_back(good);
    app.window->MenuOpen();
    const std::string caseBefore = rf::CaseFileText(app.c());
    const QString titleBefore = app.window->windowTitle();
    const QString helpBefore = app.window->session().helpFile;

    const QString bad = app.Path("BAD.REC");
    if (kind == "cut") {
        rf::CaseData other;
        rf::SetStartupValues(other);
        const std::string text = rf::CaseFileText(other);
        rftest::WriteAll(bad, QByteArray::fromStdString(text.substr(0, text.size() / 3)));
    } else if (kind == "garbage") {
        rftest::WriteAll(bad, "this is not\r\na case file\r\n");
    }
    app.dialogs.answers.push_back(bad);
    if (fromToolbar)
        app.Click(ToolCommand::Open);
    else
        app.window->menus()->FileAction(FileCommand::Open)->trigger();

    QCOMPARE(app.messages.entries.size(), size_t(1));  // reported from both places
    // The program's message, then where it went wrong.
    const std::string& shown = app.messages.entries[0].text;
    if (kind == "missing")
        QCOMPARE(shown, "ERROR 53: FILE NOT FOUND\ncannot read '" + bad.toStdString() + "': it or its folder does not exist");
    if (kind == "garbage")
        QCOMPARE(shown, std::string("ERROR 13\nline 1 holds 1 item where the layout has 5 items (the line of Nc)"));
    if (kind == "cut") {
        QVERIFY(QString::fromStdString(shown).startsWith("ERROR 62: INPUT PAST END OF FILE\nline "));
        QVERIFY(QString::fromStdString(shown).endsWith(" was expected next"));
    }
    QCOMPARE(rf::CaseFileText(app.c()), caseBefore);
    QCOMPARE(QString::fromStdString(app.c().CaseFilePath), good);
    QCOMPARE(app.window->windowTitle(), titleBefore);
    QCOMPARE(app.window->session().helpFile, helpBefore);
    QVERIFY(app.window->menus()->ReactionAction(5)->isChecked());
    // Save still goes to the case's own file.
    app.window->MenuSave();
    QCOMPARE(rftest::ReadAll(good).toStdString(), caseBefore);
}

void FileCommandsTest::caseHelpFileIsTakenOnlyWhenItExists() {
    rftest::AppUnderTest app;
    const QString path = WriteCase(app, "NOHELP.REC", GasLiquidCase());
    app.window->session().helpFile = app.Path("earlier.hlp");
    app.dialogs.answers.push_back("  " + path + "  ");  // typed with blanks around it
    app.window->MenuOpen();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.window->session().helpFile, app.Path("earlier.hlp"));
}

void FileCommandsTest::saveWritesTheCaseFile() {
    rftest::AppUnderTest app;
    const QString path = WriteCase(app, "KEEP.REC", GasLiquidCase());
    app.dialogs.answers.push_back(path);
    app.window->MenuOpen();
    app.c().Inlet_temp = 250;
    app.window->menus()->FileAction(FileCommand::Save)->trigger();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(rftest::ReadAll(path).toStdString(), rf::CaseFileText(app.c()));
    app.c().Inlet_temp = 260;
    app.Click(ToolCommand::Save);
    QVERIFY(!app.Tool(ToolCommand::Save)->isChecked());
    QCOMPARE(rftest::ReadAll(path).toStdString(), rf::CaseFileText(app.c()));
    QVERIFY(!QFileInfo::exists(path + ".saving"));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QStringList{"*.saving", ".*.saving", ".*.lock"}, QDir::Files | QDir::Hidden).size(), 0);
    QCOMPARE(app.dialogs.calls.size(), size_t(1));  // only the Open
}

// After New the caption names no file: Save asks for a name instead of writing the new
// case over the file that was open before New.
void FileCommandsTest::saveAfterNewAsksForAName_data() {
    QTest::addColumn<bool>("fromToolbar");
    QTest::newRow("menu Save") << false;
    QTest::newRow("toolbar Save") << true;
}

void FileCommandsTest::saveAfterNewAsksForAName() {
    QFETCH(bool, fromToolbar);
    rftest::AppUnderTest app;
    const QString path = WriteCase(app, "KEEP.REC", GasLiquidCase());
    const QByteArray kept = rftest::ReadAll(path);
    app.dialogs.answers.push_back(path);
    app.window->MenuOpen();
    app.window->NewCase();
    app.c().Inlet_temp = 250;
    auto save = [&] {
        if (fromToolbar)
            app.Click(ToolCommand::Save);
        else
            app.window->menus()->FileAction(FileCommand::Save)->trigger();
    };
    // Cancelling the name writes nothing anywhere.
    app.dialogs.answers.push_back(std::nullopt);
    save();
    QCOMPARE(app.dialogs.calls.size(), size_t(2));
    QVERIFY(app.dialogs.calls[1].save);
    QCOMPARE(rftest::ReadAll(path), kept);
    QCOMPARE(app.window->windowTitle(), QStringLiteral("Reactor Flowsheet"));
    // A name given: the new case goes there and becomes the case's file.
    const QString fresh = app.Path("FRESH.REC");
    app.dialogs.answers.push_back(fresh);
    save();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(rftest::ReadAll(path), kept);
    QCOMPARE(rftest::ReadAll(fresh).toStdString(), rf::CaseFileText(app.c()));
    QCOMPARE(app.window->windowTitle(), " REACTOR FLOWSHEET  " + fresh);
    // From then on Save writes to it without asking.
    app.c().Inlet_temp = 260;
    save();
    QCOMPARE(app.dialogs.calls.size(), size_t(3));
    QCOMPARE(rftest::ReadAll(fresh).toStdString(), rf::CaseFileText(app.c()));
}

void FileCommandsTest::saveWithoutPathAsksForSaveAs() {
    rftest::AppUnderTest app;
    app.window->MenuSave();
    app.Click(ToolCommand::Save);
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>(2, "A FILE NAME DOES NOT EXIST, USE FILE/SAVE AS MENU OPTION")));
}

void FileCommandsTest::failedSaveIsReported() {
    rftest::AppUnderTest app;
    QDir(app.dir.path()).mkdir("a-folder");
    app.c().CaseFilePath = app.Path("a-folder").toStdString();  // a folder cannot be a case file
    app.window->MenuSave();
    app.Click(ToolCommand::Save);
    QCOMPARE(app.messages.entries.size(), size_t(2));
    for (const auto& m : app.messages.entries)
        QCOMPARE(m.text, "ERROR 75\ncannot write '" + app.Path("a-folder").toStdString() + "': it is a folder");
    QVERIFY(QFileInfo(app.Path("a-folder")).isDir());
}

void FileCommandsTest::saveAsAdoptsTheNewName() {
    rftest::AppUnderTest app;
    const QString path = app.Path("NEW.REC");
    app.dialogs.answers.push_back(path);
    app.window->menus()->FileAction(FileCommand::SaveAs)->trigger();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.window->windowTitle(), " REACTOR FLOWSHEET  " + path);
    QCOMPARE(QString::fromStdString(app.c().CaseFilePath), path);
    QCOMPARE(rftest::ReadAll(path).toStdString(), rf::CaseFileText(app.c()));
}

void FileCommandsTest::cancelledSaveAsWritesNothing() {
    rftest::AppUnderTest app;
    const QString earlier = app.Path("EARLIER.REC");
    app.dialogs.answers.push_back(earlier);
    app.window->MenuSaveAs();
    const QByteArray before = rftest::ReadAll(earlier);
    const QString titleBefore = app.window->windowTitle();
    app.c().Inlet_temp = 999;
    app.window->MenuSaveAs();  // cancelled
    QCOMPARE(rftest::ReadAll(earlier), before);
    QCOMPARE(app.window->windowTitle(), titleBefore);
    QCOMPARE(QString::fromStdString(app.c().CaseFilePath), earlier);
    QCOMPARE(QDir(app.dir.path()).entryList({"*.REC", "*.rec"}, QDir::Files), QStringList{"EARLIER.REC"});
}

void FileCommandsTest::failedSaveAsKeepsTheOldName() {
    rftest::AppUnderTest app;
    const QString earlier = app.Path("EARLIER.REC");
    app.dialogs.answers.push_back(earlier);
    app.window->MenuSaveAs();
    const QString titleBefore = app.window->windowTitle();
    app.dialogs.answers.push_back(app.Path("no/such/folder/X.REC"));
    app.window->MenuSaveAs();
    QCOMPARE(app.messages.entries.size(), size_t(1));
    QVERIFY(QString::fromStdString(app.messages.entries[0].text).startsWith("ERROR "));
    QCOMPARE(QString::fromStdString(app.c().CaseFilePath), earlier);
    QCOMPARE(app.window->windowTitle(), titleBefore);
}

void FileCommandsTest::exportWritesTheModelText() {
    rftest::AppUnderTest app;
    app.window->NewCase();
    const QString path = app.Path("model.txt");
    app.dialogs.answers.push_back(path);
    app.window->menus()->FileAction(FileCommand::ExportGams)->trigger();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.dialogs.calls.size(), size_t(1));
    QVERIFY(app.dialogs.calls[0].save);
    QCOMPARE(app.dialogs.calls[0].request.filters, (QStringList{"Text Files (*.TXT *.txt)", "All Files (*)"}));
    QCOMPARE(app.dialogs.calls[0].request.selectedFilter, 0);
    const QByteArray text = rftest::ReadAll(path);
    QVERIFY(text.startsWith("Inlet_temp= 77 \r\nInlet_press= 14.7 \r\n"));
    QVERIFY(text.endsWith("endIf\r\n"));
    QCOMPARE(QString::fromStdString(app.c().ExportPath), path);
}

void FileCommandsTest::cancelledExportWritesNothing() {
    rftest::AppUnderTest app;
    app.window->ExportGams();
    QVERIFY(app.messages.entries.empty());
    QVERIFY(app.c().ExportPath.empty());
    QCOMPARE(QDir(app.dir.path()).entryList(QDir::Files), QStringList{});
}

void FileCommandsTest::failedExportIsReported() {
    rftest::AppUnderTest app;
    app.dialogs.answers.push_back(app.Path("no/such/folder/model.txt"));
    app.window->ExportGams();
    QCOMPARE(app.messages.entries.size(), size_t(1));
    QVERIFY(QString::fromStdString(app.messages.entries[0].text).startsWith("ERROR "));
    QVERIFY(app.window->isVisible());
}

// The export used to propose the last name chosen in the case dialog, i.e. the case file
// itself: Enter and Yes replaced the case with model text.
void FileCommandsTest::exportProposesTheCaseNameAsText() {
    rftest::AppUnderTest app;
    QDir(app.dir.path()).mkdir("cases");
    const QString path = WriteCase(app, "cases/GL.REC", GasLiquidCase());
    app.dialogs.answers.push_back(path);
    app.window->MenuOpen();
    app.dialogs.answers.push_back(std::nullopt);
    app.window->ExportGams();
    QCOMPARE(app.dialogs.calls.size(), size_t(2));
    const rfapp::FileDialogRequest& r = app.dialogs.calls[1].request;
    QCOMPARE(r.proposedName, QStringLiteral("GL.TXT"));
    QCOMPARE(r.startFolder, app.Path("cases"));
    QCOMPARE(r.defaultSuffix, QStringLiteral("TXT"));
    // Save As still proposes the case's own name, not the export's.
    app.dialogs.answers.push_back(app.Path("cases/model.txt"));
    app.window->ExportGams();
    app.window->MenuSaveAs();
    QCOMPARE(app.dialogs.calls.back().request.proposedName, QStringLiteral("GL.REC"));
}

void FileCommandsTest::exportNeverReplacesTheOpenCaseFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("the case's path") << "GL.REC";
    QTest::newRow("the same file through a detour") << "sub/../GL.REC";
}

void FileCommandsTest::exportNeverReplacesTheOpenCaseFile() {
    QFETCH(QString, typed);
    rftest::AppUnderTest app;
    QDir(app.dir.path()).mkdir("sub");
    const QString path = WriteCase(app, "GL.REC", GasLiquidCase());
    app.dialogs.answers.push_back(path);
    app.window->MenuOpen();
    const QByteArray before = rftest::ReadAll(path);
    app.dialogs.answers.push_back(app.Path(typed));
    app.window->ExportGams();
    QCOMPARE(rftest::ReadAll(path), before);
    QCOMPARE(app.messages.entries.size(), size_t(1));
    QCOMPARE(app.messages.entries[0].text,
             "The model text cannot be written over the open case file " + app.Path(typed).toStdString() +
                 ". Choose another name for the export.");
    QVERIFY(app.c().ExportPath.empty());
}

void FileCommandsTest::namesWithoutExtensionGetTheirs_data() {
    QTest::addColumn<bool>("exportText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("case, no extension") << false << "run1" << "run1.REC";
    QTest::newRow("case, own extension") << false << "run1.dat" << "run1.dat";
    QTest::newRow("case, lower case") << false << "run1.rec" << "run1.rec";
    QTest::newRow("export, no extension") << true << "model" << "model.TXT";
    QTest::newRow("export, own extension") << true << "model.gms" << "model.gms";
}

void FileCommandsTest::namesWithoutExtensionGetTheirs() {
    QFETCH(bool, exportText);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    rftest::AppUnderTest app;
    app.dialogs.answers.push_back(app.Path(typed));
    if (exportText)
        app.window->ExportGams();
    else
        app.window->MenuSaveAs();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(QDir(app.dir.path()).entryList(QDir::Files), QStringList{written});
    if (!exportText) QCOMPARE(QString::fromStdString(app.c().CaseFilePath), app.Path(written));
}

// Open, Save As and the export share one folder: the one a name was last chosen in; before
// any, the examples that travel with the program, else the home folder.
void FileCommandsTest::dialogsOpenInOneRememberedFolder() {
    rftest::AppUnderTest app;
    QCOMPARE(app.window->DialogFolder(), QDir::homePath());
    QDir(app.dir.path()).mkdir("examples");
    QCOMPARE(app.window->DialogFolder(), app.Path("examples"));
    QDir(app.dir.path()).mkdir("cases");
    QDir(app.dir.path()).mkdir("exports");
    const QString path = WriteCase(app, "cases/GL.REC", GasLiquidCase());
    app.dialogs.answers = {path, app.Path("exports/model.TXT")};
    app.Click(ToolCommand::Open);
    app.window->ExportGams();
    app.window->MenuOpen();    // cancelled
    app.window->MenuSaveAs();  // cancelled
    app.Click(ToolCommand::Open);  // cancelled
    QCOMPARE(app.dialogs.calls.size(), size_t(5));
    QCOMPARE(app.dialogs.calls[0].request.startFolder, app.Path("examples"));
    QCOMPARE(app.dialogs.calls[1].request.startFolder, app.Path("cases"));
    for (int k = 2; k < 5; ++k) QCOMPARE(app.dialogs.calls[k].request.startFolder, app.Path("exports"));
}

void FileCommandsTest::printOffersThePrintDialogAndAPdfFile() {
    rftest::AppUnderTest app;
    // Send To Printer offers the print dialog; cancelled, nothing is printed.
    app.window->menus()->FileAction(FileCommand::PrintToPrinter)->trigger();
    QCOMPARE(app.dialogs.printSetups, 1);
    QVERIFY(app.dialogs.calls.empty());
    // Send To File asks for a PDF file; cancelled, nothing is written.
    app.window->menus()->FileAction(FileCommand::PrintToFile)->trigger();
    QCOMPARE(app.dialogs.printSetups, 1);
    QCOMPARE(app.dialogs.calls.size(), size_t(1));
    QVERIFY(app.dialogs.calls[0].save);
    QCOMPARE(app.dialogs.calls[0].request.filters.first(), QStringLiteral("PDF Files (*.pdf *.PDF)"));
    QVERIFY(app.messages.entries.empty());
    QVERIFY(QDir(app.dir.path()).entryList({"*.pdf"}).isEmpty());
}

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
