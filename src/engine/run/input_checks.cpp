#include "run/input_checks.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "case/run_errors.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

// What a field may not be.
enum class Rule {
    AbsoluteTemperature,  // deg F at or below -460: no absolute temperature left
    Positive,             // zero or below
    NotNegative,          // below zero
    Increments,           // fewer than one step (zero is the model's own division by zero)
};

struct Reading {
    std::string caption;  // as the input screen heads the field
    double value;
    Rule rule;
};

// The reactor's size and flow fields, captioned as the reactor screen captions them.
constexpr std::string_view kDiameter = "Reactor Diameter, FT";
constexpr std::string_view kLength = "Reactor Length, FT";
constexpr std::string_view kBedHeight = "Unexpanded Bed Height, FT";
constexpr std::string_view kScfm = "Flow Rate,SCFM";
constexpr std::string_view kGpm = "Flow Rate,GPM";
constexpr std::string_view kVolumeGal = "Reactor Volume, Gallons";
constexpr std::string_view kVolumeFt3 = "Reactor Volume, FT3";
constexpr std::string_view kGasFlow = "Gas Flow Rate, FT3/HR";
constexpr std::string_view kLiquidFlow = "Liquid Flow Rate, FT3/HR";

enum class Field { ReactorDia, ReactorLeng, ReactorQ, ReactorVolume, ReactionTime, GasFlowRate, LiquidFlowRate };

struct SizeField {
    std::string_view caption;
    Field field;
};

// What each model reads beyond the feed, the temperature and the counts.
struct ModelInputs {
    const char* tag;
    std::vector<SizeField> sizes;  // reactor sizes and flows, all not negative
    bool gasPressure;             // reads the inlet pressure as a gas pressure
    bool surroundings;            // reads the surrounding temperature when non-adiabatic
    bool stoichiometry;           // rates from the stoichiometry table: NR, RK0
    bool particles;               // reads the catalyst particle diameter
    bool ownSpeciesCheck;         // the model refuses its own species layout (Nc)
    bool ownStepCheck = false;    // the model refuses a bed length or a step at or below zero
    int fixedReactions = 0;       // reactions of the model's own mechanism, whatever NR says
};

const std::vector<ModelInputs>& InputTable() {
    using enum Field;
    // clang-format off
    static const std::vector<ModelInputs> kTable = {
        {"PFR_GAS",     {{kDiameter, ReactorDia}, {kLength, ReactorLeng}, {kScfm, ReactorQ}},                 true,  true,  true,  false, false},
        {"PFR_LIQ",     {{kDiameter, ReactorDia}, {kLength, ReactorLeng}, {kGpm, ReactorQ}},                  false, true,  true,  false, false},
        {"CSTR_GAS",    {{kVolumeGal, ReactorVolume}, {kScfm, ReactorQ}},                                     true,  true,  true,  false, false},
        {"CSTR_LIQ",    {{kVolumeGal, ReactorVolume}, {kGpm, ReactorQ}},                                      false, true,  true,  false, false},
        {"BATCH_G",     {{"Reactor Time, Mins", ReactionTime}},                                               true,  true,  true,  false, false},
        {"BATCH_L",     {{"Reactor Time, Mins", ReactionTime}},                                               false, true,  true,  false, false},
        {"FBR_GAS",     {{kDiameter, ReactorDia}, {kLength, ReactorLeng}, {kScfm, ReactorQ}},                 true,  true,  true,  true,  false},
        {"SULF_GAS",    {{kDiameter, ReactorDia}, {kLength, ReactorLeng}, {kScfm, ReactorQ}},                 true,  true,  false, true,  false},
        {"GFBR_GAS",    {{kDiameter, ReactorDia}, {kBedHeight, ReactorLeng}, {kScfm, ReactorQ}},              true,  true,  true,  true,  false},
        {"FBR_LIQ",     {{kDiameter, ReactorDia}, {kLength, ReactorLeng}, {kGpm, ReactorQ}},                  false, true,  true,  true,  false},
        {"LFBR_LIQ",    {{kDiameter, ReactorDia}, {kBedHeight, ReactorLeng}, {kGpm, ReactorQ}},               false, true,  true,  true,  false},
        // The alkylation tank keeps its space time, hydrocarbon flow and acid fraction in
        // the volume, flow and diameter fields, and has its own 23 reactions (rate
        // constants RK0(1..23)).
        {"ALKYLATION",  {{"Space Time, Min.", ReactorVolume}, {"Hydrocarbons Flow Rate, FT3/Hr", ReactorQ},
                         {"Vol. Fraction of Acid", ReactorDia}},                                              false, false, false, false, false, false, 23},
        {"GLCSTR",      {{kVolumeFt3, ReactorVolume}, {kDiameter, ReactorDia}, {kGasFlow, GasFlowRate},
                         {kLiquidFlow, LiquidFlowRate}},                                                      true,  true,  true,  false, false},
        {"PACKBED",     {{kDiameter, ReactorDia}, {kLength, ReactorLeng}, {kGasFlow, GasFlowRate},
                         {kLiquidFlow, LiquidFlowRate}},                                                      true,  true,  true,  false, false},
        {"TRICKLEBED",  {{kDiameter, ReactorDia}, {kGasFlow, GasFlowRate}, {kLiquidFlow, LiquidFlowRate}},    true,  false, true,  true,  true,  true},
        {"SLURRYCSTR",  {{kVolumeFt3, ReactorVolume}, {kDiameter, ReactorDia}, {kGasFlow, GasFlowRate},
                         {kLiquidFlow, LiquidFlowRate}},                                                      true,  true,  true,  true,  true},
        {"SLURRYBATCH", {{kVolumeFt3, ReactorVolume}, {"Reaction Time, Min", ReactionTime},
                         {kGasFlow, ReactorQ}},                                                               true,  false, true,  true,  true},
    };
    // clang-format on
    return kTable;
}

double ValueOf(const CaseData& c, Field f) {
    switch (f) {
    case Field::ReactorDia: return c.Reactor_dia;
    case Field::ReactorLeng: return c.REactor_LENG;
    case Field::ReactorQ: return c.rEACTOR_Q;
    case Field::ReactorVolume: return c.ReactorVolume;
    case Field::ReactionTime: return c.ReactionTime;
    case Field::GasFlowRate: return c.GasFlowRate;
    case Field::LiquidFlowRate:
        return c.LiquidFlowRate.IsInt() || c.LiquidFlowRate.IsDouble() ? c.LiquidFlowRate.Num() : 0.0;
    }
    return 0;
}

// The feed screen's column headings.
std::string FeedHeading(const CaseData& c) {
    if (c.Phase_R == 5 || c.Phase_R == 6) return "Liq.Phase Conc.(Lbmol/ft3)";
    const bool pressures = (c.DataType.IsInt() || c.DataType.IsDouble()) && c.DataType.Num() == 2;
    if (pressures || (c.Phase_R == 3 && c.rec_type == 12)) return "Partial Pressure(Psia)";
    return "Conc.(lbmol/ft3)";
}

std::string GasFeedHeading(const CaseData& c) {
    return c.Phase_R == 5 ? "Gas Phase Partial Pressure (Psia)" : "Gas Phase Conc.( Lbmol/FT3)";
}

std::string Violation(const Reading& r) {
    // Shown as the screen shows a 32-bit field.
    const std::string shown = r.caption + " = " + GeneralForm(static_cast<float>(r.value));
    switch (r.rule) {
    case Rule::AbsoluteTemperature:
        if (r.value <= -460) return shown + ": a temperature at or below absolute zero (-460 F) is impossible.";
        break;
    case Rule::Positive:
        if (!(r.value > 0)) return shown + ": it must be above zero.";
        break;
    case Rule::NotNegative:
        if (r.value < 0) return shown + ": it cannot be negative.";
        break;
    case Rule::Increments:
        if (r.value != 0 && !(r.value >= 1)) return shown + ": the run needs at least 1 increment.";
        break;
    }
    return "";
}

std::vector<Reading> ReadingsOf(const CaseData& c, const ModelRow& row, const ModelInputs& in) {
    std::vector<Reading> out;
    out.push_back({"Inlet Temperature (F)", c.Inlet_temp, Rule::AbsoluteTemperature});
    if (in.gasPressure) out.push_back({"Inlet Pressure (Psia)", c.Inlet_press, Rule::Positive});
    // A negative count of increments gives the trickle bed a negative step, which it refuses.
    if (!(in.ownStepCheck && c.H < 0)) out.push_back({"Total No. of Increment", c.H, Rule::Increments});
    if (in.surroundings && c.EnergyModel == kNonAdiabatic)
        out.push_back({"Surrounding Temp. F.", c.SurrTemp, Rule::AbsoluteTemperature});
    for (const SizeField& f : in.sizes) out.push_back({std::string(f.caption), ValueOf(c, f.field), Rule::NotNegative});
    if (in.particles) out.push_back({"Cat. Dia. (FT)", c.ParticleDia, Rule::NotNegative});
    if (row.rateForm == RateForm::GasFluidizedBed) out.push_back({"Bubble Diameter, FT", c.BubbleDia, Rule::NotNegative});

    // Feeds of the components, and of the gas of those present in both phases.
    const int nc = std::min<int>(c.Nc, kMaxComponents);
    const bool twoPhase = c.Phase_R == 5 || c.Phase_R == 6;
    for (int j = 1; j <= nc; ++j) {
        out.push_back({FeedHeading(c) + " of " + c.ComponentLabel(j), c.FeedConc(j, 0), Rule::NotNegative});
        if (twoPhase && (c.PhaseCode(j) == "V" || c.PhaseCode(j) == "G"))
            out.push_back({GasFeedHeading(c) + " of " + c.ComponentLabel(j), c.FeedConc(j, 1), Rule::NotNegative});
    }
    if (in.stoichiometry || in.fixedReactions > 0) {
        const int nr = in.fixedReactions > 0 ? in.fixedReactions : std::min<int>(c.NR, kMaxReactions);
        for (int i = 1; i <= nr; ++i)
            out.push_back({"Forward Reaction Constant K" + std::to_string(i), c.RK0(i), Rule::NotNegative});
    }
    return out;
}

}  // namespace

std::string ImpossibleInput(const CaseData& c, const ModelRow& row) {
    const ModelInputs* in = nullptr;
    for (const ModelInputs& m : InputTable())
        if (row.HasTag() && std::string_view(m.tag) == row.tag) in = &m;
    if (in == nullptr) return "";

    // The counts first: every other field is read by them.
    if (!in->ownSpeciesCheck && (c.Nc < 1 || c.Nc > kMaxComponents))
        return "Total No. of Species in Reaction Mixture = " + std::to_string(c.Nc) +
               ": a case holds 1 to " + std::to_string(kMaxComponents) + " species.";
    if (in->stoichiometry && (c.NR < 1 || c.NR > kMaxReactions))
        return "Number of Reactions = " + std::to_string(c.NR) + ": a case holds 1 to " +
               std::to_string(kMaxReactions) + " reactions.";
    for (const Reading& r : ReadingsOf(c, row, *in))
        if (std::string text = Violation(r); !text.empty()) return text;
    return "";
}

bool RefuseImpossibleInput(CaseData& c, Messages& ui, const ModelRow& row) {
    const std::string text = ImpossibleInput(c, row);
    if (text.empty()) return false;
    RefuseRun(c, ui, text);
    return true;
}

}  // namespace rf
