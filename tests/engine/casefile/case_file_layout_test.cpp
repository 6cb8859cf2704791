// The reader holds a case file to its layout, line by line: a line with more or fewer items
// than the layout puts there, a missing or an extra line, or anything after the last line
// is refused, naming the line and the counts, instead of loading with every later field
// shifted.  What the program writes always has the exact layout, so it always loads back,
// byte for byte: with a byte-order mark in front, with double quotes inside a name.  Only
// a regular file of the size a case file can have is read at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "support/case_builders.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// Lines of the layout (4 lines, 39 per reaction, 9 per component, then the groups).
constexpr int kGroup10 = 4 + 30 * 39 + 36 * 9 + 74 + 1 + 38 + 30 + 36 + 36 + 3 + 1;  // KgCoeff(1)


std::string WithLine(const std::string& text, int n, const std::string& line) {
    std::size_t begin = 0;
    for (int k = 1; k < n; ++k) begin = text.find("\r\n", begin) + 2;
    const std::size_t end = text.find("\r\n", begin);
    return text.substr(0, begin) + line + text.substr(end);
}

std::string LineOf(const std::string& text, int n) {
    std::size_t begin = 0;
    for (int k = 1; k < n; ++k) begin = text.find("\r\n", begin) + 2;
    return text.substr(begin, text.find("\r\n", begin) - begin);
}

std::string WithoutLine(const std::string& text, int n) {
    std::size_t begin = 0;
    for (int k = 1; k < n; ++k) begin = text.find("\r\n", begin) + 2;
    return text.substr(0, begin) + text.substr(text.find("\r\n", begin) + 2);
}

}  // namespace

TEST(CaseFileLayout, LinesThatDoNotFitTheLayoutAreRefusedWhereTheyAre) {
    const std::string full = CaseFileText(*rftest::EverySavedFieldCase());
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> edit;
        int number;
        std::string detail;
    } cases[] = {
        {"an extra item on line 2", [](const std::string& t) { return WithLine(t, 2, LineOf(t, 2) + ",5"); }, 13,
         "line 2 holds 5 items where the layout has 4 items (the line of Inlet_temp)"},
        {"an item missing on line 4",
         [](const std::string& t) { return WithLine(t, 4, LineOf(t, 4).substr(0, LineOf(t, 4).rfind(','))); }, 13,
         "line 4 holds 4 items where the layout has 5 items (the line of Reactor_dia)"},
        {"a line deleted in group 10", [](const std::string& t) { return WithoutLine(t, kGroup10 + 3); }, 13,
         "line 1752 holds 4 items where the layout has 1 item (the line of KgCoeff(36))"},
        {"a million extra items on line 2",
         [](const std::string& t) { return WithLine(t, 2, LineOf(t, 2) + std::string(1000000, ',')); }, 13,
         "line 2 holds 1000004 items where the layout has 4 items (the line of Inlet_temp)"},
        {"a file of commas", [](const std::string&) { return std::string(6000, ','); }, 13,
         "line 1 holds 6001 items where the layout has 5 items (the line of Nc)"},
        {"text after the last line", [](const std::string& t) { return t + "\r\ntrailing garbage\r\n"; }, 13,
         "line 1756: the file goes on after the last line of a case file (line 1754)"},
        {"a name longer than a case file keeps",
         [](const std::string& t) { return WithLine(t, 4 + 30 * 39 + 9, "0,0,0,\"" + std::string(5000, 'n') + "\""); },
         14, "line 1183, item 4 (ComponentName(1)): a text of 5000 characters; a case file keeps texts of up to 4096"},
    };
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
        }
        EXPECT_EQ(CaseFileText(*c), before);
    }
}

TEST(CaseFileLayout, WhatTheProgramWritesLoadsBackWhole) {
    auto saved = rftest::EverySavedFieldCase();
    saved->ComponentName(1) = "say \"hi\"";
    saved->ComponentName(2) = "\"\"";
    saved->ComponentName(3) = "a,b \"c,d\"";
    saved->ReactionSpareText(1) = std::string(4096, 'r');  // the longest text kept
    const std::string text = CaseFileText(*saved);
    EXPECT_NE(text.find(",\"say \"\"hi\"\"\"\r\n"), std::string::npos);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"as written", text},
        {"with a UTF-8 byte-order mark", "\xEF\xBB\xBF" + text},
        {"with blank lines after the last line", text + "\r\n  \r\n"},
        {"with LF line ends", [&] {
             std::string lf;
             for (char ch : text)
                 if (ch != '\r') lf += ch;
             return lf;
         }()},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto c = rftest::NewCaseRecord();
        ReadCaseText(*c, tc.file);
        EXPECT_EQ(c->ComponentName(1), "say \"hi\"");
        EXPECT_EQ(c->ComponentName(2), "\"\"");
        EXPECT_EQ(c->ComponentName(3), "a,b \"c,d\"");
        EXPECT_EQ(CaseFileText(*c), text);
    }
    // A file that ends early at a group boundary still loads.
    const std::size_t group1 = [&] {
        std::size_t at = 0;
        for (int k = 0; k < 4 + 30 * 39 + 36 * 9; ++k) at = text.find("\r\n", at) + 2;
        return at;
    }();
    auto c = rftest::NewCaseRecord();
    EXPECT_NO_THROW(ReadCaseText(*c, text.substr(0, group1)));
}

TEST(CaseFileLayout, WriterRefusesATextNoReaderWouldTake) {
    auto c = rftest::NewCaseRecord();
    c->ComponentName(2) = std::string(4097, 'x');
    try {
        CaseFileText(*c);
        ADD_FAILURE() << "written";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 14);
        EXPECT_EQ(e.detail(), "line 1192: a text of 4097 characters; a case file keeps texts of up to 4096");
    }
}

TEST(CaseFileLayout, OnlyARegularFileOfACaseFilesSizeIsRead) {
    rftest::ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.REC").c_str(), 0644), 0);
    {
        std::ofstream big(dir.file("big.REC"), std::ios::binary);
        big << CaseFileText(*rftest::NewCaseRecord());
    }
    fs::resize_file(dir.file("big.REC"), 100u << 20);  // 100 MB: a case file cut into a huge one
    const std::string notRegular = "it is not a regular file (a device, a pipe or a socket)";
    const struct {
        const char* what;
        std::string path;
        int number;
        std::string detailStart;
    } cases[] = {
        {"a device without end", "/dev/zero", 75, "cannot read '/dev/zero': " + notRegular},
        {"a named pipe", dir.file("pipe.REC").string(), 75,
         "cannot read '" + dir.file("pipe.REC").string() + "': " + notRegular},
        {"a file larger than any case file", dir.file("big.REC").string(), 13,
         "cannot read '" + dir.file("big.REC").string() + "': it holds more than the "},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto c = rftest::NewCaseRecord();
        c->CaseFilePath = tc.path;
        try {
            Read_Data(*c);
            ADD_FAILURE() << "read";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), tc.number);
            EXPECT_EQ(e.detail().substr(0, tc.detailStart.size()), tc.detailStart);
        }
    }
    // The pipe does not stop a look for a help file either.
    EXPECT_TRUE(FileExists(dir.file("pipe.REC").string()));
}
