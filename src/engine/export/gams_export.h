#pragma once
// Export of the case as the text of a GAMS plug-flow model.

#include <string>

#include "case/case_data.h"

namespace rf {

// The model text (CRLF lines).
std::string GamsModelText(const CaseData& c);

// Writes the model text to `path` (replacing a file of that name); file faults throw
// RunError.  Stores the path in c.ExportPath.
void WriteGamsModel(CaseData& c, const std::string& path);

}  // namespace rf
