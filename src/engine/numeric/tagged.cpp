#include "numeric/tagged.h"

#include "numeric/number_forms.h"

namespace rf {

double Tagged::Num() const {
    if (IsEmpty()) return 0.0;
    if (IsInt()) return AsIntRaw();
    if (IsDouble()) return AsDoubleRaw();
    if (auto v = ParseWholeNumber(Text())) return *v;
    throw RunError(kErrTypeMismatch);
}

}  // namespace rf
