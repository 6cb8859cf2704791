#pragma once
// OPTIONS, "GLOBAL OPTIONS": the case-wide settings every other screen and model depends
// on (counts, inlet state, increments, energy/flow model, data type, flow direction).
// Every field stores into the case as it changes; EXIT (and the close box) refuse to
// close while the counts are out of bounds, correcting one count per attempt.  "System
// Units" chooses the units of the result views; every input screen stays English.

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/screen_support.h"
#include "screens/screens_a_support.h"

namespace rfapp {

class GlobalOptionsScreen : public ScreenWindow {
    Q_OBJECT
public:
    GlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }

    // Chooses "ISOTHERMAL" in the energy list, which stores EnergyModel = -1.
    void SelectIsothermalEntry();

    // What choosing the second reactor type does through this screen: on an open screen
    // it picks "ISOTHERMAL"; otherwise the screen is loaded without being shown (its
    // opening rules apply to the case), "ISOTHERMAL" is picked, and it is discarded.
    static void SelectIsothermal(rf::CaseData& c);

    // The EXIT checks: false (after one message and one correction) while a count is bad.
    bool CountsAcceptable();

    // The "System Units" list shows the case's UnitSystem again (changed elsewhere, from the
    // View menu); showing it stores nothing.
    void ShowUnitSystem();

signals:
    // The person picked the other entry of "System Units": UnitSystem is now `unitSystem`.
    void UnitSystemChosen(int unitSystem);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void FillFromCase();
    void SelectEnergy(int index);
    void SelectFlowModel(int index);
    void ChooseDataType(int code);
    void ChooseFlowDirection(int code);

    rf::CaseData& c_;
    rf::Messages& ui_;

    QLabel* nrCaption_ = nullptr;
    QLabel* ncCaption_ = nullptr;
    QLabel* tempCaption_ = nullptr;
    QLabel* pressCaption_ = nullptr;
    QLabel* incCaption_ = nullptr;
    QLabel* energyCaption_ = nullptr;
    QLabel* flowModelCaption_ = nullptr;
    QLabel* unitsCaption_ = nullptr;
    QLabel* unitsNote_ = nullptr;
    CaseField* nr_ = nullptr;
    CaseField* nc_ = nullptr;
    CaseField* temp_ = nullptr;
    CaseField* press_ = nullptr;
    CaseField* increments_ = nullptr;
    QComboBox* energy_ = nullptr;
    QComboBox* flowModel_ = nullptr;
    QComboBox* units_ = nullptr;
    QGroupBox* dataTypeBox_ = nullptr;
    QButtonGroup* dataType_ = nullptr;
    QGroupBox* flowDirectionBox_ = nullptr;
    QButtonGroup* flowDirection_ = nullptr;
    QPushButton* exit_ = nullptr;
};

}  // namespace rfapp
