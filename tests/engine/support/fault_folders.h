#pragma once
// Folders that refuse writes, for fault-injection tests: a write-protected folder and a
// small disk that fills up.  As root, permission bits stop nothing, so both are small tmpfs
// mounts (made read-only for the first); as another user the write-protected folder is a
// folder without write permission.  When neither works here, `available()` is false and
// `why()` says so, and the test skips with that reason.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace rftest {

class FaultFolder {
public:
    enum class Kind { WriteProtected, SmallDisk };

    // Makes a fresh folder of that kind; `prepare` runs while it can still be written (to
    // put a previous file there).  A small disk holds `bytes` (rounded up to pages).
    FaultFolder(Kind kind, const std::function<void(const std::filesystem::path&)>& prepare,
                std::size_t bytes = 16 * 1024) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("rf_fault_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        if (kind == Kind::WriteProtected && ::geteuid() != 0) {
            prepare(dir_);
            ::chmod(dir_.c_str(), 0555);
            chmodded_ = true;
            available_ = true;
            return;
        }
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0) {
            why_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + ")";
            return;
        }
        mounted_ = true;
        prepare(dir_);
        if (kind == Kind::WriteProtected &&
            ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
            why_ = std::string("cannot make the tmpfs read-only (") + std::strerror(errno) + ")";
            return;
        }
        available_ = true;
    }
    ~FaultFolder() {
        if (chmodded_) ::chmod(dir_.c_str(), 0755);
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FaultFolder(const FaultFolder&) = delete;
    FaultFolder& operator=(const FaultFolder&) = delete;

    bool available() const { return available_; }
    const std::string& why() const { return why_; }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    bool available_ = false, mounted_ = false, chmodded_ = false;
    std::string why_;
};

}  // namespace rftest
