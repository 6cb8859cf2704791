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

constexpr const char* kAction = "write the results file";

// A results file that cannot be written is the run's fault to report: it names the file
// and says why, so a run never seems to succeed without its profile.
[[noreturn]] void ResultsFileFault(const std::string& path, int number, int err) {
    throw RunError(number, FileFaultDetail(kAction, path, err));
}

}  // namespace

ResultsWriter::ResultsWriter(CaseData& c, const ModelRow& row) : form_(row.records) {
    c.ModelTag = row.tag;
    path_ = ResultsFilePath(c, c.ModelTag);
    try {
        out_ = std::make_unique<FileReplacement>(path_, BlockWriter{}, kAction);
    } catch (const RunError& e) {
        throw RunError(kErrPathAccess, e.detail());
    }
}

ResultsWriter::~ResultsWriter() {
    if (!out_) return;
    try {
        out_->Commit();
    } catch (const RunError&) {
        // Unwinding from the run's own fault, which is the one reported; the previous
        // results file stays.
    }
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
    if (!out_) ResultsFileFault(path_, kErrDeviceIO, EBADF);  // written after a failure
    const int err = out_->TryWrite(text.data(), text.size());
    if (err == 0) {
        whole_ += text.size();
        return;
    }
    // The whole records before the failure take the results file's place; a record cut
    // by the failure is not kept.
    const auto out = std::move(out_);
    try {
        out->CommitFirst(whole_);
    } catch (const RunError&) {
        // Not even those could be put in place: the previous results file stays.
    }
    ResultsFileFault(path_, FileErrorNumber(err), err);
}

void ResultsWriter::Close() {
    if (!out_) return;
    const auto out = std::move(out_);
    out->Commit();
}

}  // namespace rf
