// Balance terms of the gas-liquid models (agitated CSTR, cocurrent and countercurrent columns).
#include "balance/balance.h"

namespace rf {

std::optional<BalanceTerms> GasLiquidBalanceTerms(const CaseData&, const std::vector<ResultsRecord>&) {
    return std::nullopt;  // not yet: the gas-liquid terms are still to be written
}

}  // namespace rf
