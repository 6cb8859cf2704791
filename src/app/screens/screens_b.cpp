#include "screens/screens_b.h"

#include "screens/feed_screen.h"
#include "screens/process_rate_screens.h"
#include "screens/reactor_spec_screen.h"
#include "screens/transfer_data_screens.h"

namespace rfapp {

QWidget* OpenReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<ReactorSpecScreen>(c, ui, parent);
}
QWidget* OpenFeedScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<FeedScreen>(c, ui, parent);
}
QWidget* OpenCatalystScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<CatalystScreen>(c, ui, parent);
}
QWidget* OpenHeatTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<HeatTransferScreen>(c, ui, parent);
}
QWidget* OpenMassTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<MassTransferScreen>(c, ui, parent);
}
QWidget* OpenSulfuricRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<SulfuricRateScreen>(c, ui, parent);
}
QWidget* OpenAlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<AlkylationRateScreen>(c, ui, parent);
}
QWidget* OpenAlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return ShowScreen<AlkylationReactionsScreen>(c, ui, parent);
}

}  // namespace rfapp
