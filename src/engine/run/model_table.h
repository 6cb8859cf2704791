#pragma once
// The model table: which model each reaction class and reactor type runs, its tag (the name
// of its results file), the form of its records, how the views present them and the rate
// form of its reactions.  Everything in the program that asks "which model?" reads a row
// of this table; how to add a model is told at the top of model_table.cpp.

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

// Tag of (phaseR, recType); empty when the combination has none.
std::string ModelTagFor(int phaseR, int recType);

}  // namespace rf
