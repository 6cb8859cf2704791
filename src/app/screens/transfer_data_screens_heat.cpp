// Reactor Heat Transfer Data: surrounding temperature, overall coefficient and the
// heat-transfer area, per unit length of tubular reactors or per unit volume of tanks.

#include "screens/transfer_data_screens.h"

namespace rfapp {
namespace {

constexpr int kWidth = 7000, kHeight = 2700;
constexpr int kMargin = 240;
constexpr int kRowTop = 300, kRowPitch = 480, kRowHeight = 330;
constexpr int kCaptionWidth = 4400, kFieldLeft = 4800, kFieldWidth = 1900;
constexpr int kExitLeft = 2950, kExitTop = 1900, kExitWidth = 1100, kExitHeight = 450;

// The area in the unit the reactor's model multiplies it by: per ft of length where the
// wall term goes with the length step (tubes, beds, columns), per gallon where it goes with
// a volume in gallons (homogeneous tanks and batches; the agitated gas-liquid CSTR turns its
// ft3 into gallons for it), per ft3 where it goes with a volume in ft3 (the slurry tanks)
// or with the heat released per ft3 of bed (fluidized beds).
QString AreaCaption(const rf::CaseData& c) {
    const bool homogeneous = c.Phase_R == 1 || c.Phase_R == 2;
    if (homogeneous && c.rec_type == 1) return "Heat Transfer Area/Unit Reactor Length, ft2/ft";
    if (homogeneous || (c.Phase_R == 5 && c.rec_type == 1))
        return "Heat Transfer Area/Unit Reactor Volume, ft2/gal";
    if ((c.Phase_R == 3 || c.Phase_R == 4) && c.rec_type == 2) return "Heat Transfer Area/Unit Bed Volume, ft2/ft3";
    if (c.Phase_R == 6 && (c.rec_type == 3 || c.rec_type == 4))
        return "Heat Transfer Area/Unit Reactor Volume, ft2/ft3";
    return "Heat Transfer Area / Unit Reactor Length, ft2/ft";
}

}  // namespace

HeatTransferScreen::HeatTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : BoundFieldsWindow("Reactor Heat Transfer  Data ", ui, parent), c_(c) {
    setObjectName("Heat1");
    setFixedSize(Twips(kWidth, this), Twips(kHeight, this));
    const QString captions[3] = {"Surrounding Temp. F.", "Overall Heat Transfer Coeff., BTU/Hr/F/FT2",
                                 AreaCaption(c_)};
    float* variables[3] = {&c_.SurrTemp, &c_.UCoeff, &c_.HTArea};
    for (int n = 0; n < 3; ++n) {
        const int top = kRowTop + n * kRowPitch;
        MakeCaption(this, captions[n], kMargin, top, kCaptionWidth, kRowHeight,
                    QString("caption%1").arg(n + 1));
        auto* field = MakeNumberField(this, QString("field%1").arg(n + 1), kFieldLeft, top,
                                      kFieldWidth, kRowHeight);
        float* variable = variables[n];
        Bind(field, {[variable] { return GeneralText(*variable); },
                     [variable](double v) { *variable = static_cast<float>(v); }});
    }
    FillBound();

    auto* exit = new QPushButton("EXIT", this);
    exit->setObjectName("exitButton");
    PlaceTwips(exit, kExitLeft, kExitTop, kExitWidth, kExitHeight);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace rfapp
