// Data for Mass Transfer Coefficient: the agitator or packing data the gas-liquid
// correlations estimate the film coefficients from, or, when the person has given the
// coefficients on the component properties screen, only the interfacial area.

#include "screens/transfer_data_screens.h"

namespace rfapp {
namespace {

constexpr int kWidth = 6600;
constexpr int kMargin = 240;
constexpr int kRowTop = 400, kRowPitch = 480, kRowHeight = 330;
constexpr int kCaptionWidth = 3700, kFieldLeft = 4100, kFieldWidth = 2200;
constexpr int kExitLeft = 2750, kExitWidth = 1100, kExitHeight = 450;
constexpr int kFullHeight = 3300, kFullExitTop = 2500;
constexpr int kSingleHeight = 1800, kSingleExitTop = 1000;

enum class MassCase { Stirrer, Packing, InterfacialArea, StirrerSpeed, Nothing };

MassCase MassCaseOf(const rf::CaseData& c) {
    const bool coefficientsGiven = c.MassTransCoeff(1) != 0.0f;
    if (c.Phase_R == 6) return MassCase::StirrerSpeed;
    if (c.Phase_R != 5) return MassCase::Nothing;
    if (c.rec_type != 1 && c.rec_type != 2) return MassCase::Nothing;
    if (coefficientsGiven) return MassCase::InterfacialArea;
    // Both flow directions of the packed column estimate from the packing data, so the
    // packing captions and values show for either.
    return c.rec_type == 1 ? MassCase::Stirrer : MassCase::Packing;
}

QString CaptionsOf(MassCase m, int n) {
    static const QString stirrer[4] = {"Stirrer Diameter, FT", "Stirrer Speed, RPM",
                                       "Stirrer Height From the Base, FT",
                                       "Liquid Height From the Base, FT"};
    static const QString packing[4] = {"Specific surface area of packing (/ft)", "Void Fraction",
                                       "Critical Surface Tension of Liquid, LBF/FT",
                                       "Gas Viscosity, LB/FT.HR"};
    if (m == MassCase::Packing) return packing[n];
    if (m == MassCase::InterfacialArea && n == 1) return "Interfacial Area, FT2/FT3";
    return stirrer[n];
}

}  // namespace

MassTransferScreen::MassTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : BoundFieldsWindow("Data for Mass Transfer Coefficient", ui, parent), c_(c) {
    setObjectName("MsData");
    const MassCase m = MassCaseOf(c_);
    const bool single = m == MassCase::InterfacialArea || m == MassCase::StirrerSpeed;

    QLineEdit* fields[4];
    for (int n = 0; n < 4; ++n) {
        // A lone field (always the second) moves to the top with its caption.
        const int top = single ? kRowTop : kRowTop + n * kRowPitch;
        auto* caption = MakeCaption(this, CaptionsOf(m, n), kMargin, top, kCaptionWidth,
                                    kRowHeight, QString("caption%1").arg(n + 1));
        fields[n] = MakeNumberField(this, QString("field%1").arg(n + 1), kFieldLeft, top,
                                    kFieldWidth, kRowHeight);
        const bool shown = m == MassCase::Stirrer || m == MassCase::Packing || (single && n == 1);
        caption->setVisible(shown);
        fields[n]->setVisible(shown);
    }

    auto tagged = [this](rf::Tagged rf::CaseData::*var) -> Binding {
        return {[this, var] { return GeneralText(c_.*var); },
                [this, var](double v) { c_.*var = rf::Tagged(v); }, FieldWidth::Bits64};
    };
    auto single32 = [this](float rf::CaseData::*var) -> Binding {
        return {[this, var] { return GeneralText(c_.*var); },
                [this, var](double v) { c_.*var = static_cast<float>(v); }};
    };
    switch (m) {
        case MassCase::Stirrer:
            Bind(fields[0], tagged(&rf::CaseData::StirrerDia));
            Bind(fields[1], tagged(&rf::CaseData::StirrerSpeed));
            Bind(fields[2], tagged(&rf::CaseData::StirrerHeight));
            Bind(fields[3], tagged(&rf::CaseData::LiquidHeight));
            break;
        case MassCase::Packing:
            Bind(fields[0], single32(&rf::CaseData::PackingArea));
            Bind(fields[1], single32(&rf::CaseData::BedVoidage));
            Bind(fields[2], single32(&rf::CaseData::CritSurfTension));
            Bind(fields[3], single32(&rf::CaseData::GasViscosity));
            break;
        case MassCase::InterfacialArea:
            Bind(fields[1], tagged(&rf::CaseData::InterfacialArea));
            break;
        case MassCase::StirrerSpeed:
            Bind(fields[1], tagged(&rf::CaseData::StirrerSpeed));
            break;
        case MassCase::Nothing:
            break;
    }
    FillBound();

    const bool full = m == MassCase::Stirrer || m == MassCase::Packing;
    auto* exit = new QPushButton("E&XIT", this);
    exit->setObjectName("exitButton");
    PlaceTwips(exit, kExitLeft, full ? kFullExitTop : kSingleExitTop, kExitWidth, kExitHeight);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(Twips(kWidth, this), Twips(full ? kFullHeight : kSingleHeight, this));
}

}  // namespace rfapp
