#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/common/catalytic_balances.h"
#include "models/model_test_support.h"
#include "numeric/checked.h"

namespace {

using rf::CaseData;
using rf::NewtonStats;
using rf::NewtonWorkspace;
using rf::SolveStatus;

constexpr double kRho = 40;  // lbm catalyst per ft3 of bed, a stand-in for the bulk density

// Film transfer to a catalyst surface balanced by the surface reactions:
//   Residual(j) = km(j) (C1(j) - X(j)) + R_net(j) rho
// with X = CTT(j, 2, 2) the surface and C1 = CTT(j, 2, 1) the bulk value.  Logs the order
// of its hooks.
class SurfaceFilm : public rf::CatalyticBalances {
public:
    SurfaceFilm(CaseData& c, rf::Messages& ui, int n)
        : CatalyticBalances(c, ui, rf::KineticsPointFor(rf::RateForm::Catalytic)), n_(n) {}

    std::vector<std::string> events;
    std::vector<float> km = std::vector<float>(10, 0.0f);
    bool identicalResiduals = false;  // every residual the first one: a singular system
    float firstIterate = -1;           // X(1) at the priming evaluation
    int partPressMismatches = 0;       // PartPress(k) out of step with X(k) before an evaluation

private:
    int UnknownCount() const override { return n_; }
    void SetInitialIterate() override {
        events.push_back("initial");
        for (int j = 1; j <= n_; ++j) c.CTT(j, 2, 2) = rf::F32(0.9 * c.CTT(j, 2, 1));
    }
    void BeforeSolve() override { events.push_back("before solve"); }
    void BeforeKinetics() override {
        events.push_back("kinetics");
        if (firstIterate < 0) {
            firstIterate = c.CTT(1, 2, 2);
            return;
        }
        if (c.DataType.Num() != 2) return;
        for (int k = 1; k <= n_; ++k)
            if (c.PartPress(k).Num() != static_cast<double>(c.CTT(k, 2, 2)) * 10.73 * (c.T(1) + 460.0))
                ++partPressMismatches;
    }
    void ComputeEffectivenessFactors() override {
        events.push_back(c.RR(1) == -999.0f ? "effectiveness before rates" : "effectiveness after rates");
    }
    void ComputeResiduals() override {
        events.push_back("residuals");
        for (int j = 1; j <= n_; ++j) {
            const int from = identicalResiduals ? 1 : j;
            c.Residual(j) = rf::F32(static_cast<double>(km[static_cast<std::size_t>(from)]) *
                                        (static_cast<double>(c.CTT(from, 2, 1)) - c.CTT(from, 2, 2)) +
                                    static_cast<double>(c.R_net(from)) * kRho);
        }
    }
    void FinishSolve() override { events.push_back("finish"); }

    int n_;
};

// Gas fixed bed, one first-order surface reaction A -> B (k per lbm catalyst), inert C.
CaseData FirstOrderBed(float k) {
    CaseData c = rftest::NewCaseOf(3, 1);
    rftest::SetFirstOrderAtoB(c, k, 0);
    c.Nc = 3;
    c.EffFactor(1) = 1;
    c.RR(1) = -999;  // marks rates not yet computed
    c.T(1) = 700;
    c.RateTemp = 700;
    return c;
}

int Count(const std::vector<std::string>& events, const std::string& what) {
    int n = 0;
    for (const auto& e : events) n += e == what ? 1 : 0;
    return n;
}

struct FilmCase {
    float kmA, kmB, k, bulkA, bulkB;
};

TEST(CatalyticBalances, FirstOrderSurfaceReachesTheAnalyticSurfaceConcentrations) {
    const FilmCase cases[] = {
        {2.0f, 1.5f, 0.01f, 0.02f, 0.001f},
        {0.2f, 0.3f, 0.05f, 0.5f, 0.1f},
        {50.0f, 40.0f, 0.002f, 0.004f, 0.004f},
    };
    for (const auto& fc : cases) {
        SCOPED_TRACE(::testing::Message() << "kmA " << fc.kmA << " k " << fc.k);
        CaseData c = FirstOrderBed(fc.k);
        c.CTT(1, 2, 1) = fc.bulkA;
        c.CTT(2, 2, 1) = fc.bulkB;
        rf::RecordingMessages ui;
        SurfaceFilm film(c, ui, 2);
        film.km[1] = fc.kmA;
        film.km[2] = fc.kmB;
        NewtonWorkspace ws;
        NewtonStats stats;
        ASSERT_EQ(rf::SolveCatalyticBalances(film, ws, stats), SolveStatus::Converged);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        // kmA (CbA - CsA) = k rho CsA;  kmB (CbB - CsB) = -k rho CsA.
        const double kr = static_cast<double>(fc.k) * kRho;
        const double csA = fc.kmA * static_cast<double>(fc.bulkA) / (fc.kmA + kr);
        const double csB = fc.bulkB + kr * csA / fc.kmB;
        EXPECT_NEAR(c.CTT(1, 2, 2), csA, 0.001 * csA);
        EXPECT_NEAR(c.CTT(2, 2, 2), csB, 0.001 * csB);
        // The rates are those of the last evaluation, taken before the last damped step,
        // which moves no unknown by more than the relative tolerance.
        EXPECT_NEAR(c.RR(1), fc.k * static_cast<double>(c.CTT(1, 2, 2)), 1e-3 * c.RR(1));
        EXPECT_FLOAT_EQ(c.R_net(1), -c.RR(1));
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(c.CTT(k, 2, 3), c.CTT(k, 2, 2)) << "the last new iterate is the solution";
        EXPECT_FLOAT_EQ(c.CTT(1, 2, 1), fc.bulkA) << "the bulk row is the caller's";
        // The priming evaluation plus 2 x (unfrozen unknowns) + 1 per pass.
        EXPECT_EQ(Count(film.events, "residuals"), stats.residualEvaluations);
        EXPECT_GE(stats.residualEvaluations, 1 + 5 * 1 + 3 * (stats.iterations - 1));
        EXPECT_LE(stats.residualEvaluations, 1 + 5 * stats.iterations);
    }
}

TEST(CatalyticBalances, HooksRunInTheirPlaces) {
    CaseData c = FirstOrderBed(0.01f);
    c.CTT(1, 2, 1) = 0.02f;
    c.CTT(2, 2, 1) = 0.001f;
    rf::RecordingMessages ui;
    SurfaceFilm film(c, ui, 2);
    film.km[1] = 2;
    film.km[2] = 1.5f;
    NewtonWorkspace ws;
    NewtonStats stats;
    ASSERT_EQ(rf::SolveCatalyticBalances(film, ws, stats), SolveStatus::Converged);
    const auto& e = film.events;
    ASSERT_GE(e.size(), 6u);
    const std::vector<std::string> start = {"initial", "before solve", "kinetics", "effectiveness before rates",
                                            "residuals", "kinetics"};
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 6), start) << "priming: effectiveness before the rates";
    EXPECT_EQ(e[6], "effectiveness after rates");
    EXPECT_EQ(e.back(), "finish");
    EXPECT_EQ(Count(e, "finish"), 1);
    EXPECT_EQ(Count(e, "effectiveness before rates"), 1);
    EXPECT_EQ(Count(e, "effectiveness after rates"), stats.residualEvaluations - 1);
    EXPECT_EQ(Count(e, "kinetics"), stats.residualEvaluations);
}

TEST(CatalyticBalances, PartialPressuresStartFromNineTenthsAndStayInStep) {
    // With partial pressures the rate reads p = X 10.73 (T + 460) in atm:
    //   km (Cb - Cs) = k rho Cs RT / 14.7.
    CaseData c = FirstOrderBed(0.0005f);
    c.DataType = rf::Tagged(2);
    const double rt = 10.73 * (700 + 460.0);
    const double pA = 30, pB = 2;  // psia in the bulk
    c.PartPress(1) = rf::Tagged(pA);
    c.PartPress(2) = rf::Tagged(pB);
    c.CTT(1, 2, 1) = static_cast<float>(pA / rt);
    c.CTT(2, 2, 1) = static_cast<float>(pB / rt);
    rf::RecordingMessages ui;
    SurfaceFilm film(c, ui, 2);
    film.km[1] = 0.8f;
    film.km[2] = 0.6f;
    NewtonWorkspace ws;
    NewtonStats stats;
    ASSERT_EQ(rf::SolveCatalyticBalances(film, ws, stats), SolveStatus::Converged);
    EXPECT_EQ(film.firstIterate, static_cast<float>(0.9 * pA / rt)) << "not 0.9 x the bulk concentration of the model";
    EXPECT_EQ(film.partPressMismatches, 0);
    const double cb = static_cast<double>(c.CTT(1, 2, 1));
    const double kr = 0.0005 * kRho * rt / 14.7;
    const double csA = 0.8 * cb / (0.8 + kr);
    EXPECT_NEAR(c.CTT(1, 2, 2), csA, 0.001 * csA);
    EXPECT_DOUBLE_EQ(c.PartPress(1).Num(), static_cast<double>(c.CTT(1, 2, 2)) * rt);
    EXPECT_LT(c.PartPress(1).Num(), pA) << "the surface lies below the bulk";
}

TEST(CatalyticBalances, IdenticalBalancesHaveNoUniqueSolution) {
    CaseData c = FirstOrderBed(0.01f);
    c.CTT(1, 2, 1) = 0.02f;
    rf::RecordingMessages ui;
    SurfaceFilm film(c, ui, 2);
    film.km[1] = 2;
    film.identicalResiduals = true;
    NewtonWorkspace ws;
    NewtonStats stats;
    EXPECT_EQ(rf::SolveCatalyticBalances(film, ws, stats), SolveStatus::Singular);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"NO UNIQUE SOLUTION"});
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].icon, rf::MessageIcon::None);
    EXPECT_EQ(Count(film.events, "finish"), 0);
    EXPECT_EQ(c.RunAborted, 0) << "the caller carries on with the last rates";
}

TEST(CatalyticBalances, RefusedStoichiometryStopsAtThePrimingEvaluation) {
    CaseData c = FirstOrderBed(0.01f);
    c.Lm_R(1) = 3;  // the inert is not in the reaction
    c.CTT(1, 2, 1) = 0.02f;
    rf::RecordingMessages ui;
    SurfaceFilm film(c, ui, 2);
    NewtonWorkspace ws;
    NewtonStats stats;
    EXPECT_EQ(rf::SolveCatalyticBalances(film, ws, stats), SolveStatus::Stopped);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(stats.residualEvaluations, 1);
    EXPECT_EQ(Count(film.events, "residuals"), 0);
    EXPECT_EQ(Count(film.events, "finish"), 0);
}

TEST(CatalyticBalances, AnUnfedInertConvergesAndTheRelativeTestAloneMeetsThePassBound) {
    // The inert C has no bulk concentration: its surface value is 0 and stays 0.  The
    // absolute floor of the test accepts it; the relative test alone never does, and such a
    // solve runs into the pass bound, whose message stops the model.
    struct Row {
        double absoluteTolerance;
        int bound;
    };
    for (const Row row : {Row{1e-30, 0}, Row{0, 25}, Row{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "floor " << row.absoluteTolerance << " bound " << row.bound);
        CaseData c = FirstOrderBed(0.01f);
        c.CTT(1, 2, 1) = 0.02f;
        c.CTT(2, 2, 1) = 0.001f;
        c.CTT(3, 2, 1) = 0;
        rf::RecordingMessages ui;
        SurfaceFilm film(c, ui, 3);
        film.km[1] = 2;
        film.km[2] = 1.5f;
        film.km[3] = 1;
        NewtonWorkspace ws;
        NewtonStats stats;
        rf::DampedPassOptions options;
        options.absoluteTolerance = row.absoluteTolerance;
        if (row.bound != 0) options.maxPasses = row.bound;
        const int passes = options.maxPasses;
        const SolveStatus status = rf::SolveCatalyticBalances(film, ws, stats, options);
        EXPECT_EQ(c.CTT(3, 2, 2), 0.0f);
        if (row.absoluteTolerance > 0) {
            EXPECT_EQ(status, SolveStatus::Converged);
            EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
            EXPECT_EQ(Count(film.events, "finish"), 1);
            // kmA (CbA - CsA) = k rho CsA
            const double kr = 0.01 * kRho;
            EXPECT_NEAR(c.CTT(1, 2, 2), 2 * 0.02 / (2 + kr), 0.002 * 0.02);
            continue;
        }
        EXPECT_EQ(status, SolveStatus::IterationLimit);
        EXPECT_EQ(stats.iterations, passes);
        ASSERT_EQ(ui.Texts(), std::vector<std::string>{rf::PassBoundMessage(passes)});
        EXPECT_NE(ui.Texts()[0].find(std::to_string(passes)), std::string::npos);
        EXPECT_EQ(c.RunAborted, -1) << "the model stops at its next test";
        EXPECT_EQ(Count(film.events, "finish"), 0);
    }
    EXPECT_GE(rf::DampedPassOptions{}.maxPasses, 1000);
}

TEST(CatalyticBalances, NoUnknownsOnlyEvaluatesTheRates) {
    CaseData c = FirstOrderBed(0.01f);
    c.CTT(1, 2, 2) = 0.004f;  // whatever row 2 holds
    rf::RecordingMessages ui;
    SurfaceFilm film(c, ui, 0);
    NewtonWorkspace ws;
    NewtonStats stats;
    EXPECT_EQ(rf::SolveCatalyticBalances(film, ws, stats), SolveStatus::Converged);
    EXPECT_EQ(stats.residualEvaluations, 2);
    EXPECT_FLOAT_EQ(c.RR(1), 0.01f * 0.004f);
    EXPECT_EQ(Count(film.events, "finish"), 1);
}

}  // namespace
