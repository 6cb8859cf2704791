// Saving under faults: a folder where the file should be, a missing folder, a disk that
// fills up part-way, a write-protected folder.  Each save is refused with a message that
// names the file and the reason, the previous file stays byte for byte, and no temporary
// file is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "case/replace_file.h"
#include "models/model_test_support.h"
#include "support/case_builders.h"
#include "support/fault_folders.h"

using namespace rf;
namespace fs = std::filesystem;
using rftest::FaultFolder;
using rftest::ReadText;
using rftest::ScratchDir;

namespace {

const std::string kPrevious = "the previous case file\r\n";

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// True when a temporary or lock file of a save is left in the folder.
bool LeftBehind(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with(kSavingSuffix) || n.ends_with(".lock")) return true;
    }
    return false;
}

// Saves the New case to `path`; the fault it raised (number 0 when it saved).
RunError SaveFault(const fs::path& path) {
    auto c = rftest::NewCaseRecord();
    c->CaseFilePath = path.string();
    RecordingMessages ui;
    try {
        Write_Data(*c, ui);
    } catch (const RunError& e) {
        return e;
    }
    EXPECT_TRUE(ui.entries.empty());
    return RunError(0);
}

// Leaves errno at `err` after `goodBlocks` blocks were written whole.
BlockWriter FailingAfter(int goodBlocks, int err) {
    return [goodBlocks, err, count = 0](const char* data, std::size_t size, std::FILE* f) mutable -> std::size_t {
        if (count++ < goodBlocks) return std::fwrite(data, 1, size, f);
        const std::size_t half = size / 2;  // the block is cut, as a full disk cuts it
        std::fwrite(data, 1, half, f);
        errno = err;
        return half;
    };
}

}  // namespace

TEST(SaveFaults, PathsThatCannotTakeTheFile) {
    ScratchDir dir;
    fs::create_directory(dir.file("a-folder"));
    WriteBytes(dir.file("plain-file"), kPrevious);
    const struct {
        const char* what;
        fs::path target;
        int number;
        const char* reason;
    } cases[] = {
        {"the path is a folder", dir.file("a-folder"), 75, "it is a folder"},
        {"the folder is missing", dir.file("no") / "such" / "X.REC", 76, "it or its folder does not exist"},
        {"a file stands where a folder should", dir.file("plain-file") / "X.REC", 76,
         "a part of the path is not a folder"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        const RunError e = SaveFault(tc.target);
        EXPECT_EQ(e.number(), tc.number);
        EXPECT_EQ(e.detail(), "cannot write '" + tc.target.string() + "': " + tc.reason);
        EXPECT_FALSE(LeftBehind(fs::path(dir.str())));
    }
    EXPECT_TRUE(fs::is_directory(dir.file("a-folder")));
    EXPECT_EQ(ReadText(dir.file("plain-file")), kPrevious);
}

TEST(SaveFaults, WriteThatFailsPartWayKeepsThePreviousFile) {
    const std::string text = CaseFileText(*rftest::NewCaseRecord());  // three 4 KB blocks
    ASSERT_GT(text.size(), 2u * 4096u);
    const struct {
        const char* what;
        int goodBlocks, err, number;
        std::string reason;
    } cases[] = {
        {"the disk fills up in the second block", 1, ENOSPC, 61, "the disk is full"},
        {"the disk is full from the start", 0, ENOSPC, 61, "the disk is full"},
        {"the medium becomes write-protected", 2, EROFS, 70, "the disk is write-protected"},
        {"a device error", 1, EIO, 57, "input/output error " + std::to_string(EIO)},
        {"a failure that gives no reason", 1, 0, 57, "input/output error " + std::to_string(EIO)},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        ScratchDir dir;
        const fs::path target = dir.file("KEEP.REC");
        WriteBytes(target, kPrevious);
        try {
            ReplaceFileText(target.string(), text, FailingAfter(tc.goodBlocks, tc.err));
            ADD_FAILURE() << "the save was taken";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), tc.number);
            EXPECT_EQ(e.detail(), "cannot write '" + target.string() + "': " + tc.reason);
        }
        EXPECT_EQ(ReadText(target), kPrevious);
        EXPECT_FALSE(LeftBehind(fs::path(dir.str())));
    }
}

TEST(SaveFaults, WriterThatWorksReplacesTheFileWhole) {
    ScratchDir dir;
    const fs::path target = dir.file("NEW.REC");
    WriteBytes(target, kPrevious);
    const std::string text = CaseFileText(*rftest::EverySavedFieldCase());
    ReplaceFileText(target.string(), text, FailingAfter(1 << 20, EIO));
    EXPECT_EQ(ReadText(target), text);
    EXPECT_FALSE(LeftBehind(fs::path(dir.str())));
}

TEST(SaveFaults, WriteProtectedFolder) {
    FaultFolder folder(FaultFolder::Kind::WriteProtected, [](const fs::path& d) { WriteBytes(d / "KEEP.REC", kPrevious); });
    if (!folder.available()) GTEST_SKIP() << folder.why();
    const RunError e = SaveFault(folder.file("KEEP.REC"));
    // Read-only mount: 70; a folder without write permission: 75.
    const bool mount = ::geteuid() == 0;
    EXPECT_EQ(e.number(), mount ? 70 : 75);
    EXPECT_EQ(e.detail(), "cannot write '" + folder.file("KEEP.REC").string() + "': " +
                              (mount ? "the disk is write-protected" : "permission denied"));
    EXPECT_EQ(ReadText(folder.file("KEEP.REC")), kPrevious);
    EXPECT_FALSE(LeftBehind(folder.path()));
}

TEST(SaveFaults, FullDisk) {
    // 16 KB of disk: the previous case file takes three of its four 4 KB pages, so the new
    // one cannot be written beside it.
    auto earlier = rftest::NewCaseRecord();
    earlier->Inlet_temp = 123;
    const std::string previous = CaseFileText(*earlier);
    ASSERT_GT(previous.size(), 2u * 4096u);
    FaultFolder disk(FaultFolder::Kind::SmallDisk, [&](const fs::path& d) { WriteBytes(d / "KEEP.REC", previous); });
    if (!disk.available()) GTEST_SKIP() << disk.why();
    ASSERT_EQ(ReadText(disk.file("KEEP.REC")), previous);
    const RunError e = SaveFault(disk.file("KEEP.REC"));
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.detail(), "cannot write '" + disk.file("KEEP.REC").string() + "': the disk is full");
    EXPECT_EQ(RunErrorMessage(e), "ERROR 61: DISK IS FULL\n" + e.detail());
    EXPECT_EQ(ReadText(disk.file("KEEP.REC")), previous);
    EXPECT_FALSE(LeftBehind(disk.path()));
}
