#pragma once
// The Run command's engine side: run the model of the case's row of the model table, with
// one trap around it and a log of everything it showed.

#include <functional>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

struct RunOutcome {
    bool hadModel = false;         // the class and type have a model, and it ran
    std::vector<RunEvent> events;  // faults, refusals and notices, as they were shown
    int runError = 0;              // number of the first fault among the events, 0 none
    bool faultEscaped = false;     // a fault left the model (it has no trap of its own) and
                                   // was reported by the trap around the run
    bool refused = false;          // the run ended with RunAborted = -1 (refused input, or a
                                   // solve that stopped)
    bool inputRefused = false;     // the run refused its input (a refusal event)
    bool stopped = false;          // the march ended before its last step on a message (a
                                   // negative concentration, no convergence, the pressure
                                   // gone, a record that cannot be): not refused, no fault
    std::string stopReason;        // the message that ended the march

    // How the run ended, as rflow names it: "no model", "error" (a run-time error),
    // "refused", "stopped" or "completed".
    const char* Word() const;

    // The Run command shows the graph unless the run was refused or a fault escaped the
    // model; a model that reported its own fault leaves the records it wrote to be shown.
    bool DrawsGraph() const { return !refused && !faultEscaped; }
    std::vector<std::string> Texts() const;
};

// Clears RunAborted, refuses input no reactor can have (run/input_checks.h) and runs the
// model of the case's row.  A run-time fault escaping a
// model without its own trap is reported here (never propagates; anything else that escapes
// is error 51).  Combinations without a model run nothing.
RunOutcome RunModel(CaseData& c, Messages& ui);

// The same trap and log around a routine given in place of the table's (a stand-in model
// of the tests, a tool).
RunOutcome RunModelRoutine(CaseData& c, Messages& ui, const std::function<void(CaseData&, Messages&)>& model);

}  // namespace rf
