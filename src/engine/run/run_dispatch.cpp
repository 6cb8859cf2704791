#include "run/run_dispatch.h"

#include <cctype>
#include <exception>

#include "case/run_errors.h"
#include "run/model_table.h"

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
    RunOutcome outcome;
    c.RunAborted = 0;
    const ModelRow& row = ModelRowFor(c);
    if (!row.HasModel()) return outcome;
    outcome.hadModel = true;

    RunErrorWatch watch(ui);
    try {
        // Models with a trap of their own report their faults themselves; anything that
        // still escapes is reported here and the case stays as the model left it.
        outcome.faultEscaped = Guarded(watch, [&] { row.run(c, watch, row); }) != 0;
    } catch (const std::exception&) {
        ReportRunError(watch, 51);  // INTERNAL ERROR
        outcome.faultEscaped = true;
    }
    outcome.runError = watch.firstError;
    return outcome;
}

}  // namespace rf
