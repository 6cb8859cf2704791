#pragma once
// Kinetics from laboratory data: rate constants, activation energies, orders or equilibrium
// constants fitted so that the program's own runs at the measured conditions reproduce the
// measured outlets, by weighted least squares (Levenberg-Marquardt).
//
// The data: one row per measured run.  Columns name the case fields that differ between runs
// ("Inlet_temp", "REactor_LENG", "ReactionTime" ...), the measured outlets by the results
// grid's headings ("A, X", "A,Lbmol/Ft^3", "T, F"), and optionally "weight" (of the row),
// "sd" (standard deviation of every measurement of the row) or "sd(HEADING)" (of one
// column).  An empty cell is a measurement not taken.
//
// Every residual is (run outlet - measured) / sd, or times sqrt(weight).  Derivatives are
// central differences; the runs of one evaluation go side by side on threads, each in a
// results folder of its own.  A parameter that must stay positive (a pre-exponential factor,
// an equilibrium constant, or any parameter with a lower bound) is fitted through a log;
// one with both bounds through a sine, so that the solver never leaves the bounds.

#include <optional>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "study/case_fields.h"

namespace rf {

struct FitParameter {
    CaseField field;
    std::optional<double> lo, hi;
};

// "RK0(1)", "ERK(1)=5000:30000", "order(1, 1)=0.5:3"; a bound may be left out ("=0:").
struct FitParameterLookup {
    std::optional<FitParameter> parameter;
    std::string error;
};
FitParameterLookup ParseFitParameter(const std::string& text);

struct FitData {
    std::vector<CaseField> conditions;       // the case fields set per row
    std::vector<std::string> measured;       // the results headings measured
    struct Row {
        int line = 0;                        // line of the data file, for messages
        std::vector<double> conditions;
        std::vector<std::optional<double>> values;  // per measured heading
        std::vector<double> sd;                     // per measured heading, > 0
    };
    std::vector<Row> rows;
    int Measurements() const;
};

// Reads the data file's text (CSV, a heading row first).  Headings that name no case field
// are taken as measured outlets; ParseFitData cannot tell whether the case's model writes
// them: CheckFitData does.  Returns an error text, empty on success.
std::string ParseFitData(const std::string& csvText, FitData& data);

// Every measured heading is one the case's results grid has, at every row's conditions
// (a row can change the model's species).  Returns an error text naming the column.
std::string CheckFitData(const CaseData& base, const FitData& data);

struct FitOptions {
    int jobs = 0;               // threads; 0: one per processor
    int maxEvaluations = 400;   // residual evaluations of the solver (each one run per row)
    // Central-difference step, as a fraction of each field.  The outlets are 32-bit numbers
    // (7 digits), and a march of small 32-bit steps adds its own rounding: a step much
    // below 1 % drowns the difference in that noise.
    double relativeStep = 1e-2;
    std::string scratchDir;     // runs go to folders under it
};

struct FitPoint {
    int line = 0;  // line of the data file
    std::string heading;
    double measured = 0, fitted = 0, sd = 1;
};

struct FitResult {
    bool ok = false;
    std::string message;               // why there is no fit (empty when ok)
    std::vector<std::string> notes;    // trial points that failed, the solver's end ...
    std::vector<std::string> names;    // the parameters' field names
    std::vector<double> start, value, stdError;        // stdError NaN: not determined
    std::vector<std::vector<double>> correlation;      // NaN where not determined
    std::string undetermined;          // not empty: which parameters the data do not determine
    double smallestSingularRatio = 0;  // of the Jacobian with unit columns: near 0, dependent
    double ssr = 0, startSsr = 0;      // weighted residual sums of squares
    int measurements = 0, dof = 0;
    long long runs = 0;                // runs of the model, all told
    int iterations = 0;
    std::vector<FitPoint> points;      // at the fitted values
};

FitResult FitKinetics(const CaseData& base, const FitData& data, const std::vector<FitParameter>& params,
                      const FitOptions& options);

// The result as text for a person: the parameters with their standard errors, the
// correlations, the sums of squares, then measured against fitted per point.
std::string FitReportText(const FitResult& r);
std::string FitReportJson(const FitResult& r);

// The parity plot (fitted against measured, one marker per point, the diagonal) and the
// residual plot (residual / sd against the measured value) as SVG pictures.
std::string FitParitySvg(const FitResult& r);
std::string FitResidualSvg(const FitResult& r);

// The base case with the fitted values stored in it.
void ApplyFit(CaseData& c, const FitResult& r, const std::vector<FitParameter>& params);

}  // namespace rf
