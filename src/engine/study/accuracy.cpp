#include "study/accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <memory>

#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "run/model_table.h"

namespace rf {
namespace {

std::string StepsText(float h) { return GeneralForm(h); }

std::string FailedRun(const char* which, float h, const CaseRun& r) {
    return std::string("the run with ") + which + " = " + StepsText(h) + " steps did not run cleanly (" +
           RunKindWord(r.kind) + (r.message.empty() ? "" : ": " + r.message) + ")";
}

// The outlet numbers of a run in the order of OutletHeadings.
std::vector<double> OutletNumbers(const CaseRun& r, int species) {
    std::vector<double> v = {r.outlet.x, r.outlet.t, r.outlet.p};
    for (int j = 0; j < species; ++j) {
        v.push_back(r.outlet.value.at(static_cast<std::size_t>(j)));
        v.push_back(r.outlet.conversion.at(static_cast<std::size_t>(j)));
    }
    return v;
}

// Two floats written for one position: equal up to the rounding of the marching sum.
bool SamePosition(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max({std::fabs(a), std::fabs(b), 1e-30}); }

// The run's outlet numbers moved back to position x, linearly between its last two records;
// nullopt when x does not lie between them.
std::optional<std::vector<double>> NumbersAt(const CaseRun& r, int species, double x) {
    if (SamePosition(r.outlet.x, x)) return OutletNumbers(r, species);
    if (!r.hasBeforeOutlet) return std::nullopt;
    const double x0 = r.beforeOutlet.x, x1 = r.outlet.x;
    if (!(x0 < x && x < x1)) return std::nullopt;
    CaseRun before = r;
    before.outlet = r.beforeOutlet;
    const std::vector<double> a = OutletNumbers(before, species), b = OutletNumbers(r, species);
    const double w = (x - x0) / (x1 - x0);
    std::vector<double> v(a.size());
    for (std::size_t k = 0; k < a.size(); ++k) v[k] = a[k] + w * (b[k] - a[k]);
    v[0] = x;
    return v;
}

std::string Short(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3G", v);
    return std::string(buf) == "-0" ? "0" : buf;
}

}  // namespace

AccuracyReport CompareWithDoubledSteps(const CaseData& original, const CaseRun& first, const std::string& scratchDir) {
    AccuracyReport report;
    report.steps = original.H;
    report.modelTag = first.modelTag;
    const AbscissaKind x = ModelRowFor(original).abscissa;
    report.tankModel = x == AbscissaKind::TankGallons || x == AbscissaKind::TankFt3 || x == AbscissaKind::SpaceTime;
    if (first.kind != RunKind::Ok) {
        report.message = FailedRun("H", original.H, first);
        return report;
    }
    auto doubled = std::make_unique<CaseData>(original);
    try {
        doubled->H = F32(2.0 * static_cast<double>(original.H));
    } catch (const RunError& e) {
        ClearFpFlags();
        report.message = "H cannot be doubled: " + RunErrorMessage(e.number());
        return report;
    }
    report.doubledSteps = doubled->H;
    const CaseRun second = RunCaseInFolder(*doubled, (std::filesystem::path(scratchDir) / "2H").string());
    if (second.kind != RunKind::Ok) {
        report.message = FailedRun("2H", report.doubledSteps, second);
        return report;
    }
    const int species = std::min(first.species, second.species);
    auto headingCase = std::make_unique<CaseData>(original);
    const std::vector<std::string> headings = OutletHeadings(*headingCase, species);
    std::vector<double> a = OutletNumbers(first, species), b = OutletNumbers(second, species);
    report.endH = first.outlet.x;
    report.end2H = second.outlet.x;
    report.comparedAt = report.endH;
    if (!report.tankModel && !SamePosition(report.endH, report.end2H)) {
        const double at = std::min(report.endH, report.end2H);
        const auto ia = NumbersAt(first, species, at), ib = NumbersAt(second, species, at);
        if (!ia || !ib) {
            report.message = "the runs with H = " + StepsText(original.H) + " and " + StepsText(report.doubledSteps) +
                             " end at different places (" + GeneralForm(static_cast<float>(report.endH)) + " and " +
                             GeneralForm(static_cast<float>(report.end2H)) + ") that cannot be brought together";
            return report;
        }
        a = *ia;
        b = *ib;
        report.interpolated = true;
        report.comparedAt = at;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        AccuracyLine line;
        line.quantity = headings[k];
        line.value = a[k];
        line.doubledValue = b[k];
        line.change = b[k] - a[k];
        line.errorEstimate = 2.0 * (a[k] - b[k]);
        line.doubledErrorEstimate = a[k] - b[k];
        report.lines.push_back(line);
    }
    report.ok = true;
    return report;
}

AccuracyReport EstimateAccuracy(const CaseData& c, const std::string& scratchDir) {
    auto first = std::make_unique<CaseData>(c);
    const CaseRun run = RunCaseInFolder(*first, (std::filesystem::path(scratchDir) / "H").string());
    return CompareWithDoubledSteps(c, run, scratchDir);
}

std::string AccuracyReportText(const AccuracyReport& r) {
    if (!r.ok) return "No accuracy estimate: " + r.message + "\n";
    const std::string h = "H = " + StepsText(r.steps), h2 = "H = " + StepsText(r.doubledSteps);
    std::vector<std::vector<std::string>> table = {
        {"outlet", h, h2, "change", "est. error (" + h + ")", "est. error (" + h2 + ")"}};
    for (const AccuracyLine& l : r.lines)
        table.push_back({l.quantity, GeneralForm(static_cast<float>(l.value)),
                         GeneralForm(static_cast<float>(l.doubledValue)), Short(l.change), Short(l.errorEstimate),
                         Short(l.doubledErrorEstimate)});
    std::vector<std::size_t> width(table[0].size(), 0);
    for (const auto& row : table)
        for (std::size_t k = 0; k < row.size(); ++k) width[k] = std::max(width[k], row[k].size());

    std::string out = "Accuracy of the outlet of " + r.modelTag + ": " + h + " against " + h2 + "\n";
    for (const auto& row : table) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            line += row[k];
            if (k + 1 < row.size()) line += std::string(width[k] - row[k].size() + 2, ' ');
        }
        out += line + "\n";
    }
    if (r.interpolated)
        out += "The march of H = " + StepsText(r.steps) + " ends at " + GeneralForm(static_cast<float>(r.endH)) +
               " and that of " + h2 + " at " + GeneralForm(static_cast<float>(r.end2H)) +
               " (the last step overshoots the end): both are compared at " +
               GeneralForm(static_cast<float>(r.comparedAt)) + ",\nthe longer run's values interpolated between its last two records.\n";
    if (r.tankModel)
        out += "H counts tanks here, and the outlet tank is the same whatever H is: the change only\n"
               "shows how the solver's tolerance moves the outlet, and the error columns assume a\n"
               "first-order march, which a tank model is not.\n";
    else
        out += "The march is first order (explicit Euler steps): a run's error is about twice its\n"
               "change when H is doubled, so the run with " + h2 + " is off by about the change\n"
               "itself.\n";
    return out;
}

}  // namespace rf
