#pragma once
// The input screens the toolbar opens, one function per screen.  Each opens its screen
// as a modeless window over `parent` and returns it.  Screens that are not built yet
// open an empty window under their own title.

#include <QWidget>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp {

QWidget* OpenGlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenPhysicalPropertiesScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenStoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenAlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenRateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenSulfuricAcidRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenAlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);
QWidget* OpenReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent);

}  // namespace rfapp
