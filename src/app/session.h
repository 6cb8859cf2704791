#pragma once
// The running program's one case and the little state that goes with it.

#include <QString>

#include <string>

#include "case/case_data.h"
#include "case/menu_state.h"

namespace rfapp {

struct Session {
    rf::CaseData c;
    rf::MenuState menus = rf::InitialMenuState();
    QString programDir;       // help files live here
    QString helpFile;         // the application's help file; empty means none
    // The last name chosen in each file dialog: the case window's (menu commands) and the
    // main window's (toolbar).
    QString caseDialogName;
    QString mainDialogName;
    // One folder for every file dialog: the one a name was last chosen in.
    QString lastFolder;
    // The case file text as the case was last opened, saved or started: a case whose
    // text differs has edits that are not saved.
    std::string savedCaseText;
    // After New the case belongs to no file yet: Save asks for a name instead of writing
    // the new case over the file that was open before.
    bool saveNeedsName = false;
};

}  // namespace rfapp
