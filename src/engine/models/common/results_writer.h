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

#include <memory>
#include <string>

#include "case/replace_file.h"
#include "case/case_data.h"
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

class ResultsWriter {
public:
    // Names the run (ModelTag = the row's tag) and creates, or replaces, its results file in
    // the case's results folder.  A file that cannot be created raises run-time error 75,
    // with the path and the reason in its detail.
    ResultsWriter(CaseData& c, const ModelRow& row);
    ~ResultsWriter();
    ResultsWriter(const ResultsWriter&) = delete;
    ResultsWriter& operator=(const ResultsWriter&) = delete;

    // The record of the current state: X, T(1), P(1), then for j = 1..Nc the pair
    // (CTT(j, 2, 1), xc(j, 1)), or (PartPress(j), xc(j, 1)) when `partialPressures`.
    void WriteRecord(const CaseData& c, float x, bool partialPressures);

    // Any other record: X, T, P, then for j = 1..n the pair (valueOf(j), conversionOf(j));
    // both return a float, a double or a Tagged.  A failed write raises run-time error 61
    // (disk full) or 57, with the path and the reason in its detail.
    template <class ValueOf, class ConversionOf>
    void WriteRecord(float x, float t, float p, int n, ValueOf&& valueOf, ConversionOf&& conversionOf) {
        std::string text = LeadingNumbers(x, t, p, n);
        for (int j = 1; j <= n; ++j)
            text.append(RecordItem(valueOf(j))).append(",").append(RecordItem(conversionOf(j))).append("\r\n");
        Put(text);
    }

    // Puts the file in place; a failure raises run-time error 61 or 57 (the previous results
    // file then stays).
    void Close();

private:
    std::string LeadingNumbers(float x, float t, float p, int n) const;
    void Put(const std::string& text);

    std::string path_;
    std::unique_ptr<FileReplacement> out_;
    std::size_t whole_ = 0;  // bytes of the whole records written so far
    RecordForm form_;
};

}  // namespace rf
