// A case file that cannot be read is refused with the program's error number and text,
// plus where it went wrong: the line, the item on that line, the field the layout puts
// there, and what was wrong with it.  The positions below come from the layout itself
// (4 lines, then 39 lines per reaction, 9 per component, then the groups), not from the reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "support/case_builders.h"

using namespace rf;

namespace {

// The layout opens with 4 lines, and reaction 1 starts right after them.
constexpr int kReactionBlock = 4;                    // lines before reaction 1
// 30 reactions of 39 lines each come before the components: 4 + 1170 = 1174 lines before component
// 1.
constexpr int kComponentBlock = 4 + 30 * 39;         // lines before component 1
constexpr int kGroup1 = 4 + 30 * 39 + 36 * 9 + 1;    // first line of group 1

// Each reaction has three lines before its 36 order lines. For example, StioLine(10, 4) = 4 + 351
// + 3 + 4 = 362, the line the "a word for an order" case expects. StioLine(3, 15) = 100 is where
// the reaction-block cut is made.
int StioLine(int i, int j) { return kReactionBlock + (i - 1) * 39 + 3 + j; }
// The feed line is the ninth and last line of each component's block, so FeedLine(2) = 1174 + 9 +
// 9 = 1192.
int FeedLine(int j) { return kComponentBlock + (j - 1) * 9 + 9; }

// The text with its 1-based line `n` replaced by `line` (which may hold a line break).
std::string WithLine(const std::string& text, int n, const std::string& line) {
    // This relies on each of the first n lines ending in CR LF, as CaseFileText writes them. The
    // replacement may add a break, which shifts every later line by one.
    std::size_t begin = 0;
    for (int k = 1; k < n; ++k) begin = text.find("\r\n", begin) + 2;
    const std::size_t end = text.find("\r\n", begin);
    return text.substr(0, begin) + line + text.substr(end);
}

// Keeps the first n lines with their CR LFs, so the cut always falls at a line end. For example, n
// = 2 on "a\r\nb\r\nc" gives "a\r\nb\r\n".
std::string FirstLines(const std::string& text, int n) {
    std::size_t pos = 0;
    for (int k = 0; k < n; ++k) pos = text.find("\r\n", pos) + 2;
    return text.substr(0, pos);
}

// One broken file. `edit` turns the full text into the bad one. `number` and `detail` are the
// error number and the located text that the reader must raise.
struct Refusal {
    const char* what;
    std::function<std::string(const std::string&)> edit;
    int number;
    std::string detail;
};

}  // namespace

// The full text comes from a case with every saved field set, so each edit touches a line whose
// contents are known.
TEST(CaseFileErrors, SayWhereAndWhatWasExpected) {
    const std::string full = CaseFileText(*rftest::EverySavedFieldCase());
    const Refusal cases[] = {
        {"a word for a count", [](const std::string& t) { return WithLine(t, 1, "3,1,x1,1,1"); }, 13,
         "line 1, item 3 (rec_type): 'x1' is not a number"},
        {"a word for an order", [](const std::string& t) { return WithLine(t, StioLine(10, 4), "-1,abc,0"); }, 13,
         "line 362, item 2 (order(10, 4)): 'abc' is not a number"},
        {"an exponent without digits in a feed",
         [](const std::string& t) { return WithLine(t, FeedLine(2), "1,2,3e,\"B\""); }, 13,
         "line 1192, item 3 (FeedConc(2, 2)): '3e' is not a number"},
        {"a count beyond 16 bits", [](const std::string& t) { return WithLine(t, 1, "40000,1,1,1,1"); }, 6,
         "line 1, item 1 (Nc): '40000' is not a whole number from -32768 to 32767"},
        {"a temperature beyond 32 bits", [](const std::string& t) { return WithLine(t, 2, "1E+39,14.7,50,-1"); }, 6,
         "line 2, item 1 (Inlet_temp): '1E+39' is beyond the range of a 32-bit number"},
        {"a tagged count beyond any number",
         [](const std::string& t) { return WithLine(t, kGroup1 + 75, "1e999,3,,,0,0"); }, 6,
         "line 1574, item 1 (NumLiqSpecies): '1e999' is beyond the range of a number"},
        {"cut inside the reaction block", [](const std::string& t) { return FirstLines(t, StioLine(3, 15)); }, 62,
         "line 100: the file ends; STIO(3, 16) was expected next"},
        {"cut inside group 1", [](const std::string& t) { return FirstLines(t, kGroup1 + 2); }, 62,
         "line 1501: the file ends; MolDiff(3) was expected next"},
        {"an empty file", [](const std::string&) { return std::string(); }, 62,
         "line 1: the file is empty; Nc was expected next"},
        {"items moved across a line break", [](const std::string& t) { return WithLine(t, 1, "3,1\r\n1,zz,1"); }, 13,
         "line 1 holds 2 items where the layout has 5 items (the line of Nc)"},
        {"unprintable bytes", [](const std::string& t) { return WithLine(t, 1, "3,1,\x01\x7f,1,1"); }, 13,
         "line 1, item 3 (rec_type): '?" "?' is not a number"},
        {"a long item", [](const std::string& t) { return WithLine(t, 1, std::string(60, 'x') + ",1,1,1,1"); }, 13,
         "line 1, item 1 (Nc): '" + std::string(40, 'x') + "...' is not a number"},
        {"a quoted text for a number", [](const std::string& t) { return WithLine(t, 1, "3,\"one\",1,1,1"); }, 13,
         "line 1, item 2 (NR): 'one' is not a number"},
    };
    // Each case reads into a fresh record and snapshots it first. The check after the catch then
    // shows that a refused file changes nothing, not even the fields read before the fault.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto c = rftest::NewCaseRecord();
        const std::string before = CaseFileText(*c);
        try {
            ReadCaseText(*c, tc.edit(full));
            ADD_FAILURE() << "the file was taken";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), tc.number);
            EXPECT_EQ(e.detail(), tc.detail);
            // The message shown to the user is the program's text for the number, then a line
            // break, then the located detail.
            EXPECT_EQ(RunErrorMessage(e), RunErrorMessage(tc.number) + "\n" + tc.detail);
        }
        EXPECT_EQ(CaseFileText(*c), before);
    }
}

// With a detail, the number stands alone on the first line. Without one, the program's own text
// follows it. A cancelled run reports nothing, so only two texts are recorded for three reports.
TEST(CaseFileErrors, ReportedMessageKeepsTheProgramsTextOnItsFirstLine) {
    RecordingMessages ui;
    ReportRunError(ui, RunError(13, "line 4, item 2 (UCoeff): 'u' is not a number"));
    ReportRunError(ui, RunError(62));
    ReportRunError(ui, RunError(kErrCancelled, "never shown"));
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"ERROR 13\nline 4, item 2 (UCoeff): 'u' is not a number",
                                                    "ERROR 62: INPUT PAST END OF FILE"}));
}
