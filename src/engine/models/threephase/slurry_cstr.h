#pragma once
// Continuous slurry tank: gas bubbles through a stirred liquid that carries suspended
// catalyst; liquid and gas flow through.  The steady state is solved for tanks of growing
// volume V = s x ReactorVolume / H (s = 1..H), each from the previous one's solution:
// catalyst-surface, liquid and gas values and, with the energy balance (EnergyModel = -2),
// the temperature.  Results file "SLURRYCSTR": an uncounted feed record, then one record
// per tank volume (liquid species, then gas species in psia).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/catalytic_balances.h"
#include "models/common/model_row.h"
#include "models/threephase/three_phase_species.h"

namespace rf {

// The steady-state balances of the tank of volume MarchCoord (ft3), unknowns in CTT(k, 2, 2):
//   k = 1..Nc             catalyst-surface concentrations, lbmol/ft3;
//   k = Nc + j            liquid concentration of species j = 1..L;
//   k = Nc + L + g        partial pressure of gas species g = 1..G, psia;
//   k = Nc + L + G + 1    temperature, deg F (EnergyModel = -2 only).
// With one gas species and no energy balance its partial pressure stays at the feed value
// (it is not solved for, though its residual is still formed).
//   surface  kLS_j (CL_j - Cs_j) + R_net(j) SolidsRatio                                   = 0
//   liquid   (C0_j - CL_j) QL/60 [+ V kLa_g (CG_g/H_g - CL_g)] - V kLS_j (CL_j - Cs_j)   = 0
//   gas      (QG/60) / (10.73 (T(1) + 460)) (p0_g - CG_g) - V kLa_g (CG_g/H_g - CL_g)      = 0
// in lbmol/min (the gas law turns the absorbed moles into partial pressure), with the
// transfer coefficients per minute in MassTransCoeff (liquid-solid at j, gas-liquid at L + g);
//   energy   M (Tin - Tx) Cp - (Q SolidsRatio V + U a V (Tx - Ts))                         = 0
// in BTU/hr, with M = rhoL QL / MeanMolWeight + QG P / (10.73 (T(1) + 460)) the lbmol/hr of
// liquid and gas (Cp is per lbmol) and Q SolidsRatio the heat the catalyst releases per ft3
// of tank (Q is per ft3 of the rates' basis, the catalyst-to-liquid ratio SolidsRatio scales
// it to the tank, as in the surface balance).

// The energy residual as above (sound), or as first written: M = rhoL QL + ..., lbm/hr of
// liquid added to lbmol/hr of gas, and Q V, the heat of a tank full of catalyst.
enum class SlurryHeatRule { Sound, AsWritten };

// Choices a test can make; a run from the model table takes the defaults.
struct SlurryCstrOptions {
    SlurryHeatRule heat = SlurryHeatRule::Sound;
    DampedPassOptions solve;  // the shared solver's options for every tank
};

class SlurryCstrResidual final : public CatalyticBalances {
public:
    SlurryCstrResidual(CaseData& c, Messages& ui, const KineticsPoint& at, const ThreePhaseSpecies& s,
                       SlurryHeatRule heat = SlurryHeatRule::Sound)
        : CatalyticBalances(c, ui, at), s_(s), heat_(heat) {}

private:
    int UnknownCount() const override;
    void SetInitialIterate() override;
    void ComputeResiduals() override;
    void ComputeEffectivenessFactors() override;
    void FinishSolve() override;

    ThreePhaseSpecies s_;
    SlurryHeatRule heat_;
};

// Runs the model for Phase_R = 6, rec_type = 3.  No trap of its own: a run-time fault passes
// on to the caller (the Run command reports it).  A step whose solve stops the run (refused
// input, pass bound) is neither written nor counted.
void RunSlurryCstrModel(CaseData& c, Messages& ui, const ModelRow& row);
void RunSlurryCstrModel(CaseData& c, Messages& ui, const ModelRow& row, const SlurryCstrOptions& options);

}  // namespace rf
