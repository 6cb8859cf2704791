#include "models/gasliquid/two_phase_records.h"

#include "case/reactor_catalogue.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"
#include "numeric/run_error.h"

namespace rf {

TwoPhaseRecordWriter::TwoPhaseRecordWriter(const CaseData& c, const std::string& tag)
    : out_(ResultsFilePath(c, tag), std::ios::binary | std::ios::trunc) {
    if (!out_) throw RunError(kErrPathAccess);
}

void TwoPhaseRecordWriter::Write(float x, float T, float P, std::span<const SlotValue> slots) {
    std::string text;
    text.append(FileForm(x)).append(",").append(FileForm(T)).append(",").append(FileForm(P)).append("\r\n");
    for (std::size_t s = 1; s < slots.size(); ++s)
        text.append(FileForm(slots[s].value)).append(",").append(FileForm(slots[s].conversion)).append("\r\n");
    out_ << text;
    if (!out_) throw RunError(kErrDeviceIO);
}

void TwoPhaseRecordWriter::Close() {
    out_.close();
    if (out_.fail()) throw RunError(kErrDeviceIO);
}

float GasConcentration(double p, double T, double rankine) { return F32(Div(p, 10.73 * (T + rankine))); }

}  // namespace rf
