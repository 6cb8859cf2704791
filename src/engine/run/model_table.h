#pragma once
// The model table: which model each reaction class and reactor type runs, its tag (the name
// of its results file), the form of its records, how the views present them and the rate
// form of its reactions.  Everything in the program that asks "which model?" reads a row
// of this table; how to add a model is told at the top of model_table.cpp.

#include <cstdint>
#include <span>
#include <string>

#include "case/case_data.h"
#include "models/common/model_row.h"

namespace rf {

// Every row, in menu order within each class.
std::span<const ModelRow> ModelTable();

// The row of (phaseR, recType): the exact row, else the class's catch-all row, else
// kNoModelRow.  Never fails.
const ModelRow& ModelRowFor(int phaseR, int recType);
inline const ModelRow& ModelRowFor(const CaseData& c) { return ModelRowFor(c.Phase_R, c.rec_type); }

// The row of classes the table does not know: no model, no tag.
extern const ModelRow kNoModelRow;

// The time (and amount) basis a model reads its rate constants in: the same stored k0 is
// per minute in one model and per hour in another, and the trickle bed works in grams and
// centimetres.  The screens and the report say which.
enum class RateConstantBasis : std::uint8_t {
    PerMinute,        // homogeneous models, gas fluidized bed, slurry tanks
    PerHour,          // fixed beds, sulfuric-acid converter, liquid fluidized bed, gas-liquid models
    PerSecondGramCm,  // trickle bed: s, g of catalyst, cm3
    Mechanism,        // alkylation: the constants of its own mechanism
};
RateConstantBasis RateConstantBasisOf(const ModelRow& row);

// "1/min", "1/hr", "1/s, g catalyst, cm3", "mechanism units": the basis in a few words.
const char* RateConstantUnitText(RateConstantBasis basis);

// Tag of (phaseR, recType); empty when the combination has none.
std::string ModelTagFor(int phaseR, int recType);

}  // namespace rf
