#pragma once
// A tagged case value: nothing, an integer, a double or a text, as its last writer
// stored it.  Written to case files in whatever form it holds.

#include <cstdint>
#include <string>
#include <variant>

#include "numeric/checked.h"

namespace rf {

class Tagged {
public:
    Tagged() = default;
    Tagged(int v) : v_(static_cast<std::int32_t>(v)) {}
    Tagged(double v) : v_(v) {}
    Tagged(std::string v) : v_(std::move(v)) {}
    Tagged(const char* v) : v_(std::string(v)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInt() const { return std::holds_alternative<std::int32_t>(v_); }
    bool IsDouble() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }

    std::int32_t AsIntRaw() const { return std::get<std::int32_t>(v_); }
    double AsDoubleRaw() const { return std::get<double>(v_); }
    const std::string& Text() const { return std::get<std::string>(v_); }

    // The value in arithmetic: empty reads as 0, a text as its leading number
    // (a text without one raises a type mismatch, error 13).
    double Num() const;
    // Convenience: the value as a whole number (ties to even).
    int Int() const { return I32(Num()); }

    bool operator==(const Tagged&) const = default;

private:
    std::variant<std::monostate, std::int32_t, double, std::string> v_;
};

}  // namespace rf
