// The main window's file commands: Open, Save and Save As from the menu and the toolbar,
// the model export and the print set-up, and the question that keeps unsaved edits.
//
// Opening reads the whole file before anything changes: a file that fails part-way
// leaves the case, its path and the caption as they were, and says why.  Saving goes
// through a temporary file beside the target, so a failed save never damages the
// previous file; every failure is reported.  New, Open, End and closing the window ask
// first when the case holds edits that are not saved.

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

#include <new>

#include "app_paths.h"
#include "case/run_errors.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "export/gams_export.h"
#include "file_dialogs.h"
#include "main_window.h"
#include "results_menu.h"

namespace rfapp {
namespace {

// The same file, whether or not it exists yet.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace

// The fault carries where it struck ("line 412, item 3 ...") for the message.
std::optional<rf::RunError> MainWindow::ReadCaseFile(const QString& path) {
    const std::string previousPath = s_.c.CaseFilePath;
    s_.c.CaseFilePath = path.toStdString();
    std::optional<rf::RunError> fault;
    try {
        rf::Read_Data(s_.c);  // leaves the case untouched when it fails
    } catch (const rf::RunError& e) {
        fault = e;
    } catch (const std::bad_alloc&) {
        fault = rf::RunError(7);
    }
    rf::ClearFpFlags();
    if (fault) s_.c.CaseFilePath = previousPath;
    return fault;
}

std::optional<rf::RunError> MainWindow::WriteCaseFile() {
    try {
        rf::Write_Data(s_.c, *services_.ui);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        return e;
    } catch (const std::bad_alloc&) {
        return rf::RunError(7);
    }
    return std::nullopt;
}

bool MainWindow::HasUnsavedEdits() const { return rf::CaseFileText(s_.c) != s_.savedCaseText; }

void MainWindow::MarkSaved() { s_.savedCaseText = rf::CaseFileText(s_.c); }

bool MainWindow::SettleUnsavedEdits() {
    if (!HasUnsavedEdits()) return true;
    switch (services_.dialogs->AskToSaveChanges(this)) {
    case SaveChoice::Save: return SaveCase();
    case SaveChoice::Discard: return true;
    case SaveChoice::Cancel: return false;
    }
    return false;
}

QString MainWindow::DialogFolder() const {
    if (!s_.lastFolder.isEmpty() && QFileInfo(s_.lastFolder).isDir()) return s_.lastFolder;
    const QString casePath = QString::fromStdString(s_.c.CaseFilePath).trimmed();
    if (!casePath.isEmpty() && !s_.saveNeedsName) {
        const QString folder = QFileInfo(casePath).absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    const QString examples = ExamplesFolder(s_.programDir);
    if (!examples.isEmpty()) return examples;
    return QDir::homePath();
}

void MainWindow::RememberFolder(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir()) s_.lastFolder = folder;
}

void MainWindow::MenuOpen() {
    if (!SettleUnsavedEdits()) return;
    const auto chosen = services_.dialogs->OpenFile(
        this, CaseFileRequest(QFileInfo(s_.caseDialogName).fileName(), DialogFolder()));
    if (!chosen) return;  // cancelled: nothing changes
    s_.caseDialogName = *chosen;
    const QString path = chosen->trimmed();  // blanks typed around a name are no part of it
    if (path.isEmpty()) return;
    RememberFolder(path);
    if (const auto fault = ReadCaseFile(path)) {
        rf::ReportRunError(*services_.ui, *fault);
        return;
    }
    ShowOpenedCase(path);
}

void MainWindow::ShowOpenedCase(const QString& path) {
    setWindowTitle(kMainTitle + QStringLiteral("    ") + path);
    // A help file of the program's folder named after the case goes with it.
    const QString caseHelp = CaseHelpFile(s_.programDir, path);
    if (!caseHelp.isEmpty() && rf::FileExists(caseHelp.toStdString())) s_.helpFile = caseHelp;
    caseWindow_->HideResultViews();
    RefreshMenus();
    s_.saveNeedsName = false;
    MarkSaved();
}

void MainWindow::ToolbarOpen() {
    if (!SettleUnsavedEdits()) return;
    const auto chosen = services_.dialogs->OpenFile(
        this, CaseFileRequest(QFileInfo(s_.mainDialogName).fileName(), DialogFolder()));
    if (!chosen) return;  // a cancel shows nothing
    s_.mainDialogName = *chosen;
    const QString path = chosen->trimmed();
    if (path.isEmpty()) return;
    RememberFolder(path);
    if (const auto fault = ReadCaseFile(path)) {
        rf::ReportRunError(*services_.ui, *fault);
        return;
    }
    setWindowTitle(kMainTitle + QStringLiteral("     ") + path);
    caseWindow_->HideResultViews();
    RefreshMenus();
    s_.saveNeedsName = false;
    MarkSaved();
}

bool MainWindow::SaveCase() {
    // After New the path still names the file that was open before: it is not this case's.
    if (s_.saveNeedsName || QString::fromStdString(s_.c.CaseFilePath).trimmed().isEmpty()) return SaveCaseAs();
    if (const auto fault = WriteCaseFile()) {
        rf::ReportRunError(*services_.ui, *fault);
        return false;
    }
    MarkSaved();
    return true;
}

void MainWindow::MenuSave() {
    if (s_.saveNeedsName) {
        SaveCaseAs();
        return;
    }
    // A blank path is the writer's to refuse, with its own message.
    if (const auto fault = WriteCaseFile()) {
        rf::ReportRunError(*services_.ui, *fault);
        return;
    }
    if (!QString::fromStdString(s_.c.CaseFilePath).trimmed().isEmpty()) MarkSaved();
}

void MainWindow::ToolbarSave() { MenuSave(); }

void MainWindow::MenuSaveAs() { SaveCaseAs(); }

bool MainWindow::SaveCaseAs() {
    const auto chosen = services_.dialogs->SaveFile(
        this, CaseFileRequest(QFileInfo(s_.caseDialogName).fileName(), DialogFolder()));
    if (!chosen) return false;  // cancelled: nothing is written
    const QString path = WithDefaultSuffix(chosen->trimmed(), QStringLiteral("REC"));
    s_.caseDialogName = path;
    if (path.isEmpty()) return false;
    RememberFolder(path);
    // The new name is the case's only once the case is safely in it.
    const std::string previousPath = s_.c.CaseFilePath;
    s_.c.CaseFilePath = path.toStdString();
    if (const auto fault = WriteCaseFile()) {
        s_.c.CaseFilePath = previousPath;
        rf::ReportRunError(*services_.ui, *fault);
        return false;
    }
    setWindowTitle(QStringLiteral(" ") + kMainTitle + QStringLiteral("  ") + path);
    s_.saveNeedsName = false;
    MarkSaved();
    return true;
}

void MainWindow::ExportGams() {
    // The model text is proposed under the case's own name with ".TXT", beside the case.
    const QString casePath = s_.saveNeedsName ? QString() : QString::fromStdString(s_.c.CaseFilePath).trimmed();
    QString proposed;
    if (!casePath.isEmpty())
        proposed = QFileInfo(casePath).completeBaseName() + QStringLiteral(".TXT");
    else if (!s_.c.ExportPath.empty())
        proposed = QFileInfo(QString::fromStdString(s_.c.ExportPath)).fileName();
    const auto chosen = services_.dialogs->SaveFile(this, TextFileRequest(proposed, DialogFolder()));
    if (!chosen) return;
    const QString path = WithDefaultSuffix(chosen->trimmed(), QStringLiteral("TXT"));
    if (path.isEmpty()) return;
    RememberFolder(path);
    // The case file is never replaced by model text.
    const QString openCase = QString::fromStdString(s_.c.CaseFilePath).trimmed();
    if (!openCase.isEmpty() && SameFile(path, openCase)) {
        services_.ui->Show(("The model text cannot be written over the open case file " + path +
                            ". Choose another name for the export.")
                               .toStdString(),
                           "", rf::MessageIcon::Warning);
        return;
    }
    // A fault while writing is reported by the guard with the path and the reason; the
    // previous file stays whole.
    rf::Guarded(*services_.ui, [&] { rf::WriteGamsModel(s_.c, path.toStdString()); });
}

void MainWindow::SendToPrinter() {
    // The print dialog, then the one-page report of the case and its last run.
    if (results_) results_->PrintReport();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!endConfirmed_ && !SettleUnsavedEdits()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace rfapp
