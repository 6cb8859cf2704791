// The case window's menus for every reaction class, the selections that change them and
// the parts of the menu state that are remembered rather than derived.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/menu_state.h"

namespace rf {
namespace {

// One row per reaction class: the caption of its reaction entry, the five numbered captions T1 to
// T5 in order, which of them are visible, and whether the process entry TP is both shown and
// enabled.
struct ClassExpectation {
    int phaseR;
    const char* reactionChecked;
    std::vector<std::string> captions;  // T1..T5 as shown
    std::vector<int> shown;             // visible numbered entries
    bool processEnabled;
};

// The reactor-type menu of each class, written out by hand.
const ClassExpectation kClasses[] = {
    {1, "&Gas Homogeneous", {"Plug Flow", "CSTR", "Batch", "", ""}, {1, 2, 3}, false},
    {2, "&Liquid Homogeneous", {"Plug Flow", "CSTR", "Batch", "", ""}, {1, 2, 3}, false},
    {3, "&Catalytic Gas", {"Fixed-Bed", "Fluidized-Bed", "", "", ""}, {1, 2}, true},
    {4, "&Catalytic Liquid", {"Fixed-Bed", "Fluidized-Bed", "", "", ""}, {1, 2}, true},
    {5, "&Gas-Liquid", {"CSTR", "Packed-Column", "", "", ""}, {1, 2}, false},
    {6, "Catalytic Gas-Liquid",
     {"Trickle-Bed", "Fixed Bubble-Bed", "CSTR Slurry", "Semi-Batch Slurry", "3-Phase Fluidized-Bed"},
     {1, 2, 3, 4, 5},
     false},
};

// Listed in order, so kNumbered[k] is entry T(k+1); the loops read only the first five, and T6 is
// checked on its own.
const TypeEntry kNumbered[] = {TypeEntry::T1, TypeEntry::T2, TypeEntry::T3, TypeEntry::T4,
                               TypeEntry::T5, TypeEntry::T6};

// Each test starts from the start-up values, so no selection made by an earlier test carries over.
CaseData StartedCase() {
    CaseData c;
    SetStartupValues(c);
    return c;
}

// For each class, selecting it must check only its own reaction entry, set the five captions and
// their visibility, and reset the type to the first one with T1 checked.
TEST(MenuState, EveryClassShowsItsReactorTypes) {
    for (const auto& x : kClasses) {
        SCOPED_TRACE("Phase_R " + std::to_string(x.phaseR));
        CaseData c = StartedCase();
        MenuState m = InitialMenuState();
        SelectReactionClass(c, m, x.phaseR);

        // reactionChecked is read from 1 to 6, one slot per class number; slot 0 is never
        // examined.
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(m.reactionChecked[k], k == x.phaseR) << "reaction entry " << k;
        EXPECT_EQ(ReactionEntryCaption(x.phaseR), x.reactionChecked);
        for (int k = 0; k < 5; ++k) {
            const MenuEntryState& e = m.Entry(kNumbered[k]);
            bool shown = false;
            // T(k+1) should be visible exactly when k+1 appears in the row's shown list; for
            // example, class 3 lists 1 and 2, so T3 to T5 stay hidden.
            for (int s : x.shown) shown = shown || s == k + 1;
            EXPECT_EQ(e.caption, x.captions[k]) << "T" << k + 1;
            EXPECT_EQ(e.visible, shown) << "T" << k + 1;
        }
        EXPECT_FALSE(m.Entry(TypeEntry::T6).visible);
        // Only the catalytic classes have a process entry; the others show none.
        EXPECT_EQ(m.Entry(TypeEntry::TP).visible, x.processEnabled);
        EXPECT_EQ(m.Entry(TypeEntry::TP).enabled, x.processEnabled);
        // A class choice always lands on the first type.
        EXPECT_EQ(c.rec_type, 1);
        EXPECT_TRUE(m.Entry(TypeEntry::T1).checked);
        EXPECT_FALSE(m.Entry(TypeEntry::TP).checked);
    }
}

// The process entry starts as the sulfuric-acid caption, becomes "Alkylation" under class 4 and
// returns to the sulfuric-acid caption under class 3. A homogeneous class in between hides and
// disables it.
TEST(MenuState, ProcessEntryCaptionFollowsTheCatalyticClasses) {
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    EXPECT_EQ(m.Entry(TypeEntry::TP).caption, "Sulfuric Acid Production");

    SelectReactionClass(c, m, 4);
    EXPECT_EQ(m.Entry(TypeEntry::TP).caption, "Alkylation");
    EXPECT_TRUE(m.Entry(TypeEntry::TP).enabled);

    // Back to a homogeneous class: no greyed "Alkylation" (or sulfuric-acid) entry left over.
    SelectReactionClass(c, m, 1);
    EXPECT_FALSE(m.Entry(TypeEntry::TP).enabled);
    EXPECT_FALSE(m.Entry(TypeEntry::TP).visible);

    SelectReactionClass(c, m, 3);
    EXPECT_EQ(m.Entry(TypeEntry::TP).caption, "Sulfuric Acid Production");
}

// Class 5 leaves whatever caption T6 already had, while class 6 clears it; the planted text shows
// which selection touched it.
TEST(MenuState, GasLiquidKeepsTheSixthCaption) {
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    m.Entry(TypeEntry::T6).caption = "left over";
    SelectReactionClass(c, m, 5);
    EXPECT_EQ(m.Entry(TypeEntry::T6).caption, "left over");
    SelectReactionClass(c, m, 6);
    EXPECT_EQ(m.Entry(TypeEntry::T6).caption, "");
}

// Maps each selectable entry to the rec_type it sets: TP sets 12 and T1 to T5 set 1 to 5. After
// each selection exactly that entry is checked; T6 is skipped in the loop.
TEST(MenuState, TypeSelectionChecksItsEntry) {
    struct Case {
        TypeEntry entry;
        int recType;
    };
    const Case cases[] = {{TypeEntry::T1, 1}, {TypeEntry::TP, 12}, {TypeEntry::T2, 2},
                          {TypeEntry::T3, 3}, {TypeEntry::T4, 4},  {TypeEntry::T5, 5}};
    for (const auto& x : cases) {
        CaseData c = StartedCase();
        MenuState m = InitialMenuState();
        SelectReactionClass(c, m, 6);
        SelectReactorType(c, m, x.entry);
        EXPECT_EQ(c.rec_type, x.recType);
        for (int k = 0; k < kTypeEntryCount; ++k) {
            const auto e = static_cast<TypeEntry>(k);
            if (e == TypeEntry::T6) continue;
            EXPECT_EQ(m.Entry(e).checked, e == x.entry) << "entry " << k << " for rec_type " << x.recType;
        }
    }
}

// In every class, choosing T2 turns both non-isothermal energy models into kIsothermal and sets
// rec_type to 2.
TEST(MenuState, SecondTypeMakesTheCaseIsothermal) {
    for (int phaseR = 1; phaseR <= 6; ++phaseR) {
        for (int16_t energy : {kNonIsothermal, kNonAdiabatic}) {
            CaseData c = StartedCase();
            MenuState m = InitialMenuState();
            SelectReactionClass(c, m, phaseR);
            c.EnergyModel = energy;
            SelectReactorType(c, m, TypeEntry::T2);
            EXPECT_EQ(c.EnergyModel, kIsothermal) << "Phase_R " << phaseR;
            EXPECT_EQ(c.rec_type, 2);
        }
    }
    // Other types leave the energy model alone.
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    c.EnergyModel = kNonAdiabatic;
    SelectReactorType(c, m, TypeEntry::T3);
    SelectReactorType(c, m, TypeEntry::T1);
    EXPECT_EQ(c.EnergyModel, kNonAdiabatic);
}

// A stored rec_type of 0 is corrected to 1 by Reaction1_SetUP, and T1 is checked to match.
TEST(MenuState, ZeroReactorTypeBecomesTheFirst) {
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    c.Phase_R = 3;
    c.rec_type = 0;
    Reaction1_SetUP(c, m);
    EXPECT_EQ(c.rec_type, 1);
    EXPECT_TRUE(m.Entry(TypeEntry::T1).checked);
}

// Phase_R 9 and rec_type 7 match no entry. The copy taken before shows that Reaction1_SetUP then
// keeps every caption, visibility and enabled flag, and only clears the checks.
TEST(MenuState, UnknownValuesCheckNothingAndKeepTheEntries) {
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    SelectReactionClass(c, m, 6);
    const MenuState before = m;

    c.Phase_R = 9;
    c.rec_type = 7;
    Reaction1_SetUP(c, m);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(m.reactionChecked[k]);
    for (int k = 0; k < kTypeEntryCount; ++k) {
        const auto e = static_cast<TypeEntry>(k);
        EXPECT_EQ(m.Entry(e).caption, before.Entry(e).caption);
        EXPECT_EQ(m.Entry(e).visible, before.Entry(e).visible);
        EXPECT_EQ(m.Entry(e).enabled, before.Entry(e).enabled);
        EXPECT_FALSE(m.Entry(e).checked);
    }
}

// The caption reads DataType by value rather than by its stored form: the integer 2 and the real
// 2.0 both give "Part.Press", while 1 and a non-numeric text both give "Conc.".
TEST(MenuState, VariableCaptionFollowsTheDataType) {
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    c.DataType = Tagged(2);
    Reaction1_SetUP(c, m);
    EXPECT_EQ(m.variableCaption, "Part.Press");
    c.DataType = Tagged(2.0);
    Reaction1_SetUP(c, m);
    EXPECT_EQ(m.variableCaption, "Part.Press");
    c.DataType = Tagged(1);
    Reaction1_SetUP(c, m);
    EXPECT_EQ(m.variableCaption, "Conc.");
    c.DataType = Tagged("not a number");  // never a reason to fail
    Reaction1_SetUP(c, m);
    EXPECT_EQ(m.variableCaption, "Conc.");
}

// modeChecked is indexed by mode number, and selecting a mode moves the check to it. Modes 1 and 2
// keep the type menu visible, while mode 3 hides it.
TEST(MenuState, ModeChecksItsEntryAndTheLastTwoHideTheTypeMenu) {
    CaseData c = StartedCase();
    MenuState m = InitialMenuState();
    Reaction1_SetUP(c, m);
    EXPECT_TRUE(m.modeChecked[1]);
    EXPECT_TRUE(m.typeMenuVisible);
    SelectMode(c, m, 2);
    EXPECT_FALSE(m.modeChecked[1]);
    EXPECT_TRUE(m.modeChecked[2]);
    EXPECT_TRUE(m.typeMenuVisible);
    SelectMode(c, m, 3);
    EXPECT_TRUE(m.modeChecked[3]);
    EXPECT_FALSE(m.typeMenuVisible);
}

}  // namespace
}  // namespace rf
