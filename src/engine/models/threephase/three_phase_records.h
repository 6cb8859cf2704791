#pragma once
// Results records of the three-phase reactors: the coordinate, T(1) and P(1) on a line
// of their own, then one line per species (liquid species first, then gas species) with
// its value and its conversion.  The file is closed when the writer goes out of scope,
// so the records written before a fault stay in it.

#include <fstream>
#include <string>
#include <vector>

#include "case/case_data.h"

namespace rf {

struct SpeciesEntry {
    float value = 0;
    float conversion = 0;
};

class ThreePhaseRecords {
public:
    // Creates (or replaces) the results file of `tag` in the case's results folder; a file
    // that cannot be created raises run-time error 75.
    ThreePhaseRecords(const CaseData& c, const std::string& tag);

    // One record; a failed write raises run-time error 57.
    void Write(float x, float t, float p, const std::vector<SpeciesEntry>& species);

    void Close();

private:
    std::ofstream out_;
};

}  // namespace rf
