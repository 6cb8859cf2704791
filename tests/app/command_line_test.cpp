// The desktop program's command line: a case named there opens at start-up, a case that
// cannot be read is reported and leaves the new case, --help and --version answer
// without a display.

#include <QProcess>
#include <QtTest>

#include "app_test_support.h"
#include "casefile/case_file.h"
#include "startup_args.h"

using Action = rfapp::StartupArguments::Action;

namespace {

rf::CaseData LiquidCstrCase() {
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::NewCase(c);
    c.Phase_R = 2;
    c.rec_type = 2;
    c.Nc = 3;
    c.ComponentName(3) = "ethyl acetate";
    c.Inlet_temp = 77.25f;
    // Differs from a new case in phase, type, component count, the third component's name and the
    // inlet temperature, so reading it back shows that each of these came from the file rather
    // than from the new-case values.
    return c;
}

// Runs the program itself with the arguments; the platform plugin is one that does not
// exist, so anything that needs a display fails.
struct ProgramRun {
    // Stays -1 when the program did not finish within the minute or did not end normally;
    // otherwise it holds the exit code.
    int status = -1;
    QString out, err;
};

// The platform is set in a copy of the system environment, so only the child process sees it;
// RF_APP_PATH names the program to start.
ProgramRun RunProgram(const QStringList& args, const QString& platform) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RF_APP_PATH), args);
    ProgramRun r;
    // On the 60 s timeout the process is killed and waited for, so none outlives the test, and the
    // result keeps status -1 with empty output.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash maps to -1, so it can never pass for the expected exit codes 0 or 2.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void argumentsAreRead_data();
    void argumentsAreRead();
    void caseNamedAtStartupOpens();
    void unreadableCaseLeavesTheNewCase_data();
    void unreadableCaseLeavesTheNewCase();
    void versionAndHelpNeedNoDisplay_data();
    void versionAndHelpNeedNoDisplay();
    void unknownOptionIsRefused();
};

void CommandLineTest::argumentsAreRead_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("casePath");
    // Relative names are joined to this folder and dots resolved, e.g. "../old/a b.REC" gives
    // /home/eng/old/a b.REC; help wins even after a case, while two cases or an unknown option
    // give Error.
    const QString start = QStringLiteral("/home/eng/cases");
    QTest::newRow("nothing") << QStringList{} << int(Action::Start) << QString();
    QTest::newRow("relative case") << QStringList{"SULF.REC"} << int(Action::Start) << start + "/SULF.REC";
    QTest::newRow("relative with dots") << QStringList{"../old/a b.REC"} << int(Action::Start)
                                        << QStringLiteral("/home/eng/old/a b.REC");
    QTest::newRow("absolute case") << QStringList{"/data/x.REC"} << int(Action::Start) << QStringLiteral("/data/x.REC");
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Help) << QString();
    QTest::newRow("short help after a case") << QStringList{"x.REC", "-h"} << int(Action::Help) << QString();
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QString();
    QTest::newRow("short version") << QStringList{"-v"} << int(Action::Version) << QString();
    QTest::newRow("two cases") << QStringList{"a.REC", "b.REC"} << int(Action::Error) << QString();
    QTest::newRow("unknown option") << QStringList{"--colour"} << int(Action::Error) << QString();
}

void CommandLineTest::argumentsAreRead() {
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(QString, casePath);
    const rfapp::StartupArguments a = rfapp::ParseStartupArguments(args, QStringLiteral("/home/eng/cases"));
    QCOMPARE(int(a.action), action);
    // The path is compared only for Start rows; the error text must be empty exactly when the
    // action is not Error.
    if (action == int(Action::Start)) QCOMPARE(a.casePath, casePath);
    QCOMPARE(a.error.isEmpty(), action != int(Action::Error));
}

void CommandLineTest::caseNamedAtStartupOpens() {
    rftest::AppUnderTest app;
    const QString path = app.Path("ESTER.REC");
    rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(LiquidCstrCase())));
    // The help file is named after the case with "Rec.hlp", ESTERRec.hlp for ESTER.REC; the
    // session must pick it up when the case opens.
    rftest::WriteAll(app.Path("ESTERRec.hlp"), "<h1>ester</h1>");

    QVERIFY(app.window->OpenCaseFile(path));
    QVERIFY(app.messages.entries.empty());
    // The title is the program name, four spaces, then the full path.
    QCOMPARE(app.window->windowTitle(), "REACTOR FLOWSHEET    " + path);
    QCOMPARE(QString::fromStdString(app.c().CaseFilePath), path);
    QCOMPARE(app.c().Phase_R, 2);
    QCOMPARE(app.c().rec_type, 2);
    QCOMPARE(app.c().Inlet_temp, 77.25f);
    QCOMPARE(app.c().ComponentName(3), std::string("ethyl acetate"));
    QVERIFY(app.window->menus()->ReactionAction(2)->isChecked());
    QVERIFY(app.window->menus()->TypeAction(rf::TypeEntry::T2)->isChecked());
    QCOMPARE(app.window->session().helpFile, app.Path("ESTERRec.hlp"));
    // The menu's Open proposes the same name next time.
    QCOMPARE(app.window->session().caseDialogName, path);
    // Opened as File > Open opens it: nothing is changed yet, and Save writes to that file
    // without asking for a name.
    app.dialogs.saveChoices = {rfapp::SaveChoice::Cancel};
    QVERIFY(app.window->close());
    QCOMPARE(app.dialogs.saveQuestions, 0);
    app.window->show();
    // The file is removed so the Save that follows has to write it again; no dialog call proves
    // Save used the case's own path.
    QFile::remove(path);
    app.Click(rfapp::ToolCommand::Save);
    QVERIFY(app.dialogs.calls.empty());
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(rftest::ReadAll(path), QByteArray::fromStdString(rf::CaseFileText(app.c())));
}

void CommandLineTest::unreadableCaseLeavesTheNewCase_data() {
    // Only a missing file has a fixed first line; the damaged kinds are checked only to start with
    // "ERROR ".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << "ERROR 53: FILE NOT FOUND";
    QTest::newRow("cut short") << "cut" << "";
    QTest::newRow("a word where a number belongs") << "word" << "";
}

void CommandLineTest::unreadableCaseLeavesTheNewCase() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    rftest::AppUnderTest app;
    // Taken before the failed open, to show the case afterwards is the same new case, byte for
    // byte.
    const std::string startCase = rf::CaseFileText(app.c());
    const QString path = app.Path("BAD.REC");
    const std::string good = rf::CaseFileText(LiquidCstrCase());
    // The cut file is the first half of a good case file's text.
    if (kind == "cut") rftest::WriteAll(path, QByteArray::fromStdString(good.substr(0, good.size() / 2)));
    // The first line is replaced by one with a word where a number belongs; everything from the
    // first carriage return on is kept.
    if (kind == "word") rftest::WriteAll(path, QByteArray::fromStdString("3,1,two" + good.substr(good.find('\r'))));

    // Exactly one message, and the open reports failure.
    QVERIFY(!app.window->OpenCaseFile(path));
    QCOMPARE(app.messages.entries.size(), size_t(1));
    const QString shown = QString::fromStdString(app.messages.entries[0].text);
    QVERIFY2(shown.startsWith("ERROR "), qPrintable(shown));
    // The program's own message first; a line saying where the read failed may follow.
    if (!message.isEmpty()) QCOMPARE(shown.section('\n', 0, 0), message);
    QCOMPARE(rf::CaseFileText(app.c()), startCase);
    QVERIFY(app.c().CaseFilePath.empty());
    QCOMPARE(app.window->windowTitle(), QStringLiteral("REACTOR FLOWSHEET"));
    // Reaction 1 still checked shows the menus were not moved to the unread case's settings.
    QVERIFY(app.window->menus()->ReactionAction(1)->isChecked());
}

void CommandLineTest::versionAndHelpNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("reactor-flowsheet " RF_VERSION);
    QTest::newRow("-v") << QStringList{"-v"} << QStringLiteral("reactor-flowsheet " RF_VERSION);
    QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("usage: reactor-flowsheet [CASE.REC]");
    QTest::newRow("-h with a case") << QStringList{"x.REC", "-h"}
                                    << QStringLiteral("usage: reactor-flowsheet [CASE.REC]");
}

void CommandLineTest::versionAndHelpNeedNoDisplay() {
    QFETCH(QStringList, args);
    QFETCH(QString, firstLine);
    // No display can be opened on this platform, so the program passes only if it answers these
    // options before creating one.
    const ProgramRun r = RunProgram(args, QStringLiteral("no-such-platform"));
    QCOMPARE(r.status, 0);
    // Only the first line of standard output is compared, so the rest of the help text can change
    // freely.
    QCOMPARE(r.out.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
}

void CommandLineTest::unknownOptionIsRefused() {
    // An unknown option must end with status 2, nothing on standard output and the program's
    // message on standard error.
    const ProgramRun r = RunProgram({QStringLiteral("--colour")}, QStringLiteral("offscreen"));
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(QStringLiteral("reactor-flowsheet: unknown option '--colour'")), qPrintable(r.err));
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
