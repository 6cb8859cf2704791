#include "file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

namespace rfapp {
namespace {

// Both spellings of the extension: the files travel between systems that do and do not
// care about case.  "All Files" matches names without an extension too.
const QString kAllFiles = QStringLiteral("All Files (*)");
const QString kReactorFiles = QStringLiteral("Reactor File (*.REC *.rec)");
const QString kTextFiles = QStringLiteral("Text Files (*.TXT *.txt)");

std::optional<QString> RunDialog(QWidget* parent, const FileDialogRequest& request,
                                 QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.selectedFilter));
    if (!request.startFolder.isEmpty()) dialog.setDirectory(request.startFolder);
    if (mode == QFileDialog::AcceptSave && !request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileDialogs::OpenFile(QWidget* parent, const FileDialogRequest& request) {
    return RunDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::SaveFile(QWidget* parent, const FileDialogRequest& request) {
    return RunDialog(parent, request, QFileDialog::AcceptSave);
}

void QtFileDialogs::PrintSetup(QWidget* parent) {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.exec();  // nothing is printed, whatever the answer
}

bool QtFileDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

SaveChoice QtFileDialogs::AskToSaveChanges(QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("saveChangesQuestion"));
    box.setWindowTitle(QStringLiteral("Reactor Flowsheet"));
    box.setIcon(QMessageBox::Question);
    box.setText(kSaveChangesQuestion);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel;
    }
}

FileDialogRequest CaseFileRequest(const QString& proposedName, const QString& startFolder) {
    return {{kAllFiles, kReactorFiles}, 1, proposedName, startFolder, QStringLiteral("REC")};
}

FileDialogRequest TextFileRequest(const QString& proposedName, const QString& startFolder) {
    return {{kTextFiles, kAllFiles}, 0, proposedName, startFolder, QStringLiteral("TXT")};
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + suffix;
}

}  // namespace rfapp
