#pragma once
// The Run command's engine side: run the model that belongs to the case's reaction class
// and reactor type.

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

struct RunOutcome {
    bool hadModel = false;
    int runError = 0;  // number of the first run-time error reported, 0 none
    bool faultEscaped = false;  // a fault left the model itself (it has no trap of its own)
};

// Clears RunAborted and runs the model of the case's row of the model table; a run-time
// fault escaping a model without its own trap is reported via ReportRunError here (never
// propagates).  Combinations without a model (yet) run nothing.
RunOutcome RunModel(CaseData& c, Messages& ui);

// Number of the run-time error whose message is `text`, or 0 when it is no such message.
int RunErrorNumberOf(const std::string& text);

}  // namespace rf
