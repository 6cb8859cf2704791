#include "screens/feed_screen.h"

#include <QKeyEvent>

#include <algorithm>

#include "case/component_names.h"

namespace rfapp {
namespace {

// Geometry, twips.  The gas column widens the window; EXIT and the spin button keep their
// place at the lower right.
constexpr int kNarrowWidth = 4500;
constexpr int kWideWidth = 7530;
constexpr int kHeight = 4800;
constexpr int kRowTop = 600, kRowPitch = 330, kRowHeight = 300;
constexpr int kLabelLeft = 120, kLabelWidth = 1080;
constexpr int kFirstLeft = 1250;
constexpr int kNarrowFirstWidth = 1850, kWideFirstWidth = 2300;
constexpr int kSecondLeft = 3700, kSecondWidth = 2400;
constexpr int kExitLeft = 3200, kSpinLeft = 3700;  // narrow window
constexpr int kExitTop = 4080, kExitWidth = 495, kExitHeight = 450;
constexpr int kSpinTop = 3930, kSpinWidth = 360, kSpinHeight = 600;
constexpr int kHeadingTop = 90, kHeadingHeight = 450;

QString FirstHeading(const rf::CaseData& c) {
    if (c.Phase_R == 5 || c.Phase_R == 6) return "Liq.Phase Conc.(Lbmol/ft3)";
    if (TaggedHolds(c.DataType, 2) || (c.Phase_R == 3 && c.rec_type == 12))
        return "Partial Pressure(Psia)";
    return " Conc.(lbmol/ft3)";
}

QString SecondHeading(const rf::CaseData& c) {
    return c.Phase_R == 5 ? "Gas Phase Partial Pressure (Psia)" : "Gas Phase Conc.( Lbmol/FT3)";
}

// A zero feed leaves its field empty.
QString FeedText(float v) { return v == 0.0f ? QString() : GeneralText(v); }

}  // namespace

FeedScreen::FeedScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("FEED CONDITIONS", parent), c_(c), ui_(ui) {
    setObjectName("Feed");
    gasColumn_ = c_.Phase_R == 5 || c_.Phase_R == 6;
    BuildLayout();
    page_ = 0;
    Fill();
}

void FeedScreen::BuildLayout() {
    const int shift = gasColumn_ ? kWideWidth - kNarrowWidth : 0;
    const int firstWidth = gasColumn_ ? kWideFirstWidth : kNarrowFirstWidth;
    setFixedSize(Twips(gasColumn_ ? kWideWidth : kNarrowWidth, this), Twips(kHeight, this));

    auto* componentHeading = MakeCaption(this, "Component", kLabelLeft, kHeadingTop, kLabelWidth,
                                         kHeadingHeight, "componentHeading");
    firstHeading_ = MakeCaption(this, FirstHeading(c_), kFirstLeft, kHeadingTop, firstWidth,
                                kHeadingHeight, "firstHeading");
    secondHeading_ = MakeCaption(this, SecondHeading(c_), kSecondLeft, kHeadingTop, kSecondWidth,
                                 kHeadingHeight, "secondHeading");
    for (QLabel* heading : {componentHeading, firstHeading_, secondHeading_})
        heading->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    secondHeading_->setVisible(gasColumn_);

    for (int row = 0; row < kRows; ++row) {
        const int top = kRowTop + row * kRowPitch;
        labels_[row] = MakeCaption(this, {}, kLabelLeft, top, kLabelWidth, kRowHeight,
                                   QString("componentLabel%1").arg(row));
        first_[row] = MakeNumberField(this, QString("firstValue%1").arg(row), kFirstLeft, top,
                                      firstWidth, kRowHeight);
        second_[row] = MakeNumberField(this, QString("secondValue%1").arg(row), kSecondLeft, top,
                                       kSecondWidth, kRowHeight);
        second_[row]->setVisible(gasColumn_);
        connect(first_[row], &QLineEdit::textChanged, this, [this, row] { StoreFirst(row); });
        connect(second_[row], &QLineEdit::textChanged, this, [this, row] { StoreSecond(row); });
    }

    exit_ = new QPushButton("EXIT", this);
    exit_->setObjectName("exitButton");
    exit_->setDefault(true);
    PlaceTwips(exit_, kExitLeft + shift, kExitTop, kExitWidth, kExitHeight);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);

    spin_ = new SpinButton(Qt::Vertical, this);
    spin_->setObjectName("pageSpin");
    PlaceTwips(spin_, kSpinLeft + shift, kSpinTop, kSpinWidth, kSpinHeight);
    connect(spin_, &SpinButton::Up, this, &FeedScreen::PageUp);
    connect(spin_, &SpinButton::Down, this, &FeedScreen::PageDown);
}

// Shows the page and, as filling a field counts as a change, stores each shown value back.
void FeedScreen::Fill() {
    for (int row = 0; row < kRows; ++row) {
        const int j = ComponentOfRow(row);
        ShowComponentName(labels_[row], j);
        ShowText(first_[row], FeedText(c_.FeedConc(j, 0)));
        StoreFirst(row);
        if (gasColumn_) {
            ShowText(second_[row], FeedText(c_.FeedConc(j, 1)));
            StoreSecond(row);
        }
    }
}

// The name typed for the component (its letter without one), cut to the label's width
// where it is longer; the tooltip gives letter and whole name.
void FeedScreen::ShowComponentName(QLabel* label, int j) {
    const QString letter = QString::fromStdString(rf::ComponentLetter(c_, j));
    const QString name = QString::fromStdString(rf::ComponentShownName(c_, j, std::max<int>(c_.Nc, 0)));
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, Twips(kLabelWidth, this)));
    const QString typed = QString::fromStdString(rf::TypedComponentName(c_, j));
    label->setToolTip(typed.isEmpty() ? QString() : letter + ": " + typed);
}

void FeedScreen::StoreFirst(int row) {
    if (auto v = ReadTypedNumber(first_[row], ui_, FieldWidth::Bits32))
        c_.FeedConc(ComponentOfRow(row), 0) = static_cast<float>(*v);
}

void FeedScreen::StoreSecond(int row) {
    if (auto v = ReadTypedNumber(second_[row], ui_, FieldWidth::Bits32))
        c_.FeedConc(ComponentOfRow(row), 1) = static_cast<float>(*v);
}

void FeedScreen::PageDown() {
    page_ = page_ + 1 >= kPages ? 0 : page_ + 1;
    Fill();
}

void FeedScreen::PageUp() {
    if (page_ == 0) return;
    --page_;
    Fill();
}

void FeedScreen::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            exit_->click();
            return;
        default:
            ScreenWindow::keyPressEvent(e);
    }
}

}  // namespace rfapp
