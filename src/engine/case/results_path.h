#pragma once
// Where a model's results file lives: the case's results folder, the file named by the tag.

#include <string>

#include "case/case_data.h"

namespace rf {

// Full path of a model's results file in the case's results folder.
std::string ResultsFilePath(const CaseData& c, const std::string& tag);

}  // namespace rf
