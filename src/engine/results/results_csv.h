#pragma once
// The results grid as a CSV file for spreadsheets and scripts (RFC 4180: CRLF line ends,
// fields with a comma, quote or line break quoted): one heading row with the grid's names
// and units ("Length, Ft", "T, F", "A,Lbmol/Ft^3", "A, X" ...), then one row per record,
// the numbers to the seven significant digits a results file holds.  The desktop program's
// "Save Grid as CSV" and `rflow table --csv` both write it.

#include <string>

#include "results/results_view.h"

namespace rf {

std::string ResultsGridCsv(const GridData& g);

// A grid cell's number to seven significant digits ("0.00173550549200713" ->
// "0.001735505"); a blank cell is empty, a cell that is no number stays as it is.
std::string SevenDigitCell(const std::string& cell);

}  // namespace rf
