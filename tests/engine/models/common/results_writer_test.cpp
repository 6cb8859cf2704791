// The results writer: file name and record form from the model's row, numbers in the file
// form of their width.

#include <gtest/gtest.h>

#include "models/common/results_writer.h"
#include "run/run_log.h"
#include "../model_test_support.h"

namespace {

using rftest::ReadText;
using rftest::ScratchDir;

// Builds the row every test here uses, varying only the record form; the file name "TESTFILE"
// becomes the results file each test reads back.
rf::ModelRow RowWith(rf::RecordForm form) {
    return {1, 1, "TESTFILE", form, rf::AbscissaKind::TubeLength, rf::SpeciesCount::Components,
            rf::RateForm::Homogeneous, nullptr};
}

// One parameter set: a record form, and the exact text the writer must produce for the same fixed
// state.
struct FormCase {
    rf::RecordForm form;
    // Fields are comma separated, lines end in CR LF, the leading zero of a fraction is dropped
    // (.5, .25) and a small value takes exponent form (2E-05).
    const char* text;  // two components: A = 0.5 (conversion 0.25), B = 2E-05 (conversion 0)
};

class WriterForms : public ::testing::TestWithParam<FormCase> {};

// The state sits in slot 1 of T, P, CTT and xc, and 1.5 is passed as the leading number, so the
// record starts "1.5,100,14.7".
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
    rf::RecordingMessages ui;
    {
        const rf::ModelRow row = RowWith(GetParam().form);
        rf::ResultsWriter out(c, row, ui);
        // The constructor copies the row's file name into c.ModelTag, checked before any record is
        // written.
        EXPECT_EQ(c.ModelTag, "TESTFILE") << "opening the results file names the run";
        out.WriteRecord(c, 1.5f, false);
        out.Close();
    }
    EXPECT_EQ(ReadText(dir.file("TESTFILE")), GetParam().text);
}

// FirstPairLine puts the first component's pair on the line of the leading numbers, while OwnLine
// starts it on a new line. The inlet-uncounted form writes the same text; it differs only in the
// row count, which the later suite checks.
INSTANTIATE_TEST_SUITE_P(Forms, WriterForms,
                         ::testing::Values(FormCase{rf::RecordForm::FirstPairLine, "1.5,100,14.7,.5,.25\r\n2E-05,0\r\n"},
                                           FormCase{rf::RecordForm::OwnLine, "1.5,100,14.7\r\n.5,.25\r\n2E-05,0\r\n"},
                                           FormCase{rf::RecordForm::OwnLineInletUncounted,
                                                    "1.5,100,14.7\r\n.5,.25\r\n2E-05,0\r\n"}));

// This overload takes abscissa, temperature, pressure, component count and two 1-based callbacks
// for values and conversions, so no CaseData slots are needed.
TEST(ResultsWriter, AnyRecordTakesFloatsDoublesAndTaggedValues) {
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(5, 1);
    c.ResultsDir = dir.str();
    const rf::ModelRow row = RowWith(rf::RecordForm::OwnLine);
    rf::RecordingMessages ui;
    rf::ResultsWriter out(c, row, ui);
    // The middle value is a 32-bit float widened to double, and the last is an integer Tagged
    // value, which prints as "3".
    const rf::Tagged tagged[] = {rf::Tagged(0.123456789), rf::Tagged(static_cast<double>(0.123456789f)), rf::Tagged(3)};
    out.WriteRecord(0.0f, 77.0f, 20.0f, 3, [&](int j) { return tagged[j - 1]; },
                    [](int j) { return j == 1 ? 0.125 : 0.0; });
    out.Close();
    // A double keeps its digits; a double holding a 32-bit value the 7 it was entered with.
    EXPECT_EQ(ReadText(dir.file("TESTFILE")), "0,77,20\r\n.123456789,.125\r\n.1234568,0\r\n3,0\r\n");
}

// A results folder that does not exist makes the constructor throw RunError 75, so no writer is
// ever built.
TEST(ResultsWriter, FolderThatCannotTakeTheFileIsErrorSeventyFive) {
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.ResultsDir = "/nonexistent/folder/for/results";
    const rf::ModelRow row = RowWith(rf::RecordForm::OwnLine);
    rf::RecordingMessages ui;
    try {
        rf::ResultsWriter out(c, row, ui);
        FAIL() << "the file was created";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

}  // namespace

// Records that cannot be: the record is not written, the run ends with one message that
// says so, and every later record is refused too.
namespace {

// One record for A -> B, which the writer either writes or refuses with a message that ends the
// run.
struct RecordCase {
    const char* what;
    float t;
    float valueB;       // component B's value (A is 0.5)
    float conversionA;  // A's conversion (B's is -0.2: B is a fed product)
    bool reversible;    // the reaction A -> B has an equilibrium constant
    const char* refusal;  // fragment of the message, nullptr: the record is written
};

// Gives gtest the case's description as its printed name, so a failing case is reported by what it
// tests.
void PrintTo(const RecordCase& r, std::ostream* os) { *os << r.what; }

class ImpossibleRecords : public ::testing::TestWithParam<RecordCase> {};

// Each case writes a valid inlet record, then the record under test, then another valid record. A
// refusal must also refuse the third one.
TEST_P(ImpossibleRecords, AreNotWrittenAndEndTheRun) {
    const RecordCase& r = GetParam();
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    c.ResultsDir = dir.str();
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -1;  // A -> B
    c.STIO(1, 2) = 1;
    c.EQ0(1) = r.reversible ? 0.5f : 0.0f;
    rf::RecordingMessages shown;
    rf::RunLog log(shown);
    const rf::ModelRow row = RowWith(rf::RecordForm::OwnLineInletUncounted);
    bool first = false, second = false;
    {
        rf::ResultsWriter out(c, row, log);
        const float a[] = {0.5f, r.valueB}, x[] = {r.conversionA, -0.2f};
        EXPECT_TRUE(out.WriteRecord(0.0f, 100.0f, 14.7f, 2, [](int) { return 0.25f; }, [](int) { return 0.0f; }));
        first = out.WriteRecord(1.0f, r.t, 14.7f, 2, [&](int j) { return a[j - 1]; }, [&](int j) { return x[j - 1]; });
        second = out.WriteRecord(2.0f, 100.0f, 14.7f, 2, [](int) { return 0.25f; }, [](int) { return 0.0f; });
        c.ResultRows = 99;  // whatever the model counted, the file decides
        out.Close();
    }
    // Parses the file as records of two components. Only whole records count toward the size
    // checks below.
    const auto records = rftest::ReadRecords(dir.file("TESTFILE"), 2);
    if (r.refusal == nullptr) {
        EXPECT_TRUE(first);
        EXPECT_TRUE(second);
        EXPECT_EQ(records.size(), 3u);
        // A record that can be written leaves no event in the log.
        EXPECT_TRUE(log.Events().empty());
        return;
    }
    EXPECT_FALSE(first);
    EXPECT_FALSE(second) << "a run that ended writes no more records";
    ASSERT_EQ(records.size(), 1u) << "only the inlet record stays";
    EXPECT_EQ(c.ResultRows, 0) << "the inlet record is not counted";
    ASSERT_EQ(log.Events().size(), 1u);
    EXPECT_NE(log.Events()[0].text.find(r.refusal), std::string::npos) << log.Events()[0].text;
    EXPECT_TRUE(log.Events()[0].endsRun);
}

// The pairs show the limits. -460 F passes and -461 F is refused. A conversion of -5E-07 passes as
// rounding, but -0.2 passes only when the reaction has an equilibrium constant. A value of exactly
// zero with conversion 1 passes.
INSTANTIATE_TEST_SUITE_P(
    Records, ImpossibleRecords,
    ::testing::Values(
        RecordCase{"possible", 100, 0.1f, 0.5f, false, nullptr},
        RecordCase{"zero left, all converted", 100, 0.0f, 1.0f, false, nullptr},
        RecordCase{"rounding below zero conversion", 100, 0.1f, -5e-7f, false, nullptr},
        RecordCase{"a reversible reactant formed back", 100, 0.1f, -0.2f, true, nullptr},
        RecordCase{"absolute zero itself", -460, 0.1f, 0.5f, false, nullptr},
        RecordCase{"negative concentration", 100, -1e-6f, 0.5f, false, "THE CONCENTRATION OF B BECAME NEGATIVE"},
        RecordCase{"conversion above one", 100, 0.1f, 1.73f, false, "THE CONVERSION OF A EXCEEDED 1 (1.73)"},
        RecordCase{"a reactant no reaction forms, formed", 100, 0.1f, -0.2f, false,
                   "THE CONVERSION OF A BECAME NEGATIVE (-0.2) THOUGH NO REACTION FORMS IT"},
        RecordCase{"below absolute zero", -461, 0.1f, 0.5f, false, "BELOW ABSOLUTE ZERO (-461 F)"}));

// Stands in for the writer's own negative-concentration text; it gets the case and the 1-based
// component index, so B is index 2.
std::string ModelsOwnMessage(const rf::CaseData& c, int j) { return "OWN MESSAGE FOR " + c.ComponentLabel(j); }

// In the FirstPairLine form, B's value of -0.1 makes the very first record impossible. Nothing
// reaches the file, ResultRows stays 0, and the only text shown is the model's.
TEST(ImpossibleRecords, EndWithTheModelsOwnMessage) {
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(1, 1);
    c.ResultsDir = dir.str();
    c.Nc = 2;
    c.T(1) = 100;
    c.CTT(1, 2, 1) = 0.5f;
    c.CTT(2, 2, 1) = -0.1f;
    rf::ModelRow row = RowWith(rf::RecordForm::FirstPairLine);
    row.negativeConcentration = ModelsOwnMessage;
    rf::RecordingMessages ui;
    {
        rf::ResultsWriter out(c, row, ui);
        EXPECT_FALSE(out.WriteRecord(c, 0.0f, false));
        // After a refusal the writer reports itself stopped.
        EXPECT_TRUE(out.Stopped());
    }
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"OWN MESSAGE FOR B"});
    EXPECT_EQ(ReadText(dir.file("TESTFILE")), "");
    EXPECT_EQ(c.ResultRows, 0);
}

}  // namespace
