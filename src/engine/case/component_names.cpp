#include "case/component_names.h"

#include <algorithm>

namespace rf {

std::string TypedComponentName(const CaseData& c, int k) {
    if (k < 1 || k > kCompSlots) return "";
    const std::string& s = c.ComponentName(k);
    return s.find_first_not_of(" \t\r\n") == std::string::npos ? std::string() : s;
}

std::string ComponentLetter(const CaseData& c, int k) {
    return k >= 1 && k <= kNumLabels ? c.ComponentLabel(k) : std::to_string(k);
}

std::string ComponentShownName(const CaseData& c, int k, int shownCount) {
    const std::string name = TypedComponentName(c, k);
    if (name.empty()) return ComponentLetter(c, k);
    const int last = std::min(shownCount, kCompSlots);
    for (int m = 1; m <= last; ++m)
        if (m != k && TypedComponentName(c, m) == name) return name + " (" + ComponentLetter(c, k) + ")";
    return name;
}

}  // namespace rf
