#include "screens/screens_b.h"

#include <QApplication>
#include <QVariant>

#include <optional>

#include "screens/feed_screen.h"
#include "screens/process_rate_screens.h"
#include "screens/reactor_spec_screen.h"
#include "screens/transfer_data_screens.h"

namespace rfapp {
namespace {

constexpr const char* kCaseProperty = "rfCase";

// Shows a fresh Screen in place of an open one of the same kind for the same case.
template <class Screen>
QWidget* OpenSingle(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    const QVariant caseTag = QVariant::fromValue(static_cast<void*>(&c));
    std::optional<QPoint> place;
    auto* fresh = new Screen(c, ui, parent);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == fresh || w->objectName() != fresh->objectName() || !w->isVisible()) continue;
        if (w->property(kCaseProperty) != caseTag) continue;
        place = w->pos();
        w->close();  // deleted on close
    }
    fresh->setProperty(kCaseProperty, caseTag);
    if (place) fresh->move(*place);
    fresh->show();
    fresh->raise();
    fresh->activateWindow();
    return fresh;
}

}  // namespace

QWidget* OpenReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<ReactorSpecScreen>(c, ui, parent);
}
QWidget* OpenFeedScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<FeedScreen>(c, ui, parent);
}
QWidget* OpenCatalystScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<CatalystScreen>(c, ui, parent);
}
QWidget* OpenHeatTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<HeatTransferScreen>(c, ui, parent);
}
QWidget* OpenMassTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<MassTransferScreen>(c, ui, parent);
}
QWidget* OpenSulfuricRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<SulfuricRateScreen>(c, ui, parent);
}
QWidget* OpenAlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<AlkylationRateScreen>(c, ui, parent);
}
QWidget* OpenAlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    return OpenSingle<AlkylationReactionsScreen>(c, ui, parent);
}

}  // namespace rfapp
