#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "casefile/case_file.h"
#include "support/case_builders.h"

namespace fs = std::filesystem;

namespace {

class RflowTable : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rf_table_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Rflow(const std::string& args) {
        const std::string cmd = std::string("\"") + RF_RFLOW_PATH + "\" " + args + " >" + (dir / "stdout").string() +
                                " 2>" + (dir / "stderr").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string P(const std::string& name) const { return "\"" + (dir / name).string() + "\""; }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Slurp("stdout"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void SaveCase(const rf::CaseData& c, const std::string& name) {
        std::ofstream(dir / name, std::ios::binary) << rf::CaseFileText(c);
    }
    void Install(const std::string& fixture, const std::string& tag) {
        fs::copy_file(fs::path(RF_FIXTURES_DIR) / "results" / fixture, dir / tag, fs::copy_options::overwrite_existing);
    }
    fs::path dir;
};

TEST_F(RflowTable, PrintsTheGridOfThePlugFlowResultsAsCsv) {
    auto c = rftest::NewCaseRecord();  // gas plug flow, three components
    c->Reactor_dia = 2.0f;
    SaveCase(*c, "pfr.REC");
    Install("pfr_gas_51_records_three_components", "PFR_GAS");

    ASSERT_EQ(Rflow("table " + P("pfr.REC") + " --workdir " + P("")), 0) << Slurp("stderr");
    auto lines = OutLines();
    ASSERT_EQ(lines.size(), 52u);  // headings + 51 records
    EXPECT_EQ(lines[0], "\"Length, Ft\",\"T, F\",\"P, Psi\",\"A,Lbmol/Ft^3\",\"B,Lbmol/Ft^3\",\"C,Lbmol/Ft^3\","
                        "\"A, X\",\"B, X\",\"C, X\"");
    EXPECT_EQ(lines[1], "0,77,14.7,0.1,0.05,0,0,0,0");
    EXPECT_EQ(lines[51], "10,127,14.7,0.05,0.075,0.05,0.5,0,0");
    EXPECT_EQ(Slurp("stderr"), "");

    // The volume abscissa takes the diameter saved in the case.
    ASSERT_EQ(Rflow("table " + P("pfr.REC") + " --workdir " + P("") + " --xaxis 1"), 0) << Slurp("stderr");
    lines = OutLines();
    EXPECT_EQ(lines[0].rfind("\"Volume, Ft^3\",", 0), 0u) << lines[0];
    EXPECT_EQ(lines[51].rfind("31.4,127,", 0), 0u) << lines[51];
}

TEST_F(RflowTable, UnitsOptionGivesTheMetricTable) {
    auto c = rftest::NewCaseRecord();
    c->Phase_R = 2;
    c->rec_type = 3;
    c->Nc = 2;
    SaveCase(*c, "batch.REC");
    Install("batch_liquid_eight_records", "BATCH_L");
    ASSERT_EQ(Rflow("table " + P("batch.REC") + " --units 2 --workdir " + P("")), 0) << Slurp("stderr");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].rfind("\"Time, Hr\",", 0), 0u) << lines[0];
    // 210 min, 212 F and 14.7 psia in the file.
    EXPECT_EQ(lines[8].rfind("3.5,100,101.3529,", 0), 0u) << lines[8];
}

TEST_F(RflowTable, GasLiquidSpeciesCountComesFromTheSavedPhaseCounts) {
    auto c = rftest::NewCaseRecord();
    c->Phase_R = 5;
    c->rec_type = 1;
    c->Nc = 4;
    c->NumLiqSpecies = rf::Tagged(2);
    c->NumGasSpecies = rf::Tagged(1);
    SaveCase(*c, "gl.REC");
    Install("glcstr_two_liquid_one_gas", "GLCSTR");
    ASSERT_EQ(Rflow("table " + P("gl.REC") + " --workdir " + P("")), 0) << Slurp("stderr");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "\"Volume, FT3\",\"T, F\",\"P, Psi\",\"A,Lbmol/Ft^3\",\"B,Lbmol/Ft^3\",\"Ag,Lbmol/Ft^3\","
                        "\"A, X\",\"B, X\",\"Ag, X\"");
}

TEST_F(RflowTable, MissingResultsFileIsAnErrorWithAMessage) {
    SaveCase(*rftest::NewCaseRecord(), "pfr.REC");
    EXPECT_EQ(Rflow("table " + P("pfr.REC") + " --workdir " + P("")), 2);
    EXPECT_NE(Slurp("stderr").find("could not be opened"), std::string::npos) << Slurp("stderr");
    EXPECT_EQ(Slurp("stdout"), "");
}

TEST_F(RflowTable, ShortFileIsPrintedWithAWarningAndFails) {
    // The whole records are printed, but a file cut inside a record is not a clean table:
    // a script must not take it for the run's whole profile.
    SaveCase(*rftest::NewCaseRecord(), "pfr.REC");
    std::ofstream(dir / "PFR_GAS", std::ios::binary) << "0,77,14.7,.1,0\r\n.05,0\r\n0,0\r\n.2,78,14.7,.099\r\n";
    EXPECT_EQ(Rflow("table " + P("pfr.REC") + " --workdir " + P("")), 2);
    EXPECT_EQ(OutLines().size(), 2u);
    EXPECT_NE(Slurp("stderr").find("ends inside a record"), std::string::npos) << Slurp("stderr");
}

TEST_F(RflowTable, UsageAndCaseFileErrorsExitTwo) {
    SaveCase(*rftest::NewCaseRecord(), "pfr.REC");
    // Each usage error names what is wrong.
    const std::pair<std::string, std::string> cases[] = {
        {"table", "no case file given"},
        {"table " + P("pfr.REC") + " --xaxis 2", "--xaxis takes 0 or 1, not '2'"},
        {"table " + P("pfr.REC") + " --units 3", "--units takes 1 or 2, not '3'"},
        {"table " + P("pfr.REC") + " --workdir", "--workdir needs a folder"},
        {"table " + P("pfr.REC") + " --bogus", "unknown option '--bogus'"},
        {"table " + P("pfr.REC") + " " + P("other.REC"), "unexpected argument '" + (dir / "other.REC").string() + "'"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Rflow(args), 2);
        EXPECT_NE(Slurp("stderr").find("rflow table: " + named), std::string::npos) << Slurp("stderr");
        EXPECT_NE(Slurp("stderr").find("usage"), std::string::npos);
    }
    EXPECT_EQ(Rflow("table " + P("missing.REC") + " --workdir " + P("")), 2);
    std::ofstream(dir / "cut.REC", std::ios::binary) << "3\r\n1\r\n";
    EXPECT_EQ(Rflow("table " + P("cut.REC") + " --workdir " + P("")), 2);
}

}  // namespace
