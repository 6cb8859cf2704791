#pragma once
// The kinetics point: where a model keeps what the rate routines read (the concentrations
// or partial pressures of its species and the temperature of its rate constants) and which
// rate law its reactions follow.  The model builds one and hands it to every chemistry
// call, so the chemistry never learns how a model lays out its unknowns in CTT.
//
// Most models take the standard point of their rate form: KineticsPointFor(form), or
// KineticsPointOf(row) (models/common/kinetics_step.h), which also applies the class rules
// of the row (liquid classes read concentrations; the gas-liquid classes keep their
// temperature as a solver variable).  A model that keeps its unknowns elsewhere adjusts
// the fields.

#include <array>
#include <cstdint>

#include "case/case_data.h"

namespace rf {

// The rate forms of the program's reactions; each model row names one.
enum class RateForm : std::uint8_t {
    Homogeneous,      // power law on the bulk concentrations CTT(j, 2, 1), or the stored
                      // partial pressures with DataType = 2
    Catalytic,        // power law on the surface values CTT(j, 2, 2) (partial pressures from
                      // the gas law, in atm), times the effectiveness factor
    FluidizedBed,     // the catalytic power law without the effectiveness factor
    GasFluidizedBed,  // as FluidizedBed, two solver variables per component (the second is read)
    SulfuricAcid,     // the fixed LP-110 / LP-120 rate law of SO2 oxidation
    SlurryCstr,       // power law on CTT(j, 2, 2) times the effectiveness factor
    SemiBatchSlurry,  // the fixed rate law of the semi-batch slurry, reaction 1 only
    GasLiquidCstr,    // power law on the liquid species CTT(j, 2, 2), j = 1..NumLiqSpecies
};

// The formula of RR(i).
enum class RateLaw : std::uint8_t {
    PowerLaw,         // (F - B / EQ(i)) RK(i), or F RK(i) when EQ(i) = 0; F the product of the
                      // reactants' bases, B the products', each to its order
    SemiBatchSlurry,  // RR(1) = EffFactor(1) RK(1) C2 / (1 + 951 C2 + 1500 C3)
    SulfuricAcid,     // the LP-110 / LP-120 law in PartPress(1..3) (SO2, O2, SO3)
};

// Which components the rate, net-rate and heat routines take.
enum class SpeciesRange : std::uint8_t {
    Components,     // j = 1..Nc
    LiquidSpecies,  // j = 1..NumLiqSpecies (the liquid species of a gas-liquid tank)
};

// What partial-pressure data (DataType = 2) means at this point.
enum class PressureBase : std::uint8_t {
    StoredPsia,     // the power law reads PartPress(j), psia, as the model stored it
    GasLawAtm,      // PartPress(j) = CTT(j, 2, row) 10.73 (T(1) + 460) is stored and the power
                    // law reads PartPress(j) / 14.7, atm (the component's own slot, unstrided)
    Concentration,  // DataType is not consulted: the concentrations are read
};

// Where the temperature of the rate constants is.
enum class TemperatureSource : std::uint8_t {
    RateTemp,                       // the model sets RateTemp before the call
    AfterPhaseSpecies,              // with an energy balance: CTT(NumPhaseSpecies + 1, 2, 2)
    AfterComponentsAndPhaseSpecies, // with an energy balance: CTT(Nc + NumPhaseSpecies + 1, 2, 2)
};

// Where each component is read by a model that does not lay its unknowns out by component
// (a bubbling bed solves only the cloud and emulsion values of its reactants): component j
// is CTT(slot[j], 2, row[j]).  The model owns it for its run.
struct ComponentPlaces {
    std::array<std::int16_t, kCompSlots + 1> slot{};
    std::array<std::int8_t, kCompSlots + 1> row{};
};

struct KineticsPoint {
    RateLaw law = RateLaw::PowerLaw;
    bool effectiveness = false;  // power law times EffFactor(i); a zero factor is stored as 1
    // The concentration of component j is CTT(stride * j, 2, row).
    int row = 1;
    int stride = 1;
    SpeciesRange species = SpeciesRange::Components;
    PressureBase pressures = PressureBase::StoredPsia;
    bool liquid = false;  // a liquid class: DataType = 1 is stored before the rates
    TemperatureSource temperature = TemperatureSource::RateTemp;

    // When set, every component is read from its own place instead (see ComponentPlaces).
    const ComponentPlaces* places = nullptr;

    // Concentration of component j at this point.
    float Concentration(const CaseData& c, int j) const {
        if (places == nullptr) return c.CTT(stride * j, 2, row);
        if (j < 0 || j > kCompSlots) throw RunError(kErrSubscript);
        return c.CTT(places->slot[static_cast<std::size_t>(j)], 2, places->row[static_cast<std::size_t>(j)]);
    }
    // The concentration the gas law turns into the partial pressure of component j
    // (PressureBase::GasLawAtm): the component's own slot of the point's row, or its place.
    float GasLawConcentration(const CaseData& c, int j) const {
        return places == nullptr ? c.CTT(j, 2, row) : Concentration(c, j);
    }
    // Last component of the range (throws the run-time error of a bad NumLiqSpecies).
    int LastSpecies(const CaseData& c) const;
};

// The standard point of a rate form: its law and where the form reads its concentrations.
// Temperature RateTemp, not a liquid class.
KineticsPoint KineticsPointFor(RateForm form);

}  // namespace rf
