#pragma once
// Homogeneous plug-flow reactor, gas (Phase_R = 1) or liquid (Phase_R = 2).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// Marches the steady-state balances along the tube in H explicit Euler steps of
// STEP_H = REactor_LENG / H feet and writes the results file of its row (tag and record
// form), one record per step plus the inlet, every record counted in ResultRows.  Stops on
// refused input (RunAborted = -1), on a negative concentration (message, final record) or
// on a run-time fault (reported; the records written so far stay).  A gas carries molar flows
// and keeps its pressure (the tube has no pressure-drop model): its volumetric flow follows
// the moles and the absolute temperature, and its conversions are molar.
void RunPlugFlowModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
