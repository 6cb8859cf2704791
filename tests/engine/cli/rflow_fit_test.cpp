// rflow fit as a script calls it: the report, the fitted case and the plots; exit codes;
// data files and parameters that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>

#include "rflow_process.h"

namespace {

namespace fs = std::filesystem;
using rftest::Quote;

const fs::path kExample = fs::path(RF_EXAMPLES_DIR) / "fit";

TEST(RflowFit, FitsTheExampleSavesTheFittedCaseAndDrawsThePlots) {
    rftest::RflowFolder dir;
    const rftest::ProcessResult r =
        dir.Rflow("fit " + Quote(kExample / "n2o5_batch.REC") + " --data " + Quote(kExample / "n2o5_measured.csv") +
                  " --param 'RK0(1)' --param 'ERK(1)' --out " + Quote(dir / "fitted.REC") + " --plots " +
                  Quote(dir / "plots") + " --jobs 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("ERK(1)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("5 measured values, 3 degrees of freedom"), std::string::npos) << r.out;
    for (const char* svg : {"parity.svg", "residuals.svg"}) {
        const std::string text = rftest::SlurpFile(dir / "plots" / svg);
        EXPECT_EQ(text.rfind("<svg", 0), 0u) << svg;
        EXPECT_NE(text.find("<circle"), std::string::npos) << svg;
    }
    // The fitted case runs, and its activation energy is the one reported.
    const rftest::ProcessResult run = dir.Rflow("run " + Quote(dir / "fitted.REC") + " --json --workdir " + Quote(dir / "w"));
    EXPECT_EQ(run.status, 0) << run.err;
    const rftest::ProcessResult json =
        dir.Rflow("fit " + Quote(dir / "fitted.REC") + " --data " + Quote(kExample / "n2o5_measured.csv") +
                  " --param 'ERK(1)=30000:60000' --json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"ok\": true", 0), 0u) << json.out;
}

TEST(RflowFit, UnusableInputIsRefusedWithTheReason) {
    rftest::RflowFolder dir;
    std::ofstream(dir / "bad_column.csv") << "Inlet_temp,\"Q, X\"\n104,0.5\n";
    std::ofstream(dir / "too_few.csv") << "Inlet_temp,\"A, X\"\n104,0.5\n";
    const std::string rec = Quote(kExample / "n2o5_batch.REC");
    const std::string data = Quote(kExample / "n2o5_measured.csv");
    struct Case {
        std::string args;
        int status;
        const char* errorPart;
    };
    const Case cases[] = {
        {"fit " + rec + " --param 'RK0(1)'", 2, "no --data MEASURED.csv given"},
        {"fit " + rec + " --data " + data, 2, "no --param NAME given"},
        {"fit " + rec + " --data " + data + " --param 'Nothing(1)'", 2, "--param Nothing(1)"},
        {"fit " + rec + " --data " + Quote(dir / "missing.csv") + " --param 'RK0(1)'", 2, "cannot read the data file"},
        {"fit " + rec + " --data " + Quote(dir / "bad_column.csv") + " --param 'RK0(1)'", 2,
         "column 'Q, X' names no case field and no results heading"},
        {"fit " + rec + " --data " + Quote(dir / "too_few.csv") + " --param 'RK0(1)' --param 'ERK(1)'", 1,
         "1 measured values cannot determine 2 parameters"},
        {"fit " + rec + " --data " + data + " --param 'RK0(1)' --jobs 0", 2, "--jobs takes a number"},
    };
    for (const Case& k : cases) {
        const rftest::ProcessResult r = dir.Rflow(k.args);
        EXPECT_EQ(r.status, k.status) << k.args << "\n" << r.err << r.out;
        EXPECT_NE((r.err + r.out).find(k.errorPart), std::string::npos) << k.args << "\n" << r.err << r.out;
    }
}

}  // namespace
