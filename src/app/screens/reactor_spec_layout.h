#pragma once
// What the Reactor Spec. screen shows for a reaction class and reactor type: the
// reactor's name, the captioned fields and the case variable each one edits, whether the
// vessel-bottom options show, and which of its picture buttons can be used.

#include <QString>

#include <array>

#include "case/case_data.h"

namespace rfapp {

// Case variables the Reactor Spec. fields edit.  All are 32-bit but
// LiquidFlowRate, which is 64-bit.
enum class SpecVar { None, ReactorDia, ReactorLeng, ReactorQ, ReactorVolume, ReactionTime,
                     GasFlowRate, LiquidFlowRate };

// How a field shows its value: the short general form, or the Str form (leading blank).
enum class SpecForm { General, Str };

struct SpecField {
    QString caption;
    SpecVar var = SpecVar::None;  // None: field and caption hidden
    SpecForm form = SpecForm::General;
};

struct ReactorSpecLayout {
    QString name;  // shown after "REACTOR TYPE : "
    std::array<SpecField, 4> fields;
    bool vesselType = false;  // slurry reactors: Flat / Dished / Spherical
};

// The layout for the case's Phase_R and rec_type (and FlowDirection for the packed
// column).  A combination that runs no model shows no name and no fields.
ReactorSpecLayout ReactorSpecLayoutFor(const rf::CaseData& c);

struct HubAvailability {
    bool catalystEnabled = false;
    bool heatEnabled = false;
    bool massVisible = false;
};

HubAvailability HubAvailabilityFor(const rf::CaseData& c);

}  // namespace rfapp
