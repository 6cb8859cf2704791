#include "study/sweep_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case/replace_file.h"
#include "casefile/case_file.h"
#include "case/run_errors.h"
#include "numeric/checked.h"
#include "results/csv_text.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanHeading = "rflow sweep plan";

std::string Exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17G", v);
    return buf;
}

// The plan, the column headings and the rows are small; a larger file is not one of ours.
constexpr std::size_t kMaxSweepFileBytes = 16u << 20;

bool ReadText(const fs::path& p, std::string& text) {
    std::string why;
    auto read = TryReadRegularFile(p.string(), kMaxSweepFileBytes, why);
    if (!read) return false;
    text = std::move(*read);
    return true;
}

// Replaces the file whole (a temporary file beside it, renamed over it; removed again when
// anything fails); "" or what went wrong, with the path and the reason.
std::string WriteTextWhole(const fs::path& p, const std::string& text) {
    try {
        ReplaceFileText(p.string(), text);
    } catch (const RunError& e) {
        ClearFpFlags();
        return e.detail();
    }
    return "";
}

fs::path PointCaseFile(const fs::path& dir, long long p) { return dir / "points" / (std::to_string(p) + ".REC"); }
fs::path RowFile(const fs::path& dir, long long p) { return dir / "rows" / (std::to_string(p) + ".csv"); }

std::vector<CaseField> FieldsOf(const SweepPlan& plan) {
    std::vector<CaseField> fields;
    for (const SweepAxis& a : plan.axes) fields.push_back(a.field);
    return fields;
}

std::unique_ptr<CaseData> LoadCaseFile(const fs::path& p, std::string& error) {
    auto c = std::make_unique<CaseData>();
    SetStartupValues(*c);
    c->CaseFilePath = p.string();
    try {
        Read_Data(*c);
    } catch (const RunError& e) {
        ClearFpFlags();
        // The message and, on its own line, where the file went wrong: one line here.
        std::string why = RunErrorMessage(e);
        for (char& ch : why)
            if (ch == '\n' || ch == '\r') ch = ' ';
        error = "cannot read '" + p.string() + "': " + why;
        return nullptr;
    }
    return c;
}

}  // namespace

std::string WriteSweepFolder(const CaseData& base, const SweepPlan& plan, const std::string& dirText) {
    const fs::path dir(dirText);
    std::error_code ec;
    for (const char* part : {"points", "rows"}) {
        fs::create_directories(dir / part, ec);
        if (!fs::is_directory(dir / part))
            return "cannot make the sweep folder '" + (dir / part).string() +
                   "': " + (ec ? ec.message() : std::string("it is not a folder"));
    }

    std::string planText = std::string(kPlanHeading) + "\n";
    for (const SweepAxis& a : plan.axes)
        planText += a.field.Name() + "=" + Exact(a.from) + ":" + Exact(a.to) + ":" + std::to_string(a.steps) + "\n";
    if (std::string error = WriteTextWhole(dir / "sweep.txt", planText); !error.empty()) return error;

    std::string baseText;
    try {
        baseText = CaseFileText(base);
    } catch (const RunError& e) {
        ClearFpFlags();
        return "cannot write the base case: " + RunErrorMessage(e.number());
    }
    if (std::string error = WriteTextWhole(dir / "base.REC", baseText); !error.empty()) return error;

    const SweepColumns columns = SweepColumnsFor(base, plan);
    if (std::string error = WriteTextWhole(dir / "columns.csv", CsvRecord(columns.headings)); !error.empty())
        return error;

    std::vector<std::string> heading = {"point", "case"};
    for (const std::string& n : plan.FieldNames()) heading.push_back(n);
    heading.push_back("problem");
    std::string manifest = CsvRecord(heading);
    const std::vector<CaseField> fields = FieldsOf(plan);
    for (long long p = 1; p <= plan.Points(); ++p) {
        const PointCase pc = MakePointCase(base, plan, p);
        std::vector<std::string> line = {std::to_string(p)};
        if (pc.c) {
            const fs::path file = PointCaseFile(dir, p);
            std::string text;
            try {
                text = CaseFileText(*pc.c);
            } catch (const RunError& e) {
                ClearFpFlags();
                return "cannot write the case of point " + std::to_string(p) + ": " + RunErrorMessage(e.number());
            }
            if (std::string error = WriteTextWhole(file, text); !error.empty()) return error;
            line.push_back(fs::path("points").append(file.filename().string()).string());
            for (std::string& v : SweptValueTexts(*pc.c, fields)) line.push_back(std::move(v));
            line.push_back("");
        } else {
            line.push_back("");
            for (std::string& v : RequestedValueTexts(plan.ValuesAt(p))) line.push_back(std::move(v));
            line.push_back(pc.error);
        }
        manifest += CsvRecord(line);
    }
    if (std::string error = WriteTextWhole(dir / "manifest.csv", manifest); !error.empty()) return error;
    return "";
}

std::string ReadSweepFolderPlan(const std::string& dirText, SweepPlan& plan, SweepColumns& columns) {
    const fs::path dir(dirText);
    std::string text;
    if (!ReadText(dir / "sweep.txt", text)) return "'" + dirText + "' holds no sweep plan (sweep.txt)";
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kPlanHeading) return "'" + (dir / "sweep.txt").string() + "' is not a sweep plan";
    plan.axes.clear();
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const SweepAxisLookup a = ParseSweepAxis(line);
        if (!a.axis) return "sweep.txt: " + a.error;
        plan.axes.push_back(*a.axis);
    }
    if (const std::string problem = plan.Problem(); !problem.empty()) return "sweep.txt: " + problem;

    std::vector<std::vector<std::string>> records;
    if (!ReadText(dir / "columns.csv", text) || !ParseCsv(text, records) || records.size() != 1)
        return "'" + (dir / "columns.csv").string() + "' is missing or damaged";
    columns.headings = records[0];
    const long long outlet = static_cast<long long>(columns.headings.size()) - 3 -
                             static_cast<long long>(plan.axes.size()) - 3;
    if (outlet < 0 || outlet % 2 != 0) return "'" + (dir / "columns.csv").string() + "' does not fit the plan";
    columns.species = static_cast<int>(outlet / 2);
    return "";
}

PlannedPointResult RunPlannedPoint(const std::string& dirText, long long p, bool keepResults) {
    PlannedPointResult out;
    const fs::path dir(dirText);
    SweepPlan plan;
    SweepColumns columns;
    if (out.error = ReadSweepFolderPlan(dirText, plan, columns); !out.error.empty()) return out;
    if (p < 1 || p > plan.Points()) {
        out.error = "point " + std::to_string(p) + " is not in the plan (1.." + std::to_string(plan.Points()) + ")";
        return out;
    }

    CaseRun run;
    std::vector<std::string> values;
    const fs::path caseFile = PointCaseFile(dir, p);
    std::error_code ec;
    if (fs::exists(caseFile, ec)) {
        std::string error;
        auto c = LoadCaseFile(caseFile, error);
        if (!c) {
            out.error = error;
            return out;
        }
        values = SweptValueTexts(*c, FieldsOf(plan));
        const fs::path runDir = dir / "runs" / std::to_string(p);
        run = RunCaseInFolder(*c, runDir.string());
        if (!keepResults) fs::remove_all(runDir, ec);
    } else {
        // No case file: a value that cannot be stored.  Say why, from the base case.
        std::string error;
        auto base = LoadCaseFile(dir / "base.REC", error);
        if (!base) {
            out.error = error;
            return out;
        }
        const PointCase pc = MakePointCase(*base, plan, p);
        if (pc.c) {
            out.error = "the case file of point " + std::to_string(p) + " is missing: '" + caseFile.string() + "'";
            return out;
        }
        run.kind = RunKind::BadValue;
        run.message = pc.error;
        values = RequestedValueTexts(plan.ValuesAt(p));
    }
    out.kind = run.kind;
    out.rowFile = RowFile(dir, p).string();
    fs::create_directories(dir / "rows", ec);
    out.error = WriteTextWhole(out.rowFile, CsvRecord(SweepRow(p, values, run, columns.species)));
    return out;
}

CollectedSweep CollectSweepFolder(const std::string& dirText) {
    CollectedSweep out;
    const fs::path dir(dirText);
    SweepPlan plan;
    SweepColumns columns;
    if (out.error = ReadSweepFolderPlan(dirText, plan, columns); !out.error.empty()) return out;
    out.points = plan.Points();
    out.csv = CsvRecord(columns.headings);
    const std::size_t outcomeAt = 1 + plan.axes.size();
    for (long long p = 1; p <= out.points; ++p) {
        std::string text;
        std::vector<std::vector<std::string>> records;
        if (ReadText(RowFile(dir, p), text) && ParseCsv(text, records) && records.size() == 1 &&
            records[0].size() == columns.headings.size() && records[0][0] == std::to_string(p)) {
            out.csv += CsvRecord(records[0]);
            if (records[0][outcomeAt] == RunKindWord(RunKind::Ok)) ++out.ok;
            continue;
        }
        ++out.notRun;
        CaseRun missing;
        missing.kind = RunKind::NotRun;
        missing.message = "no row from point " + std::to_string(p) + " (rflow sweep --point DIR " +
                          std::to_string(p) + ")";
        out.csv += CsvRecord(SweepRow(p, RequestedValueTexts(plan.ValuesAt(p)), missing, columns.species));
    }
    return out;
}

}  // namespace rf
