#pragma once
// The input screens the main window opens, one function per screen: the one place that
// ties the toolbar to the screens.  Each opens its screen as a modeless window over
// `parent` (or brings an open one forward) and returns it.

#include <QWidget>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp::launch {

QWidget* OpenGlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);       // "GLOBAL OPTIONS"
QWidget* OpenPhysicalPropertiesScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);  // "REACTANT PROPERTIES"
QWidget* OpenStoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);       // "REACTIONS"
QWidget* OpenAlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenRateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);             // "REACTION RATE 1"
QWidget* OpenSulfuricAcidRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenAlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);    // "REACTION CONSTANT"
QWidget* OpenReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);         // the reactor data hub

// The second reactor type picks "ISOTHERMAL" on the global options screen: an open
// screen shows it, otherwise the screen is loaded unseen; EnergyModel becomes -1.
void MakeCaseIsothermal(rf::CaseData& c);

}  // namespace rfapp::launch
