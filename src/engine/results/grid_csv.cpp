#include "results/grid_csv.h"

#include <algorithm>

namespace rf {
namespace {

std::string CsvField(const std::string& cell) {
    if (cell == " " || cell.empty()) return "";
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (char ch : cell) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

bool IsBlank(const std::string& cell) { return cell.empty() || cell == " "; }

}  // namespace

std::string GridToCsv(const GridData& g) {
    if (g.rows < 1 || g.columns < 1) return "";
    int lastColumn = 0;
    for (int k = 0; k < g.columns; ++k)
        if (!IsBlank(g.Cell(0, k))) lastColumn = k;
    std::string out;
    const int lastRow = std::min(g.recordsRead, g.rows - 1);
    for (int r = 0; r <= lastRow; ++r) {
        for (int k = 0; k <= lastColumn; ++k) {
            if (k > 0) out += ',';
            out += CsvField(g.Cell(r, k));
        }
        out += '\n';
    }
    return out;
}

}  // namespace rf
