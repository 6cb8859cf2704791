/*
 * Writes the comma-separated, CRLF-ended results lines of a three-phase run and turns a stream
 * failure at open, write or close into a RunError.
 */
#include "models/threephase/three_phase_records.h"

#include "case/reactor_catalogue.h"
#include "numeric/number_forms.h"
#include "numeric/run_error.h"

namespace rf {

ThreePhaseRecords::ThreePhaseRecords(const CaseData& c, const std::string& tag)
    : out_(ResultsFilePath(c, tag), std::ios::binary | std::ios::trunc) {
    if (!out_) throw RunError(kErrPathAccess);
}

void ThreePhaseRecords::Write(float x, float t, float p, const std::vector<SpeciesEntry>& species) {
    std::string text;
    // The whole record is built in memory and streamed at once, so one stream check after it
    // covers every line.
    text.append(FileForm(x)).append(",").append(FileForm(t)).append(",").append(FileForm(p)).append("\r\n");
    for (const SpeciesEntry& s : species)
        text.append(FileForm(s.value)).append(",").append(FileForm(s.conversion)).append("\r\n");
    out_ << text;
    if (!out_) throw RunError(kErrDeviceIO);
}

void ThreePhaseRecords::Close() {
    out_.close();
    // A failed flush at close sets failbit, so buffered records that never reach the file still
    // raise the error.
    if (out_.fail()) throw RunError(kErrDeviceIO);
}

}  // namespace rf
