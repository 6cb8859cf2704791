#include "models/common/catalytic_balances.h"

#include <string>

#include "chemistry/net_rates.h"
#include "chemistry/rate_laws.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

// lbmol/ft3 per psia at the current temperature: 1 / (10.73 (T(1) + 460)).
double GasLawFactor(const CaseData& c) { return kGasLawConst * (static_cast<double>(c.T(1)) + kRankine); }

}  // namespace

double CatalyticBalances::Unknown(int k) const { return c.CTT(k, 2, 2); }

void CatalyticBalances::SetUnknown(int k, double v) {
    c.CTT(k, 2, 2) = F32(v);
    if (UsesPartialPressures(c))
        c.PartPress(k) = Tagged(F64(static_cast<double>(c.CTT(k, 2, 2)) * kGasLawConst * (c.T(1) + kRankine)));
}

double CatalyticBalances::Perturbation(int k) const { return RelativePerturbation(Unknown(k)); }

void CatalyticBalances::SetNewIterate(int k, float v) { c.CTT(k, 2, 3) = v; }

ResidualStatus CatalyticBalances::EvaluateModel(bool priming) {
    BeforeKinetics();
    ComputeRateConstants(c, ui, at);
    if (c.RunAborted == -1) return ResidualStatus::Stopped;
    if (priming) ComputeEffectivenessFactors();
    ComputeReactionRates(c, ui, at);
    if (c.RunAborted == -1) return ResidualStatus::Stopped;
    ComputeNetRates(c, ui, at);
    if (c.RunAborted == -1) return ResidualStatus::Stopped;
    if (!priming) ComputeEffectivenessFactors();
    ComputeResiduals();
    return ResidualStatus::Evaluated;
}

ResidualStatus CatalyticBalances::Residuals(ResidualVector& F) {
    if (EvaluateModel(false) == ResidualStatus::Stopped) return ResidualStatus::Stopped;
    const int n = Size();
    for (int i = 1; i <= n; ++i) F(i) = c.Residual(i);
    return ResidualStatus::Evaluated;
}

std::string PassBoundMessage(int passes) {
    return "The reactor balances did not converge in " + std::to_string(passes) +
           " Newton passes. The run stops here.";
}

SolveStatus SolveCatalyticBalances(CatalyticBalances& balances, NewtonWorkspace& workspace, NewtonStats& stats,
                                   const DampedPassOptions& options) {
    CaseData& c = balances.c;
    balances.SetInitialIterate();
    if (UsesPartialPressures(c)) {
        // The surface starts from 0.9 x the partial pressures the caller left.
        for (int j = 1; j <= c.Nc; ++j) {
            c.PartPress(j) = Tagged(F64(0.9 * c.PartPress(j).Num()));
            c.CTT(j, 2, 2) = F32(Div(c.PartPress(j).Num(), GasLawFactor(c)));
        }
    }
    balances.BeforeSolve();
    ++stats.residualEvaluations;
    if (balances.EvaluateModel(true) == ResidualStatus::Stopped) return SolveStatus::Stopped;

    const SolveStatus status = SolveDampedPasses(balances, options, workspace, stats);
    switch (status) {
    case SolveStatus::Converged:
        balances.FinishSolve();
        break;
    case SolveStatus::Singular:
        balances.ui.Show(kNoUniqueSolutionMessage);
        break;
    case SolveStatus::IterationLimit:
        balances.ui.Show(PassBoundMessage(options.maxPasses));
        c.RunAborted = -1;
        break;
    case SolveStatus::Stopped:
        break;
    }
    return status;
}

SolveStatus SolveCatalyticBalances(CatalyticBalances& balances, NewtonWorkspace& workspace) {
    NewtonStats stats;
    return SolveCatalyticBalances(balances, workspace, stats);
}

}  // namespace rf
