#pragma once
// Run-time error reporting: turns an error number into the program's own message.

#include <string>
#include <utility>

#include "case/case_data.h"
#include "case/messages.h"
#include "numeric/checked.h"
#include "numeric/run_error.h"

namespace rf {

// The message shown for error number n; empty for 32755 (a cancelled file dialog).
std::string RunErrorMessage(int number);

// The message for a raised error: the number's own message, then on a second line what the
// raiser said about where and why (when it said anything).
std::string RunErrorMessage(const RunError& e);

// Shows at most one message box for the error and returns (a fault event).
void ReportRunError(Messages& ui, int number);
void ReportRunError(Messages& ui, const RunError& e);

// The run-time error a failed file creation or write stands for, from its errno: 76 folder
// missing, 61 disk full, 70 write-protected, 75 access denied or a folder, 64 bad name,
// 57 otherwise.
int FileErrorNumber(int err);

// "cannot <action> '<path>': <reason>", the reason in plain words for the errno.
std::string FileFaultDetail(const std::string& action, const std::string& path, int err);

// Refuses the run's input: shows `text` (a refusal event, with `title` and `icon` when
// given) and sets RunAborted = -1, which the model must test and return at once.
void RefuseRun(CaseData& c, Messages& ui, const std::string& text, const std::string& title = "",
               MessageIcon icon = MessageIcon::None);

// A message of a run that neither faults nor refuses (a notice event).
inline void ReportNotice(Messages& ui, const std::string& text) { ui.Report({RunEventKind::Notice, 0, text}); }

// A message that ends the run's march before its last step (a notice that ends the run):
// the records written so far stay, and the run counts as stopped, not completed.
inline void ReportStop(Messages& ui, const std::string& text, const std::string& title = "",
                       MessageIcon icon = MessageIcon::None) {
    RunEvent event(RunEventKind::Notice, 0, text, title, icon);
    event.endsRun = true;
    ui.Report(event);
}

// Runs `body` as a guarded routine: on a run-time fault the rest of the body is
// skipped, the fault is reported once, and the routine returns normally.
// Returns the error number that was reported, or 0.
template <class Body>
int Guarded(Messages& ui, Body&& body) {
    ClearFpFlags();
    try {
        std::forward<Body>(body)();
        return 0;
    } catch (const RunError& e) {
        ClearFpFlags();
        ReportRunError(ui, e);
        return e.number();
    } catch (const std::bad_alloc&) {
        ReportRunError(ui, 7);
        return 7;
    }
}

}  // namespace rf
