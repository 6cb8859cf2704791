// The main window's file commands: Open, Save and Save As from the menu and the toolbar,
// the model export and the print set-up.
//
// Opening reads the whole file before anything changes: a file that fails part-way
// leaves the case, its path and the caption as they were, and says why.  Saving goes
// through a temporary file beside the target, so a failed save never damages the
// previous file; every failure is reported.

#include <QFileInfo>

#include <new>

#include "app_paths.h"
#include "case/run_errors.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "export/gams_export.h"
#include "file_dialogs.h"
#include "main_window.h"

namespace rfapp {
int MainWindow::ReadCaseFile(const QString& path) {
    const std::string previousPath = s_.c.CaseFilePath;
    s_.c.CaseFilePath = path.toStdString();
    int error = 0;
    try {
        rf::Read_Data(s_.c);  // leaves the case untouched when it fails
    } catch (const rf::RunError& e) {
        error = e.number();
    } catch (const std::bad_alloc&) {
        error = 7;
    }
    if (error != 0) s_.c.CaseFilePath = previousPath;
    return error;
}

int MainWindow::WriteCaseFile() {
    try {
        rf::Write_Data(s_.c, *services_.ui);
    } catch (const rf::RunError& e) {
        return e.number();
    } catch (const std::bad_alloc&) {
        return 7;
    }
    return 0;
}

void MainWindow::MenuOpen() {
    const auto chosen = services_.dialogs->OpenFile(this, CaseFileRequest(s_.caseDialogName));
    if (!chosen) return;  // cancelled: nothing changes
    s_.caseDialogName = *chosen;
    const QString path = chosen->trimmed();  // blanks typed around a name are no part of it
    if (path.isEmpty()) return;
    if (const int error = ReadCaseFile(path)) {
        rf::ReportRunError(*services_.ui, error);
        return;
    }
    setWindowTitle(kMainTitle + QStringLiteral("    ") + path);
    // A help file of the program's folder named after the case goes with it.
    const QString caseHelp = CaseHelpFile(s_.programDir, path);
    if (!caseHelp.isEmpty() && rf::FileExists(caseHelp.toStdString())) s_.helpFile = caseHelp;
    caseWindow_->HideResultViews();
    RefreshMenus();
}

void MainWindow::ToolbarOpen() {
    const auto chosen = services_.dialogs->OpenFile(this, CaseFileRequest(s_.mainDialogName));
    if (!chosen) return;  // a cancel shows nothing
    s_.mainDialogName = *chosen;
    const QString path = chosen->trimmed();
    if (path.isEmpty()) return;
    if (const int error = ReadCaseFile(path)) {
        rf::ReportRunError(*services_.ui, error);
        return;
    }
    setWindowTitle(kMainTitle + QStringLiteral("     ") + path);
    caseWindow_->HideResultViews();
    RefreshMenus();
}

void MainWindow::MenuSave() {
    if (const int error = WriteCaseFile()) rf::ReportRunError(*services_.ui, error);
}

void MainWindow::ToolbarSave() {
    if (const int error = WriteCaseFile()) rf::ReportRunError(*services_.ui, error);
}

void MainWindow::MenuSaveAs() {
    const auto chosen = services_.dialogs->SaveFile(this, CaseFileRequest(s_.caseDialogName));
    if (!chosen) return;  // cancelled: nothing is written
    s_.caseDialogName = *chosen;
    const QString path = chosen->trimmed();
    if (path.isEmpty()) return;
    // The new name is the case's only once the case is safely in it.
    const std::string previousPath = s_.c.CaseFilePath;
    s_.c.CaseFilePath = path.toStdString();
    if (const int error = WriteCaseFile()) {
        s_.c.CaseFilePath = previousPath;
        rf::ReportRunError(*services_.ui, error);
        return;
    }
    setWindowTitle(QStringLiteral(" ") + kMainTitle + QStringLiteral("  ") + path);
}

void MainWindow::ExportGams() {
    // The export shares the case window's dialog, so it proposes the last name chosen there.
    const auto chosen = services_.dialogs->SaveFile(this, TextFileRequest(s_.caseDialogName));
    if (!chosen) return;
    s_.caseDialogName = *chosen;
    const QString path = chosen->trimmed();
    if (path.isEmpty()) return;
    // A fault while writing is reported by the guard; the partly written file stays.
    rf::Guarded(*services_.ui, [&] { rf::WriteGamsModel(s_.c, path.toStdString()); });
}

void MainWindow::SendToPrinter() {
    // The print set-up is offered; nothing is printed, whatever its answer.
    services_.dialogs->PrintSetup(this);
}

}  // namespace rfapp
