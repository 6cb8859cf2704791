// Parameter sweeps: the grid of values, the rows against independent answers, failed runs
// as rows, and the planned-folder path giving the very rows of the in-process sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "case/replace_file.h"
#include "casefile/case_file.h"
#include "results/csv_text.h"
#include "study/sweep.h"
#include "study/sweep_folder.h"
#include "../models/model_test_support.h"

namespace {

namespace fs = std::filesystem;
using rftest::ScratchDir;

rf::SweepPlan PlanOf(std::initializer_list<const char*> sets) {
    rf::SweepPlan plan;
    for (const char* s : sets) {
        const rf::SweepAxisLookup a = rf::ParseSweepAxis(s);
        EXPECT_TRUE(a.axis) << s << ": " << a.error;
        if (a.axis) plan.axes.push_back(*a.axis);
    }
    return plan;
}

// Liquid tube 1 ft across, 10 ft long, 10 GPM, A -> B first order, isothermal.
rf::CaseData LiquidTube(float k, float h) {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, k, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = h;
    return c;
}

TEST(SweepAxes, ValuesRunFromFromToToInEqualSteps) {
    struct Case {
        const char* text;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"Inlet_temp=300:400:4", {300, 325, 350, 375, 400}},
        {"RK0(1)=1:0:2", {1, 0.5, 0}},
        {"H=50", {50}},
        {"H=50:80:0", {50}},
        {"ERK(2) = -1E3:1e3:1", {-1000, 1000}},
    };
    for (const Case& k : cases) {
        const rf::SweepAxisLookup a = rf::ParseSweepAxis(k.text);
        ASSERT_TRUE(a.axis) << k.text << ": " << a.error;
        ASSERT_EQ(a.axis->Count(), static_cast<int>(k.values.size())) << k.text;
        for (int i = 0; i < a.axis->Count(); ++i) EXPECT_DOUBLE_EQ(a.axis->ValueAt(i), k.values[i]) << k.text;
    }
    // The last value is TO itself, not a sum that missed it.
    const rf::SweepAxisLookup a = rf::ParseSweepAxis("Inlet_temp=0.1:0.7:6");
    ASSERT_TRUE(a.axis);
    EXPECT_EQ(a.axis->ValueAt(6), 0.7);
}

TEST(SweepAxes, MalformedSettingsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    const Case cases[] = {
        {"Inlet_temp", "write FIELD=FROM:TO:STEPS"},
        {"Inlet_temp=300:400", "write FIELD=FROM:TO:STEPS"},
        {"Inlet_temp=hot:400:4", "FROM and TO must be numbers"},
        {"Inlet_temp=300:400:-1", "STEPS must be a whole number"},
        {"Inlet_temp=300:400:2.5", "STEPS must be a whole number"},
        {"Inlet_temp=300:400:1000000", "STEPS must be a whole number from 0 to 999999"},
        {"Inlet_temp=warm", "'warm' is not a number"},
        {"Outlet_temp=1:2:1", "no numeric case field is named 'Outlet_temp'"},
        {"RK0(31)=1:2:1", "index '31' is not a reaction 1..30"},
    };
    for (const Case& k : cases) {
        const rf::SweepAxisLookup a = rf::ParseSweepAxis(k.text);
        EXPECT_FALSE(a.axis) << k.text;
        EXPECT_NE(a.error.find(k.errorPart), std::string::npos) << k.text << ": " << a.error;
    }
}

TEST(SweepPlans, TheFirstFieldVariesSlowest) {
    const rf::SweepPlan plan = PlanOf({"Inlet_temp=300:400:2", "RK0(1)=0.5:1:1"});
    EXPECT_EQ(plan.Points(), 6);
    EXPECT_EQ(plan.Problem(), "");
    const std::vector<std::vector<double>> expected = {{300, 0.5}, {300, 1}, {350, 0.5},
                                                       {350, 1},   {400, 0.5}, {400, 1}};
    for (long long p = 1; p <= 6; ++p) EXPECT_EQ(plan.ValuesAt(p), expected[p - 1]) << p;
    EXPECT_EQ(plan.FieldNames(), (std::vector<std::string>{"Inlet_temp", "RK0(1)"}));
}

TEST(SweepPlans, PlansThatCannotRunSayWhy) {
    EXPECT_NE(rf::SweepPlan{}.Problem(), "");
    EXPECT_EQ(PlanOf({"H=1:2:1", "Inlet_temp=1:2:1", "RK0(1)=1:2:1"}).Problem(), "a sweep varies at most 2 fields");
    EXPECT_EQ(PlanOf({"rk0(1)=1:2:1", "RK0( 1 )=3:4:1"}).Problem(), "RK0(1) is swept twice");
    EXPECT_NE(PlanOf({"H=1:1000:999", "Inlet_temp=1:2:1001"}).Problem().find("more than 1000000 points"),
              std::string::npos);
    EXPECT_EQ(PlanOf({"H=1:1000:999", "Inlet_temp=1:2:999"}).Problem(), "");
}

TEST(SweepRuns, OutletConversionFollowsTheRateConstant) {
    // Liquid plug flow, first order, isothermal: the outlet conversion of A is
    // 1 - exp(-k tau) with tau = L (pi/4) D^2 / Q, less the march's own error, which
    // 2000 steps keep below 1e-3.
    const rf::CaseData base = LiquidTube(0.5f, 2000);
    const rf::SweepPlan plan = PlanOf({"RK0(1)=0.1:0.9:4"});
    const rf::SweepColumns cols = rf::SweepColumnsFor(base, plan);
    EXPECT_EQ(cols.species, 2);
    EXPECT_EQ(cols.headings, (std::vector<std::string>{"point", "RK0(1)", "outcome", "message", "Length, Ft", "T, F",
                                                       "P, Psi", "A,Lbmol/Ft^3", "A, X", "B,Lbmol/Ft^3", "B, X"}));
    ScratchDir dir;
    const double tau = 10 * 3.14 / 4 / (10 / 7.481);
    for (long long p = 1; p <= plan.Points(); ++p) {
        const rf::SweepPointResult r =
            rf::RunSweepPoint(base, plan, p, (fs::path(dir.str()) / std::to_string(p)).string(), cols.species);
        ASSERT_EQ(r.row.size(), cols.headings.size());
        EXPECT_EQ(r.kind, rf::RunKind::Ok);
        const double k = 0.1 + 0.2 * static_cast<double>(p - 1);
        EXPECT_EQ(r.row[0], std::to_string(p));
        EXPECT_FLOAT_EQ(std::stof(r.row[1]), static_cast<float>(k));
        EXPECT_EQ(r.row[2], "ok");
        EXPECT_EQ(r.row[3], "");
        EXPECT_NEAR(std::stod(r.row[4]), 10.0, 1e-3);  // the outlet
        EXPECT_NEAR(std::stod(r.row[8]), 1 - std::exp(-k * tau), 1e-3) << "k = " << k;
        EXPECT_NEAR(std::stod(r.row[7]) + std::stod(r.row[9]), 1.0, 1e-5);  // A + B = feed of A
    }
    // The base case itself is never changed.
    EXPECT_EQ(rf::CaseFileText(base), rf::CaseFileText(LiquidTube(0.5f, 2000)));
}

TEST(SweepRuns, FailedRunsAreRowsWithTheirMessage) {
    const rf::CaseData base = LiquidTube(0.5f, 10);
    struct Case {
        const char* set;
        rf::RunKind kind;
        const char* word;
        const char* message;
    };
    const Case cases[] = {
        {"H=0", rf::RunKind::RunError, "run error", "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"},
        {"Lm_R(1)=0", rf::RunKind::Stopped, "stopped", " Incorrect Input In Stoichiometry Data !!!"},
        {"Nc=70000", rf::RunKind::BadValue, "bad value", "Nc = 70000: ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"},
        {"rec_type=5", rf::RunKind::NoModel, "no model", "no model for reaction class 2 and reactor type 5"},
    };
    ScratchDir dir;
    for (const Case& k : cases) {
        const rf::SweepPlan plan = PlanOf({k.set});
        const rf::SweepPointResult r = rf::RunSweepPoint(base, plan, 1, dir.str(), 2);
        EXPECT_EQ(r.kind, k.kind) << k.set;
        ASSERT_EQ(r.row.size(), 4u + 3u + 4u) << k.set;
        EXPECT_EQ(r.row[2], k.word) << k.set;
        EXPECT_EQ(r.row[3], k.message) << k.set;
        for (std::size_t c = 4; c < r.row.size(); ++c) EXPECT_EQ(r.row[c], "") << k.set << " column " << c;
    }
}

TEST(SweepRuns, ColumnsAreWideEnoughForEveryPoint) {
    const rf::CaseData base = LiquidTube(0.5f, 10);  // two components
    const rf::SweepColumns cols = rf::SweepColumnsFor(base, PlanOf({"Nc=1:3:2"}));
    EXPECT_EQ(cols.species, 3);
    EXPECT_EQ(cols.headings.back(), "C, X");
    EXPECT_EQ(cols.headings.size(), 4u + 3u + 6u);
}

TEST(SweepRuns, PartialPressureCasesHeadTheirColumnsInPsia) {
    rf::CaseData base = rftest::NewCaseOf(1, 1);
    base.DataType = rf::Tagged(2);
    const rf::SweepColumns cols = rf::SweepColumnsFor(base, PlanOf({"H=10"}));
    EXPECT_EQ(cols.headings[7], "PA, Psia");
    // A liquid case reads concentrations whatever the flag says.
    base.Phase_R = 2;
    EXPECT_EQ(rf::SweepColumnsFor(base, PlanOf({"H=10"})).headings[7], "A,Lbmol/Ft^3");
}

// Runs the planned folder's points the way an outside runner would, one call per point.
std::string InProcessCsv(const rf::CaseData& base, const rf::SweepPlan& plan, const fs::path& work) {
    const rf::SweepColumns cols = rf::SweepColumnsFor(base, plan);
    std::string csv = rf::CsvRecord(cols.headings);
    for (long long p = 1; p <= plan.Points(); ++p)
        csv += rf::CsvRecord(rf::RunSweepPoint(base, plan, p, (work / std::to_string(p)).string(), cols.species).row);
    return csv;
}

TEST(SweepFolders, PlannedPointsGiveTheRowsOfTheInProcessSweep) {
    // Values that a case file cannot hold exactly (1/3 steps) and runs that fail: the folder
    // path must agree row for row.
    const rf::CaseData base = LiquidTube(0.5f, 20);
    const rf::SweepPlan plan = PlanOf({"RK0(1)=0.1:1.1:3", "H=0:20:2"});
    ScratchDir dir;
    const fs::path folder = fs::path(dir.str()) / "plan";
    ASSERT_EQ(rf::WriteSweepFolder(base, plan, folder.string()), "");
    for (long long p = 1; p <= plan.Points(); ++p) {
        const rf::PlannedPointResult r = rf::RunPlannedPoint(folder.string(), p, false);
        EXPECT_EQ(r.error, "") << p;
    }
    EXPECT_FALSE(fs::exists(folder / "runs" / "1"));  // results folders go once the row is written
    const rf::CollectedSweep collected = rf::CollectSweepFolder(folder.string());
    EXPECT_EQ(collected.error, "");
    EXPECT_EQ(collected.points, 12);
    EXPECT_EQ(collected.notRun, 0);
    EXPECT_EQ(collected.ok, 8);  // H = 0 divides by zero
    EXPECT_EQ(collected.csv, InProcessCsv(base, plan, fs::path(dir.str()) / "work"));

    // The manifest names each point's case file and values; the case files hold them.
    std::vector<std::vector<std::string>> manifest;
    ASSERT_TRUE(rf::ParseCsv(rftest::ReadText(folder / "manifest.csv"), manifest));
    ASSERT_EQ(manifest.size(), 13u);
    EXPECT_EQ(manifest[0], (std::vector<std::string>{"point", "case", "RK0(1)", "H", "problem"}));
    EXPECT_EQ(manifest[5], (std::vector<std::string>{"5", "points/5.REC", "0.4333333", "10", ""}));
    rf::CaseData five;
    rf::SetStartupValues(five);
    five.CaseFilePath = (folder / "points" / "5.REC").string();
    rf::Read_Data(five);
    EXPECT_EQ(five.RK0(1), 0.4333333f);
    EXPECT_EQ(five.H, 10.0f);
}

TEST(SweepFolders, PointsWithoutARowAreReportedNotRun) {
    const rf::CaseData base = LiquidTube(0.5f, 10);
    const rf::SweepPlan plan = PlanOf({"Inlet_temp=60:90:2", "Nc=2:70000:1"});
    ScratchDir dir;
    const std::string folder = (fs::path(dir.str()) / "plan").string();
    ASSERT_EQ(rf::WriteSweepFolder(base, plan, folder), "");
    // Nc = 70000 cannot be stored: no case file, the manifest says why, the point's row too.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "points" / "2.REC"));
    for (long long p : {1, 2, 3, 4}) EXPECT_EQ(rf::RunPlannedPoint(folder, p, false).error, "") << p;
    // A damaged row counts as missing.
    std::ofstream(fs::path(folder) / "rows" / "3.csv", std::ios::binary) << "3,75,ok\r\n";

    const rf::CollectedSweep c = rf::CollectSweepFolder(folder);
    EXPECT_EQ(c.points, 6);
    EXPECT_EQ(c.ok, 1);      // point 1; 2 and 4 cannot store Nc
    EXPECT_EQ(c.notRun, 3);  // points 3, 5 and 6
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(rf::ParseCsv(c.csv, rows));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[2][3], "bad value");
    EXPECT_EQ(rows[2][4], "Nc = 70000: ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)");
    EXPECT_EQ(rows[3][3], "not run");
    EXPECT_EQ(rows[6][0], "6");
    EXPECT_EQ(rows[6][1], "90");
    EXPECT_EQ(rows[6][3], "not run");
    EXPECT_EQ(rows[6][4], "no row from point 6 (rflow sweep --point DIR 6)");

    EXPECT_NE(rf::RunPlannedPoint(folder, 7, false).error, "");
    EXPECT_NE(rf::RunPlannedPoint(folder, 0, false).error, "");
    EXPECT_NE(rf::CollectSweepFolder((fs::path(dir.str()) / "nothing").string()).error, "");
}

TEST(SweepFolders, AUsedFolderIsRefusedUnlessReplacedAndRowsOfAnotherPlanAreLeftOut) {
    const rf::CaseData base = LiquidTube(0.5f, 10);
    ScratchDir dir;
    const fs::path folder = fs::path(dir.str()) / "plan";
    ASSERT_EQ(rf::WriteSweepFolder(base, PlanOf({"H=10:40:3"}), folder.string()), "");
    for (long long p : {1, 2, 3, 4}) ASSERT_EQ(rf::RunPlannedPoint(folder.string(), p, false).error, "");
    const std::string oldRow = rftest::ReadText(folder / "rows" / "2.csv");
    std::ofstream(folder / "notes.txt") << "mine";

    // A second plan into the same folder would have merged the old rows into its own.
    const rf::SweepPlan second = PlanOf({"Inlet_temp=60:90:3"});
    EXPECT_NE(rf::WriteSweepFolder(base, second, folder.string()).find("already holds a sweep plan"),
              std::string::npos);
    EXPECT_EQ(rf::CollectSweepFolder(folder.string()).ok, 4);  // the old plan is untouched

    // Replaced: the old rows are gone, the user's own file stays.
    ASSERT_EQ(rf::WriteSweepFolder(base, second, folder.string(), true), "");
    EXPECT_FALSE(fs::exists(folder / "rows" / "1.csv"));
    EXPECT_EQ(rftest::ReadText(folder / "notes.txt"), "mine");
    for (long long p : {1, 3, 4}) ASSERT_EQ(rf::RunPlannedPoint(folder.string(), p, false).error, "");
    // A point of the old plan that was still running writes its row afterwards.
    std::ofstream(folder / "rows" / "2.csv", std::ios::binary) << oldRow;
    const rf::CollectedSweep c = rf::CollectSweepFolder(folder.string());
    EXPECT_EQ(c.ok, 3);
    EXPECT_EQ(c.foreign, 1);
    EXPECT_EQ(c.notRun, 1);
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(rf::ParseCsv(c.csv, rows));
    EXPECT_EQ(rows[2][1], "70");  // the new plan's value, not the old row's H = 20
    EXPECT_EQ(rows[2][2], "not run");
    EXPECT_EQ(rows[2][3], "the row in rows/2.csv belongs to another plan (rflow sweep --point DIR 2)");
}

}  // namespace

TEST(SweepFolders, ARowThatCannotBeWrittenSaysWhyAndLeavesNothingBehind) {
    // A folder stands where the point's row file goes: the point says which file and why,
    // and neither a temporary file nor a lock file stays in the rows folder.
    const rf::CaseData base = LiquidTube(0.5f, 10);
    const rf::SweepPlan plan = PlanOf({"H=10:20:1"});
    ScratchDir dir;
    const fs::path folder = fs::path(dir.str()) / "plan";
    ASSERT_EQ(rf::WriteSweepFolder(base, plan, folder.string()), "");
    fs::create_directories(folder / "rows" / "1.csv");
    const rf::PlannedPointResult r = rf::RunPlannedPoint(folder.string(), 1, false);
    EXPECT_EQ(r.error, "cannot write '" + (folder / "rows" / "1.csv").string() + "': it is a folder");
    EXPECT_EQ(rf::RunPlannedPoint(folder.string(), 2, false).error, "");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder / "rows")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1.csv", "2.csv"}));
    // Nothing but the plan's own files stays in the folder.
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        EXPECT_FALSE(n.ends_with(".part") || n.ends_with(rf::kSavingSuffix) || n.ends_with(".lock")) << n;
    }
}
