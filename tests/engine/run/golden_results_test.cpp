// Golden results: every example case runs through the model table and its results file is
// compared, number by number and line by line, with the expected file recorded beside it
// in tests/golden/<TAG>/<case>.expected.  Numbers agree within a relative 1e-6 (the last
// of the 7 digits a 32-bit value is written with), so a deliberate change in rounding
// passes while any change in the physics or the record layout does not.
//
// Recording or refreshing the expected files (after a change that is meant to alter
// results; review the diff before committing):
//     RF_UPDATE_GOLDEN=1 build/bin/engine_tests --gtest_filter='Golden*'

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case/results_path.h"
#include "example_cases.h"
#include "run/run_dispatch.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRelativeTolerance = 1e-6;

bool Updating() {
    const char* v = std::getenv("RF_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

// The file as lines of numbers (commas separate the numbers of a line).
std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> items;
        std::istringstream items_in(line);
        std::string item;
        while (std::getline(items_in, item, ',')) items.push_back(item);
        lines.push_back(std::move(items));
    }
    return lines;
}

bool Close(double a, double b) {
    if (a == b) return true;
    return std::fabs(a - b) <= kRelativeTolerance * std::max(std::fabs(a), std::fabs(b));
}

// Empty when the two files agree; otherwise where and how they first differ.
std::string Difference(const std::string& expected, const std::string& actual) {
    const auto e = Lines(expected), a = Lines(actual);
    if (e.size() != a.size())
        return "expected " + std::to_string(e.size()) + " lines, the run wrote " + std::to_string(a.size());
    for (std::size_t l = 0; l < e.size(); ++l) {
        if (e[l].size() != a[l].size())
            return "line " + std::to_string(l + 1) + ": expected " + std::to_string(e[l].size()) + " numbers, got " +
                   std::to_string(a[l].size());
        for (std::size_t k = 0; k < e[l].size(); ++k) {
            const std::string where = "line " + std::to_string(l + 1) + ", number " + std::to_string(k + 1);
            double x = 0, y = 0;
            try {
                x = std::stod(e[l][k]);
                y = std::stod(a[l][k]);
            } catch (const std::exception&) {
                if (e[l][k] != a[l][k]) return where + ": expected \"" + e[l][k] + "\", got \"" + a[l][k] + "\"";
                continue;
            }
            if (!Close(x, y)) return where + ": expected " + e[l][k] + ", got " + a[l][k];
        }
    }
    return "";
}

class Golden : public ::testing::TestWithParam<rftest::ExampleCase> {};

TEST_P(Golden, ResultsFileMatchesTheExpectedOne) {
    const rftest::ExampleCase& example = GetParam();
    rftest::ScratchDir dir;
    rf::CaseData c = rftest::LoadExample(example.file, dir.str());
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    ASSERT_TRUE(outcome.hadModel) << example.file << ": class " << c.Phase_R << ", type " << c.rec_type
                                  << " runs no model";
    const std::string actual = rftest::ReadText(rf::ResultsFilePath(c, c.ModelTag));
    ASSERT_FALSE(actual.empty()) << "the run wrote no results";

    const fs::path expectedFile = fs::path(RF_GOLDEN_DIR) / c.ModelTag / (example.name + ".expected");
    if (Updating()) {
        fs::create_directories(expectedFile.parent_path());
        std::ofstream(expectedFile, std::ios::binary) << actual;
        std::cout << "recorded " << expectedFile.string() << "\n";
        return;
    }
    ASSERT_TRUE(fs::exists(expectedFile)) << "no expected results at " << expectedFile
                                          << "; record them with RF_UPDATE_GOLDEN=1";
    const std::string difference = Difference(rftest::ReadText(expectedFile), actual);
    EXPECT_EQ(difference, "") << example.file << " against " << expectedFile;
}

INSTANTIATE_TEST_SUITE_P(Examples, Golden, ::testing::ValuesIn(rftest::ExampleCases()),
                         [](const auto& info) { return rftest::TestNameOf(info.param.name); });

// The comparison itself: what it lets pass and what it catches.
TEST(GoldenComparison, LastDigitPassesAnythingMoreDoesNot) {
    const std::string base = "0,100,14.7\r\n.5,0\r\n";
    EXPECT_EQ(Difference(base, base), "");
    EXPECT_EQ(Difference("1.234567,2,3\r\n", "1.234568,2,3\r\n"), "") << "one unit in the 7th digit";
    EXPECT_NE(Difference("1.234567,2,3\r\n", "1.234587,2,3\r\n"), "") << "a change in the 6th digit";
    EXPECT_NE(Difference(base, "0,100,14.7,.5,0\r\n"), "") << "the same numbers in another record form";
    EXPECT_NE(Difference(base, base + ".5,0\r\n"), "") << "a record more";
    EXPECT_NE(Difference("0,0,0\r\n", "1E-30,0,0\r\n"), "") << "zero stays zero";
}

}  // namespace
