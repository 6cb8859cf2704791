// The result views in METRIC units, end to end: an example of each kind of abscissa is run,
// and every number of the metric grid and graph must be the English one converted with the
// published factors written out here (not the program's own constants); the headings and
// titles state the metric units.  Then the species names the desktop views head columns by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "models/model_test_support.h"
#include "results/csv_text.h"
#include "results/results_csv.h"
#include "results/results_view.h"
#include "run/run_dispatch.h"

namespace {

constexpr double kM3PerFt3 = 0.028316846592;     // 0.3048^3
constexpr double kKmolM3PerLbmolFt3 = 16.018463;  // 0.45359237 kg/lb / 0.028316846592 m3/ft3
constexpr double kKpaPerPsia = 6.894757;

using Convert = std::function<double(double)>;

struct Example {
    const char* file;
    int xAxis;              // abscissa choice of the tube and bed reactors
    const char* metricAbscissa;
    bool gasInPsia;         // the three-phase gas species: psia in the file, kPa on screen
};

const Example kExamples[] = {
    {"gas_pfr_isothermal.REC", 0, "Length, Mt", false},             // tube length
    {"gas_pfr_isothermal.REC", 1, "Volume, Mt3", false},            // tube volume
    {"liquid_cstr_isothermal.REC", 0, "Volume, Mt3", false},        // tank volume, gal
    {"gas_batch_isothermal.REC", 0, "Time, Hr", false},             // batch time
    {"gasliquid_column_cocurrent.REC", 0, "Length, Mt", false},     // column height
    {"slurry_cstr_hydrogenation.REC", 0, "Volume, Mt3", true},      // tank volume, ft3
    {"gas_cstr_partial_pressures.REC", 0, "Volume, Mt3", false},    // partial pressures
};

std::string Name(const ::testing::TestParamInfo<Example>& info) {
    std::string s = info.param.file;
    s = s.substr(0, s.find('.')) + "_x" + std::to_string(info.param.xAxis);
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
std::string Before(const std::string& s, const std::string& tail) { return s.substr(0, s.size() - tail.size()); }

double Number(const std::string& cell) { return std::stod(cell); }

// The metric heading and conversion of an English grid heading, from the published factors.
struct Column {
    std::string metricHeading;
    Convert convert;
};
Column MetricColumn(const std::string& h, const std::string& metricCell, bool gasInPsia) {
    const Convert same = [](double x) { return x; };
    if (h == "Length, Ft") return {"Length, Mt", [](double x) { return x * 0.3048; }};
    if (h == "Volume, Ft^3" || h == "Volume, FT3") return {"Volume, Mt3", [](double x) { return x * kM3PerFt3; }};
    if (h == "Volume, Gal") return {"Volume, Mt3", [](double x) { return x / 7.481 * kM3PerFt3; }};
    if (h == "Time, Min") return {"Time, Hr", [](double x) { return x / 60.0; }};
    if (h == "T, F") return {"T, C", [](double x) { return (x - 32.0) / 1.8; }};
    if (h == "P, Psi") return {"P, Kpa", [](double x) { return x * kKpaPerPsia; }};
    if (EndsWith(h, ", Psia")) return {Before(h, ", Psia") + ", Kpa", [](double x) { return x * kKpaPerPsia; }};
    if (EndsWith(h, ",Lbmol/Ft^3")) {
        const std::string species = Before(h, ",Lbmol/Ft^3");
        if (gasInPsia && EndsWith(metricCell, ", Kpa"))
            return {species + ", Kpa", [](double x) { return x * kKpaPerPsia; }};
        return {species + ",Kmol/M^3", [](double x) { return x * kKmolM3PerLbmolFt3; }};
    }
    if (EndsWith(h, ", X")) return {h, same};
    return {"(no metric form for '" + h + "')", same};
}

void ExpectConverted(double metric, double expected, const std::string& where) {
    // Both sides hold seven significant digits; temperatures near 0 C get an absolute floor.
    const double tolerance = 1e-6 * std::fabs(expected) + 1e-6;
    EXPECT_NEAR(metric, expected, tolerance) << where;
}

class MetricViews : public ::testing::TestWithParam<Example> {
protected:
    void SetUp() override {
        c = rftest::ReadExampleCase(GetParam().file, dir.str());
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        ASSERT_TRUE(outcome.hadModel);
        c.XAxis = static_cast<std::int16_t>(GetParam().xAxis);
    }
    rf::GridData Grid(int units) {
        c.UnitSystem = static_cast<std::int16_t>(units);
        return rf::BuildResultsGrid(c);
    }
    rf::GraphData Graph(int units, int variable) {
        c.UnitSystem = static_cast<std::int16_t>(units);
        c.PlotVariable = static_cast<std::int16_t>(variable);
        return rf::BuildResultsGraph(c);
    }
    rftest::ScratchDir dir;
    rf::CaseData c;
};

TEST_P(MetricViews, GridIsTheEnglishGridConverted) {
    const rf::GridData english = Grid(1);
    const rf::GridData metric = Grid(2);
    ASSERT_EQ(english.message, "");
    ASSERT_EQ(metric.message, "");
    ASSERT_GT(english.recordsRead, 1);
    ASSERT_EQ(metric.recordsRead, english.recordsRead);
    ASSERT_EQ(metric.columns, english.columns);
    EXPECT_EQ(metric.Cell(0, 0), GetParam().metricAbscissa);
    int gasColumns = 0;
    for (int k = 0; k < english.columns; ++k) {
        // The three-phase gas: the file holds the feed's partial pressure at the inlet.
        if (EndsWith(english.Cell(0, k), "g,Lbmol/Ft^3") && EndsWith(metric.Cell(0, k), ", Kpa")) {
            ++gasColumns;
            EXPECT_FLOAT_EQ(static_cast<float>(Number(english.Cell(1, k))), c.FeedConc(1, 1));
        }
    }
    EXPECT_EQ(gasColumns > 0, GetParam().gasInPsia);
    for (int k = 0; k < english.columns; ++k) {
        const std::string& h = english.Cell(0, k);
        if (h.empty() || h == " ") continue;
        const Column col = MetricColumn(h, metric.Cell(0, k), GetParam().gasInPsia);
        EXPECT_EQ(metric.Cell(0, k), col.metricHeading) << "column " << k;
        for (int r = 1; r <= english.recordsRead; ++r)
            ExpectConverted(Number(metric.Cell(r, k)), col.convert(Number(english.Cell(r, k))),
                            h + ", row " + std::to_string(r));
    }
}

TEST_P(MetricViews, GraphIsTheEnglishGraphConverted) {
    for (int variable = 0; variable <= 3; ++variable) {
        const rf::GraphData english = Graph(1, variable);
        const rf::GraphData metric = Graph(2, variable);
        ASSERT_TRUE(english.drawn) << english.message;
        ASSERT_TRUE(metric.drawn) << metric.message;
        ASSERT_EQ(metric.abscissa.size(), english.abscissa.size());
        EXPECT_EQ(metric.bottomTitle, GetParam().metricAbscissa);
        const std::string& b = english.bottomTitle;
        const double xFactor = b == "Length, Ft"    ? 0.3048
                               : b == "Volume, Gal" ? kM3PerFt3 / 7.481
                               : b == "Time , Min"  ? 1.0 / 60.0
                                                    : kM3PerFt3;  // "Volume, Ft^3", "Volume, FT3"
        for (std::size_t p = 0; p < english.abscissa.size(); ++p)
            ExpectConverted(metric.abscissa[p], english.abscissa[p] * xFactor, b + " point " + std::to_string(p));

        ASSERT_EQ(metric.curves.size(), english.curves.size());
        for (std::size_t k = 0; k < english.curves.size(); ++k) {
            const auto& e = english.curves[k];
            const auto& m = metric.curves[k];
            EXPECT_EQ(m.legend, e.legend);
            const std::string& title = e.rightAxis ? english.rightTitle : english.leftTitle;
            Convert f = [](double x) { return x; };
            if (variable == 0) f = [](double x) { return (x - 32.0) / 1.8; };
            else if (variable == 1 || EndsWith(title, "Psia")) f = [](double x) { return x * kKpaPerPsia; };
            else if (variable == 2) f = [](double x) { return x * kKmolM3PerLbmolFt3; };
            for (std::size_t p = 0; p < e.values.size(); ++p)
                ExpectConverted(m.values[p], f(e.values[p]), title + " curve " + std::to_string(k));
        }
        // No English unit is left in a metric title.
        for (const std::string& t : {metric.leftTitle, metric.rightTitle, metric.bottomTitle}) {
            for (const char* english_unit : {"lbmol", "Psi", "Ft", "FT", "Gal", "Min", ", F"})
                EXPECT_EQ(t.find(english_unit), std::string::npos) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, MetricViews, ::testing::ValuesIn(kExamples), Name);

// The metric batch time is minutes / 60 at the seven digits of the file: 0.5 min reads
// 0.008333333, not the fifteen-digit double 0.00833333333333333 (the form it had).
TEST(MetricBatchTime, ShowsSevenDigitsNotTheDoublesNoise) {
    rftest::ScratchDir dir;
    rf::CaseData c = rftest::ReadExampleCase("gas_batch_isothermal.REC", dir.str());
    rf::RecordingMessages ui;
    ASSERT_TRUE(rf::RunModel(c, ui).hadModel);
    c.UnitSystem = 1;
    const rf::GridData english = rf::BuildResultsGrid(c);
    c.UnitSystem = 2;
    const rf::GridData metric = rf::BuildResultsGrid(c);
    int noisyBefore = 0;
    for (int r = 1; r <= metric.recordsRead; ++r) {
        const float minutes = static_cast<float>(Number(english.Cell(r, 0)));
        char seven[40], fifteen[40];
        std::snprintf(seven, sizeof seven, "%.7G", static_cast<double>(static_cast<float>(minutes / 60.0)));
        std::snprintf(fifteen, sizeof fifteen, "%.15G", static_cast<double>(minutes) / 60.0);
        EXPECT_DOUBLE_EQ(Number(metric.Cell(r, 0)), Number(seven)) << "row " << r;
        EXPECT_LE(metric.Cell(r, 0).size(), std::string(seven).size()) << metric.Cell(r, 0);
        if (std::string(fifteen).size() > std::string(seven).size()) ++noisyBefore;
    }
    EXPECT_GT(noisyBefore, 0) << "the example has no time whose hours the double form would have shown with noise";
}

// ---- species names ------------------------------------------------------------------------

struct Naming {
    const char* what;
    const char* names[3];  // components 1..3
    const char* headings[3];
};

TEST(SpeciesHeadings, TypedNamesLettersWhereEmptyAndLettersWhereShared) {
    const Naming cases[] = {
        {"three names", {"Ethane", "Ethylene", "Hydrogen"}, {"Ethane", "Ethylene", "Hydrogen"}},
        {"an empty and a blank name", {"Ethane", "", "  "}, {"Ethane", "B", "C"}},
        {"two alike", {"gas", "gas", "Hydrogen"}, {"gas (A)", "gas (B)", "Hydrogen"}},
    };
    for (const Naming& n : cases) {
        rftest::ScratchDir dir;
        rf::CaseData c = rftest::ReadExampleCase("gas_pfr_isothermal.REC", dir.str());
        rf::RecordingMessages ui;
        ASSERT_TRUE(rf::RunModel(c, ui).hadModel);
        for (int j = 1; j <= 3; ++j) c.ComponentName(j) = n.names[j - 1];
        const rf::GridData typed = rf::BuildResultsGrid(c, rf::SpeciesNaming::Typed);
        const rf::GridData letters = rf::BuildResultsGrid(c, rf::SpeciesNaming::Letters);
        c.PlotVariable = 2;  // a curve per species
        const rf::GraphData graph = rf::BuildResultsGraph(c);
        ASSERT_EQ(c.Nc, 3);
        for (int j = 1; j <= 3; ++j) {
            const std::string name = n.headings[j - 1];
            EXPECT_EQ(typed.Cell(0, 2 + j), name + ",Lbmol/Ft^3") << n.what;
            EXPECT_EQ(typed.Cell(0, 5 + j), name + ", X") << n.what;
            EXPECT_EQ(letters.Cell(0, 2 + j), std::string(1, static_cast<char>('A' + j - 1)) + ",Lbmol/Ft^3");
            ASSERT_TRUE(graph.drawn);
            EXPECT_EQ(graph.curves[static_cast<std::size_t>(j - 1)].legend, name) << n.what;
        }
        // The spreadsheet file carries the same headings (quoted: they hold a comma).
        const std::string csv = rf::ResultsGridCsv(typed);
        EXPECT_NE(csv.find("\"" + std::string(n.headings[0]) + ",Lbmol/Ft^3\""), std::string::npos) << csv;
    }
}

// A gas-liquid tank: the gas species after the liquid ones carry the component's name and
// "-gas" (letter and "g" without a name), in the grid as in the legend.
TEST(SpeciesHeadings, GasSpeciesOfATwoPhaseModel) {
    rftest::ScratchDir dir;
    rf::CaseData c = rftest::ReadExampleCase("gasliquid_cstr_cooled.REC", dir.str());
    rf::RecordingMessages ui;
    ASSERT_TRUE(rf::RunModel(c, ui).hadModel);
    ASSERT_EQ(c.ComponentName(1), "CO2");
    const rf::GridData typed = rf::BuildResultsGrid(c, rf::SpeciesNaming::Typed);
    ASSERT_EQ(typed.message, "");
    bool named = false;
    for (int k = 0; k < typed.columns; ++k) named = named || typed.Cell(0, k) == "CO2-gas,Lbmol/Ft^3";
    EXPECT_TRUE(named);
    c.ComponentName(1) = "";
    const rf::GridData unnamed = rf::BuildResultsGrid(c, rf::SpeciesNaming::Typed);
    bool lettered = false;
    for (int k = 0; k < unnamed.columns; ++k) lettered = lettered || unnamed.Cell(0, k) == "Ag,Lbmol/Ft^3";
    EXPECT_TRUE(lettered);
}

}  // namespace
