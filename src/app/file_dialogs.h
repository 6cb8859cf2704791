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
// first, the name the dialog proposes, the folder it opens in and, for saving, the
// extension a name typed without one gets ("REC", "TXT").
struct FileDialogRequest {
    QStringList filters;
    int selectedFilter = 0;
    QString proposedName;
    QString startFolder;
    QString defaultSuffix;
};

// The answer to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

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
    // Asked before New, Open, End or closing the window throw away edits not yet saved.
    virtual SaveChoice AskToSaveChanges(QWidget* parent) = 0;
};

// The question asked before unsaved edits would be lost.
inline const QString kSaveChangesQuestion =
    QStringLiteral("The case has changed since it was opened or saved. Save the changes?");

// The dialogs on screen: QFileDialog and QPrintDialog.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> OpenFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(QWidget* parent, const FileDialogRequest& request) override;
    void PrintSetup(QWidget* parent) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    SaveChoice AskToSaveChanges(QWidget* parent) override;
};

// Filters of the case-file dialogs: "All Files" and "Reactor File", the second shown first;
// a name saved without an extension gets ".REC".
FileDialogRequest CaseFileRequest(const QString& proposedName, const QString& startFolder = {});
// Filters of the export dialog: "Text Files" (shown first) and "All Files"; a name
// without an extension gets ".TXT".
FileDialogRequest TextFileRequest(const QString& proposedName, const QString& startFolder = {});

// `path` with ".<suffix>" added when its file name has no extension ("run1" -> "run1.REC").
QString WithDefaultSuffix(const QString& path, const QString& suffix);

}  // namespace rfapp
