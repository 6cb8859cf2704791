#include "study/fit.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "results/csv_text.h"
#include "study/case_run.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The model's outlets carry the rounding of its 32-bit fields: a march of a few hundred
// 32-bit steps is good to about 1e-5 absolute, so a difference over a 1 % step of a
// parameter is good to a few tenths of a per cent, and so is the angle between two
// Jacobian columns.  Unit columns whose smallest singular value falls below this fraction
// of the largest (an angle below about half a degree, a correlation above 0.99997) are
// taken as dependent: a combination of parameters the data do not see.  Measured on a
// tube: k0 and E from one temperature (truly dependent) come out at 1.1e-3; from four
// temperatures over 75 F (correlated, 0.9994, but determined) at 1.7e-2.
constexpr double kDependentRatio = 4e-3;

std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::optional<double> Number(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Short(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6G", v);
    return buf;
}

// ---- parameters in the solver's own variables ----------------------------------------

bool MustStayPositive(const CaseField& f) {
    const std::string n = Lower(f.info->name);
    return n == "rk0" || n == "eq0" || n == "alkk0";
}

enum class Map { Linear, Log, LowerLog, UpperLog, Sine };

struct Transform {
    Map map = Map::Linear;
    double lo = 0, hi = 0, scale = 1;

    double ToField(double u) const {
        switch (map) {
            case Map::Linear: return u * scale;
            case Map::Log: return std::exp(u);
            case Map::LowerLog: return lo + std::exp(u);
            case Map::UpperLog: return hi - std::exp(u);
            case Map::Sine: return lo + (hi - lo) * (std::sin(u) + 1) / 2;
        }
        return u;
    }
    double FromField(double p) const {
        switch (map) {
            case Map::Linear: return p / scale;
            case Map::Log: return std::log(p);
            case Map::LowerLog: return std::log(p - lo);
            case Map::UpperLog: return std::log(hi - p);
            case Map::Sine: return std::asin(std::clamp(2 * (p - lo) / (hi - lo) - 1, -1.0, 1.0));
        }
        return p;
    }
    // dp/du, for carrying the covariance from the solver's variables to the fields.
    double Slope(double u) const {
        switch (map) {
            case Map::Linear: return scale;
            case Map::Log: return std::exp(u);
            case Map::LowerLog: return std::exp(u);
            case Map::UpperLog: return -std::exp(u);
            case Map::Sine: return (hi - lo) * std::cos(u) / 2;
        }
        return 1;
    }
};

// ---- runs of the model --------------------------------------------------------------

struct RowRun {
    bool ok = false;
    std::string why;
    std::vector<double> values;  // per measured heading of the data (NaN: not measured)
};

class Evaluator {
public:
    Evaluator(const CaseData& base, const FitData& data, const std::vector<FitParameter>& params,
              const std::vector<std::vector<int>>& columnOf, const FitOptions& o)
        : base_(base), data_(data), params_(params), columnOf_(columnOf), options_(o) {
        workers_ = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }

    // Runs every data row at each of the parameter sets, side by side.
    std::vector<std::vector<RowRun>> Run(const std::vector<std::vector<double>>& sets) {
        const std::size_t rows = data_.rows.size();
        std::vector<std::vector<RowRun>> out(sets.size(), std::vector<RowRun>(rows));
        const std::size_t tasks = sets.size() * rows;
        std::atomic<std::size_t> next{0};
        auto work = [&](int worker) {
            const std::string folder = (fs::path(options_.scratchDir) / ("w" + std::to_string(worker))).string();
            for (std::size_t t = next++; t < tasks; t = next++)
                out[t / rows][t % rows] = RunRow(sets[t / rows], t % rows, folder);
        };
        const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(workers_), tasks));
        std::vector<std::thread> threads;
        for (int w = 1; w < n; ++w) threads.emplace_back(work, w);
        work(0);
        for (std::thread& t : threads) t.join();
        runs_ += static_cast<long long>(tasks);
        return out;
    }

    long long runs() const { return runs_; }

private:
    RowRun RunRow(const std::vector<double>& fields, std::size_t row, const std::string& folder) const {
        RowRun r;
        ClearFpFlags();
        auto c = std::make_unique<CaseData>(base_);
        const FitData::Row& d = data_.rows[row];
        try {
            for (std::size_t k = 0; k < data_.conditions.size(); ++k)
                SetCaseField(*c, data_.conditions[k], d.conditions[k]);
            for (std::size_t k = 0; k < params_.size(); ++k) SetCaseField(*c, params_[k].field, fields[k]);
        } catch (const RunError& e) {
            ClearFpFlags();
            r.why = "a value cannot be stored: " + RunErrorMessage(e.number());
            return r;
        }
        const CaseRun run = RunCaseInFolder(*c, folder);
        ClearFpFlags();
        if (run.kind != RunKind::Ok || !run.hasOutlet) {
            r.why = std::string(RunKindWord(run.kind)) + (run.message.empty() ? "" : ": " + run.message);
            return r;
        }
        std::vector<double> outlet = {run.outlet.x, run.outlet.t, run.outlet.p};
        for (std::size_t j = 0; j < run.outlet.value.size(); ++j) {
            outlet.push_back(run.outlet.value[j]);
            outlet.push_back(j < run.outlet.conversion.size() ? run.outlet.conversion[j] : kNaN);
        }
        r.values.assign(data_.measured.size(), kNaN);
        for (std::size_t m = 0; m < data_.measured.size(); ++m) {
            const int col = columnOf_[row][m];
            if (col >= 0 && static_cast<std::size_t>(col) < outlet.size()) r.values[m] = outlet[static_cast<std::size_t>(col)];
        }
        r.ok = true;
        return r;
    }

    const CaseData& base_;
    const FitData& data_;
    const std::vector<FitParameter>& params_;
    const std::vector<std::vector<int>>& columnOf_;
    const FitOptions& options_;
    int workers_ = 1;
    long long runs_ = 0;
};

// The weighted residuals of one parameter set, in the order of the data's measurements;
// false and why when a run failed.
bool Residuals(const FitData& data, const std::vector<RowRun>& runs, Eigen::VectorXd& r, std::string& why) {
    Eigen::Index k = 0;
    for (std::size_t row = 0; row < data.rows.size(); ++row) {
        const FitData::Row& d = data.rows[row];
        if (!runs[row].ok) {
            why = "line " + std::to_string(d.line) + ": " + runs[row].why;
            return false;
        }
        for (std::size_t m = 0; m < data.measured.size(); ++m) {
            if (!d.values[m]) continue;
            const double v = runs[row].values[m];
            if (!std::isfinite(v)) {
                why = "line " + std::to_string(d.line) + ": the run gives no " + data.measured[m];
                return false;
            }
            r(k++) = (v - *d.values[m]) / d.sd[m];
        }
    }
    return true;
}

struct Problem : Eigen::DenseFunctor<double> {
    Problem(Evaluator& e, const FitData& d, const std::vector<Transform>& t, const FitOptions& o, int m)
        : Eigen::DenseFunctor<double>(static_cast<int>(t.size()), m), eval(e), data(d), transforms(t), options(o) {}

    std::vector<double> Fields(const Eigen::VectorXd& u) const {
        std::vector<double> p(transforms.size());
        for (std::size_t k = 0; k < p.size(); ++k) p[k] = transforms[k].ToField(u(static_cast<Eigen::Index>(k)));
        return p;
    }

    std::string PointText(const Eigen::VectorXd& u) const {
        std::string s;
        const std::vector<double> p = Fields(u);
        for (std::size_t k = 0; k < p.size(); ++k) s += (k ? ", " : "") + names[k] + " = " + Short(p[k]);
        return s;
    }

    // A trial point whose runs fail gets residuals far above the start's, so the solver
    // rejects the step and tries a shorter one.
    void Penalty(Eigen::VectorXd& fvec) const {
        fvec.setConstant(1e3 * std::sqrt(std::max(startSsr, 1.0) / static_cast<double>(std::max<Eigen::Index>(fvec.size(), 1))));
    }

    int operator()(const Eigen::VectorXd& u, Eigen::VectorXd& fvec) {
        const auto runs = eval.Run({Fields(u)});
        std::string why;
        if (!Residuals(data, runs[0], fvec, why)) {
            Note("a run at " + PointText(u) + " failed (" + why + "); the fit stepped back");
            Penalty(fvec);
        }
        return 0;
    }

    int df(const Eigen::VectorXd& u, Eigen::MatrixXd& jac) {
        const Eigen::Index n = u.size();
        std::vector<std::vector<double>> sets;
        std::vector<double> h(static_cast<std::size_t>(n));
        sets.push_back(Fields(u));
        for (Eigen::Index k = 0; k < n; ++k) {
            // Linear variables are the field over its starting size, the others logs or
            // angles: either way a step of relativeStep moves the field by about that fraction.
            const bool linear = transforms[static_cast<std::size_t>(k)].map == Map::Linear;
            h[static_cast<std::size_t>(k)] = options.relativeStep * (linear ? std::max(1.0, std::fabs(u(k))) : 1.0);
            for (int side : {+1, -1}) {
                Eigen::VectorXd v = u;
                v(k) += side * h[static_cast<std::size_t>(k)];
                sets.push_back(Fields(v));
            }
        }
        const auto runs = eval.Run(sets);
        Eigen::VectorXd centre(jac.rows()), plus(jac.rows()), minus(jac.rows());
        std::string why;
        const bool centreOk = Residuals(data, runs[0], centre, why);
        for (Eigen::Index k = 0; k < n; ++k) {
            const double step = h[static_cast<std::size_t>(k)];
            const bool p = Residuals(data, runs[static_cast<std::size_t>(1 + 2 * k)], plus, why);
            const bool m = Residuals(data, runs[static_cast<std::size_t>(2 + 2 * k)], minus, why);
            if (p && m) {
                jac.col(k) = (plus - minus) / (2 * step);
            } else if (p && centreOk) {
                jac.col(k) = (plus - centre) / step;
            } else if (m && centreOk) {
                jac.col(k) = (centre - minus) / step;
            } else {
                Note("no derivative for " + names[static_cast<std::size_t>(k)] + " at " + PointText(u) + " (" + why + ")");
                jac.col(k).setZero();
            }
        }
        return 0;
    }

    void Note(const std::string& s) {
        if (notes.size() < 20 && std::find(notes.begin(), notes.end(), s) == notes.end()) notes.push_back(s);
    }

    Evaluator& eval;
    const FitData& data;
    const std::vector<Transform>& transforms;
    const FitOptions& options;
    std::vector<std::string> names;
    std::vector<std::string> notes;
    double startSsr = 1;
};

}  // namespace

int FitData::Measurements() const {
    int n = 0;
    for (const Row& r : rows)
        for (const auto& v : r.values) n += v ? 1 : 0;
    return n;
}

FitParameterLookup ParseFitParameter(const std::string& text) {
    FitParameterLookup out;
    const std::size_t eq = text.find('=');
    const CaseFieldLookup f = FindCaseField(Trim(text.substr(0, eq)));
    if (!f.field) {
        out.error = f.error;
        return out;
    }
    FitParameter p;
    p.field = *f.field;
    if (eq != std::string::npos) {
        const std::string bounds = text.substr(eq + 1);
        const std::size_t colon = bounds.find(':');
        if (colon == std::string::npos) {
            out.error = "bounds of " + p.field.Name() + " are LO:HI (either may be left out), not '" + bounds + "'";
            return out;
        }
        const std::string lo = Trim(bounds.substr(0, colon)), hi = Trim(bounds.substr(colon + 1));
        if (!lo.empty()) {
            p.lo = Number(lo);
            if (!p.lo) {
                out.error = "the lower bound of " + p.field.Name() + " is not a number: '" + lo + "'";
                return out;
            }
        }
        if (!hi.empty()) {
            p.hi = Number(hi);
            if (!p.hi) {
                out.error = "the upper bound of " + p.field.Name() + " is not a number: '" + hi + "'";
                return out;
            }
        }
        if (p.lo && p.hi && !(*p.lo < *p.hi)) {
            out.error = "the bounds of " + p.field.Name() + " leave no room: " + lo + ":" + hi;
            return out;
        }
    }
    out.parameter = p;
    return out;
}

std::string ParseFitData(const std::string& csvText, FitData& data) {
    data = FitData{};
    std::vector<std::vector<std::string>> records;
    if (!ParseCsv(csvText, records)) return "the data file has a quoted field that is never closed";
    if (records.empty()) return "the data file is empty";
    const std::vector<std::string>& heading = records[0];

    // What each column is.
    enum class Role { Condition, Measured, Weight, RowSd, ColumnSd };
    struct Column {
        Role role;
        std::size_t index = 0;  // into conditions or measured; for ColumnSd the measured heading
        std::string sdOf;
    };
    std::vector<Column> columns;
    std::vector<std::string> seen;
    bool weight = false, rowSd = false;
    for (const std::string& raw : heading) {
        const std::string h = Trim(raw);
        if (h.empty()) return "the data file has a column without a heading";
        if (std::find(seen.begin(), seen.end(), Lower(h)) != seen.end()) return "column '" + h + "' appears twice";
        seen.push_back(Lower(h));
        const std::string l = Lower(h);
        if (l == "weight") {
            columns.push_back({Role::Weight, 0, ""});
            weight = true;
        } else if (l == "sd") {
            columns.push_back({Role::RowSd, 0, ""});
            rowSd = true;
        } else if (l.rfind("sd(", 0) == 0 && l.back() == ')') {
            columns.push_back({Role::ColumnSd, 0, Trim(h.substr(3, h.size() - 4))});
        } else if (const CaseFieldLookup f = FindCaseField(h); f.field) {
            columns.push_back({Role::Condition, data.conditions.size(), ""});
            data.conditions.push_back(*f.field);
        } else {
            columns.push_back({Role::Measured, data.measured.size(), ""});
            data.measured.push_back(h);
        }
    }
    if (weight && rowSd) return "give a row either a weight or an sd, not both columns";
    if (data.measured.empty()) return "no column of the data file is a measured outlet (a results heading such as \"A, X\")";
    for (Column& c : columns) {
        if (c.role != Role::ColumnSd) continue;
        const auto it = std::find(data.measured.begin(), data.measured.end(), c.sdOf);
        if (it == data.measured.end()) return "column 'sd(" + c.sdOf + ")' names no measured column";
        c.index = static_cast<std::size_t>(it - data.measured.begin());
    }

    for (std::size_t rec = 1; rec < records.size(); ++rec) {
        const std::vector<std::string>& cells = records[rec];
        const int line = static_cast<int>(rec + 1);
        if (cells.size() == 1 && Trim(cells[0]).empty()) continue;  // a blank line
        if (cells.size() != heading.size())
            return "line " + std::to_string(line) + " has " + std::to_string(cells.size()) + " fields, the heading " +
                   std::to_string(heading.size());
        FitData::Row row;
        row.line = line;
        row.conditions.assign(data.conditions.size(), 0);
        row.values.assign(data.measured.size(), std::nullopt);
        row.sd.assign(data.measured.size(), 1.0);
        double rowScale = 1;
        std::vector<std::optional<double>> columnSd(data.measured.size());
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const std::string cell = Trim(cells[k]);
            const Column& c = columns[k];
            const std::optional<double> v = Number(cell);
            const std::string where = "line " + std::to_string(line) + ", column '" + Trim(heading[k]) + "'";
            if (!cell.empty() && !v) return where + ": '" + cell + "' is not a number";
            switch (c.role) {
                case Role::Condition:
                    if (!v) return where + ": the condition is missing";
                    row.conditions[c.index] = *v;
                    break;
                case Role::Measured: row.values[c.index] = v; break;
                case Role::Weight:
                    if (v) {
                        if (*v <= 0) return where + ": a weight must be above 0";
                        rowScale = 1 / std::sqrt(*v);
                    }
                    break;
                case Role::RowSd:
                    if (v) {
                        if (*v <= 0) return where + ": a standard deviation must be above 0";
                        rowScale = *v;
                    }
                    break;
                case Role::ColumnSd:
                    if (v) {
                        if (*v <= 0) return where + ": a standard deviation must be above 0";
                        columnSd[c.index] = v;
                    }
                    break;
            }
        }
        for (std::size_t m = 0; m < data.measured.size(); ++m) row.sd[m] = columnSd[m] ? *columnSd[m] : rowScale;
        data.rows.push_back(std::move(row));
    }
    if (data.rows.empty()) return "the data file has a heading but no measured run";
    if (data.Measurements() == 0) return "the data file holds no measured value";
    return "";
}

namespace {

// For each row, where each measured heading sits in the outlet record; "" or what is wrong.
std::string ColumnsOf(const CaseData& base, const FitData& data, std::vector<std::vector<int>>& columnOf) {
    columnOf.assign(data.rows.size(), std::vector<int>(data.measured.size(), -1));
    for (std::size_t row = 0; row < data.rows.size(); ++row) {
        auto c = std::make_unique<CaseData>(base);
        try {
            for (std::size_t k = 0; k < data.conditions.size(); ++k)
                SetCaseField(*c, data.conditions[k], data.rows[row].conditions[k]);
        } catch (const RunError& e) {
            ClearFpFlags();
            return "line " + std::to_string(data.rows[row].line) + ": a condition cannot be stored: " +
                   RunErrorMessage(e.number());
        }
        if (c->rec_type == 0) c->rec_type = 1;
        const std::vector<std::string> headings = OutletHeadings(*c, OutletSpeciesCount(*c));
        for (std::size_t m = 0; m < data.measured.size(); ++m) {
            const auto it = std::find(headings.begin(), headings.end(), data.measured[m]);
            if (it == headings.end()) {
                std::string list;
                for (const std::string& h : headings) list += (list.empty() ? "" : "; ") + h;
                return "column '" + data.measured[m] + "' names no case field and no results heading of this case " +
                       "(its headings: " + list + ")";
            }
            columnOf[row][m] = static_cast<int>(it - headings.begin());
        }
    }
    return "";
}

}  // namespace

std::string CheckFitData(const CaseData& base, const FitData& data) {
    std::vector<std::vector<int>> columnOf;
    return ColumnsOf(base, data, columnOf);
}

FitResult FitKinetics(const CaseData& base, const FitData& data, const std::vector<FitParameter>& params,
                      const FitOptions& options) {
    FitResult out;
    const std::size_t np = params.size();
    if (np == 0) {
        out.message = "no parameter to fit (--param NAME)";
        return out;
    }
    std::vector<std::vector<int>> columnOf;
    if (out.message = ColumnsOf(base, data, columnOf); !out.message.empty()) return out;
    for (std::size_t k = 0; k < np; ++k) {
        for (std::size_t q = 0; q < k; ++q)
            if (params[q].field == params[k].field) {
                out.message = params[k].field.Name() + " is given twice";
                return out;
            }
        for (const CaseField& f : data.conditions)
            if (f == params[k].field) {
                out.message = params[k].field.Name() + " is a column of the data file and cannot be fitted";
                return out;
            }
        out.names.push_back(params[k].field.Name());
    }
    out.measurements = data.Measurements();
    out.dof = out.measurements - static_cast<int>(np);
    if (out.dof <= 0) {
        out.message = std::to_string(out.measurements) + " measured values cannot determine " + std::to_string(np) +
                      " parameters: give more measurements than parameters";
        return out;
    }

    // Starting values from the case, inside the bounds, and the variables the solver moves.
    std::vector<Transform> transforms(np);
    Eigen::VectorXd u(static_cast<Eigen::Index>(np));
    for (std::size_t k = 0; k < np; ++k) {
        const FitParameter& p = params[k];
        double v = GetCaseField(base, p.field);
        Transform& t = transforms[k];
        if (p.lo && p.hi) {
            t.map = Map::Sine;
            t.lo = *p.lo;
            t.hi = *p.hi;
        } else if (p.lo) {
            t.map = Map::LowerLog;
            t.lo = *p.lo;
        } else if (p.hi) {
            t.map = Map::UpperLog;
            t.hi = *p.hi;
        } else if (MustStayPositive(p.field)) {
            t.map = Map::Log;
        } else {
            t.map = Map::Linear;
            t.scale = std::fabs(v) > 0 ? std::fabs(v) : 1;
        }
        const bool inside = (t.map == Map::Linear) || (t.map == Map::Log && v > 0) ||
                            (t.map == Map::LowerLog && v > t.lo) || (t.map == Map::UpperLog && v < t.hi) ||
                            (t.map == Map::Sine && v >= t.lo && v <= t.hi);
        if (!inside) {
            out.message = "the starting value " + p.field.Name() + " = " + Short(v) + " of the case lies outside " +
                          (t.map == Map::Log ? std::string("the positive numbers it must keep")
                                             : "its bounds") +
                          ": set a start inside them in the case";
            return out;
        }
        out.start.push_back(v);
        u(static_cast<Eigen::Index>(k)) = t.FromField(v);
    }

    Evaluator eval(base, data, params, columnOf, options);
    Problem problem(eval, data, transforms, options, out.measurements);
    problem.names = out.names;
    {
        Eigen::VectorXd r(out.measurements);
        const auto runs = eval.Run({problem.Fields(u)});
        std::string why;
        if (!Residuals(data, runs[0], r, why)) {
            out.message = "the runs at the starting values fail (" + why + "): start from values at which the case runs";
            out.runs = eval.runs();
            return out;
        }
        out.startSsr = r.squaredNorm();
        problem.startSsr = out.startSsr;
    }

    Eigen::LevenbergMarquardt<Problem> lm(problem);
    lm.setMaxfev(options.maxEvaluations);
    lm.setXtol(1e-7);
    lm.setFtol(1e-9);
    lm.setGtol(1e-10);
    const Eigen::LevenbergMarquardtSpace::Status status = lm.minimize(u);
    out.iterations = static_cast<int>(lm.njev());  // one Jacobian per iteration
    out.notes = problem.notes;
    using namespace Eigen::LevenbergMarquardtSpace;
    if (status == TooManyFunctionEvaluation)
        out.notes.push_back("the solver stopped after " + std::to_string(options.maxEvaluations) +
                            " evaluations without converging: the values below are where it stood");
    else if (status == FtolTooSmall || status == XtolTooSmall || status == GtolTooSmall)
        out.notes.push_back("the sum of squares cannot be lowered further at the precision of the case's fields");
    else if (status == ImproperInputParameters) {
        out.message = "the solver refused its input";
        return out;
    }

    // The fitted values as the case stores them, and the runs there.
    std::vector<double> fitted = problem.Fields(u);
    {
        auto c = std::make_unique<CaseData>(base);
        try {
            for (std::size_t k = 0; k < np; ++k) {
                SetCaseField(*c, params[k].field, fitted[k]);
                fitted[k] = GetCaseField(*c, params[k].field);
            }
        } catch (const RunError& e) {
            ClearFpFlags();
            out.message = "the fitted values cannot be stored: " + RunErrorMessage(e.number());
            return out;
        }
    }
    out.value = fitted;
    const auto finalRuns = eval.Run({fitted});
    Eigen::VectorXd r(out.measurements);
    std::string why;
    if (!Residuals(data, finalRuns[0], r, why)) {
        out.message = "the runs at the fitted values fail (" + why + ")";
        out.runs = eval.runs();
        return out;
    }
    out.ssr = r.squaredNorm();
    for (std::size_t row = 0; row < data.rows.size(); ++row)
        for (std::size_t m = 0; m < data.measured.size(); ++m)
            if (data.rows[row].values[m])
                out.points.push_back({data.rows[row].line, data.measured[m], *data.rows[row].values[m],
                                      finalRuns[0][row].values[m], data.rows[row].sd[m]});

    // Standard errors and correlations from the Jacobian at the optimum, carried from the
    // solver's variables to the fields: cov = s^2 (J'J)^-1 with s^2 = SSR / dof.
    Eigen::MatrixXd ju(out.measurements, static_cast<Eigen::Index>(np));
    problem.df(u, ju);
    out.notes = problem.notes;
    Eigen::MatrixXd jp = ju;
    for (std::size_t k = 0; k < np; ++k) {
        const double slope = transforms[k].Slope(u(static_cast<Eigen::Index>(k)));
        if (slope != 0)
            jp.col(static_cast<Eigen::Index>(k)) = ju.col(static_cast<Eigen::Index>(k)) / slope;
        else
            jp.col(static_cast<Eigen::Index>(k)).setZero();
    }
    // Singular values of the Jacobian with its columns scaled to unit length: a tiny one
    // means a combination of parameters the data cannot see (a column that is zero, or
    // columns that are nearly parallel).
    Eigen::MatrixXd rel = jp;
    for (std::size_t k = 0; k < np; ++k) {
        const double norm = rel.col(static_cast<Eigen::Index>(k)).norm();
        if (norm > 0) rel.col(static_cast<Eigen::Index>(k)) /= norm;
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(rel, Eigen::ComputeThinV);
    double& smallestRatio = out.smallestSingularRatio;
    const Eigen::VectorXd sv = svd.singularValues();
    const double largest = sv.size() ? sv(0) : 0;
    std::vector<bool> involved(np, false);
    if (largest > 0 && sv.size()) smallestRatio = sv(sv.size() - 1) / largest;
    for (Eigen::Index s = 0; s < sv.size(); ++s) {
        if (largest > 0 && sv(s) > kDependentRatio * largest) continue;
        for (std::size_t k = 0; k < np; ++k)
            if (std::fabs(svd.matrixV()(static_cast<Eigen::Index>(k), s)) > 0.2) involved[k] = true;
    }
    for (std::size_t k = 0; k < np; ++k)
        if (involved[k]) out.undetermined += (out.undetermined.empty() ? "" : ", ") + out.names[k];

    out.stdError.assign(np, kNaN);
    out.correlation.assign(np, std::vector<double>(np, kNaN));
    if (out.undetermined.empty()) {
        const double s2 = out.ssr / out.dof;
        const Eigen::MatrixXd cov = s2 * (jp.transpose() * jp).inverse();
        for (std::size_t a = 0; a < np; ++a) {
            out.stdError[a] = std::sqrt(cov(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(a)));
            for (std::size_t b = 0; b < np; ++b)
                out.correlation[a][b] = cov(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(b)) /
                                        std::sqrt(cov(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(a)) *
                                                  cov(static_cast<Eigen::Index>(b), static_cast<Eigen::Index>(b)));
        }
    }
    out.runs = eval.runs();
    out.ok = true;
    return out;
}

void ApplyFit(CaseData& c, const FitResult& r, const std::vector<FitParameter>& params) {
    for (std::size_t k = 0; k < params.size() && k < r.value.size(); ++k) SetCaseField(c, params[k].field, r.value[k]);
}

}  // namespace rf
