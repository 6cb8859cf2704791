#pragma once
// A temporary results folder with fixture results files installed under a model's tag,
// and case records for the results views.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "case/case_data.h"
#include "support/case_builders.h"

namespace rftest {

class ResultsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("rf_results_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Copies tests/fixtures/results/<fixture> into the folder as the results file `tag`.
    void Install(const std::string& fixture, const std::string& tag) {
        std::filesystem::copy_file(std::filesystem::path(RF_FIXTURES_DIR) / "results" / fixture, dir / tag,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A New case of the given class and type reading its results from the folder.
    std::unique_ptr<rf::CaseData> Case(int phaseR, int recType, int nc) {
        auto c = NewCaseRecord();
        c->Phase_R = static_cast<std::int16_t>(phaseR);
        c->rec_type = static_cast<std::int16_t>(recType);
        c->Nc = static_cast<std::int16_t>(nc);
        c->ResultsDir = dir.string();
        return c;
    }

    std::filesystem::path dir;
};

}  // namespace rftest
