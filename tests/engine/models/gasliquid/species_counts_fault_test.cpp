// A gas-liquid case whose phase codes give more gas species than liquid slots (species
// coded "G", gas only): every dissolved gas needs a liquid slot of its own, so the film and
// interphase-flux routines would read past the liquid values.  The run must end with
// error 9 instead, never touching memory it does not own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "run/run_dispatch.h"

namespace {

rf::CaseData Example(const std::string& path, const rftest::ScratchDir& dir) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    c.CaseFilePath = path;
    rf::Read_Data(c);
    c.ResultsDir = dir.str();
    return c;
}

// Component `to` takes the properties and feeds of component `from`.
void CopyComponent(rf::CaseData& c, int from, int to) {
    c.MolWeight(to) = c.MolWeight(from);
    for (int k = 0; k <= 4; ++k) c.CpCoeff(to, k) = c.CpCoeff(from, k);
    for (int k = 0; k <= 2; ++k) c.FeedConc(to, k) = c.FeedConc(from, k);
    c.HenryConst(to) = c.HenryConst(from);
    c.MassTransCoeff(to) = c.MassTransCoeff(from);
    c.GLMassTransCoeff(to) = c.GLMassTransCoeff(from);
    c.KgCoeff(to) = c.KgCoeff(from);
    c.MolDiff(to) = c.MolDiff(from);
    c.LiqDispCoeff(to) = c.LiqDispCoeff(from);
}

}  // namespace

TEST(GasLiquidSpeciesCounts, MoreGasSpeciesThanLiquidSlotsIsError9) {
    // The tank and the cocurrent column; the countercurrent column goes through the same
    // film routines.
    // (the column without a reaction: SO2 into water).
    for (const std::string example : {std::string(RF_EXAMPLES_DIR) + "/gasliquid_cstr_cooled.REC",
                                      std::string(RF_FIXTURES_DIR) + "/cases/packed_column_so2_into_water_cocurrent.REC"}) {
        SCOPED_TRACE(example);
        rftest::ScratchDir dir;
        rf::CaseData c = Example(example, dir);
        // The example runs as it is ...
        {
            rf::CaseData clean = c;
            rf::RecordingMessages ui;
            EXPECT_EQ(rf::RunModel(clean, ui).runError, 0);
        }
        // ... but with two more gas-only components like the first, and every component but
        // the last a gas only, the gas species outnumber the liquid slots.
        const int nc = c.Nc + 2;
        for (int j = c.Nc + 1; j <= nc; ++j) CopyComponent(c, 1, j);
        c.Nc = static_cast<std::int16_t>(nc);
        for (int j = 1; j < nc; ++j) c.PhaseCode(j) = "G";
        c.PhaseCode(nc) = "L";
        rf::RecordingMessages ui;
        const rf::RunOutcome out = rf::RunModel(c, ui);
        EXPECT_EQ(out.runError, 9);
        ASSERT_FALSE(ui.entries.empty());
        EXPECT_EQ(ui.entries.front().text, "ERROR 9: SUBSCRIPT OUT OF RANGE");
    }
}
