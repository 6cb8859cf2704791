#include "case/run_dispatch.h"

#include <cctype>
#include <exception>
#include <functional>

#include "case/run_errors.h"
#include "numeric/fp_entry.h"
#include "models/homogeneous/batch.h"
#include "models/homogeneous/cstr.h"
#include "models/homogeneous/plug_flow.h"

namespace rf {
namespace {

// Passes every message on and notes the first one that reports a run-time error.
class RunErrorWatch : public Messages {
public:
    explicit RunErrorWatch(Messages& inner) : inner_(inner) {}
    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        if (firstError == 0 && title.empty()) firstError = RunErrorNumberOf(text);
        inner_.Show(text, title, icon);
    }
    void Beep() override { inner_.Beep(); }
    int firstError = 0;

private:
    Messages& inner_;
};

using ModelRoutine = void (*)(CaseData&, Messages&);

// The dispatch table.  Rows whose model is not part of the program yet return nullptr
// and run nothing; each names the routine that plugs in there.
ModelRoutine ModelFor(int phaseR, int recType) {
    switch (phaseR) {
    case 1:
    case 2:
        if (recType == 1) return RunPlugFlowModel;
        if (recType == 2) return RunCstrModel;
        if (recType == 3) return RunBatchModel;
        return nullptr;
    case 3:
        // rec_type 1 and 12: catalytic fixed bed incl. sulfuric-acid production;
        // rec_type 2: gas fluidized bed.  Not yet built.
        return nullptr;
    case 4:
        // rec_type 1: liquid fixed bed; 2: liquid fluidized bed; 12: alkylation.  Not yet built.
        return nullptr;
    case 5:
        // rec_type 1: agitated gas-liquid CSTR; 2: packed column.  Not yet built.
        return nullptr;
    case 6:
        // rec_type 1: trickle bed; 3: CSTR slurry; 4: semi-batch slurry.  Not yet built.
        // The fixed bubble bed (2) and the 3-phase fluidized bed (5) have no model.
        return nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

int RunErrorNumberOf(const std::string& text) {
    const std::string lead = "ERROR ";
    if (text.compare(0, lead.size(), lead) != 0) return 0;
    std::size_t at = lead.size();
    int number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && number < 100000)
        number = number * 10 + (text[at++] - '0');
    if (at == lead.size()) return 0;
    return RunErrorMessage(number) == text ? number : 0;
}

RunOutcome RunModel(CaseData& c, Messages& ui) {
    const FreshFpFlags fresh;
    RunOutcome outcome;
    c.RunAborted = 0;
    const ModelRoutine model = ModelFor(c.Phase_R, c.rec_type);
    if (model == nullptr) return outcome;
    outcome.hadModel = true;

    RunErrorWatch watch(ui);
    try {
        // Models with a trap of their own report their faults themselves; anything that
        // still escapes is reported here and the case stays as the model left it.
        outcome.faultEscaped = Guarded(watch, [&] { model(c, watch); }) != 0;
    } catch (const std::exception&) {
        ReportRunError(watch, 51);  // INTERNAL ERROR
        outcome.faultEscaped = true;
    }
    outcome.runError = watch.firstError;
    return outcome;
}

}  // namespace rf
