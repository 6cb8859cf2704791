/*
 * Steps shared by the slurry tanks: SetSlurryMixture takes mole fractions and the mean molecular
 * weight from row 1 of CTT, UpdateSlurryConversions refreshes conversions after a step, and
 * WriteSlurryRecord writes one record from the chosen CTT row.
 */
#include "models/threephase/slurry_common.h"

#include "numeric/checked.h"

namespace rf {

void SetSlurryMixture(CaseData& c, const ThreePhaseSpecies& s) {
    double sum = 0;
    for (int j = 1; j <= s.nLiq; ++j) sum += c.CTT(j, 2, 1);
    const float S = F32(sum);
    double mw = 0;
    // S sums only the liquid species, yet this loop divides all nPhase slots by it, the gas slots
    // included.
    for (int j = 1; j <= s.nPhase; ++j) {
        c.MoleFraction(j) = F32(Div(c.CTT(j, 2, 1), S));
        mw += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(mw);
}

void UpdateSlurryConversions(CaseData& c, const ThreePhaseSpecies& s) {
    for (int j = 1; j <= s.nLiq; ++j) {
        if (c.R_net(j) >= 0.0f || c.CTT(j, 2, 0) == 0.0f || c.PhaseCode(j) == "V") continue;
        c.xc(j, 1) = F32(Div(static_cast<double>(c.CTT(j, 2, 0)) - c.CTT(j, 2, 1), c.CTT(j, 2, 0)));
    }
}

bool WriteSlurryRecord(ResultsWriter& out, const CaseData& c, const ThreePhaseSpecies& s, float x, int row) {
    return out.WriteRecord(
        x, c.T(1), c.P(1), s.nPhase, [&](int j) { return c.CTT(j, 2, row); }, [&](int j) { return c.xc(j, 1); });
}

}  // namespace rf
