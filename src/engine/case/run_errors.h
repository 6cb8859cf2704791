#pragma once
// Run-time error reporting: turns an error number into the program's own message.

#include <string>
#include <utility>

#include "case/messages.h"
#include "numeric/checked.h"
#include "numeric/run_error.h"

namespace rf {

// The message shown for error number n; empty for 32755 (a cancelled file dialog).
std::string RunErrorMessage(int number);

// Shows at most one message box for the error and returns.
void ReportRunError(Messages& ui, int number);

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
        ReportRunError(ui, e.number());
        return e.number();
    } catch (const std::bad_alloc&) {
        ReportRunError(ui, 7);
        return 7;
    }
}

}  // namespace rf
