#include "screens/reactor_spec_screen.h"

#include "screens/hub_icons.h"
#include "screens/screen_fields_b.h"
#include "screens/screens_b.h"

namespace rfapp {
namespace {

// Geometry, twips.
constexpr int kWidth = 6600, kHeight = 4500;
constexpr int kMargin = 240;
constexpr int kTitleTop = 180, kTitleHeight = 360;
constexpr int kRowTop = 720, kRowPitch = 480, kRowHeight = 330;
constexpr int kCaptionWidth = 3500, kFieldLeft = 3840, kFieldWidth = 2400;
constexpr int kVesselTop = 2700, kVesselCaptionWidth = 1500, kOptionLeft = 1800,
              kOptionPitch = 1300, kOptionWidth = 1250;
constexpr int kButtonTop = 3240, kButtonLeft = 420, kButtonPitch = 1200, kButtonSize = 1020;

struct VesselChoice {
    const char* caption;
    const char* letter;
};
constexpr VesselChoice kVesselChoices[] = {{"Flat", "F"}, {"Dished", "D"}, {"Spherical", "S"}};

float* FloatVariable(rf::CaseData& c, SpecVar var) {
    switch (var) {
        case SpecVar::ReactorDia: return &c.Reactor_dia;
        case SpecVar::ReactorLeng: return &c.REactor_LENG;
        case SpecVar::ReactorQ: return &c.rEACTOR_Q;
        case SpecVar::ReactorVolume: return &c.ReactorVolume;
        case SpecVar::ReactionTime: return &c.ReactionTime;
        case SpecVar::GasFlowRate: return &c.GasFlowRate;
        default: return nullptr;
    }
}

}  // namespace

ReactorSpecScreen::ReactorSpecScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTOR SPECIFICATION", parent), c_(c), ui_(ui) {
    setObjectName("REAC_SPEC");
    setFixedSize(Twips(kWidth, this), Twips(kHeight, this));
    layout_ = ReactorSpecLayoutFor(c_);
    BuildPictureButtons();
    title_ = MakeCaption(this, "REACTOR TYPE : " + layout_.name, kMargin, kTitleTop,
                         kWidth - 2 * kMargin, kTitleHeight, "reactorType");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    BuildFields();
    BuildVesselOptions();
    Fill();
}

void ReactorSpecScreen::BuildPictureButtons() {
    const HubAvailability available = HubAvailabilityFor(c_);
    struct PictureButton {
        const char* name;
        const char* text;
        const char* tip;
        HubPicture picture;
    };
    const PictureButton kinds[] = {
        {"feedButton", "Feed", "Feed Conditions", HubPicture::Feed},
        {"catalystButton", "Catalyst", "Catalyst Properties", HubPicture::Catalyst},
        {"heatButton", "Heat", "Heat Transfer Data", HubPicture::HeatTransfer},
        {"massButton", "Mass", "Mass Transfer Data", HubPicture::MassTransfer},
        {"exitButton", "Exit", "Exit", HubPicture::Exit},
    };
    std::array<QToolButton*, 5> buttons{};
    for (int k = 0; k < 5; ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName(kinds[k].name);
        b->setText(kinds[k].text);
        b->setToolTip(kinds[k].tip);
        b->setIcon(HubIcon(kinds[k].picture));
        b->setIconSize(QSize(Twips(600, this), Twips(600, this)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        PlaceTwips(b, kButtonLeft + k * kButtonPitch, kButtonTop, kButtonSize, kButtonSize);
        buttons[k] = b;
    }
    buttons[1]->setEnabled(available.catalystEnabled);
    buttons[2]->setEnabled(available.heatEnabled);
    buttons[3]->setVisible(available.massVisible);

    // The screens opened here are windows of their own: they stay open when this one closes.
    auto open = [this](QWidget* (*opener)(rf::CaseData&, rf::Messages&, QWidget*)) {
        return [this, opener] { opener(c_, ui_, parentWidget()); };
    };
    connect(buttons[0], &QToolButton::clicked, this, open(&OpenFeedScreen));
    connect(buttons[1], &QToolButton::clicked, this, open(&OpenCatalystScreen));
    connect(buttons[2], &QToolButton::clicked, this, open(&OpenHeatTransferScreen));
    connect(buttons[3], &QToolButton::clicked, this, open(&OpenMassTransferScreen));
    connect(buttons[4], &QToolButton::clicked, this, &QWidget::close);
}

void ReactorSpecScreen::BuildFields() {
    for (int n = 0; n < 4; ++n) {
        const SpecField& f = layout_.fields[n];
        const int top = kRowTop + n * kRowPitch;
        captions_[n] = MakeCaption(this, f.caption, kMargin, top, kCaptionWidth, kRowHeight,
                                   QString("caption%1").arg(n + 1));
        fields_[n] = MakeNumberField(this, QString("field%1").arg(n + 1), kFieldLeft, top,
                                     kFieldWidth, kRowHeight);
        const bool shown = f.var != SpecVar::None;
        captions_[n]->setVisible(shown);
        fields_[n]->setVisible(shown);
        connect(fields_[n], &QLineEdit::textChanged, this, [this, n] { Store(n); });
    }
}

void ReactorSpecScreen::BuildVesselOptions() {
    vesselCaption_ = MakeCaption(this, "Vessel Type", kMargin, kVesselTop, kVesselCaptionWidth,
                                 kRowHeight, "vesselCaption");
    vessel_ = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        auto* option = new QRadioButton(kVesselChoices[k].caption, this);
        option->setObjectName(QString("vessel%1").arg(kVesselChoices[k].letter));
        PlaceTwips(option, kOptionLeft + k * kOptionPitch, kVesselTop, kOptionWidth, kRowHeight);
        vessel_->addButton(option, k);
        vesselOptions_[k] = option;
        const char* letter = kVesselChoices[k].letter;
        connect(option, &QRadioButton::toggled, this, [this, letter](bool on) {
            if (on) StoreVessel(letter);
        });
    }
    vesselCaption_->setVisible(layout_.vesselType);
    for (auto* option : vesselOptions_) option->setVisible(layout_.vesselType);
}

// Writes the current values into the shown fields and stores nothing: the case keeps its
// own numbers until the person types.
void ReactorSpecScreen::Fill() {
    for (int n = 0; n < 4; ++n) {
        const SpecField& f = layout_.fields[n];
        if (f.var == SpecVar::None) continue;
        QString text;
        if (f.var == SpecVar::LiquidFlowRate) {
            text = GeneralText(c_.LiquidFlowRate);
        } else {
            const float v = *FloatVariable(c_, f.var);
            text = f.form == SpecForm::Str ? StrText(v) : GeneralText(v);
        }
        ShowText(fields_[n], text);
    }
    if (layout_.vesselType) {
        if (c_.VesselType.empty()) c_.VesselType = "F";
        for (int k = 0; k < 3; ++k)
            if (c_.VesselType == kVesselChoices[k].letter) vesselOptions_[k]->setChecked(true);
    }
}

void ReactorSpecScreen::Store(int n) {
    const SpecVar var = layout_.fields[n].var;
    if (var == SpecVar::None) return;
    if (var == SpecVar::LiquidFlowRate) {
        if (auto v = ReadTypedNumber(fields_[n], ui_, FieldWidth::Bits64))
            c_.LiquidFlowRate = rf::Tagged(*v);
        return;
    }
    if (auto v = ReadTypedNumber(fields_[n], ui_, FieldWidth::Bits32))
        *FloatVariable(c_, var) = static_cast<float>(*v);
}

void ReactorSpecScreen::StoreVessel(const char* letter) { c_.VesselType = letter; }

}  // namespace rfapp
