#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "models/gasliquid/packed_column.h"
#include "models/model_test_support.h"
#include "run/model_table.h"
#include "run/run_dispatch.h"

namespace {

using rf::Tagged;
using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// Soluble gas A (component 1, "V") into a solvent S (component 2, 3 lbmol/ft3), 77 F:
// a column of 1 ft2 (3.142 x 1.128^2 / 4) and 10 ft.
constexpr double kHenry = 500, kP0 = 14.7, kQL = 20, kQG = 300, kKL = 1, kArea = 3, kLength = 10;

rf::CaseData Column(const ScratchDir& dir, int flowDirection, float steps) {
    rf::CaseData c = rftest::NewCaseOf(5, 2);
    c.ResultsDir = dir.str();
    c.FlowDirection = Tagged(flowDirection);
    c.DataType = Tagged(1);
    c.EnergyModel = rf::kIsothermal;
    c.FlowModel = 1;
    c.Nc = 2;
    c.NR = 0;
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    for (int j = 3; j <= 12; ++j) c.PhaseCode(j) = "";
    c.MolWeight(1) = 64;
    c.MolWeight(2) = 18;
    c.FeedConc(1, 0) = 0;
    c.FeedConc(1, 1) = static_cast<float>(kP0);
    c.FeedConc(2, 0) = 3;
    c.HenryConst(1) = static_cast<float>(kHenry);
    c.MassTransCoeff(1) = static_cast<float>(kKL);
    c.KgCoeff(1) = 0.5f;
    c.MolDiff(1) = 7.6e-5f;
    c.MolDiff(2) = 5e-5f;
    c.InterfacialArea = Tagged(kArea);
    c.Inlet_temp = 77;
    c.Inlet_press = 14.7f;
    c.Reactor_dia = 1.128f;
    c.REactor_LENG = static_cast<float>(kLength);
    c.H = steps;
    c.GasFlowRate = static_cast<float>(kQG);
    c.LiquidFlowRate = Tagged(kQL);
    return c;
}

double CrossArea() { return static_cast<float>(3.142 * 1.128f * 1.128f / 4); }
double GasPerPsia() { return kQG / (10.73 * (77 + 459.7)); }  // lbmol/hr-psia
double Psia(double concentration, double T = 77) { return concentration * 10.73 * (T + 459.7); }

// First-order reaction A -> P in the liquid (P = component 3), keyed as given.
void AddFirstOrder(rf::CaseData& c, float k, int key) {
    c.Nc = 3;
    c.NR = 1;
    c.PhaseCode(3) = "L";
    c.MolWeight(3) = 64;
    c.STIO(1, 1) = -1;
    c.STIO(1, 3) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = static_cast<std::int16_t>(key);
    c.RK0(1) = k;
}

// ---- cocurrent ------------------------------------------------------------------------

// The implicit step of the cocurrent balances for A with first-order loss k, solved exactly:
//   A a kL (p/H - x) - A k x - QL (x - x1) / dz = 0,  -(QG/RT)(p - p1) / dz - A a kL (p/H - x) = 0.
void CocurrentStep(double x1, double p1, double dz, double k, double& x, double& p) {
    const double K = CrossArea() * kArea * kKL, F = GasPerPsia() / dz, Q = kQL / dz, R = CrossArea() * k;
    // From the gas balance p = (F p1 + K x) / (F + K / H); into the liquid balance:
    const double a11 = K / kHenry * K / (F + K / kHenry) - K - R - Q;
    const double b1 = -K / kHenry * F * p1 / (F + K / kHenry) - Q * x1;
    x = b1 / a11;
    p = (F * p1 + K * x) / (F + K / kHenry);
}

TEST(CocurrentColumn, EachPointSolvesItsBalances) {
    for (float k : {0.0f, 2.0f}) {
        ScratchDir dir;
        rf::CaseData c = Column(dir, 2, 10);
        if (k > 0) AddFirstOrder(c, k, -1);
        rf::RecordingMessages ui;
        rf::CocurrentColumnIsothermal(c, ui, rf::ModelRowFor(c));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        const int slots = c.NumPhaseSpecies.Int(), gasSlot = slots;
        const auto records = ReadRecords(dir.file("PACKBED"), slots);
        ASSERT_EQ(records.size(), 11u) << "the top and ten points";
        EXPECT_EQ(c.ResultRows, 10);
        EXPECT_EQ(records[0][ValueAt(1)], 0);
        EXPECT_NEAR(Psia(records[0][ValueAt(gasSlot)]), kP0, 1e-5);
        for (std::size_t i = 1; i < records.size(); ++i) {
            const auto &prev = records[i - 1], &r = records[i];
            EXPECT_NEAR(r[0], 1.0 * i, 1e-5);
            double x, p;
            CocurrentStep(prev[ValueAt(1)], Psia(prev[ValueAt(gasSlot)]), 1.0, k, x, p);
            // Converged by a test of 1e-6 of each unknown on half steps (the records hold 7 digits).
            EXPECT_NEAR(r[ValueAt(1)], x, 1e-5 * x) << "point " << i << " k " << k;
            EXPECT_NEAR(Psia(r[ValueAt(gasSlot)]), p, 1e-5 * p) << "point " << i << " k " << k;
            EXPECT_NEAR(r[ValueAt(2)], prev[ValueAt(2)], 1e-5 * prev[ValueAt(2)]) << "solvent";
        }
        // The gas is absorbed down the column.
        EXPECT_LT(Psia(records[10][ValueAt(gasSlot)]), 0.9 * kP0);
    }
}

TEST(CocurrentColumn, ReactionKeyedOnAProductRunsForward) {
    // A -> P keyed on A (Lm_R = -1) and on P (Lm_R = +3) is the same reaction; as first
    // written the second ran backwards and made A from nothing.
    auto run = [](int key, rf::KeySignRule rule, std::vector<std::string>& messages) {
        ScratchDir dir;
        rf::CaseData c = Column(dir, 2, 10);
        AddFirstOrder(c, 2, key);
        rf::RecordingMessages ui;
        rf::CocurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), rule);
        messages = ui.Texts();
        return ReadRecords(dir.file("PACKBED"), 4);
    };
    std::vector<std::string> messages;
    const auto onA = run(-1, rf::KeySignRule::Sound, messages);
    const auto onP = run(3, rf::KeySignRule::Sound, messages);
    EXPECT_EQ(messages, std::vector<std::string>{});
    ASSERT_EQ(onA.size(), 11u);
    EXPECT_EQ(onA, onP);
    EXPECT_GT(onA[10][ValueAt(3)], 0) << "P is formed";
    // As written P is used up from nothing: it turns negative at the first point, where the
    // relative test can never pass, and the run ends at the pass bound with the top alone.
    const auto written = run(3, rf::KeySignRule::AsWritten, messages);
    EXPECT_EQ(messages, std::vector<std::string>{rf::ColumnPassBoundMessage(rf::kColumnMaxPasses)});
    EXPECT_EQ(written.size(), 1u);
}

TEST(CocurrentColumn, NegativeStepCountEndsWithAMessage) {
    // H = -5: the step is -2 ft, so the position never reaches the length; as written the
    // march went on without end.  A liquid fed near saturation stays positive at a step.
    ScratchDir dir;
    rf::CaseData c = Column(dir, 2, -5);
    c.FeedConc(1, 0) = 0.02f;
    rf::RecordingMessages ui;
    rf::CocurrentColumnIsothermal(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{rf::kColumnStepTooSmallMessage});
    EXPECT_EQ(c.RunAborted, -1);
    const auto records = ReadRecords(dir.file("PACKBED"), 3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[1][0], -2, 1e-6);
}

TEST(CocurrentColumn, NonIsothermalWallHeatMatchesTheImplicitStep) {
    // No reaction, liquid heat capacity 1 BTU/lbm-F (Cp_j = MW_j), wall at 200 F: each point
    // solves rho QL Cpm (T - T1) = U A_ht dz (Ts - T), so T = (T1 + b Ts) / (1 + b).
    ScratchDir dir;
    rf::CaseData c = Column(dir, 2, 10);
    c.EnergyModel = rf::kNonIsothermal;
    c.CpCoeff(1, 1) = 64;
    c.CpCoeff(2, 1) = 18;
    c.rHO_l_ave = 62.4f;
    c.UCoeff = 20;
    c.HTArea = 3;
    c.SurrTemp = 200;
    rf::RecordingMessages ui;
    rf::CocurrentColumnNonIsothermal(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("PACKBED"), 3);
    ASSERT_EQ(records.size(), 11u);
    const double b = 20.0 * 3 * 1 / (62.4 * kQL * 1.0);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const double T1 = records[i - 1][1], T = (T1 + b * 200) / (1 + b);
        EXPECT_NEAR(records[i][1], T, 1e-5 * T) << i;
    }
    EXPECT_GT(records[10][1], 100) << "the liquid warms towards the wall";
}

// ---- countercurrent -------------------------------------------------------------------

// The countercurrent balances of A with first-order loss k solved as one linear system by
// hand (Gaussian elimination with partial pivoting).  Unknowns p_0..p_{H-1}, x_1..x_H.
struct Profile {
    std::vector<double> p, x;  // p[0..H] (p[H] the feed), x[0..H] (x[0] the feed)
};
Profile CountercurrentByHand(int H, double k, double dax = 0) {
    const double dz = kLength / H, A = CrossArea(), K = A * kArea * kKL, F = GasPerPsia() / dz;
    const int n = 2 * H;
    std::vector<std::vector<double>> M(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n + 1), 0));
    auto P = [&](int m) { return m; };               // column of p_m, m < H
    auto X = [&](int m) { return H + m - 1; };       // column of x_m, m >= 1
    for (int m = 0; m < H; ++m) {  // gas: -F (p_m - p_{m+1}) - K (p_m / H - x_m) = 0
        auto& row = M[static_cast<std::size_t>(m)];
        row[static_cast<std::size_t>(P(m))] += -F - K / kHenry;
        if (m + 1 < H) row[static_cast<std::size_t>(P(m + 1))] += F;
        else row[static_cast<std::size_t>(n)] -= F * kP0;
        if (m >= 1) row[static_cast<std::size_t>(X(m))] += K;
    }
    for (int m = 1; m <= H; ++m) {  // liquid: K (p/H - x) - A k x + A D (x - 2x1 + x2)/dz2 - QL (x - x1)/dz = 0
        auto& row = M[static_cast<std::size_t>(H + m - 1)];
        const double Q = kQL / dz, D = A * dax / (dz * dz);
        if (m < H) row[static_cast<std::size_t>(P(m))] += K / kHenry;
        else row[static_cast<std::size_t>(n)] -= K / kHenry * kP0;
        row[static_cast<std::size_t>(X(m))] += -K - A * k + D - Q;
        if (m - 1 >= 1) row[static_cast<std::size_t>(X(m - 1))] += -2 * D + Q;
        if (m - 2 >= 1) row[static_cast<std::size_t>(X(m - 2))] += D;
    }
    for (int col = 0; col < n; ++col) {
        int best = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(M[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]) >
                std::fabs(M[static_cast<std::size_t>(best)][static_cast<std::size_t>(col)]))
                best = r;
        std::swap(M[static_cast<std::size_t>(col)], M[static_cast<std::size_t>(best)]);
        for (int r = col + 1; r < n; ++r) {
            const double f = M[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] /
                             M[static_cast<std::size_t>(col)][static_cast<std::size_t>(col)];
            for (int j = col; j <= n; ++j)
                M[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] -= f * M[static_cast<std::size_t>(col)][static_cast<std::size_t>(j)];
        }
    }
    std::vector<double> s(static_cast<std::size_t>(n));
    for (int r = n - 1; r >= 0; --r) {
        double v = M[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)];
        for (int j = r + 1; j < n; ++j) v -= M[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] * s[static_cast<std::size_t>(j)];
        s[static_cast<std::size_t>(r)] = v / M[static_cast<std::size_t>(r)][static_cast<std::size_t>(r)];
    }
    Profile out;
    out.p.resize(static_cast<std::size_t>(H + 1));
    out.x.resize(static_cast<std::size_t>(H + 1));
    for (int m = 0; m < H; ++m) out.p[static_cast<std::size_t>(m)] = s[static_cast<std::size_t>(P(m))];
    out.p[static_cast<std::size_t>(H)] = kP0;
    out.x[0] = 0;
    for (int m = 1; m <= H; ++m) out.x[static_cast<std::size_t>(m)] = s[static_cast<std::size_t>(X(m))];
    return out;
}

TEST(CountercurrentColumn, LinearBalancesMatchTheSystemSolvedByHand) {
    struct Case {
        const char* what;
        float k;
        float dax;
    };
    const Case cases[] = {{"physical absorption", 0, 0}, {"first order, slow regime", 2, 0}, {"with dispersion", 2, 0.5f}};
    for (const Case& t : cases) {
        for (auto elimination : {rf::ColumnElimination::Dense, rf::ColumnElimination::Banded}) {
            ScratchDir dir;
            rf::CaseData c = Column(dir, 1, 20);
            if (t.k > 0) AddFirstOrder(c, t.k, -1);
            c.DispCoeff(1) = t.dax;
            c.DispCoeff(2) = t.dax;
            c.DispCoeff(3) = t.dax;
            rf::RecordingMessages ui;
            rf::CountercurrentOptions options;
            options.elimination = elimination;
            rf::CountercurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), options);
            EXPECT_EQ(ui.Texts(), std::vector<std::string>{}) << t.what;
            const int slots = c.NumPhaseSpecies.Int(), gasSlot = slots;
            const auto records = ReadRecords(dir.file("PACKBED"), slots);
            ASSERT_EQ(records.size(), 21u) << t.what;
            EXPECT_EQ(c.ResultRows, 20);
            const Profile exact = CountercurrentByHand(20, t.k, t.dax);
            for (int m = 0; m <= 20; ++m) {
                const auto& r = records[static_cast<std::size_t>(m)];
                EXPECT_NEAR(r[0], 0.5 * m, 1e-5);
                // The absolute test of 1e-6 on 0.4 steps leaves the liquid within a few 1e-6;
                // the liquid passes it first and stays, and the gas settles against that
                // liquid, off by up to the Henry constant times its error.
                EXPECT_NEAR(r[ValueAt(1)], exact.x[static_cast<std::size_t>(m)], 5e-6) << t.what << " node " << m;
                EXPECT_NEAR(Psia(r[ValueAt(gasSlot)]), exact.p[static_cast<std::size_t>(m)], kHenry * 5e-6)
                    << t.what << " node " << m;
                // The solvent: each node's share of the absolute test passes on down the column.
                EXPECT_NEAR(r[ValueAt(2)], 3, 2e-6 * (m + 1)) << "solvent, node " << m;
            }
            // Top: liquid feed beside the gas leaving; bottom: liquid leaving beside the gas feed.
            EXPECT_EQ(records[0][ValueAt(1)], 0);
            EXPECT_NEAR(Psia(records[20][ValueAt(gasSlot)]), kP0, 1e-5);
        }
    }
}

// A case of each kind for the comparison of the eliminations.
rf::CaseData ComparisonCase(const ScratchDir& dir, int kind) {
    rf::CaseData c = Column(dir, 1, 20);
    switch (kind) {
    case 0:  // physical absorption
        break;
    case 1:  // A + B -> P, fast enough for the film (Ha about 5), B fed in the liquid
        c.Nc = 4;
        c.NR = 1;
        c.PhaseCode(2) = "L";
        c.PhaseCode(3) = "L";
        c.PhaseCode(4) = "L";
        c.FeedConc(3, 0) = 0.5f;
        c.STIO(1, 1) = -1;
        c.STIO(1, 3) = -1;
        c.STIO(1, 4) = 1;
        c.order(1, 1) = 1;
        c.order(1, 3) = 1;
        c.Lm_R(1) = -1;
        c.RK0(1) = 2e5f;
        c.MolDiff(3) = 5e-5f;
        c.MassTransCoeff(1) = 0.5f;
        c.H = 30;
        break;
    case 2:  // first order with dispersion
        AddFirstOrder(c, 3, -1);
        c.DispCoeff(1) = c.DispCoeff(2) = c.DispCoeff(3) = 0.3f;
        break;
    case 3:  // exothermic first order with a cooled wall and the gas film
        AddFirstOrder(c, 2, -1);
        c.EnergyModel = rf::kNonIsothermal;
        c.HeatOfReaction(1) = -30000;
        c.ERK(1) = 8000;           // k = 2 per hour at 77 F
        c.RK0(1) = 3616;
        c.CpCoeff(1, 1) = 64;
        c.CpCoeff(2, 1) = 18;
        c.CpCoeff(3, 1) = 64;
        c.rHO_l_ave = 62.4f;
        c.UCoeff = 5;
        c.HTArea = 3;
        c.SurrTemp = 70;
        break;
    case 4:  // an entered enhancement factor
        AddFirstOrder(c, 2, -1);
        c.EnhFactor(1) = Tagged(1.8);
        break;
    default:
        break;
    }
    return c;
}

TEST(CountercurrentColumn, BandedEliminationMatchesTheDenseOne) {
    for (int kind = 0; kind <= 4; ++kind) {
        std::vector<std::vector<double>> results[2];
        int passes[2] = {0, 0};
        for (int e = 0; e < 2; ++e) {
            ScratchDir dir;
            rf::CaseData c = ComparisonCase(dir, kind);
            rf::RecordingMessages ui;
            rf::CountercurrentStats stats;
            rf::CountercurrentOptions options;
            options.elimination = e == 0 ? rf::ColumnElimination::Dense : rf::ColumnElimination::Banded;
            options.stats = &stats;
            if (c.EnergyModel == rf::kIsothermal) rf::CountercurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), options);
            else rf::CountercurrentColumnNonIsothermal(c, ui, rf::ModelRowFor(c), options);
            EXPECT_EQ(ui.Texts(), std::vector<std::string>{}) << "kind " << kind;
            EXPECT_FALSE(stats.denseAfterAll) << "kind " << kind;
            passes[e] = stats.passes;
            const int slots = c.EnergyModel == rf::kIsothermal ? c.NumPhaseSpecies.Int() : c.NumPhaseSpecies.Int() - 1;
            results[e] = ReadRecords(dir.file("PACKBED"), slots);
        }
        EXPECT_EQ(passes[0], passes[1]) << "kind " << kind;
        ASSERT_EQ(results[0].size(), results[1].size()) << "kind " << kind;
        ASSERT_FALSE(results[0].empty());
        for (std::size_t r = 0; r < results[0].size(); ++r) {
            for (std::size_t k = 0; k < results[0][r].size(); ++k) {
                const double a = results[0][r][k], b = results[1][r][k];
                EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(std::fabs(a), std::fabs(b)))
                    << "kind " << kind << " record " << r << " item " << k;
            }
        }
    }
}

TEST(CountercurrentColumn, NonIsothermalNodesCloseTheirEnergyBalances) {
    ScratchDir dir;
    rf::CaseData c = ComparisonCase(dir, 3);
    rf::RecordingMessages ui;
    rf::RunPackedColumn(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.NumPhaseSpecies.Int(), 5) << "the temperature counted as a slot";
    const auto records = ReadRecords(dir.file("PACKBED"), 4);  // one slot less than the count
    ASSERT_EQ(records.size(), 21u);
    EXPECT_EQ(records[0][1], 77);
    // Node by node: rho QL Cpm (T - T1) = U A_ht dz (Ts - T) + 3.14 (D/2)^2 dz k(T) x (-dH), with
    // Cpm = 1 BTU/lbm-F (every Cp_j = MW_j) and dH unchanged with T (the Cp terms cancel).
    const double dz = 0.5, area = 3.14 * 0.564 * 0.564;
    for (std::size_t m = 1; m < records.size(); ++m) {
        const double T = records[m][1], T1 = records[m - 1][1], x = records[m][ValueAt(1)];
        const double k = 3616 * std::exp(-8000 / (1.987 * (T + 460)));
        const double stored = 62.4 * kQL * (T - T1), supplied = 5 * 3 * dz * (70 - T) + area * dz * k * x * 30000;
        EXPECT_NEAR(stored, supplied, 0.5) << "node " << m;
    }
    // The heat of reaction outweighs the cool wall further down: the liquid leaves warmer.
    EXPECT_GT(records[20][1], 78);
}

TEST(PackedColumn, DispatchFollowsFlowDirectionAndEnergyModel) {
    ScratchDir dir;
    rf::CaseData c = Column(dir, 0, 5);
    rf::RecordingMessages ui;
    rf::RunPackedColumn(c, ui, rf::ModelRowFor(c));
    EXPECT_EQ(c.RunAborted, -1);
    ASSERT_EQ(ui.Texts().size(), 1u);
    for (int direction : {1, 2}) {
        rf::CaseData d = Column(dir, direction, 5);
        rf::RecordingMessages quiet;
        rf::RunPackedColumn(d, quiet, rf::ModelRowFor(d));
        EXPECT_EQ(quiet.Texts(), std::vector<std::string>{});
        EXPECT_EQ(d.ModelTag, "PACKBED");
        EXPECT_EQ(d.ResultRows, 5);
    }
}

TEST(PackedColumnRates, HeatOfReactionIsPerMoleOfTheKey) {
    // 2A -> P keyed on A: q counts A, so the Cp change of the reaction as written is spread
    // over A's two moles (as first written the correction was twice that).
    ScratchDir dir;
    rf::CaseData c = Column(dir, 2, 10);
    AddFirstOrder(c, 2, -1);
    c.STIO(1, 1) = -2;
    c.EnergyModel = rf::kNonAdiabatic;
    c.HeatOfReaction(1) = -9000;
    const float cp[4] = {0, 20, 18, 50};  // A, S, P: dCp = -2 x 20 + 50 = 10 per reaction
    for (int j = 1; j <= 3; ++j) c.CpCoeff(j, 1) = cp[j];
    rf::RecordingMessages ui;
    rf::ColumnData d = rf::ColumnSetUp(c, ui, rf::ModelRowFor(c), false);
    rf::ColumnEstimates(c, ui, d);
    d.energy = true;
    rf::NodeRates rates;
    rates.Size(d);
    const std::vector<double> x{0, 0.01, 3, 0}, p{0, 5};
    rf::EvaluateNode(c, d, {x, p, 268}, rates);
    EXPECT_NEAR(c.HeatOfReactionT(1), -9000 + 10.0 * (268 - 68) / 2, 1e-3);
    EXPECT_NEAR(rates.Qr, rates.q[1] * c.HeatOfReactionT(1), 1e-5 * std::abs(rates.Qr));
}

TEST(PackedColumnRates, NetRatesFollowTheKeySign) {
    // One point of A -> P with q = -k x: keyed on A or on P the rates agree; as written the
    // P-keyed reaction makes A.
    ScratchDir dir;
    for (int key : {-1, 3}) {
        for (auto rule : {rf::KeySignRule::Sound, rf::KeySignRule::AsWritten}) {
            rf::CaseData c = Column(dir, 2, 10);
            AddFirstOrder(c, 2, key);
            rf::RecordingMessages ui;
            rf::ColumnData d = rf::ColumnSetUp(c, ui, rf::ModelRowFor(c), false);
            rf::ColumnEstimates(c, ui, d);
            d.keyRule = rule;
            rf::NodeRates rates;
            rates.Size(d);
            const std::vector<double> x{0, 0.01, 3, 0}, p{0, 5};
            rf::EvaluateNode(c, d, {x, p, 77}, rates);
            const bool backwards = key > 0 && rule == rf::KeySignRule::AsWritten;
            EXPECT_NEAR(rates.q[1], -2 * 0.01, 1e-9);
            EXPECT_NEAR(rates.R[1], backwards ? 0.02 : -0.02, 1e-9) << key;
            EXPECT_NEAR(rates.R[3], backwards ? -0.02 : 0.02, 1e-9) << key;
        }
    }
}

}  // namespace

namespace {

TEST(CountercurrentColumnInput, NoSpeciesAndTooManyNodesEndCleanly) {
    {  // no species: a count outside its slots, refused before the column is set up
        ScratchDir dir;
        rf::CaseData c = Column(dir, 1, 4);
        c.Nc = 0;
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        EXPECT_EQ(outcome.runError, 0);
        EXPECT_TRUE(outcome.inputRefused);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{
                                  "Total No. of Species in Reaction Mixture = 0: a case holds 1 to 36 species."});
        EXPECT_FALSE(std::filesystem::exists(dir.file("PACKBED")));
    }
    {  // more nodes than the 16-bit record count can hold: refused with the overflow error
        ScratchDir dir;
        rf::CaseData c = Column(dir, 1, 40000);
        // Physical absorption written as a reaction of A with a zero rate constant, as a
        // run needs at least one reaction.
        c.NR = 1;
        c.STIO(1, 1) = -1;
        c.Lm_R(1) = -1;
        c.RK0(1) = 0;
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        EXPECT_EQ(outcome.runError, 6);
        EXPECT_TRUE(rftest::ReadText(dir.file("PACKBED")).empty());
    }
}

}  // namespace

namespace {

// ---- tall countercurrent columns -------------------------------------------------------

// The discrete balances of physical absorption (E = 1, no reaction, no dispersion) are linear:
//   gas m = 0..H-1     -F (p_m - p_{m+1}) - K (p_m / H - x_m) = 0,   F = QG / (RT dz)
//   liquid m = 1..H    K (p_m / H - x_m) - Q (x_m - x_{m-1}) = 0,     Q = QL / dz
// with x_0 = 0 (the liquid feed) and p_H the gas feed.  Marching down from a trial top gas
// p_0 gives p_H as a linear function of p_0; two trials fix it (superposition), and the
// march with the right p_0 is the exact discrete solution, O(H).
Profile TallColumnBySuperposition(int H) {
    const double dz = kLength / H, K = CrossArea() * kArea * kKL, F = GasPerPsia() / dz, Q = kQL / dz;
    auto march = [&](double p0, Profile& out) {
        out.p.assign(static_cast<std::size_t>(H + 1), 0);
        out.x.assign(static_cast<std::size_t>(H + 1), 0);
        out.p[0] = p0;
        for (int m = 0; m < H; ++m) {
            const auto i = static_cast<std::size_t>(m);
            out.p[i + 1] = out.p[i] + K / F * (out.p[i] / kHenry - out.x[i]);
            out.x[i + 1] = (K * out.p[i + 1] / kHenry + Q * out.x[i]) / (K + Q);
        }
        return out.p[static_cast<std::size_t>(H)];
    };
    Profile trial;
    const double a = march(0, trial), b = march(1, trial) - a;
    Profile exact;
    march((kP0 - a) / b, exact);
    return exact;
}

// The continuous column (Kremser): with phi = p / H - x, dphi/dz = lambda phi,
// lambda = K (1 / (H G) - 1 / QL) per ft, so the gas leaving the top is
//   p(0) = P0 / (1 + K (e^(lambda L) - 1) / (lambda G H)).
double KremserTopGas() {
    const double K = CrossArea() * kArea * kKL, G = GasPerPsia();
    const double lambda = K * (1 / (kHenry * G) - 1 / kQL);
    return kP0 / (1 + K * (std::exp(lambda * kLength) - 1) / (lambda * G * kHenry));
}

struct TallRun {
    std::vector<std::vector<double>> records;
    std::vector<std::string> messages;
};

TallRun RunTall(int H, const rf::CountercurrentOptions& options) {
    ScratchDir dir;
    rf::CaseData c = Column(dir, 1, static_cast<float>(H));
    rf::RecordingMessages ui;
    rf::CountercurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), options);
    return {ReadRecords(dir.file("PACKBED"), c.NumPhaseSpecies.Int()), ui.Texts()};
}

// Largest difference of the gas (psia) and the dissolved gas (lbmol/ft3, scaled to the
// liquid that would be saturated by the feed gas) from the exact discrete profile.
double LargestRelativeError(const TallRun& run, const Profile& exact, int H) {
    double worst = 0;
    const double xScale = kP0 / kHenry;
    for (int m = 0; m <= H; ++m) {
        const auto& r = run.records[static_cast<std::size_t>(m)];
        worst = std::max(worst, std::fabs(Psia(r[ValueAt(3)]) - exact.p[static_cast<std::size_t>(m)]) / kP0);
        worst = std::max(worst, std::fabs(r[ValueAt(1)] - exact.x[static_cast<std::size_t>(m)]) / xScale);
    }
    return worst;
}

TEST(CountercurrentColumn, TallColumnsMatchTheExactDiscreteSolution) {
    double previousKremserGap = 1;
    for (int H : {150, 300, 2000}) {
        const TallRun run = RunTall(H, {});
        EXPECT_EQ(run.messages, std::vector<std::string>{}) << H;
        ASSERT_EQ(run.records.size(), static_cast<std::size_t>(H + 1)) << H;
        const Profile exact = TallColumnBySuperposition(H);
        EXPECT_LT(LargestRelativeError(run, exact, H), 1e-4) << H;
        // The mole balance over the column: what the gas loses the liquid carries out, but
        // for the difference of the node-0 flux (in the gas balances only) and the node-H
        // flux (in the liquid balances only), K dz (phi_0 - phi_H), which vanishes with dz.
        const auto &top = run.records.front(), &bottom = run.records.back();
        const double gasLost = GasPerPsia() * (kP0 - Psia(top[ValueAt(3)]));
        const double liquidOut = kQL * bottom[ValueAt(1)];
        const double K = CrossArea() * kArea * kKL, dz = kLength / H;
        const double ends = K * dz * (Psia(top[ValueAt(3)]) / kHenry - 0 - (kP0 / kHenry - bottom[ValueAt(1)]));
        EXPECT_NEAR(gasLost - liquidOut, ends, 2e-5 * gasLost) << H;
        EXPECT_NEAR(liquidOut, gasLost, 0.5 / H * gasLost) << H;
        // The upwind differences approach the continuous column as the step shrinks.
        const double gap = std::fabs(Psia(run.records.front()[ValueAt(3)]) - KremserTopGas()) / KremserTopGas();
        EXPECT_LT(gap, previousKremserGap) << H;
        previousKremserGap = gap;
    }
    EXPECT_LT(previousKremserGap, 2e-3) << "2000 steps";
}

// As first built (rates and fluxes stored in 32 bits, the start profile 0.49^n without a
// floor, no confirming pass, no check of the balances at the end) the tall columns end as
// "converged" far from the solution of their own balances, with no message.
TEST(CountercurrentColumn, LiteralFormIsFarFromTheExactDiscreteSolution) {
    rf::CountercurrentOptions literal;
    literal.wideRates = false;
    literal.confirmingPass = false;
    literal.checkResidual = false;
    literal.startFloor = 0;
    for (int H : {150, 200}) {
        const TallRun run = RunTall(H, literal);
        ASSERT_EQ(run.records.size(), static_cast<std::size_t>(H + 1)) << H;
        EXPECT_EQ(run.messages, std::vector<std::string>{}) << H;
        EXPECT_GT(LargestRelativeError(run, TallColumnBySuperposition(H), H), 1e-2) << H;
    }
    // What decides it is the pass that re-checks frozen unknowns: the 0.49^n start freezes the
    // upper gas nodes at once on the absolute test.  Without that pass alone the error is
    // still above 1e-4; with it, the 32-bit stores and the unfloored start stay below.
    rf::CountercurrentOptions noConfirm;
    noConfirm.confirmingPass = false;
    noConfirm.checkResidual = false;
    rf::CountercurrentOptions narrowUnfloored;
    narrowUnfloored.wideRates = false;
    narrowUnfloored.startFloor = 0;
    for (int H : {150, 200}) {
        EXPECT_GT(LargestRelativeError(RunTall(H, noConfirm), TallColumnBySuperposition(H), H), 1e-4) << H;
        EXPECT_LT(LargestRelativeError(RunTall(H, narrowUnfloored), TallColumnBySuperposition(H), H), 1e-4) << H;
    }
    // The check of the balances at the end catches such a solve: a message, no profile.
    rf::CountercurrentOptions checked = literal;
    checked.checkResidual = true;
    const TallRun run = RunTall(150, checked);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].find("The column balances did not reach their tolerance"), std::string::npos)
        << run.messages[0];
    EXPECT_TRUE(run.records.empty());
}

}  // namespace

namespace {

// From about 1050 nodes the unfloored start 0.49^n leaves the range of double near the top
// and the first pass fails with a run-time error; floored at 1e-6 of the feed it solves.
TEST(CountercurrentColumn, StartProfileIsFlooredAboveUnderflow) {
    rf::CountercurrentOptions unfloored;
    unfloored.startFloor = 0;
    ScratchDir dir;
    rf::CaseData c = Column(dir, 1, 1100);
    rf::RecordingMessages ui;
    EXPECT_THROW(rf::CountercurrentColumnIsothermal(c, ui, rf::ModelRowFor(c), unfloored), rf::RunError);
    const TallRun run = RunTall(1100, {});
    EXPECT_EQ(run.messages, std::vector<std::string>{});
    EXPECT_LT(LargestRelativeError(run, TallColumnBySuperposition(1100), 1100), 1e-4);
}

}  // namespace

namespace {

// A column whose liquid stands (no liquid flow) and holds a solvent no reaction touches (the
// fixture: SO2 absorbed and reacting to a product in water that does not move): the
// solvent's unknown changes no balance, so the Newton step has no pivot.  The run stops with
// a message (as first written it ended silently and counted as completed).
TEST(PackedColumn, NoPivotStopsTheRunWithAMessage) {
    struct Case {
        int flowDirection;
        std::string message;
        std::size_t records;  // the cocurrent march keeps the top; the countercurrent has none
    };
    const Case cases[] = {
        {2, rf::ColumnNoPivotMessage("z = 1 ft"), 1},
        {1, rf::ColumnNoPivotMessage("the whole column"), 0},
    };
    for (const Case& k : cases) {
        ScratchDir dir;
        rf::CaseData c;
        rf::SetStartupValues(c);
        rf::ReadCaseText(c, rftest::ReadText(std::string(RF_FIXTURES_DIR) + "/cases/packed_column_standing_liquid.REC"));
        c.ResultsDir = dir.str();
        c.FlowDirection = Tagged(k.flowDirection);
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        EXPECT_EQ(outcome.Texts(), std::vector<std::string>{k.message}) << k.flowDirection;
        EXPECT_STREQ(outcome.Word(), "stopped") << k.flowDirection;
        EXPECT_EQ(outcome.stopReason, k.message);
        EXPECT_EQ(ReadRecords(dir.file("PACKBED"), 4).size(), k.records) << k.flowDirection;
    }
}

// An unfed product of a reaction whose rate is zero stays at zero down the column.
TEST(CocurrentColumn, UnfedProductOfAStillReactionStaysAtZero) {
    ScratchDir dir;
    rf::CaseData c = Column(dir, 2, 10);
    AddFirstOrder(c, 0, -1);
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_EQ(outcome.Texts(), std::vector<std::string>{});
    EXPECT_STREQ(outcome.Word(), "completed");
    const auto records = ReadRecords(dir.file("PACKBED"), 4);
    ASSERT_EQ(records.size(), 11u);
    for (const auto& r : records) EXPECT_EQ(r[ValueAt(3)], 0) << "P at " << r[0];
    // The gas is still absorbed (slot 4, the gas of A).
    EXPECT_LT(records.back()[ValueAt(4)], 0.9 * records.front()[ValueAt(4)]);
    EXPECT_GT(records.back()[ValueAt(1)], 0);
}

}  // namespace
