#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "casefile/case_file.h"
#include "../models/model_test_support.h"

namespace fs = std::filesystem;

namespace {

using rftest::NewCaseOf;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::SetFirstOrderAtoB;

struct RflowResult {
    int status;
    std::string out, err;
};

RflowResult Rflow(const ScratchDir& dir, const std::string& args) {
    const std::string cmd = std::string("\"") + RF_RFLOW_PATH + "\" " + args + " >\"" +
                            dir.file("stdout").string() + "\" 2>\"" + dir.file("stderr").string() + "\"";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir.file("stdout")), ReadText(dir.file("stderr"))};
}

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// A liquid plug-flow case saved as a case file in dir.
fs::path SaveLiquidTube(const ScratchDir& dir, const std::string& name, void (*edit)(rf::CaseData&)) {
    rf::CaseData c = NewCaseOf(2, 1);
    SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 10;
    if (edit) edit(c);
    c.CaseFilePath = dir.file(name).string();
    rf::RecordingMessages ui;
    rf::Write_Data(c, ui);
    return dir.file(name);
}

TEST(RflowRun, CleanRunWritesTheResultsFileAndJson) {
    ScratchDir dir;
    const fs::path rec = SaveLiquidTube(dir, "tube.REC", nullptr);
    const fs::path work = dir.file("out");
    const RflowResult r = Rflow(dir, "run " + Quoted(rec) + " --workdir " + Quoted(work) + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string head = "{\"modelTag\": \"PFR_LIQ\", \"resultRows\": 11, \"runAborted\": 0, \"resultsFile\": \"" +
                             (work / "PFR_LIQ").string() + "\", \"messages\": [], \"runError\": null, ";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    // The balances of the isothermal tube: its A -> B closes to the records' digits, one
    // extent, no phases, no energy balance.
    const std::regex balances(
        "\"balances\": \\{\"checked\": true, \"species\": [0-9.E+-]+, \"phases\": null, \"energy\": null, "
        "\"extents\": \\[[0-9.E+-]+\\], \"knownDeviation\": null, \"why\": null\\}, "
        "\"outcome\": \"completed\", \"reason\": null\\}\n");
    EXPECT_TRUE(std::regex_match(r.out.substr(std::min(head.size(), r.out.size())), balances)) << r.out;
    EXPECT_TRUE(fs::exists(work / "PFR_LIQ"));
}

TEST(RflowRun, StoichiometryErrorExitsOne) {
    ScratchDir dir;
    const fs::path rec = SaveLiquidTube(dir, "nokey.REC", [](rf::CaseData& c) { c.Lm_R(1) = 0; });
    const RflowResult r = Rflow(dir, "run " + Quoted(rec) + " --workdir " + Quoted(dir.file("w")) + " --json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, " Incorrect Input In Stoichiometry Data !!!\n");
    EXPECT_NE(r.out.find("\"runAborted\": -1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"messages\": [\" Incorrect Input In Stoichiometry Data !!!\"]"), std::string::npos);
}

TEST(RflowRun, RunTimeErrorExitsThree) {
    ScratchDir dir;
    const fs::path rec = SaveLiquidTube(dir, "h0.REC", [](rf::CaseData& c) { c.H = 0; });
    const RflowResult r = Rflow(dir, "run " + Quoted(rec) + " --workdir " + Quoted(dir.file("w")) + " --json");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)\n");
    EXPECT_NE(r.out.find("\"runError\": 11, \"balances\": null, \"outcome\": \"error\""), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir.file("w") / "PFR_LIQ"));
}

TEST(RflowRun, NegativeConcentrationStopsTheRunAndExitsOne) {
    ScratchDir dir;
    const fs::path rec = SaveLiquidTube(dir, "fast.REC", [](rf::CaseData& c) { c.RK0(1) = 100; });
    const RflowResult r = Rflow(dir, "run " + Quoted(rec) + " --workdir " + Quoted(dir.file("w")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED.\n", 0), 0u) << r.err;
    // The records it wrote are checked like any others: one line on stdout.
    EXPECT_EQ(r.out.rfind("Balances: ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST(RflowRun, NoModelExitsOne) {
    ScratchDir dir;
    const fs::path rec = SaveLiquidTube(dir, "bubble.REC", [](rf::CaseData& c) {
        c.Phase_R = 6;
        c.rec_type = 2;
    });
    const RflowResult r = Rflow(dir, "run " + Quoted(rec) + " --workdir " + Quoted(dir.file("w")) + " --json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"modelTag\": \"\""), std::string::npos) << r.out;
}

TEST(RflowRun, UsageAndCaseFileErrorsExitTwo) {
    ScratchDir dir;
    EXPECT_EQ(Rflow(dir, "run").status, 2);
    EXPECT_EQ(Rflow(dir, "run a.REC b.REC").status, 2);
    EXPECT_EQ(Rflow(dir, "run a.REC --workdir").status, 2);
    EXPECT_EQ(Rflow(dir, "run a.REC --bogus").status, 2);
    EXPECT_EQ(Rflow(dir, "run " + Quoted(dir.file("missing.REC"))).status, 2);
    std::ofstream(dir.file("bad.REC")) << "3,1,1,1\r\nnot a number\r\n";
    EXPECT_EQ(Rflow(dir, "run " + Quoted(dir.file("bad.REC"))).status, 2);
}

TEST(RflowRun, CaseFileErrorSaysWhere) {
    ScratchDir dir;
    std::ofstream(dir.file("bad.REC"), std::ios::binary) << "3,1,1,1\r\nnot a number\r\n";
    const RflowResult r = Rflow(dir, "run " + Quoted(dir.file("bad.REC")));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "rflow: cannot read case file '" + dir.file("bad.REC").string() +
                         "': ERROR 13 - line 1 holds 4 items where the layout has 5 items (the line of Nc)\n");
}

TEST(RflowRun, EveryExampleRunsCleanly) {
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(RF_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".REC") continue;
        ++seen;
        ScratchDir dir;
        const RflowResult r = Rflow(dir, "run " + Quoted(entry.path()) + " --workdir " + Quoted(dir.file("w")));
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.err;
        EXPECT_EQ(r.err, "") << entry.path();
    }
    EXPECT_GE(seen, 6);
}

}  // namespace
