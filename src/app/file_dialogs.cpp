#include "file_dialogs.h"

#include <QFileDialog>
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

FileDialogRequest CaseFileRequest(const QString& proposedName) {
    return {{kAllFiles, kReactorFiles}, 1, proposedName};
}

FileDialogRequest TextFileRequest(const QString& proposedName) {
    return {{kTextFiles, kAllFiles}, 0, proposedName};
}

}  // namespace rfapp
