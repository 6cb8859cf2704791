#pragma once
// Writes a run's profile to its results file, record by record: the marching coordinate,
// T(1), P(1), then per component the pair (value, conversion).  Numbers in the file form
// of the case file, separated by commas; every component pair ends its line.  The three
// leading numbers either stand on their own line (tank and bed models) or begin the line
// of the first pair (plug flow and batch).  The file is closed when the writer goes out of
// scope, so the records written before a fault stay in it.

#include <fstream>
#include <string>

#include "case/case_data.h"

namespace rf {

enum class LeadLine { OwnLine, WithFirstPair };

class ProfileWriter {
public:
    // Creates (or replaces) the results file of `tag` in the case's results folder.
    // A file that cannot be created raises run-time error 75, with the path and the
    // reason in its detail.
    ProfileWriter(const CaseData& c, const std::string& tag, LeadLine lead);

    // One record; the value of component j is PartPress(j) when `partialPressures`,
    // else CTT(j, 2, 1).  A failed write raises run-time error 61 (disk full) or 57.
    void WriteRecord(const CaseData& c, float x, bool partialPressures);

    void Close();

private:
    std::string path_;
    std::ofstream out_;
    LeadLine lead_;
};

// File form of a tagged number.  A double that holds a 32-bit value exactly (a partial
// pressure copied from the feed) keeps the 7-digit form that value was entered with.
std::string TaggedFileForm(const Tagged& v);

}  // namespace rf
