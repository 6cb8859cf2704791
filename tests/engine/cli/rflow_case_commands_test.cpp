#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "casefile/case_file.h"
#include "support/case_builders.h"

namespace fs = std::filesystem;

namespace {

class RflowCaseCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rf_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Rflow(const std::string& args) {
        const std::string cmd = std::string("\"") + RF_RFLOW_PATH + "\" " + args + " 2>" + (dir / "stderr").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string P(const std::string& name) const { return "\"" + (dir / name).string() + "\""; }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

}  // namespace

TEST_F(RflowCaseCommands, NewWritesTheStartupThenNewCase) {
    ASSERT_EQ(Rflow("new " + P("new.REC")), 0);
    const std::string text = Slurp(dir / "new.REC");
    EXPECT_EQ(text, rf::CaseFileText(*rftest::NewCaseRecord()));
    std::size_t crlf = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++crlf;
    EXPECT_EQ(crlf, 1754u);
}

TEST_F(RflowCaseCommands, ResaveIsByteForByte) {
    auto c = rftest::EverySavedFieldCase();
    {
        std::ofstream(dir / "full.REC", std::ios::binary) << rf::CaseFileText(*c);
    }
    ASSERT_EQ(Rflow("resave " + P("full.REC") + " " + P("again.REC")), 0);
    EXPECT_EQ(Slurp(dir / "again.REC"), Slurp(dir / "full.REC"));
    ASSERT_EQ(Rflow("new " + P("n.REC")), 0);
    ASSERT_EQ(Rflow("resave " + P("n.REC") + " " + P("n2.REC")), 0);
    EXPECT_EQ(Slurp(dir / "n.REC"), Slurp(dir / "n2.REC"));
}

TEST_F(RflowCaseCommands, ExportGamsWritesTheModelText) {
    ASSERT_EQ(Rflow("new " + P("n.REC")), 0);
    ASSERT_EQ(Rflow("export-gams " + P("n.REC") + " " + P("model.TXT")), 0);
    const std::string text = Slurp(dir / "model.TXT");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Inlet_temp= 77 ");
}

TEST_F(RflowCaseCommands, BadFilesAndUsageExitWith2) {
    { std::ofstream(dir / "short.REC", std::ios::binary) << "3,1,1,1,1\r\n77,14.7\r\n"; }
    EXPECT_EQ(Rflow("resave " + P("short.REC") + " " + P("out.REC")), 2);
    EXPECT_NE(Slurp(dir / "stderr").find("ERROR 13 - line 2 holds 2 items where the layout has 4 items"),
              std::string::npos)
        << Slurp(dir / "stderr");
    EXPECT_FALSE(fs::exists(dir / "out.REC"));
    EXPECT_EQ(Rflow("resave " + P("missing.REC") + " " + P("out.REC")), 2);
    EXPECT_EQ(Rflow("new"), 2);
    EXPECT_EQ(Rflow("frobnicate"), 2);
}
