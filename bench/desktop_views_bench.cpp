// How long a person waits in the desktop program, per example case: Run with the model,
// the chart built and painted; and a switch to the data grid, built and painted.
//   cmake --preset bench-app && cmake --build --preset bench-app -j2 --target rf_views_bench
//   build-bench-app/bin/rf_views_bench                      (offscreen when there is no display)
//   QT_QPA_PLATFORM=xcb DISPLAY=:N build-bench-app/bin/rf_views_bench   (at an X display)
// A person should never wait more than about 100 ms for these with a default case.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "case_window.h"
#include "file_dialogs.h"
#include "main_window.h"

namespace {

// Answers every open dialog with one path; nothing else is asked for.
class OnePathDialogs : public rfapp::FileDialogs {
public:
    explicit OnePathDialogs(QString path) : path_(std::move(path)) {}
    std::optional<QString> OpenFile(QWidget*, const rfapp::FileDialogRequest&) override { return path_; }
    std::optional<QString> SaveFile(QWidget*, const rfapp::FileDialogRequest&) override { return std::nullopt; }
    void PrintSetup(QWidget*) override {}
    rfapp::SaveChoice AskToSaveChanges(QWidget*) override { return rfapp::SaveChoice::Discard; }

private:
    QString path_;
};

class CountedMessages : public rf::Messages {
public:
    void Show(const std::string&, const std::string&, rf::MessageIcon) override { ++shown; }
    int shown = 0;
};

// The program with an example opened, on a folder of its own.
struct Program {
    QTemporaryDir dir;
    CountedMessages messages;
    OnePathDialogs dialogs;
    std::unique_ptr<rfapp::MainWindow> window;
    explicit Program(const QString& example) : dialogs(example) {
        window = std::make_unique<rfapp::MainWindow>(
            rfapp::AppServices{&messages, &dialogs, rfapp::EngineModelRunner(), [] {}},
            rfapp::AppFolders{dir.path(), dir.path()});
        window->show();
        window->ToolbarOpen();
        QCoreApplication::processEvents();
    }
    // Lays out and paints the whole window now, as the screen would show it.
    void Paint() {
        QCoreApplication::processEvents();
        window->repaint();
    }
};

void RunAndDrawGraph(benchmark::State& state, const QString& example) {
    Program p(example);
    for (auto _ : state) {
        p.window->Run();
        p.Paint();
    }
    if (p.messages.shown != 0) state.SkipWithError("the run showed a message");
    state.counters["records"] = p.window->caseData().ResultRows;
}

void SwitchToGrid(benchmark::State& state, const QString& example) {
    Program p(example);
    p.window->Run();
    p.Paint();
    rfapp::CaseWindow* cw = p.window->caseWindow();
    for (auto _ : state) {
        cw->ChooseView(1);
        p.Paint();
        state.PauseTiming();
        cw->ChooseView(2);
        p.Paint();
        state.ResumeTiming();
    }
    if (p.messages.shown != 0) state.SkipWithError("the views showed a message");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList examples = QDir(RF_EXAMPLES_DIR).entryList({"*.REC", "*.rec"}, QDir::Files, QDir::Name);
    for (const QString& name : examples) {
        const QString path = QDir(RF_EXAMPLES_DIR).filePath(name);
        const std::string tag = QFileInfo(name).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(("RunAndDrawGraph/" + tag).c_str(),
                                     [path](benchmark::State& s) { RunAndDrawGraph(s, path); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SwitchToGrid/" + tag).c_str(),
                                     [path](benchmark::State& s) { SwitchToGrid(s, path); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
