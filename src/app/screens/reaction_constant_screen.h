#pragma once
// REac_CONS, "REACTION CONSTANT": per reaction the Arrhenius pairs of the forward rate
// constant (RK0, ERK) and of the equilibrium constant (EQ0, EEQ), ten reactions per page.

#include <QLabel>

#include <array>

#include "case/case_data.h"
#include "case/messages.h"
#include "run/model_table.h"
#include "screens/screen_support.h"
#include "screens/screens_a_support.h"

namespace rfapp {

class ReactionConstantScreen : public ScreenWindow {
    Q_OBJECT
public:
    ReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }
    int Page() const { return page_; }

    // The units note for a unit system (two lines for English units).
    static QString UnitsNote(std::int16_t unitSystem, rf::RateConstantBasis basis);

private:
    struct Row {
        QLabel* kLabel;
        CaseField* rk0;
        CaseField* erk;
        QLabel* keLabel;
        CaseField* eq0;
        CaseField* eeq;
    };
    void BuildWidgets();
    void Fill();

    rf::CaseData& c_;
    rf::Messages& ui_;
    int page_ = 0;
    std::array<Row, 10> rows_{};
    QLabel* note_ = nullptr;
};

}  // namespace rfapp
