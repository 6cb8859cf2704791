#pragma once
// STIO1, "REACTIONS": the stoichiometric coefficients as a matrix of ten reactions by
// twelve components per page; and STIOCH, "REACTION STOICHIOMETRY": the reactions
// written out as equations, ten per page.  Only the page numbers live in the screens.

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/screen_support.h"
#include "screens/screens_a_support.h"

namespace rfapp {

// Reaction i written out: " 1)  2A +  3B ---->  3C +  1D"; empty when Nc <= 0.
// A component count beyond the slots raises run-time error 9.
std::string StoichiometryLine(const rf::CaseData& c, int i);

class StoichiometryDisplayScreen;

class StoichiometryScreen : public ScreenWindow {
    Q_OBJECT
public:
    StoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }
    int ReactionPage() const { return reactionPage_; }
    int ComponentPage() const { return componentPage_; }
    // Opens the display screen, or brings it forward when it is open.
    StoichiometryDisplayScreen* ShowDisplay();
    StoichiometryDisplayScreen* Display() const { return display_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void Fill();

    rf::CaseData& c_;
    rf::Messages& ui_;
    int reactionPage_ = 0;
    int componentPage_ = 0;
    std::array<QLabel*, 10> rowCaptions_{};
    std::array<QLabel*, 12> columnHeadings_{};
    std::array<std::array<CaseField*, 12>, 10> fields_{};
    QPointer<StoichiometryDisplayScreen> display_;
};

class StoichiometryDisplayScreen : public ScreenWindow {
    Q_OBJECT
public:
    StoichiometryDisplayScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }
    int Page() const { return page_; }
    QString LineText(int k) const;  // k = 0..9

private:
    void BuildLines();

    rf::CaseData& c_;
    rf::Messages& ui_;
    int page_ = 0;
    std::array<QLabel*, 10> lines_{};
};

}  // namespace rfapp
