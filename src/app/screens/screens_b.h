#pragma once
// Openers of the reactor-side input screens: the Reactor Spec. hub and the screens
// it opens (feed, catalyst, heat transfer, mass transfer), and the fixed rate-law screens
// of the sulfuric-acid and alkylation processes.
//
// Each opener shows the screen as a modeless window built from the case as it stands now.
// A screen of the same kind that is already open for this case is closed first and the new
// one takes its place, so a screen never shows a layout that no longer fits the case.
// Returns the window shown (deleted when the person closes it).

#include <QWidget>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp {

QWidget* OpenReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
QWidget* OpenFeedScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
QWidget* OpenCatalystScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
QWidget* OpenHeatTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
QWidget* OpenMassTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

QWidget* OpenSulfuricRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
QWidget* OpenAlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
QWidget* OpenAlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui,
                                       QWidget* parent = nullptr);

}  // namespace rfapp
