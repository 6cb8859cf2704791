#pragma once
// Semi-batch slurry tank: a batch of liquid with suspended catalyst, gas bubbling through.
// Integrated in time by explicit Euler steps of ReactionTime / H minutes.  At each step the
// catalyst-surface concentrations are solved, and the liquid-only species move toward them
// by liquid-solid transfer.  The dissolved gases keep their initial liquid concentration and
// every gas species its feed partial pressure: the gas is taken to flow through in such
// excess that it holds the liquid at its initial level of dissolved gas.  Isothermal at
// Inlet_temp.  Results file "SLURRYBATCH": an uncounted initial record, then one record per
// step (time in minutes, liquid species, then gas species in psia).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/catalytic_balances.h"
#include "models/common/model_row.h"
#include "models/threephase/three_phase_species.h"

namespace rf {

// The surface balances of one step, unknowns X(j) = CTT(j, 2, 2), j = 1..Nc:
//   kLS_j (C_j - X_j) + R_net(j) SolidsRatio = 0
// with the liquid-solid coefficients per minute in MassTransCoeff(j) and the fixed rate form
// of the semi-batch slurry reaction.
class SemiBatchSlurryResidual final : public CatalyticBalances {
public:
    using CatalyticBalances::CatalyticBalances;

private:
    int UnknownCount() const override { return c.Nc; }
    void SetInitialIterate() override;
    void ComputeResiduals() override;
    void ComputeEffectivenessFactors() override;
    void FinishSolve() override;
};

// Runs the model for Phase_R = 6, rec_type = 4.  No trap of its own: a run-time fault passes
// on to the caller (the Run command reports it).  A step whose solve stops the run (refused
// input, pass bound) is neither written nor counted.
void RunSemiBatchSlurryModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
