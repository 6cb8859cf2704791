#include "screen_launcher.h"

#include "screens/screens_a.h"
#include "screens/screens_b.h"

namespace rfapp::launch {

QWidget* OpenGlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenGlobalOptionsScreen(c, ui, parent);
}

QWidget* OpenPhysicalPropertiesScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenComponentScreen(c, ui, parent);
}

QWidget* OpenStoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenStoichiometryScreen(c, ui, parent);
}

QWidget* OpenAlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenAlkylationReactionsScreen(c, ui, parent);
}

QWidget* OpenRateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenRateLawScreen(c, ui, parent);
}

QWidget* OpenSulfuricAcidRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenSulfuricRateScreen(c, ui, parent);
}

QWidget* OpenAlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenAlkylationRateScreen(c, ui, parent);
}

QWidget* OpenReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenReactionConstantScreen(c, ui, parent);
}

QWidget* OpenReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return rfapp::OpenReactorSpecScreen(c, ui, parent);
}

void MakeCaseIsothermal(rf::CaseData& c) { rfapp::SelectIsothermalEnergyModel(c); }

}  // namespace rfapp::launch
