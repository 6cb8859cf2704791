#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "results/results_view.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

struct Example {
    const char* file;
    const char* tag;
    int records;   // the inlet (or top) and H points
    int species;   // per record
};

rf::CaseData Load(const Example& e, const ScratchDir& dir) {
    rf::CaseData c = rftest::ReadExampleCase(e.file, dir.str());
    return c;
}

class GasLiquidExample : public ::testing::TestWithParam<Example> {};

// Run as the Run command does, then read back with the grid and the graph: no message, a
// record per point, nothing negative, conversions between 0 and 1.
TEST_P(GasLiquidExample, RunsAndShowsCleanly) {
    const Example& e = GetParam();
    ScratchDir dir;
    rf::CaseData c = Load(e, dir);
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_TRUE(outcome.hadModel);
    EXPECT_TRUE(outcome.events.empty()) << (outcome.events.empty() ? "" : outcome.events.front().text);
    EXPECT_EQ(c.ModelTag, e.tag);
    EXPECT_EQ(c.ResultRows, e.records - 1);
    const auto records = ReadRecords(dir.file(e.tag), e.species);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(e.records));
    for (const auto& r : records) {
        for (int s = 1; s <= e.species; ++s) {
            EXPECT_GE(r[ValueAt(s)], 0) << e.file;
            EXPECT_GE(r[ValueAt(s) + 1], 0) << e.file;
            EXPECT_LE(r[ValueAt(s) + 1], 1) << e.file;
        }
    }
    const rf::GridData grid = rf::BuildResultsGrid(c);
    EXPECT_EQ(grid.message, "") << e.file;
    const rf::GraphData graph = rf::BuildResultsGraph(c);
    EXPECT_EQ(graph.message, "") << e.file;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, GasLiquidExample,
    ::testing::Values(Example{"gasliquid_cstr_fast.REC", "GLCSTR", 11, 4},
                      Example{"gasliquid_cstr_cooled.REC", "GLCSTR", 11, 5},
                      Example{"gasliquid_column_cocurrent.REC", "PACKBED", 21, 4},
                      Example{"gasliquid_column_countercurrent.REC", "PACKBED", 51, 4}),
    [](const ::testing::TestParamInfo<Example>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(GasLiquidExamples, CountercurrentAmineScrubberRemovesMostOfTheCarbonDioxide) {
    // 15 wt% MEA at 150 ft3/hr against 4000 ft3/hr of flue gas with 10 % CO2: the amine is
    // in excess (23 lbmol/hr against 2 x 1 lbmol/hr of CO2) and the reaction is fast, so a
    // 5 ft bed takes most of the CO2.
    ScratchDir dir;
    rf::CaseData c = Load({"gasliquid_column_countercurrent.REC", "PACKBED", 51, 4}, dir);
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    const auto records = ReadRecords(dir.file("PACKBED"), 4);
    ASSERT_EQ(records.size(), 51u);
    const double gasIn = records[50][ValueAt(4)], gasOut = records[0][ValueAt(4)];
    EXPECT_LT(gasOut, 0.15 * gasIn);
    EXPECT_GT(gasOut, 0.01 * gasIn);
    // Every CO2 the liquid takes becomes carbamate, two amines each; what leaves the gas
    // leaves as carbamate, up to the offset of the end nodes' fluxes (6 % at 50 points).
    const double gasFlow = 4000, liquidFlow = 150;
    const double absorbed = gasFlow * (gasIn - gasOut), carbamate = liquidFlow * records[50][ValueAt(3)];
    const double amineUsed = liquidFlow * (c.FeedConc(2, 0) - records[50][ValueAt(2)]);
    EXPECT_NEAR(amineUsed, 2 * carbamate, 1e-4 * amineUsed);
    EXPECT_NEAR(carbamate, absorbed, 0.07 * absorbed);
}

}  // namespace
