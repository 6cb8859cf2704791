// rflow sweep: rows against single `rflow run`s of the same cases, the same rows whatever
// the number of worker threads, and the plan / point / collect path fanned out by GNU
// parallel giving the rows of the in-process sweep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "casefile/case_file.h"
#include "numeric/number_forms.h"
#include "results/csv_text.h"
#include "rflow_process.h"
#include "../models/model_test_support.h"

namespace {

namespace fs = std::filesystem;
using rftest::Quote;
using Rows = std::vector<std::vector<std::string>>;

// Liquid tube 1 ft across, 10 ft long, 10 GPM; A -> B, first order with an activation
// energy, so both the temperature and the rate constant move the outlet.
rf::CaseData LiquidTube() {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.ERK(1) = 2000;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 20;
    return c;
}

fs::path Save(const rf::CaseData& c, const fs::path& path) {
    std::ofstream(path, std::ios::binary) << rf::CaseFileText(c);
    return path;
}

Rows ParseRows(const std::string& csv) {
    Rows rows;
    EXPECT_TRUE(rf::ParseCsv(csv, rows));
    return rows;
}

bool HaveGnuParallel() { return std::system("parallel --version >/dev/null 2>&1") == 0; }

TEST(RflowSweep, RowsMatchSingleRunsOfTheSameCases) {
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    const rftest::ProcessResult sweep =
        dir.Rflow("sweep " + Quote(rec) + " --set Inlet_temp=60:100:2 --set 'RK0(1)=0.2:0.6:1' --jobs 3 --quiet");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(sweep.err, "");
    const Rows rows = ParseRows(sweep.out);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"point", "Inlet_temp", "RK0(1)", "outcome", "message", "Length, Ft",
                                                 "T, F", "P, Psi", "A,Lbmol/Ft^3", "A, X", "B,Lbmol/Ft^3", "B, X"}));

    const float temps[] = {60, 80, 100};
    const float ks[] = {0.2f, 0.6f};
    for (int p = 1; p <= 6; ++p) {
        // The same point as a case of its own, run on its own.
        rf::CaseData c = LiquidTube();
        c.Inlet_temp = temps[(p - 1) / 2];
        c.RK0(1) = ks[(p - 1) % 2];
        const std::string name = "single" + std::to_string(p);
        Save(c, dir / (name + ".REC"));
        const rftest::ProcessResult run =
            dir.Rflow("run " + Quote(dir / (name + ".REC")) + " --workdir " + Quote(dir / name));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto records = rftest::ReadRecords(dir / name / "PFR_LIQ", 2);
        ASSERT_EQ(records.size(), 21u);
        const auto& outlet = records.back();

        const std::vector<std::string>& row = rows[static_cast<std::size_t>(p)];
        ASSERT_EQ(row.size(), rows[0].size());
        EXPECT_EQ(row[0], std::to_string(p));
        EXPECT_EQ(row[1], rf::GeneralForm(c.Inlet_temp));
        EXPECT_EQ(row[2], rf::GeneralForm(c.RK0(1)));
        EXPECT_EQ(row[3], "ok");
        EXPECT_EQ(row[4], "");
        for (std::size_t k = 0; k < outlet.size(); ++k)
            EXPECT_EQ(row[5 + k], rf::GeneralForm(static_cast<float>(outlet[k]))) << "point " << p << " column " << 5 + k;
    }
    // Hotter and faster means more conversion: the rows are not all one run.
    EXPECT_LT(std::stod(rows[1][9]), std::stod(rows[2][9]));
    EXPECT_LT(std::stod(rows[1][9]), std::stod(rows[5][9]));
}

TEST(RflowSweep, ThreadsChangeNothingButTheTime) {
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    const std::string sets = " --set 'EEQ(1)=0:100:1' --set H=0:40:9 --quiet";  // H = 0 fails
    const rftest::ProcessResult one = dir.Rflow("sweep " + Quote(rec) + sets + " --jobs 1");
    const rftest::ProcessResult four =
        dir.Rflow("sweep " + Quote(rec) + sets + " --jobs 4 --out " + Quote(dir / "four.csv"));
    EXPECT_EQ(one.status, 1);  // some runs failed
    EXPECT_EQ(four.status, 1);
    EXPECT_EQ(four.out, "");
    EXPECT_EQ(rftest::SlurpFile(dir / "four.csv"), one.out);
    const Rows rows = ParseRows(one.out);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[1][3], "run error");
    EXPECT_EQ(rows[1][4], "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)");
    EXPECT_EQ(rows[2][3], "ok");
    EXPECT_EQ(rows[11][3], "run error");
}

// The sweep the fan-out tests compare with: two fields, failing points included.
const char* kFanOutSets = " --set Inlet_temp=50:110:3 --set H=0:30:2";

TEST(RflowSweep, GnuParallelFanOutGivesTheInProcessRows) {
    if (!HaveGnuParallel()) GTEST_SKIP() << "GNU parallel is not installed";
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    const rftest::ProcessResult inProcess = dir.Rflow("sweep " + Quote(rec) + kFanOutSets + " --jobs 2 --quiet");
    ASSERT_EQ(inProcess.status, 1) << inProcess.err;  // H = 0 points fail

    const rftest::ProcessResult plan = dir.Rflow("sweep " + Quote(rec) + kFanOutSets + " --plan " + Quote(dir / "plan"));
    ASSERT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(plan.out, "12\n");
    const rftest::ProcessResult fanOut =
        dir.Shell("parallel --halt never -j2 " + Quote(RF_RFLOW_PATH) + " sweep --point " + Quote(dir / "plan") +
                  " {} ::: $(seq 1 12)");
    EXPECT_EQ(fanOut.status, 0) << fanOut.err;
    const rftest::ProcessResult collect = dir.Rflow("sweep --collect " + Quote(dir / "plan"));
    EXPECT_EQ(collect.status, 1);  // the same failed points
    EXPECT_EQ(collect.out, inProcess.out);
    const Rows rows = ParseRows(collect.out);
    ASSERT_EQ(rows.size(), 13u);

    // A point's case file, run on its own, gives the point's row.
    const rftest::ProcessResult single =
        dir.Rflow("run " + Quote(dir / "plan" / "points" / "5.REC") + " --workdir " + Quote(dir / "single"));
    ASSERT_EQ(single.status, 0) << single.err;
    const auto records = rftest::ReadRecords(dir / "single" / "PFR_LIQ", 2);
    ASSERT_EQ(records.size(), 16u);  // point 5: Inlet_temp = 70, H = 15
    EXPECT_EQ(rows[5][1], "70");
    EXPECT_EQ(rows[5][2], "15");
    for (std::size_t k = 0; k < records.back().size(); ++k)
        EXPECT_EQ(rows[5][5 + k], rf::GeneralForm(static_cast<float>(records.back()[k]))) << "column " << 5 + k;
}

TEST(RflowSweep, CollectNamesThePointsThatHaveNotRun) {
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    ASSERT_EQ(dir.Rflow("sweep " + Quote(rec) + " --set H=10:40:3 --plan " + Quote(dir / "plan")).status, 0);
    // Points 1 and 3 run, one process each, as a job array would run them.
    for (int p : {1, 3}) EXPECT_EQ(dir.Rflow("sweep --point " + Quote(dir / "plan") + " " + std::to_string(p)).status, 0);
    rftest::ProcessResult collect =
        dir.Rflow("sweep --collect " + Quote(dir / "plan") + " --out " + Quote(dir / "all.csv"));
    EXPECT_EQ(collect.status, 1);
    EXPECT_EQ(collect.err, "rflow sweep: 2 of 4 points have no row yet\n");
    Rows rows = ParseRows(rftest::SlurpFile(dir / "all.csv"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1][2], "ok");
    EXPECT_EQ(rows[2][2], "not run");
    EXPECT_EQ(rows[4][2], "not run");

    for (int p : {2, 4}) EXPECT_EQ(dir.Rflow("sweep --point " + Quote(dir / "plan") + " " + std::to_string(p)).status, 0);
    collect = dir.Rflow("sweep --collect " + Quote(dir / "plan"));
    EXPECT_EQ(collect.status, 0) << collect.err;
    EXPECT_EQ(collect.out, dir.Rflow("sweep " + Quote(rec) + " --set H=10:40:3 --quiet").out);
}

TEST(RflowSweep, TheSlurmBlockScriptRunsEveryPointOnceAndEveryTaskSucceeds) {
    // 7 points in blocks of 3: tasks 1..3, the last one short. Slurm is simulated by setting
    // what it sets for each task of the array.
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    const rftest::ProcessResult plan = dir.Rflow("sweep " + Quote(rec) + " --set H=10:70:6 --plan " + Quote(dir / "plan"));
    ASSERT_EQ(plan.out, "7\n");
    const std::string script = std::string(RF_EXAMPLES_DIR) + "/slurm/sweep-blocks.sbatch";
    for (int task = 1; task <= 3; ++task) {
        const rftest::ProcessResult r = dir.Shell("env -i PATH=\"$PATH\" PLAN=" + Quote(dir / "plan") +
                                                  " N=7 BLOCK=3 SLURM_ARRAY_TASK_ID=" + std::to_string(task) +
                                                  " RFLOW=" + Quote(RF_RFLOW_PATH) + " bash " + Quote(script));
        EXPECT_EQ(r.status, 0) << "task " << task << "\n" << r.err;
    }
    const rftest::ProcessResult collect = dir.Rflow("sweep --collect " + Quote(dir / "plan"));
    EXPECT_EQ(collect.status, 0) << collect.err;
    EXPECT_EQ(collect.out, dir.Rflow("sweep " + Quote(rec) + " --set H=10:70:6 --quiet").out);
    // Without N the script says what is missing instead of running nothing.
    const rftest::ProcessResult noN = dir.Shell("env -i PATH=\"$PATH\" PLAN=" + Quote(dir / "plan") +
                                                " SLURM_ARRAY_TASK_ID=1 bash " + Quote(script));
    EXPECT_NE(noN.status, 0);
    EXPECT_NE(noN.err.find("set N to the number of points"), std::string::npos) << noN.err;
}

TEST(RflowSweep, BadCommandLinesAreRefusedWithTheReason) {
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    ASSERT_EQ(dir.Rflow("sweep " + Quote(rec) + " --set H=10:20:1 --plan " + Quote(dir / "plan")).status, 0);
    struct Case {
        std::string args;
        const char* errorPart;
    };
    const Case cases[] = {
        {"sweep " + Quote(rec) + " --set Outlet_temp=1:2:1", "no numeric case field is named 'Outlet_temp'"},
        {"sweep " + Quote(rec) + " --set 'RK0(0)=1:2:1'", "index '0' is not a reaction 1..30"},
        {"sweep " + Quote(rec), "rflow sweep: no --set FIELD=FROM:TO:STEPS given\nusage: rflow sweep"},
        {"sweep " + Quote(rec) + " --set H=1:2:1 --bogus", "rflow sweep: unknown option '--bogus'"},
        {"sweep " + Quote(rec) + " --set", "rflow sweep: --set needs a value"},
        {"sweep " + Quote(rec) + " --set H=1:2:1 --jobs 0", "--jobs takes a number from 1 to 256"},
        {"sweep " + Quote(dir / "missing.REC") + " --set H=1:2:1", "cannot read case file"},
        {"sweep --point " + Quote(dir / "plan") + " 3", "point 3 is not in the plan (1..2)"},
        {"sweep --point " + Quote(dir / "plan") + " two", "--point DIR N takes a point number"},
        {"sweep --point " + Quote(dir / "none") + " 1", "holds no sweep plan"},
        {"sweep --collect " + Quote(dir / "none"), "holds no sweep plan"},
        {"sweep " + Quote(rec) + " --set H=1:2:1 --plan " + Quote(dir / "plan"), "already holds a sweep plan"},
        {"sweep " + Quote(rec) + " --set H=1:2:1 --force", "--force belongs to --plan"},
        {"sweep " + Quote(rec) + " --set H=1:2:1 --point " + Quote(dir / "plan") + " 1",
         "rflow sweep: a case file, --point and --collect cannot be combined\nusage: rflow sweep"},
    };
    for (const Case& k : cases) {
        const rftest::ProcessResult r = dir.Rflow(k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_NE(r.err.find(k.errorPart), std::string::npos) << k.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << k.args;
    }
}

TEST(RflowSweep, ResultsFoldersAreKeptOnlyWhenAskedFor) {
    rftest::RflowFolder dir;
    const fs::path rec = Save(LiquidTube(), dir / "tube.REC");
    ASSERT_EQ(dir.Rflow("sweep " + Quote(rec) + " --set H=10:20:1 --quiet --workdir " + Quote(dir / "w")).status, 0);
    EXPECT_TRUE(fs::is_empty(dir / "w"));
    ASSERT_EQ(
        dir.Rflow("sweep " + Quote(rec) + " --set H=10:20:1 --quiet --keep-results --workdir " + Quote(dir / "k")).status,
        0);
    EXPECT_EQ(rftest::ReadRecords(dir / "k" / "2" / "PFR_LIQ", 2).size(), 21u);  // point 2: H = 20
}

}  // namespace
