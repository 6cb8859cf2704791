#pragma once
// What the screens and result views call a component: the name the user typed for it,
// its letter (ComponentLabel) where the name is empty or blank, and name and letter
// ("water (A)") where another of the components shown has the same name, so no two
// headings read alike.

#include <string>

#include "case/case_data.h"

namespace rf {

// Component k (1..kCompSlots) among components 1..shownCount.
std::string ComponentShownName(const CaseData& c, int k, int shownCount);

// The typed name, empty when none (or only blanks) was typed.
std::string TypedComponentName(const CaseData& c, int k);

// ComponentLabel(k), or the number where the component has no letter.
std::string ComponentLetter(const CaseData& c, int k);

}  // namespace rf
