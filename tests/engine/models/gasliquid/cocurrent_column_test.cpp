// The cocurrent packed column against answers it does not compute itself: the exact solution
// of each point's balances, the phase balance over the column, and the closed form of pure
// absorption with a linear Henry's law.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "models/gasliquid/packed_column.h"
#include "models/model_test_support.h"
#include "run/model_table.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// The cocurrent column of SO2 into water (a fixture): SO2 (the one component, "V") absorbed from 3000 ft3/hr of gas at
// 0.735 psia into 100 ft3/hr of water, Henry 190 ft3 psia/lbmol, kL 1 ft/hr, a 30 ft2/ft3,
// a column of 1.128 ft and 10 ft, no reaction, no dispersion.
rf::CaseData CocurrentExample(const ScratchDir& dir, float steps) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    std::ifstream in(std::string(RF_FIXTURES_DIR) + "/cases/packed_column_so2_into_water_cocurrent.REC", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    rf::ReadCaseText(c, text.str());
    c.ResultsDir = dir.str();
    c.RunAborted = 0;
    c.H = steps;
    return c;
}

// The column's numbers as the model takes them (32-bit where the case holds them).
struct ColumnNumbers {
    double A, K, G, QL, H, x0, p0, dz;
};

ColumnNumbers NumbersOf(const rf::CaseData& c) {
    ColumnNumbers n{};
    n.A = static_cast<float>(3.142 * c.Reactor_dia * c.Reactor_dia / 4);
    n.K = n.A * c.InterfacialArea.Num() * c.MassTransCoeff(1);  // A a kL, ft2/hr... per ft of column
    n.G = c.GasFlowRate / (10.73 * (c.Inlet_temp + 459.7));      // lbmol/hr per psia
    n.QL = c.LiquidFlowRate.Num();
    n.H = c.HenryConst(1);
    n.x0 = c.FeedConc(1, 0);
    n.p0 = c.FeedConc(1, 1);
    n.dz = static_cast<float>(c.REactor_LENG / c.H);
    return n;
}

// Exact solution of one point's balances, linear in the point's x and p:
//   liquid  K (p/H - x) - QL (x - x1) / dz = 0,   gas  -G (p - p1) / dz - K (p/H - x) = 0.
void ExactPoint(const ColumnNumbers& n, double x1, double p1, double& x, double& p) {
    const double l = n.QL / n.dz, g = n.G / n.dz;
    // From the gas balance p = (g p1 + K x) / (g + K/H); into the liquid balance.
    const double a = n.K / n.H * n.K / (g + n.K / n.H) - n.K - l;
    const double b = -n.K / n.H * g * p1 / (g + n.K / n.H) - l * x1;
    x = b / a;
    p = (g * p1 + n.K * x) / (g + n.K / n.H);
}

struct ColumnRun {
    std::vector<double> x, p;  // top (feed) first, psia for the gas
    std::vector<std::string> messages;
};

ColumnRun RunColumn(float steps, double pointTolerance, ColumnNumbers* numbers = nullptr) {
    ScratchDir dir;
    rf::CaseData c = CocurrentExample(dir, steps);
    rf::RecordingMessages ui;
    rf::CocurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), rf::KeySignRule::Sound, pointTolerance);
    if (numbers) *numbers = NumbersOf(c);
    ColumnRun run;
    run.messages = ui.Texts();
    for (const auto& r : ReadRecords(dir.file("PACKBED"), 2)) {
        run.x.push_back(r[ValueAt(1)]);
        run.p.push_back(r[ValueAt(2)] * 10.73 * (r[1] + 459.7));
    }
    return run;
}

class CocurrentPointSolutions : public ::testing::TestWithParam<int> {};

// Each point is solved to 1e-6 of its unknowns, and the next point starts from it, so the
// march holds the exact point solutions to within (points x 1e-6): the outlet is theirs, and
// what leaves the gas is what the liquid takes up.  The 1 % test first written stops each
// point well short of its root (its start guesses are 10 % low), and the shortfall adds up
// point after point.  (The position is a 32-bit sum of the step: when it falls just short of
// the length one more point is solved, as with H = 50.)
TEST_P(CocurrentPointSolutions, OutletAndPhaseBalanceFollowTheExactPoints) {
    const int steps = GetParam();
    ColumnNumbers n;
    const ColumnRun run = RunColumn(static_cast<float>(steps), rf::kCocurrentPointTolerance, &n);
    EXPECT_EQ(run.messages, std::vector<std::string>{});
    const std::size_t points = run.x.size() - 1;
    ASSERT_GE(points, static_cast<std::size_t>(steps));
    ASSERT_LE(points, static_cast<std::size_t>(steps + 1));

    double x = n.x0, p = n.p0;
    for (std::size_t i = 1; i <= points; ++i) {
        ExactPoint(n, x, p, x, p);
        const double tolerance = 1e-6 * static_cast<double>(i) + 1e-5;
        EXPECT_NEAR(run.x[i], x, tolerance * x) << "point " << i;
        EXPECT_NEAR(run.p[i], p, tolerance * p) << "point " << i;
    }
    const double accumulated = 1e-6 * static_cast<double>(points) + 1e-5;
    const double gasLost = n.G * (n.p0 - run.p.back()), liquidGained = n.QL * (run.x.back() - n.x0);
    EXPECT_NEAR(liquidGained, gasLost, 2 * accumulated * gasLost);

    // The test as first written.
    const ColumnRun onePercent = RunColumn(static_cast<float>(steps), rf::kCocurrentPointToleranceAsWritten);
    ASSERT_EQ(onePercent.x.size(), run.x.size());
    const double lost = n.G * (n.p0 - onePercent.p.back()), gained = n.QL * (onePercent.x.back() - n.x0);
    EXPECT_GT(std::fabs(onePercent.x.back() - x), 0.05 * x) << "outlet off the exact point solutions";
    EXPECT_GT(std::fabs(gained - lost), 0.05 * lost) << "phase balance open";
}

INSTANTIATE_TEST_SUITE_P(Steps, CocurrentPointSolutions, ::testing::Values(50, 200));

// Pure absorption (no reaction, no enhancement entered: E = 1) with a linear Henry's law.
// Adding the point balances, the driving force y = p/H - x falls by 1 / (1 + K' dz) per point,
// K' = A a kL (1/QL + 1/(G H)), towards equilibrium with the gas and liquid in mass balance
// (QL x + G p = QL x0 + G p0, p = H x); as the steps shrink it tends to the exponential
// approach y0 exp(-K' z) of the continuous column, whose outlet liquid is
//   x(L) = x0 + (A a kL / QL) y0 (1 - exp(-K' L)) / K'.
TEST(CocurrentColumn, PureAbsorptionApproachesEquilibriumExponentially) {
    double previousGap = 1;
    for (int steps : {10, 50, 200}) {
        ColumnNumbers n;
        const ColumnRun run = RunColumn(static_cast<float>(steps), rf::kCocurrentPointTolerance, &n);
        EXPECT_EQ(run.messages, std::vector<std::string>{});
        ASSERT_GE(run.x.size(), static_cast<std::size_t>(steps + 1));
        const double Kp = n.K * (1 / n.QL + 1 / (n.G * n.H)), y0 = n.p0 / n.H - n.x0;
        const std::size_t points = run.x.size() - 1;
        for (std::size_t i = 1; i <= points; ++i) {
            const double y = run.p[i] / n.H - run.x[i];
            EXPECT_NEAR(y, y0 / std::pow(1 + Kp * n.dz, static_cast<double>(i)), 1e-4 * y0)
                << steps << " steps, point " << i;
        }
        const double L = n.dz * static_cast<double>(points);
        const double continuous = n.x0 + n.K / n.QL * y0 * (1 - std::exp(-Kp * L)) / Kp;
        const double gap = std::fabs(run.x.back() - continuous) / continuous;
        EXPECT_LT(gap, previousGap) << steps << " steps nearer the continuous column";
        EXPECT_LT(gap, 2 * Kp * n.dz) << steps << " steps: first order in the step";
        previousGap = gap;
        // Equilibrium (the far end of a long column) is the mass balance with p = H x.
        const double xEq = (n.QL * n.x0 + n.G * n.p0) / (n.QL + n.G * n.H);
        EXPECT_LT(run.x.back(), xEq);
        EXPECT_GT(run.x.back(), 0.95 * xEq);
    }
    EXPECT_LT(previousGap, 0.01);
}

}  // namespace
