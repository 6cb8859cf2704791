// reactorflow._core: the engine as Python sees it.  A Case owns one CaseData; every run
// works on a copy of it in a results folder of its own, with the GIL released, so runs of
// different cases go side by side on separate threads.  Nothing here writes to stdout or
// stderr: what the engine would show is collected and handed back.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "case/replace_file.h"
#include "case/results_path.h"
#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "results/grid_csv.h"
#include "results/results_view.h"
#include "run/run_dispatch.h"
#include "study/case_fields.h"
#include "study/fit.h"
#include "study/run_summary.h"
#include "study/sensitivity.h"
#include "study/sweep.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// Raised for case-file and run failures, with the engine's message text.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of a raised error on one line: the program's message, then the detail.
std::string OneLine(const rf::RunError& e) {
    std::string text = rf::RunErrorMessage(e);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " - ");
    return text;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : "; ") + t;
    return out;
}

// A fresh folder under the system's temporary folder, removed with what is in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& what) {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("reactorflow-" + what + "-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        fs::create_directories(path_, ec);
        if (ec) throw EngineError("cannot make a work folder '" + path_.string() + "': " + ec.message());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// A folder named by the caller, made when missing.
std::string UsableFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec))
        throw EngineError("cannot use work folder '" + dir + "': " + (ec ? ec.message() : "it is not a folder"));
    return dir;
}

struct Case {
    std::unique_ptr<rf::CaseData> c;

    Case() : c(std::make_unique<rf::CaseData>()) {}
    Case(const Case& o) : c(std::make_unique<rf::CaseData>(*o.c)) {}
};

// As the program has it after start-up and New.
Case NewCase() {
    rf::ClearFpFlags();
    Case k;
    rf::SetStartupValues(*k.c);
    rf::NewCase(*k.c);
    rf::ClearFpFlags();
    return k;
}

Case LoadCase(const std::string& path) {
    rf::ClearFpFlags();
    Case k;
    rf::SetStartupValues(*k.c);
    k.c->CaseFilePath = path;
    try {
        rf::Read_Data(*k.c);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        throw EngineError("cannot read case file '" + path + "': " + OneLine(e));
    }
    rf::ClearFpFlags();
    return k;
}

void SaveCase(Case& k, const std::string& path) {
    rf::ClearFpFlags();
    const std::string before = k.c->CaseFilePath;
    k.c->CaseFilePath = path;
    rf::RecordingMessages ui;
    try {
        rf::Write_Data(*k.c, ui);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        k.c->CaseFilePath = before;
        throw EngineError("cannot write '" + path + "': " + OneLine(e));
    }
    rf::ClearFpFlags();
    if (!ui.entries.empty()) {
        k.c->CaseFilePath = before;
        throw EngineError("cannot write '" + path + "': " + Joined(ui.Texts()));
    }
}

rf::CaseField Field(const std::string& name) {
    const rf::CaseFieldLookup f = rf::FindCaseField(name);
    if (!f.field) throw py::value_error(f.error);
    return *f.field;
}

py::object GetField(const Case& k, const std::string& name) {
    const rf::CaseField f = Field(name);
    rf::ClearFpFlags();
    try {
        const double v = rf::GetCaseField(*k.c, f);
        rf::ClearFpFlags();
        if (f.info->width == rf::FieldWidth::Int16) return py::int_(static_cast<long>(v));
        return py::float_(v);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        throw py::value_error(f.Name() + ": " + rf::RunErrorMessage(e.number()));
    }
}

// The same checks as a sweep's values: a finite number the field can hold.
void SetField(Case& k, const std::string& name, py::handle value) {
    const rf::CaseField f = Field(name);
    if (py::isinstance<py::bool_>(value) || !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value) ||
                                              py::hasattr(value, "__float__")))
        throw py::value_error(f.Name() + " takes a number, not " + std::string(py::str(py::repr(value))));
    const double v = value.cast<double>();
    if (!std::isfinite(v)) throw py::value_error(f.Name() + " takes a finite number, not " + rf::GeneralForm(v));
    // Stored into a copy first, so a refused value leaves the case as it was.
    rf::CaseData trial = *k.c;
    rf::ClearFpFlags();
    try {
        rf::SetCaseField(trial, f, v);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        throw py::value_error(f.Name() + " = " + rf::GeneralForm(v) + ": " + rf::RunErrorMessage(e.number()));
    }
    rf::ClearFpFlags();
    rf::SetCaseField(*k.c, f, v);
    rf::ClearFpFlags();
}

std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (const rf::CaseFieldInfo& info : rf::CaseFieldCatalogue()) names.push_back(info.name);
    return names;
}

struct RunSummary {
    std::string summaryJson;  // as `rflow run --json` prints it
    std::string gridCsv;      // as `rflow table` prints it
    std::string gridMessage;
};

RunSummary RunInFolder(rf::CaseData& c, const std::string& folder) {
    RunSummary s;
    rf::ClearFpFlags();
    // As after opening a case in the program: a reactor type of 0 reads as the first type.
    if (c.rec_type == 0) c.rec_type = 1;
    c.ResultsDir = folder;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    const std::string resultsFile =
        outcome.hadModel && !c.ModelTag.empty() ? rf::ResultsFilePath(c, c.ModelTag) : "";
    const auto balances = outcome.refused ? std::nullopt : rf::BalancesAfterRun(c, resultsFile);
    s.summaryJson = rf::RunSummaryJson(c, outcome, resultsFile, "", rf::BalancesJson(balances));
    if (outcome.hadModel && !resultsFile.empty() && fs::exists(resultsFile)) {
        // The grid of every record the file holds, as `rflow table` reads it back.
        c.ResultRows = 0;
        const rf::GridData g = rf::BuildResultsGrid(c);
        s.gridCsv = rf::GridToCsv(g);
        s.gridMessage = g.message;
    }
    rf::ClearFpFlags();
    return s;
}

py::dict RunCase(const Case& k, std::optional<std::string> workdir) {
    auto c = std::make_unique<rf::CaseData>(*k.c);  // the run changes its working fields
    RunSummary s;
    {
        py::gil_scoped_release release;
        if (workdir) {
            s = RunInFolder(*c, UsableFolder(*workdir));
        } else {
            TemporaryFolder folder("run");
            s = RunInFolder(*c, folder.str());
        }
    }
    py::dict d;
    d["summary"] = s.summaryJson;
    d["grid"] = s.gridCsv;
    d["grid_message"] = s.gridMessage;
    return d;
}

std::vector<rf::CaseField> Fields(const std::vector<std::string>& names) {
    std::vector<rf::CaseField> fields;
    for (const std::string& n : names) fields.push_back(Field(n));
    return fields;
}

py::tuple SweepColumns(const Case& k, const std::vector<std::string>& names,
                       const std::vector<std::vector<double>>& points) {
    const std::vector<rf::CaseField> fields = Fields(names);
    for (const auto& p : points)
        if (p.size() != fields.size()) throw py::value_error("every point needs one value per field");
    rf::ClearFpFlags();
    const rf::SweepColumns cols = rf::SweepColumnsForPoints(*k.c, fields, points);
    rf::ClearFpFlags();
    return py::make_tuple(cols.headings, cols.species);
}

// One point of a sweep: the base case (which no one changes while the sweep runs) with the
// values stored, run in a folder of its own under `workdir` that goes afterwards unless kept.
std::vector<std::string> SweepPoint(const Case& base, const std::vector<std::string>& names,
                                    const std::vector<double>& values, long long p, const std::string& workdir,
                                    int species, bool keep) {
    const std::vector<rf::CaseField> fields = Fields(names);
    if (values.size() != fields.size()) throw py::value_error("a point needs one value per field");
    py::gil_scoped_release release;
    const fs::path folder = fs::path(UsableFolder(workdir)) / std::to_string(p);
    rf::ClearFpFlags();
    rf::SweepPointResult r = rf::RunListedPoint(*base.c, fields, values, p, folder.string(), species);
    rf::ClearFpFlags();
    if (!keep) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    return r.row;
}

std::string Sensitivity(const Case& k, const std::vector<std::string>& names, const std::vector<std::string>& of,
                        std::optional<std::string> workdir, double step) {
    rf::SensitivityRequest request;
    request.parameters = Fields(names);
    request.quantities = of;
    request.step = step;
    const auto c = std::make_unique<rf::CaseData>(*k.c);
    py::gil_scoped_release release;
    rf::SensitivityReport r;
    if (workdir) {
        r = rf::EstimateSensitivities(*c, request, UsableFolder(*workdir));
    } else {
        TemporaryFolder folder("sensitivity");
        r = rf::EstimateSensitivities(*c, request, folder.str());
    }
    return rf::SensitivityJson(r);
}

std::vector<rf::FitParameter> FitParameters(const std::vector<std::string>& texts) {
    std::vector<rf::FitParameter> params;
    for (const std::string& t : texts) {
        const rf::FitParameterLookup l = rf::ParseFitParameter(t);
        if (!l.parameter) throw py::value_error(t + ": " + l.error);
        params.push_back(*l.parameter);
    }
    return params;
}

// A laboratory data file is a few hundred rows; anything near this is not one.
constexpr std::size_t kMaxFitDataBytes = 16u << 20;

// The fit of the case's fields to the measured data file, as `rflow fit` does it: the
// engine's JSON and text report and the two plots as SVG.  Data the case cannot use raise
// ValueError with the engine's text; the runs go on with the GIL released.
py::dict Fit(const Case& k, const std::string& dataPath, const std::vector<std::string>& paramTexts, int jobs,
             int maxEvaluations, std::optional<std::string> workdir) {
    const std::vector<rf::FitParameter> params = FitParameters(paramTexts);
    if (jobs < 0) throw py::value_error("jobs must be 0 (one per processor) or more, not " + std::to_string(jobs));
    if (maxEvaluations < 1)
        throw py::value_error("max_evaluations must be at least 1, not " + std::to_string(maxEvaluations));
    std::string why;
    const auto text = rf::TryReadRegularFile(dataPath, kMaxFitDataBytes, why);
    rf::ClearFpFlags();
    if (!text) throw EngineError("cannot read the data file '" + dataPath + "': " + why);
    rf::FitData data;
    if (const std::string error = rf::ParseFitData(*text, data); !error.empty())
        throw py::value_error(dataPath + ": " + error);
    const auto c = std::make_unique<rf::CaseData>(*k.c);
    std::string problem;
    rf::FitResult r;
    {
        py::gil_scoped_release release;
        problem = rf::CheckFitData(*c, data);
        if (problem.empty()) {
            rf::FitOptions options;
            options.jobs = jobs;
            options.maxEvaluations = maxEvaluations;
            if (workdir) {
                options.scratchDir = UsableFolder(*workdir);
                r = rf::FitKinetics(*c, data, params, options);
            } else {
                TemporaryFolder folder("fit");
                options.scratchDir = folder.str();
                r = rf::FitKinetics(*c, data, params, options);
            }
        }
        rf::ClearFpFlags();
    }
    if (!problem.empty()) throw py::value_error(dataPath + ": " + problem);
    py::dict d;
    d["json"] = rf::FitReportJson(r);
    d["text"] = rf::FitReportText(r);
    d["parity_svg"] = rf::FitParitySvg(r);
    d["residual_svg"] = rf::FitResidualSvg(r);
    return d;
}

// A copy of the case with the fitted values stored in it.
Case ApplyFit(const Case& k, const std::vector<std::string>& paramTexts, const std::vector<double>& values) {
    const std::vector<rf::FitParameter> params = FitParameters(paramTexts);
    if (values.size() != params.size()) throw py::value_error("one value per parameter is needed");
    rf::FitResult r;
    r.value = values;
    Case fitted(k);
    rf::ClearFpFlags();
    try {
        rf::ApplyFit(*fitted.c, r, params);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        throw py::value_error("the fitted values cannot be stored: " + OneLine(e));
    }
    rf::ClearFpFlags();
    return fitted;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() = "Reactor Flowsheet engine (use the reactorflow package)";
    py::register_exception<EngineError>(m, "ReactorFlowError", PyExc_RuntimeError);

    py::class_<Case>(m, "CaseData")
        .def("copy", [](const Case& k) { return Case(k); })
        .def("get", &GetField, py::arg("name"))
        .def("set", &SetField, py::arg("name"), py::arg("value"))
        .def("save", &SaveCase, py::arg("path"))
        .def_property_readonly("path", [](const Case& k) { return k.c->CaseFilePath; });
    m.def("new_case", &NewCase);
    m.def("load_case", &LoadCase, py::arg("path"));
    m.def("field_names", &FieldNames);
    m.def("run", &RunCase, py::arg("case"), py::arg("workdir") = py::none());
    m.def("sweep_columns", &SweepColumns);
    m.def("sweep_point", &SweepPoint);
    m.def("sensitivity", &Sensitivity, py::arg("case"), py::arg("names"), py::arg("of"), py::arg("workdir"),
          py::arg("step") = rf::kSensitivityStep);
    m.def("fit", &Fit, py::arg("case"), py::arg("data_path"), py::arg("params"), py::arg("jobs") = 0,
          py::arg("max_evaluations") = 400, py::arg("workdir") = py::none());
    m.def("apply_fit", &ApplyFit, py::arg("case"), py::arg("params"), py::arg("values"));
}
