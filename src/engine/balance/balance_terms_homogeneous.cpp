// Balance terms of the homogeneous models (plug flow, CSTR, batch; gas and liquid).
#include "balance/balance.h"

namespace rf {

std::optional<BalanceTerms> HomogeneousBalanceTerms(const CaseData&, const std::vector<ResultsRecord>&) {
    return std::nullopt;  // not yet: the homogeneous terms are still to be written
}

}  // namespace rf
