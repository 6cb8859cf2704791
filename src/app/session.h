#pragma once
// The running program's one case and the little state that goes with it.

#include <QString>

#include "case/case_data.h"
#include "case/menu_state.h"

namespace rfapp {

struct Session {
    rf::CaseData c;
    rf::MenuState menus = rf::InitialMenuState();
    QString programDir;       // help files live here
    QString helpFile;         // the application's help file; empty means none
    // The last name chosen in each file dialog: the case window's (menu commands and the
    // export) and the main window's (toolbar).
    QString caseDialogName;
    QString mainDialogName;
};

}  // namespace rfapp
