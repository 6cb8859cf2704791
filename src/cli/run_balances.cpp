#include "run_balances.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "cli_support.h"

namespace rflow {
namespace {

std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6G", v);
    return buf;
}

std::string JsonOptional(const std::optional<double>& v) { return v ? JsonNumber(*v) : "null"; }

}  // namespace

std::optional<rf::BalanceReport> BalancesAfterRun(const rf::CaseData& c, const std::string& resultsFile) {
    std::error_code ec;
    if (resultsFile.empty() || !std::filesystem::is_regular_file(resultsFile, ec)) return std::nullopt;
    return rf::CheckRunBalances(c);
}

std::string BalancesJson(const std::optional<rf::BalanceReport>& report) {
    if (!report) return "null";
    const rf::BalanceReport& r = *report;
    std::string j = "{\"checked\": " + std::string(r.checked ? "true" : "false");
    j += ", \"species\": " + (r.checked ? JsonNumber(r.species) : std::string("null"));
    j += ", \"phases\": " + JsonOptional(r.phases);
    j += ", \"energy\": " + JsonOptional(r.energy);
    j += ", \"extents\": [";
    for (std::size_t i = 0; i < r.extents.size(); ++i) j += (i ? ", " : "") + JsonNumber(r.extents[i]);
    j += "], \"knownDeviation\": " + (r.knownDeviation.empty() ? std::string("null") : JsonString(r.knownDeviation));
    j += ", \"why\": " + (r.why.empty() ? std::string("null") : JsonString(r.why)) + "}";
    return j;
}

}  // namespace rflow
