#include "chemistry/heat_terms.h"

#include <cstdlib>
#include <cmath>

#include "case/run_errors.h"
#include "numeric/units.h"

namespace rf {

double ComponentCp(const CaseData& c, int j, double T) {
    return c.CpCoeff(j, 1) + c.CpCoeff(j, 2) * T + c.CpCoeff(j, 3) * T * T + c.CpCoeff(j, 4) * T * T * T;
}

double KeyCoefficientMagnitude(const CaseData& c, int i, int nComp) {
    const int k = std::abs(static_cast<int>(c.Lm_R(i)));
    if (k < 1 || k > nComp || k > kCompSlots) return 1.0;
    const double key = std::abs(static_cast<double>(c.STIO(i, k)));
    return key == 0 ? 1.0 : key;
}

void ComputeHeatTerms(CaseData& c, Messages& ui, const KineticsPoint& at, float T, float& MixtureCp,
                      float& HeatGeneration) {
    Guarded(ui, [&] {
        const bool sulfuricAcid = at.law == RateLaw::SulfuricAcid;
        const int nComp = at.LastSpecies(c);
        const double t = T;
        const float tempK = F32((t + kRankine) / 1.8);
        HeatGeneration = 0.0f;

        for (int i = 1; i <= c.NR; ++i) {
            // Change of the Cp polynomial over the reaction.
            float da = 0, db = 0, dc = 0, dd = 0;
            for (int j = 1; j <= nComp; ++j) {
                const double s = c.STIO(i, j);
                da = F32(da + s * c.CpCoeff(j, 1));
                db = F32(db + s * c.CpCoeff(j, 2));
                dc = F32(dc + s * c.CpCoeff(j, 3));
                dd = F32(dd + s * c.CpCoeff(j, 4));
            }
            if (c.HeatOfReaction(i) == 0.0f) {
                c.HeatOfReactionT(i) = 0.0f;
            } else {
                // The Cp change is per reaction as written, the heat per lbmol of the key.
                const double r = 68.0, perKey = KeyCoefficientMagnitude(c, i, nComp);
                c.HeatOfReactionT(i) =
                    F32(c.HeatOfReaction(i) + (da * (t - r) + db * (t * t - r * r) / 2 +
                                               dc * (t * t * t - r * r * r) / 3 +
                                               dd * (t * t * t * t - r * r * r * r) / 4) /
                                                  perKey);
            }
            if (sulfuricAcid) {
                const double tk = tempK;
                c.HeatOfReactionT(1) = F32(1.827 * (-24097 - 0.26 * tk + 0.00169 * tk * tk + Div(1.5e5, tk)));
                HeatGeneration = F32(0.9 * HeatGeneration + static_cast<double>(c.HeatOfReactionT(i)) * c.RR(i));
            } else {
                HeatGeneration =
                    F32(HeatGeneration + static_cast<double>(c.HeatOfReactionT(i)) * c.RR(i) * 60);
            }
        }

        // One sum over the components, rounded once at its store.
        double cp = 0;
        for (int j = 1; j <= nComp; ++j) cp += static_cast<double>(c.MoleFraction(j)) * ComponentCp(c, j, t);
        MixtureCp = F32(cp);
    });
}

}  // namespace rf
