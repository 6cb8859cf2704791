// A run whose results file cannot be written says so, naming the file and the reason,
// instead of seeming to succeed without its profile.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "case/replace_file.h"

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

TEST(ResultsFileFaults, TwoRunsIntoOneFolderNeverMixTheirRecords) {
    // A 10 ft and a 100 ft tube write the same results file at once, in many rounds.  The
    // file is always one whole profile: the reference of one run or the other, never the
    // records of one followed by those of the other.
    ScratchDir dir;
    ScratchDir solo;
    std::string reference[2];
    const float lengths[2] = {10, 100};
    const float rows[2] = {400, 300};
    for (int k = 0; k < 2; ++k) {
        CaseData c = Tube(fs::path(solo.str()), rows[k]);
        c.REactor_LENG = lengths[k];
        RecordingMessages ui;
        ASSERT_EQ(RunModel(c, ui).runError, 0);
        reference[k] = rftest::ReadText(solo.file("PFR_LIQ"));
    }
    ASSERT_NE(reference[0], reference[1]);
    for (int round = 0; round < 20; ++round) {
        std::thread runs[2];
        for (int k = 0; k < 2; ++k)
            runs[k] = std::thread([&, k] {
                CaseData c = Tube(fs::path(dir.str()), rows[k]);
                c.REactor_LENG = lengths[k];
                RecordingMessages ui;
                EXPECT_EQ(RunModel(c, ui).runError, 0);
            });
        for (auto& t : runs) t.join();
        const std::string now = rftest::ReadText(dir.file("PFR_LIQ"));
        EXPECT_TRUE(now == reference[0] || now == reference[1]) << "round " << round << ": mixed results file";
    }
    // Nothing but the results file is left in the folder.
    int names = 0;
    for (const auto& e : fs::directory_iterator(dir.str())) {
        EXPECT_EQ(e.path().filename(), "PFR_LIQ");
        ++names;
    }
    EXPECT_EQ(names, 1);
}

TEST(ResultsFileFaults, AFailedWriteKeepsOnlyWholeRecords) {
    // The disk fills up inside a record: the records before it replace the results file,
    // the cut one is not kept (the grid would otherwise show half a record).
    ScratchDir dir;
    FileReplacement out(dir.file("R").string(), [count = 0](const char* d, std::size_t n, std::FILE* f) mutable {
        if (++count < 3) return std::fwrite(d, 1, n, f);
        std::fwrite(d, 1, n / 2, f);
        errno = ENOSPC;
        return n / 2;
    });
    EXPECT_EQ(out.TryWrite("1,2,3\r\n", 7), 0);
    EXPECT_EQ(out.TryWrite("4,5,6\r\n", 7), 0);
    EXPECT_EQ(out.TryWrite("7,8,9\r\n", 7), ENOSPC);
    out.CommitFirst(14);
    EXPECT_EQ(rftest::ReadText(dir.file("R")), "1,2,3\r\n4,5,6\r\n");
}
