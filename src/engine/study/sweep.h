#pragma once
// Parameter sweeps: a case run over a grid of values of one or two of its numeric fields,
// one CSV row per run with the swept values, the run's outcome and message and the outlet
// record.  The pieces here are shared by the in-process sweep and the plan / point /
// collect path that hands the points to an outside job runner; both give the same rows.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_data.h"
#include "study/case_fields.h"
#include "study/case_run.h"

namespace rf {

inline constexpr int kMaxSweepAxes = 2;
inline constexpr long long kMaxSweepPoints = 1000000;

// One swept field: STEPS equal intervals from FROM to TO, i.e. STEPS + 1 values.
struct SweepAxis {
    CaseField field;
    double from = 0, to = 0;
    int steps = 0;

    int Count() const { return steps + 1; }
    // Value k = 0..steps; the last one is TO exactly.
    double ValueAt(int k) const;
};

struct SweepAxisLookup {
    std::optional<SweepAxis> axis;
    std::string error;
};

// Reads "FIELD=FROM:TO:STEPS" or "FIELD=VALUE" (one value).
SweepAxisLookup ParseSweepAxis(std::string_view text);

struct SweepPlan {
    std::vector<SweepAxis> axes;

    long long Points() const;
    // The values of point p = 1..Points(), one per axis; the first axis varies slowest.
    std::vector<double> ValuesAt(long long p) const;
    // Empty when the plan can run, else why not (no axis, too many, a field twice, too many points).
    std::string Problem() const;
    // Field names in axis order ("Inlet_temp", "RK0(1)").
    std::vector<std::string> FieldNames() const;
};

// The columns of a sweep's CSV: "point", the swept fields, "outcome", "message", then the
// outlet columns (OutletHeadings) for the largest species count any point of the plan has.
struct SweepColumns {
    std::vector<std::string> headings;
    int species = 0;
};
SweepColumns SweepColumnsFor(const CaseData& base, const SweepPlan& plan);

struct SweepPointResult {
    std::vector<std::string> row;
    RunKind kind = RunKind::NotRun;
};

// The case of point p: the base case with the point's values stored, then passed through the
// case-file text, so the run sees exactly what a case file of that point holds.  `error`
// tells why a value could not be stored (no case then).
struct PointCase {
    std::unique_ptr<CaseData> c;
    std::string error;
};
PointCase MakePointCase(const CaseData& base, const SweepPlan& plan, long long p);
// The same for any values of any fields (values[k] into fields[k]).
PointCase MakeCaseWithValues(const CaseData& base, const std::vector<CaseField>& fields,
                             const std::vector<double>& values);

// A sweep over points listed one by one (the Python module's sweep over arrays of values):
// the columns, with the species count the widest point gives, and one point's row.
SweepColumns SweepColumnsForPoints(const CaseData& base, const std::vector<CaseField>& fields,
                                   const std::vector<std::vector<double>>& points);
SweepPointResult RunListedPoint(const CaseData& base, const std::vector<CaseField>& fields,
                                const std::vector<double>& values, long long p, const std::string& folder,
                                int species);

// The swept values as the point's case holds them, in the general number form.
std::vector<std::string> SweptValueTexts(const CaseData& c, const std::vector<CaseField>& fields);
// The values asked for (used where they could not be stored).
std::vector<std::string> RequestedValueTexts(const std::vector<double>& values);

// One row of the sweep's CSV, as fields.
std::vector<std::string> SweepRow(long long p, const std::vector<std::string>& valueTexts, const CaseRun& run,
                                  int species);

// In-process: makes the case of point p, runs it in `folder` and returns its row.
SweepPointResult RunSweepPoint(const CaseData& base, const SweepPlan& plan, long long p, const std::string& folder,
                               int species);

}  // namespace rf
