#pragma once
// Helpers of the model tests: a fresh case, a scratch results folder, and the results
// file read back as records of numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "casefile/case_file.h"
#include "models/common/kinetics_step.h"
#include "run/model_table.h"

namespace rftest {

// A case as it stands after start-up and New, with the class and type chosen.
inline rf::CaseData NewCaseOf(int phaseR, int recType) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::NewCase(c);
    c.Phase_R = static_cast<std::int16_t>(phaseR);
    c.rec_type = static_cast<std::int16_t>(recType);
    return c;
}

// The model-table row of the case's class and type: what the dispatcher hands a model.
inline const rf::ModelRow& RowOf(const rf::CaseData& c) { return rf::ModelRowFor(c); }

// The standard kinetics point of the case's class and type.
inline rf::KineticsPoint PointOf(const rf::CaseData& c) { return rf::KineticsPointOf(RowOf(c)); }

// One first-order reaction A -> B (key A, counted as it disappears), k per minute.
inline void SetFirstOrderAtoB(rf::CaseData& c, float k, float feedA) {
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = k;
    c.ERK(1) = 0;
    c.FeedConc(1, 0) = feedA;
    c.FeedConc(2, 0) = 0;
}

// A scratch folder removed at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("rf_models_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The results file as records of 3 + 2 * nComp numbers (commas and line breaks alike
// separate numbers).
inline std::vector<std::vector<double>> ReadRecords(const std::filesystem::path& p, int nComp) {
    const std::string text = ReadText(p);
    std::vector<double> numbers;
    std::string item;
    for (char ch : text) {
        if (ch == ',' || ch == '\r' || ch == '\n') {
            if (!item.empty()) numbers.push_back(std::stod(item));
            item.clear();
        } else {
            item += ch;
        }
    }
    if (!item.empty()) numbers.push_back(std::stod(item));
    const std::size_t width = 3 + 2 * static_cast<std::size_t>(nComp);
    EXPECT_EQ(numbers.size() % width, 0u) << "results file does not hold whole records";
    std::vector<std::vector<double>> records;
    for (std::size_t at = 0; at + width <= numbers.size(); at += width)
        records.emplace_back(numbers.begin() + static_cast<long>(at), numbers.begin() + static_cast<long>(at + width));
    return records;
}

// Index of component j's value / conversion within a record.
// An example case from examples/ read over the start-up values, its results going to
// `resultsDir`.
inline rf::CaseData ReadExampleCase(const std::string& name, const std::string& resultsDir) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::ReadCaseText(c, ReadText(std::filesystem::path(RF_EXAMPLES_DIR) / name));
    c.ResultsDir = resultsDir;
    return c;
}

inline std::size_t ValueAt(int j) { return 3 + 2 * static_cast<std::size_t>(j - 1); }
inline std::size_t ConversionAt(int j) { return ValueAt(j) + 1; }

}  // namespace rftest
