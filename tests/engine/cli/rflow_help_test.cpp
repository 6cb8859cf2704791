// rflow --help and --version.
#include <gtest/gtest.h>

#include <regex>

#include "rflow_process.h"

namespace {

TEST(RflowHelp, VersionIsOneLineWithTheNumber) {
    rftest::RflowFolder dir;
    for (const char* flag : {"--version", "-v"}) {
        const rftest::ProcessResult r = dir.Rflow(flag);
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_TRUE(std::regex_match(r.out, std::regex("rflow [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(RflowHelp, HelpNamesEveryCommand) {
    rftest::RflowFolder dir;
    const rftest::ProcessResult r = dir.Rflow("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* command : {"rflow run ", "rflow table ", "rflow new ", "rflow resave ", "rflow export-gams ",
                                "rflow sweep CASE.REC --set", "--plan DIR", "--point DIR N", "--collect DIR", "--accuracy", "--csv",
                                "rflow sensitivity CASE.REC --param NAME", "--of COLUMN"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command << " missing from\n" << r.out;
}

TEST(RflowHelp, NoCommandPrintsTheUsageAndFails) {
    rftest::RflowFolder dir;
    const rftest::ProcessResult r = dir.Rflow("");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("usage:", 0), 0u) << r.err;
}

}  // namespace
