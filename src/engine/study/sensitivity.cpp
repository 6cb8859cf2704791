#include "study/sensitivity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "results/csv_text.h"
#include "study/case_run.h"
#include "study/run_summary.h"
#include "study/sweep.h"

namespace rf {
namespace {

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The outlet numbers in the order of OutletHeadings: coordinate, T, P, then value and
// conversion per species.
std::vector<double> OutletNumbers(const CaseRun& r) {
    std::vector<double> v = {r.outlet.x, r.outlet.t, r.outlet.p};
    for (std::size_t j = 0; j < r.outlet.value.size() && j < r.outlet.conversion.size(); ++j) {
        v.push_back(r.outlet.value[j]);
        v.push_back(r.outlet.conversion[j]);
    }
    return v;
}

// One run of the case with `field` set to `value` (no field: the case as it is), in a
// folder of its own that goes when the outlet has been read.
struct PointRun {
    CaseRun run;
    double held = 0;  // the value the field holds after its store
    std::string why;  // not empty: no outlet
};

PointRun RunAt(const CaseData& base, const CaseField* field, double value, const std::filesystem::path& folder) {
    PointRun out;
    std::vector<CaseField> fields;
    std::vector<double> values;
    if (field) {
        fields.push_back(*field);
        values.push_back(value);
    }
    PointCase pc = MakeCaseWithValues(base, fields, values);
    if (!pc.c) {
        out.why = pc.error;
        return out;
    }
    if (field) out.held = GetCaseField(*pc.c, *field);
    out.run = RunCaseInFolder(*pc.c, folder.string());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (out.run.kind != RunKind::Ok || !out.run.hasOutlet) {
        out.why = std::string("the run ") + (field ? "at " + field->Name() + " = " + GeneralForm(value) + " " : "") +
                  "ended '" + RunKindWord(out.run.kind) + "'" +
                  (out.run.message.empty() ? std::string() : ": " + out.run.message);
    }
    return out;
}

// S = (y+ - y-) / y0 / ((p+ - p-) / p0).
double Coefficient(double yPlus, double yMinus, double y0, double pPlus, double pMinus, double p0) {
    return (yPlus - yMinus) / y0 / ((pPlus - pMinus) / p0);
}

std::string OptionalText(const std::optional<double>& v) { return v ? GeneralForm(*v) : std::string(); }

std::string OptionalJson(const std::optional<double>& v) {
    if (!v || !std::isfinite(*v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9G", *v);
    return buf;
}

}  // namespace

SensitivityReport EstimateSensitivities(const CaseData& c, const SensitivityRequest& request,
                                        const std::string& scratchDir) {
    SensitivityReport report;
    ClearFpFlags();
    if (request.parameters.empty()) {
        report.message = "no parameter given";
        return report;
    }
    if (!(request.step > 0 && request.step < 0.5)) {
        report.message = "the relative step must lie between 0 and 0.5";
        return report;
    }
    const std::filesystem::path scratch(scratchDir);
    int runs = 0;
    auto nextFolder = [&] { return scratch / ("run" + std::to_string(++runs)); };

    const PointRun base = RunAt(c, nullptr, 0, nextFolder());
    report.modelTag = base.run.modelTag;
    if (!base.why.empty()) {
        report.message = base.why;
        return report;
    }
    const std::vector<double> y0 = OutletNumbers(base.run);
    const auto baseCase = std::make_unique<CaseData>(c);
    if (baseCase->rec_type == 0) baseCase->rec_type = 1;  // as the run reads it
    const std::vector<std::string> headings = OutletHeadings(*baseCase, base.run.species);

    // The quantities asked for, as indices into the outlet.
    std::vector<std::size_t> picked;
    if (request.quantities.empty()) {
        for (std::size_t k = 1; k < headings.size() && k < y0.size(); ++k) picked.push_back(k);
    } else {
        for (const std::string& q : request.quantities) {
            const auto it = std::find_if(headings.begin(), headings.end(), [&](const std::string& h) { return SameText(h, q); });
            if (it == headings.end()) {
                std::string known;
                for (const std::string& h : headings) known += (known.empty() ? "'" : ", '") + h + "'";
                report.message = "no outlet column '" + q + "'; the columns are " + known;
                return report;
            }
            picked.push_back(static_cast<std::size_t>(it - headings.begin()));
        }
    }

    for (const CaseField& field : request.parameters) {
        double p0 = 0;
        try {
            p0 = GetCaseField(*baseCase, field);
        } catch (const RunError& e) {
            ClearFpFlags();
            for (std::size_t k : picked)
                report.lines.push_back({field.Name(), 0, "", headings[k], y0[k], {}, {}, {}, RunErrorMessage(e.number())});
            continue;
        }
        std::string why;
        PointRun plus, minus, halfPlus, halfMinus;
        if (p0 == 0) {
            why = "the parameter is 0: no log derivative";
        } else {
            plus = RunAt(c, &field, p0 * (1 + request.step), nextFolder());
            minus = RunAt(c, &field, p0 * (1 - request.step), nextFolder());
            halfPlus = RunAt(c, &field, p0 * (1 + request.step / 2), nextFolder());
            halfMinus = RunAt(c, &field, p0 * (1 - request.step / 2), nextFolder());
            for (const PointRun* r : {&plus, &minus, &halfPlus, &halfMinus})
                if (why.empty() && !r->why.empty()) why = r->why;
            if (why.empty() && (plus.held == minus.held || halfPlus.held == halfMinus.held))
                why = "the step does not change the value the field holds (a whole-number field?)";
        }
        for (std::size_t k : picked) {
            SensitivityLine line{field.Name(), p0, CaseFieldText(*baseCase, field), headings[k], y0[k], {}, {}, {}, why};
            if (why.empty() && y0[k] == 0) line.note = "the outlet is 0: no log derivative";
            if (line.note.empty()) {
                const std::vector<double> yp = OutletNumbers(plus.run), ym = OutletNumbers(minus.run),
                                          hp = OutletNumbers(halfPlus.run), hm = OutletNumbers(halfMinus.run);
                if (k >= yp.size() || k >= ym.size() || k >= hp.size() || k >= hm.size()) {
                    line.note = "a changed run has no such outlet column";
                } else {
                    line.coefficient = Coefficient(yp[k], ym[k], y0[k], plus.held, minus.held, p0);
                    line.halfStep = Coefficient(hp[k], hm[k], y0[k], halfPlus.held, halfMinus.held, p0);
                    line.error = std::fabs(*line.coefficient - *line.halfStep);
                }
            }
            report.lines.push_back(std::move(line));
        }
    }
    ClearFpFlags();
    report.ok = true;
    return report;
}

std::vector<SensitivityLine> SortedByMagnitude(std::vector<SensitivityLine> lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const SensitivityLine& a, const SensitivityLine& b) {
        if (a.coefficient.has_value() != b.coefficient.has_value()) return a.coefficient.has_value();
        if (!a.coefficient) return false;
        return std::fabs(*a.coefficient) > std::fabs(*b.coefficient);
    });
    return lines;
}

std::string SensitivityCsv(const SensitivityReport& r) {
    std::string out = CsvRecord({"parameter", "value", "quantity", "outlet", "coefficient", "half_step", "error", "note"});
    for (const SensitivityLine& l : r.lines)
        out += CsvRecord({l.parameter, l.valueText, l.quantity, GeneralForm(static_cast<float>(l.outlet)),
                          OptionalText(l.coefficient), OptionalText(l.halfStep), OptionalText(l.error), l.note});
    return out;
}

std::string SensitivityJson(const SensitivityReport& r) {
    std::string j = "{\"modelTag\": " + JsonText(r.modelTag) + ", \"ok\": " + (r.ok ? "true" : "false") +
                    ", \"message\": " + (r.message.empty() ? std::string("null") : JsonText(r.message)) +
                    ", \"lines\": [";
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const SensitivityLine& l = r.lines[i];
        j += (i ? ", " : "") + std::string("{\"parameter\": ") + JsonText(l.parameter) +
             ", \"value\": " + OptionalJson(l.parameterValue) + ", \"quantity\": " + JsonText(l.quantity) +
             ", \"outlet\": " + OptionalJson(l.outlet) + ", \"coefficient\": " + OptionalJson(l.coefficient) +
             ", \"halfStep\": " + OptionalJson(l.halfStep) + ", \"error\": " + OptionalJson(l.error) +
             ", \"note\": " + (l.note.empty() ? std::string("null") : JsonText(l.note)) + "}";
    }
    return j + "]}";
}

}  // namespace rf
