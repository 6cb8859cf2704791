#pragma once
// The case window's menus as the case fields dictate them: which reaction class is
// checked, the captions, visibility, enabled state and check marks of the reactor-type
// entries, and the caption of the third variable choice of the display panel.
//
// The state is recomputed from Mode, Phase_R, rec_type and DataType after every
// selection, after New and Open and when the case window loads.  A few parts are not
// derived but remembered from the previous state (the process entry keeps the last
// caption it was given, an unknown class leaves the entries as they were), so the
// routine updates the state it is handed.

#include <array>
#include <string>

#include "case/case_data.h"

namespace rf {

// One entry of the reactor-type menu.
struct MenuEntryState {
    std::string caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool operator==(const MenuEntryState&) const = default;
};

// Reactor-type entries in menu order T1, TP, T2..T6; TP selects rec_type 12.
enum class TypeEntry { T1, TP, T2, T3, T4, T5, T6 };
inline constexpr int kTypeEntryCount = 7;

struct MenuState {
    // "&Mode" entries 1..4 (slot 0 unused).  The menu itself is never shown.
    std::array<bool, 5> modeChecked{};
    bool typeMenuVisible = true;
    // "&Reaction" entries by Phase_R 1..6 (slot 0 unused).
    std::array<bool, 7> reactionChecked{};
    std::array<MenuEntryState, kTypeEntryCount> typeEntries;
    // Third variable choice of the display panel.
    std::string variableCaption = "Conc.";

    MenuEntryState& Entry(TypeEntry e) { return typeEntries[static_cast<int>(e)]; }
    const MenuEntryState& Entry(TypeEntry e) const { return typeEntries[static_cast<int>(e)]; }
    bool operator==(const MenuState&) const = default;
};

// The menus as the case window is built: every entry visible and enabled, the process
// entry with its design caption "Sulfuric Acid Production".
MenuState InitialMenuState();

// rec_type that a reactor-type entry selects (T1 -> 1, TP -> 12, T2 -> 2 ... T6 -> 6).
int RecTypeOf(TypeEntry e);

// Captions of the "&Reaction" entries by Phase_R 1..6 ("" for other values).
std::string ReactionEntryCaption(int phaseR);

// Recomputes the menus from the case.  Sets rec_type to 1 when it is 0.
void Reaction1_SetUP(CaseData& c, MenuState& menus);

// The menu selections (the caller hides the result views afterwards).
// A "&Reaction" entry: Phase_R = phaseR, rec_type = 1.
void SelectReactionClass(CaseData& c, MenuState& menus, int phaseR);
// A "Reactor &Type" entry; the second type of every class makes the case isothermal.
void SelectReactorType(CaseData& c, MenuState& menus, TypeEntry entry);
// A "&Mode" entry 1..4.
void SelectMode(CaseData& c, MenuState& menus, int mode);

}  // namespace rf
