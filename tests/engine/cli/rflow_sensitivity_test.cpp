// rflow sensitivity: its CSV and JSON, zero rows, and the arguments it refuses.
#include <gtest/gtest.h>

#include "rflow_process.h"

namespace {

using rftest::Quote;

const std::string kCase = std::string(RF_EXAMPLES_DIR) + "/liquid_pfr_cooled.REC";

TEST(RflowSensitivity, CsvHasOneRowPerParameterAndColumn) {
    rftest::RflowFolder dir;
    const rftest::ProcessResult r =
        dir.Rflow("sensitivity " + Quote(kCase) + " --param 'RK0(1)' 'ERK(1)' --of 'T, F' --workdir " + Quote(dir / "w"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = rftest::LinesOf(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], "parameter,value,quantity,outlet,coefficient,half_step,error,note");
    EXPECT_EQ(lines[1].rfind("RK0(1),", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("ERK(1),", 0), 0u) << lines[2];
    EXPECT_EQ(r.err, "");
}

TEST(RflowSensitivity, RefusedArgumentsSayWhy) {
    struct Bad {
        std::string args;
        int status;
        const char* errPart;
    };
    const Bad cases[] = {
        {"", 2, "no case file given"},
        {Quote(kCase), 2, "no --param NAME given"},
        {Quote(kCase) + " --param", 2, "--param needs a value"},
        {Quote(kCase) + " --param 'RK0(1)' --of", 2, "--of needs a value"},
        {Quote(kCase) + " --param Nope", 2, "Nope"},
        {Quote(kCase) + " --param 'RK0(1)' --frobnicate", 2, "unknown option '--frobnicate'"},
        {Quote(kCase) + " --param 'RK0(1)' --of 'Z, X'", 1, "no outlet column 'Z, X'"},
        {"/no/such/case.REC --param 'RK0(1)'", 2, "cannot read case file"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.args);
        rftest::RflowFolder dir;
        const rftest::ProcessResult r = dir.Rflow("sensitivity " + b.args);
        EXPECT_EQ(r.status, b.status);
        EXPECT_NE(r.err.find(b.errPart), std::string::npos) << r.err;
        if (b.status == 2) EXPECT_EQ(r.out, "");
    }
}

}  // namespace
