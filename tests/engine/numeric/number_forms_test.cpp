#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "numeric/arrays.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"

using namespace rf;

struct FormCase {
    double value;
    bool single;  // 32-bit value
    const char* file;
    const char* str;
};

TEST(NumberForms, FileStrAndPrintForms) {
    const FormCase cases[] = {
        {0.5, true, ".5", " .5"},
        {-0.25, true, "-.25", "-.25"},
        {77, true, "77", " 77"},
        {0, true, "0", " 0"},
        {-0.0, true, "0", " 0"},
        {1.5e-5, true, "1.5E-05", " 1.5E-05"},
        {2e10, true, "2E+10", " 2E+10"},
        {1e-4, true, ".0001", " .0001"},
        {9999999, true, "9999999", " 9999999"},
        {1e7, true, "1E+07", " 1E+07"},
        {14.696, true, "14.696", " 14.696"},
        {0.1, true, ".1", " .1"},              // the float 0.1 still prints as .1
        {1.0 / 3.0, false, ".333333333333333", " .333333333333333"},
        {123456789012.5, false, "123456789012.5", " 123456789012.5"},
    };
    for (const auto& fc : cases) {
        SCOPED_TRACE(fc.file);
        if (fc.single) {
            const float f = static_cast<float>(fc.value);
            EXPECT_EQ(FileForm(f), fc.file);
            EXPECT_EQ(StrForm(f), fc.str);
            EXPECT_EQ(PrintForm(f), std::string(fc.str) + " ");
        } else {
            EXPECT_EQ(FileForm(fc.value), fc.file);
            EXPECT_EQ(StrForm(fc.value), fc.str);
        }
    }
    EXPECT_EQ(GeneralForm(0.5f), "0.5");
    EXPECT_EQ(GeneralForm(-0.25f), "-0.25");
}

TEST(NumberForms, FormatNumberShortensByCuttingDigits) {
    EXPECT_EQ(FormatNumber(12.34567f, 6), "12.345");
    EXPECT_EQ(FormatNumber(1.234567E-05f, 7), "1.2E-05");
    EXPECT_EQ(FormatNumber(0.5f, 6), "0.5");
    EXPECT_EQ(FormatNumber(1234567.0f, 6), "1.2E06");  // no point to cut at: pattern form
    EXPECT_EQ(FormatNumber(-1234567.0f, 6), "-1.2E06");
    EXPECT_EQ(FormatNumber(123.9999, 5), "123.9");      // cut, not rounded (double: 15 digits)
    EXPECT_EQ(FormatNumber(0.000123456f, 6), "0.0001");  // plain notation is cut like any other
    EXPECT_EQ(FormatNumber(std::nan(""), 6), "");
}

TEST(NumberForms, ReadingRuleTakesTheLeadingNumber) {
    struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5},   {" 1 2 . 5 ", 12.5}, {"3\t4", 34},   {"-.5kg", -0.5}, {"abc", 0},
        {"", 0},          {"1e3", 1000},       {"1E", 1},      {"2E-2x", 0.02}, {"1.2.3", 1.2},
        {"+7", 7},        {"--5", 0},          {"5\n0", 50},   {".", 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(tc.text), tc.value);
    }
}

TEST(CheckedStores, IntegerFieldsRoundHalfToEven) {
    EXPECT_EQ(I16(2.5), 2);
    EXPECT_EQ(I16(3.5), 4);
    EXPECT_EQ(I16(-2.5), -2);
    EXPECT_EQ(I16(32767.4), 32767);
    try {
        I16(32767.5);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(CheckedStores, FaultsBecomeTheirErrorNumbers) {
    auto errorOf = [](auto fn) {
        ClearFpFlags();
        try {
            fn();
        } catch (const RunError& e) {
            ClearFpFlags();
            return e.number();
        }
        return 0;
    };
    volatile double zero = 0.0, big = 1e300;
    EXPECT_EQ(errorOf([&] { F32(1.0 / zero); }), 11);
    EXPECT_EQ(errorOf([&] { F32(big * big); }), 6);
    EXPECT_EQ(errorOf([&] { F32(big); }), 6);  // fits a double, not a float
    EXPECT_EQ(errorOf([&] { F32(std::sqrt(-1.0 + zero)); }), 5);
    EXPECT_EQ(errorOf([&] { Div(1, 0); }), 11);
    EXPECT_EQ(errorOf([&] { Log(0); }), 5);
    EXPECT_EQ(errorOf([&] { Pow(-8, 1.0 / 3.0); }), 5);
    EXPECT_EQ(errorOf([&] { Pow(0, -1); }), 11);
    EXPECT_EQ(errorOf([&] { F32(FLT_MAX); }), 0);
    EXPECT_EQ(Pow(-2, 3), -8);
}

TEST(CheckedArrays, IndexOutsideTheSlotsIsError9) {
    Arr1<float, 0, 48> a;
    Arr2<float, 40, 48> b;
    a(48) = 1;
    b(40, 48) = 2;
    for (int bad : {-1, 49}) {
        try {
            a(bad) = 0;
            FAIL() << bad;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    EXPECT_THROW(b(41, 0), RunError);
    EXPECT_THROW(b(0, 49), RunError);
}
