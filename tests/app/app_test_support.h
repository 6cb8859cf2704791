#pragma once
// What the desktop-program tests share: scripted file dialogs, a main window on
// temporary folders with its messages recorded, and small helpers to find widgets.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <memory>
#include <optional>

#include "case/messages.h"
#include "file_dialogs.h"
#include "main_window.h"

namespace rftest {

// The offscreen platform warns about every window it sizes; that says nothing about the
// program, so the tests keep it out of their output.
// Called once the test runner has installed its own handler, which keeps everything else.
inline void QuietOffscreen() {
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    if (installed) return;
    installed = true;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
        if (previous) previous(type, ctx, msg);
    });
}

// Answers file dialogs from a script and remembers what was asked.
class FakeFileDialogs : public rfapp::FileDialogs {
public:
    struct Call {
        bool save = false;
        rfapp::FileDialogRequest request;
    };
    std::deque<std::optional<QString>> answers;  // nullopt: the person cancels
    std::vector<Call> calls;
    int printSetups = 0;
    // Answers to "save the changes first?"; without one the person discards them.
    std::deque<rfapp::SaveChoice> saveChoices;
    int saveQuestions = 0;

    std::optional<QString> OpenFile(QWidget*, const rfapp::FileDialogRequest& r) override { return Next(false, r); }
    std::optional<QString> SaveFile(QWidget*, const rfapp::FileDialogRequest& r) override { return Next(true, r); }
    void PrintSetup(QWidget*) override { ++printSetups; }
    rfapp::SaveChoice AskToSaveChanges(QWidget*) override {
        ++saveQuestions;
        if (saveChoices.empty()) return rfapp::SaveChoice::Discard;
        const rfapp::SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }

private:
    std::optional<QString> Next(bool save, const rfapp::FileDialogRequest& r) {
        calls.push_back({save, r});
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A main window whose program folder and results folder are a fresh temporary folder.
struct AppUnderTest {
    QTemporaryDir dir;
    rf::RecordingMessages messages;
    FakeFileDialogs dialogs;
    int endRequests = 0;
    std::unique_ptr<rfapp::MainWindow> window;

    explicit AppUnderTest(rfapp::ModelRunner runner = rfapp::EngineModelRunner()) {
        QuietOffscreen();
        rfapp::AppServices services{&messages, &dialogs, std::move(runner), [this] { ++endRequests; }};
        window = std::make_unique<rfapp::MainWindow>(services, rfapp::AppFolders{dir.path(), dir.path()});
        window->show();
    }
    rf::CaseData& c() { return window->caseData(); }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QToolButton* Tool(rfapp::ToolCommand k) const { return window->toolBar()->Button(k); }
    void Click(rfapp::ToolCommand k) { QTest::mouseClick(Tool(k), Qt::LeftButton); }
};

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace rftest
