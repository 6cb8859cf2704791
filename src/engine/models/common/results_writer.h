#pragma once
// Writes a run's profile to its results file, record by record: the marching coordinate,
// T(1), P(1), then per species the pair (value, conversion).  Numbers in the file form of
// the case file, separated by commas; every species pair ends its line.  The file's name
// and whether the three leading numbers stand on their own line or begin the line of the
// first pair come from the model's row.
//
// The records go to a temporary file beside the results file, which replaces the results
// file whole when the writer is closed or goes out of scope (so the whole records written
// before a fault stay): two runs into one folder never mix their records, the last one to
// finish wins.
//
// A record that cannot be physically (a concentration or partial pressure below zero, a
// conversion above 1, the conversion of a species no reaction forms below zero, a
// temperature below absolute zero) is not written: it ends the run with the model's
// negative-concentration message (ModelRow::negativeConcentration, or a plain one), every
// later record is refused too, and ResultRows is set to the records the file holds.  The
// model stops its march when WriteRecord returns false.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "case/replace_file.h"
#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"
#include "numeric/number_forms.h"

namespace rf {

// File form of a tagged number.  A double that holds a 32-bit value exactly (a partial
// pressure copied from the feed) keeps the 7-digit form that value was entered with.
std::string TaggedFileForm(const Tagged& v);

// The file form of a record item, whatever width it is stored with.
inline std::string RecordItem(float v) { return FileForm(v); }
inline std::string RecordItem(double v) { return FileForm(v); }
inline std::string RecordItem(const Tagged& v) { return TaggedFileForm(v); }
inline std::string RecordItem(std::string fileForm) { return fileForm; }  // already in file form

// The number a record item stands for, for the record check; NaN when it is not a number.
inline double RecordNumber(float v) { return v; }
inline double RecordNumber(double v) { return v; }
inline double RecordNumber(const Tagged& v) { return v.IsInt() || v.IsDouble() ? v.Num() : std::nan(""); }
inline double RecordNumber(const std::string&) { return std::nan(""); }

class ResultsWriter {
public:
    // Names the run (ModelTag = the row's tag) and creates, or replaces, its results file in
    // the case's results folder.  A file that cannot be created raises run-time error 75,
    // with the path and the reason in its detail.  A record that cannot be is reported
    // through `ui`.
    ResultsWriter(CaseData& c, const ModelRow& row, Messages& ui);
    ~ResultsWriter();
    ResultsWriter(const ResultsWriter&) = delete;
    ResultsWriter& operator=(const ResultsWriter&) = delete;

    // The record of the current state: X, T(1), P(1), then for j = 1..Nc the pair
    // (CTT(j, 2, 1), xc(j, 1)), or (PartPress(j), xc(j, 1)) when `partialPressures`.
    // False: the record was not written and the run ends (see above).
    bool WriteRecord(const CaseData& c, float x, bool partialPressures);

    // Any other record: X, T, P, then for j = 1..n the pair (valueOf(j), conversionOf(j));
    // both return a float, a double or a Tagged.  A failed write raises run-time error 61
    // (disk full) or 57, with the path and the reason in its detail.  False: the record was
    // not written and the run ends.
    template <class ValueOf, class ConversionOf>
    bool WriteRecord(float x, float t, float p, int n, ValueOf&& valueOf, ConversionOf&& conversionOf) {
        if (stopped_) return false;
        std::string text = LeadingNumbers(x, t, p, n);
        std::string fault = TemperatureFault(t);
        for (int j = 1; j <= n; ++j) {
            const auto value = valueOf(j);
            const auto conversion = conversionOf(j);
            if (fault.empty()) fault = SpeciesFault(j, RecordNumber(value), RecordNumber(conversion));
            text.append(RecordItem(value)).append(",").append(RecordItem(conversion)).append("\r\n");
        }
        if (!fault.empty()) {
            Stop(fault);
            return false;
        }
        Put(text);
        ++written_;
        return true;
    }

    // A record was refused: the run has ended.
    bool Stopped() const { return stopped_; }

    // Puts the file in place; a failure raises run-time error 61 or 57 (the previous results
    // file then stays).
    void Close();

private:
    std::string LeadingNumbers(float x, float t, float p, int n) const;
    void Put(const std::string& text);
    // The message for a record item that cannot be, "" when the item is possible.
    std::string TemperatureFault(float t) const;
    std::string SpeciesFault(int j, double value, double conversion) const;
    std::string SpeciesLabel(int j) const;
    void Stop(const std::string& message);
    void CountRecordsWritten();

    std::string path_;
    std::unique_ptr<FileReplacement> out_;
    std::size_t whole_ = 0;  // bytes of the whole records written so far
    RecordForm form_;
    CaseData& c_;
    const ModelRow& row_;
    Messages& ui_;
    std::vector<bool> consumedOnly_;  // by species: no reaction forms it, none reverses
    long written_ = 0;
    bool stopped_ = false;
};

}  // namespace rf
