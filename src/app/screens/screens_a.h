#pragma once
// Openers of the options, properties, stoichiometry, rate-law and reaction-constant
// screens.  Each shows the screen for the case (bringing it forward when it is already
// open) and returns the window.  Screens are modeless and delete themselves on close.

#include <QWidget>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp {

// "GLOBAL OPTIONS".
QWidget* OpenGlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
// "REACTANT PROPERTIES".
QWidget* OpenComponentScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
// "REACTIONS" (the stoichiometry entry screen; its DISPLAY button opens the equations).
QWidget* OpenStoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
// "REACTION RATE 1" (the rate-law screen of every case without built-in kinetics; its
// "Rate Options" button opens "REACTION RATE 3").
QWidget* OpenRateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
// "REACTION RATE 3" on its own.
QWidget* OpenRateOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
// "REACTION CONSTANT".
QWidget* OpenReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);

// Choosing the second reactor type makes the case isothermal through the options
// screen's energy list: an open options screen shows "ISOTHERMAL"; otherwise the screen
// is loaded unseen (its opening rules apply to the case) and EnergyModel becomes -1.
void SelectIsothermalEnergyModel(rf::CaseData& c);

}  // namespace rfapp
