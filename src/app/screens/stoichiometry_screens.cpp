#include "screens/stoichiometry_screens.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "numeric/number_forms.h"

namespace rfapp {
namespace {

constexpr int kEntryWidth = 10200;  // twips
constexpr int kEntryHeight = 5400;
constexpr int kDisplayWidth = 7200;
constexpr int kDisplayHeight = 5000;
constexpr int kFieldWidth = 620;

const char* const kSignHint = "For each reaction: use  ' - ' for reactants and ' + ' for product components ";

bool IsSulfuricAcid(const rf::CaseData& c) { return c.Phase_R == 3 && c.rec_type == 12; }

// SO2, O2, SO3 in reaction 1 of the sulfuric acid converter.
constexpr float kSulfuricAcidReaction[3] = {-1.0f, -0.5f, 1.0f};

QString StrOf(int n) { return Q(rf::StrForm(static_cast<float>(n))); }

// One side of a reaction: " 2A +  3B" for the components whose coefficient has the sign.
std::string Side(const rf::CaseData& c, int i, bool reactants) {
    std::string out;
    bool first = true;
    for (int j = 1; j <= c.Nc; ++j) {
        const float v = c.STIO(i, j);
        if (reactants ? !(v < 0) : !(v > 0)) continue;
        if (!first) out += " + ";
        out += rf::StrForm(std::fabs(v)) + c.ComponentLabel(j);
        first = false;
    }
    return out;
}

}  // namespace

std::string StoichiometryLine(const rf::CaseData& c, int i) {
    if (c.Nc <= 0) return {};
    return rf::StrForm(static_cast<float>(i)) + ") " + Side(c, i, true) + " ----> " + Side(c, i, false);
}

// ---- entry screen ------------------------------------------------------------------

StoichiometryScreen::StoichiometryScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTIONS", parent), c_(c), ui_(ui) {
    setObjectName("STIO1");
    SetSizeTwips(kEntryWidth, kEntryHeight);
    BuildWidgets();
    Fill();
}

void StoichiometryScreen::BuildWidgets() {
    auto* outer = new QVBoxLayout(this);
    auto* matrix = new QGridLayout;
    matrix->setHorizontalSpacing(Twips(40, this));
    matrix->setVerticalSpacing(Twips(30, this));
    outer->addLayout(matrix);

    for (int m = 0; m < 12; ++m) {
        auto* h = new QLabel(this);
        h->setObjectName(QString("ColumnHeading%1").arg(m + 1));
        h->setAlignment(Qt::AlignCenter);
        matrix->addWidget(h, 0, m + 1);
        columnHeadings_[m] = h;
    }
    for (int k = 0; k < 10; ++k) {
        auto* caption = new QLabel(this);
        caption->setObjectName(QString("RowCaption%1").arg(k + 1));
        matrix->addWidget(caption, k + 1, 0);
        rowCaptions_[k] = caption;
        for (int m = 0; m < 12; ++m) {
            auto* f = new CaseField(this);
            f->setObjectName(QString("Coef%1_%2").arg(k + 1).arg(m + 1));
            f->setFixedWidth(Twips(kFieldWidth, this));
            // Row k, column m of the page holds STIO(10 p_r + k + 1, 12 p_c + m + 1).
            f->SetStore([this, k, m](const QString& t) {
                return StoreFloat(ui_, t, c_.STIO(10 * reactionPage_ + k + 1, 12 * componentPage_ + m + 1));
            });
            matrix->addWidget(f, k + 1, m + 1);
            fields_[k][m] = f;
        }
    }

    auto* hint = new QLabel(kSignHint, this);
    hint->setObjectName("Hint");
    outer->addWidget(hint);
    outer->addStretch(1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto* displayButton = new QPushButton("DISPLAY", this);
    displayButton->setObjectName("DISPLAY");
    auto* exitButton = new QPushButton("EXIT", this);
    exitButton->setObjectName("EXIT");
    auto* vspin = new SpinButton(Qt::Vertical, this);
    vspin->setObjectName("ReactionSpin");
    vspin->setFixedSize(Twips(300, this), Twips(600, this));
    auto* hspin = new SpinButton(Qt::Horizontal, this);
    hspin->setObjectName("ComponentSpin");
    hspin->setFixedSize(Twips(600, this), Twips(300, this));
    bottom->addStretch(1);
    bottom->addWidget(displayButton);
    bottom->addWidget(exitButton);
    bottom->addSpacing(Twips(200, this));
    bottom->addWidget(hspin, 0, Qt::AlignBottom);
    bottom->addWidget(vspin);

    connect(displayButton, &QPushButton::clicked, this, [this] { ShowDisplay(); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    // Reactions: the down arrow pages forward, the up arrow back.
    connect(vspin, &SpinButton::Down, this, [this] {
        reactionPage_ = NextPage(reactionPage_);
        Fill();
    });
    connect(vspin, &SpinButton::Up, this, [this] {
        if (reactionPage_ == 0) return;
        reactionPage_ = PreviousPage(reactionPage_);
        Fill();
    });
    // Components: the right arrow pages forward, the left arrow back.
    connect(hspin, &SpinButton::Up, this, [this] {
        componentPage_ = NextPage(componentPage_);
        Fill();
    });
    connect(hspin, &SpinButton::Down, this, [this] {
        if (componentPage_ == 0) return;
        componentPage_ = PreviousPage(componentPage_);
        Fill();
    });
}

void StoichiometryScreen::Fill() {
    for (int k = 0; k < 10; ++k) {
        const int i = 10 * reactionPage_ + k + 1;
        rowCaptions_[k]->setText("Reaction " + StrOf(i));
        for (int m = 0; m < 12; ++m) {
            const float v = c_.STIO(i, 12 * componentPage_ + m + 1);
            fields_[k][m]->Fill(v == 0 ? QString() : Q(rf::GeneralForm(v)));
        }
    }
    for (int m = 0; m < 12; ++m) columnHeadings_[m]->setText(Q(c_.ComponentLabel(12 * componentPage_ + m + 1)));
}

StoichiometryDisplayScreen* StoichiometryScreen::ShowDisplay() {
    if (!display_) display_ = new StoichiometryDisplayScreen(c_, ui_, parentWidget());
    display_->show();
    display_->raise();
    display_->activateWindow();
    return display_;
}

void StoichiometryScreen::closeEvent(QCloseEvent* event) {
    if (display_) display_->close();
    event->accept();
}

// ---- display screen -----------------------------------------------------------------

StoichiometryDisplayScreen::StoichiometryDisplayScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTION STOICHIOMETRY", parent), c_(c), ui_(ui) {
    setObjectName("STIOCH");
    SetSizeTwips(kDisplayWidth, kDisplayHeight);

    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int k = 0; k < 10; ++k) {
        auto* line = new QLabel(this);
        line->setObjectName(QString("Line%1").arg(k + 1));
        line->setTextFormat(Qt::PlainText);
        line->setFont(fixed);
        column->addWidget(line);
        lines_[k] = line;
    }
    column->addStretch(1);

    auto* side = new QVBoxLayout;
    outer->addLayout(side);
    auto* spin = new SpinButton(Qt::Vertical, this);
    spin->setObjectName("ReactionSpin");
    spin->setFixedSize(Twips(300, this), Twips(600, this));
    auto* exitButton = new QPushButton("EXIT", this);
    exitButton->setObjectName("EXIT");
    side->addStretch(1);
    side->addWidget(spin, 0, Qt::AlignHCenter);
    side->addWidget(exitButton);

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
    BuildLines();
}

void StoichiometryDisplayScreen::BuildLines() {
    for (QLabel* line : lines_) line->clear();
    if (IsSulfuricAcid(c_)) {
        // The acid process has one fixed reaction, SO2 + 1/2 O2 -> SO3 over components 1 to 3
        // (the half keeps the oxygen atoms balanced).  A case that holds it is left as it is.
        for (int j = 1; j <= 3; ++j)
            if (c_.STIO(1, j) != kSulfuricAcidReaction[j - 1]) c_.STIO(1, j) = kSulfuricAcidReaction[j - 1];
    }
    GuardedUi(ui_, [this] {
        for (int k = 0; k < 10; ++k) lines_[k]->setText(Q(StoichiometryLine(c_, 10 * page_ + k + 1)));
    });
}

QString StoichiometryDisplayScreen::LineText(int k) const { return lines_.at(k)->text(); }

}  // namespace rfapp
