#include "models/profile_writer.h"

#include "case/reactor_catalogue.h"
#include "numeric/number_forms.h"
#include "numeric/run_error.h"

namespace rf {

std::string TaggedFileForm(const Tagged& v) {
    if (v.IsEmpty()) return "";
    if (v.IsInt()) return std::to_string(v.AsIntRaw());
    const double d = v.Num();
    const float f = static_cast<float>(d);
    if (static_cast<double>(f) == d) return FileForm(f);
    return FileForm(d);
}

ProfileWriter::ProfileWriter(const CaseData& c, const std::string& tag, LeadLine lead)
    : out_(ResultsFilePath(c, tag), std::ios::binary | std::ios::trunc), lead_(lead) {
    if (!out_) throw RunError(kErrPathAccess);
}

void ProfileWriter::WriteRecord(const CaseData& c, float x, bool partialPressures) {
    std::string text;
    text.append(FileForm(x)).append(",").append(FileForm(c.T(1))).append(",").append(FileForm(c.P(1)));
    text.append(lead_ == LeadLine::WithFirstPair && c.Nc >= 1 ? "," : "\r\n");
    for (int j = 1; j <= c.Nc; ++j) {
        text.append(partialPressures ? TaggedFileForm(c.PartPress(j)) : FileForm(c.CTT(j, 2, 1)));
        text.append(",").append(FileForm(c.xc(j, 1))).append("\r\n");
    }
    out_ << text;
    if (!out_) throw RunError(kErrDeviceIO);
}

void ProfileWriter::Close() {
    out_.close();
    if (out_.fail()) throw RunError(kErrDeviceIO);
}

}  // namespace rf
