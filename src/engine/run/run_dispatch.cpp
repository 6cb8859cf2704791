#include "run/run_dispatch.h"

#include <exception>

#include "case/run_errors.h"
#include "run/input_checks.h"
#include "run/model_table.h"
#include "numeric/fp_entry.h"
#include "run/run_log.h"

namespace rf {

const char* RunOutcome::Word() const {
    if (!hadModel) return "no model";
    if (runError != 0) return "error";
    if (inputRefused) return "refused";
    if (stopped) return "stopped";
    return "completed";
}

std::vector<std::string> RunOutcome::Texts() const {
    std::vector<std::string> out;
    for (const RunEvent& e : events) out.push_back(e.text);
    return out;
}

RunOutcome RunModelRoutine(CaseData& c, Messages& ui, const std::function<void(CaseData&, Messages&)>& model) {
    RunOutcome outcome;
    c.RunAborted = 0;
    outcome.hadModel = true;
    RunLog log(ui);
    try {
        // Models with a trap of their own report their faults themselves; anything that
        // still escapes is reported here and the case stays as the model left it.
        outcome.faultEscaped = Guarded(log, [&] { model(c, log); }) != 0;
    } catch (const std::exception&) {
        ReportRunError(log, 51);  // INTERNAL ERROR
        outcome.faultEscaped = true;
    }
    outcome.events = log.Events();
    outcome.runError = log.FirstFault();
    outcome.refused = c.RunAborted == -1;
    outcome.inputRefused = log.Has(RunEventKind::Refusal);
    if (outcome.runError == 0 && !outcome.inputRefused) {
        // A message that ends the march says so; a solve that stops at its bound sets
        // RunAborted = -1 after its message.
        for (const RunEvent& e : outcome.events)
            if (e.endsRun) {
                outcome.stopped = true;
                outcome.stopReason = e.text;
                break;
            }
        if (!outcome.stopped && c.RunAborted == -1) {
            outcome.stopped = true;
            for (const RunEvent& e : outcome.events)
                if (e.kind == RunEventKind::Notice) outcome.stopReason = e.text;
        }
    }
    return outcome;
}

RunOutcome RunModel(CaseData& c, Messages& ui) {
    const FreshFpFlags fresh;
    c.RunAborted = 0;
    const ModelRow& row = ModelRowFor(c);
    if (!row.HasModel()) return {};
    return RunModelRoutine(c, ui, [&row](CaseData& rc, Messages& rui) {
        // Input no reactor can have is refused here, before any model sees it.
        if (RefuseImpossibleInput(rc, rui, row)) return;
        row.run(rc, rui, row);
    });
}

}  // namespace rf
