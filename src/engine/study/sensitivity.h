#pragma once
// Normalized sensitivity coefficients of a case's outlet: S = d ln(outlet) / d ln(parameter),
// by central differences.  Each parameter p0 is run at p0 (1 +- h) and at p0 (1 +- h/2):
//
//   S(h) = (y+ - y-) / y0  /  ((p+ - p-) / p0)
//
// with p+ and p- the values the field really holds after its store (a 32-bit field rounds
// the step), and y0 the outlet of the unchanged case.  The central difference is second
// order, so S(h/2) is the better value and |S(h) - S(h/2)| measures the error of S(h); it
// also shows when the outlet is too coarse for the step (a model that solves to a
// tolerance, digits lost in the results file).  A parameter at 0 or an outlet at 0 has no
// logarithmic derivative: such a line says so and carries no coefficient.  The case itself
// is never changed; every run has its own results folder under the scratch folder.

#include <optional>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "study/case_fields.h"

namespace rf {

inline constexpr double kSensitivityStep = 1e-3;  // relative step h of the central difference

struct SensitivityLine {
    std::string parameter;     // "RK0(1)"
    double parameterValue = 0;
    std::string valueText;     // the value as the field holds it ("300", "1.5E-05")
    std::string quantity;      // the outlet heading: "T, F", "A,Lbmol/Ft^3", "A, X" ...
    double outlet = 0;         // outlet of the unchanged case
    std::optional<double> coefficient;  // S(h)
    std::optional<double> halfStep;     // S(h/2)
    std::optional<double> error;        // |S(h) - S(h/2)|
    std::string note;          // why there is no coefficient; empty when there is one
};

struct SensitivityRequest {
    std::vector<CaseField> parameters;
    std::vector<std::string> quantities;  // outlet headings, ignoring case; empty: every one
                                          // but the marching coordinate
    double step = kSensitivityStep;
};

struct SensitivityReport {
    bool ok = false;
    std::string message;  // why there are no lines (the unchanged case did not run, an
                          // unknown quantity); empty when ok
    std::string modelTag;
    std::vector<SensitivityLine> lines;  // parameter by parameter, quantities in outlet order
};

// Runs the unchanged case once and every parameter four times.
SensitivityReport EstimateSensitivities(const CaseData& c, const SensitivityRequest& request,
                                        const std::string& scratchDir);

// The lines with a coefficient first, largest |S| first; lines without one keep their order
// after them.
std::vector<SensitivityLine> SortedByMagnitude(std::vector<SensitivityLine> lines);

// CSV: parameter,value,quantity,outlet,coefficient,half_step,error,note (the value as the
// field holds it, the outlet as the results file holds it, the coefficients in the general
// form of a double; empty where there is none).
std::string SensitivityCsv(const SensitivityReport& r);

// {"modelTag": ..., "ok": ..., "message": ..., "lines": [{"parameter", "value", "quantity",
//  "outlet", "coefficient", "halfStep", "error", "note"}, ...]}: null where there is none.
std::string SensitivityJson(const SensitivityReport& r);

}  // namespace rf
