#pragma once
// How the Run command reaches the reactor models: one call that runs the model of the
// case's class and type.  The main window takes it as a service so the tests can put a
// model of their own in its place.

#include <functional>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp {

struct ModelRunResult {
    bool hadModel = false;  // the class and type have a model
    int runError = 0;       // run-time fault that reached the Run command (reported), else 0
};

using ModelRunner = std::function<ModelRunResult(rf::CaseData&, rf::Messages&)>;

// The engine's dispatch table.
ModelRunner EngineModelRunner();


}  // namespace rfapp
