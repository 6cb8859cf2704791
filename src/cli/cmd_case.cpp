// rflow new / resave / export-gams
#include <iostream>
#include <string>
#include <vector>

#include "cli_support.h"
#include "export/gams_export.h"
#include "rflow_commands.h"

namespace rflow {

namespace {

// What is wrong with the arguments of a command that takes exactly `names` and no
// options; "" when they fit.
std::string CountProblem(const Args& a, const std::vector<std::string>& names) {
    for (const std::string& s : a)
        if (s.size() > 1 && s[0] == '-') return "unknown option '" + s + "'";
    if (a.size() < names.size()) return names[a.size()] + " is missing";
    if (a.size() > names.size()) return "unexpected argument '" + a[names.size()] + "'";
    return "";
}

}  // namespace

int CmdNew(const Args& a) {
    if (const std::string problem = CountProblem(a, {"OUT.REC"}); !problem.empty()) {
        std::cerr << "rflow new: " << problem << "\nusage: rflow new OUT.REC\n";
        return 2;
    }
    auto c = StartupCase();
    rf::NewCase(*c);
    return SaveCase(*c, a[0]) ? 0 : 2;
}

int CmdResave(const Args& a) {
    if (const std::string problem = CountProblem(a, {"IN.REC", "OUT.REC"}); !problem.empty()) {
        std::cerr << "rflow resave: " << problem << "\nusage: rflow resave IN.REC OUT.REC\n";
        return 2;
    }
    auto c = LoadCase(a[0]);
    if (!c) return 2;
    return SaveCase(*c, a[1]) ? 0 : 2;
}

int CmdExportGams(const Args& a) {
    if (const std::string problem = CountProblem(a, {"CASE.REC", "OUT.TXT"}); !problem.empty()) {
        std::cerr << "rflow export-gams: " << problem
                  << "\nusage: rflow export-gams CASE.REC OUT.TXT\n";
        return 2;
    }
    auto c = LoadCase(a[0]);
    if (!c) return 2;
    try {
        rf::WriteGamsModel(*c, a[1]);
    } catch (const rf::RunError& e) {
        std::cerr << "rflow: cannot export to '" << a[1] << "': " << OneLine(e) << "\n";
        return 2;
    }
    return 0;
}

}  // namespace rflow
