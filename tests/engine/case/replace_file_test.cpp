// Replacing a file as an unlucky user meets it: a link planted where the temporary file
// goes, a read-only file, a symbolic link as the target, another file's owner and modes, a
// pipe or a device where the file should be, two saves at once.  Each time the target ends
// up either as it was or as the whole new text, the reason is given with the path, and no
// temporary or lock file is left behind.  Reading refuses what is not a regular file and
// what is larger than its bound, without blocking.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "case/replace_file.h"
#include "models/model_test_support.h"
#include "numeric/run_error.h"

using namespace rf;
namespace fs = std::filesystem;
using rftest::ReadText;
using rftest::ScratchDir;

namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every name in the folder, for "nothing was left behind".
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The fault a replace raised, or number 0.
RunError ReplaceFault(const fs::path& path, const std::string& text) {
    try {
        ReplaceFileText(path.string(), text);
    } catch (const RunError& e) {
        return e;
    }
    return RunError(0);
}

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST(ReplaceFile, TargetsThatAreRefusedStayAsTheyWere) {
    ScratchDir dir;
    WriteBytes(dir.file("readonly.REC"), "old");
    ::chmod(dir.file("readonly.REC").c_str(), 0444);
    ASSERT_EQ(::mkfifo(dir.file("pipe.REC").c_str(), 0644), 0);
    fs::create_directory(dir.file("folder.REC"));
    fs::create_symlink("/dev/null", dir.file("device.REC"));
    const auto before = Names(fs::path(dir.str()));
    const struct {
        const char* what;
        std::string name;
        std::string reason;
    } cases[] = {
        // Refused even for a process that could override the bits: the user made it so.
        {"a read-only file", "readonly.REC", "the file is read-only"},
        {"a named pipe", "pipe.REC", "it is not a regular file (a device, a pipe or a socket)"},
        {"a folder", "folder.REC", "it is a folder"},
        {"a link to a device", "device.REC", "it is not a regular file (a device, a pipe or a socket)"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        const RunError e = ReplaceFault(dir.file(tc.name), "new");
        EXPECT_EQ(e.number(), kErrPathAccess);
        EXPECT_EQ(e.detail(), "cannot write '" + dir.file(tc.name).string() + "': " + tc.reason);
    }
    EXPECT_EQ(ReadText(dir.file("readonly.REC")), "old");
    EXPECT_EQ(ModeOf(dir.file("readonly.REC")), 0444u);
    EXPECT_TRUE(fs::is_fifo(dir.file("pipe.REC")));
    EXPECT_EQ(Names(fs::path(dir.str())), before);  // no temporary or lock file left
}

TEST(ReplaceFile, LinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    // A fixed temporary name could be planted beforehand as a link to another file, which
    // the save would then overwrite.  The temporary file is created exclusively under a
    // name of its own, never through a link.
    ScratchDir dir;
    WriteBytes(dir.file("victim"), "somebody else's file");
    WriteBytes(dir.file("CASE.REC"), "old");
    fs::create_symlink(dir.file("victim"), dir.file(std::string("CASE.REC") + kSavingSuffix));
    fs::create_symlink(dir.file("victim"), dir.file(".CASE.REC.saving"));
    ReplaceFileText(dir.file("CASE.REC").string(), "new");
    EXPECT_EQ(ReadText(dir.file("CASE.REC")), "new");
    EXPECT_EQ(ReadText(dir.file("victim")), "somebody else's file");

    // Two replacements under way at once have temporary files of their own, regular files.
    FileReplacement a(dir.file("CASE.REC").string()), b(dir.file("CASE.REC").string());
    EXPECT_NE(a.temporary(), b.temporary());
    EXPECT_EQ(fs::path(a.temporary()).parent_path(), fs::path(dir.str()));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(a.temporary())));
}

TEST(ReplaceFile, KeepsModeAndOwnerOfTheFileItReplaces) {
    ScratchDir dir;
    const fs::path target = dir.file("SHARED.REC");
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_EQ(::chown(target.c_str(), 1234, 4321), 0);
    ReplaceFileText(target.string(), "new");
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(ModeOf(target), 0640u);
    if (root) {
        struct stat st {};
        ::stat(target.c_str(), &st);
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
    // A new file gets the modes any new file gets here (the umask's), not the temporary's 0600.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ReplaceFileText(dir.file("NEW.REC").string(), "x");
    EXPECT_EQ(ModeOf(dir.file("NEW.REC")), 0666u & ~mask);
}

TEST(ReplaceFile, SymbolicLinkTargetReplacesTheFileItPointsTo) {
    ScratchDir dir;
    fs::create_directory(dir.file("real"));
    WriteBytes(dir.file("real") / "CASE.REC", "old");
    const struct {
        const char* what;
        std::string link;
        fs::path pointsTo;
    } cases[] = {
        {"absolute link", "abs.REC", dir.file("real") / "CASE.REC"},
        {"relative link", "rel.REC", fs::path("real") / "CASE.REC"},
        {"link to a link", "chain.REC", dir.file("abs.REC")},
    };
    int round = 0;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        fs::create_symlink(tc.pointsTo, dir.file(tc.link));
        const std::string text = "new " + std::to_string(++round);
        ReplaceFileText(dir.file(tc.link).string(), text);
        EXPECT_TRUE(fs::is_symlink(dir.file(tc.link)));
        EXPECT_EQ(fs::read_symlink(dir.file(tc.link)), tc.pointsTo);
        EXPECT_EQ(ReadText(dir.file("real") / "CASE.REC"), text);
    }
    // A link to a file not made yet makes it there.
    fs::create_symlink(dir.file("real") / "LATER.REC", dir.file("later.REC"));
    ReplaceFileText(dir.file("later.REC").string(), "made");
    EXPECT_TRUE(fs::is_symlink(dir.file("later.REC")));
    EXPECT_EQ(ReadText(dir.file("real") / "LATER.REC"), "made");
    // A loop of links is refused with the reason.
    fs::create_symlink(dir.file("loop2"), dir.file("loop1"));
    fs::create_symlink(dir.file("loop1"), dir.file("loop2"));
    const RunError e = ReplaceFault(dir.file("loop1"), "x");
    EXPECT_EQ(e.detail(), "cannot write '" + dir.file("loop1").string() + "': too many symbolic links on the way");
    EXPECT_EQ(Names(fs::path(dir.str())),
              (std::set<std::string>{"real", "abs.REC", "rel.REC", "chain.REC", "later.REC", "loop1", "loop2"}));
}

TEST(ReplaceFile, ConcurrentSavesNeverMix) {
    // Eight writers save texts of their own, each longer than one write block, to one file
    // in many rounds; a reader checks after each round that the file is one of them, whole.
    ScratchDir dir;
    const fs::path target = dir.file("BUSY.REC");
    constexpr int kWriters = 8, kRounds = 12;
    std::vector<std::string> texts;
    for (int w = 0; w < kWriters; ++w) texts.push_back(std::string(20000 + 999 * w, static_cast<char>('a' + w)));
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> failures{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                try {
                    ReplaceFileText(target.string(), texts[static_cast<std::size_t>(w)]);
                } catch (const RunError&) {
                    ++failures;
                }
            });
        for (auto& t : writers) t.join();
        EXPECT_EQ(failures.load(), 0);
        const std::string now = ReadText(target);
        EXPECT_NE(std::find(texts.begin(), texts.end(), now), texts.end()) << "round " << round << ": mixed file";
    }
    EXPECT_EQ(Names(fs::path(dir.str())), std::set<std::string>{"BUSY.REC"});
}

TEST(ReplaceFile, WaitsForAnotherProgramsLock) {
    ScratchDir dir;
    const fs::path target = dir.file("HELD.REC");
    WriteBytes(target, "old");
    const int fd = ::open(dir.file(".HELD.REC.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::atomic<bool> done{false};
    std::thread saver([&] {
        ReplaceFileText(target.string(), "new");
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(done.load());  // still waiting for the lock
    EXPECT_EQ(ReadText(target), "old");
    ::unlink(dir.file(".HELD.REC.lock").c_str());  // as a holder that finishes does
    ::close(fd);
    saver.join();
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(Names(fs::path(dir.str())), std::set<std::string>{"HELD.REC"});
}

TEST(ReadRegularFile, RefusesWhatIsNotARegularFileOrTooLarge) {
    ScratchDir dir;
    WriteBytes(dir.file("small"), "12345");
    WriteBytes(dir.file("large"), std::string(101, 'x'));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);  // no writer: an open would block
    fs::create_directory(dir.file("folder"));
    const std::string notRegular = "it is not a regular file (a device, a pipe or a socket)";
    const struct {
        const char* what;
        std::string path;
        int number;
        std::string reason;
    } cases[] = {
        {"a device that never ends", "/dev/zero", kErrPathAccess, notRegular},
        {"a named pipe", dir.file("pipe").string(), kErrPathAccess, notRegular},
        {"a folder", dir.file("folder").string(), kErrPathAccess, "it is a folder"},
        {"a missing file", dir.file("missing").string(), kErrFileNotFound, "it or its folder does not exist"},
        {"a file beyond the bound", dir.file("large").string(), 13,
         "it holds more than the 100 bytes such a file can have"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        try {
            ReadRegularFile(tc.path, 100, 13);
            ADD_FAILURE() << "read";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), tc.number);
            EXPECT_EQ(e.detail(), "cannot read '" + tc.path + "': " + tc.reason);
        }
    }
    EXPECT_EQ(ReadRegularFile(dir.file("small").string(), 5, 13), "12345");
}
