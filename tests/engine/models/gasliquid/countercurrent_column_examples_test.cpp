#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// The countercurrent example: SO2 (Henry 190 psia ft3/lbmol) scrubbed from 4000 ft3/hr of
// gas at 0.735 psia by 150 ft3/hr of water, kL a = 30 1/hr, a column 1.5 ft across and 15 ft
// tall in 50 steps, 77 F, no reaction: its discrete balances are linear.
constexpr double kH = 190, kP0 = 0.735, kQL = 150, kQG = 4000, kLength = 15, kRT = 10.73 * (77 + 459.7);
constexpr int kSteps = 50;

double K() { return static_cast<float>(3.142 * 1.5 * 1.5 / 4) * 30.0 * 1.0; }  // A a kL, ft3/hr per ft of column

// Exact discrete profile by superposition: march down from a trial top gas, p_H is linear
// in it (see the tall-column test of the packed column).
void ExactProfile(std::vector<double>& p, std::vector<double>& x) {
    const double dz = kLength / kSteps, F = kQG / kRT / dz, Q = kQL / dz;
    auto march = [&](double p0) {
        p.assign(kSteps + 1, 0);
        x.assign(kSteps + 1, 0);
        p[0] = p0;
        for (int m = 0; m < kSteps; ++m) {
            p[m + 1] = p[m] + K() / F * (p[m] / kH - x[m]);
            x[m + 1] = (K() * p[m + 1] / kH + Q * x[m]) / (K() + Q);
        }
        return p[kSteps];
    };
    const double a = march(0), b = march(1) - a;
    march((kP0 - a) / b);
}

// The example's profile is the root of its own balances (to the solve's absolute 1e-6), the
// water passes through unchanged, and the moles close: what the gas loses the water carries
// out, but for the node-0 and node-H fluxes the upwind balances hold on one side only.
TEST(CountercurrentExample, ProfileIsTheRootAndTheMolesClose) {
    ScratchDir dir;
    rf::CaseData c;
    rf::SetStartupValues(c);
    std::ifstream in(std::string(RF_EXAMPLES_DIR) + "/gasliquid_column_countercurrent.REC", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    rf::ReadCaseText(c, text.str());
    c.ResultsDir = dir.str();
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    ASSERT_TRUE(outcome.events.empty()) << outcome.events.front().text;
    const auto r = ReadRecords(dir.file("PACKBED"), 3);
    ASSERT_EQ(r.size(), static_cast<std::size_t>(kSteps + 1));

    std::vector<double> p, x;
    ExactProfile(p, x);
    for (int m = 0; m <= kSteps; ++m) {
        EXPECT_NEAR(r[m][ValueAt(1)], x[m], 1e-5 * kP0 / kH) << m;
        EXPECT_NEAR(r[m][ValueAt(3)] * kRT, p[m], 1e-5 * kP0) << m;
        EXPECT_NEAR(r[m][ValueAt(2)], 3.44, 1e-6) << "water, node " << m;
        // The SO2's conversion is what the gas has lost since it entered at the bottom.
        EXPECT_NEAR(r[m][rftest::ConversionAt(3)], 1 - p[m] / kP0, 1e-5) << m;
    }
    const double top = r.front()[ValueAt(3)] * kRT, bottom = r.back()[ValueAt(1)];
    const double gasLost = kQG / kRT * (kP0 - top), waterOut = kQL * bottom;
    const double ends = K() * (kLength / kSteps) * (top / kH - (kP0 / kH - bottom));
    EXPECT_GT(gasLost, 0.8 * kQG / kRT * kP0) << "most of the SO2 is taken";
    EXPECT_NEAR(gasLost - waterOut, ends, 1e-5 * gasLost);
}

}  // namespace
