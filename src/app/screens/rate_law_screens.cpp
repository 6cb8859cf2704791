#include "screens/rate_law_screens.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "numeric/number_forms.h"

namespace rfapp {
namespace {

// Rate-law screen geometry, twips.
constexpr int kRateWidth = 9600;
constexpr int kRateHeight = 8200;
constexpr int kLineLeft = 60;
constexpr int kFirstLineTop = 300;
constexpr int kLinePitch = 650;
constexpr int kLineHeight = 300;
constexpr int kOrderWidth = 300;   // at least; wider when the font needs it
constexpr int kCanvasWidth = 15200;
constexpr double kLeastOrderPoints = 8;  // smaller exponents cannot be read

// Rate-options screen geometry, twips.
constexpr int kOptionsHeight = 5600;
constexpr int kNumberLeft = 100, kNumberWidth = 900;
constexpr int kKeyLeft = 1100, kKeyWidth = 1900;
constexpr int kHeatLeft = 3100, kHeatWidth = 1400;
constexpr int kFactorLeft = 4600, kFactorWidth = 1400;
constexpr int kHeadingTop = 20, kHeadingHeight = 670;
constexpr int kRowTop = 700, kRowPitch = 300, kRowHeight = 270;
constexpr int kHintTop = 3800, kHintHeight = 1600;
constexpr int kSpinTop = 3900, kExitTop = 4700;

const char* const kKeyHint =
    "For example, Enter -A if the reaction rate is per mole of diasappearance of comp. A. Heat of reaction is "
    "per mole of same referance component. Use standard value of heat of reaction (at 20 deg. C)";

bool IsSulfuricAcid(const rf::CaseData& c) { return c.Phase_R == 3 && c.rec_type == 12; }

// An order field is as wide as its text (at least a digit and its sign), but never reaches
// the next field of its line, whose room is kept in the property "room".
const char* const kRoom = "room";
void FitOrderField(QLineEdit* f) {
    const QFontMetrics m(f->font());
    const int wanted = std::max(m.horizontalAdvance(f->text()), m.horizontalAdvance(QStringLiteral("-0"))) + 4;
    const int room = f->property(kRoom).toInt();
    f->resize(room > 0 ? std::min(wanted, room) : wanted, f->height());
}

void PlaceTwips(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(Twips(x, w), Twips(y, w), Twips(width, w), Twips(height, w));
}

}  // namespace

std::string RateLawName(const rf::CaseData& c, int j) {
    std::string name = TaggedIs(c.DataType, 2) ? "P" : "C";
    for (char ch : rf::ComponentLabelFor(j)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

RateLawLine BuildRateLawLine(const rf::CaseData& c, int i, int /*page*/) {
    RateLawLine line;
    const std::string n = std::to_string(i);
    line.text = "r" + n + " = k" + n + "(";
    for (int j = 1; j <= c.Nc; ++j) {
        if (!(c.STIO(i, j) < 0)) continue;
        line.text += "  " + RateLawName(c, j);
        line.fields.push_back({j, line.text.size()});
    }
    bool firstProduct = true;
    for (int j = 1; j <= c.Nc; ++j) {
        if (!(c.STIO(i, j) > 0)) continue;
        if (firstProduct) {
            line.text += "       - 1/Ke" + n;
            firstProduct = false;
        }
        line.text += "    " + RateLawName(c, j);
        line.fields.push_back({j, line.text.size()});
    }
    line.text += " )";
    return line;
}

// ---- rate-law screen ----------------------------------------------------------------

RateLawScreen::RateLawScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTION RATE 1", parent), c_(c), ui_(ui) {
    setObjectName("RATE1");
    SetSizeTwips(kRateWidth, kRateHeight);
    BuildWidgets();
    BuildLines();
}

void RateLawScreen::BuildWidgets() {
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("Lines");
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);

    canvas_ = new QWidget;
    canvas_->setFixedSize(Twips(kCanvasWidth, this), Twips(kFirstLineTop + 10 * kLinePitch, this));
    // The expressions in the screen's own type; each order field sits after its
    // component's name, where the text puts it, in a type small enough to read as an
    // exponent and large enough to read.
    lineFont_ = font();
    orderFont_ = font();
    orderFont_.setPointSizeF(std::max(kLeastOrderPoints, 0.8 * lineFont_.pointSizeF()));
    for (int k = 1; k <= 10; ++k) {
        const int top = kFirstLineTop + (k - 1) * kLinePitch;
        auto* line = new QLabel(canvas_);
        line->setObjectName(QString("Line%1").arg(k));
        line->setTextFormat(Qt::PlainText);
        line->setFont(lineFont_);
        PlaceTwips(line, kLineLeft, top, kCanvasWidth - kLineLeft, kLineHeight);
        lines_[k - 1] = line;
        for (int j = 1; j <= kOrderFields; ++j) {
            // Borderless, small, in the window's colour: it reads as an exponent.
            auto* f = new CaseField(canvas_);
            f->setObjectName(QString("Order%1_%2").arg(k).arg(j));
            f->setFrame(false);
            f->setFont(orderFont_);
            f->setAutoFillBackground(false);
            QPalette pal = f->palette();
            pal.setColor(QPalette::Base, palette().color(QPalette::Window));
            f->setPalette(pal);
            f->setTextMargins(0, 0, 0, 0);
            f->resize(Twips(kOrderWidth, this), QFontMetrics(orderFont_).height() + 2);
            connect(f, &QLineEdit::textChanged, f, [f] { FitOrderField(f); });
            f->hide();
            f->SetStore([this, k, j](const QString& t) { return StoreFloat(ui_, t, c_.order(10 * page_ + k, j)); });
            orderFields_[k - 1](j) = f;
        }
    }
    scroll->setWidget(canvas_);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto* options = new QPushButton("Rate Options", this);
    options->setObjectName("RateOptions");
    auto* exitButton = new QPushButton("EXIT", this);
    exitButton->setObjectName("EXIT");
    auto* spin = new SpinButton(Qt::Vertical, this);
    spin->setObjectName("ReactionSpin");
    spin->setFixedSize(Twips(300, this), Twips(600, this));
    bottom->addStretch(1);
    bottom->addWidget(options);
    bottom->addWidget(exitButton);
    bottom->addWidget(spin);

    connect(options, &QPushButton::clicked, this, [this] { ShowScreen<RateOptionsScreen>(c_, ui_, parentWidget()); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(spin, &SpinButton::Down, this, [this] {
        page_ = NextPage(page_);
        BuildLines();
    });
    connect(spin, &SpinButton::Up, this, [this] {
        if (page_ == 0) return;
        page_ = PreviousPage(page_);
        BuildLines();
    });
}

void RateLawScreen::BuildLines() {
    // No order field of another reaction may stay in view.
    for (auto& row : orderFields_)
        for (int j = 1; j <= kOrderFields; ++j) row(j)->hide();
    for (QLabel* line : lines_) line->clear();

    const QFontMetrics lm(lineFont_);
    int widest = Twips(kCanvasWidth, this);
    GuardedUi(ui_, [&] {
        for (int k = 1; k <= 10; ++k) {
            const int i = 10 * page_ + k;
            const RateLawLine line = BuildRateLawLine(c_, i, page_);
            QLabel* label = lines_[k - 1];
            const QString text = Q(line.text);
            label->setText(text);
            label->resize(std::max(label->width(), lm.horizontalAdvance(text) + 8), label->height());
            widest = std::max(widest, label->x() + label->width());
            // Raised like an exponent: the field ends where the capitals begin, so it
            // covers no letter of the line.
            const int capsTop = label->y() + (label->height() - lm.height()) / 2 + lm.ascent() - lm.capHeight();
            auto nameEnd = [&](std::size_t at) {
                return label->x() + label->contentsMargins().left() +
                       lm.horizontalAdvance(text.left(static_cast<int>(at)));
            };
            // The orders are shown with the blank of the Str form before them: the field
            // starts that blank early, so the digits follow the name.
            const int blank = QFontMetrics(orderFont_).horizontalAdvance(QLatin1Char(' '));
            for (std::size_t n = 0; n < line.fields.size(); ++n) {
                const auto& of = line.fields[n];
                CaseField* f = orderFields_[k - 1](of.component);
                const int x = nameEnd(of.nameEnd) + 1 - blank;
                const int room = n + 1 < line.fields.size() ? nameEnd(line.fields[n + 1].nameEnd) - blank - x : 0;
                f->setProperty(kRoom, room);
                f->move(x, capsTop - f->height());
                f->show();
                f->Fill(Q(rf::StrForm(c_.order(i, of.component))));
                FitOrderField(f);
                widest = std::max(widest, f->x() + f->width());
            }
        }
    });
    canvas_->setFixedWidth(widest + Twips(kLineLeft, this));
}

QString RateLawScreen::LineText(int k) const { return lines_.at(k - 1)->text(); }

CaseField* RateLawScreen::OrderField(int k, int j) const {
    if (k < 1 || k > 10 || j < 1 || j > kOrderFields) return nullptr;
    return orderFields_[k - 1](j);
}

// ---- rate-options screen ------------------------------------------------------------

RateOptionsScreen::RateOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTION RATE 3", parent), c_(c), ui_(ui) {
    setObjectName("RATE3");
    BuildWidgets();
    Place(4500);
    Fill();
}

bool RateOptionsScreen::ShowsEffectiveness() const {
    const bool catalytic = (c_.Phase_R == 3 || c_.Phase_R == 4) && (c_.rec_type == 1 || c_.rec_type == 12);
    return catalytic || c_.Phase_R == 6;
}

void RateOptionsScreen::BuildWidgets() {
    auto heading = [this](const char* name, const char* text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        return l;
    };
    numberHeading_ = heading("NumberHeading", "Reaction       No       ");
    keyHeading_ = heading("KeyHeading", "Rate is per Mole of Component");
    heatHeading_ = heading("HeatHeading", "Heat of Reaction. Btu/Lbmol");
    factorHeading_ = heading("FactorHeading", "");

    for (int k = 1; k <= 10; ++k) {
        auto* n = new QLabel(this);
        n->setObjectName(QString("Number%1").arg(k));
        n->setAlignment(Qt::AlignCenter);
        numbers_[k - 1] = n;

        auto* key = new CaseField(this);
        key->setObjectName(QString("Key%1").arg(k));
        key->SetStore([this, k](const QString& t) { return ReadKey(k, t); });
        keys_[k - 1] = key;

        auto* heat = new CaseField(this);
        heat->setObjectName(QString("Heat%1").arg(k));
        heat->SetStore([this, k](const QString& t) {
            return StoreFloat(ui_, t, c_.HeatOfReaction(10 * page_ + k));
        });
        heats_[k - 1] = heat;

        auto* factor = new CaseField(this);
        factor->setObjectName(QString("Factor%1").arg(k));
        factor->SetStore([this, k](const QString& t) {
            const int i = 10 * page_ + k;
            if (c_.Phase_R == 5) return StoreDouble(ui_, t, c_.EnhFactor(i));
            if (ShowsEffectiveness()) return StoreFloat(ui_, t, c_.EffFactor(i));
            return true;
        });
        factors_[k - 1] = factor;
    }

    hint_ = new QLabel(kKeyHint, this);
    hint_->setObjectName("Hint");
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    spin_ = new SpinButton(Qt::Vertical, this);
    spin_->setObjectName("ReactionSpin");
    exit_ = new QPushButton("EXIT", this);
    exit_->setObjectName("EXIT");
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    connect(spin_, &SpinButton::Down, this, [this] {
        page_ = NextPage(page_);
        Fill();
    });
    connect(spin_, &SpinButton::Up, this, [this] {
        if (page_ == 0) return;
        page_ = PreviousPage(page_);
        Fill();
    });

    // Heat and factor columns stay hidden until the case asks for them.
    heatHeading_->hide();
    factorHeading_->hide();
    for (int k = 0; k < 10; ++k) {
        heats_[k]->hide();
        factors_[k]->hide();
    }
}

// Window width with the buttons where they belong for it: EXIT and the spin button sit
// to the right of the last column shown.
void RateOptionsScreen::Place(int widthTwips) {
    widthTwips_ = widthTwips;
    int exitLeft = 3200, spinLeft = 3600;
    if (widthTwips == 6000) exitLeft = 4500, spinLeft = 4600;
    if (widthTwips == 7380) exitLeft = 6060, spinLeft = 6360;
    setFixedSize(Twips(widthTwips, this), Twips(kOptionsHeight, this));

    PlaceTwips(numberHeading_, kNumberLeft, kHeadingTop, kNumberWidth, kHeadingHeight);
    PlaceTwips(keyHeading_, kKeyLeft, kHeadingTop, kKeyWidth, kHeadingHeight);
    PlaceTwips(heatHeading_, kHeatLeft, kHeadingTop, kHeatWidth, kHeadingHeight);
    PlaceTwips(factorHeading_, kFactorLeft, kHeadingTop, kFactorWidth, kHeadingHeight);
    for (int k = 0; k < 10; ++k) {
        const int top = kRowTop + k * kRowPitch;
        PlaceTwips(numbers_[k], kNumberLeft, top, kNumberWidth, kRowHeight);
        PlaceTwips(keys_[k], kKeyLeft, top, kKeyWidth, kRowHeight);
        PlaceTwips(heats_[k], kHeatLeft, top, kHeatWidth, kRowHeight);
        PlaceTwips(factors_[k], kFactorLeft, top, kFactorWidth, kRowHeight);
    }
    PlaceTwips(hint_, kNumberLeft, kHintTop, exitLeft - kNumberLeft - 150, kHintHeight);
    PlaceTwips(spin_, spinLeft, kSpinTop, 300, 600);
    PlaceTwips(exit_, exitLeft, kExitTop, 900, 400);
}

void RateOptionsScreen::Fill() {
    if (IsSulfuricAcid(c_)) {
        // The acid process is counted per mole of component A that disappears.
        c_.Lm_R(1) = -1;
        return;
    }
    int width = widthTwips_;
    if (c_.EnergyModel != rf::kIsothermal) {
        heatHeading_->show();
        for (CaseField* f : heats_) f->show();
        width = 6000;
    }
    if (c_.Phase_R == 5) {
        factorHeading_->setText("Enhancement Factor");
        factorHeading_->show();
        for (CaseField* f : factors_) f->show();
        width = 7380;
    } else if (ShowsEffectiveness()) {
        factorHeading_->setText("Effectiveness Factor");
        factorHeading_->show();
        for (CaseField* f : factors_) f->show();
        width = 7380;
    }
    if (width != widthTwips_) Place(width);

    for (int k = 1; k <= 10; ++k) {
        const int i = 10 * page_ + k;
        numbers_[k - 1]->setText(Q(rf::StrForm(static_cast<float>(i))));
        FillKey(k, i);
        if (c_.EnergyModel != rf::kIsothermal) {
            const float h = c_.HeatOfReaction(i);
            heats_[k - 1]->Fill(h == 0 ? QString() : Q(rf::GeneralForm(h)));
        }
        if (c_.Phase_R == 5)
            factors_[k - 1]->Fill(TaggedGeneralForm(c_.EnhFactor(i)));
        else if (ShowsEffectiveness())
            factors_[k - 1]->Fill(Q(rf::GeneralForm(c_.EffFactor(i))));
    }
}

void RateOptionsScreen::FillKey(int k, int i) {
    CaseField* field = keys_[k - 1];
    const int key = c_.Lm_R(i);
    if (key == 0) {
        field->Fill(QString());
        return;
    }
    const int j = std::abs(key);
    const QString sign = key < 0 ? "-" : "";
    if (j <= c_.Nc && j <= rf::kNumLabels) {
        field->Fill(sign + Q(c_.ComponentLabel(j)));
        return;
    }
    // A key outside the case's components: shown as it stands and left as it is, so the
    // row never shows a key of another reaction.
    field->Show(j <= rf::kNumLabels ? sign + Q(c_.ComponentLabel(j)) : QString::number(key));
}

bool RateOptionsScreen::ReadKey(int k, const QString& text) {
    const int i = 10 * page_ + k;
    const QString key = text.trimmed().toUpper();
    if (key.isEmpty()) {
        c_.Lm_R(i) = 0;
        return true;
    }
    GuardedUi(ui_, [&] {
        for (int j = 1; j <= c_.Nc; ++j) {
            const QString label = Q(c_.ComponentLabel(j));
            if (key == "-" + label) c_.Lm_R(i) = static_cast<std::int16_t>(-j);
            if (key == label) c_.Lm_R(i) = static_cast<std::int16_t>(j);
        }
    });
    return true;  // an unknown name is kept as typed and changes nothing
}

}  // namespace rfapp
