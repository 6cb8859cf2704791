#pragma once
// The program's number forms.
//  General form: up to 7 significant digits for 32-bit values (15 for doubles), plain
//    notation for 1E-4 <= |x| < 1E7 (doubles: < 1E15), exponent form 1.5E-05 / 2E+10
//    outside, "0.5" keeps its zero.
//  File form: the general form without the 0 before the point (".5", "-.25").  Case and
//    results files use it.
//  Str form: the file form with a leading blank for values that are not negative.
//  Print form: the Str form followed by one blank.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

std::string GeneralForm(float v);
std::string GeneralForm(double v);

std::string FileForm(float v);
std::string FileForm(double v);

std::string StrForm(float v);
std::string StrForm(double v);

std::string PrintForm(float v);
std::string PrintForm(double v);

// Leading number of a typed text: blanks, tabs and line feeds anywhere are ignored,
// reading stops at the first character that cannot continue a number, 0 when there is
// none.  May return an infinity for absurd exponents; the store reports that.
double ReadLeadingNumber(std::string_view text);

// The whole text as a number (file items): nullopt when it is not exactly one number.
std::optional<double> ParseWholeNumber(std::string_view text);

// Shortens a number to at most `width` characters for narrow fields: digits are cut,
// not rounded; when the point itself would be cut the value is shown as "1.2E06".
// Any fault on the way gives empty text.
std::string FormatNumber(float value, int width);
std::string FormatNumber(double value, int width);

}  // namespace rf
