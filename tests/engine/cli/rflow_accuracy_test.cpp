// rflow run --accuracy: the run as always, then the estimate from a run with twice the
// steps; the case file and the run's own results stay those of the case.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "casefile/case_file.h"
#include "rflow_process.h"
#include "../models/model_test_support.h"

namespace {

namespace fs = std::filesystem;
using rftest::Quote;

fs::path SaveTube(const rftest::RflowFolder& dir, float h) {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = h;
    const fs::path p = dir / "tube.REC";
    std::ofstream(p, std::ios::binary) << rf::CaseFileText(c);
    return p;
}

TEST(RflowAccuracy, PrintsTheTableAndKeepsTheRunsOwnResults) {
    rftest::RflowFolder dir;
    const fs::path rec = SaveTube(dir, 50);
    const std::string caseBefore = rftest::SlurpFile(rec);
    const rftest::ProcessResult r = dir.Rflow("run " + Quote(rec) + " --accuracy --workdir " + Quote(dir / "w"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = rftest::LinesOf(r.out);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Accuracy of the outlet of PFR_LIQ: H = 50 against H = 100");
    // The concentration of A: the H = 50 run is off by about twice the change.
    const std::regex aLine("A,Lbmol/Ft\\^3 +(\\S+) +(\\S+) +(\\S+) +(\\S+) +(\\S+)");
    std::smatch m;
    bool found = false;
    for (const std::string& line : lines)
        if (std::regex_match(line, m, aLine)) {
            found = true;
            const double tau = 10 * 3.14 / 4 / (10 / 7.481), exact = std::exp(-0.5 * tau);
            const double value = std::stod(m[1]), error = std::stod(m[4]);
            EXPECT_NEAR(error, value - exact, 0.05 * std::fabs(value - exact)) << line;
            EXPECT_NEAR(std::stod(m[3]), -error / 2, 1e-3 * std::fabs(error)) << line;
        }
    EXPECT_TRUE(found) << r.out;

    EXPECT_EQ(rftest::SlurpFile(rec), caseBefore);
    // The results file is the run's own, with H = 50 steps, and nothing else is left behind.
    EXPECT_EQ(rftest::ReadRecords(dir / "w" / "PFR_LIQ", 2).size(), 51u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "w"), fs::directory_iterator()), 1);
}

TEST(RflowAccuracy, JsonCarriesTheEstimate) {
    rftest::RflowFolder dir;
    const fs::path rec = SaveTube(dir, 50);
    const rftest::ProcessResult r = dir.Rflow("run " + Quote(rec) + " --accuracy --json --workdir " + Quote(dir / "w"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"runError\": null, \"accuracy\": {\"steps\": 50, \"doubledSteps\": 100, \"message\": \"\", "
                         "\"outlet\": [{\"quantity\": \"Length, Ft\", \"value\": "),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(RflowAccuracy, ADoubledRunThatFailsIsReported) {
    rftest::RflowFolder dir;
    const fs::path rec = SaveTube(dir, 20000);  // 40000 steps overflow the record count
    const rftest::ProcessResult r = dir.Rflow("run " + Quote(rec) + " --accuracy --workdir " + Quote(dir / "w"));
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("rflow: no accuracy estimate: the run with 2H = 40000 steps did not run cleanly"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(rftest::ReadRecords(dir / "w" / "PFR_LIQ", 2).size(), 20001u);  // the run itself was fine
}

}  // namespace
