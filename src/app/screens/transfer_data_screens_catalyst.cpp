// Catalyst Properties: density and size of the catalyst, the bed voidage (or, for slurries,
// the catalyst loading), the fluidization data of fluidized beds, and the vanadium
// pentoxide catalyst type of sulfuric acid production.

#include <QButtonGroup>

#include "screens/transfer_data_screens.h"

namespace rfapp {
namespace {

constexpr int kWidth = 5800;
constexpr int kMargin = 240;
constexpr int kRowTop = 240, kRowPitch = 480, kRowHeight = 330;
constexpr int kCaptionWidth = 3300, kFieldLeft = 3700, kFieldWidth = 1800;
constexpr int kExitLeft = 2350, kExitWidth = 1100, kExitHeight = 450;
constexpr int kTypeTop = 2760, kOptionsTop = 3240;

enum class BedKind { Fixed, Fluidized, SulfuricAcid, TrickleBed, Slurry };

BedKind BedKindOf(const rf::CaseData& c) {
    if (c.Phase_R == 6)
        return c.rec_type == 3 || c.rec_type == 4 ? BedKind::Slurry : BedKind::TrickleBed;
    if (c.Phase_R == 3 && c.rec_type == 12) return BedKind::SulfuricAcid;
    if ((c.Phase_R == 3 || c.Phase_R == 4) && c.rec_type == 2) return BedKind::Fluidized;
    return BedKind::Fixed;
}

// Window height and exit-button top, twips.
std::pair<int, int> HeightAndExitTop(BedKind kind) {
    switch (kind) {
        case BedKind::Fluidized: return {4500, 3500};
        case BedKind::SulfuricAcid: return {5205, 4560};  // room for the catalyst type
        case BedKind::TrickleBed:
        case BedKind::Slurry: return {3150, 2100};
        default: return {3000, 2100};
    }
}

}  // namespace

CatalystScreen::CatalystScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : BoundFieldsWindow("Catalyst Properties", ui, parent), c_(c) {
    setObjectName("CatProp");
    const BedKind kind = BedKindOf(c_);
    const bool fluidization = kind == BedKind::Fluidized;

    const QString captions[5] = {"Cat. Den. LBM/FT3", "Cat. Dia. (FT)", "Bed Voidage",
                                 "Minimum Fluidization Velocity, FT/Hr", "Bubble Diameter, FT"};
    QLineEdit* fields[5];
    QLabel* labels[5];
    for (int n = 0; n < 5; ++n) {
        const int top = kRowTop + n * kRowPitch;
        labels[n] = MakeCaption(this, captions[n], kMargin, top, kCaptionWidth, kRowHeight,
                                QString("caption%1").arg(n + 1));
        fields[n] = MakeNumberField(this, QString("field%1").arg(n + 1), kFieldLeft, top,
                                    kFieldWidth, kRowHeight);
    }
    if (kind == BedKind::Fluidized) labels[2]->setText("Bed Voidage at Min. Fluidization");
    if (kind == BedKind::Slurry) labels[2]->setText("Catalyst loading (lb/ft3)");
    for (int n = 3; n < 5; ++n) {
        labels[n]->setVisible(fluidization);
        fields[n]->setVisible(fluidization);
    }

    Bind(fields[0], {[this] { return GeneralText(c_.ParticleDensity); },
                     [this](double v) { c_.ParticleDensity = static_cast<float>(v); }});
    Bind(fields[1], {[this] { return GeneralText(c_.ParticleDia); },
                     [this](double v) { c_.ParticleDia = static_cast<float>(v); }});
    BindThirdField(fields[2]);
    Bind(fields[3], {[this] { return GeneralText(c_.Umf); },
                     [this](double v) { c_.Umf = static_cast<float>(v); }});
    Bind(fields[4], {[this] { return GeneralText(c_.BubbleDia); },
                     [this](double v) { c_.BubbleDia = static_cast<float>(v); }});
    FillBound();

    BuildCatalystType(kind == BedKind::SulfuricAcid);

    const auto [height, exitTop] = HeightAndExitTop(kind);
    auto* exit = new QPushButton("E&XIT", this);
    exit->setObjectName("exitButton");
    PlaceTwips(exit, kExitLeft, exitTop, kExitWidth, kExitHeight);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(Twips(kWidth, this), Twips(height, this));
}

// The third field depends on the bed.  On the three-phase reactors one field feeds both the
// bed voidage and the catalyst loading.  The trickle bed's field is captioned and used as
// the bed voidage, so it shows the bed voidage (a catalyst loading left from another case
// must not replace the voidage just by opening the screen).
void CatalystScreen::BindThirdField(QLineEdit* field) {
    switch (BedKindOf(c_)) {
        case BedKind::Fluidized:
            Bind(field, {[this] { return GeneralText(c_.BedVoidageMF); },
                         [this](double v) { c_.BedVoidageMF = rf::Tagged(v); },
                         FieldWidth::Bits64});
            break;
        case BedKind::TrickleBed:
            Bind(field, {[this] { return GeneralText(c_.BedVoidage); },
                         [this](double v) {
                             c_.BedVoidage = static_cast<float>(v);
                             c_.CatLoading = rf::Tagged(v);
                         }});
            break;
        case BedKind::Slurry:
            Bind(field, {[this] { return GeneralText(c_.CatLoading); },
                         [this](double v) {
                             c_.CatLoading = rf::Tagged(v);
                             c_.BedVoidage = static_cast<float>(v);
                         }});
            break;
        default:
            Bind(field, {[this] { return GeneralText(c_.BedVoidage); },
                         [this](double v) { c_.BedVoidage = static_cast<float>(v); }});
    }
}

// Selecting an option stores its code.  Opening marks the case's own type; only the
// sulfuric acid bed, which needs one, gets "LP-120" when the case names neither.  Other beds
// do not show the options, and their catalyst type stays as it is.
void CatalystScreen::BuildCatalystType(bool shown) {
    auto* vanadium = MakeCaption(this, "Catalyst- Vanadium Pentoxide ", kMargin, kTypeTop,
                                 kCaptionWidth, kRowHeight, "catalystCaption");
    auto* type = MakeCaption(this, "Type:-", kMargin, kOptionsTop, 900, kRowHeight, "typeCaption");
    auto* lp110 = new QRadioButton("LP-110", this);
    lp110->setObjectName("lp110");
    PlaceTwips(lp110, 1300, kOptionsTop, 1300, kRowHeight);
    auto* lp120 = new QRadioButton("LP-120", this);
    lp120->setObjectName("lp120");
    PlaceTwips(lp120, 2800, kOptionsTop, 1300, kRowHeight);
    auto* group = new QButtonGroup(this);
    group->addButton(lp110, 1);
    group->addButton(lp120, 2);
    if (TaggedHolds(c_.CatalystType, 1))
        lp110->setChecked(true);
    else if (TaggedHolds(c_.CatalystType, 2) || shown)
        lp120->setChecked(true);
    if (shown && !TaggedHolds(c_.CatalystType, 1) && !TaggedHolds(c_.CatalystType, 2)) c_.CatalystType = rf::Tagged(2);
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) c_.CatalystType = rf::Tagged(id);
    });
    for (QWidget* w : {static_cast<QWidget*>(vanadium), static_cast<QWidget*>(type),
                       static_cast<QWidget*>(lp110), static_cast<QWidget*>(lp120)})
        w->setVisible(shown);
}

}  // namespace rfapp
