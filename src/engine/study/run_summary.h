#pragma once
// The summary of one run as `rflow run --json` prints it and the Python module hands it
// back: model tag, records written, outcome and the reason behind it, every message shown,
// and the balance report of the profile the run wrote.

#include <optional>
#include <string>

#include "balance/balance.h"
#include "case/case_data.h"
#include "run/run_dispatch.h"

namespace rf {

// A text as a JSON string (quotes, backslashes and control characters escaped).
std::string JsonText(const std::string& s);

// The message behind an outcome other than "completed": the fault, the refusal or the
// message that ended the march; empty for a completed run.
std::string OutcomeReason(const RunOutcome& outcome);

// The balance report of the run the case just made, or nullopt when it wrote no records.
std::optional<BalanceReport> BalancesAfterRun(const CaseData& c, const std::string& resultsFile);

// {"checked": ..., "species": ..., "phases": ..., "energy": ..., "extents": [...],
//  "knownDeviation": ..., "why": ...}: closures as fractions, null for a check that does
// not apply; "null" without a report.
std::string BalancesJson(const std::optional<BalanceReport>& report);

// {"modelTag", "resultRows", "runAborted", "resultsFile", "messages", "runError",
//  ["accuracy",] "balances", "outcome", "reason"}.  `accuracyJson` is left out when empty.
std::string RunSummaryJson(const CaseData& c, const RunOutcome& outcome, const std::string& resultsFile,
                           const std::string& accuracyJson, const std::string& balancesJson);

}  // namespace rf
