// CSV text: fields quoted only when they must be, records ended by CRLF, and the reader
// taking back what the writer wrote.
#include <gtest/gtest.h>

#include "results/csv_text.h"

namespace {

TEST(CsvText, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"T, F", "\"T, F\""},
        {"A,Lbmol/Ft^3", "\"A,Lbmol/Ft^3\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"0.5", "0.5"},
        {"", ""},
        {" blank ", " blank "},
    };
    for (const Case& k : cases) EXPECT_EQ(rf::CsvField(k.in), k.out) << k.in;
    EXPECT_EQ(rf::CsvRecord({"point", "T, F", "", "1.5E-05"}), "point,\"T, F\",,1.5E-05\r\n");
}

TEST(CsvText, ReadsBackWhatWasWritten) {
    const std::vector<std::vector<std::string>> records = {
        {"point", "T, F", "message"},
        {"1", "300", "CONCENTRATION OF COMPONENT A BECAME NEGATIVE. EXECUTION TERMINATED."},
        {"2", "", "a \"quoted\" word, and a comma"},
        {"3", "multi\r\nline", ""},
    };
    std::string text;
    for (const auto& r : records) text += rf::CsvRecord(r);
    std::vector<std::vector<std::string>> back;
    EXPECT_TRUE(rf::ParseCsv(text, back));
    EXPECT_EQ(back, records);
}

TEST(CsvText, ReaderTakesLineFeedsAndAMissingLastLineEnd) {
    std::vector<std::vector<std::string>> back;
    EXPECT_TRUE(rf::ParseCsv("a,b\nc,\"d\"", back));
    EXPECT_EQ(back, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
    EXPECT_TRUE(rf::ParseCsv("", back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(rf::ParseCsv("a,\"never closed\r\n", back));
}

}  // namespace
