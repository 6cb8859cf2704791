#include "numeric/newton.h"

#include <cmath>
#include <utility>

#include "numeric/checked.h"

namespace rf {

struct NewtonWorkspace::Buffers {
    // Full Newton steps.
    ResidualVector residual, perturbed;
    JacobianMatrix jacobian;
    PivotVector pivots;
    StepVector step;
    // Damped passes.
    Arr2<double, kMaxNewtonUnknowns, kMaxNewtonUnknowns + 1> augmented;  // A(i, k), k = N+1 the right-hand side
    Arr1<double, 0, kMaxNewtonUnknowns> f1, f2;
    Arr1<float, 0, kMaxNewtonUnknowns> newIterate;  // X3
    Arr1<std::int16_t, 0, kMaxNewtonUnknowns> converged;
};

NewtonWorkspace::NewtonWorkspace() : buffers_(std::make_unique<Buffers>()) {}
NewtonWorkspace::~NewtonWorkspace() = default;
NewtonWorkspace::NewtonWorkspace(NewtonWorkspace&&) noexcept = default;
NewtonWorkspace& NewtonWorkspace::operator=(NewtonWorkspace&&) noexcept = default;

double RelativePerturbation(double x) {
    const double h = 0.001 * x;
    return h == 0 ? 0.0001 : h;
}

namespace {

// The number of unknowns, refused with error 9 when the workspace has no slots for it.
int CheckedSize(const NewtonProblem& problem) {
    const int n = problem.Size();
    if (n < 0 || n > kMaxNewtonUnknowns) throw RunError(kErrSubscript);
    return n;
}

ResidualStatus Evaluate(NewtonProblem& problem, ResidualVector& F, NewtonStats& stats) {
    ++stats.residualEvaluations;
    return problem.Residuals(F);
}

}  // namespace

// ---- full Newton steps ---------------------------------------------------------------

float LimitLargeStep(float step, double above, double to) {
    if (std::fabs(step) <= above) return step;
    double f = 1;
    // The factors compound, so this ends after a handful of cuts; the bound only guards
    // against a value that no cut can bring down.
    for (int cut = 0; std::fabs(step) > to && cut < 1000; ++cut) {
        f /= 2;
        step = F32(step * f);
    }
    return step;
}

namespace {

// Forward-difference Jacobian J(r, k) = (Fp(r) - F(r)) / d_k, kept to 32 bits.
ResidualStatus BuildJacobian(NewtonProblem& problem, int n, NewtonWorkspace::Buffers& w, NewtonStats& stats) {
    for (int k = 1; k <= n; ++k) {
        const double d = problem.Perturbation(k);
        problem.SetUnknown(k, problem.Unknown(k) + d);
        if (Evaluate(problem, w.perturbed, stats) == ResidualStatus::Stopped) return ResidualStatus::Stopped;
        for (int r = 1; r <= n; ++r)
            w.jacobian(r, k) = F32(Div(static_cast<double>(w.perturbed(r)) - w.residual(r), d));
        problem.SetUnknown(k, problem.Unknown(k) - d);
    }
    return ResidualStatus::Evaluated;
}

// Sum of the squared residuals: one formula in double, rounded once to 32 bits.
float SquaredNorm(const ResidualVector& F, int n) {
    double norm = 0;
    for (int r = 1; r <= n; ++r) norm += static_cast<double>(F(r)) * F(r);
    return F32(norm);
}

}  // namespace

SolveStatus SolveNewton(NewtonProblem& problem, const NewtonOptions& options, NewtonWorkspace& workspace,
                        NewtonStats& stats) {
    NewtonWorkspace::Buffers& w = workspace.buffers();
    const int n = CheckedSize(problem);
    for (;;) {
        ++stats.iterations;
        if (Evaluate(problem, w.residual, stats) == ResidualStatus::Stopped) return SolveStatus::Stopped;
        if (BuildJacobian(problem, n, w, stats) == ResidualStatus::Stopped) return SolveStatus::Stopped;
        const LuStatus factored = LuFactor(n, w.jacobian, w.pivots);
        if (factored == LuStatus::Singular) return SolveStatus::Singular;
        if (factored == LuStatus::Fault) return SolveStatus::Stopped;
        if (LuSolve(n, w.jacobian, w.pivots, w.residual, w.step) == LuStatus::Fault) return SolveStatus::Stopped;
        for (int k = 1; k <= n; ++k) {
            if (k == options.limitedUnknown) w.step(k) = LimitLargeStep(w.step(k), options.limitAbove, options.limitTo);
            problem.SetUnknown(k, problem.Unknown(k) + w.step(k));
        }
        ++stats.residualEvaluations;
        const ResidualStatus after =
            options.normFromLastRates ? problem.ResidualsAtLastRates(w.residual) : problem.Residuals(w.residual);
        if (after == ResidualStatus::Stopped) return SolveStatus::Stopped;
        if (static_cast<double>(SquaredNorm(w.residual, n)) <= options.normTolerance) return SolveStatus::Converged;
        if (stats.iterations >= options.maxIterations) return SolveStatus::IterationLimit;
    }
}

// ---- damped passes ----------------------------------------------------------------------

namespace {

using Augmented = decltype(NewtonWorkspace::Buffers::augmented);

// Column k of A: the difference of the residuals at X + h and X + 3h over 2h; X(k) is
// then moved back by 3h (and to 0 if that leaves it negative).
ResidualStatus DifferenceColumn(NewtonProblem& problem, int k, int n, NewtonWorkspace::Buffers& w,
                                NewtonStats& stats, ResidualVector& F) {
    const double h = problem.Perturbation(k);
    problem.SetUnknown(k, problem.Unknown(k) + h);
    if (Evaluate(problem, F, stats) == ResidualStatus::Stopped) return ResidualStatus::Stopped;
    for (int i = 1; i <= n; ++i) w.f1(i) = F(i);
    problem.SetUnknown(k, problem.Unknown(k) + 2 * h);
    if (Evaluate(problem, F, stats) == ResidualStatus::Stopped) return ResidualStatus::Stopped;
    for (int i = 1; i <= n; ++i) w.f2(i) = F(i);
    for (int i = 1; i <= n; ++i) w.augmented(i, k) = F64(Div(w.f2(i) - w.f1(i), 2 * h));
    problem.SetUnknown(k, problem.Unknown(k) - 3 * h);
    if (problem.Unknown(k) < 0) problem.SetUnknown(k, 0);
    return ResidualStatus::Evaluated;
}

// Gauss-Jordan elimination of A(1..n, 1..n+1); the pivot is the first non-zero entry at or
// below the diagonal, and equations already converged are not eliminated into.  False when
// a column has no pivot.
bool GaussJordan(Augmented& A, int n, const Arr1<std::int16_t, 0, kMaxNewtonUnknowns>& converged) {
    for (int p = 1; p <= n; ++p) {
        int r = p;
        while (r <= n && A(r, p) == 0) ++r;
        if (r > n) return false;
        if (r != p)
            for (int j = 1; j <= n + 1; ++j) std::swap(A(p, j), A(r, j));
        const double pivot = A(p, p);
        for (int j = 1; j <= n + 1; ++j) A(p, j) = F64(A(p, j) / pivot);
        for (int e = 1; e <= n; ++e) {
            if (e == p || converged(e) != 0) continue;
            const double factor = A(e, p);
            for (int j = 1; j <= n + 1; ++j) A(e, j) = F64(A(e, j) - factor * A(p, j));
        }
    }
    return true;
}

}  // namespace

SolveStatus SolveDampedPasses(NewtonProblem& problem, const DampedPassOptions& options, NewtonWorkspace& workspace,
                              NewtonStats& stats) {
    NewtonWorkspace::Buffers& w = workspace.buffers();
    const int n = CheckedSize(problem);
    ResidualVector& F = w.residual;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n + 1; ++j) w.augmented(i, j) = 0;
        w.f1(i) = w.f2(i) = 0;
        w.converged(i) = 0;
    }
    for (int pass = 1; pass <= options.maxPasses; ++pass) {
        ++stats.iterations;
        // Only a pass that moved every unknown can confirm the solution: a frozen unknown
        // was judged against an older state of the others.
        bool beganUnfrozen = true;
        for (int k = 1; k <= n; ++k) beganUnfrozen = beganUnfrozen && w.converged(k) == 0;
        for (int k = 1; k <= n; ++k) {
            if (w.converged(k) != 0) continue;
            if (DifferenceColumn(problem, k, n, w, stats, F) == ResidualStatus::Stopped) return SolveStatus::Stopped;
        }
        if (Evaluate(problem, F, stats) == ResidualStatus::Stopped) return SolveStatus::Stopped;
        for (int i = 1; i <= n; ++i)
            if (w.converged(i) == 0) w.augmented(i, n + 1) = -static_cast<double>(F(i));
        if (!GaussJordan(w.augmented, n, w.converged)) return SolveStatus::Singular;
        for (int k = 1; k <= n; ++k) {
            if (w.converged(k) != 0) continue;
            w.newIterate(k) = F32(problem.Unknown(k) + options.damping * w.augmented(k, n + 1));
            problem.SetNewIterate(k, w.newIterate(k));
        }
        bool allPassed = true;
        for (int k = 1; k <= n; ++k) {
            const float x = static_cast<float>(problem.Unknown(k));
            const float x3 = w.newIterate(k);
            const double change = std::fabs(static_cast<double>(x3) - x);
            // The absolute floor lets an unknown whose solution is exactly 0 (an unfed
            // inert) pass.
            const bool passed = change < options.relativeTolerance * (static_cast<double>(x) + x3) / 2 ||
                                change < options.absoluteTolerance;
            w.converged(k) = passed ? 1 : 0;
            problem.SetUnknown(k, x3);
            if (!passed) {
                allPassed = false;
                break;  // the next pass starts at once
            }
        }
        if (!allPassed) continue;
        if (beganUnfrozen || !options.confirmingPass) return SolveStatus::Converged;
        for (int k = 1; k <= n; ++k) w.converged(k) = 0;  // confirm with a pass over all unknowns
    }
    return SolveStatus::IterationLimit;
}

}  // namespace rf
