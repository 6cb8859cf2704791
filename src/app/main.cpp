// Reactor Flowsheet, the desktop program.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>

#include <cstdio>

#include "app_paths.h"
#include "file_dialogs.h"
#include "main_window.h"
#include "qt_messages.h"
#include "run_command.h"
#include "startup_args.h"

#ifndef RF_VERSION
#define RF_VERSION "unknown"
#endif

namespace {

// --help and --version print and end; a bad command line prints the usage.  Returns the
// exit status, or -1 to go on starting.
int AnswerWithoutWindow(const rfapp::StartupArguments& args) {
    using Action = rfapp::StartupArguments::Action;
    switch (args.action) {
    case Action::Help: std::fputs(rfapp::StartupUsage().toLocal8Bit().constData(), stdout); return 0;
    case Action::Version:
        std::fputs(rfapp::VersionText(QStringLiteral(RF_VERSION)).toLocal8Bit().constData(), stdout);
        return 0;
    case Action::Error:
        std::fprintf(stderr, "reactor-flowsheet: %s\n%s", args.error.toLocal8Bit().constData(),
                     rfapp::StartupUsage().toLocal8Bit().constData());
        return 2;
    case Action::Start: return -1;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before QApplication, so they work without a display.
    if (rfapp::AsksForHelpOrVersion(argc, argv)) {
        QStringList raw;
        for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
        return AnswerWithoutWindow(rfapp::ParseStartupArguments(raw, QDir::currentPath()));
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ReactorFlowsheet"));
    QApplication::setApplicationName(QStringLiteral("reactor-flowsheet"));
    QApplication::setApplicationVersion(QStringLiteral(RF_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/reactor-flowsheet.svg")));

    // Qt has taken its own options out; the start folder still holds for relative names.
    const rfapp::StartupArguments args =
        rfapp::ParseStartupArguments(QApplication::arguments().mid(1), QDir::currentPath());
    if (const int status = AnswerWithoutWindow(args); status >= 0) return status;

    rfapp::QtMessages messages;
    rfapp::QtFileDialogs dialogs;
    const QString programDir = rfapp::ProgramFolder();
    const QString userDir = rfapp::UserDataFolder();
    const rfapp::PrivateResultsFolder resultsFolder(QDir::tempPath(), userDir);
    // Without a private folder the runs point at the user folder, which cannot be written
    // either, so they report a file error instead of writing into the program's folder.
    const rfapp::AppFolders folders{programDir, resultsFolder.path().isEmpty() ? userDir : resultsFolder.path()};
    rfapp::MainWindow window({&messages, &dialogs, rfapp::EngineModelRunner(), {}}, folders);
    messages.SetParent(&window);
    // The window comes back where and as large as it was left.
    QSettings settings;
    rfapp::RestoreWindowPlace(&window, settings);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { rfapp::SaveWindowPlace(&window, settings); });
    window.show();
    if (resultsFolder.path().isEmpty())
        messages.Show(QStringLiteral("Results cannot be saved: neither %1 nor %2 can be written. Runs will "
                                     "report a file error until one of them can.")
                          .arg(QDir::tempPath(), userDir)
                          .toStdString(),
                      "", rf::MessageIcon::Warning);
    if (!args.casePath.isEmpty()) window.OpenCaseFile(args.casePath);
    return app.exec();
}
