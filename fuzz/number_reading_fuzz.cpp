// Fuzz target: the number-reading rule of the screen fields and the checked stores that
// follow it.
//
// The leading number of the text, blanks, tabs and line feeds anywhere ignored, 0 when
// there is none.  The answer is compared with a second, independent reading (a regular
// expression over the text without blanks), then stored as the screens store it: into a
// 32-bit field (error 6 when it does not fit) and a 16-bit count (rounded half to even,
// error 6 beyond -32768..32767).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cfloat>
#include <regex>
#include <string>

#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "numeric/run_error.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "number reading fuzz: %s (text of %zu bytes)\n", what, text.size());
    std::abort();
}

// The reference reading: sign, digits with at most one point, then an exponent with at
// least one digit; the longest such prefix of the text without blanks, tabs and line feeds.
double ReferenceReading(const std::string& text) {
    std::string s;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n') s += ch;
    static const std::regex kNumber(R"(^[+-]?(([0-9]+\.?[0-9]*)|(\.[0-9]+))([Ee][+-]?[0-9]+)?)");
    std::smatch m;
    if (!std::regex_search(s, m, kNumber)) return 0.0;
    return std::strtod(m.str(0).c_str(), nullptr);
}

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0;  // a screen field, not a file
    const std::string text(reinterpret_cast<const char*>(data), size);

    rf::ClearFpFlags();
    const double v = rf::ReadLeadingNumber(text);
    if (std::isnan(v)) Fail("NaN from the reading rule", text);
    if (!SameValue(v, ReferenceReading(text))) Fail("reading differs from the reference", text);

    rf::ClearFpFlags();  // as every screen store does before it judges the value
    try {
        const float f = rf::F32(v);
        if (std::fabs(v) > static_cast<double>(FLT_MAX)) Fail("32-bit store took a value beyond range", text);
        if (f != static_cast<float>(v)) Fail("32-bit store changed the value", text);
    } catch (const rf::RunError& e) {
        if (e.number() != rf::kErrOverflow) Fail("32-bit store raised an error other than 6", text);
        if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX)) Fail("32-bit store refused a value in range", text);
    }

    rf::ClearFpFlags();
    try {
        const int n = rf::I16(v);
        const double gap = std::fabs(static_cast<double>(n) - v);
        if (gap > 0.5) Fail("16-bit store did not round to the nearest integer", text);
        if (gap == 0.5 && n % 2 != 0) Fail("16-bit store broke a tie away from the even integer", text);
    } catch (const rf::RunError& e) {
        if (e.number() != rf::kErrOverflow) Fail("16-bit store raised an error other than 6", text);
        if (std::isfinite(v) && v > -32768.5 && v < 32767.5) Fail("16-bit store refused a value in range", text);
    }
    rf::ClearFpFlags();
    return 0;
}
