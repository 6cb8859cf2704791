#include "results/results_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "case/replace_file.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

bool IsSeparator(char ch) { return ch == ',' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Splits the text into its items; empty items between separators are not items.
std::vector<std::string> Items(const std::string& text) {
    std::vector<std::string> items;
    std::string cur;
    for (char ch : text) {
        if (IsSeparator(ch)) {
            if (!cur.empty()) items.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) items.push_back(std::move(cur));
    return items;
}

// A file item as a 32-bit value; nullopt when it is not a number that fits.
std::optional<float> ItemValue(const std::string& item) {
    const auto v = ParseWholeNumber(item);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(*v);
}

ResultsFileContents ParseItems(const std::string& text, int n, int maxRecords) {
    ResultsFileContents out;
    out.opened = true;
    if (n < 0) n = 0;
    const std::vector<std::string> items = Items(text);
    const std::size_t perRecord = 3 + 2 * static_cast<std::size_t>(n);
    std::size_t pos = 0;
    while (pos < items.size()) {
        if (maxRecords >= 0 && static_cast<int>(out.records.size()) >= maxRecords) break;
        if (items.size() - pos < perRecord) {
            // A last record cut short: check its items so a bad one is still named.
            for (std::size_t k = pos; k < items.size(); ++k)
                if (!ItemValue(items[k])) {
                    out.damaged = true;
                    out.damagedAtRecord = static_cast<int>(out.records.size()) + 1;
                    return out;
                }
            out.truncated = true;
            break;
        }
        std::vector<float> v(perRecord);
        for (std::size_t k = 0; k < perRecord; ++k) {
            const auto value = ItemValue(items[pos + k]);
            if (!value) {
                out.damaged = true;
                out.damagedAtRecord = static_cast<int>(out.records.size()) + 1;
                return out;
            }
            v[k] = *value;
        }
        ResultsRecord r;
        r.x = v[0];
        r.t = v[1];
        r.p = v[2];
        for (int j = 0; j < n; ++j) {
            r.value.push_back(v[3 + 2 * static_cast<std::size_t>(j)]);
            r.conversion.push_back(v[4 + 2 * static_cast<std::size_t>(j)]);
        }
        out.records.push_back(std::move(r));
        pos += perRecord;
    }
    return out;
}

}  // namespace

ResultsFileContents ParseResultsText(const std::string& text, int n, int maxRecords) {
    ResultsFileContents out = ParseItems(text, n, maxRecords);
    // An absurd item ("1E+400") raises the overflow flag while it is read; it is reported
    // as a damaged file, never as a fault of the checked stores that come next.
    ClearFpFlags();
    return out;
}

ResultsFileContents ReadResultsFile(const std::string& path, int n, int maxRecords) {
    // The most a results file of n species can hold: every record the longest run writes,
    // every item in its longest file form.  Only a regular file is read.
    constexpr std::size_t kMaxRecords = 32767 + 2, kMaxItemBytes = 32;
    const std::size_t perRecord = 3 + 2 * static_cast<std::size_t>(std::clamp(n, 0, 48));
    std::string why;
    const auto text = TryReadRegularFile(path, kMaxRecords * perRecord * kMaxItemBytes, why);
    if (!text) {
        ResultsFileContents none;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) none.why = why;
        return none;
    }
    return ParseResultsText(*text, n, maxRecords);
}

}  // namespace rf
