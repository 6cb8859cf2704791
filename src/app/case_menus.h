#pragma once
// The case window's menus, placed on the main window's menu bar: "&File", the hidden
// "&Mode", "&Reaction" and "Reactor &Type".  They show a rf::MenuState and report the
// person's choices.

#include <QObject>

#include <array>

#include "case/menu_state.h"

class QAction;
class QMenu;
class QMenuBar;

namespace rfapp {

enum class FileCommand { New, Open, Save, SaveAs, PrintToPrinter, PrintToFile, ExportGams, End };

class CaseMenus : public QObject {
    Q_OBJECT
public:
    CaseMenus(QMenuBar* bar, QObject* parent = nullptr);
    void Apply(const rf::MenuState& state);

    QMenu* FileMenu() const { return file_; }
    QMenu* ModeMenu() const { return mode_; }
    QMenu* ReactionMenu() const { return reaction_; }
    QMenu* TypeMenu() const { return type_; }
    QAction* FileAction(FileCommand command) const { return fileActions_[static_cast<int>(command)]; }
    QAction* ReactionAction(int phaseR) const { return reactionActions_[phaseR]; }
    QAction* TypeAction(rf::TypeEntry entry) const { return typeActions_[static_cast<int>(entry)]; }
    QAction* ModeAction(int mode) const { return modeActions_[mode]; }

signals:
    void FileChosen(rfapp::FileCommand command);
    void ReactionChosen(int phaseR);
    void TypeChosen(rf::TypeEntry entry);
    void ModeChosen(int mode);

private:
    QAction* AddFile(QMenu* menu, const char* caption, FileCommand command);
    QMenu* file_;
    QMenu* mode_;
    QMenu* reaction_;
    QMenu* type_;
    std::array<QAction*, 8> fileActions_{};
    std::array<QAction*, 7> reactionActions_{};  // by Phase_R 1..6
    std::array<QAction*, rf::kTypeEntryCount> typeActions_{};
    std::array<QAction*, 5> modeActions_{};      // by Mode 1..4
};

}  // namespace rfapp
