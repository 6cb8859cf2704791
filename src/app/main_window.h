#pragma once
// The main window "REACTOR FLOWSHEET": the toolbar, the case window shown maximised
// inside it with its menus on the menu bar, and the commands of both.  It owns the one
// case of the running program.

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

#include "case_menus.h"
#include "help_window.h"
#include "main_toolbar.h"
#include "numeric/run_error.h"
#include "run_command.h"
#include "session.h"

namespace rfapp {

class CaseWindow;
class FileDialogs;
class ResultsMenu;
class ViewMenu;

inline const QString kMainTitle = QStringLiteral("REACTOR FLOWSHEET");

struct AppServices {
    rf::Messages* ui = nullptr;
    FileDialogs* dialogs = nullptr;
    ModelRunner runModel;
    std::function<void()> endProgram;  // empty: close every window and quit
};

struct AppFolders {
    QString programDir;  // help files; made the current directory
    QString resultsDir;  // results files of the runs
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppServices services, const AppFolders& folders, QWidget* parent = nullptr);

    Session& session() { return s_; }
    rf::CaseData& caseData() { return s_.c; }
    CaseWindow* caseWindow() const { return caseWindow_; }
    CaseMenus* menus() const { return menus_; }
    MainToolBar* toolBar() const { return toolBar_; }
    HelpWindow* helpWindow() const { return help_; }
    ResultsMenu* resultsMenu() const { return results_; }
    ViewMenu* viewMenu() const { return view_; }

    // File menu.
    void NewCase();
    void MenuOpen();
    void MenuSave();
    void MenuSaveAs();
    void SendToPrinter();
    void ExportGams();
    void EndProgram();
    // Toolbar.
    void ToolbarOpen();
    // Open without the dialog (the case named on the command line); a failure is
    // reported, leaves everything as it was and returns false.
    bool OpenCaseFile(const QString& path);
    void ToolbarSave();
    void Run();
    void ShowHelp();
    void OpenScreen(ToolCommand command);
    // Menu selections.
    void SelectReactionClass(int phaseR);
    void SelectReactorType(rf::TypeEntry entry);
    void SelectMode(int mode);
    // View > English units / Metric units: the unit system of the result views.  A choice
    // that changes UnitSystem is an edit of the case (it is saved with it).
    void ChooseUnitSystem(int unitSystem);
    // UnitSystem changed (here or on Global Options): the View menu, an open Global
    // Options screen and the shown result view follow at once.
    void UnitSystemChanged();

    // The case differs from what was last opened, saved or started with.
    bool HasUnsavedEdits() const;
    // The folder the next file dialog opens in: the one a name was last chosen in, else
    // the current case's folder, else the examples folder, else the home folder.
    QString DialogFolder() const;
    // What Run says for a reaction class and reactor type without a model.
    QString NoModelMessage() const;
    // Never smaller than at the start, nor than the panels need; the balance line under the
    // chart, while it shows, adds its own height, so the chart keeps the room it had.
    void UpdateMinimumSize();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Offers to save edits that New, Open, End or closing would lose.  False: the person
    // cancelled (or the save failed), so the command must not go on.
    bool SettleUnsavedEdits();
    // The case as it stands is what its file holds (or what New or start-up made).
    void MarkSaved();
    // After a case was read from `path` by File > Open or the command line: the caption,
    // its help file, no results yet, the menus, and the case counted as saved.
    void ShowOpenedCase(const QString& path);
    // Save as the person asked for it: to the case's file, or with a name when it has none.
    bool SaveCase();
    bool SaveCaseAs();
    void RememberFolder(const QString& path);
    void AddShortcuts();
    void OnToolCommand(ToolCommand command);
    void OnFileCommand(FileCommand command);
    // Reaction1_SetUP, shown on the menus and the display panel.
    void RefreshMenus();
    // Reads c.CaseFilePath = path; on failure everything stays as it was.  Returns the
    // error number, 0 on success.
    std::optional<rf::RunError> ReadCaseFile(const QString& path);
    std::optional<rf::RunError> WriteCaseFile();

    Session s_;
    AppServices services_;
    MainToolBar* toolBar_;
    CaseWindow* caseWindow_;
    CaseMenus* menus_;
    ResultsMenu* results_ = nullptr;  // exports, report and accuracy check of the last run
    ViewMenu* view_ = nullptr;        // the unit system of the result views
    QPointer<HelpWindow> help_;
    bool endConfirmed_ = false;  // End has settled unsaved edits: closing asks no more
};

}  // namespace rfapp
