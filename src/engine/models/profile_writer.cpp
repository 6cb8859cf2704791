#include "models/profile_writer.h"

#include <cerrno>

#include "case/reactor_catalogue.h"
#include "case/run_errors.h"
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

namespace {

// A results file that cannot be written is the run's fault to report: it names the file
// and says why, so a run never seems to succeed without its profile.
[[noreturn]] void ResultsFileFault(const std::string& path, int number, int err) {
    throw RunError(number, FileFaultDetail("write the results file", path, err));
}

}  // namespace

ProfileWriter::ProfileWriter(const CaseData& c, const std::string& tag, LeadLine lead)
    : path_(ResultsFilePath(c, tag)), lead_(lead) {
    errno = 0;
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) ResultsFileFault(path_, kErrPathAccess, errno ? errno : EACCES);
}

void ProfileWriter::WriteRecord(const CaseData& c, float x, bool partialPressures) {
    std::string text;
    text.append(FileForm(x)).append(",").append(FileForm(c.T(1))).append(",").append(FileForm(c.P(1)));
    text.append(lead_ == LeadLine::WithFirstPair && c.Nc >= 1 ? "," : "\r\n");
    for (int j = 1; j <= c.Nc; ++j) {
        text.append(partialPressures ? TaggedFileForm(c.PartPress(j)) : FileForm(c.CTT(j, 2, 1)));
        text.append(",").append(FileForm(c.xc(j, 1))).append("\r\n");
    }
    errno = 0;
    out_ << text;
    if (!out_) ResultsFileFault(path_, errno ? FileErrorNumber(errno) : kErrDeviceIO, errno);
}

void ProfileWriter::Close() {
    errno = 0;
    out_.close();
    if (out_.fail()) ResultsFileFault(path_, errno ? FileErrorNumber(errno) : kErrDeviceIO, errno);
}

}  // namespace rf
