#pragma once
// The balance report of `rflow run`: the one line after the run and the "balances" member
// of its JSON summary.
#include <string>

#include "balance/balance.h"
#include "case/case_data.h"

namespace rflow {

// The report of the run the case just made, or nullopt when it wrote no records.
std::optional<rf::BalanceReport> BalancesAfterRun(const rf::CaseData& c, const std::string& resultsFile);

// {"checked": ..., "species": ..., "phases": ..., "energy": ..., "extents": [...],
//  "knownDeviation": ..., "why": ...}: closures as fractions, null for a check that does
// not apply; "null" without a report.
std::string BalancesJson(const std::optional<rf::BalanceReport>& report);

}  // namespace rflow
