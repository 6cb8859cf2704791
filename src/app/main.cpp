// Reactor Flowsheet, the desktop program.

#include <QApplication>
#include <QSettings>

#include "app_paths.h"
#include "file_dialogs.h"
#include "main_window.h"
#include "qt_messages.h"
#include "run_command.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ReactorFlowsheet"));
    QApplication::setApplicationName(QStringLiteral("reactor-flowsheet"));

    rfapp::QtMessages messages;
    rfapp::QtFileDialogs dialogs;
    const QString programDir = rfapp::ProgramFolder();
    const QString userDir = rfapp::UserDataFolder();
    const rfapp::AppFolders folders{programDir, rfapp::ChooseResultsDir(programDir, userDir)};
    rfapp::MainWindow window({&messages, &dialogs, rfapp::EngineModelRunner(), {}}, folders);
    messages.SetParent(&window);
    // The window comes back where and as large as it was left.
    QSettings settings;
    rfapp::RestoreWindowPlace(&window, settings);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { rfapp::SaveWindowPlace(&window, settings); });
    window.show();
    if (folders.resultsDir.isEmpty())
        messages.Show(QStringLiteral("Results cannot be saved: neither %1 nor %2 can be written. Runs will "
                                     "report a file error until one of them can.")
                          .arg(programDir, userDir)
                          .toStdString(),
                      "", rf::MessageIcon::Warning);
    return app.exec();
}
