// rflow fit CASE.REC --data MEASURED.csv --param NAME[=LO:HI] [--param ...] [--jobs N]
//                    [--out FITTED.REC] [--plots DIR] [--json] [--max-evaluations N]
//
// Fits case fields (rate constants, activation energies, orders, equilibrium constants) to
// measured outlets: see study/fit.h for the data file and the method.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "case/replace_file.h"
#include "case/run_errors.h"
#include "cli_support.h"
#include "numeric/checked.h"
#include "rflow_commands.h"
#include "scratch_folder.h"
#include "study/fit.h"

namespace rflow {
namespace {

constexpr const char* kFitUsage =
    "usage: rflow fit CASE.REC --data MEASURED.csv --param NAME[=LO:HI] [--param ...] [--jobs N]\n"
    "                 [--out FITTED.REC] [--plots DIR] [--json] [--max-evaluations N]\n";

constexpr std::size_t kMaxDataBytes = 16u << 20;

struct FitArgs {
    std::string casePath, dataPath, out, plots;
    std::vector<std::string> params;
    int jobs = 0, maxEvaluations = 400;
    bool json = false;
};

bool WholeNumber(const std::string& s, int lo, int hi, int& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && v >= lo && v <= hi;
}

std::string Parse(const Args& a, FitArgs& o) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        const bool needs = s == "--data" || s == "--param" || s == "--jobs" || s == "--out" || s == "--plots" ||
                           s == "--max-evaluations";
        if (needs && i + 1 >= a.size()) return s + " needs a value";
        if (s == "--data") {
            o.dataPath = a[++i];
        } else if (s == "--param") {
            o.params.push_back(a[++i]);
        } else if (s == "--jobs") {
            if (!WholeNumber(a[++i], 1, 256, o.jobs)) return "--jobs takes a number from 1 to 256, not '" + a[i] + "'";
        } else if (s == "--max-evaluations") {
            if (!WholeNumber(a[++i], 1, 100000, o.maxEvaluations))
                return "--max-evaluations takes a number from 1 to 100000, not '" + a[i] + "'";
        } else if (s == "--out") {
            o.out = a[++i];
        } else if (s == "--plots") {
            o.plots = a[++i];
        } else if (s == "--json") {
            o.json = true;
        } else if (!s.empty() && s[0] == '-') {
            return "unknown option '" + s + "'";
        } else if (o.casePath.empty()) {
            o.casePath = s;
        } else {
            return "unexpected argument '" + s + "' (the case file is '" + o.casePath + "')";
        }
    }
    if (o.casePath.empty()) return "no case file given";
    if (o.dataPath.empty()) return "no --data MEASURED.csv given";
    if (o.params.empty()) return "no --param NAME given";
    return "";
}

bool WriteWhole(const std::filesystem::path& p, const std::string& text) {
    try {
        rf::ReplaceFileText(p.string(), text);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        std::cerr << "rflow fit: " << e.detail() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int CmdFit(const Args& a) {
    FitArgs o;
    if (const std::string problem = Parse(a, o); !problem.empty()) {
        std::cerr << "rflow fit: " << problem << "\n" << kFitUsage;
        return 2;
    }
    std::vector<rf::FitParameter> params;
    for (const std::string& p : o.params) {
        const rf::FitParameterLookup l = rf::ParseFitParameter(p);
        if (!l.parameter) {
            std::cerr << "rflow fit: --param " << p << ": " << l.error << "\n";
            return 2;
        }
        params.push_back(*l.parameter);
    }
    const auto base = LoadCase(o.casePath);
    if (!base) return 2;

    std::string why;
    const auto text = rf::TryReadRegularFile(o.dataPath, kMaxDataBytes, why);
    if (!text) {
        std::cerr << "rflow fit: cannot read the data file '" << o.dataPath << "': " << why << "\n";
        return 2;
    }
    rf::FitData data;
    if (const std::string error = rf::ParseFitData(*text, data); !error.empty()) {
        std::cerr << "rflow fit: " << o.dataPath << ": " << error << "\n";
        return 2;
    }
    if (const std::string error = rf::CheckFitData(*base, data); !error.empty()) {
        std::cerr << "rflow fit: " << o.dataPath << ": " << error << "\n";
        return 2;
    }

    ScratchFolder scratch("fit");
    rf::FitOptions options;
    options.jobs = o.jobs;
    options.maxEvaluations = o.maxEvaluations;
    options.scratchDir = scratch.str();
    const rf::FitResult r = rf::FitKinetics(*base, data, params, options);
    std::cout << (o.json ? rf::FitReportJson(r) + "\n" : rf::FitReportText(r));
    if (!r.ok) {
        if (o.json) std::cerr << "rflow fit: " << r.message << "\n";
        return 1;
    }
    if (!o.plots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.plots, ec);
        if (!WriteWhole(std::filesystem::path(o.plots) / "parity.svg", rf::FitParitySvg(r)) ||
            !WriteWhole(std::filesystem::path(o.plots) / "residuals.svg", rf::FitResidualSvg(r)))
            return 2;
    }
    if (!o.out.empty()) {
        auto fitted = std::make_unique<rf::CaseData>(*base);
        try {
            rf::ApplyFit(*fitted, r, params);
        } catch (const rf::RunError& e) {
            rf::ClearFpFlags();
            std::cerr << "rflow fit: the fitted values cannot be stored: " << OneLine(e) << "\n";
            return 2;
        }
        if (!SaveCase(*fitted, o.out)) return 2;
    }
    // Values the data leave undetermined, or a solver that ran out of evaluations, are a
    // result to look at, not one to use as it stands.
    const bool clean = r.undetermined.empty() &&
                       std::none_of(r.notes.begin(), r.notes.end(),
                                    [](const std::string& n) { return n.find("without converging") != std::string::npos; });
    return clean ? 0 : 1;
}

}  // namespace rflow
