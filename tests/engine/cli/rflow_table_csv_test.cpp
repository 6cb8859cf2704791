// rflow table --csv: the spreadsheet file of the last run, row for row the results file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "casefile/case_file.h"
#include "results/csv_text.h"
#include "rflow_process.h"
#include "../models/model_test_support.h"

namespace {

using rftest::Quote;

std::string Seven(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", v);
    return buf;
}

TEST(RflowTableCsv, RowsAreTheRecordsOfTheResultsFile) {
    rftest::RflowFolder dir;
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 12;
    std::ofstream(dir / "tube.REC", std::ios::binary) << rf::CaseFileText(c);
    ASSERT_EQ(dir.Rflow("run " + Quote(dir / "tube.REC") + " --workdir " + Quote(dir / "w")).status, 0);

    const rftest::ProcessResult r = dir.Rflow("table " + Quote(dir / "tube.REC") + " --csv --workdir " + Quote(dir / "w"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(rf::ParseCsv(r.out, rows));
    const auto records = rftest::ReadRecords(dir / "w" / "PFR_LIQ", 2);
    ASSERT_EQ(rows.size(), records.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Length, Ft", "T, F", "P, Psi", "A,Lbmol/Ft^3", "B,Lbmol/Ft^3", "A, X",
                                                 "B, X"}));
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1),
              "\"Length, Ft\",\"T, F\",\"P, Psi\",\"A,Lbmol/Ft^3\",\"B,Lbmol/Ft^3\",\"A, X\",\"B, X\"\r\n");
    for (std::size_t k = 0; k < records.size(); ++k) {
        const auto& rec = records[k];  // X, T, P, A, XA, B, XB
        const std::vector<std::string> expected = {Seven(rec[0]), Seven(rec[1]), Seven(rec[2]), Seven(rec[3]),
                                                   Seven(rec[5]), Seven(rec[4]), Seven(rec[6])};
        EXPECT_EQ(rows[k + 1], expected) << "record " << k;
    }
}

}  // namespace
