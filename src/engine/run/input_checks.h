#pragma once
// Input no reactor can have, refused before the model of the case's row runs: an absolute
// temperature at or below zero, an inlet pressure at or below zero, a negative flow,
// volume, length, diameter, time, feed or rate constant, fewer than one increment, a
// component or reaction count outside its slots.  Only the fields the row's model reads are
// judged, each named as its input screen heads it.  Values whose outcome the model itself
// states (H = 0 and its division by zero, a zero bed length, the alkylation feed checks,
// the three-phase species layout, the stoichiometry check) are left to the model.

#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// The refusal for the first impossible value the row's model would read, "" when there is
// none.
std::string ImpossibleInput(const CaseData& c, const ModelRow& row);

// Refuses the run (the message above, RunAborted = -1) when the input is impossible.
// Returns true when it refused.
bool RefuseImpossibleInput(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
