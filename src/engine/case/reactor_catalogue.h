#pragma once
// Which model each reaction class and reactor type runs, and the tag that names the
// model and its results file.

#include <string>

#include "case/case_data.h"

namespace rf {

// Tag of the model for (Phase_R, rec_type); empty when the combination has no model.
std::string ModelTagFor(int phaseR, int recType);

// Full path of a model's results file in the case's results folder.
std::string ResultsFilePath(const CaseData& c, const std::string& tag);

}  // namespace rf
