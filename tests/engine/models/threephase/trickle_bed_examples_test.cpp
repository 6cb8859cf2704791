#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ConversionAt;
using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// The hydrotreater examples: 2 H2 + DBT -> H2S + BP on the catalyst.  Slots: liquid H2, H2S,
// DBT, BP (lbmol/ft3), then gas H2, H2S (psia).  650 F, 150 ft3/hr of liquid, 2500 ft3/hr of
// gas, a bed 3 ft across and 20 ft long.
rf::CaseData LoadExample(const std::string& file, const ScratchDir& dir) {
    rf::CaseData c = rftest::ReadExampleCase(file, dir.str());
    return c;
}

constexpr double kQL = 150, kQG = 2500, kRT = 10.73 * (650 + 460), kArea = 3.14 * 9 / 4;  // ft3/hr, ft2

struct TrickleExample {
    const char* file;
    double daxFt2PerHour;  // the liquid's dispersion coefficient (0: plug flow)
};

class TrickleBedExample : public ::testing::TestWithParam<TrickleExample> {};

// Isothermal and isobaric; the unfed products show no conversion from the first step on;
// and the moles close: DBT consumed = BP formed = H2S found in liquid and gas = half the H2
// lost from liquid and gas.  Each surface solve stops within 2.5e-7 (working units, entered /
// 1.8959804) of its root, so each step may carry kLS x 2.5e-7 x dz / uL of a species into its
// balance; the allowance is that, summed over the steps (the film coefficients are those the
// model estimated, written back into the case).
TEST_P(TrickleBedExample, IsothermalAndTheMolesClose) {
    const TrickleExample& e = GetParam();
    ScratchDir dir;
    rf::CaseData c = LoadExample(e.file, dir);
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    ASSERT_TRUE(outcome.events.empty()) << outcome.events.front().text;
    const auto r = ReadRecords(dir.file("TRICKLEBED"), 6);
    ASSERT_GE(r.size(), 3u);
    for (const auto& rec : r) {
        EXPECT_EQ(rec[1], 650);
        EXPECT_EQ(rec[2], 800);
    }
    for (int slot : {2, 4, 6}) EXPECT_EQ(r[1][ConversionAt(slot)], 0) << "unfed product, slot " << slot;
    EXPECT_GT(r[1][ConversionAt(3)], 0) << "DBT reacts";

    const double dzCm = 20 * 30.48 / c.H, uL = kQL / kArea * 30.48 / 3600;
    auto liquidFlow = [&](std::size_t n, int slot) {  // lbmol/hr, with the dispersive flux
        const double x = r[n][ValueAt(slot)];
        if (e.daxFt2PerHour == 0 || n == 0) return kQL * x;
        const double dz = r[n][0] - r[n - 1][0];
        return kQL * x - e.daxFt2PerHour * kArea * (x - r[n - 1][ValueAt(slot)]) / dz;
    };
    auto gasFlow = [&](std::size_t n, int slot) { return kQG / kRT * r[n][ValueAt(slot)]; };
    double maxKls = 0;
    for (int j = 1; j <= 4; ++j) maxKls = std::max(maxKls, static_cast<double>(c.MassTransCoeff(j)) / 3600);
    for (std::size_t n : {std::size_t{1}, r.size() / 2, r.size() - 1}) {
        const double consumed = liquidFlow(0, 3) - liquidFlow(n, 3);
        const double formed = liquidFlow(n, 4) - liquidFlow(0, 4);
        const double h2s = liquidFlow(n, 2) - liquidFlow(0, 2) + gasFlow(n, 6) - gasFlow(0, 6);
        const double h2 = liquidFlow(0, 1) - liquidFlow(n, 1) + gasFlow(0, 5) - gasFlow(n, 5);
        const double allowance = static_cast<double>(n) * maxKls * 2.5e-7 * 1.8959804 * dzCm / uL * kQL;
        ASSERT_GT(consumed, 0);
        EXPECT_NEAR(formed, consumed, allowance) << e.file << " record " << n;
        EXPECT_NEAR(h2s, consumed, 2 * allowance) << e.file << " record " << n;
        EXPECT_NEAR(h2, 2 * consumed, 4 * allowance) << e.file << " record " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, TrickleBedExample,
                         ::testing::Values(TrickleExample{"trickle_bed_hydrotreater.REC", 0},
                                           TrickleExample{"trickle_bed_dispersion.REC", 1.5}),
                         [](const ::testing::TestParamInfo<TrickleExample>& info) {
                             return info.param.daxFt2PerHour == 0 ? std::string("PlugFlow") : std::string("Dispersion");
                         });

// The dispersion example's march is stable while uL dz > 2 Dax + kLa dz^2 / 2 for every
// dissolving species (H2: Dax = 0.387 cm2/s, kLa = 0.00694 1/s, uL = 0.180 cm/s over 609.6
// cm): up to 128 steps.  At 140 steps (uL dz = 0.783, above 2 Dax = 0.774 but not above
// 0.840) the march oscillated without bound; such a run is refused before its results file
// exists.  Just inside the bound the liquid stays between 0 and its feed.
TEST(TrickleBedDispersion, UnstableStepCountIsRefusedBeforeTheRun) {
    struct Row {
        float steps;
        bool refused;
    };
    for (const Row t : {Row{140, true}, Row{129, true}, Row{128, false}, Row{12, true}, Row{13, false}}) {
        ScratchDir dir;
        rf::CaseData c = LoadExample("trickle_bed_dispersion.REC", dir);
        c.H = t.steps;
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        if (t.refused) {
            ASSERT_EQ(ui.Texts().size(), 1u) << t.steps;
            EXPECT_EQ(c.RunAborted, -1);
            EXPECT_NE(ui.Texts()[0].find(t.steps > 100 ? "Use at most 128 steps (H)" : "Use at least 13 and at most 128"),
                      std::string::npos)
                << ui.Texts()[0];
            EXPECT_FALSE(std::filesystem::exists(dir.file("TRICKLEBED"))) << t.steps;
            EXPECT_FALSE(outcome.DrawsGraph());
        } else {
            EXPECT_EQ(ui.Texts(), std::vector<std::string>{}) << t.steps;
            EXPECT_EQ(c.RunAborted, 0);
            const auto r = ReadRecords(dir.file("TRICKLEBED"), 6);
            ASSERT_GE(r.size(), static_cast<std::size_t>(t.steps) + 1);
            for (const auto& rec : r) {
                EXPECT_GE(rec[ValueAt(3)], 0) << t.steps;
                EXPECT_LE(rec[ValueAt(3)], 0.01 + 1e-7) << t.steps;
                EXPECT_GE(rec[ValueAt(1)], 0) << t.steps;
            }
        }
    }
}

}  // namespace
