// The results writer: file name and record form from the model's row, numbers in the file
// form of their width.

#include <gtest/gtest.h>

#include "models/common/results_writer.h"
#include "../model_test_support.h"

namespace {

using rftest::ReadText;
using rftest::ScratchDir;

rf::ModelRow RowWith(rf::RecordForm form) {
    return {1, 1, "TESTFILE", form, rf::AbscissaKind::TubeLength, rf::SpeciesCount::Components,
            rf::RateForm::Homogeneous, nullptr};
}

struct FormCase {
    rf::RecordForm form;
    const char* text;  // two components: A = 0.5 (conversion 0.25), B = 2E-05 (conversion 0)
};

class WriterForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(WriterForms, RecordOfTheCurrentStateInTheRowsForm) {
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    c.Nc = 2;
    c.T(1) = 100;
    c.P(1) = 14.7f;
    c.CTT(1, 2, 1) = 0.5f;
    c.xc(1, 1) = 0.25f;
    c.CTT(2, 2, 1) = 2e-5f;
    {
        const rf::ModelRow row = RowWith(GetParam().form);
        rf::ResultsWriter out(c, row);
        EXPECT_EQ(c.ModelTag, "TESTFILE") << "opening the results file names the run";
        out.WriteRecord(c, 1.5f, false);
        out.Close();
    }
    EXPECT_EQ(ReadText(dir.file("TESTFILE")), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Forms, WriterForms,
                         ::testing::Values(FormCase{rf::RecordForm::FirstPairLine, "1.5,100,14.7,.5,.25\r\n2E-05,0\r\n"},
                                           FormCase{rf::RecordForm::OwnLine, "1.5,100,14.7\r\n.5,.25\r\n2E-05,0\r\n"},
                                           FormCase{rf::RecordForm::OwnLineInletUncounted,
                                                    "1.5,100,14.7\r\n.5,.25\r\n2E-05,0\r\n"}));

TEST(ResultsWriter, AnyRecordTakesFloatsDoublesAndTaggedValues) {
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(5, 1);
    c.ResultsDir = dir.str();
    const rf::ModelRow row = RowWith(rf::RecordForm::OwnLine);
    rf::ResultsWriter out(c, row);
    const rf::Tagged tagged[] = {rf::Tagged(0.123456789), rf::Tagged(static_cast<double>(0.123456789f)), rf::Tagged(3)};
    out.WriteRecord(0.0f, 77.0f, 20.0f, 3, [&](int j) { return tagged[j - 1]; },
                    [](int j) { return j == 1 ? 0.125 : 0.0; });
    out.Close();
    // A double keeps its digits; a double holding a 32-bit value the 7 it was entered with.
    EXPECT_EQ(ReadText(dir.file("TESTFILE")), "0,77,20\r\n.123456789,.125\r\n.1234568,0\r\n3,0\r\n");
}

TEST(ResultsWriter, FolderThatCannotTakeTheFileIsErrorSeventyFive) {
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.ResultsDir = "/nonexistent/folder/for/results";
    const rf::ModelRow row = RowWith(rf::RecordForm::OwnLine);
    try {
        rf::ResultsWriter out(c, row);
        FAIL() << "the file was created";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

}  // namespace
