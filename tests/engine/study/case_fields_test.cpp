// Case fields by name: every numeric field the case file stores can be named, each name
// reaches exactly the file items of that field, and names, indices and values are checked.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>
#include <type_traits>

#include "casefile/case_file.h"
#include "numeric/run_error.h"
#include "study/case_fields.h"
#include "support/case_builders.h"

namespace {

// The case file text split into its items (no text in these cases holds a comma).
std::vector<std::string_view> FileItems(const std::string& text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ',' && text[i] != '\r') continue;
        items.emplace_back(text.data() + start, i - start);
        if (text[i] == '\r') ++i;  // the \n after it
        start = i + 1;
    }
    return items;
}

// Every field name with the indices at both ends of its ranges and next to them (all
// indices of every field would take thousands of case-file texts).
std::vector<rf::CaseField> NamedFieldsAtTheirEnds() {
    auto picks = [](const rf::FieldIndex& x) {
        if (x.hi < x.lo) return std::vector<int>{0};
        std::set<int> s = {x.lo, x.lo + 1, x.hi - 1, x.hi};
        std::vector<int> v;
        for (int k : s)
            if (k >= x.lo && k <= x.hi) v.push_back(k);
        return v;
    };
    std::vector<rf::CaseField> all;
    for (const rf::CaseFieldInfo& info : rf::CaseFieldCatalogue())
        for (int i : picks(info.first))
            for (int j : picks(info.second)) all.push_back({&info, i, j});
    return all;
}

long long NamedItemCount() {
    long long n = 0;
    for (const rf::CaseFieldInfo& info : rf::CaseFieldCatalogue()) {
        const auto size = [](const rf::FieldIndex& x) { return x.hi < x.lo ? 1 : x.hi - x.lo + 1; };
        n += static_cast<long long>(size(info.first)) * size(info.second);
    }
    return n;
}

bool IsWrittenTwice(const rf::CaseField& f) {
    // StirrerDia is written twice, and so is the gas-phase feed FeedConc(j, 1).
    return f.Name() == "StirrerDia" || (std::string(f.info->name) == "FeedConc" && f.j == 1);
}

TEST(CaseFields, EachNameReachesItsOwnItemsOfTheCaseFile) {
    const auto base = rftest::EverySavedFieldCase();
    const std::string beforeText = rf::CaseFileText(*base);
    const std::vector<std::string_view> before = FileItems(beforeText);

    auto c = std::make_unique<rf::CaseData>(*base);
    std::map<std::size_t, std::string> owner;  // file item -> the name that reaches it
    for (const rf::CaseField& f : NamedFieldsAtTheirEnds()) {
        rf::SetCaseField(*c, f, 12345);
        const std::string afterText = rf::CaseFileText(*c);
        const std::vector<std::string_view> after = FileItems(afterText);
        // Give the field its value back for the next name.
        std::visit([](auto* to, auto* from) { if constexpr (std::is_same_v<decltype(to), decltype(from)>) *to = *from; },
                   f.info->slot(*c, f.i, f.j), f.info->slot(*base, f.i, f.j));
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (std::size_t k = 0; k < after.size(); ++k) {
            if (after[k] == before[k]) continue;
            ++changed;
            EXPECT_EQ(after[k], "12345") << f.Name();
            EXPECT_TRUE(owner.emplace(k, f.Name()).second)
                << f.Name() << " and " << owner[k] << " both reach item " << k;
        }
        EXPECT_EQ(changed, IsWrittenTwice(f) ? 2 : 1) << f.Name();
    }
}

TEST(CaseFields, TheNamesCoverEveryNumericItemOfTheCaseFile) {
    // Items that are not quoted texts (names, phase codes, vessel type, spare texts); the
    // start-up case holds no tagged text.
    const auto c = rftest::StartupCase();
    const std::string text = rf::CaseFileText(*c);
    long long numeric = 0;
    for (std::string_view item : FileItems(text))
        if (item.empty() || item.front() != '"') ++numeric;
    // Written twice: StirrerDia and FeedConc(j, 1) of the 36 components.
    EXPECT_EQ(NamedItemCount() + 1 + rf::kMaxComponents, numeric);
}

TEST(CaseFields, NamesReachTheirOwnField) {
    auto c = rftest::StartupCase();
    struct Case {
        const char* name;
        double value;
        double (*read)(const rf::CaseData&);
    };
    const Case cases[] = {
        {"Inlet_temp", 812.5, [](const rf::CaseData& x) -> double { return x.Inlet_temp; }},
        {"rEACTOR_Q", 3.25, [](const rf::CaseData& x) -> double { return x.rEACTOR_Q; }},
        {"H", 200, [](const rf::CaseData& x) -> double { return x.H; }},
        {"RK0(1)", 0.75, [](const rf::CaseData& x) -> double { return x.RK0(1); }},
        {"ERK(30)", 5000, [](const rf::CaseData& x) -> double { return x.ERK(30); }},
        {"Lm_R(3)", -2, [](const rf::CaseData& x) -> double { return x.Lm_R(3); }},
        {"STIO(2, 3)", -1, [](const rf::CaseData& x) -> double { return x.STIO(2, 3); }},
        {"order(30,36)", 0.5, [](const rf::CaseData& x) -> double { return x.order(30, 36); }},
        {"FeedConc(4, 0)", 0.0025, [](const rf::CaseData& x) -> double { return x.FeedConc(4, 0); }},
        {"FeedConc(4, 1)", 1.5, [](const rf::CaseData& x) -> double { return x.FeedConc(4, 1); }},
        {"CpCoeff(2, 4)", 1e-9, [](const rf::CaseData& x) -> double { return x.CpCoeff(2, 4); }},
        {"MolWeight(36)", 44.01, [](const rf::CaseData& x) -> double { return x.MolWeight(36); }},
        {"DataType", 2, [](const rf::CaseData& x) -> double { return x.DataType.Num(); }},
        {"Viscosity", 2.42, [](const rf::CaseData& x) -> double { return x.Viscosity.Num(); }},
        {"EnhFactor(5)", 1.25, [](const rf::CaseData& x) -> double { return x.EnhFactor(5).Num(); }},
    };
    for (const Case& k : cases) {
        const rf::CaseFieldLookup f = rf::FindCaseField(k.name);
        ASSERT_TRUE(f.field) << k.name << ": " << f.error;
        rf::SetCaseField(*c, *f.field, k.value);
        EXPECT_FLOAT_EQ(static_cast<float>(k.read(*c)), static_cast<float>(k.value)) << k.name;
        EXPECT_FLOAT_EQ(static_cast<float>(rf::GetCaseField(*c, *f.field)), static_cast<float>(k.value)) << k.name;
    }
}

TEST(CaseFields, SpellingsThatNameAField) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"Inlet_temp", "Inlet_temp"},      {"inlet_TEMP", "Inlet_temp"},   {"  H ", "H"},
        {"RK0(1)", "RK0(1)"},              {"rk0( 12 )", "RK0(12)"},       {"STIO(1,2)", "STIO(1, 2)"},
        {"STIO( 30 , 36 )", "STIO(30, 36)"}, {"FeedConc(1, 0)", "FeedConc(1, 0)"}, {"CpCoeff(36,4)", "CpCoeff(36, 4)"},
        {"Lm_R(1)", "Lm_R(1)"},            {"EnhFactor(30)", "EnhFactor(30)"},
    };
    for (const Case& k : cases) {
        const rf::CaseFieldLookup f = rf::FindCaseField(k.text);
        ASSERT_TRUE(f.field) << k.text << ": " << f.error;
        EXPECT_EQ(f.field->Name(), k.name) << k.text;
        EXPECT_TRUE(f.error.empty());
    }
}

TEST(CaseFields, SpellingsThatNameNoField) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    const Case cases[] = {
        {"Inlet_tmp", "no numeric case field is named 'Inlet_tmp'"},
        {"ComponentName(1)", "no numeric case field"},   // a text field
        {"CTT(1, 2, 1)", "no numeric case field"},       // a working value, not in the case file
        {"RK0", "write RK0(reaction)"},
        {"Inlet_temp(1)", "Inlet_temp takes no index"},
        {"STIO(1)", "write STIO(reaction, component)"},
        {"RK0(0)", "index '0' is not a reaction 1..30"},
        {"RK0(31)", "index '31' is not a reaction 1..30"},
        {"MolWeight(37)", "index '37' is not a component 1..36"},
        {"FeedConc(1, 3)", "index '3' is not a coefficient 0..2"},
        {"RK0(1.5)", "index '1.5' is not a reaction"},
        {"RK0(one)", "index 'one' is not a reaction"},
        {"RK0(1", "the indices end with ')'"},
        {"", "no numeric case field is named ''"},
    };
    for (const Case& k : cases) {
        const rf::CaseFieldLookup f = rf::FindCaseField(k.text);
        EXPECT_FALSE(f.field) << k.text;
        EXPECT_NE(f.error.find(k.errorPart), std::string::npos) << k.text << ": " << f.error;
    }
}

TEST(CaseFields, NamesAreUniqueWhateverTheirCapitals) {
    std::set<std::string> lower;
    for (const rf::CaseFieldInfo& info : rf::CaseFieldCatalogue()) {
        std::string s = info.name;
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(lower.insert(s).second) << info.name;
    }
}

TEST(CaseFields, StoresFollowTheFieldWidth) {
    auto c = rftest::StartupCase();
    auto field = [](const char* n) { return *rf::FindCaseField(n).field; };
    struct Case {
        const char* name;
        double value;
        const char* text;  // as the case then holds it
    };
    const Case cases[] = {
        {"Nc", 2.5, "2"},           // 16-bit: halves go to the even number
        {"Nc", 3.5, "4"},
        {"Lm_R(1)", -1.4, "-1"},
        {"Inlet_temp", 0.1, "0.1"},  // 32-bit: seven digits
        {"Inlet_temp", 1.0 / 3.0, "0.3333333"},
        {"DataType", 2, "2"},        // tagged: whole numbers as integers
        {"Viscosity", 1.0 / 3.0, "0.333333333333333"},
    };
    for (const Case& k : cases) {
        rf::SetCaseField(*c, field(k.name), k.value);
        EXPECT_EQ(rf::CaseFieldText(*c, field(k.name)), k.text) << k.name << " = " << k.value;
    }
    EXPECT_TRUE(c->DataType.IsInt());
    EXPECT_TRUE(c->Viscosity.IsDouble());

    const struct {
        const char* name;
        double value;
    } tooBig[] = {{"Nc", 40000}, {"Lm_R(2)", -32769}, {"Inlet_temp", 1e39}};
    for (const auto& k : tooBig) {
        try {
            rf::SetCaseField(*c, field(k.name), k.value);
            ADD_FAILURE() << k.name << " took " << k.value;
        } catch (const rf::RunError& e) {
            EXPECT_EQ(e.number(), 6) << k.name;
        }
    }
    EXPECT_EQ(c->Nc, 4);  // a refused value leaves the field as it was
}

}  // namespace
