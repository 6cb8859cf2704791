// The Run command's link to the engine's model table.

#include "run/run_dispatch.h"
#include "run_command.h"

namespace rfapp {

ModelRunner EngineModelRunner() { return [](rf::CaseData& c, rf::Messages& ui) { return rf::RunModel(c, ui); }; }

ModelRunner StandInModelRunner(std::function<void(rf::CaseData&, rf::Messages&)> model) {
    return [model = std::move(model)](rf::CaseData& c, rf::Messages& ui) { return rf::RunModelRoutine(c, ui, model); };
}

}  // namespace rfapp
