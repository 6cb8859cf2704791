// The grid as a spreadsheet file: the headings with their units, quoted where they hold a
// comma, one row per record, seven significant digits, CRLF line ends.
#include <gtest/gtest.h>

#include "results/csv_text.h"
#include "results/results_csv.h"
#include "results_test_support.h"

namespace {

class ResultsCsv : public rftest::ResultsFolderTest {};

TEST_F(ResultsCsv, PartialPressureCstrGivesHeadingsAndSevenDigitNumbers) {
    Install("cstr_gas_partial_pressures_two_components", "CSTR_GAS");
    auto c = Case(1, 2, 2);
    c->DataType = rf::Tagged(2);
    c->ResultRows = 5;
    const std::string csv = rf::ResultsGridCsv(rf::BuildResultsGrid(*c));

    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(rf::ParseCsv(csv, rows));
    ASSERT_EQ(rows.size(), 7u);  // headings and six records
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
              "\"Volume, Gal\",\"T, F\",\"P, Psi\",\"PA, Psia\",\"PB, Psia\",\"CA,Lbmol/Ft^3\",\"CB,Lbmol/Ft^3\","
                  "\"A, X\",\"B, X\"\r\n");
    // The concentrations from the partial pressures, p / (10.73 (T + 460)), by hand:
    // 10 / 5762.01 = 0.001735505..., 4.7 / 5762.01 = 0.000815687...
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "77", "14.7", "10", "4.7", "0.001735505", "0.0008156875", "0", "0"}));
    EXPECT_EQ(rows[2][5], "0.001561955");  // 9 psia
    EXPECT_EQ(rows[6][0], "100");
    // Every line ends with CRLF, none with a bare LF.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < csv.size(); ++i)
        if (csv[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && csv[i - 1] == '\r') << "line " << lines;
        }
    EXPECT_EQ(lines, 7u);
}

TEST_F(ResultsCsv, ComputedVolumesTakeSevenDigitsToo) {
    Install("pfr_gas_51_records_three_components", "PFR_GAS");
    auto c = Case(1, 1, 3);
    c->XAxis = 1;
    c->Dia = 2.0f;
    c->ResultRows = 51;
    const rf::GridData g = rf::BuildResultsGrid(*c);
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(rf::ParseCsv(rf::ResultsGridCsv(g), rows));
    ASSERT_EQ(rows.size(), 52u);
    EXPECT_EQ(rows[0][0], "Volume, Ft^3");
    ASSERT_EQ(rows[0].size(), 9u);  // up to the last heading: 3 values and 3 conversions
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The grid's double, cut to seven significant digits.
        const double grid = std::stod(g.Cell(static_cast<int>(r), 0));
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.7G", grid);
        EXPECT_EQ(rows[r][0], expected) << r;
        EXPECT_LE(rows[r][0].size(), 9u) << rows[r][0];
    }
}

TEST_F(ResultsCsv, NoResultsGiveOnlyTheHeadings) {
    auto c = Case(2, 1, 2);  // no results file in the folder
    const std::string csv = rf::ResultsGridCsv(rf::BuildResultsGrid(*c));
    EXPECT_EQ(csv, "\"Length, Ft\",\"T, F\",\"P, Psi\",\"A,Lbmol/Ft^3\",\"B,Lbmol/Ft^3\",\"A, X\",\"B, X\"\r\n");
}

}  // namespace
