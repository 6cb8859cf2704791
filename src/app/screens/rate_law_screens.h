#pragma once
// RATE1, "REACTION RATE 1": the power-law rate expression of each reaction, built from
// the stoichiometric coefficients, with a small exponent field for the order of every
// participating component; and RATE3, "REACTION RATE 3": per reaction the key component,
// the heat of reaction and the enhancement or effectiveness factor.  Ten reactions per
// page; only the page numbers live in the screens.

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <array>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "numeric/arrays.h"
#include "screens/screen_support.h"
#include "screens/screens_a_support.h"

namespace rfapp {

// Name of component j in the rate expression: "Pa".."Pz", "Pa1".."Pc4" with partial
// pressures (DataType = 2), "Ca".."Cc4" otherwise.
std::string RateLawName(const rf::CaseData& c, int j);

// Reaction i of page `page` written out, with the component of each order field in the
// order they appear and where its name ends in the text (the field sits after it).
struct RateLawLine {
    std::string text;
    struct OrderField {
        int component;
        std::size_t nameEnd;  // characters of `text` up to the end of the component's name
    };
    std::vector<OrderField> fields;
};
RateLawLine BuildRateLawLine(const rf::CaseData& c, int i, int page);

class RateLawScreen : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr int kOrderFields = 36;  // per line, one per component

    RateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }
    int Page() const { return page_; }
    QString LineText(int k) const;              // k = 1..10
    CaseField* OrderField(int k, int j) const;  // k = 1..10, j = 1..36

private:
    void BuildWidgets();
    void BuildLines();

    rf::CaseData& c_;
    rf::Messages& ui_;
    int page_ = 0;
    QWidget* canvas_ = nullptr;
    QFont lineFont_;
    QFont orderFont_;
    std::array<QLabel*, 10> lines_{};
    // Bounds-checked by component, so a count past 36 is reported rather than followed.
    std::array<rf::Arr1<CaseField*, 1, kOrderFields>, 10> orderFields_{};
};

class RateOptionsScreen : public ScreenWindow {
    Q_OBJECT
public:
    RateOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    rf::CaseData& Case() const { return c_; }
    int Page() const { return page_; }
    // Current width of the window in twips (4500, 6000 or 7380).
    int WidthTwips() const { return widthTwips_; }

private:
    void BuildWidgets();
    void Fill();
    void FillKey(int k, int i);
    void Place(int widthTwips);
    bool ReadKey(int k, const QString& text);
    bool ShowsEffectiveness() const;

    rf::CaseData& c_;
    rf::Messages& ui_;
    int page_ = 0;
    int widthTwips_ = 4500;
    QLabel* numberHeading_ = nullptr;
    QLabel* keyHeading_ = nullptr;
    QLabel* heatHeading_ = nullptr;
    QLabel* factorHeading_ = nullptr;
    QLabel* hint_ = nullptr;
    std::array<QLabel*, 10> numbers_{};
    std::array<CaseField*, 10> keys_{};
    std::array<CaseField*, 10> heats_{};
    std::array<CaseField*, 10> factors_{};
    SpinButton* spin_ = nullptr;
    QPushButton* exit_ = nullptr;
};

}  // namespace rfapp
