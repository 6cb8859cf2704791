#pragma once
// One row of the model table: everything that varies from one reactor model to the next.
// The rows themselves live in run/model_table.cpp; a model receives its own row when it
// runs, so it never spells its tag or its record form itself.

#include <cstdint>
#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"

namespace rf {

struct ModelRow;

// A reactor model: runs the case from set-up to the last record of its results file.
using ModelRoutine = void (*)(CaseData& c, Messages& ui, const ModelRow& row);

// How the records of the results file are laid out.  Every record is X, T(1), P(1) and one
// (value, conversion) pair per species, each pair ending its line.
enum class RecordForm : std::uint8_t {
    FirstPairLine,          // X, T(1), P(1) begin the line of the first pair; ResultRows
                            // counts every record (plug flow, batch)
    OwnLine,                // X, T(1), P(1) on a line of their own; ResultRows counts every
                            // record (fixed and fluidized beds)
    OwnLineInletUncounted,  // as OwnLine, after a leading inlet record that ResultRows does
                            // not count: the file holds ResultRows + 1 records (tanks, ...)
};

// How the views present the marching coordinate X of the records.
enum class AbscissaKind : std::uint8_t {
    NoAbscissa,        // no model: X as it stands, no heading
    TubeLength,        // length, ft; or the tube volume X 3.14 (Dia / 2)^2
    BedLength,         // length, ft; or the volume, 3.142 in the grid, 3.14 in the graph
    TrickleBedLength,  // as TubeLength with Reactor_dia, no grid heading
    SpaceTime,         // alkylation: space time, min
    TankGallons,       // homogeneous CSTR: tank volume, gal
    TankFt3,           // gas-liquid CSTR and CSTR slurry: tank volume, ft3
    BatchTime,         // time, min (hr in METRIC units)
    SemiBatchTime,     // semi-batch slurry: time, min
};

// How many species a record carries.
enum class SpeciesCount : std::uint8_t {
    Components,     // Nc
    PhaseSpecies,   // NumPhaseSpecies: liquid species first, then gas species
    ColumnSpecies,  // packed column: NumPhaseSpecies, one fewer when the column is
                    // countercurrent with an energy balance
};

// The model's own message for a record that cannot be, naming the species j whose
// concentration went below zero (or whose conversion left its range).
using NegativeConcentrationText = std::string (*)(const CaseData& c, int j);

// recType of a class's catch-all row: every type of the class without a row of its own.
inline constexpr std::int16_t kAnyOtherType = -1;

struct ModelRow {
    std::int16_t phaseR;     // reaction class
    std::int16_t recType;    // reactor type, or kAnyOtherType
    const char* tag;         // ModelTag, also the name of the results file; "" for none
    RecordForm records;
    AbscissaKind abscissa;
    SpeciesCount species;
    RateForm rateForm;       // the rate law of the reactions, see KineticsPointOf
    ModelRoutine run;        // nullptr: the class and type run no model (yet)
    bool viewsKeepTag = false;  // the results views leave ModelTag as it is
    // The message that ends the run at a record that cannot be; nullptr: the results
    // writer's own plain message.
    NegativeConcentrationText negativeConcentration = nullptr;

    bool HasModel() const { return run != nullptr; }
    bool HasTag() const { return tag != nullptr && tag[0] != '\0'; }
    // Records the results file of a complete run holds beyond ResultRows.
    int UncountedRecords() const { return records == RecordForm::OwnLineInletUncounted ? 1 : 0; }
};

}  // namespace rf
