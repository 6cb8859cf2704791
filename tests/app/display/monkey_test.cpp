// The monkey: seeded random clicks, double clicks, typing and keys over the main window,
// its menus and toolbar and every input screen, for a fixed number of actions, at a real
// display.  File dialogs answer from a random list (cancel, an example, a damaged file, a
// folder, a missing folder, a new name); messages are recorded instead of shown.  The
// program must not crash, and at the end a known action must still work: opening an
// example from the toolbar and running it.
//
// RF_MONKEY_ACTIONS (default 4000, counting those of the first pass over the screens) and
// RF_MONKEY_SEED (default 1) change the run; the last
// actions are kept in monkey_actions.log in the working folder, so a crash can be replayed.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <thread>

#include "app_test_support.h"
#include "case_window.h"
#include "casefile/case_file.h"

using rfapp::ToolCommand;

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Ends the process with the last actions when the program stops answering: a click that
// never comes back is a hang to find, not to wait for.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    void Beat() { ++beats_; }

private:
    void Watch() {
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = beats_;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > limit_) {
                std::fprintf(stderr, "the program stopped answering after action %ld; see monkey_actions.log\n", now);
                std::abort();
            }
        }
    }
    std::chrono::seconds limit_;
    std::atomic<long> beats_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class Monkey {
public:
    Monkey(rftest::AppUnderTest& app, std::uint64_t seed, const std::string& logPath)
        : app_(app), bits_(seed), log_(logPath) {
        PrepareFiles();
    }

    void Act(long n, Watchdog& dog) {
        for (long k = 1; k <= n; ++k) {
            Refill();
            OneAction(++done);
            QApplication::processEvents();
            CloseModals();
            dog.Beat();
        }
    }

    // Opens what each button of `window` opens (the reactor data hub's screens), with a
    // share of the actions after each.
    void EveryButtonOf(QWidget* window, long actionsEach, Watchdog& dog) {
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) buttons << b;
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            Note(0, "open from the hub: " + Describe(b));
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            CloseModals();
            Act(actionsEach, dog);
        }
    }

    int modalsClosed = 0;
    long done = 0;  // actions so far

private:
    double Unit() { return static_cast<double>(bits_() >> 11) * 0x1.0p-53; }
    int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }
    template <class T>
    T Pick(const QList<T>& items) { return items[Int(0, static_cast<int>(items.size()) - 1)]; }

    void Note(long k, const QString& what) {
        log_ << k << ": " << what.toStdString() << "\n";
        log_.flush();
    }

    static QString Describe(const QWidget* w) {
        return QString::fromLatin1(w->metaObject()->className()) + " '" + w->objectName() + "' in '" +
               w->window()->windowTitle() + "'";
    }

    // Files the dialogs may hand out: an example, a damaged case, a folder, a missing folder.
    void PrepareFiles() {
        const QString example = QString(RF_EXAMPLES_DIR) + "/liquid_pfr_cooled.REC";
        QFile::copy(example, app_.Path("example.REC"));
        rftest::WriteAll(app_.Path("damaged.REC"), "3,1,1,2,1\r\n77,not a number\r\n");
        QDir(app_.dir.path()).mkdir("a-folder");
    }

    void Refill() {
        while (app_.dialogs.answers.size() < 4) {
            static const char* kNames[] = {"example.REC", "damaged.REC", "a-folder", "missing/X.REC", "saved.REC", "model.TXT"};
            const int k = Int(0, 6);
            if (k == 6) app_.dialogs.answers.push_back(std::nullopt);  // cancelled
            else app_.dialogs.answers.push_back(app_.Path(kNames[k]));
        }
    }

    // A visible window, every one as likely as the next, then one of its visible, enabled
    // widgets; the interactive kinds weigh more.
    QWidget* Target() {
        QList<QWidget*> windows;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) windows << top;
        if (windows.isEmpty()) return nullptr;
        QWidget* top = Pick(windows);
        QList<QWidget*> out{top};
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0) continue;
            const bool interactive = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                     qobject_cast<QComboBox*>(w) || qobject_cast<QMenuBar*>(w) ||
                                     qobject_cast<QMenu*>(w) || qobject_cast<QAbstractItemView*>(w->parentWidget());
            for (int copies = interactive ? 6 : 1; copies > 0; --copies) out << w;
        }
        return Pick(out);
    }

    QList<QAction*> MenuActions() const {
        QList<QAction*> out;
        std::deque<QMenu*> menus;
        for (QAction* a : app_.window->menuBar()->actions())
            if (a->menu()) menus.push_back(a->menu());
        while (!menus.empty()) {
            QMenu* m = menus.front();
            menus.pop_front();
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu()) menus.push_back(a->menu());
                else out << a;
            }
        }
        return out;
    }

    QString RandomText() {
        static const char* kTexts[] = {"0", "1", "-1", "2.5", "1E+40", "1e-40", "-3.4E38", "99999", "abc", "",
                                       " 1 2 ", ".", "-", "E5", "36", "60", "0.0001", "1,5", "7 e 3"};
        if (Int(0, 3) == 0) {
            QString s;
            static const char kChars[] = "0123456789.-+eE ,abcXYZ";
            for (int n = Int(1, 8); n > 0; --n) s += QChar(kChars[Int(0, static_cast<int>(sizeof kChars) - 2)]);
            return s;
        }
        return kTexts[Int(0, static_cast<int>(std::size(kTexts)) - 1)];
    }

    QPoint RandomPoint(const QWidget* w) { return QPoint(Int(0, w->width() - 1), Int(0, w->height() - 1)); }

    void OneAction(long k) {
        const int kind = Int(0, 99);
        if (kind < 6) {  // a menu command
            const QList<QAction*> actions = MenuActions();
            if (actions.isEmpty()) return;
            QAction* a = Pick(actions);
            Note(k, "menu " + a->text());
            if (a->isEnabled()) a->trigger();
            return;
        }
        if (kind < 14) {  // a toolbar button
            QToolButton* b = app_.Tool(static_cast<ToolCommand>(Int(0, rfapp::kToolCommandCount - 1)));
            Note(k, "toolbar " + b->toolTip());
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        if (kind < 16) {  // close a window other than the main window
            QList<QWidget*> others;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != app_.window.get()) others << top;
            if (others.isEmpty()) return;
            QWidget* w = Pick(others);
            Note(k, "close " + Describe(w));
            w->close();
            return;
        }
        QPointer<QWidget> w = Target();
        if (!w) return;
        if (kind < 60) {
            const QPoint at = RandomPoint(w);
            const Qt::MouseButton button = Int(0, 9) == 0 ? Qt::RightButton : Qt::LeftButton;
            Note(k, QString("click (%1,%2) on ").arg(at.x()).arg(at.y()) + Describe(w));
            QTest::mousePress(w, button, {}, at);
            if (w) QTest::mouseRelease(w, button, {}, at);
        } else if (kind < 66) {
            const QPoint at = RandomPoint(w);
            Note(k, "double click on " + Describe(w));
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        } else if (kind < 84) {
            const QString text = RandomText();
            Note(k, "type '" + text + "' into " + Describe(w));
            w->setFocus();
            QTest::keyClicks(w, text);
        } else if (kind < 96) {
            static const Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up,
                                            Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete,
                                            Qt::Key_Backspace, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Home};
            const Qt::Key key = kKeys[Int(0, static_cast<int>(std::size(kKeys)) - 1)];
            Note(k, QString("key %1 on ").arg(key) + Describe(w));
            QTest::keyClick(w, key);
        } else {
            QWidget* top = w->window();
            const QSize size(Int(100, 1400), Int(80, 1000));
            Note(k, QString("resize to %1x%2: ").arg(size.width()).arg(size.height()) + Describe(top));
            top->resize(size);
        }
    }

    // A window that blocks everything (a message box or dialog the program shows itself)
    // is answered by closing it, as a person would.
    void CloseModals() {
        for (int guard = 0; guard < 10; ++guard) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            ++modalsClosed;
            modal->close();
            QApplication::processEvents();
        }
    }

    rftest::AppUnderTest& app_;
    std::mt19937_64 bits_;
    std::ofstream log_;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void randomActionsLeaveAWorkingProgram();
};

void MonkeyTest::randomActionsLeaveAWorkingProgram() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const long actions = EnvNumber("RF_MONKEY_ACTIONS", 4000);
    const std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("RF_MONKEY_SEED", 1));
    // The program makes its own folder the working folder; the log stays where the test started.
    const std::string logPath = QDir::current().filePath("monkey_actions.log").toStdString();
    rftest::AppUnderTest app;
    app.window->resize(1200, 900);

    // A modal window opened inside a click runs its own event loop; this timer answers it
    // from there.
    int closedFromTimer = 0;
    QTimer modalCloser;
    QObject::connect(&modalCloser, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++closedFromTimer;
            modal->close();
        }
    });
    modalCloser.start(200);

    Watchdog dog(std::chrono::seconds(60));
    Monkey monkey(app, seed, logPath);
    // Every input screen first: the toolbar opens each one, the monkey works on it.
    // Every input screen first: the toolbar opens the screens, the reactor data hub the rest;
    // the monkey works on each as it opens.
    const long share = actions / 40;
    for (ToolCommand screen : {ToolCommand::GlobalOptions, ToolCommand::PhysicalProperties, ToolCommand::Stoichiometry,
                               ToolCommand::Rate, ToolCommand::ReactionConstant}) {
        app.Click(screen);
        monkey.Act(share, dog);
    }
    app.Click(ToolCommand::ReactorSpec);
    if (QWidget* hub = QApplication::activeWindow(); hub && hub != app.window.get())
        monkey.EveryButtonOf(hub, share, dog);
    monkey.Act(std::max(0L, actions - monkey.done), dog);
    modalCloser.stop();

    // Still working: every other window away, then open an example from the toolbar and run it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != app.window.get()) top->close();
    QApplication::processEvents();
    app.dialogs.answers.clear();
    const QString example = QString(RF_EXAMPLES_DIR) + "/liquid_pfr_cooled.REC";
    app.dialogs.answers.push_back(example);
    app.messages.entries.clear();
    app.Click(ToolCommand::Open);
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    QCOMPARE(app.window->windowTitle(), "REACTOR FLOWSHEET     " + example);
    QCOMPARE(rf::CaseFileText(app.c()), [&] {
        rf::CaseData fresh;
        rf::SetStartupValues(fresh);
        fresh.CaseFilePath = example.toStdString();
        rf::Read_Data(fresh);
        return rf::CaseFileText(fresh);
    }());
    app.Click(ToolCommand::Run);
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    QVERIFY(QFileInfo::exists(app.Path(QString::fromStdString(app.c().ModelTag))));
    QVERIFY(app.c().ResultRows > 4);
    QVERIFY(app.window->caseWindow()->isVisible());
    qInfo("monkey: %ld actions from seed %llu; %d modal windows closed", monkey.done,
          static_cast<unsigned long long>(seed), monkey.modalsClosed + closedFromTimer);
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
