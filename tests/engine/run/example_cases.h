#pragma once
// The example cases the contract and golden tests run: every case file in examples/ and
// the test-only cases in tests/golden/<TAG>/, each loaded as rflow run loads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "../models/model_test_support.h"

namespace rftest {

struct ExampleCase {
    std::string name;              // the case file's stem: names the test and the expected file
    std::filesystem::path file;
};

inline void PrintTo(const ExampleCase& e, std::ostream* os) { *os << e.file.string(); }

inline std::vector<ExampleCase> CaseFilesIn(const std::filesystem::path& dir, bool recursive) {
    std::vector<ExampleCase> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    auto take = [&](const std::filesystem::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".REC") out.push_back({e.path().stem().string(), e.path()});
    };
    if (recursive) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) take(e);
    } else {
        for (const auto& e : std::filesystem::directory_iterator(dir)) take(e);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return out;
}

inline std::vector<ExampleCase> ExampleCases() {
    std::vector<ExampleCase> all = CaseFilesIn(RF_EXAMPLES_DIR, false);
    for (auto& e : CaseFilesIn(RF_GOLDEN_DIR, true)) all.push_back(std::move(e));
    return all;
}

// The case as rflow run has it: start-up values, the case file read over them, a reactor
// type of 0 read as the first type, results going to `resultsDir`.
inline rf::CaseData LoadExample(const std::filesystem::path& file, const std::string& resultsDir) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    c.CaseFilePath = file.string();
    rf::Read_Data(c);
    if (c.rec_type == 0) c.rec_type = 1;
    c.ResultsDir = resultsDir;
    return c;
}

// Test names: letters, digits and underscores only.
inline std::string TestNameOf(const std::string& s) {
    std::string out;
    for (char ch : s) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

}  // namespace rftest
