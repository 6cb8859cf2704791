// The Run command's link to the engine's dispatch table.

#include "case/run_dispatch.h"
#include "run_command.h"

namespace rfapp {

bool ModelTrapsItsOwnFaults(int phaseR, int recType) {
    switch (phaseR) {
    case 1:
    case 2:
        return true;  // plug flow, CSTR and batch
    case 3:
        return recType == 1 || recType == 12 || recType == 2;  // fixed beds, fluidized bed
    case 4:
        return recType == 1 || recType == 2;  // not the alkylation reactor
    default:
        return false;  // gas-liquid and three-phase reactors
    }
}

ModelRunner EngineModelRunner() {
    return [](rf::CaseData& c, rf::Messages& ui) {
        const int phaseR = c.Phase_R, recType = c.rec_type;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        ModelRunResult result;
        result.hadModel = outcome.hadModel;
        // A model with its own trap reports its fault and returns with the records it
        // wrote; only a fault that escaped a model reaches the Run command.
        if (outcome.runError != 0 && !ModelTrapsItsOwnFaults(phaseR, recType)) result.runError = outcome.runError;
        return result;
    };
}

}  // namespace rfapp
