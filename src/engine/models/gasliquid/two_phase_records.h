#pragma once
// Results records of the gas-liquid models: one line with the coordinate, T(1) and P(1),
// then one line per species slot with its value and conversion (liquid slots first, then
// the gas slots, both as concentrations, lbmol/ft3).  Numbers in the file form of the
// case file, separated by commas.  The file is closed when the writer goes out of scope,
// so the records written before a fault stay in it.

#include <fstream>
#include <span>
#include <string>

#include "case/case_data.h"

namespace rf {

struct SlotValue {
    float value = 0;
    float conversion = 0;
};

class TwoPhaseRecordWriter {
public:
    // Creates (or replaces) the results file of `tag`; error 75 when it cannot.
    TwoPhaseRecordWriter(const CaseData& c, const std::string& tag);

    // slots[1..n] (slot 0 unused); error 57 when the write fails.
    void Write(float x, float T, float P, std::span<const SlotValue> slots);

    void Close();

private:
    std::ofstream out_;
};

// Gas concentration, lbmol/ft3, of a partial pressure p (psia) at T (deg F) with the
// given Rankine offset: p / (10.73 (T + offset)).
float GasConcentration(double p, double T, double rankine);

}  // namespace rf
