#include "chemistry/net_rates.h"

#include <cstdlib>

#include "case/run_errors.h"

namespace rf {

void ComputeNetRates(CaseData& c, Messages& ui, const KineticsPoint& at) {
    Guarded(ui, [&] {
        // The agitated gas-liquid CSTR balances only its liquid species here.
        const int nComp = at.LastSpecies(c);

        // Sulfuric-acid production has one rate, counted per mole of SO2 consumed.
        if (at.law == RateLaw::SulfuricAcid) c.Lm_R(1) = -1;

        for (int j = 1; j <= nComp; ++j) {
            c.R_net(j) = 0.0f;
            for (int i = 1; i <= c.NR; ++i) {
                const int keySign = c.Lm_R(i) < 0 ? -1 : 1;
                const int k = std::abs(static_cast<int>(c.Lm_R(i)));
                if (c.STIO(i, k) == 0.0f) {
                    RefuseRun(c, ui, kStoichiometryMessage);
                    return;
                }
                c.R_net(j) = F32(c.R_net(j) + static_cast<double>(c.RR(i)) * c.STIO(i, j) /
                                                  (static_cast<double>(c.STIO(i, k)) * keySign));
            }
        }
    });
}

}  // namespace rf
