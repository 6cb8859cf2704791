#include "numeric/number_forms.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rf {
namespace {

std::string Printf(double v, int digits) {
    if (v == 0.0) v = 0.0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    return buf;
}

// "0.5" -> ".5", "-0.25" -> "-.25"; "0" stays "0".
std::string DropLeadingZero(std::string s) {
    if (s.size() > 2 && s[0] == '0' && s[1] == '.') return s.substr(1);
    if (s.size() > 3 && s[0] == '-' && s[1] == '0' && s[2] == '.') return "-" + s.substr(2);
    return s;
}

std::string WithSignBlank(const std::string& fileForm) {
    return fileForm.empty() || fileForm[0] == '-' ? fileForm : " " + fileForm;
}

// "##.#E00": one integer digit, one decimal, exponent of at least two digits that
// carries its sign only when negative.
std::string Scientific(double value) {
    if (!std::isfinite(value)) return "";
    if (value == 0.0) return "0.0E00";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1E", value);  // e.g. "1.2E+06"
    std::string s = buf;
    const auto e = s.find('E');
    std::string mantissa = s.substr(0, e);
    int exponent = std::atoi(s.c_str() + e + 1);
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, exponent < 0 ? "-%02d" : "%02d", std::abs(exponent));
    return mantissa + "E" + ebuf;
}

std::string Shorten(const std::string& s, double value, int width) {
    if (static_cast<int>(s.size()) <= width) return s;
    const int excess = static_cast<int>(s.size()) - width;
    const auto epos = s.find('E');
    const std::string mantissa = epos == std::string::npos ? s : s.substr(0, epos);
    const std::string tail = epos == std::string::npos ? "" : s.substr(epos);
    const auto dot = mantissa.find('.');
    const int d = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
    const int keep = static_cast<int>(mantissa.size()) - excess;
    if (d == 0 || keep < d) return Scientific(value);
    return mantissa.substr(0, static_cast<std::size_t>(keep)) + tail;
}

}  // namespace

std::string GeneralForm(float v) { return Printf(static_cast<double>(v), 7); }
std::string GeneralForm(double v) { return Printf(v, 15); }

std::string FileForm(float v) { return DropLeadingZero(GeneralForm(v)); }
std::string FileForm(double v) { return DropLeadingZero(GeneralForm(v)); }

std::string StrForm(float v) { return WithSignBlank(FileForm(v)); }
std::string StrForm(double v) { return WithSignBlank(FileForm(v)); }

std::string PrintForm(float v) { return StrForm(v) + " "; }
std::string PrintForm(double v) { return StrForm(v) + " "; }

double ReadLeadingNumber(std::string_view text) {
    std::string s;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n') s += ch;
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false, point = false;
    while (i < s.size()) {
        const char ch = s[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            digits = true;
            num += ch;
        } else if (ch == '.' && !point) {
            point = true;
            num += ch;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t k = i + 1;
        std::string exp = "E";
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exp += s[k++];
        bool expDigits = false;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
            exp += s[k++];
            expDigits = true;
        }
        if (expDigits) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

std::optional<double> ParseWholeNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    if (b == e) return std::nullopt;
    const std::string s(text.substr(b, e - b));
    // Only plain decimal text: no hex, inf or nan spellings.
    for (char ch : s)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.' ||
              ch == 'E' || ch == 'e'))
            return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::string FormatNumber(float value, int width) {
    if (!std::isfinite(value)) return "";
    return Shorten(GeneralForm(value), static_cast<double>(value), width);
}

std::string FormatNumber(double value, int width) {
    if (!std::isfinite(value)) return "";
    return Shorten(GeneralForm(value), value, width);
}

}  // namespace rf
