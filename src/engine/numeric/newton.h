#pragma once
// The Newton core shared by the reactor models.  A model states its balances as a
// problem object (how many unknowns, where they are stored, how far to perturb each one,
// and the residuals at the current unknowns); a solve routine owns the iteration and
// returns a status and statistics.  Two solve routines work on the same problem objects:
//
//   SolveNewton        full Newton steps: forward-difference Jacobian, LU factorisation
//                      with partial pivoting, stop on the sum of squared residuals (the
//                      homogeneous tank);
//   SolveDampedPasses  damped passes: a difference column per unknown about X + 2h,
//                      Gauss-Jordan elimination, a 0.7 step and a relative test per
//                      unknown that freezes the unknowns already converged (the catalytic,
//                      slurry and gas-liquid tank balances).
//
// Unknowns are numbered 1..Size().  The solvers hold no state between calls; their
// scratch storage is a NewtonWorkspace that the run owns and hands to every solve.
// A run-time fault (RunError) raised by the problem passes through the solvers untouched,
// to the trap of the calling model.

#include <cstdint>
#include <memory>

#include "numeric/dense_lu.h"

namespace rf {

inline constexpr int kMaxNewtonUnknowns = kMaxLinearSize;

enum class SolveStatus {
    Converged,       // the convergence test passed
    IterationLimit,  // the iteration (pass) bound of the options was reached first
    Singular,        // the linear system had no unique solution
    Stopped,         // the problem stopped the solve (a refused input), or the linear
                     // algebra of SolveNewton hit an arithmetic fault
};

struct NewtonStats {
    int iterations = 0;           // Newton iterations (damped passes) started
    int residualEvaluations = 0;  // calls of Residuals and ResidualsAtLastRates
};

// What a residual evaluation reports: Stopped when the model refused to go on (for the
// reactor models: a kinetics routine set RunAborted = -1).  The solve then returns at once.
enum class ResidualStatus { Evaluated, Stopped };

// The relative perturbation of the damped passes: h = 0.001 x, or 0.0001 when that is 0.
double RelativePerturbation(double x);

// A set of N non-linear balances F(X) = 0 in N unknowns.
class NewtonProblem {
public:
    virtual ~NewtonProblem() = default;

    // Number of unknowns N (0..kMaxNewtonUnknowns).
    virtual int Size() const = 0;
    // Unknown k, 1 <= k <= N, as stored.
    virtual double Unknown(int k) const = 0;
    // Stores v as unknown k, rounded to the width of the field that holds it, together
    // with whatever the problem keeps in step with that unknown.
    virtual void SetUnknown(int k, double v) = 0;
    // Step of the difference quotient of unknown k at its current value, in the width
    // the problem keeps it (the solvers use it as given).  Default: RelativePerturbation.
    virtual double Perturbation(int k) const { return RelativePerturbation(Unknown(k)); }
    // Residuals F(1..N) at the current unknowns: a complete evaluation of the model.
    virtual ResidualStatus Residuals(ResidualVector& F) = 0;
    // Residuals at the current unknowns from the rates of the last complete evaluation,
    // for a problem whose convergence norm does not re-evaluate its kinetics
    // (NewtonOptions::normFromLastRates).  Default: a complete evaluation.
    virtual ResidualStatus ResidualsAtLastRates(ResidualVector& F) { return Residuals(F); }
    // The new iterate X3(k) of a damped pass, for a problem that keeps it in a field of
    // its own; the solver keeps its own 32-bit copy as well.  Default: not kept.
    virtual void SetNewIterate(int /*k*/, float /*v*/) {}
};

// Scratch storage of the solvers (matrices, residual vectors, flags), allocated once per
// run and reused by every solve of that run; never part of the case record.
class NewtonWorkspace {
public:
    NewtonWorkspace();
    ~NewtonWorkspace();
    NewtonWorkspace(NewtonWorkspace&&) noexcept;
    NewtonWorkspace& operator=(NewtonWorkspace&&) noexcept;

    struct Buffers;  // defined with the solvers
    Buffers& buffers() { return *buffers_; }

private:
    std::unique_ptr<Buffers> buffers_;
};

// ---- full Newton steps ---------------------------------------------------------------

struct NewtonOptions {
    // Converged when the sum of the squared residuals (after the step) is at most this.
    double normTolerance = 1e-4;
    // Iterations run at most this many times; then the solve returns IterationLimit
    // with the unknowns of the last step in place.
    int maxIterations = 151;
    // The norm is taken from ResidualsAtLastRates rather than from a new evaluation.
    bool normFromLastRates = false;
    // Unknown whose step is cut when large (0: none), see LimitLargeStep.
    int limitedUnknown = 0;
    double limitAbove = 100;  // a step beyond this in magnitude is cut ...
    double limitTo = 15;      // ... until it is at most this
};

// A step beyond `above` in magnitude is multiplied by 1/2, then 1/4, then 1/8, ... (the
// factors compound) until it is at most `to`, each product kept to 32 bits.
float LimitLargeStep(float step, double above, double to);

// Newton iteration.  Each iteration: residuals F at X; for k = 1..N, X(k) += d_k,
// residuals Fp, J(r, k) = (Fp(r) - F(r)) / d_k (32-bit), X(k) -= d_k; LU factorisation
// (Singular when a pivot falls below 1e-10); step s = -J^-1 F; X(k) += s(k) in index order
// (the limited unknown's step cut first); then the norm sum F(r)^2 at the new X.
SolveStatus SolveNewton(NewtonProblem& problem, const NewtonOptions& options, NewtonWorkspace& workspace,
                        NewtonStats& stats);

// ---- damped passes ----------------------------------------------------------------------

struct DampedPassOptions {
    double damping = 0.7;              // X3 = X + damping x Newton step
    double relativeTolerance = 0.001;  // converged when |X3 - X| < tol (X + X3) / 2 ...
    double absoluteTolerance = 1e-30;  // ... or |X3 - X| < this
    int maxPasses = 1000;              // passes before IterationLimit
    // A pass in which every unknown passed but which began with some frozen is followed
    // by a pass over all unknowns (false: it ends the solve, leaving the frozen unknowns
    // as they were judged against an older state of the others).
    bool confirmingPass = true;
};

// Damped passes with per-unknown convergence flags (all 0 at entry).  A pass:
//  1. for each unknown k not yet converged: h = Perturbation(k); X(k) += h -> F1;
//     X(k) += 2h -> F2; column k of A = (F2 - F1) / (2h) (a central difference about
//     X + 2h); X(k) -= 3h, and 0 if that is negative;
//  2. residuals at X; the right-hand side of each unconverged equation i is -F(i);
//  3. Gauss-Jordan elimination: the pivot of column p is the first equation at or below
//     p with a non-zero coefficient (none: Singular); swap, divide the pivot equation,
//     subtract it from every other equation not yet converged;
//  4. X3(k) = X(k) + damping x A(k, N+1) for each unconverged k;
//  5. test k = 1..N in order with 32-bit X and X3: |X3 - X| < tol (X + X3) / 2, or
//     |X3 - X| < absoluteTolerance, sets the flag and X(k) = X3(k); the first failure
//     clears its flag, sets X(k) = X3(k) and starts the next pass at once (later unknowns
//     keep their flags and values).
// Converged when all N pass in a pass that began with no unknown frozen; when all pass in
// a pass that began with some frozen, every flag is cleared and a confirming pass over
// all unknowns follows.  A converged unknown is frozen: its column, its right-hand
// side and its row of A keep the values of earlier passes of this call (A lives for the
// whole call, zero-filled at entry), and it takes no step.  The matrix and F1, F2 are
// double; the unknowns are stored by the problem.
SolveStatus SolveDampedPasses(NewtonProblem& problem, const DampedPassOptions& options, NewtonWorkspace& workspace,
                              NewtonStats& stats);

}  // namespace rf
