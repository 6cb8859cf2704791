// A run whose results file cannot be written says so, naming the file and the reason,
// instead of seeming to succeed without its profile.
#include <gtest/gtest.h>

#include <filesystem>

#include "run/run_dispatch.h"
#include "models/model_test_support.h"
#include "support/fault_folders.h"

using namespace rf;
namespace fs = std::filesystem;
using rftest::FaultFolder;
using rftest::ScratchDir;

namespace {

// A liquid plug flow with `rows` increments, its results going to `dir`.
CaseData Tube(const fs::path& dir, float rows) {
    CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.01f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = rows;
    c.ResultsDir = dir.string();
    return c;
}

}  // namespace

TEST(ResultsFileFaults, RunSaysWhereItsResultsCannotGo) {
    ScratchDir dir;
    fs::create_directories(dir.file("tag-is-folder") / "PFR_LIQ");
    const struct {
        const char* what;
        fs::path folder;
        std::string reason;
    } cases[] = {
        {"a folder has the results file's name", dir.file("tag-is-folder"), "it is a folder"},
        {"the results folder is missing", dir.file("missing"), "it or its folder does not exist"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        CaseData c = Tube(tc.folder, 10);
        RecordingMessages ui;
        const RunOutcome out = RunModel(c, ui);
        EXPECT_EQ(out.runError, 75);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 75\ncannot write the results file '" +
                                                       (tc.folder / "PFR_LIQ").string() + "': " + tc.reason});
    }
}

TEST(ResultsFileFaults, WriteProtectedResultsFolder) {
    FaultFolder folder(FaultFolder::Kind::WriteProtected, [](const fs::path&) {});
    if (!folder.available()) GTEST_SKIP() << folder.why();
    CaseData c = Tube(folder.path(), 10);
    RecordingMessages ui;
    EXPECT_EQ(RunModel(c, ui).runError, 75);
    const std::string reason = ::geteuid() == 0 ? "the disk is write-protected" : "permission denied";
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 75\ncannot write the results file '" +
                                                   folder.file("PFR_LIQ").string() + "': " + reason});
}

TEST(ResultsFileFaults, DiskFillsUpDuringTheRun) {
    // 4 KB of disk; 2,000 records of about 40 bytes cannot fit.
    FaultFolder disk(FaultFolder::Kind::SmallDisk, [](const fs::path&) {}, 4096);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    CaseData c = Tube(disk.path(), 2000);
    RecordingMessages ui;
    EXPECT_EQ(RunModel(c, ui).runError, 61);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 61: DISK IS FULL\ncannot write the results file '" +
                                                   disk.file("PFR_LIQ").string() + "': the disk is full"});
    // The records written before the disk filled stay.
    EXPECT_GT(fs::file_size(disk.file("PFR_LIQ")), 0u);
}
