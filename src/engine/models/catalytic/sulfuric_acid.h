#pragma once
// Sulfuric-acid converter bed (class 3, type 12): SO2 oxidation on the LP-110 / LP-120
// vanadium catalysts in a packed bed, components 1 SO2, 2 O2, 3 SO3.

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// The fixed-bed march (fixed_bed.h) on partial pressures: the feed is read in psia
// whatever DataType the case held, and DataType = 2 is kept.  Writes SULF_GAS.
void RunSulfuricAcidModel(CaseData& c, Messages& ui, const ModelRow& row);

}  // namespace rf
