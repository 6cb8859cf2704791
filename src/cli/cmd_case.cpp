// rflow new / resave / export-gams
#include <iostream>

#include "cli_support.h"
#include "export/gams_export.h"
#include "rflow_commands.h"

namespace rflow {

int CmdNew(const Args& a) {
    if (a.size() != 1) {
        std::cerr << "usage: rflow new OUT.REC\n";
        return 2;
    }
    auto c = StartupCase();
    rf::NewCase(*c);
    return SaveCase(*c, a[0]) ? 0 : 2;
}

int CmdResave(const Args& a) {
    if (a.size() != 2) {
        std::cerr << "usage: rflow resave IN.REC OUT.REC\n";
        return 2;
    }
    auto c = LoadCase(a[0]);
    if (!c) return 2;
    return SaveCase(*c, a[1]) ? 0 : 2;
}

int CmdExportGams(const Args& a) {
    if (a.size() != 2) {
        std::cerr << "usage: rflow export-gams CASE.REC OUT.TXT\n";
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
