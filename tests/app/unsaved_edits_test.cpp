// New, Open (menu and toolbar), End and closing the window would throw away edits not yet
// saved: they ask first (Save / Discard / Cancel), and only when the case has changed
// since it was opened, saved or started.

#include <QCloseEvent>
#include <QtTest>

#include "app_test_support.h"
#include "casefile/case_file.h"

using rfapp::SaveChoice;

namespace {

enum class Command { New, MenuOpen, ToolbarOpen, End, CloseWindow };

// A program with a case opened from GL.REC and a second case file OTHER.REC to open.
struct OpenedCase : rftest::AppUnderTest {
    QString path = Path("GL.REC");
    QString other = Path("OTHER.REC");
    OpenedCase() {
        rf::CaseData c;
        rf::SetStartupValues(c);
        rf::NewCase(c);
        c.Phase_R = 2;
        c.Inlet_temp = 104.5f;
        rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(c)));
        c.Inlet_temp = 300;
        rftest::WriteAll(other, QByteArray::fromStdString(rf::CaseFileText(c)));
        dialogs.answers.push_back(path);
        window->MenuOpen();
    }
    // Runs the command; the open commands answer their dialog with OTHER.REC.  Returns
    // whether the command went through (the window closed, the program ended, a case
    // was opened or New made one).
    bool Do(Command command) {
        const int endsBefore = endRequests;
        switch (command) {
        case Command::New:
            window->NewCase();
            return c().Inlet_temp == 77.0f;
        case Command::MenuOpen:
            dialogs.answers.push_back(other);
            window->MenuOpen();
            return c().Inlet_temp == 300.0f;
        case Command::ToolbarOpen:
            dialogs.answers.push_back(other);
            Click(rfapp::ToolCommand::Open);
            return c().Inlet_temp == 300.0f;
        case Command::End:
            window->EndProgram();
            return endRequests > endsBefore;
        case Command::CloseWindow: {
            QCloseEvent close;
            QCoreApplication::sendEvent(window.get(), &close);
            return close.isAccepted();
        }
        }
        return false;
    }
};

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(SaveChoice)

class UnsavedEditsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { rftest::QuietOffscreen(); }
    void untouchedCaseGoesWithoutAQuestion_data();
    void untouchedCaseGoesWithoutAQuestion();
    void editedCaseAsksFirst_data();
    void editedCaseAsksFirst();
    void savingANewCaseAsksForItsName();
    void startUpAndNewCountAsSaved();
    void aRunIsNotAnEdit();
};

namespace {
const std::pair<const char*, Command> kCommands[] = {{"New", Command::New},
                                                     {"menu Open", Command::MenuOpen},
                                                     {"toolbar Open", Command::ToolbarOpen},
                                                     {"End", Command::End},
                                                     {"closing the window", Command::CloseWindow}};
}  // namespace

void UnsavedEditsTest::untouchedCaseGoesWithoutAQuestion_data() {
    QTest::addColumn<Command>("command");
    for (const auto& [name, command] : kCommands) QTest::newRow(name) << command;
}

void UnsavedEditsTest::untouchedCaseGoesWithoutAQuestion() {
    QFETCH(Command, command);
    OpenedCase app;
    QVERIFY(!app.window->HasUnsavedEdits());
    QVERIFY(app.Do(command));
    QCOMPARE(app.dialogs.saveQuestions, 0);
}

void UnsavedEditsTest::editedCaseAsksFirst_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<SaveChoice>("choice");
    const std::pair<const char*, SaveChoice> choices[] = {
        {"Save", SaveChoice::Save}, {"Discard", SaveChoice::Discard}, {"Cancel", SaveChoice::Cancel}};
    for (const auto& [name, command] : kCommands)
        for (const auto& [answer, choice] : choices) QTest::addRow("%s, %s", name, answer) << command << choice;
}

void UnsavedEditsTest::editedCaseAsksFirst() {
    QFETCH(Command, command);
    QFETCH(SaveChoice, choice);
    OpenedCase app;
    const QByteArray onDisk = rftest::ReadAll(app.path);
    app.c().Inlet_temp = 250;  // typed on a screen
    QVERIFY(app.window->HasUnsavedEdits());
    const std::string edited = rf::CaseFileText(app.c());
    app.dialogs.saveChoices.push_back(choice);

    const bool wentOn = app.Do(command);
    QCOMPARE(app.dialogs.saveQuestions, 1);
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(wentOn, choice != SaveChoice::Cancel);
    if (choice == SaveChoice::Save)
        QCOMPARE(rftest::ReadAll(app.path).toStdString(), edited);  // the edits are in the file
    else
        QCOMPARE(rftest::ReadAll(app.path), onDisk);
    if (choice == SaveChoice::Cancel) {
        QCOMPARE(rf::CaseFileText(app.c()), edited);  // the edits are still there
        QCOMPARE(app.window->windowTitle(), "REACTOR FLOWSHEET    " + app.path);
    }
}

// Save chosen for a case that has no file of its own yet asks for a name; cancelling that
// stops the command too.
void UnsavedEditsTest::savingANewCaseAsksForItsName() {
    OpenedCase app;
    app.window->NewCase();
    app.c().Inlet_temp = 250;
    const QByteArray onDisk = rftest::ReadAll(app.path);

    app.dialogs.saveChoices = {SaveChoice::Save};
    app.dialogs.answers.push_back(std::nullopt);  // no name given
    QVERIFY(!app.Do(Command::End));
    QCOMPARE(app.dialogs.calls.back().save, true);
    QCOMPARE(app.c().Inlet_temp, 250.0f);

    const QString named = app.Path("NAMED.REC");
    app.dialogs.saveChoices = {SaveChoice::Save};
    app.dialogs.answers.push_back(named);
    QVERIFY(app.Do(Command::End));
    QCOMPARE(rftest::ReadAll(named).toStdString(), rf::CaseFileText(app.c()));
    QCOMPARE(rftest::ReadAll(app.path), onDisk);  // New's case never went into GL.REC
}

void UnsavedEditsTest::startUpAndNewCountAsSaved() {
    rftest::AppUnderTest app;
    QVERIFY(!app.window->HasUnsavedEdits());
    app.c().NR = 4;
    QVERIFY(app.window->HasUnsavedEdits());
    app.window->NewCase();  // discarded
    QCOMPARE(app.dialogs.saveQuestions, 1);
    QVERIFY(!app.window->HasUnsavedEdits());
    app.c().NR = 2;
    app.c().NR = 1;  // back to what New made
    QVERIFY(!app.window->HasUnsavedEdits());
}

// A run stores its results into the case (heats of reaction at temperature, effectiveness
// factors ...): after opening an example and running it, closing asks nothing.  An edit made
// before the run still asks, and Save then writes the edit with what the run stored.
void UnsavedEditsTest::aRunIsNotAnEdit() {
    int runsThatChangedTheCase = 0;
    const QStringList examples = QDir(QStringLiteral(RF_EXAMPLES_DIR)).entryList({QStringLiteral("*.REC")}, QDir::Files);
    QVERIFY(!examples.isEmpty());
    for (const QString& name : examples) {
        OpenedCase app;
        app.dialogs.answers.push_back(QDir(QStringLiteral(RF_EXAMPLES_DIR)).filePath(name));
        app.window->MenuOpen();
        const std::string opened = rf::CaseFileText(app.c());
        app.Click(rfapp::ToolCommand::Run);
        if (rf::CaseFileText(app.c()) != opened) ++runsThatChangedTheCase;
        QVERIFY2(!app.window->HasUnsavedEdits(), qPrintable(name));
        QVERIFY2(app.Do(Command::CloseWindow), qPrintable(name));
        QCOMPARE(app.dialogs.saveQuestions, 0);
    }
    QVERIFY2(runsThatChangedTheCase > 0, "some example's run stores into its case");

    OpenedCase app;
    app.c().Inlet_temp = 250;  // typed on a screen
    app.Click(rfapp::ToolCommand::Run);
    QVERIFY(app.window->HasUnsavedEdits());
    app.dialogs.saveChoices.push_back(SaveChoice::Save);
    QVERIFY(app.Do(Command::CloseWindow));
    QCOMPARE(app.dialogs.saveQuestions, 1);
    QCOMPARE(rftest::ReadAll(app.path).toStdString(), rf::CaseFileText(app.c()));
}

QTEST_MAIN(UnsavedEditsTest)
#include "unsaved_edits_test.moc"
