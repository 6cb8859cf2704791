#include "case/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

#include "case/run_errors.h"
#include "numeric/run_error.h"

namespace rf {
namespace {

constexpr std::size_t kBlock = 4096;
constexpr int kMaxLinkHops = 40;       // as the kernel's own limit on a path
constexpr int kTempNameTries = 100;    // names taken by others before we give up
constexpr std::size_t kMaxNamePart = 200;  // of the target's name inside the temporary name

constexpr const char* kReadOnlyFile = "the file is read-only";
constexpr const char* kNotRegular = "it is not a regular file (a device, a pipe or a socket)";

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Beside(const std::string& path, const std::string& name) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// The file a path finally names, following symbolic links (a link to a file that does not
// exist yet names the file it would create).  0, or the errno that stops it.
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string to(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
        if (n < 0) return errno;
        to.resize(static_cast<std::size_t>(n));
        target = !to.empty() && to[0] == '/' ? to : Beside(target, to);
    }
    return ELOOP;
}

// An advisory lock on ".NAME.lock" beside the file, removed again on release.  A waiting
// program that finds the lock file gone (its holder removed it) takes the new one.
class ReplaceLock {
public:
    // 0, or the errno that stopped it (EWOULDBLOCK: still held after the wait).
    int Acquire(const std::string& target) {
        path_ = Beside(target, "." + NameOf(target).substr(0, kMaxNamePart) + ".lock");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
        while (true) {
            const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd < 0) return errno;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                struct stat held {}, named {};
                if (::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                    held.st_ino == named.st_ino) {
                    fd_ = fd;
                    return 0;
                }
            } else if (errno != EWOULDBLOCK) {
                const int err = errno;
                ::close(fd);
                return err;
            }
            ::close(fd);
            if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~ReplaceLock() {
        if (fd_ < 0) return;
        ::unlink(path_.c_str());  // before the unlock, so a waiter never keeps a removed one
        ::close(fd_);
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Brings the file at fd in line with the target's permission bits and, where the process
// may, its owner and group.
void TakeOwnerAndMode(int fd, const struct stat& target) {
    struct stat mine {};
    if (::fstat(fd, &mine) == 0 && (mine.st_uid != target.st_uid || mine.st_gid != target.st_gid)) {
        if (::fchown(fd, target.st_uid, target.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
    }
    ::fchmod(fd, target.st_mode & 07777);  // after the owner: a change of owner clears set-id bits
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems cannot sync a folder; the rename stands either way
    ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(std::string path, BlockWriter write, std::string action)
    : path_(std::move(path)), action_(std::move(action)), write_(std::move(write)) {
    if (path_.empty()) Fail(ENOENT);
    if (const int err = FollowLinks(path_, target_)) Fail(err);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) Fail(EISDIR);
        if (!S_ISREG(st.st_mode)) throw RunError(kErrPathAccess, "cannot " + action_ + " '" + path_ + "': " + kNotRegular);
        // A file without any write permission is refused even where the process could
        // override it: the user made it read-only.
        errno = 0;
        if ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0) {
            if (errno == EROFS) Fail(EROFS);
            throw RunError(kErrPathAccess, "cannot " + action_ + " '" + path_ + "': " + kReadOnlyFile);
        }
    }

    std::random_device rd;
    std::mt19937_64 rng((static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ static_cast<std::uint64_t>(::getpid()));
    int fd = -1;
    for (int attempt = 0; attempt < kTempNameTries && fd < 0; ++attempt) {
        char tag[20];
        std::snprintf(tag, sizeof tag, "%012llx", static_cast<unsigned long long>(rng() & 0xffffffffffffULL));
        temp_ = Beside(target_, "." + NameOf(target_).substr(0, kMaxNamePart) + "." + tag + kSavingSuffix);
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int err = errno;
            temp_.clear();  // never created: nothing to remove
            Fail(err);
        }
    }
    if (fd < 0) {
        temp_.clear();
        Fail(EEXIST);
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const int err = errno;
        ::close(fd);
        Fail(err);
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

FileReplacement::~FileReplacement() {
    if (!committed_) Abandon();
}

void FileReplacement::Abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void FileReplacement::Fail(int err) {
    if (err == 0) err = EIO;  // a writer that failed without saying why
    Abandon();
    throw RunError(FileErrorNumber(err), FileFaultDetail(action_, path_, err));
}

int FileReplacement::TryWrite(const char* data, std::size_t size) {
    if (!file_) return EBADF;
    for (std::size_t at = 0; at < size; at += kBlock) {
        const std::size_t n = std::min(kBlock, size - at);
        errno = 0;
        const std::size_t done = write_ ? write_(data + at, n, file_) : std::fwrite(data + at, 1, n, file_);
        if (done != n) return errno ? errno : EIO;
    }
    return 0;
}

void FileReplacement::Write(const char* data, std::size_t size) {
    if (const int err = TryWrite(data, size)) Fail(err);
}

void FileReplacement::CommitFirst(std::size_t bytes) {
    if (!file_) Fail(EBADF);
    if (::ftruncate(::fileno(file_), static_cast<off_t>(bytes)) != 0) Fail(errno);
    Commit();
}

void FileReplacement::Commit() {
    if (!file_) Fail(EBADF);
    // A full disk may only show when the data leaves the buffers.
    errno = 0;
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) Fail(errno);

    ReplaceLock lock;
    if (const int err = lock.Acquire(target_)) Fail(err);
    // The target as it is now, under the lock: another program may have made it meanwhile.
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            Abandon();
            throw RunError(kErrPathAccess,
                           "cannot " + action_ + " '" + path_ + "': " + (S_ISDIR(st.st_mode) ? "it is a folder" : kNotRegular));
        }
        TakeOwnerAndMode(::fileno(file_), st);
    }
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail(errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
    temp_.clear();
    committed_ = true;
    SyncFolder(FolderOf(target_));
}

void ReplaceFileText(const std::string& path, const std::string& text, const BlockWriter& write) {
    FileReplacement out(path, write);
    out.Write(text);
    out.Commit();
}

namespace {

struct ReadFault {
    int number = 0;
    std::string detail;
};

ReadFault ReadFaultFor(const std::string& path, int err) {
    const int number = err == ENOENT ? kErrFileNotFound : FileErrorNumber(err);
    return {number, FileFaultDetail("read", path, err)};
}

ReadFault TooLarge(const std::string& path, std::size_t maxBytes, int number) {
    return {number, "cannot read '" + path + "': it holds more than the " + std::to_string(maxBytes) +
                        " bytes such a file can have"};
}

// 0 and the text, or the fault.
ReadFault ReadInto(const std::string& path, std::size_t maxBytes, int tooLargeNumber, std::string& text) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ReadFaultFor(path, errno);
    if (S_ISDIR(st.st_mode)) return ReadFaultFor(path, EISDIR);
    if (!S_ISREG(st.st_mode)) return {kErrPathAccess, "cannot read '" + path + "': " + kNotRegular};
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(path, maxBytes, tooLargeNumber);
    // Opened without blocking, in case the name was meanwhile given to a pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadFaultFor(path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return ReadFaultFor(path, errno);
    if (!S_ISREG(st.st_mode)) return {kErrPathAccess, "cannot read '" + path + "': " + kNotRegular};
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    text.clear();
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {kErrDeviceIO, FileFaultDetail("read", path, errno)};
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return TooLarge(path, maxBytes, tooLargeNumber);
        text.append(buf, static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, int tooLargeNumber) {
    std::string text;
    const ReadFault f = ReadInto(path, maxBytes, tooLargeNumber, text);
    if (f.number != 0) throw RunError(f.number, f.detail);
    return text;
}

std::optional<std::string> TryReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& why) {
    std::string text;
    const ReadFault f = ReadInto(path, maxBytes, 0, text);
    if (f.number != 0 || !f.detail.empty()) {
        why = f.detail;
        return std::nullopt;
    }
    return text;
}

}  // namespace rf
