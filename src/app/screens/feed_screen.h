#pragma once
// FEED CONDITIONS: the feed value of every component, twelve components a page, and for
// gas-liquid and three-phase reactors a second value per component for the gas feed.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/screen_fields_b.h"
#include "screens/screens_a_support.h"
#include "screens/screen_support.h"

namespace rfapp {

class FeedScreen : public ScreenWindow {
    Q_OBJECT
public:
    static constexpr int kRows = 12;
    static constexpr int kPages = 3;

    FeedScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    int Page() const { return page_; }
    bool HasGasColumn() const { return gasColumn_; }

    // Spin button arrows: down shows the next page (after the last, the first again),
    // up the previous one (nothing on the first page).
    void PageDown();
    void PageUp();

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Enter and Escape press EXIT

private:
    int ComponentOfRow(int row) const { return kRows * page_ + row + 1; }
    void BuildLayout();
    void Fill();
    void ShowComponentName(QLabel* label, int j);
    void StoreFirst(int row);
    void StoreSecond(int row);

    rf::CaseData& c_;
    rf::Messages& ui_;
    int page_ = 0;
    bool gasColumn_ = false;
    std::array<QLabel*, kRows> labels_{};
    std::array<QLineEdit*, kRows> first_{};
    std::array<QLineEdit*, kRows> second_{};
    QLabel* firstHeading_ = nullptr;
    QLabel* secondHeading_ = nullptr;
    QPushButton* exit_ = nullptr;
    SpinButton* spin_ = nullptr;
};

}  // namespace rfapp
