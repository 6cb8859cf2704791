#include "results/results_csv.h"

#include <algorithm>
#include <cstdio>

#include "numeric/number_forms.h"
#include "results/csv_text.h"

namespace rf {
namespace {

bool IsBlank(const std::string& cell) { return cell.empty() || cell == " "; }

}  // namespace

std::string SevenDigitCell(const std::string& cell) {
    if (IsBlank(cell)) return "";
    const auto v = ParseWholeNumber(cell);
    if (!v) return cell;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7G", *v);
    return buf;
}

std::string ResultsGridCsv(const GridData& g) {
    if (g.rows < 1 || g.columns < 1) return "";
    int lastColumn = -1;
    for (int k = 0; k < g.columns; ++k)
        if (!IsBlank(g.Cell(0, k))) lastColumn = k;
    if (lastColumn < 0) return "";
    std::string out;
    const int lastRow = std::min(g.recordsRead, g.rows - 1);
    for (int r = 0; r <= lastRow; ++r) {
        std::vector<std::string> fields;
        for (int k = 0; k <= lastColumn; ++k) {
            const std::string& cell = g.Cell(r, k);
            fields.push_back(IsBlank(cell) ? "" : r == 0 ? cell : SevenDigitCell(cell));
        }
        out += CsvRecord(fields);
    }
    return out;
}

}  // namespace rf
