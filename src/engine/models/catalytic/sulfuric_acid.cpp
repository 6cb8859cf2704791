#include "models/catalytic/sulfuric_acid.h"

#include "models/catalytic/fixed_bed.h"

namespace rf {

void RunSulfuricAcidModel(CaseData& c, Messages& ui, const ModelRow& row) {
    // The rate law reads partial pressures only; its feed screen asks psia.
    c.DataType = Tagged(2);
    RunFixedBedModel(c, ui, row);
}

}  // namespace rf
