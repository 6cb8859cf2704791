#pragma once
// Runs the rflow program in a scratch folder and keeps its exit status and output.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace rftest {

struct ProcessResult {
    int status = -1;
    std::string out, err;
};

inline std::string SlurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Lines of a text, without their line ends (CRLF or LF).
inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A scratch folder of its own for each test, removed afterwards.
class RflowFolder {
public:
    RflowFolder() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("rf_cli_" + std::to_string(::getpid()) + "_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    ~RflowFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }

    // Runs `rflow ARGS` (ARGS already quoted as the shell needs).
    ProcessResult Rflow(const std::string& args) const { return Shell(Quote(RF_RFLOW_PATH) + " " + args); }

    // Runs a shell command line with stdout and stderr caught.
    ProcessResult Shell(const std::string& line) const {
        const std::string cmd = "(" + line + ") >" + Quote(dir / ".stdout") + " 2>" + Quote(dir / ".stderr");
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, SlurpFile(dir / ".stdout"), SlurpFile(dir / ".stderr")};
    }

    std::filesystem::path dir;
};

}  // namespace rftest
