// The program output the README shows is the program's: every block that follows an
// "<!-- output of: rflow ... -->" line is compared with a run of that command (with the
// rflow just built). A "..." line stands for lines left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rflow_process.h"

namespace {

namespace fs = std::filesystem;

std::string RightTrimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

struct ShownOutput {
    int line = 0;
    std::string command;  // after "rflow "
    std::vector<std::string> lines;
};

std::vector<ShownOutput> OutputsShownIn(const std::vector<std::string>& readme) {
    const std::string mark = "<!-- output of: rflow ";
    std::vector<ShownOutput> found;
    for (std::size_t i = 0; i < readme.size(); ++i) {
        if (readme[i].rfind(mark, 0) != 0) continue;
        ShownOutput o;
        o.line = static_cast<int>(i + 1);
        const std::size_t end = readme[i].find(" -->");
        o.command = readme[i].substr(mark.size(), end == std::string::npos ? std::string::npos : end - mark.size());
        std::size_t k = i + 1;
        while (k < readme.size() && readme[k].empty()) ++k;
        if (k >= readme.size() || readme[k].rfind("```", 0) != 0) {
            ADD_FAILURE() << "README line " << o.line << ": no code block follows the output mark";
            continue;
        }
        for (++k; k < readme.size() && readme[k].rfind("```", 0) != 0; ++k) o.lines.push_back(RightTrimmed(readme[k]));
        found.push_back(o);
    }
    return found;
}

TEST(ReadmeOutputs, EveryShownOutputIsWhatTheProgramPrints) {
    const fs::path source = fs::path(RF_EXAMPLES_DIR).parent_path();
    const std::vector<ShownOutput> shown = OutputsShownIn(rftest::LinesOf(rftest::SlurpFile(source / "README.md")));
    ASSERT_GE(shown.size(), 2u) << "the README's output marks are gone";
    // The commands name files under examples/ as seen from the source folder; they run in a
    // scratch folder that sees the same examples, so no results file lands in the sources.
    rftest::RflowFolder dir;
    fs::create_directory_symlink(source / "examples", dir / "examples");
    for (const ShownOutput& o : shown) {
        SCOPED_TRACE("README line " + std::to_string(o.line) + ": rflow " + o.command);
        const rftest::ProcessResult r =
            dir.Shell("cd " + rftest::Quote(dir.dir) + " && " + rftest::Quote(RF_RFLOW_PATH) + " " + o.command);
        std::vector<std::string> printed;
        for (const std::string& l : rftest::LinesOf(r.out)) printed.push_back(RightTrimmed(l));
        // Each shown line appears, in order; "..." skips any number of printed lines.
        std::size_t at = 0;
        for (const std::string& want : o.lines) {
            if (want == "...") continue;
            while (at < printed.size() && printed[at] != want) ++at;
            EXPECT_LT(at, printed.size()) << "not printed: " << want << "\n--- printed:\n" << r.out;
            if (at == printed.size()) break;
            ++at;
        }
    }
}

}  // namespace
