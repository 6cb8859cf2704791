#pragma once
// The run log: every fault, refusal and notice of one run, in the order the person saw
// them.  It stands between the model and the program's messages: each event is shown
// through the wrapped Messages as it happens and kept for the run's outcome, from which
// rflow derives its exit code and JSON and the desktop program its "skip the graph" rule.

#include <string>
#include <vector>

#include "case/messages.h"

namespace rf {

class RunLog final : public Messages {
public:
    explicit RunLog(Messages& shown) : shown_(shown) {}

    // A plain message of the run is a notice.
    void Show(const std::string& text, const std::string& title, MessageIcon icon) override;
    void Beep() override { shown_.Beep(); }
    void Report(const RunEvent& event) override;

    const std::vector<RunEvent>& Events() const { return events_; }
    // Number of the first fault, 0 when none was reported.
    int FirstFault() const;
    bool Has(RunEventKind kind) const;

private:
    Messages& shown_;
    std::vector<RunEvent> events_;
};

}  // namespace rf
