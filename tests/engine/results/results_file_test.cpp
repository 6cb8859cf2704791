#include <gtest/gtest.h>

#include <filesystem>

#include "results/results_file.h"

namespace {

std::string Fixture(const std::string& name) {
    return (std::filesystem::path(RF_FIXTURES_DIR) / "results" / name).string();
}

TEST(ResultsFileReader, TakesNumbersInOrderWhateverTheLineBreaks) {
    // One species: records of five numbers spread over lines at random.
    const auto f = rf::ReadResultsFile(Fixture("one_species_numbers_across_line_breaks"), 1);
    ASSERT_TRUE(f.opened);
    EXPECT_FALSE(f.truncated);
    EXPECT_FALSE(f.damaged);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_FLOAT_EQ(f.records[0].x, 0.0f);
    EXPECT_FLOAT_EQ(f.records[0].t, 77.0f);
    EXPECT_FLOAT_EQ(f.records[0].p, 14.7f);
    EXPECT_FLOAT_EQ(f.records[0].value[0], 0.5f);       // ".5"
    EXPECT_FLOAT_EQ(f.records[0].conversion[0], -0.25f);  // "-.25"
    EXPECT_FLOAT_EQ(f.records[1].x, 1.5e-5f);           // "1.5E-05"
    EXPECT_FLOAT_EQ(f.records[1].t, 150.0f);
    EXPECT_FLOAT_EQ(f.records[1].p, 2e10f);
    EXPECT_FLOAT_EQ(f.records[1].value[0], 1.25e-7f);
    EXPECT_FLOAT_EQ(f.records[1].conversion[0], 1.0f);
}

TEST(ResultsFileReader, NumbersLeftAfterTheWholeRecordsAreReportedAsTruncated) {
    const auto cut = rf::ReadResultsFile(Fixture("one_species_cut_inside_record"), 1);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.records.size(), 2u);
    const auto one = rf::ParseResultsText("0,77,14.7,.5,0\r\n1\r\n", 1);
    EXPECT_TRUE(one.truncated);
    EXPECT_EQ(one.records.size(), 1u);
}

TEST(ResultsFileReader, StopsAtMaxRecordsWithoutComplaint) {
    const auto f = rf::ReadResultsFile(Fixture("pfr_gas_51_records_three_components"), 3, 50);
    EXPECT_EQ(f.records.size(), 50u);
    EXPECT_FALSE(f.truncated);
    const auto all = rf::ReadResultsFile(Fixture("pfr_gas_51_records_three_components"), 3);
    ASSERT_EQ(all.records.size(), 51u);
    EXPECT_FLOAT_EQ(all.records[50].x, 10.0f);
    EXPECT_FLOAT_EQ(all.records[50].value[2], 0.05f);
}

TEST(ResultsFileReader, BadItemsStopTheReadingAndNameTheirRecord) {
    struct Case {
        const char* fixture;
        std::size_t wholeRecords;
        int badRecord;
    };
    for (const Case& k : {Case{"one_species_item_not_a_number", 1, 2}, Case{"one_species_value_out_of_range", 1, 2}}) {
        SCOPED_TRACE(k.fixture);
        const auto f = rf::ReadResultsFile(Fixture(k.fixture), 1);
        EXPECT_TRUE(f.opened);
        EXPECT_TRUE(f.damaged);
        EXPECT_EQ(f.records.size(), k.wholeRecords);
        EXPECT_EQ(f.damagedAtRecord, k.badRecord);
    }
}

TEST(ResultsFileReader, MissingAndEmptyFiles) {
    const auto missing = rf::ReadResultsFile(Fixture("no_such_results_file"), 2);
    EXPECT_FALSE(missing.opened);
    EXPECT_TRUE(missing.records.empty());
    const auto folder = rf::ReadResultsFile(RF_FIXTURES_DIR, 2);
    EXPECT_FALSE(folder.opened);
    const auto empty = rf::ReadResultsFile(Fixture("empty_results_file"), 2);
    EXPECT_TRUE(empty.opened);
    EXPECT_TRUE(empty.records.empty());
    EXPECT_FALSE(empty.truncated);
}

TEST(ResultsFileReader, ZeroSpeciesRecordsAreThreeNumbers) {
    const auto f = rf::ParseResultsText("1,2,3\r\n4,5,6\r\n", 0);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_FLOAT_EQ(f.records[1].p, 6.0f);
}

}  // namespace
