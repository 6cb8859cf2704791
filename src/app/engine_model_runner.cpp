// The Run command's link to the engine's dispatch table.

#include "run/run_dispatch.h"
#include "run_command.h"

namespace rfapp {

ModelRunner EngineModelRunner() {
    return [](rf::CaseData& c, rf::Messages& ui) {
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        ModelRunResult result;
        result.hadModel = outcome.hadModel;
        // A model with its own trap reports its fault and returns with the records it
        // wrote; only a fault that escaped a model reaches the Run command.
        if (outcome.faultEscaped) result.runError = outcome.runError;
        return result;
    };
}

}  // namespace rfapp
