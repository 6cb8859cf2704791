#pragma once
// The point balances of the catalytic, slurry and gas-liquid tank models, and the solve
// that every one of them calls once per step of its march.
//
// At each step such a model has N coupled balances that must hold at one point of the
// reactor: the catalyst-surface concentrations at which film transfer equals reaction
// (fixed bed), the cloud and emulsion values of a bubbling bed, or the whole steady state
// of a stirred tank (surface, liquid, gas, temperature).  A model writes them as a class
// derived from CatalyticBalances and calls SolveCatalyticBalances; the damped passes of
// the Newton core (numeric/newton.h) do the iteration.
//
// Where the numbers live (all in the case record):
//   CTT(k, 2, 2)   unknown k = 1..N, the Newton iterate X (for the catalytic models the
//                  catalyst-surface value), 32-bit;
//   CTT(k, 2, 3)   the new iterate X3 of a pass;
//   CTT(j, 2, 0/1) the inlet (feed) and current bulk values the model set before the solve;
//   Residual(i)    residual i = 1..N, written by the model's ComputeResiduals;
//   R_net, RR, RK  the rates of the last evaluation, computed from row 2;
//   PartPress(k)   with partial pressures (DataType = 2) kept equal to
//                  X(k) x 10.73 x (T(1) + 460) whenever the solver changes unknown k.
//
// Writing a model's balances:
//
//   class FixedBedSurface final : public CatalyticBalances {
//   public:
//       using CatalyticBalances::CatalyticBalances;   // (c, ui, kinetics point)
//   private:
//       int UnknownCount() const override { return c.Nc; }
//       void SetInitialIterate() override {            // 0.9 x bulk, 1e-6 for a zero
//           for (int j = 1; j <= c.Nc; ++j) { ... c.CTT(j, 2, 2) = F32(...); }
//       }
//       void ComputeResiduals() override {             // film transfer = reaction
//           for (int j = 1; j <= c.Nc; ++j) c.Residual(j) = F32(...);
//       }
//       void BeforeSolve() override { UpdateFixedBedTransport(c, ui); }
//       void ComputeEffectivenessFactors() override { ::rf::ComputeEffectivenessFactors(c, ui); }
//       void FinishSolve() override { ::rf::ComputeEffectivenessFactors(c, ui); }
//   };
//
//   FixedBedSurface surface(c, ui, KineticsPointOf(row));   // once per run
//   NewtonWorkspace workspace;        // once per run, reused by every solve
//   for (each step) {
//       ... set rows 0 and 1 of CTT, T(1), P(1), the transport coefficients ...
//       SolveCatalyticBalances(surface, workspace);
//       ... the rest of the step, as the model's own description says ...
//   }
//
// The callers do not test RunAborted right after the solve: a refused input or the pass
// bound leaves RunAborted = -1, and the model stops at its next RunAborted test (the next
// solve stops at its first evaluation).  The returned status is there for a model that
// needs to know more.
//
// Arithmetic faults (RunError) raised in a hook or in the residual routine are not
// caught here: they reach the trap of the calling model.

#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "chemistry/kinetics_point.h"
#include "numeric/newton.h"

namespace rf {

class CatalyticBalances : public NewtonProblem {
public:
    // `at` is where the chemistry reads this model's state: usually KineticsPointOf(row)
    // (models/common/kinetics_step.h), the point of the row's rate form.
    CatalyticBalances(CaseData& c, Messages& ui, const KineticsPoint& at) : c(c), ui(ui), at(at) {}

    // ---- the problem as the Newton core sees it (not for the models to override) ------
    int Size() const final { return UnknownCount(); }
    // X(k) = CTT(k, 2, 2).
    double Unknown(int k) const final;
    // CTT(k, 2, 2) = v (32-bit); with DataType = 2 also PartPress(k) = X(k) 10.73 (T(1) + 460).
    void SetUnknown(int k, double v) final;
    // h = 0.001 X(k), 0.0001 when that is 0.
    double Perturbation(int k) const final;
    // Evaluates the model (see EvaluateModel) and copies Residual(1..N) into F.
    ResidualStatus Residuals(ResidualVector& F) final;
    // CTT(k, 2, 3) = v.
    void SetNewIterate(int k, float v) final;

    // Evaluates the model at the iterate in row 2, in this order:
    //   BeforeKinetics; ComputeRateConstants, stop if RunAborted = -1;
    //   [priming only: ComputeEffectivenessFactors]; ComputeReactionRates, stop if aborted;
    //   ComputeNetRates, stop if aborted; [otherwise: ComputeEffectivenessFactors];
    //   ComputeResiduals.
    // Every chemistry call reads the kinetics point `at`.
    // The priming evaluation is the first one of each solve: it only primes the rates.
    ResidualStatus EvaluateModel(bool priming);

protected:
    // ---- what a model supplies -----------------------------------------------------------

    // N, the number of unknowns (at most 96, the rows of CTT).  Asked once per solve,
    // after the priming evaluation.
    virtual int UnknownCount() const = 0;

    // Writes the starting iterate straight into CTT(k, 2, 2) (not through SetUnknown:
    // PartPress must keep the caller's values for the partial-pressure start).  A model
    // that starts from whatever row 2 holds (the previous step's solution) does nothing.
    virtual void SetInitialIterate() = 0;

    // The model's residual routine: Residual(1..N) from the iterate in row 2 and the rates
    // R_net / RR of this evaluation.
    virtual void ComputeResiduals() = 0;

    // Once per solve, before the priming evaluation and after the starting iterate
    // (a once-per-solve update of what the balances read, such as transport coefficients).
    virtual void BeforeSolve() {}

    // At the start of every evaluation, before the rate constants: the place to tell the
    // chemistry where this model keeps its state (temperature unknown, kinetics point).
    virtual void BeforeKinetics() {}

    // The effectiveness factors of the catalytic reactions, for the models that use them
    // (gas fixed bed, sulfuric acid, slurry): after the rate constants in the priming
    // evaluation, after the net rates in every other one.  Default: none.
    virtual void ComputeEffectivenessFactors() {}

    // After a converged solve (effectiveness factors once more for the fixed bed, sulfuric
    // acid and slurry models; row 2 copied into row 1 for the gas-liquid CSTR).  Not
    // called when the solve ends any other way.
    virtual void FinishSolve() {}

    CaseData& c;
    Messages& ui;
    KineticsPoint at;  // handed to every chemistry call of an evaluation

    friend SolveStatus SolveCatalyticBalances(CatalyticBalances&, NewtonWorkspace&, NewtonStats&,
                                              const DampedPassOptions&);
};

// "NO UNIQUE SOLUTION": the elimination found no pivot.
inline constexpr const char* kNoUniqueSolutionMessage = "NO UNIQUE SOLUTION";

// The message when the pass bound is reached.
std::string PassBoundMessage(int passes);

// Solves the balances of one step:
//   1. SetInitialIterate; with partial pressures (DataType = 2), for j = 1..Nc,
//      PartPress(j) = 0.9 PartPress(j) and X(j) = PartPress(j) / (10.73 (T(1) + 460));
//   2. BeforeSolve;
//   3. one priming evaluation (EvaluateModel(true)); its residuals are not used;
//   4-9. damped passes (SolveDampedPasses) over the N unknowns;
//   10. FinishSolve when all unknowns converged.
// Returns
//   Converged       row 2 holds the solution, R_net/RR the rates of the last evaluation;
//   Stopped         a kinetics routine set RunAborted = -1 (its message is shown); the
//                   solve returned at once;
//   Singular        "NO UNIQUE SOLUTION" was shown; the caller goes on with the rates of
//                   the last evaluation, as it always has;
//   IterationLimit  the pass bound was reached: its message is shown and RunAborted = -1,
//                   so the model stops at its next RunAborted test (records written so far
//                   stay).
SolveStatus SolveCatalyticBalances(CatalyticBalances& balances, NewtonWorkspace& workspace, NewtonStats& stats,
                                   const DampedPassOptions& options = {});
SolveStatus SolveCatalyticBalances(CatalyticBalances& balances, NewtonWorkspace& workspace);

}  // namespace rf
