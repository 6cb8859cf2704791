#pragma once
// Checked arithmetic and stores.  Formulas are evaluated in double and rounded to the
// width of the field at the store; a value that cannot be represented raises the
// run-time error the program reports (6 overflow, 11 divide by zero, 5 invalid argument).

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "numeric/run_error.h"

namespace rf {

// Clears the floating-point status flags; guarded routines call it on entry so that a
// flag left by unrelated code is never blamed on them.
inline void ClearFpFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

// Turns a pending divide-by-zero / invalid / overflow flag into its run-time error.
inline void CheckFpFlags() {
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0) return;
    std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised & FE_DIVBYZERO) throw RunError(kErrDivideByZero);
    if (raised & FE_INVALID) throw RunError(kErrIllegalCall);
    throw RunError(kErrOverflow);
}

// Store into a 64-bit field.
inline double F64(double v) {
    CheckFpFlags();
    if (std::isnan(v)) throw RunError(kErrIllegalCall);
    if (std::isinf(v)) throw RunError(kErrOverflow);
    return v;
}

// Store into a 32-bit field.
inline float F32(double v) {
    v = F64(v);
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) throw RunError(kErrOverflow);
    return static_cast<float>(v);
}

// Rounds to the nearest integer, ties to the even integer.
inline double RoundHalfEven(double v) {
    const double r = std::nearbyint(v);  // default rounding mode is to-nearest-even
    return r;
}

// Store into a 16-bit field: rounded half to even, error 6 when it does not fit.
inline std::int16_t I16(double v) {
    v = RoundHalfEven(F64(v));
    if (v < -32768.0 || v > 32767.0) throw RunError(kErrOverflow);
    return static_cast<std::int16_t>(v);
}

// Store into a 32-bit integer.
inline std::int32_t I32(double v) {
    v = RoundHalfEven(F64(v));
    if (v < -2147483648.0 || v > 2147483647.0) throw RunError(kErrOverflow);
    return static_cast<std::int32_t>(v);
}

// Division that reports a zero divisor as error 11.
inline double Div(double a, double b) {
    if (b == 0.0) throw RunError(kErrDivideByZero);
    return a / b;
}

inline double Sqr(double v) {
    if (v < 0.0) throw RunError(kErrIllegalCall);
    return std::sqrt(v);
}

inline double Log(double v) {
    if (!(v > 0.0)) throw RunError(kErrIllegalCall);
    return std::log(v);
}

inline double Exp(double v) {
    const double r = std::exp(v);
    if (std::isinf(r)) throw RunError(kErrOverflow);
    return r;
}

// base ^ exponent with the rules of the program's "^" operator: a negative base needs a
// whole exponent, zero to a negative power divides by zero.
inline double Pow(double base, double exponent) {
    if (base < 0.0 && exponent != std::floor(exponent)) throw RunError(kErrIllegalCall);
    if (base == 0.0 && exponent < 0.0) throw RunError(kErrDivideByZero);
    const double r = std::pow(base, exponent);
    if (std::isinf(r)) throw RunError(kErrOverflow);
    return r;
}

}  // namespace rf
