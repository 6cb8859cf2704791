// rflow sensitivity CASE.REC --param NAME [NAME ...] [--of COLUMN ...] [--json]
//                   [--workdir DIR] [--keep-results]
// Prints d ln(outlet) / d ln(parameter) for every parameter and outlet column asked for.
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli_support.h"
#include "rflow_commands.h"
#include "scratch_folder.h"
#include "study/sensitivity.h"

namespace rflow {
namespace {

constexpr const char* kSensitivityUsage =
    "usage: rflow sensitivity CASE.REC --param NAME [NAME ...] [--of COLUMN ...] [--json]\n"
    "                         [--workdir DIR] [--keep-results]\n";

struct SensitivityOptions {
    std::string casePath;
    std::vector<std::string> params, columns;
    std::string workdir;
    bool json = false, keepResults = false;
};

// "" when the arguments make a study, else what is wrong with them, naming the argument.
// Names follow --param (and columns --of) until the next option.
std::string ParseSensitivityArgs(const Args& a, SensitivityOptions& o) {
    std::vector<std::string>* list = nullptr;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        if (s == "--param" || s == "--of") {
            list = s == "--param" ? &o.params : &o.columns;
            if (i + 1 >= a.size() || a[i + 1].rfind("--", 0) == 0) return s + " needs a value";
        } else if (s == "--json") {
            o.json = true;
            list = nullptr;
        } else if (s == "--keep-results") {
            o.keepResults = true;
            list = nullptr;
        } else if (s == "--workdir") {
            if (i + 1 >= a.size() || a[i + 1].empty()) return "--workdir needs a folder";
            o.workdir = a[++i];
            list = nullptr;
        } else if (s.rfind("--", 0) == 0) {
            return "unknown option '" + s + "'";
        } else if (list) {
            list->push_back(s);
        } else if (o.casePath.empty()) {
            o.casePath = s;
        } else {
            return "unexpected argument '" + s + "' (the case file is '" + o.casePath + "')";
        }
    }
    if (o.casePath.empty()) return "no case file given";
    if (o.params.empty()) return "no --param NAME given";
    return "";
}

}  // namespace

int CmdSensitivity(const Args& a) {
    SensitivityOptions o;
    if (const std::string problem = ParseSensitivityArgs(a, o); !problem.empty()) {
        std::cerr << "rflow sensitivity: " << problem << "\n" << kSensitivityUsage;
        return 2;
    }
    rf::SensitivityRequest request;
    for (const std::string& name : o.params) {
        const rf::CaseFieldLookup f = rf::FindCaseField(name);
        if (!f.field) {
            std::cerr << "rflow sensitivity: " << f.error << "\n";
            return 2;
        }
        request.parameters.push_back(*f.field);
    }
    request.quantities = o.columns;
    const auto c = LoadCase(o.casePath);
    if (!c) return 2;

    std::optional<ScratchFolder> scratch;  // without --workdir the runs go to a temporary folder
    if (o.workdir.empty()) {
        scratch.emplace("sensitivity");
        if (o.keepResults) scratch->Keep();
    }
    const std::string work = scratch ? scratch->str() : o.workdir;
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    if (!std::filesystem::is_directory(work, ec)) {
        std::cerr << "rflow sensitivity: cannot use work folder '" << work << "'\n";
        return 2;
    }
    const rf::SensitivityReport r = rf::EstimateSensitivities(*c, request, work);
    if (o.json)
        std::cout << rf::SensitivityJson(r) << "\n";
    else if (r.ok)
        std::cout << rf::SensitivityCsv(r);
    if (!r.ok) {
        std::cerr << "rflow sensitivity: " << r.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace rflow
