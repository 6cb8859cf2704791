#include "models/common/results_writer.h"

#include <cerrno>

#include "case/results_path.h"
#include "case/run_errors.h"
#include "numeric/run_error.h"

namespace rf {
namespace {

// Absolute zero on the Fahrenheit scale, as every gas law of the program takes it (T + 460).
constexpr float kAbsoluteZeroF = 460.0f;
// A conversion this far below zero is not rounding: the species was formed.
constexpr double kConversionFloor = 1e-6;

}  // namespace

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

// Rate forms whose reactions are the case's stoichiometry table: only there does the table
// say which species no reaction forms.
bool RatesFromStoichiometry(RateForm form) {
    return form == RateForm::Homogeneous || form == RateForm::Catalytic || form == RateForm::FluidizedBed ||
           form == RateForm::GasFluidizedBed;
}

// Species j is consumed and never formed: it is a reactant (negative coefficient) of some
// reaction, a product of none, and every reaction that consumes it is irreversible
// (EQ0 = 0).  Its conversion (C0 - C) / C0 cannot fall below zero.
bool ConsumedOnly(const CaseData& c, int j) {
    bool consumed = false;
    for (int i = 1; i <= c.NR; ++i) {
        const float nu = c.STIO(i, j);
        if (nu > 0.0f) return false;
        if (nu < 0.0f) {
            if (c.EQ0(i) != 0.0f) return false;
            consumed = true;
        }
    }
    return consumed;
}

}  // namespace

ResultsWriter::ResultsWriter(CaseData& c, const ModelRow& row, Messages& ui)
    : form_(row.records), c_(c), row_(row), ui_(ui) {
    c.ModelTag = row.tag;
    path_ = ResultsFilePath(c, c.ModelTag);
    try {
        out_ = std::make_unique<FileReplacement>(path_, BlockWriter{}, kAction);
    } catch (const RunError& e) {
        throw RunError(kErrPathAccess, e.detail());
    }
    const bool countsFit = c.Nc >= 1 && c.Nc <= kMaxComponents && c.NR >= 0 && c.NR <= kMaxReactions;
    if (row.species == SpeciesCount::Components && RatesFromStoichiometry(row.rateForm) && countsFit) {
        consumedOnly_.assign(static_cast<std::size_t>(c.Nc) + 1, false);
        for (int j = 1; j <= c.Nc; ++j) consumedOnly_[static_cast<std::size_t>(j)] = ConsumedOnly(c, j);
    }
}

ResultsWriter::~ResultsWriter() {
    if (stopped_) CountRecordsWritten();
    if (!out_) return;
    try {
        out_->Commit();
    } catch (const RunError&) {
        // Unwinding from the run's own fault, which is the one reported; the previous
        // results file stays.
    }
}

std::string ResultsWriter::SpeciesLabel(int j) const {
    // Two-phase records: the liquid species, then the gas species (label and "g").
    const Tagged& liquid = c_.NumLiqSpecies;
    const int nl = row_.species != SpeciesCount::Components && liquid.IsInt() ? liquid.AsIntRaw() : 0;
    const int k = nl > 0 && j > nl ? j - nl : j;
    const std::string label = k >= 1 && k <= kNumLabels ? c_.ComponentLabel(k) : std::to_string(k);
    return nl > 0 && j > nl ? label + "g" : label;
}

std::string ResultsWriter::TemperatureFault(float t) const {
    if (!(t < -kAbsoluteZeroF)) return "";
    return "THE TEMPERATURE FELL BELOW ABSOLUTE ZERO (" + GeneralForm(t) + " F). EXECUTION TERMINATED.";
}

std::string ResultsWriter::SpeciesFault(int j, double value, double conversion) const {
    const bool consumedOnly = static_cast<std::size_t>(j) < consumedOnly_.size() && consumedOnly_[static_cast<std::size_t>(j)];
    const bool negative = value < 0;
    const bool beyondOne = conversion > 1;
    const bool belowZero = consumedOnly && conversion < -kConversionFloor;
    if (!negative && !beyondOne && !belowZero) return "";
    if (row_.negativeConcentration != nullptr && j <= kCompSlots) return row_.negativeConcentration(c_, j);
    const std::string species = SpeciesLabel(j);
    if (negative)
        return "THE CONCENTRATION OF " + species + " BECAME NEGATIVE (" + GeneralForm(static_cast<float>(value)) +
               "). EXECUTION TERMINATED.";
    if (beyondOne)
        return "THE CONVERSION OF " + species + " EXCEEDED 1 (" + GeneralForm(static_cast<float>(conversion)) +
               "). EXECUTION TERMINATED.";
    return "THE CONVERSION OF " + species + " BECAME NEGATIVE (" + GeneralForm(static_cast<float>(conversion)) +
           ") THOUGH NO REACTION FORMS IT. EXECUTION TERMINATED.";
}

void ResultsWriter::Stop(const std::string& message) {
    stopped_ = true;
    CountRecordsWritten();
    ReportStop(ui_, message);
}

// ResultRows as the views read it: every record the file holds, less an uncounted inlet.
void ResultsWriter::CountRecordsWritten() {
    const long counted = written_ - row_.UncountedRecords();
    c_.ResultRows = static_cast<std::int16_t>(counted < 0 ? 0 : counted > 32767 ? 32767 : counted);
}

std::string ResultsWriter::LeadingNumbers(float x, float t, float p, int n) const {
    std::string text;
    text.append(FileForm(x)).append(",").append(FileForm(t)).append(",").append(FileForm(p));
    text.append(form_ == RecordForm::FirstPairLine && n >= 1 ? "," : "\r\n");
    return text;
}

bool ResultsWriter::WriteRecord(const CaseData& c, float x, bool partialPressures) {
    return WriteRecord(
        x, c.T(1), c.P(1), c.Nc,
        [&](int j) { return partialPressures ? c.PartPress(j) : Tagged(static_cast<double>(c.CTT(j, 2, 1))); },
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
    if (stopped_) CountRecordsWritten();
    if (!out_) return;
    const auto out = std::move(out_);
    out->Commit();
}

}  // namespace rf
