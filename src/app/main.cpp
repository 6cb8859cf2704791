// Reactor Flowsheet, the desktop program.

#include <QApplication>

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
    const rfapp::AppFolders folders{programDir, rfapp::ChooseResultsDir(programDir, rfapp::UserDataFolder())};
    rfapp::MainWindow window({&messages, &dialogs, rfapp::EngineModelRunner(), {}}, folders);
    messages.SetParent(&window);
    window.show();
    return app.exec();
}
