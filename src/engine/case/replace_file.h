#pragma once
// Writing and reading files without losing data.
//
// Replacing: the new text goes to a temporary file created exclusively, under a name of its
// own, in the target's folder; it is flushed to the disk, given the target's permission bits
// (and owner where the process may), renamed over the target, and the folder is synced.
// Whatever fails on the way (a full or write-protected disk, a read-only file, a folder
// where the file should be, a missing folder, another program holding the lock), the target
// is either the old file, byte for byte, or the whole new one, and the temporary file is
// removed.  A symbolic link is followed: the file it points to is replaced and the link
// stays.  Two programs replacing one file at once take turns on an advisory lock on
// ".NAME.lock" beside it (removed again afterwards): the last one wins, whole.
//
// Reading: only a regular file is read (a device or a pipe would never end or would
// block), and never more than the caller's bound, so memory follows what the file may
// hold rather than what it does.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace rf {

// Writes one block to the open temporary file; returns the number of bytes written and
// leaves errno set when that is fewer than `size`.  The default is std::fwrite; tests pass
// one that fails part-way, as a disk that fills up does.
using BlockWriter = std::function<std::size_t(const char* data, std::size_t size, std::FILE* f)>;

// Temporary files are named ".NAME.<random>.saving" beside the target.
inline constexpr const char* kSavingSuffix = ".saving";

// How long a replace waits for another program's lock on the same file before it gives up.
inline constexpr int kLockWaitMilliseconds = 20000;

// One replacement of a file, written in pieces.  The constructor checks the target and
// creates the temporary file; Commit() puts it in place.  Destroyed without a Commit() the
// temporary file is removed and the target stays as it was.  Every failure raises RunError
// with the number of the fault (61 disk full, 70 write-protected disk, 75 access denied,
// a read-only file, a folder or not a regular file, 76 folder missing, 57 other) and a detail
// "cannot write '<path>': <reason>".
class FileReplacement {
public:
    // `action` names the write in messages: "cannot <action> '<path>': <reason>".
    explicit FileReplacement(std::string path, BlockWriter write = {}, std::string action = "write");
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(const char* data, std::size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Writes without raising: 0, or the errno of the failure (the bytes before it stay in
    // the temporary file; nothing is buffered, so the file holds exactly what was written).
    int TryWrite(const char* data, std::size_t size);
    void Commit();
    // Puts only the first `bytes` written in place (the whole records before a failure).
    void CommitFirst(std::size_t bytes);

    const std::string& path() const { return path_; }  // as the caller named it
    const std::string& target() const { return target_; }  // the file replaced (links followed)
    const std::string& temporary() const { return temp_; }

private:
    [[noreturn]] void Fail(int err);
    void Abandon();

    std::string path_, action_, target_, temp_;
    BlockWriter write_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// Replaces the file at `path` with `text` in one go (see FileReplacement).
void ReplaceFileText(const std::string& path, const std::string& text, const BlockWriter& write = {});

// Reads a whole regular file of at most `maxBytes` bytes.  A missing file raises 53, a
// folder, a device, a pipe or a socket 75, a larger file `tooLargeNumber`, a read failure
// 57; the detail is "cannot read '<path>': <reason>".
std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, int tooLargeNumber);

// The same without raising: the text, or nullopt with the detail in `why`.
std::optional<std::string> TryReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& why);

}  // namespace rf
