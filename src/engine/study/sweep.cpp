#include "study/sweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "casefile/case_file.h"
#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

std::vector<std::string_view> SplitAt(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

std::optional<double> FiniteNumber(std::string_view s) {
    const auto v = ParseWholeNumber(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int> Steps(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

}  // namespace

double SweepAxis::ValueAt(int k) const {
    if (steps <= 0 || k <= 0) return from;
    if (k >= steps) return to;
    return from + (to - from) * static_cast<double>(k) / static_cast<double>(steps);
}

SweepAxisLookup ParseSweepAxis(std::string_view text) {
    SweepAxisLookup out;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        out.error = "'" + std::string(text) + "': write FIELD=FROM:TO:STEPS or FIELD=VALUE";
        return out;
    }
    const CaseFieldLookup f = FindCaseField(text.substr(0, eq));
    if (!f.field) {
        out.error = f.error;
        return out;
    }
    const std::vector<std::string_view> parts = SplitAt(text.substr(eq + 1), ':');
    SweepAxis a;
    a.field = *f.field;
    if (parts.size() == 1) {
        const auto v = FiniteNumber(parts[0]);
        if (!v) {
            out.error = "'" + std::string(text) + "': '" + std::string(parts[0]) + "' is not a number";
            return out;
        }
        a.from = a.to = *v;
    } else if (parts.size() == 3) {
        const auto from = FiniteNumber(parts[0]), to = FiniteNumber(parts[1]);
        const auto steps = Steps(parts[2]);
        if (!from || !to) {
            out.error = "'" + std::string(text) + "': FROM and TO must be numbers";
            return out;
        }
        if (!steps || *steps >= kMaxSweepPoints) {
            out.error = "'" + std::string(text) + "': STEPS must be a whole number from 0 to " +
                        std::to_string(kMaxSweepPoints - 1);
            return out;
        }
        a.from = *from;
        a.to = *to;
        a.steps = *steps;
    } else {
        out.error = "'" + std::string(text) + "': write FIELD=FROM:TO:STEPS or FIELD=VALUE";
        return out;
    }
    out.axis = a;
    return out;
}

long long SweepPlan::Points() const {
    if (axes.empty()) return 0;
    long long n = 1;
    for (const SweepAxis& a : axes) {
        n *= a.Count();
        if (n > kMaxSweepPoints) return kMaxSweepPoints + 1;  // "too many" is all that matters
    }
    return n;
}

std::vector<double> SweepPlan::ValuesAt(long long p) const {
    std::vector<double> v(axes.size());
    long long rest = p - 1;
    for (std::size_t a = axes.size(); a-- > 0;) {
        const int count = axes[a].Count();
        v[a] = axes[a].ValueAt(static_cast<int>(rest % count));
        rest /= count;
    }
    return v;
}

std::string SweepPlan::Problem() const {
    if (axes.empty()) return "name a field to sweep with --set FIELD=FROM:TO:STEPS";
    if (static_cast<int>(axes.size()) > kMaxSweepAxes)
        return "a sweep varies at most " + std::to_string(kMaxSweepAxes) + " fields";
    for (std::size_t a = 0; a < axes.size(); ++a)
        for (std::size_t b = a + 1; b < axes.size(); ++b)
            if (axes[a].field == axes[b].field) return axes[a].field.Name() + " is swept twice";
    if (Points() > kMaxSweepPoints)
        return "the sweep has more than " + std::to_string(kMaxSweepPoints) +
               " points; split it into several sweeps";
    return "";
}

std::vector<std::string> SweepPlan::FieldNames() const {
    std::vector<std::string> names;
    for (const SweepAxis& a : axes) names.push_back(a.field.Name());
    return names;
}

namespace {

// The columns of a sweep whose point p (1..points) takes valuesAt(p) into `fields`.
template <class ValuesAt>
SweepColumns ColumnsFor(const CaseData& base, const std::vector<CaseField>& fields, long long points,
                        const ValuesAt& valuesAt) {
    // The species count can depend on the swept fields (Nc, the phase counts, the class):
    // try every point on one scratch case and head the columns for the largest count.
    auto scratch = std::make_unique<CaseData>(base);
    int most = -1;
    long long widest = 1;
    for (long long p = 1; p <= points; ++p) {
        const std::vector<double> v = valuesAt(p);
        try {
            for (std::size_t a = 0; a < fields.size(); ++a) SetCaseField(*scratch, fields[a], v[a]);
            if (scratch->Phase_R == 5 || scratch->Phase_R == 6)
                scratch->NumPhaseSpecies = Tagged(scratch->NumGasSpecies.Int() + scratch->NumLiqSpecies.Int());
        } catch (const RunError&) {
            ClearFpFlags();
            continue;
        }
        const int n = OutletSpeciesCount(*scratch);
        if (n > most) {
            most = n;
            widest = p;
        }
    }
    SweepColumns cols;
    cols.species = std::max(most, 0);
    auto head = std::make_unique<CaseData>(base);
    if (points >= 1) {
        const std::vector<double> v = valuesAt(widest);
        try {
            for (std::size_t a = 0; a < fields.size(); ++a) SetCaseField(*head, fields[a], v[a]);
        } catch (const RunError&) {
            ClearFpFlags();
        }
    }
    cols.headings = {"point"};
    for (const CaseField& f : fields) cols.headings.push_back(f.Name());
    cols.headings.push_back("outcome");
    cols.headings.push_back("message");
    for (std::string& h : OutletHeadings(*head, cols.species)) cols.headings.push_back(std::move(h));
    return cols;
}

}  // namespace

SweepColumns SweepColumnsFor(const CaseData& base, const SweepPlan& plan) {
    std::vector<CaseField> fields;
    for (const SweepAxis& a : plan.axes) fields.push_back(a.field);
    return ColumnsFor(base, fields, std::min(plan.Points(), kMaxSweepPoints),
                      [&](long long p) { return plan.ValuesAt(p); });
}

SweepColumns SweepColumnsForPoints(const CaseData& base, const std::vector<CaseField>& fields,
                                   const std::vector<std::vector<double>>& points) {
    return ColumnsFor(base, fields, static_cast<long long>(points.size()),
                      [&](long long p) { return points[static_cast<std::size_t>(p - 1)]; });
}

PointCase MakePointCase(const CaseData& base, const SweepPlan& plan, long long p) {
    std::vector<CaseField> fields;
    for (const SweepAxis& a : plan.axes) fields.push_back(a.field);
    return MakeCaseWithValues(base, fields, plan.ValuesAt(p));
}

PointCase MakeCaseWithValues(const CaseData& base, const std::vector<CaseField>& fields,
                             const std::vector<double>& v) {
    PointCase out;
    auto c = std::make_unique<CaseData>(base);
    try {
        for (std::size_t a = 0; a < fields.size() && a < v.size(); ++a) {
            try {
                SetCaseField(*c, fields[a], v[a]);
            } catch (const RunError& e) {
                ClearFpFlags();
                out.error = fields[a].Name() + " = " + GeneralForm(v[a]) + ": " + RunErrorMessage(e.number());
                return out;
            }
        }
        ReadCaseText(*c, CaseFileText(*c));
    } catch (const RunError& e) {
        ClearFpFlags();
        out.error = RunErrorMessage(e.number());
        return out;
    }
    out.c = std::move(c);
    return out;
}

std::vector<std::string> SweptValueTexts(const CaseData& c, const std::vector<CaseField>& fields) {
    std::vector<std::string> t;
    for (const CaseField& f : fields) t.push_back(CaseFieldText(c, f));
    return t;
}

std::vector<std::string> RequestedValueTexts(const std::vector<double>& values) {
    std::vector<std::string> t;
    for (double v : values) t.push_back(GeneralForm(v));
    return t;
}

std::vector<std::string> SweepRow(long long p, const std::vector<std::string>& valueTexts, const CaseRun& run,
                                  int species) {
    std::vector<std::string> row = {std::to_string(p)};
    row.insert(row.end(), valueTexts.begin(), valueTexts.end());
    row.push_back(RunKindWord(run.kind));
    row.push_back(run.message);
    for (std::string& t : OutletTexts(run, species)) row.push_back(std::move(t));
    return row;
}

SweepPointResult RunSweepPoint(const CaseData& base, const SweepPlan& plan, long long p, const std::string& folder,
                               int species) {
    std::vector<CaseField> fields;
    for (const SweepAxis& a : plan.axes) fields.push_back(a.field);
    return RunListedPoint(base, fields, plan.ValuesAt(p), p, folder, species);
}

SweepPointResult RunListedPoint(const CaseData& base, const std::vector<CaseField>& fields,
                                const std::vector<double>& values, long long p, const std::string& folder,
                                int species) {
    SweepPointResult out;
    PointCase pc = MakeCaseWithValues(base, fields, values);
    CaseRun run;
    std::vector<std::string> texts;
    if (!pc.c) {
        run.kind = RunKind::BadValue;
        run.message = pc.error;
        texts = RequestedValueTexts(values);
    } else {
        texts = SweptValueTexts(*pc.c, fields);
        run = RunCaseInFolder(*pc.c, folder);
    }
    out.kind = run.kind;
    out.row = SweepRow(p, texts, run, species);
    return out;
}

}  // namespace rf
