#include "case/menu_state.h"
#include "numeric/fp_entry.h"

namespace rf {
namespace {

struct ClassRow {
    const char* reaction;              // "&Reaction" entry checked
    std::array<const char*, 6> types;  // captions T1..T6; nullptr keeps the caption
    bool processEnabled;
    const char* processCaption;        // nullptr keeps the caption
};

// Rows by Phase_R 1..6.
const ClassRow kRows[6] = {
    {"&Gas Homogeneous", {"Plug Flow", "CSTR", "Batch", "", "", ""}, false, nullptr},
    {"&Liquid Homogeneous", {"Plug Flow", "CSTR", "Batch", "", "", ""}, false, nullptr},
    {"&Catalytic Gas", {"Fixed-Bed", "Fluidized-Bed", "", "", "", ""}, true, "Sulfuric Acid Production"},
    {"&Catalytic Liquid", {"Fixed-Bed", "Fluidized-Bed", "", "", "", ""}, true, "Alkylation"},
    {"&Gas-Liquid", {"CSTR", "Packed-Column", "", "", "", nullptr}, false, nullptr},
    {"Catalytic Gas-Liquid",
     {"Trickle-Bed", "Fixed Bubble-Bed", "CSTR Slurry", "Semi-Batch Slurry", "3-Phase Fluidized-Bed", ""},
     false,
     nullptr},
};

constexpr TypeEntry kNumbered[6] = {TypeEntry::T1, TypeEntry::T2, TypeEntry::T3,
                                    TypeEntry::T4, TypeEntry::T5, TypeEntry::T6};

// DataType may hold a text that is not a number; such a value is simply not 2.
bool ShowsPartialPressures(const CaseData& c) {
    try {
        return UsesPartialPressures(c);
    } catch (const RunError&) {
        ClearFpFlags();
        return false;
    }
}

void ApplyClassRow(int phaseR, MenuState& m) {
    const ClassRow& row = kRows[phaseR - 1];
    m.reactionChecked[phaseR] = true;
    MenuEntryState& tp = m.Entry(TypeEntry::TP);
    tp.enabled = row.processEnabled;
    if (row.processCaption) tp.caption = row.processCaption;
    // A class without a process entry shows none, rather than the last class's caption greyed.
    tp.visible = row.processCaption != nullptr;
    for (int k = 0; k < 6; ++k)
        if (row.types[k]) m.Entry(kNumbered[k]).caption = row.types[k];
    const bool tanksAndBatch = phaseR == 1 || phaseR == 2 || phaseR == 6;
    m.Entry(TypeEntry::T1).visible = true;
    m.Entry(TypeEntry::T2).visible = true;
    m.Entry(TypeEntry::T3).visible = tanksAndBatch;
    m.Entry(TypeEntry::T4).visible = phaseR == 6;
    m.Entry(TypeEntry::T5).visible = phaseR == 6;
    m.Entry(TypeEntry::T6).visible = false;
}

}  // namespace

MenuState InitialMenuState() {
    MenuState m;
    m.Entry(TypeEntry::TP).caption = "Sulfuric Acid Production";
    return m;
}

int RecTypeOf(TypeEntry e) {
    switch (e) {
    case TypeEntry::T1: return 1;
    case TypeEntry::TP: return 12;
    case TypeEntry::T2: return 2;
    case TypeEntry::T3: return 3;
    case TypeEntry::T4: return 4;
    case TypeEntry::T5: return 5;
    case TypeEntry::T6: return 6;
    }
    return 1;
}

std::string ReactionEntryCaption(int phaseR) {
    return phaseR >= 1 && phaseR <= 6 ? kRows[phaseR - 1].reaction : "";
}

void Reaction1_SetUP(CaseData& c, MenuState& m) {
    const FreshFpFlags fresh;
    // Mode menu (never shown; Thermodynamics and Kinetics would hide the type menu).
    m.modeChecked.fill(false);
    if (c.Mode >= 1 && c.Mode <= 4) m.modeChecked[c.Mode] = true;
    if (c.Mode == 3 || c.Mode == 4) m.typeMenuVisible = false;

    m.reactionChecked.fill(false);
    if (c.Phase_R >= 1 && c.Phase_R <= 6) ApplyClassRow(c.Phase_R, m);

    // T6 keeps its mark: it is never shown, and only rec_type 6 sets it.
    for (TypeEntry e : {TypeEntry::T1, TypeEntry::T2, TypeEntry::T3, TypeEntry::T4, TypeEntry::T5,
                        TypeEntry::TP})
        m.Entry(e).checked = false;
    if (c.rec_type == 0) c.rec_type = 1;
    for (int k = 0; k < kTypeEntryCount; ++k) {
        const auto e = static_cast<TypeEntry>(k);
        if (RecTypeOf(e) == c.rec_type) m.Entry(e).checked = true;
    }

    m.variableCaption = ShowsPartialPressures(c) ? "Part.Press" : "Conc.";
}

void SelectReactionClass(CaseData& c, MenuState& menus, int phaseR) {
    const FreshFpFlags fresh;
    c.Phase_R = static_cast<std::int16_t>(phaseR);
    c.rec_type = 1;
    Reaction1_SetUP(c, menus);
}

void SelectReactorType(CaseData& c, MenuState& menus, TypeEntry entry) {
    const FreshFpFlags fresh;
    // The second type picks ISOTHERMAL on the global options screen before it is chosen.
    if (entry == TypeEntry::T2) c.EnergyModel = kIsothermal;
    c.rec_type = static_cast<std::int16_t>(RecTypeOf(entry));
    Reaction1_SetUP(c, menus);
}

void SelectMode(CaseData& c, MenuState& menus, int mode) {
    const FreshFpFlags fresh;
    c.Mode = static_cast<std::int16_t>(mode);
    Reaction1_SetUP(c, menus);
}

}  // namespace rf
