/*
 * Joins the tag onto the case's results folder, or onto "." when no folder is set.
 */
#include "case/results_path.h"

#include <filesystem>

namespace rf {

std::string ResultsFilePath(const CaseData& c, const std::string& tag) {
    return (std::filesystem::path(c.ResultsDir.empty() ? "." : c.ResultsDir) / tag).string();
}

}  // namespace rf
