#include "models/common/results_writer.h"

#include "case/results_path.h"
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

ResultsWriter::ResultsWriter(CaseData& c, const ModelRow& row) : form_(row.records) {
    c.ModelTag = row.tag;
    out_.open(ResultsFilePath(c, c.ModelTag), std::ios::binary | std::ios::trunc);
    if (!out_) throw RunError(kErrPathAccess);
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
    out_ << text;
    if (!out_) throw RunError(kErrDeviceIO);
}

void ResultsWriter::Close() {
    out_.close();
    if (out_.fail()) throw RunError(kErrDeviceIO);
}

}  // namespace rf
