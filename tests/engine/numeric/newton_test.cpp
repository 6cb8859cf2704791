#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "numeric/newton.h"
#include "numeric/run_error.h"

namespace {

using rf::DampedPassOptions;
using rf::NewtonOptions;
using rf::NewtonStats;
using rf::NewtonWorkspace;
using rf::ResidualStatus;
using rf::ResidualVector;
using rf::SolveStatus;

// A problem given by a residual function of the unknowns, stored as 32-bit values.  It
// logs every store so that the tests can see which unknowns a solver perturbs.
class FunctionProblem : public rf::NewtonProblem {
public:
    using Function = std::function<void(const std::vector<double>& x, std::vector<double>& f)>;
    FunctionProblem(std::vector<double> start, Function f) : x_(std::move(start)), f_(std::move(f)) {
        for (double& v : x_) v = static_cast<float>(v);
    }
    int Size() const override { return static_cast<int>(x_.size()); }
    double Unknown(int k) const override { return x_.at(k - 1); }
    void SetUnknown(int k, double v) override {
        x_.at(k - 1) = static_cast<float>(v);
        stores.emplace_back(k, x_.at(k - 1));
    }
    ResidualStatus Residuals(ResidualVector& F) override {
        ++evaluations;
        if (stopAt != 0 && evaluations >= stopAt) return ResidualStatus::Stopped;
        std::vector<double> f(x_.size());
        f_(x_, f);
        for (std::size_t i = 0; i < f.size(); ++i) F(static_cast<int>(i) + 1) = static_cast<float>(f[i]);
        return ResidualStatus::Evaluated;
    }
    const std::vector<double>& x() const { return x_; }

    std::vector<std::pair<int, double>> stores;
    int evaluations = 0;
    int stopAt = 0;  // evaluation number that reports Stopped (0: never)

private:
    std::vector<double> x_;
    Function f_;
};

// A FunctionProblem with a fixed, exactly representable perturbation, so that difference
// quotients of linear residuals come out exact.
struct ExactSteps : FunctionProblem {
    using FunctionProblem::FunctionProblem;
    double Perturbation(int) const override { return 0.25; }
};

// ---- damped passes ----------------------------------------------------------------------

// Film transfer to a catalyst surface balanced by an n-th order surface reaction:
// kma (Cb - Cs) - k Cs^n = 0.  Analytic surface concentration for n = 1 and n = 2.
struct FilmCase {
    double kma, k, cb;
    int order;
};

double SurfaceConcentration(const FilmCase& fc) {
    if (fc.order == 1) return fc.kma * fc.cb / (fc.kma + fc.k);
    // k Cs^2 + kma Cs - kma Cb = 0, positive root.
    return (-fc.kma + std::sqrt(fc.kma * fc.kma + 4 * fc.k * fc.kma * fc.cb)) / (2 * fc.k);
}

TEST(DampedPasses, FilmAndSurfaceReactionReachTheAnalyticSurfaceValue) {
    const FilmCase cases[] = {
        {2.0, 1.0, 0.5, 1}, {0.05, 3.0, 0.02, 1}, {40.0, 0.1, 1.2, 1},
        {2.0, 1.0, 0.5, 2}, {0.3, 25.0, 0.08, 2},
    };
    for (const auto& fc : cases) {
        SCOPED_TRACE(::testing::Message() << "kma " << fc.kma << " k " << fc.k << " order " << fc.order);
        FunctionProblem p({0.9 * fc.cb}, [&](const std::vector<double>& x, std::vector<double>& f) {
            f[0] = fc.kma * (fc.cb - x[0]) - fc.k * std::pow(x[0], fc.order);
        });
        NewtonWorkspace ws;
        NewtonStats stats;
        ASSERT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged);
        const double exact = SurfaceConcentration(fc);
        // The last damped step moved X by less than 0.001 X, and 0.7 of the remaining
        // distance: what is left is below 0.3 / 0.7 x 0.001 X.
        EXPECT_NEAR(p.x()[0], exact, 0.001 * exact);
        // One unknown: each pass costs two perturbed evaluations and one at X.
        EXPECT_EQ(stats.residualEvaluations, 3 * stats.iterations);
        EXPECT_EQ(p.evaluations, stats.residualEvaluations);
        EXPECT_GT(stats.iterations, 1);
    }
}

TEST(DampedPasses, TwoComponentSurfaceBalances) {
    // A -> B on the surface: kA (CbA - CsA) = k CsA, kB (CbB - CsB) = -k CsA.
    const double kA = 3, kB = 1.5, k = 2, cbA = 0.4, cbB = 0.1;
    FunctionProblem p({0.9 * cbA, 0.9 * cbB}, [&](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = kA * (cbA - x[0]) - k * x[0];
        f[1] = kB * (cbB - x[1]) + k * x[0];
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    ASSERT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged);
    const double csA = kA * cbA / (kA + k);
    const double csB = cbB + k * csA / kB;
    EXPECT_NEAR(p.x()[0], csA, 0.001 * csA);
    EXPECT_NEAR(p.x()[1], csB, 0.001 * csB);
}

TEST(DampedPasses, DerivativeIsACentralDifferenceAboutXPlusTwoH) {
    // F = x^2 - 4 from x = 3, one pass: h = 0.003, the column is 2 (x + 2h) exactly for a
    // quadratic, and the damped step is -0.7 F(x) / (2 (x + 2h)).
    FunctionProblem p({3.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] * x[0] - 4; });
    NewtonWorkspace ws;
    NewtonStats stats;
    DampedPassOptions one;
    one.maxPasses = 1;
    EXPECT_EQ(rf::SolveDampedPasses(p, one, ws, stats), SolveStatus::IterationLimit);
    EXPECT_EQ(stats.iterations, 1);
    EXPECT_EQ(stats.residualEvaluations, 3);
    const double h = 0.003;
    EXPECT_NEAR(p.x()[0], 3 - 0.7 * 5 / (2 * (3 + 2 * h)), 5e-5);
    EXPECT_GT(std::fabs(p.x()[0] - (3 - 0.7 * 5 / 6.0)), 5e-4) << "a derivative about x itself would land here";
    // The perturbed values: x + h, x + 3h, back to x.
    ASSERT_GE(p.stores.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(p.stores[0].second), 3.003f);
    EXPECT_FLOAT_EQ(static_cast<float>(p.stores[1].second), 3.009f);
    EXPECT_FLOAT_EQ(static_cast<float>(p.stores[2].second), 3.0f);
}

TEST(DampedPasses, PerturbationRule) {
    EXPECT_DOUBLE_EQ(rf::RelativePerturbation(2.0), 0.002);
    EXPECT_DOUBLE_EQ(rf::RelativePerturbation(-5.0), -0.005);
    EXPECT_DOUBLE_EQ(rf::RelativePerturbation(0.0), 0.0001);
}

TEST(DampedPasses, UnknownAtZeroIsPerturbedByATenThousandthAndClampedBackToZero) {
    // The second unknown starts at 0: X + h = 1e-4, X + 3h = 3e-4, and X + 3h - 3h comes
    // out slightly below 0 in 32 bits, so it is set to 0.
    FunctionProblem p({1.0, 0.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = x[0] - 1;
        f[1] = 2 * x[1] - x[0] + 0.5;
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    DampedPassOptions one;
    one.maxPasses = 1;
    rf::SolveDampedPasses(p, one, ws, stats);
    std::vector<double> second;
    for (const auto& [k, v] : p.stores)
        if (k == 2) second.push_back(v);
    ASSERT_GE(second.size(), 4u);
    const float plusH = static_cast<float>(0.0001);
    const float plus3H = static_cast<float>(plusH + 2 * 0.0001);
    EXPECT_EQ(second[0], plusH);
    EXPECT_EQ(second[1], plus3H);
    const float back = static_cast<float>(plus3H - 3 * 0.0001);
    EXPECT_LT(back, 0.0f) << "the case relies on the 32-bit round trip";
    EXPECT_EQ(second[2], back);
    EXPECT_EQ(second[3], 0.0);
}

TEST(DampedPasses, ConvergedUnknownsAreFrozenUntilTheConfirmingPass) {
    // Decoupled balances, the first already at its root: it passes the test in the first
    // pass and is not perturbed again until the second has passed too; then one confirming
    // pass over both unknowns ends the solve.  Pass 1 and the confirming pass cost
    // 2 x 2 + 1 evaluations, the passes between 2 x 1 + 1.
    FunctionProblem p({2.0, 5.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = 3 * (x[0] - 2);
        f[1] = 0.5 * (x[1] - 1);
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    ASSERT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged);
    EXPECT_GT(stats.iterations, 3);
    EXPECT_EQ(stats.residualEvaluations, 5 + 3 * (stats.iterations - 2) + 5);
    EXPECT_NEAR(p.x()[0], 2, 1e-6);
    EXPECT_NEAR(p.x()[1], 1, 0.001);
    // The first unknown leaves its root only for the difference columns of the first and
    // the confirming pass (x + h and x + 3h each time).
    int moved = 0;
    for (const auto& [k, v] : p.stores)
        if (k == 1 && static_cast<float>(v) != 2.0f) ++moved;
    EXPECT_EQ(moved, 4);
}

TEST(DampedPasses, AnUnknownFrozenEarlyIsConfirmedAtTheFinalState) {
    // a = b^2 with b = 3.  From a = 5, b = 1 the first Newton step of a is 0 (its
    // linearisation about b = 1 already holds), so a passes and freezes while b is far
    // off.  Without a confirming pass the solve ends at a = 5, four units off the root 9.
    const auto balances = [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = x[0] - x[1] * x[1];
        f[1] = x[1] - 3;
    };
    for (const bool confirm : {true, false}) {
        FunctionProblem p({5.0, 1.0}, balances);
        NewtonWorkspace ws;
        NewtonStats stats;
        DampedPassOptions options;
        options.confirmingPass = confirm;
        ASSERT_EQ(rf::SolveDampedPasses(p, options, ws, stats), SolveStatus::Converged);
        const double open = std::fabs(p.x()[0] - p.x()[1] * p.x()[1]) / 9;
        if (confirm)
            EXPECT_LT(open, 0.003) << "a = " << p.x()[0] << ", b = " << p.x()[1];
        else
            EXPECT_GT(open, 0.3) << "the literal test ends with the balance of a open";
    }
}

TEST(DampedPasses, TheFirstFailureEndsThePass) {
    // Both unknowns start away from their roots.  While the first fails the test, the
    // second is never stepped: its value changes only by the perturbation round trip.
    FunctionProblem p({4.0, 5.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = x[0] - 2;
        f[1] = x[1] - 1;
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    DampedPassOptions three;
    three.maxPasses = 3;
    EXPECT_EQ(rf::SolveDampedPasses(p, three, ws, stats), SolveStatus::IterationLimit);
    EXPECT_NEAR(p.x()[0], 2 + 2 * std::pow(0.3, 3), 1e-5) << "three damped steps of 0.7";
    EXPECT_NEAR(p.x()[1], 5, 1e-5);
}

TEST(DampedPasses, RowExchangeFindsTheFirstNonZeroPivot) {
    // The first residual does not depend on the first unknown: the elimination must take
    // its pivot from the second equation.
    FunctionProblem p({1.0, 1.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = x[1] - 1;
        f[1] = x[0] - 2;
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    ASSERT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged);
    EXPECT_NEAR(p.x()[0], 2, 0.002);
    EXPECT_NEAR(p.x()[1], 1, 1e-6);
}

TEST(DampedPasses, IdenticalColumnsHaveNoUniqueSolution) {
    ExactSteps p({1.0, 3.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = x[0] + x[1] - 2;
        f[1] = 2 * x[0] + 2 * x[1] - 1;
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    EXPECT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Singular);
    EXPECT_EQ(stats.iterations, 1);
    EXPECT_EQ(stats.residualEvaluations, 5);
}

TEST(DampedPasses, AnUnknownWhoseRootIsZeroPassesTheAbsoluteTest) {
    // An unfed inert: its solution is exactly 0, where the relative test |X3 - X| <
    // 0.001 (X + X3) / 2 can never hold.  The absolute floor lets it pass, so the unknowns
    // after it are tested and copied.
    FunctionProblem p({0.0, 5.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = -4 * x[0];
        f[1] = x[1] - 1;
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    ASSERT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged);
    EXPECT_EQ(p.x()[0], 0.0);
    EXPECT_NEAR(p.x()[1], 1, 0.002);

    DampedPassOptions relativeOnly;
    relativeOnly.absoluteTolerance = 0;
    relativeOnly.maxPasses = 40;
    FunctionProblem q({0.0, 5.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = -4 * x[0];
        f[1] = x[1] - 1;
    });
    EXPECT_EQ(rf::SolveDampedPasses(q, relativeOnly, ws, stats), SolveStatus::IterationLimit);
    EXPECT_NEAR(q.x()[1], 5.0, 1e-4) << "the unknown after the inert is never stepped, only perturbed and set back";
    EXPECT_GE(DampedPassOptions{}.maxPasses, 1000);
}

TEST(DampedPasses, AStoppedEvaluationEndsTheSolveAtOnce) {
    for (int stopAt : {1, 2, 3, 4}) {
        FunctionProblem p({1.0, 2.0}, [](const std::vector<double>& x, std::vector<double>& f) {
            f[0] = x[0] - 3;
            f[1] = x[1] - 3;
        });
        p.stopAt = stopAt;
        NewtonWorkspace ws;
        NewtonStats stats;
        EXPECT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Stopped) << stopAt;
        EXPECT_EQ(p.evaluations, stopAt);
    }
}

TEST(DampedPasses, NoUnknownsConvergeAfterOneEvaluation) {
    FunctionProblem p({}, [](const std::vector<double>&, std::vector<double>&) {});
    NewtonWorkspace ws;
    NewtonStats stats;
    EXPECT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged);
    EXPECT_EQ(stats.residualEvaluations, 1);
}

TEST(DampedPasses, AWorkspaceServesManySolves) {
    // The same workspace, solves of different sizes one after another: each starts afresh.
    NewtonWorkspace ws;
    for (int n : {3, 1, 2}) {
        std::vector<double> start(static_cast<std::size_t>(n), 1.0);
        FunctionProblem p(start, [](const std::vector<double>& x, std::vector<double>& f) {
            for (std::size_t i = 0; i < x.size(); ++i) f[i] = x[i] - 0.5 * static_cast<double>(i + 1);
        });
        NewtonStats stats;
        ASSERT_EQ(rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats), SolveStatus::Converged) << n;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(p.x()[static_cast<std::size_t>(i)], 0.5 * (i + 1), 0.001 * (i + 1));
    }
}

// ---- full Newton steps ---------------------------------------------------------------

TEST(NewtonSolve, LinearSystemIsSolvedInOneStep) {
    // A x = b with x = (1, -2, 3): the forward differences are exact.
    NewtonWorkspace ws;
    NewtonStats stats;
    NewtonOptions options;
    options.normTolerance = 1e-8;
    // Unknowns at 0 need a perturbation rule that does not give 0.
    ExactSteps q({0.0, 0.0, 0.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = 0.5 * x[0] + 2 * x[1] + x[2] + 0.5;
        f[1] = 4 * x[0] + x[1] - x[2] + 1;
        f[2] = -2 * x[0] + 3 * x[1] + 2 * x[2] + 2;
    });
    ASSERT_EQ(rf::SolveNewton(q, options, ws, stats), SolveStatus::Converged);
    EXPECT_EQ(stats.iterations, 1);
    EXPECT_EQ(stats.residualEvaluations, 1 + 3 + 1);
    const double x[3] = {1, -2, 3};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(q.x()[static_cast<std::size_t>(i)], x[i], 1e-4);
}

TEST(NewtonSolve, ZeroPerturbationIsADivideByZero) {
    struct Relative : FunctionProblem {
        using FunctionProblem::FunctionProblem;
        double Perturbation(int k) const override { return static_cast<float>(0.01 * Unknown(k)); }
    } q({0.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] - 1; });
    NewtonWorkspace ws;
    NewtonStats stats;
    try {
        rf::SolveNewton(q, NewtonOptions{}, ws, stats);
        FAIL() << "expected a run-time fault";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), rf::kErrDivideByZero);
    }
}

TEST(NewtonSolve, SquareRootOfTwo) {
    FunctionProblem p({1.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] * x[0] - 2; });
    NewtonWorkspace ws;
    NewtonStats stats;
    NewtonOptions options;
    options.normTolerance = 1e-10;
    ASSERT_EQ(rf::SolveNewton(p, options, ws, stats), SolveStatus::Converged);
    EXPECT_NEAR(p.x()[0], std::sqrt(2.0), 1e-5);
    EXPECT_EQ(stats.residualEvaluations, 3 * stats.iterations);
}

TEST(NewtonSolve, StatusesForSingularStoppedAndTheIterationBound) {
    NewtonWorkspace ws;
    {
        ExactSteps p({1.0, 3.0}, [](const std::vector<double>& x, std::vector<double>& f) {
            f[0] = x[0] + x[1] - 2;
            f[1] = 2 * x[0] + 2 * x[1] - 1;
        });
        NewtonStats stats;
        EXPECT_EQ(rf::SolveNewton(p, NewtonOptions{}, ws, stats), SolveStatus::Singular);
    }
    {
        FunctionProblem p({1.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] * x[0] - 2; });
        NewtonStats stats;
        NewtonOptions options;
        options.normTolerance = -1;  // no norm meets it
        options.maxIterations = 7;
        EXPECT_EQ(rf::SolveNewton(p, options, ws, stats), SolveStatus::IterationLimit);
        EXPECT_EQ(stats.iterations, 7);
    }
    for (int stopAt : {1, 2, 3}) {
        FunctionProblem p({1.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] * x[0] - 2; });
        p.stopAt = stopAt;
        NewtonStats stats;
        EXPECT_EQ(rf::SolveNewton(p, NewtonOptions{}, ws, stats), SolveStatus::Stopped) << stopAt;
        EXPECT_EQ(p.evaluations, stopAt);
    }
}

TEST(NewtonSolve, AnArithmeticFaultInTheLinearAlgebraStopsTheSolve) {
    // Finite derivatives whose elimination overflows 32 bits (3e38 + 3e38).
    ExactSteps p({0.0, 0.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        f[0] = x[0] + 3e38 * x[1];
        f[1] = -x[0] + 3e38 * x[1];
    });
    NewtonWorkspace ws;
    NewtonStats stats;
    EXPECT_EQ(rf::SolveNewton(p, NewtonOptions{}, ws, stats), SolveStatus::Stopped);
    EXPECT_EQ(stats.residualEvaluations, 3);
}

TEST(NewtonSolve, LargeStepOfTheLimitedUnknownIsCut) {
    // F = x - 1000 from 0 gives a step of 1000: cut by 1/2, 1/4, 1/8, 1/16 to 0.9765625.
    for (int limited : {0, 1}) {
        ExactSteps p({0.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] - 1000; });
        NewtonWorkspace ws;
        NewtonStats stats;
        NewtonOptions options;
        options.maxIterations = 1;
        options.limitedUnknown = limited;
        rf::SolveNewton(p, options, ws, stats);
        EXPECT_EQ(p.x()[0], limited == 1 ? 0.9765625 : 1000.0) << limited;
    }
}

TEST(NewtonSolve, LimitLargeStepTable) {
    const struct {
        float step, expected;
    } cases[] = {{100, 100}, {-60, -60}, {120, 15}, {1000, 0.9765625f}, {-250, -3.90625f}, {100.5f, 12.5625f}};
    for (const auto& sc : cases) EXPECT_EQ(rf::LimitLargeStep(sc.step, 100, 15), sc.expected) << sc.step;
}

TEST(NewtonSolve, NormFromTheLastRatesUsesTheProblemsOwnRoutine) {
    // The "rates" of this problem are frozen at the last complete evaluation: the norm
    // after a step differs from a fresh evaluation, so the option changes the outcome.
    struct LastRates : FunctionProblem {
        using FunctionProblem::FunctionProblem;
        ResidualStatus ResidualsAtLastRates(ResidualVector& F) override {
            ++cheap;
            F(1) = 0;  // pretends convergence
            return ResidualStatus::Evaluated;
        }
        int cheap = 0;
    };
    for (bool fromLastRates : {false, true}) {
        LastRates p({1.0}, [](const std::vector<double>& x, std::vector<double>& f) { f[0] = x[0] * x[0] - 2; });
        NewtonWorkspace ws;
        NewtonStats stats;
        NewtonOptions options;
        options.normTolerance = 1e-10;
        options.normFromLastRates = fromLastRates;
        ASSERT_EQ(rf::SolveNewton(p, options, ws, stats), SolveStatus::Converged);
        EXPECT_EQ(p.cheap, fromLastRates ? 1 : 0);
        if (fromLastRates)
            EXPECT_EQ(stats.iterations, 1);
        else
            EXPECT_GT(stats.iterations, 2);
    }
}

TEST(NewtonSolve, TheNormIsOneSumRoundedOnce) {
    // Residuals (1, a, a) with a^2 = 0.4 ulp of 1: the norm 1 + 2a^2 rounds to the float
    // above 1, so a tolerance of 1 is not met.  Rounding after every term would drop each
    // a^2 and report convergence.
    const float a = static_cast<float>(std::sqrt(0.4 * std::ldexp(1.0, -23)));
    struct FixedNorm : ExactSteps {
        using ExactSteps::ExactSteps;
        float a = 0;
        ResidualStatus ResidualsAtLastRates(ResidualVector& F) override {
            F(1) = 1;
            F(2) = F(3) = a;
            return ResidualStatus::Evaluated;
        }
    } p({1.0, 2.0, 3.0}, [](const std::vector<double>& x, std::vector<double>& f) {
        for (std::size_t i = 0; i < 3; ++i) f[i] = x[i];
    });
    p.a = a;
    ASSERT_GT(1 + 2 * static_cast<double>(a) * a, 1 + std::ldexp(1.0, -24)) << "rounds up to the next float";
    ASSERT_LT(static_cast<double>(a) * a, std::ldexp(1.0, -24)) << "each term alone rounds away";
    NewtonWorkspace ws;
    NewtonStats stats;
    NewtonOptions options;
    options.normTolerance = 1;
    options.normFromLastRates = true;
    options.maxIterations = 1;
    EXPECT_EQ(rf::SolveNewton(p, options, ws, stats), SolveStatus::IterationLimit);
}

TEST(NewtonSolve, TooManyUnknownsIsASubscriptFault) {
    FunctionProblem p(std::vector<double>(rf::kMaxNewtonUnknowns + 1, 1.0),
                      [](const std::vector<double>&, std::vector<double>& f) { std::fill(f.begin(), f.end(), 0); });
    NewtonWorkspace ws;
    NewtonStats stats;
    for (int solver = 0; solver < 2; ++solver) {
        try {
            if (solver == 0)
                rf::SolveNewton(p, NewtonOptions{}, ws, stats);
            else
                rf::SolveDampedPasses(p, DampedPassOptions{}, ws, stats);
            ADD_FAILURE() << "expected a run-time fault";
        } catch (const rf::RunError& e) {
            EXPECT_EQ(e.number(), rf::kErrSubscript);
        }
    }
    EXPECT_EQ(p.evaluations, 0);
}

}  // namespace
