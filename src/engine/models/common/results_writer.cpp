#include "models/common/results_writer.h"

#include <cerrno>

#include "case/results_path.h"
#include "case/run_errors.h"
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

ResultsWriter::ResultsWriter(CaseData& c, const ModelRow& row) : form_(row.records) {
    c.ModelTag = row.tag;
    path_ = ResultsFilePath(c, c.ModelTag);
    errno = 0;
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) ResultsFileFault(path_, kErrPathAccess, errno ? errno : EACCES);
}

std::string ResultsWriter::LeadingNumbers(float x, float t, float p, int n) const {
    std::string text;
    text.append(FileForm(x)).append(",").append(FileForm(t)).append(",").append(FileForm(p));
    text.append(form_ == RecordForm::FirstPairLine && n >= 1 ? "," : "\r\n");
    return text;
}

void ResultsWriter::WriteRecord(const CaseData& c, float x, bool partialPressures) {
    WriteRecord(
        x, c.T(1), c.P(1), c.Nc,
        [&](int j) { return partialPressures ? TaggedFileForm(c.PartPress(j)) : FileForm(c.CTT(j, 2, 1)); },
        [&](int j) { return c.xc(j, 1); });
}

void ResultsWriter::Put(const std::string& text) {
    errno = 0;
    out_ << text;
    if (!out_) ResultsFileFault(path_, errno ? FileErrorNumber(errno) : kErrDeviceIO, errno);
}

void ResultsWriter::Close() {
    errno = 0;
    out_.close();
    if (out_.fail()) ResultsFileFault(path_, errno ? FileErrorNumber(errno) : kErrDeviceIO, errno);
}

}  // namespace rf
