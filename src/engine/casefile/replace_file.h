#pragma once
// Replacing a file safely: the new text goes to a temporary file beside the target, is
// flushed to the disk, and only then renamed over the target.  Whatever fails on the way
// (a write-protected or full disk, a folder where the file should be, a missing folder), the
// target is either the old file, byte for byte, or the whole new one; the temporary file
// is removed.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace rf {

// Writes one block to the open temporary file; returns the number of bytes written and
// leaves errno set when that is fewer than `size`.  The default is std::fwrite; tests pass
// one that fails part-way, as a disk that fills up does.
using BlockWriter = std::function<std::size_t(const char* data, std::size_t size, std::FILE* f)>;

// Suffix of the temporary file beside the target.
inline constexpr const char* kSavingSuffix = ".saving";

// Replaces the file at `path` with `text`.  A failure raises RunError with the number of
// the fault (61 disk full, 70 write-protected, 75 access denied or a folder, 76 folder
// missing, 57 other) and a detail that names the path and the reason.
void ReplaceFileText(const std::string& path, const std::string& text, const BlockWriter& write = {});

}  // namespace rf
