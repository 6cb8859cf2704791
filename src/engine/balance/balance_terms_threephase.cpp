// Balance terms of the three-phase models (trickle bed, slurry CSTR, semi-batch slurry).
#include "balance/balance.h"

namespace rf {

std::optional<BalanceTerms> ThreePhaseBalanceTerms(const CaseData&, const std::vector<ResultsRecord>&) {
    return std::nullopt;  // not yet: the three-phase terms are still to be written
}

}  // namespace rf
