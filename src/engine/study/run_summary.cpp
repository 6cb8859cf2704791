#include "study/run_summary.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace rf {
namespace {

std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6G", v);
    return buf;
}

std::string JsonOptional(const std::optional<double>& v) { return v ? JsonNumber(*v) : "null"; }

}  // namespace

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                out += buf;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

std::string OutcomeReason(const RunOutcome& outcome) {
    if (outcome.stopped && outcome.runError == 0 && !outcome.inputRefused) return outcome.stopReason;
    for (const RunEvent& e : outcome.events) {
        if (outcome.runError != 0 && e.kind == RunEventKind::Fault) return e.text;
        if (outcome.runError == 0 && outcome.inputRefused && e.kind == RunEventKind::Refusal) return e.text;
    }
    return "";
}

std::optional<BalanceReport> BalancesAfterRun(const CaseData& c, const std::string& resultsFile) {
    std::error_code ec;
    if (resultsFile.empty() || !std::filesystem::is_regular_file(resultsFile, ec)) return std::nullopt;
    return CheckRunBalances(c);
}

std::string BalancesJson(const std::optional<BalanceReport>& report) {
    if (!report) return "null";
    const BalanceReport& r = *report;
    std::string j = "{\"checked\": " + std::string(r.checked ? "true" : "false");
    j += ", \"species\": " + (r.checked ? JsonNumber(r.species) : std::string("null"));
    j += ", \"phases\": " + JsonOptional(r.phases);
    j += ", \"energy\": " + JsonOptional(r.energy);
    j += ", \"extents\": [";
    for (std::size_t i = 0; i < r.extents.size(); ++i) j += (i ? ", " : "") + JsonNumber(r.extents[i]);
    j += "], \"knownDeviation\": " + (r.knownDeviation.empty() ? std::string("null") : JsonText(r.knownDeviation));
    j += ", \"why\": " + (r.why.empty() ? std::string("null") : JsonText(r.why)) + "}";
    return j;
}

std::string RunSummaryJson(const CaseData& c, const RunOutcome& outcome, const std::string& resultsFile,
                           const std::string& accuracyJson, const std::string& balancesJson) {
    const std::vector<std::string> messages = outcome.Texts();
    std::ostringstream j;
    j << "{\"modelTag\": " << JsonText(outcome.hadModel ? c.ModelTag : "") << ", \"resultRows\": " << c.ResultRows
      << ", \"runAborted\": " << c.RunAborted << ", \"resultsFile\": " << JsonText(resultsFile)
      << ", \"messages\": [";
    for (std::size_t i = 0; i < messages.size(); ++i) j << (i ? ", " : "") << JsonText(messages[i]);
    j << "], \"runError\": " << (outcome.runError != 0 ? std::to_string(outcome.runError) : "null");
    if (!accuracyJson.empty()) j << ", \"accuracy\": " << accuracyJson;
    j << ", \"balances\": " << balancesJson;
    const std::string reason = OutcomeReason(outcome);
    j << ", \"outcome\": " << JsonText(outcome.Word())
      << ", \"reason\": " << (reason.empty() ? std::string("null") : JsonText(reason));
    j << "}";
    return j.str();
}

}  // namespace rf
