#include "screens/screens_a.h"

#include "screens/component_screen.h"
#include "screens/global_options_screen.h"
#include "screens/rate_law_screens.h"
#include "screens/reaction_constant_screen.h"
#include "screens/screens_a_support.h"
#include "screens/stoichiometry_screens.h"

namespace rfapp {

QWidget* OpenGlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<GlobalOptionsScreen>(c, ui, parent);
}

QWidget* OpenComponentScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<ComponentScreen>(c, ui, parent);
}

QWidget* OpenStoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<StoichiometryScreen>(c, ui, parent);
}

QWidget* OpenRateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<RateLawScreen>(c, ui, parent);
}

QWidget* OpenRateOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<RateOptionsScreen>(c, ui, parent);
}

QWidget* OpenReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<ReactionConstantScreen>(c, ui, parent);
}

void SelectIsothermalEnergyModel(rf::CaseData& c) { GlobalOptionsScreen::SelectIsothermal(c); }

}  // namespace rfapp
