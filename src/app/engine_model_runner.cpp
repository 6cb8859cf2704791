// Until the reactor models are wired in, no class and type has a model.
#include "run_command.h"

namespace rfapp {

ModelRunner EngineModelRunner() {
    return [](rf::CaseData&, rf::Messages&) { return ModelRunResult{}; };
}

}  // namespace rfapp
