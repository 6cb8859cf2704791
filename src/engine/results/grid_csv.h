#pragma once
// The results grid as CSV text: the heading row and one line per record read, columns up
// to the last one with a heading.  Blank cells print empty; fields holding a comma or a
// quote are quoted.

#include <string>

#include "results/results_view.h"

namespace rf {

std::string GridToCsv(const GridData& g);

}  // namespace rf
