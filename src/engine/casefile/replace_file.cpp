#include "casefile/replace_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "case/run_errors.h"
#include "numeric/run_error.h"

namespace rf {
namespace {

constexpr std::size_t kBlock = 4096;

[[noreturn]] void Fail(const std::string& path, int err) {
    if (err == 0) err = EIO;  // a writer that failed without saying why
    throw RunError(FileErrorNumber(err), FileFaultDetail("write", path, err));
}

// Writes, flushes and closes; the errno of the first failure, 0 when all went well.
int WriteAll(std::FILE* f, const std::string& text, const BlockWriter& write) {
    int err = 0;
    for (std::size_t at = 0; at < text.size() && err == 0; at += kBlock) {
        const std::size_t n = std::min(kBlock, text.size() - at);
        errno = 0;
        const std::size_t done = write ? write(text.data() + at, n, f) : std::fwrite(text.data() + at, 1, n, f);
        if (done != n) err = errno ? errno : EIO;
    }
    // A full disk may only show when the data leaves the buffers.
    if (err == 0 && (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0)) err = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(f) != 0 && err == 0) err = errno ? errno : EIO;
    return err;
}

}  // namespace

void ReplaceFileText(const std::string& path, const std::string& text, const BlockWriter& write) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) Fail(path, EISDIR);
    const std::string temp = path + kSavingSuffix;

    errno = 0;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) Fail(path, errno);
    if (const int err = WriteAll(f, text, write)) {
        fs::remove(temp, ec);
        Fail(path, err);
    }
    fs::rename(temp, path, ec);
    if (ec) {
        const int err = ec.value();
        std::error_code ignored;
        fs::remove(temp, ignored);
        Fail(path, err);
    }
}

}  // namespace rf
