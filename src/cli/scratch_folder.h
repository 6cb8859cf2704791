#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes (unless kept).
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace rflow {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& what) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("rflow-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        std::filesystem::create_directories(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        if (keep_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace rflow
