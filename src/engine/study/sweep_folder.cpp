#include "study/sweep_folder.h"

#include <cstdio>
#include <filesystem>
#include <random>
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
constexpr const char* kIdPrefix = "id ";
constexpr const char* kRowPlanTag = "plan";

// The files and folders a plan consists of; replacing a plan removes these and nothing else.
constexpr const char* kPlanFiles[] = {"sweep.txt", "base.REC", "columns.csv", "manifest.csv"};
constexpr const char* kPlanFolders[] = {"points", "rows", "runs"};

std::string NewPlanId() {
    std::random_device rd;
    const unsigned long long v = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", v);
    return buf;
}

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

std::string WriteSweepFolder(const CaseData& base, const SweepPlan& plan, const std::string& dirText, bool replace) {
    const fs::path dir(dirText);
    std::error_code ec;
    bool used = false;
    for (const char* f : kPlanFiles) used = used || fs::exists(dir / f, ec);
    for (const char* f : kPlanFolders) used = used || (fs::is_directory(dir / f, ec) && !fs::is_empty(dir / f, ec));
    if (used && !replace)
        return "'" + dirText +
               "' already holds a sweep plan: choose an empty folder, or add --force to replace that plan with its "
               "points and rows";
    if (used) {
        for (const char* f : kPlanFiles) fs::remove(dir / f, ec);
        for (const char* f : kPlanFolders) fs::remove_all(dir / f, ec);
        for (const char* f : kPlanFolders)
            if (fs::exists(dir / f, ec)) return "cannot clear '" + (dir / f).string() + "' of the old plan";
    }
    for (const char* part : {"points", "rows"}) {
        fs::create_directories(dir / part, ec);
        if (!fs::is_directory(dir / part))
            return "cannot make the sweep folder '" + (dir / part).string() +
                   "': " + (ec ? ec.message() : std::string("it is not a folder"));
    }

    std::string planText = std::string(kPlanHeading) + "\n" + kIdPrefix + NewPlanId() + "\n";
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

std::string ReadSweepFolderPlan(const std::string& dirText, SweepPlan& plan, SweepColumns& columns, std::string* id) {
    const fs::path dir(dirText);
    std::string text;
    if (!ReadText(dir / "sweep.txt", text)) return "'" + dirText + "' holds no sweep plan (sweep.txt)";
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kPlanHeading) return "'" + (dir / "sweep.txt").string() + "' is not a sweep plan";
    plan.axes.clear();
    std::string planId;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.rfind(kIdPrefix, 0) == 0) {
            planId = line.substr(std::string(kIdPrefix).size());
            continue;
        }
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
    if (id) *id = planId;
    return "";
}

PlannedPointResult RunPlannedPoint(const std::string& dirText, long long p, bool keepResults) {
    PlannedPointResult out;
    const fs::path dir(dirText);
    SweepPlan plan;
    SweepColumns columns;
    std::string planId;
    if (out.error = ReadSweepFolderPlan(dirText, plan, columns, &planId); !out.error.empty()) return out;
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
    out.error = WriteTextWhole(out.rowFile, CsvRecord({kRowPlanTag, planId}) +
                                                CsvRecord(SweepRow(p, values, run, columns.species)));
    return out;
}

CollectedSweep CollectSweepFolder(const std::string& dirText) {
    CollectedSweep out;
    const fs::path dir(dirText);
    SweepPlan plan;
    SweepColumns columns;
    std::string planId;
    if (out.error = ReadSweepFolderPlan(dirText, plan, columns, &planId); !out.error.empty()) return out;
    out.points = plan.Points();
    const std::vector<std::string> ownTag = {kRowPlanTag, planId};
    out.csv = CsvRecord(columns.headings);
    const std::size_t outcomeAt = 1 + plan.axes.size();
    for (long long p = 1; p <= out.points; ++p) {
        std::string text;
        std::vector<std::vector<std::string>> records;
        const bool read = ReadText(RowFile(dir, p), text) && ParseCsv(text, records);
        const bool ours = read && records.size() == 2 && records[0] == ownTag;
        if (ours && records[1].size() == columns.headings.size() && records[1][0] == std::to_string(p)) {
            out.csv += CsvRecord(records[1]);
            if (records[1][outcomeAt] == RunKindWord(RunKind::Ok)) ++out.ok;
            continue;
        }
        ++out.notRun;
        CaseRun missing;
        missing.kind = RunKind::NotRun;
        const std::string rerun = " (rflow sweep --point DIR " + std::to_string(p) + ")";
        const bool foreign = read && records.size() == 2 && records[0].size() == 2 &&
                             records[0][0] == kRowPlanTag && records[0][1] != planId;
        if (foreign) {
            ++out.foreign;
            missing.message = "the row in rows/" + std::to_string(p) + ".csv belongs to another plan" + rerun;
        } else {
            missing.message = "no row from point " + std::to_string(p) + rerun;
        }
        out.csv += CsvRecord(SweepRow(p, RequestedValueTexts(plan.ValuesAt(p)), missing, columns.species));
    }
    return out;
}

}  // namespace rf
