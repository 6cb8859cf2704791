// Balance terms of the catalytic models (fixed beds, sulfuric-acid converter, fluidized beds,
// alkylation).
#include "balance/balance.h"

namespace rf {

std::optional<BalanceTerms> CatalyticBalanceTerms(const CaseData&, const std::vector<ResultsRecord>&) {
    return std::nullopt;  // not yet: the catalytic terms are still to be written
}

}  // namespace rf
