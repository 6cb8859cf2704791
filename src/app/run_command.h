#pragma once
// How the Run command reaches the reactor models: one call that runs the model of the
// case's class and type and returns the run's outcome (its log of faults, refusals and
// notices).  The main window takes it as a service so the tests can put a model of their
// own in place of the table's.

#include <functional>

#include "case/case_data.h"
#include "case/messages.h"
#include "run/run_dispatch.h"

namespace rfapp {

using ModelRunner = std::function<rf::RunOutcome(rf::CaseData&, rf::Messages&)>;

// The engine's model table.
ModelRunner EngineModelRunner();

// `model` in place of the table's model, run inside the engine's trap and log.
ModelRunner StandInModelRunner(std::function<void(rf::CaseData&, rf::Messages&)> model);

}  // namespace rfapp
