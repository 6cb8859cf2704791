// rflow as an unlucky user meets it: files it writes on a full disk (a file-size limit that
// makes every write past 1 KB fail), over a read-only file, into a missing folder; files it
// reads that are devices or pipes; two runs into one work folder at once; usage errors.
// Every failure names the path or the argument and the reason, the previous file stays as
// it was, and no temporary file is left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "casefile/case_file.h"
#include "cli/rflow_process.h"
#include "models/model_test_support.h"
#include "support/case_builders.h"

namespace fs = std::filesystem;
using rftest::Quote;
using rftest::RflowFolder;
using rftest::SlurpFile;

namespace {

constexpr const char* kOld = "the previous file\r\n";

// A liquid plug flow of the given length with `rows` increments, saved as `name`.
fs::path SaveTube(const RflowFolder& dir, const std::string& name, float length, float rows) {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.01f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = length;
    c.rEACTOR_Q = 10;
    c.H = rows;
    std::ofstream(dir / name, std::ios::binary) << rf::CaseFileText(c);
    return dir / name;
}

// Names in a folder other than the ones rflow_process keeps its output in.
std::set<std::string> Names(const fs::path& d) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(d)) {
        const std::string n = e.path().filename().string();
        if (n != ".stdout" && n != ".stderr") names.insert(n);
    }
    return names;
}

}  // namespace

TEST(RflowFileSafety, WritersKeepThePreviousFileAndSayWhy) {
    RflowFolder dir;
    const fs::path rec = SaveTube(dir, "tube.REC", 10, 20);
    fs::create_directory(dir / "out");
    // Run first in a shell that ignores the file-size signal, so a write past the limit
    // fails as a full disk does instead of ending the program.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 1; ";
    const struct {
        const char* what;
        std::string prefix;       // shell words before rflow
        std::string args;         // after "rflow ", with OUT for the target
        bool readOnly;            // the target is made read-only first
        std::string reason;
    } cases[] = {
        {"export-gams on a full disk", fullDisk, "export-gams " + Quote(rec) + " OUT", false,
         "the file is too large for the disk"},
        {"export-gams over a read-only file", "", "export-gams " + Quote(rec) + " OUT", true, "the file is read-only"},
        {"resave on a full disk", fullDisk, "resave " + Quote(rec) + " OUT", false,
         "the file is too large for the disk"},
        {"resave over a read-only file", "", "resave " + Quote(rec) + " OUT", true, "the file is read-only"},
        {"sweep --out on a full disk", fullDisk,
         "sweep " + Quote(rec) + " --set H=10:400:40 --quiet --jobs 2 --out OUT", false,
         "the file is too large for the disk"},
        {"sweep --out over a read-only file", "", "sweep " + Quote(rec) + " --set H=10:20:1 --quiet --out OUT", true,
         "the file is read-only"},
    };
    int k = 0;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        const fs::path target = dir / "out" / ("target" + std::to_string(++k));
        std::ofstream(target, std::ios::binary) << kOld;
        if (tc.readOnly) ::chmod(target.c_str(), 0444);
        std::string args = tc.args;
        args.replace(args.find("OUT"), 3, Quote(target));
        const rftest::ProcessResult r = dir.Shell(tc.prefix + Quote(RF_RFLOW_PATH) + " " + args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("'" + target.string() + "': " + tc.reason), std::string::npos) << r.err;
        EXPECT_EQ(SlurpFile(target), kOld);
    }
    // Only the targets are in the folder: no temporary or lock file stayed.
    EXPECT_EQ(Names(dir / "out").size(), static_cast<std::size_t>(k));
    // A missing folder is named too.
    const rftest::ProcessResult r = dir.Rflow("export-gams " + Quote(rec) + " " + Quote(dir / "no" / "m.TXT"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'" + (dir / "no" / "m.TXT").string() + "': it or its folder does not exist"),
              std::string::npos)
        << r.err;
    // So is a file where the work folder should be, with the reason.
    std::ofstream(dir / "afile") << "x";
    const rftest::ProcessResult w = dir.Rflow("run " + Quote(rec) + " --workdir " + Quote(dir / "afile"));
    EXPECT_EQ(w.status, 2);
    EXPECT_NE(w.err.find("rflow: cannot use work folder '" + (dir / "afile").string() + "': "), std::string::npos)
        << w.err;
    EXPECT_EQ(SlurpFile(dir / "afile"), "x");
}

TEST(RflowFileSafety, ReadersRefuseDevicesAndPipesAtOnce) {
    RflowFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.REC").c_str(), 0644), 0);
    for (const fs::path& p : {fs::path("/dev/zero"), dir / "pipe.REC"}) {
        SCOPED_TRACE(p.string());
        // `timeout` turns a reader that blocks or never ends into a failed status.
        const rftest::ProcessResult r = dir.Shell("timeout 30 " + Quote(RF_RFLOW_PATH) + " run " + Quote(p));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("'" + p.string() + "': it is not a regular file"), std::string::npos) << r.err;
    }
}

TEST(RflowFileSafety, TwoRunsIntoOneWorkFolderLeaveOneWholeResultsFile) {
    RflowFolder dir;
    const fs::path shortTube = SaveTube(dir, "short.REC", 10, 300);
    const fs::path longTube = SaveTube(dir, "long.REC", 100, 200);
    std::string reference[2];
    int k = 0;
    for (const fs::path& rec : {shortTube, longTube}) {
        const fs::path w = dir / ("solo" + std::to_string(k));
        ASSERT_EQ(dir.Rflow("run " + Quote(rec) + " --workdir " + Quote(w)).status, 0);
        reference[k++] = SlurpFile(w / "PFR_LIQ");
    }
    const std::string both = Quote(RF_RFLOW_PATH) + " run " + Quote(shortTube) + " --workdir " + Quote(dir / "w") +
                             " & " + Quote(RF_RFLOW_PATH) + " run " + Quote(longTube) + " --workdir " +
                             Quote(dir / "w") + "; wait";
    for (int round = 0; round < 10; ++round) {
        ASSERT_EQ(dir.Shell(both).status, 0);
        const std::string now = SlurpFile(dir / "w" / "PFR_LIQ");
        EXPECT_TRUE(now == reference[0] || now == reference[1]) << "round " << round << ": mixed results file";
    }
    EXPECT_EQ(Names(dir / "w"), std::set<std::string>{"PFR_LIQ"});
}

TEST(RflowFileSafety, UsageErrorsNameTheArgument) {
    RflowFolder dir;
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"run", "rflow run: no case file given"},
        {"run a.REC b.REC", "rflow run: unexpected argument 'b.REC'"},
        {"run a.REC --workdir", "rflow run: --workdir needs a folder"},
        {"run a.REC --bogus", "rflow run: unknown option '--bogus'"},
        {"new", "rflow new: OUT.REC is missing"},
        {"new a.REC b.REC", "rflow new: unexpected argument 'b.REC'"},
        {"resave a.REC", "rflow resave: OUT.REC is missing"},
        {"export-gams a.REC --force", "rflow export-gams: unknown option '--force'"},
        {"frobnicate", "rflow: unknown command 'frobnicate'"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.args);
        const rftest::ProcessResult r = dir.Rflow(tc.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(tc.said, 0), 0u) << r.err;
    }
}
