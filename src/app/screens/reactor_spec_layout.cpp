#include "screens/reactor_spec_layout.h"

#include "screens/screen_fields_b.h"

namespace rfapp {
namespace {

const QString kDiameter = "Reactor Diameter, FT";
const QString kLength = "Reactor Length, FT";
const QString kBedHeight = "Unexpanded Bed Height, FT";
const QString kScfm = "Flow Rate,SCFM";
const QString kGpm = "Flow Rate,GPM";
const QString kVolumeGal = "Reactor Volume, Gallons";
const QString kVolumeFt3 = "Reactor Volume, FT3";
const QString kGasFlow = "Gas Flow Rate, FT3/HR";
const QString kLiquidFlow = "Liquid Flow Rate, FT3/HR";

SpecField F(const QString& caption, SpecVar var, SpecForm form = SpecForm::General) {
    return {caption, var, form};
}

ReactorSpecLayout Tube(const QString& name, const QString& lengthCaption, const QString& flow) {
    return {name,
            {F(kDiameter, SpecVar::ReactorDia), F(lengthCaption, SpecVar::ReactorLeng),
             F(flow, SpecVar::ReactorQ), {}},
            false};
}

ReactorSpecLayout Tank(const QString& name, const QString& flow) {
    return {name, {F(kVolumeGal, SpecVar::ReactorVolume), F(flow, SpecVar::ReactorQ), {}, {}},
            false};
}

ReactorSpecLayout Batch(const QString& name) {
    return {name, {F("Reactor Time, Mins", SpecVar::ReactionTime), {}, {}, {}}, false};
}

ReactorSpecLayout Homogeneous(int recType, bool gas) {
    const QString phase = gas ? "Gas Phase" : "Liquid Phase";
    const QString flow = gas ? kScfm : kGpm;
    switch (recType) {
        case 1: return Tube("Homogenous Plug Flow-" + phase, kLength, flow);
        case 2: return Tank("Homogenous CSTR-" + phase, flow);
        case 3: return Batch("Homogenous Batch-" + phase + " ");  // the name ends with a blank
        default: return {};
    }
}

ReactorSpecLayout CatalyticGas(int recType) {
    switch (recType) {
        case 1: return Tube("Cat. Fixed Bed-Gas Phase", kLength, kScfm);
        case 2: return Tube("Cat. Fluidized Bed-Gas Phase", kBedHeight, kScfm);
        case 12: return Tube("Cat. Fixed Bed-Sulfuric Acid Production", kLength, kScfm);
        default: return {};
    }
}

ReactorSpecLayout CatalyticLiquid(int recType) {
    switch (recType) {
        case 1: return Tube("Cat. Fixed Bed-Liquid Phase", kLength, kGpm);
        case 2: return Tube("Cat. Fluidized Bed-Liquid Phase", kBedHeight, kGpm);
        case 12:
            // The alkylation tank reuses the volume, flow and diameter variables for its
            // space time, hydrocarbon flow and acid volume fraction.
            return {"CSTR for Alkylation Process",
                    {F("Space Time, Min.", SpecVar::ReactorVolume),
                     F("Hydrocarbons Flow Rate, FT3/Hr", SpecVar::ReactorQ),
                     F("Vol. Fraction of Acid", SpecVar::ReactorDia), {}},
                    false};
        default: return {};
    }
}

ReactorSpecLayout GasLiquid(const rf::CaseData& c) {
    switch (c.rec_type) {
        case 1:
            return {"Agitated Gas-Liquid CSTR",
                    {F(kVolumeFt3, SpecVar::ReactorVolume), F(kDiameter, SpecVar::ReactorDia),
                     F(kGasFlow, SpecVar::GasFlowRate), F(kLiquidFlow, SpecVar::LiquidFlowRate)},
                    false};
        case 2: {
            QString name;  // no name for a flow direction other than 1 or 2
            if (TaggedHolds(c.FlowDirection, 1)) name = "Countercurrent Packed Bed";
            if (TaggedHolds(c.FlowDirection, 2)) name = "Cocurrent Packed Bed";
            return {name,
                    {F(kDiameter, SpecVar::ReactorDia), F(kLength, SpecVar::ReactorLeng),
                     F(kGasFlow, SpecVar::GasFlowRate), F(kLiquidFlow, SpecVar::LiquidFlowRate)},
                    false};
        }
        default: return {};
    }
}

ReactorSpecLayout ThreePhase(int recType) {
    switch (recType) {
        case 1:  // length first, unlike the plug-flow order
            return {"Three Phase Trickle Bed",
                    {F(kLength, SpecVar::ReactorLeng), F(kDiameter, SpecVar::ReactorDia),
                     F(kGasFlow, SpecVar::GasFlowRate, SpecForm::Str),
                     F(kLiquidFlow, SpecVar::LiquidFlowRate)},
                    false};
        case 3:
            return {"Agitated CSTR Slurry Reactor",
                    {F(kVolumeFt3, SpecVar::ReactorVolume), F(kDiameter, SpecVar::ReactorDia),
                     F(kGasFlow, SpecVar::GasFlowRate, SpecForm::Str),
                     F(kLiquidFlow, SpecVar::LiquidFlowRate)},
                    true};
        case 4:  // the semi-batch gas flow lives in the feed-flow variable
            return {"Agitated Semi-Batch Slurry Reactor",
                    {F(kVolumeFt3, SpecVar::ReactorVolume),
                     F("Reaction Time, Min", SpecVar::ReactionTime),
                     F(kGasFlow, SpecVar::ReactorQ), {}},
                    true};
        default: return {};
    }
}

}  // namespace

ReactorSpecLayout ReactorSpecLayoutFor(const rf::CaseData& c) {
    switch (c.Phase_R) {
        case 1: return Homogeneous(c.rec_type, true);
        case 2: return Homogeneous(c.rec_type, false);
        case 3: return CatalyticGas(c.rec_type);
        case 4: return CatalyticLiquid(c.rec_type);
        case 5: return GasLiquid(c);
        case 6: return ThreePhase(c.rec_type);
        default: return {};
    }
}

HubAvailability HubAvailabilityFor(const rf::CaseData& c) {
    const bool alkylation = c.Phase_R == 4 && c.rec_type == 12;
    HubAvailability a;
    a.catalystEnabled = (c.Phase_R == 3 || c.Phase_R == 4 || c.Phase_R == 6) && !alkylation;
    a.heatEnabled = c.EnergyModel != rf::kIsothermal && !alkylation;
    a.massVisible = c.Phase_R == 5 || c.Phase_R == 6;
    return a;
}

}  // namespace rfapp
