#pragma once
// The Reactor Spec. screen: the reactor's size and throughput, and the hub whose picture
// buttons open the feed, catalyst, heat-transfer and mass-transfer screens.

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <array>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/reactor_spec_layout.h"
#include "screens/screen_support.h"

namespace rfapp {

class ReactorSpecScreen : public ScreenWindow {
    Q_OBJECT
public:
    ReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

private:
    void BuildFields();
    void BuildVesselOptions();
    void BuildPictureButtons();
    void Fill();
    void Store(int field);
    void StoreVessel(const char* letter);

    rf::CaseData& c_;
    rf::Messages& ui_;
    ReactorSpecLayout layout_;  // chosen when the screen opens
    QLabel* title_ = nullptr;
    std::array<QLabel*, 4> captions_{};
    std::array<QLineEdit*, 4> fields_{};
    QLabel* vesselCaption_ = nullptr;
    QButtonGroup* vessel_ = nullptr;
    std::array<QRadioButton*, 3> vesselOptions_{};
};

}  // namespace rfapp
