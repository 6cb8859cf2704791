// The program at a real X display, as a person meets it: an X server of its own (Xvfb on
// a free display), the xcb platform, the program's own message boxes and file dialogs.
// Every example is opened through File > Open by typing its path into the file dialog and
// pressing Enter; Run must then draw the profile with no message box at all, the caption
// must name the file, and the results file must be byte for byte what `rflow run` writes
// for the same case.  Then a number is typed into a field of every input-screen group and
// must be stored.
//
// The offscreen platform raises fewer floating-point flags than a real display, which is
// how a stale flag once made every case fail to open with ERROR 5.  Without any X server
// (no Xvfb installed) the test says so and is skipped.

#include <QAbstractItemView>
#include <QCompleter>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfenv>
#include <cstdio>

#include "case_window.h"
#include "file_dialogs.h"
#include "main_window.h"
#include "qt_messages.h"
#include "result_panels.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screen_walk.h"

namespace {

// ---- an X server of the test's own ---------------------------------------------------

struct XServer {
    pid_t pid = -1;
    QByteArray display;  // ":N"
    QString failure;     // why there is none
};

// Starts Xvfb on the first free display; it writes the display number to a pipe once it
// accepts connections.  Gives up after `timeoutMs`.
XServer StartXvfb(int timeoutMs) {
    XServer x;
    int fds[2];
    if (::pipe(fds) != 0) {
        x.failure = QStringLiteral("no pipe for Xvfb");
        return x;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        x.failure = QStringLiteral("fork failed");
        ::close(fds[0]);
        ::close(fds[1]);
        return x;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes when the test goes
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            ::dup2(quiet, 0);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        char fd[16];
        std::snprintf(fd, sizeof fd, "%d", fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && !number.endsWith('\n')) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(timeoutMs - clock.elapsed()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buf[32];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the server ended before it was ready
        number.append(buf, static_cast<int>(n));
    }
    ::close(fds[0]);
    number = number.trimmed();
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        x.failure = clock.elapsed() >= timeoutMs
                        ? QStringLiteral("Xvfb did not accept connections within %1 s").arg(timeoutMs / 1000)
                        : QStringLiteral("Xvfb could not be started (is the xvfb package installed?)");
        return x;
    }
    x.pid = pid;
    x.display = ":" + number;
    return x;
}

void StopXvfb(XServer& x) {
    if (x.pid <= 0) return;
    ::kill(x.pid, SIGTERM);
    for (int n = 0; n < 50; ++n) {
        if (::waitpid(x.pid, nullptr, WNOHANG) == x.pid) {
            x.pid = -1;
            return;
        }
        ::usleep(100 * 1000);
    }
    ::kill(x.pid, SIGKILL);
    ::waitpid(x.pid, nullptr, 0);
    x.pid = -1;
}

QString g_noDisplay;  // set by main(): why the test cannot run

// ---- answering the program's modal windows -------------------------------------------

// Modal dialogs run event loops of their own, so the test answers them from a timer, which
// runs in every event loop: the file dialog gets the path typed into its name field and
// Enter, a message box is noted and closed with OK, the question about unsaved edits is
// answered Discard.  Anything else, or a dialog that does not go away, is closed after a
// while and noted, so nothing waits for ever.
class ModalAnswerer : public QObject {
public:
    QString pathToType;
    QStringList messages;   // every message box the program showed
    QStringList failures;   // what went wrong with the dialogs
    int fileDialogs = 0;
    int flagsSeen = 0;      // floating-point flags found raised while a file dialog showed

    ModalAnswerer() {
        timer_.setInterval(25);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            current_ = nullptr;
            return;
        }
        if (modal != current_) {
            current_ = modal;
            since_.start();
            enters_ = 0;
            typings_ = 0;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            flagsSeen |= std::fetestexcept(FE_ALL_EXCEPT);
            AnswerFileDialog(dialog);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->objectName() == QLatin1String("saveChangesQuestion")) {
                box->button(QMessageBox::Discard)->click();
            } else {
                messages << box->text();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            }
        } else if (since_.elapsed() > 5000) {
            failures << "an unexpected modal window: " + modal->windowTitle();
            modal->close();
        }
    }

    void AnswerFileDialog(QFileDialog* dialog) {
        if (since_.elapsed() > 15000) {
            failures << QStringLiteral("the file dialog did not take the typed path");
            dialog->reject();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            failures << QStringLiteral("the file dialog has no name field to type into");
            dialog->reject();
            return;
        }
        if (!name->isVisible()) return;
        const QFileInfo target(pathToType);
        auto arrived = [&] { return QFileInfo(QDir(dialog->directory()).filePath(name->text())) == target; };
        // The dialog reads the folders named in the field in the background and, once it has,
        // may rewrite the field: Enter comes only after the field has settled on the file.
        const bool settled = since_.elapsed() - typedAt_ >= 300;
        if (typings_ == 0 || (enters_ == 0 && settled && !arrived() && typings_ < 4)) {
            // Key by key.  The completion list that opens under the field is closed after
            // each key, as a person who types on without looking at it does: left open, it
            // may put a name of its own into the field.
            if (typings_ == 0) ++fileDialogs;
            ++typings_;
            name->setFocus();
            name->selectAll();
            for (const QChar ch : pathToType) {
                QTest::keyClick(name, ch.toLatin1());
                if (QCompleter* c = name->completer(); c && c->popup() && c->popup()->isVisible()) c->popup()->hide();
            }
            typedAt_ = since_.elapsed();
            return;
        }
        if (!settled) return;
        if (enters_ > 0 && since_.elapsed() < lastEnter_ + 500) return;  // the last Enter is at work
        if (enters_ >= 3) return;                                        // the timeout above ends it
        // A completion list open over the field takes the first Enter for itself.
        if (QCompleter* c = name->completer(); c && c->popup() && c->popup()->isVisible()) c->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
        lastEnter_ = since_.elapsed();
        ++enters_;
    }

    QTimer timer_;
    QPointer<QWidget> current_;
    QElapsedTimer since_;
    int typings_ = 0;
    qint64 typedAt_ = 0;
    qint64 lastEnter_ = 0;
    int enters_ = 0;
};

// The program as main() builds it, on a folder of its own.
struct RealProgram {
    QTemporaryDir dir;
    rfapp::QtMessages messages;
    rfapp::QtFileDialogs dialogs;
    std::unique_ptr<rfapp::MainWindow> window;
    RealProgram() {
        window = std::make_unique<rfapp::MainWindow>(
            rfapp::AppServices{&messages, &dialogs, rfapp::EngineModelRunner(), [] {}},
            rfapp::AppFolders{dir.path(), dir.path()});
        messages.SetParent(window.get());
        window->show();
    }
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SaveScreen(const QString& name) {
    QDir().mkpath(RF_SCREENSHOT_DIR);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(RF_SCREENSHOT_DIR) + "/" + name + ".png");
}

}  // namespace

class RealDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exampleOpensThroughTheFileDialogAndRuns_data();
    void exampleOpensThroughTheFileDialogAndRuns();
    void everyScreenGroupStoresWhatIsTyped();
};

void RealDisplayTest::initTestCase() {
    if (!g_noDisplay.isEmpty()) QSKIP(qPrintable("no X server for the real-display test: " + g_noDisplay));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void RealDisplayTest::exampleOpensThroughTheFileDialogAndRuns_data() {
    QTest::addColumn<QString>("path");
    QDirIterator it(RF_EXAMPLES_DIR, {"*.REC", "*.rec"}, QDir::Files);
    QStringList paths;
    while (it.hasNext()) paths << it.next();
    paths.sort();
    for (const QString& path : paths) QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void RealDisplayTest::exampleOpensThroughTheFileDialogAndRuns() {
    QFETCH(QString, path);
    RealProgram program;
    rfapp::MainWindow& window = *program.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalAnswerer answers;
    answers.pathToType = path;

    // File > Open with the mouse: the menu bar, then the entry.
    QMenuBar* bar = window.menuBar();
    QMenu* file = window.menus()->FileMenu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(file->isVisible(), 5000);
    QAction* open = window.menus()->FileAction(rfapp::FileCommand::Open);
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(open).center());
    // The click returns once the dialog has closed and the case has been read.
    QVERIFY2(window.windowTitle() == "REACTOR FLOWSHEET    " + path,
             qPrintable(QString("caption \"%1\" after %2 file dialogs; message boxes: %3; %4")
                            .arg(window.windowTitle()).arg(answers.fileDialogs)
                            .arg(answers.messages.join("; "), answers.failures.join("; "))));
    QVERIFY2(answers.failures.isEmpty(), qPrintable(answers.failures.join("; ")));
    QVERIFY2(answers.messages.isEmpty(), qPrintable("a message box: " + answers.messages.join("; ")));
    QCOMPARE(answers.fileDialogs, 1);
    // For the record: the flags the display raised while the dialog was on screen.
    qInfo("flags raised while the file dialog was shown: %s%s%s", answers.flagsSeen & FE_INVALID ? "invalid " : "",
          answers.flagsSeen & FE_DIVBYZERO ? "divide-by-zero " : "", answers.flagsSeen & FE_OVERFLOW ? "overflow" : "");

    // Run from the toolbar.
    QTest::mouseClick(window.toolBar()->Button(rfapp::ToolCommand::Run), Qt::LeftButton);
    rfapp::CaseWindow* cw = window.caseWindow();
    QTRY_VERIFY_WITH_TIMEOUT(cw->Graph()->isVisible(), 10000);
    QVERIFY(!cw->Graph()->Curves().isEmpty());
    QTest::qWait(100);  // painted, as a person sees it
    SaveScreen("real_display_" + QFileInfo(path).completeBaseName());
    QVERIFY2(answers.messages.isEmpty(), qPrintable("a message box: " + answers.messages.join("; ")));

    // The same results file as rflow writes for the case.
    QTemporaryDir reference;
    QProcess rflow;
    rflow.start(RF_RFLOW_PATH, {"run", path, "--workdir", reference.path()});
    QVERIFY2(rflow.waitForFinished(60000), "rflow did not finish");
    QCOMPARE(rflow.exitStatus(), QProcess::NormalExit);
    QCOMPARE(rflow.exitCode(), 0);
    const QString tag = QString::fromStdString(window.caseData().ModelTag);
    const QByteArray expected = ReadAll(QDir(reference.path()).filePath(tag));
    QVERIFY2(!expected.isEmpty(), qPrintable("rflow wrote no " + tag));
    QCOMPARE(ReadAll(QDir(program.dir.path()).filePath(tag)), expected);

    // The numbers and back to the chart, still without a message.
    QTest::mouseClick(cw->Views()->GridOption(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cw->Grid()->isVisible(), 5000);
    QTest::mouseClick(cw->Views()->GraphsOption(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cw->Graph()->isVisible(), 5000);
    QVERIFY2(answers.messages.isEmpty(), qPrintable("a message box: " + answers.messages.join("; ")));
    window.close();
}

void RealDisplayTest::everyScreenGroupStoresWhatIsTyped() {
    RealProgram program;
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
    ModalAnswerer answers;
    rftest::TypeIntoEveryScreenGroup(*program.window);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(answers.messages.isEmpty(), qPrintable("a message box: " + answers.messages.join("; ")));
    QVERIFY2(answers.failures.isEmpty(), qPrintable(answers.failures.join("; ")));
    program.window->close();
}

int main(int argc, char** argv) {
    XServer x = StartXvfb(20000);
    if (x.pid > 0) {
        qputenv("DISPLAY", x.display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        g_noDisplay = x.failure;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's own file dialog, whatever desktop the test runs under.
    qputenv("QT_QPA_PLATFORMTHEME", "generic");
    int result = 0;
    {
        QApplication app(argc, argv);
        RealDisplayTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    StopXvfb(x);
    return result;
}

#include "real_display_test.moc"
