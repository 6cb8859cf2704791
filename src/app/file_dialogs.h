#pragma once
// The file and print dialogs the commands ask for, behind an interface so the tests can
// answer them without a modal dialog.  A cancelled dialog gives std::nullopt.

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace rfapp {

// One dialog request: Qt name filters ("Reactor File (*.REC *.rec)"), the filter shown
// first, and the name the dialog proposes (the last name chosen in it).
struct FileDialogRequest {
    QStringList filters;
    int selectedFilter = 0;
    QString proposedName;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // The print set-up dialog; its answer is never used.
    virtual void PrintSetup(QWidget* parent) = 0;
    // The print dialog for `printer`: true when the person chose to print.  Unless a
    // dialog overrides it, only the set-up is offered and nothing is printed.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& /*printer*/) {
        PrintSetup(parent);
        return false;
    }
};

// The dialogs on screen: QFileDialog and QPrintDialog.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) override;
    void PrintSetup(QWidget* parent) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
};

// Filters of the case-file dialogs: "All Files" and "Reactor File", the second shown first.
FileDialogRequest CaseFileRequest(const QString& proposedName);
// Filters of the export dialog: "Text Files" (shown first) and "All Files".
FileDialogRequest TextFileRequest(const QString& proposedName);

}  // namespace rfapp
