#include "screens/reaction_constant_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "numeric/number_forms.h"
#include "run/model_table.h"

namespace rfapp {
namespace {

constexpr int kWidth = 9000;  // twips
constexpr int kHeight = 5600;
constexpr int kFieldWidth = 1100;

QLabel* Text(QWidget* parent, const QString& text, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

}  // namespace

QString ReactionConstantScreen::UnitsNote(std::int16_t unitSystem, rf::RateConstantBasis basis) {
    if (unitSystem == 2) return "Constants are in units:Hr, kmole, and m^3";
    const QString energy = "\n E : BTU/Lbmol, R = 1.987 BTU/Lbmol.R";
    // Each model reads k0 on its own time basis; the note names the one of the chosen model.
    switch (basis) {
    case rf::RateConstantBasis::PerHour:
        return "Constants are in units: Hr.,Psia, lbmole, and ft^3; T in Deg. R" + energy;
    case rf::RateConstantBasis::PerSecondGramCm:
        return "Constants are in units: Sec., g of catalyst, gmole, and cm^3; T in Deg. R" + energy;
    case rf::RateConstantBasis::Mechanism:
        return "Constants are those of the alkylation mechanism, in its own units; T in Deg. R" + energy;
    case rf::RateConstantBasis::PerMinute: break;
    }
    return "Constants are in units: Min.,Psia, lbmole, and ft^3; T in Deg. R" + energy;
}

ReactionConstantScreen::ReactionConstantScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTION CONSTANT", parent), c_(c), ui_(ui) {
    setObjectName("REac_CONS");
    SetSizeTwips(kWidth, kHeight);
    BuildWidgets();
    note_->setText(UnitsNote(c_.UnitSystem, rf::RateConstantBasisOf(rf::ModelRowFor(c_))));
    Fill();
}

void ReactionConstantScreen::BuildWidgets() {
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Twips(60, this));
    left->addLayout(grid);

    grid->addWidget(Text(this, "Forward Reaction Constant", "ForwardHeading"), 0, 0, 1, 5, Qt::AlignHCenter);
    grid->addWidget(Text(this, "Equilibrium Reaction Constant", "EquilibriumHeading"), 0, 5, 1, 5, Qt::AlignHCenter);

    auto field = [this](const QString& name, int k, auto target) {
        auto* f = new CaseField(this);
        f->setObjectName(QString("%1%2").arg(name).arg(k));
        f->setFixedWidth(Twips(kFieldWidth, this));
        // Row k of page p edits reaction 10 p + k.
        f->SetStore([this, k, target](const QString& t) { return StoreFloat(ui_, t, target(c_, 10 * page_ + k)); });
        return f;
    };
    for (int k = 1; k <= 10; ++k) {
        Row& r = rows_[k - 1];
        r.kLabel = Text(this, {}, QString("KLabel%1").arg(k));
        r.rk0 = field("RK0_", k, [](rf::CaseData& c, int i) -> float& { return c.RK0(i); });
        r.erk = field("ERK_", k, [](rf::CaseData& c, int i) -> float& { return c.ERK(i); });
        r.keLabel = Text(this, {}, QString("KeLabel%1").arg(k));
        r.eq0 = field("EQ0_", k, [](rf::CaseData& c, int i) -> float& { return c.EQ0(i); });
        r.eeq = field("EEQ_", k, [](rf::CaseData& c, int i) -> float& { return c.EEQ(i); });
        int col = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{r.kLabel, r.rk0, Text(this, "e -"), r.erk, Text(this, "/RT"),
                                                          r.keLabel, r.eq0, Text(this, "e -"), r.eeq, Text(this, "/RT")})
            grid->addWidget(w, k, col++);
    }

    note_ = new QLabel(this);
    note_->setObjectName("UnitsNote");
    note_->setTextFormat(Qt::PlainText);
    left->addWidget(note_);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    auto* spin = new SpinButton(Qt::Vertical, this);
    spin->setObjectName("ReactionSpin");
    spin->setFixedSize(Twips(300, this), Twips(600, this));
    auto* exitButton = new QPushButton("EXIT", this);
    exitButton->setObjectName("EXIT");
    right->addStretch(1);
    right->addWidget(spin, 0, Qt::AlignHCenter);
    right->addWidget(exitButton);

    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(spin, &SpinButton::Down, this, [this] {
        page_ = NextPage(page_);
        Fill();
    });
    connect(spin, &SpinButton::Up, this, [this] {
        if (page_ == 0) return;
        page_ = PreviousPage(page_);
        Fill();
    });
}

void ReactionConstantScreen::Fill() {
    for (int k = 1; k <= 10; ++k) {
        const int i = 10 * page_ + k;
        Row& r = rows_[k - 1];
        r.kLabel->setText(QString("K%1 =").arg(i));
        r.keLabel->setText(QString("Ke%1 =").arg(i));
        r.rk0->Fill(Q(rf::GeneralForm(c_.RK0(i))));
        r.erk->Fill(Q(rf::GeneralForm(c_.ERK(i))));
        r.eq0->Fill(Q(rf::GeneralForm(c_.EQ0(i))));
        r.eeq->Fill(Q(rf::GeneralForm(c_.EEQ(i))));
    }
}

}  // namespace rfapp
