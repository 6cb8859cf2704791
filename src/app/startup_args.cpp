#include "startup_args.h"

#include <QDir>

#include <cstring>

#include "case/run_errors.h"
#include "main_window.h"

namespace rfapp {

StartupArguments ParseStartupArguments(const QStringList& args, const QString& startDir) {
    StartupArguments out;
    for (const QString& a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out.action = StartupArguments::Action::Help;
            return out;
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            out.action = StartupArguments::Action::Version;
            return out;
        }
    }
    for (const QString& a : args) {
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            out.action = StartupArguments::Action::Error;
            out.error = QStringLiteral("unknown option '%1'").arg(a);
            return out;
        }
        if (!out.casePath.isEmpty()) {
            out.action = StartupArguments::Action::Error;
            out.error = QStringLiteral("one case file at a time ('%1' and '%2')").arg(out.casePath, a);
            return out;
        }
        if (a.trimmed().isEmpty()) continue;
        out.casePath = QDir::cleanPath(QDir(startDir).absoluteFilePath(a));
    }
    return out;
}

bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0 ||
            std::strcmp(a, "-v") == 0)
            return true;
    }
    return false;
}

QString StartupUsage() {
    return QStringLiteral(
        "usage: reactor-flowsheet [CASE.REC]\n"
        "       reactor-flowsheet --help | --version\n"
        "\n"
        "Starts the Reactor Flowsheet desktop program.  With CASE.REC it opens that case at\n"
        "start-up, as File > Open would; a case that cannot be read is reported and the\n"
        "program starts with the new case.  Qt options such as -platform are accepted too.\n"
        "\n"
        "  -h, --help     print this text and exit\n"
        "  -v, --version  print the version and exit\n");
}

QString VersionText(const QString& version) { return QStringLiteral("reactor-flowsheet %1\n").arg(version); }

// File > Open without its dialog, for the case named on the command line.
bool MainWindow::OpenCaseFile(const QString& path) {
    if (const auto fault = ReadCaseFile(path)) {
        rf::ReportRunError(*services_.ui, *fault);
        return false;
    }
    s_.caseDialogName = path;
    RememberFolder(path);
    ShowOpenedCase(path);
    return true;
}

}  // namespace rfapp
