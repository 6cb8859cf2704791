#include "case/reactor_catalogue.h"

#include <filesystem>

namespace rf {

std::string ModelTagFor(int phaseR, int recType) {
    switch (phaseR) {
    case 1:
        return recType == 1 ? "PFR_GAS" : recType == 2 ? "CSTR_GAS" : recType == 3 ? "BATCH_G" : "";
    case 2:
        return recType == 1 ? "PFR_LIQ" : recType == 2 ? "CSTR_LIQ" : recType == 3 ? "BATCH_L" : "";
    case 3:
        return recType == 1 ? "FBR_GAS" : recType == 12 ? "SULF_GAS" : recType == 2 ? "GFBR_GAS" : "";
    case 4:
        return recType == 1 ? "FBR_LIQ" : recType == 2 ? "LFBR_LIQ" : recType == 12 ? "ALKYLATION" : "";
    case 5:
        return recType == 1 ? "GLCSTR" : recType == 2 ? "PACKBED" : "";
    case 6:
        return recType == 1 ? "TRICKLEBED" : recType == 3 ? "SLURRYCSTR" : recType == 4 ? "SLURRYBATCH" : "";
    default:
        return "";
    }
}

std::string ResultsFilePath(const CaseData& c, const std::string& tag) {
    return (std::filesystem::path(c.ResultsDir.empty() ? "." : c.ResultsDir) / tag).string();
}

}  // namespace rf
