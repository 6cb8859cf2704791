#include "run/run_log.h"

namespace rf {

void RunLog::Show(const std::string& text, const std::string& title, MessageIcon icon) {
    events_.push_back({RunEventKind::Notice, 0, text, title, icon});
    shown_.Show(text, title, icon);
}

void RunLog::Report(const RunEvent& event) {
    events_.push_back(event);
    shown_.Report(event);
}

int RunLog::FirstFault() const {
    for (const RunEvent& e : events_)
        if (e.kind == RunEventKind::Fault) return e.number;
    return 0;
}

bool RunLog::Has(RunEventKind kind) const {
    for (const RunEvent& e : events_)
        if (e.kind == kind) return true;
    return false;
}

}  // namespace rf
