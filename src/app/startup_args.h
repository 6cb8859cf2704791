#pragma once
// The desktop program's command line: `reactor-flowsheet [CASE.REC]`, `--help`, `--version`.
// Qt's own options (-platform, -style ...) are taken out by QApplication before the rest is
// read; --help and --version are answered before any window or display is needed.

#include <QString>
#include <QStringList>

namespace rfapp {

class MainWindow;

struct StartupArguments {
    enum class Action { Start, Help, Version, Error };
    Action action = Action::Start;
    QString casePath;  // absolute path of the case to open, empty: start with the new case
    QString error;     // Action::Error: what was wrong
};

// Reads the arguments after the program name.  A relative case path is taken from
// `startDir`, the folder the program was started in (the program later makes its own
// folder the working directory).
StartupArguments ParseStartupArguments(const QStringList& args, const QString& startDir);

// True when the raw arguments ask for --help/-h or --version/-v, which need no display.
bool AsksForHelpOrVersion(int argc, char** argv);

// The text --help prints.
QString StartupUsage();

// The text --version prints, e.g. "reactor-flowsheet 0.1".
QString VersionText(const QString& version);

}  // namespace rfapp
