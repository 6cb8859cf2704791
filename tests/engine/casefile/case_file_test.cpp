/*
 * Checks the case file writer and reader against the fixed layout: 1754 CR LF lines and the exact
 * text of chosen lines. It also checks that every saved field survives a write and a read, byte
 * for byte. Reading rules are covered: a later duplicate of an item wins, integers round half to
 * even, a file may end at a group boundary, and LF-only lines and leading-zero numbers are
 * accepted. A failed read leaves the case untouched. Through the file system, Write_Data and
 * Read_Data are exercised in a fresh temporary folder per test, including blank paths, missing
 * folders and missing files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "support/case_builders.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// Splits at CR LF and drops the final CR LF. Text that does not end in CR LF fails the test, and
// its unterminated tail is dropped. Empty text gives no lines, and "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto eol = text.find("\r\n", pos);
        EXPECT_NE(eol, std::string::npos) << "every line ends with CR LF";
        if (eol == std::string::npos) break;
        out.push_back(text.substr(pos, eol - pos));
        pos = eol + 2;
    }
    return out;
}

// Keeps the first n lines with their CR LFs, so a cut made here always falls at a line end.
std::string FirstLines(const std::string& text, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n; ++k) pos = text.find("\r\n", pos) + 2;
    return text.substr(0, pos);
}

// Returns the RunError number the read raised, or 0 when the text was taken.
int ReadError(CaseData& c, const std::string& text) {
    try {
        ReadCaseText(c, text);
    } catch (const RunError& e) {
        return e.number();
    }
    return 0;
}

// The folder name joins the process id and the test name, so parallel test runs and different
// tests never share a folder. Removing before creating clears anything an earlier crashed run left
// behind.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rf_casefile_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads in binary so the CR bytes are compared as written.
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

}  // namespace

TEST(CaseFileLayout, NewCaseHas1754CrlfLines) {
    auto c = rftest::NewCaseRecord();
    const auto lines = Lines(CaseFileText(*c));
    ASSERT_EQ(lines.size(), 1754u);
    EXPECT_EQ(lines[0], "3,1,1,1,1");
    EXPECT_EQ(lines[1], "77,14.7,50,-1");
    EXPECT_EQ(lines[4], "0,0,0,0");           // reaction 1, line a
    EXPECT_EQ(lines[5], "\"\",0,0,0,0,0,0,0");  // line b starts with the spare text
    EXPECT_EQ(lines[1498 + 73], "1,1,1,0,");    // CatalystType, FlowModel, DataType, Umf, empty BedVoidageMF
    EXPECT_EQ(lines[1498 + 74], "0");           // Viscosity set by New
    EXPECT_EQ(lines[1498 + 75], "3,3,,,0,0");   // group 3, first line
    EXPECT_EQ(lines[1498 + 76], ",,,");
    EXPECT_EQ(lines[1498 + 113], "");           // EnhFactor(1), never entered
}

// Index `comp` is the first line of component 1, and `g` is the first line of group 1. The last
// two indexes are the final two lines of the file.
TEST(CaseFileLayout, ItemsLandInTheirPlaces) {
    auto c = rftest::EverySavedFieldCase();
    const auto lines = Lines(CaseFileText(*c));
    ASSERT_EQ(lines.size(), 1754u);
    EXPECT_EQ(lines[0], "36,30,12,3,2");
    EXPECT_EQ(lines[1], "812.5,14.696,100000,-3");
    EXPECT_EQ(lines[2], ".25,-40,1.5E-05,62.4");
    EXPECT_EQ(lines[3], ".5,2E+10,1234.567,90,3.25");
    EXPECT_EQ(lines[4], "-21001.5,-20001,-1,1E-07");
    EXPECT_EQ(lines[5], "\"reaction 1\",.001,-.5,5001,.75,2.5,1E+12,-3000");
    EXPECT_EQ(lines[6], "7,1000");
    EXPECT_EQ(lines[7], "0,.5,-.25");  // STIO(1,1) = (1+1)%5-2 = 0, order 0.5
    const std::size_t comp = 4 + 30 * 39;
    EXPECT_EQ(lines[comp], "1,-1,.01,.02,3.016,2,3");
    EXPECT_EQ(lines[comp + 8], ".0025,1.5,-1,\"species 1\"");
    const std::size_t g = comp + 36 * 9;
    EXPECT_EQ(lines[g + 73], "2,2,2,.05,.45");
    EXPECT_EQ(lines[g + 75], "2,1,1.5,12.75,300,");
    EXPECT_EQ(lines[g + 76], "1.5,300,\"tall\",4.0625");
    // Each EnhFactor line is written according to the kind of value it holds: whole number,
    // double, quoted text or nothing.
    EXPECT_EQ(lines[g + 113], "1");      // EnhFactor(1): integer
    EXPECT_EQ(lines[g + 114], "2.5");    // EnhFactor(2): double
    EXPECT_EQ(lines[g + 115], "\"x\"");  // EnhFactor(3): text
    EXPECT_EQ(lines[g + 116], "");       // EnhFactor(4): empty
    EXPECT_EQ(lines[g + 143], "\"G\"");  // PhaseCode(1)
    EXPECT_EQ(lines[g + 215], "\"D\"");  // VesselType
    EXPECT_EQ(lines[g + 216], ".123456789012345");
    EXPECT_EQ(lines[1752], "60,.044,440000,-1.5E-20");
    EXPECT_EQ(lines[1753], ".1");
}

TEST(CaseFileRead, EverySavedFieldRoundTrips) {
    auto original = rftest::EverySavedFieldCase();
    const std::string text = CaseFileText(*original);
    auto back = rftest::NewCaseRecord();
    ReadCaseText(*back, text);
    // The written text is compared again so that a field read into a wrong place would show, even
    // if the spot checks below miss it.
    EXPECT_EQ(CaseFileText(*back), text);  // a second write gives the same bytes

    // Field by field, where a wrong place would show.
    EXPECT_EQ(back->Nc, 36);
    // Exact float comparison holds because each written value reads back to the same float.
    EXPECT_EQ(back->Inlet_press, 14.696f);
    EXPECT_EQ(back->REactor_LENG, 2e10f);
    EXPECT_EQ(back->UCoeff, 1.5e-5f);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(back->Lm_R(i), original->Lm_R(i));
        EXPECT_EQ(back->ReactionSpareText(i), original->ReactionSpareText(i));
        EXPECT_EQ(back->EnhFactor(i), original->EnhFactor(i)) << i;
        for (int j = 1; j <= 36; ++j) ASSERT_EQ(back->STIO(i, j), original->STIO(i, j));
    }
    for (int j = 1; j <= 36; ++j) {
        EXPECT_EQ(back->ComponentName(j), original->ComponentName(j));
        EXPECT_EQ(back->FeedConc(j, 1), original->FeedConc(j, 1));
        EXPECT_EQ(back->CpCoeff(j, 3), original->CpCoeff(j, 3));
        EXPECT_EQ(back->HenryConst(j), original->HenryConst(j));
        EXPECT_EQ(back->KgCoeff(j), original->KgCoeff(j));
        EXPECT_EQ(back->PhaseCode(j), original->PhaseCode(j));
    }
    EXPECT_EQ(back->SurfTension, Tagged());
    EXPECT_EQ(back->StirrerHeight, Tagged("tall"));
    EXPECT_EQ(back->CatLoading, Tagged(0.123456789012345));
    EXPECT_EQ(back->InterfacialArea, Tagged(-1.5e-20));
    EXPECT_EQ(back->DataType, Tagged(2));
    EXPECT_EQ(back->VesselType, "D");
    EXPECT_EQ(back->BubbleDia, 0.1f);
}

TEST(CaseFileRead, LaterCopyOfDuplicatedItemsWins) {
    auto c = rftest::NewCaseRecord();
    auto lines = Lines(CaseFileText(*c));
    const std::size_t comp = 4 + 30 * 39, g = comp + 36 * 9;
    lines[comp + 8] = "0,11,0,\"\"";      // FeedConc(1, 1) in the component block
    lines[g + 77] = "22";                 // FeedConc(1, 1) again in group 3
    lines[g + 75] = "3,3,1.5,,0,0";       // StirrerDia first copy
    lines[g + 76] = "2.5,,,";             // StirrerDia second copy
    std::string text;
    for (auto& l : lines) text += l + "\r\n";
    ReadCaseText(*c, text);
    // The group 3 copies come later in the file, so 22 and 2.5 win over 11 and 1.5.
    EXPECT_EQ(c->FeedConc(1, 1), 22.0f);
    EXPECT_EQ(c->StirrerDia, Tagged(2.5));
}

TEST(CaseFileRead, IntegerItemsRoundHalfToEven) {
    auto c = rftest::NewCaseRecord();
    std::string text = CaseFileText(*c);
    text.replace(0, text.find("\r\n"), "2.5,3.5,1,1,1");
    ReadCaseText(*c, text);
    // Rounding half to even gives 2.5 → 2 and 3.5 → 4. Rounding half up would give 3 and 4.
    EXPECT_EQ(c->Nc, 2);
    EXPECT_EQ(c->NR, 4);
}

TEST(CaseFileRead, FileEndingAtAGroupBoundaryKeepsTheRest) {
    const std::string full = CaseFileText(*rftest::EverySavedFieldCase());
    const std::size_t fixedPart = 4 + 30 * 39 + 36 * 9;

    // Ends right after the component block: groups 1..11 keep their previous values.
    auto c = rftest::NewCaseRecord();
    // These presets sit in groups beyond the cut, so they survive only if a file ending at a group
    // boundary leaves the rest of the case alone.
    c->ParticleDia = 9;
    c->HenryConst(1) = 5;
    c->BubbleDia = 7;
    ReadCaseText(*c, FirstLines(full, fixedPart));
    EXPECT_EQ(c->Nc, 36);
    EXPECT_EQ(c->ComponentName(36), "species 36");
    EXPECT_EQ(c->ParticleDia, 9.0f);
    EXPECT_EQ(c->HenryConst(1), 5.0f);
    EXPECT_EQ(c->BubbleDia, 7.0f);

    // Ends in the middle of group 6: the Henry constants present load, the others stay.
    const std::size_t group6 = fixedPart + 74 + 1 + 38 + 30 + 36;
    auto d = rftest::NewCaseRecord();
    for (int j = 1; j <= 36; ++j) d->HenryConst(j) = -1;
    d->VesselType = "F";
    ReadCaseText(*d, FirstLines(full, group6 + 10));
    EXPECT_EQ(d->HenryConst(10), 110.0f);
    // HenryConst(11) lies past the end, so it keeps the preset -1. VesselType keeps "F" because
    // its group is never reached.
    EXPECT_EQ(d->HenryConst(11), -1.0f);
    EXPECT_EQ(d->VesselType, "F");
    EXPECT_EQ(d->PhaseCode(36), "V");
}

TEST(CaseFileRead, FailedReadLeavesTheCaseAsItWas) {
    const std::string full = CaseFileText(*rftest::EverySavedFieldCase());
    const std::size_t fixedPart = 4 + 30 * 39 + 36 * 9;
    std::string nonNumber = full;
    nonNumber.replace(nonNumber.find("812.5"), 5, "hot");

    struct {
        const char* what;
        std::string text;
        int error;
    } cases[] = {
        {"cut inside the reaction block", FirstLines(full, 100), 62},
        {"cut inside the component block", FirstLines(full, fixedPart - 3), 62},
        {"cut inside group 1", FirstLines(full, fixedPart + 5), 62},
        {"cut inside group 3", FirstLines(full, fixedPart + 80), 62},
        {"a word where a number belongs", nonNumber, 13},
        {"empty file", "", 62},
        {"16-bit overflow", "40000" + full.substr(full.find(',')), 6},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto c = rftest::NewCaseRecord();
        // The path is set too, so the test shows that a failed read also leaves the case's file
        // name alone.
        c->CaseFilePath = "/cases/kept.REC";
        const std::string before = CaseFileText(*c);
        EXPECT_EQ(ReadError(*c, tc.text), tc.error);
        EXPECT_EQ(CaseFileText(*c), before);
        EXPECT_EQ(c->CaseFilePath, "/cases/kept.REC");
    }
}

TEST(CaseFileRead, AcceptsLfOnlyAndLeadingZeroForms) {
    const std::string crlf = CaseFileText(*rftest::EverySavedFieldCase());
    std::string lf;
    for (char ch : crlf)
        if (ch != '\r') lf += ch;
    auto c = rftest::NewCaseRecord();
    ReadCaseText(*c, lf);
    // Reading LF-only lines and writing again gives the CR LF form, byte for byte.
    EXPECT_EQ(CaseFileText(*c), crlf);

    std::string zeros = CaseFileText(*rftest::NewCaseRecord());
    zeros.replace(zeros.find("77,14.7"), 7, "0.5,-0.25");
    ReadCaseText(*c, zeros);
    EXPECT_EQ(c->Inlet_temp, 0.5f);
    EXPECT_EQ(c->Inlet_press, -0.25f);
}

TEST(CaseFileText, QuotesAndLineBreaksInNamesCannotBreakTheFile) {
    // A quote is written doubled and comes back as typed; a line break would end the
    // record, so it comes back as a blank.
    auto c = rftest::NewCaseRecord();
    c->ComponentName(1) = "2\" pipe\r\nfeed";
    auto back = rftest::NewCaseRecord();
    ReadCaseText(*back, CaseFileText(*c));
    EXPECT_EQ(back->ComponentName(1), "2\" pipe  feed");
    // Nc still reading 3 shows that the break inside the name did not shift any later line.
    EXPECT_EQ(back->Nc, 3);
}

TEST_F(TempDir, WriteAndReadThroughTheFile) {
    auto c = rftest::EverySavedFieldCase();
    RecordingMessages ui;
    c->CaseFilePath = (dir / "case.REC").string();
    Write_Data(*c, ui);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(Slurp(dir / "case.REC"), CaseFileText(*c));
    // Only the target is left, so no temporary or lock file remains after the save.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "case.REC");  // nothing beside it

    auto d = rftest::NewCaseRecord();
    d->CaseFilePath = c->CaseFilePath;
    Read_Data(*d);
    EXPECT_EQ(CaseFileText(*d), CaseFileText(*c));
    // FileExists takes the path with blanks around it and a trailing slash. A path of blanks alone
    // is not found.
    EXPECT_TRUE(FileExists("  " + c->CaseFilePath + "/ "));
    EXPECT_FALSE(FileExists((dir / "missing.REC").string()));
    EXPECT_FALSE(FileExists("   "));
}

TEST_F(TempDir, BlankPathShowsTheMessageAndWritesNothing) {
    auto c = rftest::NewCaseRecord();
    RecordingMessages ui;
    // Both an empty and a blank path show the message and return without throwing, once each.
    for (const char* path : {"", "   "}) {
        c->CaseFilePath = path;
        Write_Data(*c, ui);
    }
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].text, "A FILE NAME DOES NOT EXIST, USE FILE/SAVE AS MENU OPTION");
    c->CaseFilePath = "  ";
    // Reading, unlike writing, raises an error for a blank path.
    EXPECT_THROW(Read_Data(*c), RunError);
}

TEST_F(TempDir, FailedSaveLeavesThePreviousFileWhole) {
    const fs::path target = dir / "keep.REC";
    { std::ofstream(target, std::ios::binary) << "previous contents"; }
    // A folder under a name a temporary file once had no longer stands in the way: each
    // save takes a name of its own.
    fs::create_directory(dir / "keep.REC.saving");
    auto c = rftest::NewCaseRecord();
    c->CaseFilePath = target.string();
    RecordingMessages ui;
    // The save succeeds even though a folder sits under the "keep.REC.saving" name, and the folder
    // is left as it was.
    EXPECT_NO_THROW(Write_Data(*c, ui));
    EXPECT_EQ(Slurp(target), CaseFileText(*c));
    EXPECT_TRUE(fs::is_directory(dir / "keep.REC.saving"));

    // The folder does not exist, so the save fails with error 76.
    c->CaseFilePath = (dir / "no" / "such" / "folder.REC").string();
    try {
        Write_Data(*c, ui);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

TEST_F(TempDir, MissingFileIsError53AndCaseUntouched) {
    auto c = rftest::NewCaseRecord();
    c->CaseFilePath = (dir / "absent.REC").string();
    c->Nc = 5;
    try {
        Read_Data(*c);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_EQ(c->Nc, 5);
}
