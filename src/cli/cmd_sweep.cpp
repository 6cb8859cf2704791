// rflow sweep: a case over a grid of values of one or two of its fields.
//
//   rflow sweep CASE.REC --set FIELD=FROM:TO:STEPS [--set ...] [--jobs N] [--out FILE]
//               [--workdir DIR] [--keep-results] [--quiet]
//   rflow sweep CASE.REC --set ... --plan DIR [--force]
//   rflow sweep --point DIR N [--keep-results]
//   rflow sweep --collect DIR [--out FILE]
//
// In-process, N worker threads take the points in turn; each run has its own copy of the
// case and its own results folder, and the rows are written in point order.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "case/replace_file.h"
#include "cli_support.h"
#include "results/csv_text.h"
#include "rflow_commands.h"
#include "scratch_folder.h"
#include "study/sweep.h"
#include "study/sweep_folder.h"

namespace rflow {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSweepUsage =
    "usage: rflow sweep CASE.REC --set FIELD=FROM:TO:STEPS [--set FIELD=FROM:TO:STEPS] [--jobs N]\n"
    "                   [--out FILE] [--workdir DIR] [--keep-results] [--quiet]\n"
    "       rflow sweep CASE.REC --set ... --plan DIR [--force]\n"
    "       rflow sweep --point DIR N [--keep-results]\n"
    "       rflow sweep --collect DIR [--out FILE]\n";

constexpr int kMaxJobs = 256;

struct SweepOptions {
    std::string casePath;
    std::vector<std::string> sets;
    int jobs = 0;  // 0: one per processor
    std::string out, workdir, planDir, pointDir, collectDir;
    long long point = 0;
    bool keepResults = false, quiet = false, force = false;
};

std::optional<long long> WholeArg(const std::string& s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// "" when the arguments make a sweep, else what is wrong with them, naming the argument.
std::string ParseSweepArgs(const Args& a, SweepOptions& o) {
    const std::vector<std::string> needValue = {"--set", "--jobs", "--out", "--workdir", "--plan", "--collect"};
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        const bool hasValue = i + 1 < a.size();
        if (std::find(needValue.begin(), needValue.end(), s) != needValue.end() && !hasValue)
            return s + " needs a value";
        if (s == "--set") {
            o.sets.push_back(a[++i]);
        } else if (s == "--jobs") {
            const auto v = WholeArg(a[++i]);
            if (!v || *v < 1 || *v > kMaxJobs)
                return "--jobs takes a number from 1 to " + std::to_string(kMaxJobs) + ", not '" + a[i] + "'";
            o.jobs = static_cast<int>(*v);
        } else if (s == "--out") {
            o.out = a[++i];
        } else if (s == "--workdir") {
            o.workdir = a[++i];
        } else if (s == "--plan") {
            o.planDir = a[++i];
        } else if (s == "--point") {
            if (i + 2 >= a.size()) return "--point needs a folder and a point number";
            o.pointDir = a[++i];
            const auto v = WholeArg(a[++i]);
            if (!v) return "--point DIR N takes a point number, not '" + a[i] + "'";
            o.point = *v;
        } else if (s == "--collect") {
            o.collectDir = a[++i];
        } else if (s == "--keep-results") {
            o.keepResults = true;
        } else if (s == "--quiet") {
            o.quiet = true;
        } else if (s == "--force") {
            o.force = true;
        } else if (!s.empty() && s[0] == '-') {
            return "unknown option '" + s + "'";
        } else if (o.casePath.empty()) {
            o.casePath = s;
        } else {
            return "unexpected argument '" + s + "' (the case file is '" + o.casePath + "')";
        }
    }
    const int modes = !o.pointDir.empty() + !o.collectDir.empty() + !o.casePath.empty();
    if (modes == 0) return "no case file given (or --point DIR N, --collect DIR)";
    if (modes > 1) return "a case file, --point and --collect cannot be combined";
    if (!o.casePath.empty()) {
        if (o.sets.empty()) return "no --set FIELD=FROM:TO:STEPS given";
        if (o.force && o.planDir.empty()) return "--force belongs to --plan";
        return "";
    }
    if (!o.sets.empty()) return "--set belongs to a sweep of a case file, not to --point or --collect";
    if (!o.planDir.empty()) return "--plan belongs to a sweep of a case file, not to --point or --collect";
    if (o.force) return "--force belongs to --plan";
    return "";
}

// The rows go to stdout, or to --out through a temporary file that replaces it whole only
// when every row is written: a failure names the file and the reason and leaves the
// previous file as it was.
class Output {
public:
    bool Open(const std::string& path) {
        if (path.empty()) return true;
        try {
            file_ = std::make_unique<rf::FileReplacement>(path);
        } catch (const rf::RunError& e) {
            std::cerr << "rflow sweep: " << e.detail() << "\n";
            return false;
        }
        return true;
    }
    void Put(const std::string& text) {
        if (!file_) {
            std::cout << text;
            return;
        }
        if (err_ == 0) err_ = file_->TryWrite(text.data(), text.size());
    }
    bool Close() {
        if (!file_) {
            if (std::cout.flush()) return true;
            std::cerr << "rflow sweep: writing the rows to the standard output failed\n";
            return false;
        }
        const auto file = std::move(file_);
        try {
            if (err_ != 0) throw rf::RunError(rf::FileErrorNumber(err_), rf::FileFaultDetail("write", file->path(), err_));
            file->Commit();
        } catch (const rf::RunError& e) {
            std::cerr << "rflow sweep: " << e.detail() << "\n";
            return false;  // the temporary file goes with `file`
        }
        return true;
    }

private:
    std::unique_ptr<rf::FileReplacement> file_;
    int err_ = 0;
};

// "rflow sweep: 37/121 runs, 2 failed" on stderr: redrawn in place on a terminal; to a
// file or pipe, one line at every tenth of a long sweep.
class Progress {
public:
    static constexpr long long kLongSweep = 100;
    Progress(long long total, bool quiet) : total_(total), quiet_(quiet || total < 2), tty_(::isatty(2) != 0) {}
    void Update(long long done, long long failed) {
        if (quiet_) return;
        if (tty_) {
            std::cerr << "\r" << Line(done, failed) << (done == total_ ? "\n" : "") << std::flush;
            return;
        }
        if (total_ < kLongSweep) return;
        const long long tenth = done * 10 / total_;
        if (tenth != shownTenth_) {
            std::cerr << Line(done, failed) << "\n";
            shownTenth_ = tenth;
        }
    }

private:
    std::string Line(long long done, long long failed) const {
        return "rflow sweep: " + std::to_string(done) + "/" + std::to_string(total_) + " runs, " +
               std::to_string(failed) + " failed";
    }
    long long total_;
    bool quiet_, tty_;
    long long shownTenth_ = 0;
};

std::optional<rf::SweepPlan> PlanFromSets(const std::vector<std::string>& sets) {
    rf::SweepPlan plan;
    for (const std::string& s : sets) {
        const rf::SweepAxisLookup a = rf::ParseSweepAxis(s);
        if (!a.axis) {
            std::cerr << "rflow sweep: " << a.error << "\n";
            return std::nullopt;
        }
        plan.axes.push_back(*a.axis);
    }
    if (const std::string problem = plan.Problem(); !problem.empty()) {
        std::cerr << "rflow sweep: " << problem << "\n";
        return std::nullopt;
    }
    return plan;
}

int SweepInProcess(const SweepOptions& o, const rf::CaseData& base, const rf::SweepPlan& plan) {
    const long long total = plan.Points();
    const rf::SweepColumns columns = rf::SweepColumnsFor(base, plan);

    std::optional<ScratchFolder> scratch;  // without --workdir the runs go to a temporary folder
    if (o.workdir.empty()) {
        scratch.emplace("sweep");
        if (o.keepResults) scratch->Keep();
    }
    const fs::path work = scratch ? scratch->path() : fs::path(o.workdir);
    std::error_code ec;
    fs::create_directories(work, ec);
    if (std::error_code isDir; !fs::is_directory(work, isDir)) {
        std::cerr << "rflow sweep: cannot use work folder '" << work.string()
                  << "': " << (ec ? ec.message() : std::string("it is not a folder")) << "\n";
        return 2;
    }
    Output out;
    if (!out.Open(o.out)) return 2;
    out.Put(rf::CsvRecord(columns.headings));

    const int jobs = static_cast<int>(std::min<long long>(
        o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency()), total));
    std::atomic<long long> next{1};
    std::mutex m;
    std::condition_variable ready;
    std::map<long long, std::pair<std::string, bool>> finished;  // rows waiting for their turn

    auto worker = [&] {
        for (long long p = next++; p <= total; p = next++) {
            const fs::path folder = work / std::to_string(p);
            std::string row;
            bool ok = false;
            try {
                const rf::SweepPointResult r = rf::RunSweepPoint(base, plan, p, folder.string(), columns.species);
                row = rf::CsvRecord(r.row);
                ok = r.kind == rf::RunKind::Ok;
            } catch (...) {
                // Never a point without its row: the writer waits for every one in turn.
                rf::CaseRun failed;
                failed.kind = rf::RunKind::RunError;
                failed.message = "internal error";
                row = rf::CsvRecord(
                    rf::SweepRow(p, rf::RequestedValueTexts(plan.ValuesAt(p)), failed, columns.species));
            }
            if (!o.keepResults) {
                std::error_code rmError;
                fs::remove_all(folder, rmError);
            }
            {
                std::lock_guard lock(m);
                finished[p] = {std::move(row), ok};
            }
            ready.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < jobs; ++k) pool.emplace_back(worker);

    Progress progress(total, o.quiet);
    long long written = 0, failed = 0;
    while (written < total) {
        std::pair<std::string, bool> row;
        {
            std::unique_lock lock(m);
            ready.wait(lock, [&] { return finished.count(written + 1) != 0; });
            auto it = finished.find(written + 1);
            row = std::move(it->second);
            finished.erase(it);
        }
        out.Put(row.first);
        ++written;
        if (!row.second) ++failed;
        progress.Update(written, failed);
    }
    for (std::thread& t : pool) t.join();

    const bool closed = out.Close();
    if (o.keepResults) std::cerr << "rflow sweep: results files kept in " << work.string() << "\n";
    if (!closed) return 2;
    return failed == 0 ? 0 : 1;
}

int PlanSweep(const SweepOptions& o, const rf::CaseData& base, const rf::SweepPlan& plan) {
    if (const std::string error = rf::WriteSweepFolder(base, plan, o.planDir, o.force); !error.empty()) {
        std::cerr << "rflow sweep: " << error << "\n";
        return 2;
    }
    std::cout << plan.Points() << "\n";
    return 0;
}

int RunPoint(const SweepOptions& o) {
    const rf::PlannedPointResult r = rf::RunPlannedPoint(o.pointDir, o.point, o.keepResults);
    if (!r.error.empty()) {
        std::cerr << "rflow sweep: " << r.error << "\n";
        return 2;
    }
    return 0;
}

int Collect(const SweepOptions& o) {
    const rf::CollectedSweep c = rf::CollectSweepFolder(o.collectDir);
    if (!c.error.empty()) {
        std::cerr << "rflow sweep: " << c.error << "\n";
        return 2;
    }
    Output out;
    if (!out.Open(o.out)) return 2;
    out.Put(c.csv);
    if (!out.Close()) return 2;
    if (c.foreign > 0)
        std::cerr << "rflow sweep: " << c.foreign << " rows belong to another plan and were left out\n";
    if (c.notRun > c.foreign)
        std::cerr << "rflow sweep: " << c.notRun - c.foreign << " of " << c.points << " points have no row yet\n";
    return c.ok == c.points ? 0 : 1;
}

}  // namespace

int CmdSweep(const Args& a) {
    SweepOptions o;
    if (const std::string problem = ParseSweepArgs(a, o); !problem.empty()) {
        std::cerr << "rflow sweep: " << problem << "\n" << kSweepUsage;
        return 2;
    }
    if (!o.pointDir.empty()) return RunPoint(o);
    if (!o.collectDir.empty()) return Collect(o);

    const auto plan = PlanFromSets(o.sets);
    if (!plan) return 2;
    const auto base = LoadCase(o.casePath);
    if (!base) return 2;
    if (!o.planDir.empty()) return PlanSweep(o, *base, *plan);
    return SweepInProcess(o, *base, *plan);
}

}  // namespace rflow
