#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "numeric/number_forms.h"
#include "results/results_view.h"
#include "results_test_support.h"

namespace {

using rftest::ResultsFolderTest;

class ResultsGraph : public ResultsFolderTest {
protected:
    // The gas plug flow of the 51-record fixture: X = 0.2 ft per step, T from 77 F.
    std::unique_ptr<rf::CaseData> PlugFlow(int resultRows) {
        Install("pfr_gas_51_records_three_components", "PFR_GAS");
        auto c = Case(1, 1, 3);
        c->ResultRows = static_cast<std::int16_t>(resultRows);
        c->Dia = 2.0f;
        c->PlotVariable = 2;
        c->ComponentName(1) = "ethylene";
        c->ComponentName(2) = "hydrogen";
        c->ComponentName(3) = "ethane";
        return c;
    }
    std::unique_ptr<rf::CaseData> GasLiquidCstr(int resultRows) {
        Install("glcstr_two_liquid_one_gas", "GLCSTR");
        auto c = Case(5, 1, 4);
        c->NumPhaseSpecies = rf::Tagged(3);
        c->NumLiqSpecies = rf::Tagged(2);
        c->ResultRows = static_cast<std::int16_t>(resultRows);
        c->PlotVariable = 2;
        c->ComponentName(1) = "water";
        c->ComponentName(2) = "ethanol";
        return c;
    }
};

TEST_F(ResultsGraph, FourRecordsOrFewerShowOnlyTheMessage) {
    for (int rows : {0, 1, 4}) {
        auto c = GasLiquidCstr(rows);
        c->ModelTag = "PFR_GAS";
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        EXPECT_FALSE(d.drawn);
        EXPECT_EQ(d.message, "Data Points Generated Were Less Than 5, No Graph May Be generated.");
        EXPECT_TRUE(d.curves.empty());
        EXPECT_EQ(c->Nc, 4);
        EXPECT_EQ(c->ModelTag, "PFR_GAS");  // the file is never opened
        EXPECT_TRUE(d.panel.variableCaptionVisible);
        EXPECT_TRUE(d.panel.variables[0].visible);
    }
}

TEST_F(ResultsGraph, LabelIntervalFollowsTheRecordCount) {
    struct Interval {
        int resultRows, interval;
    };
    for (const Interval& k : {Interval{5, 1}, Interval{10, 1}, Interval{11, 1}, Interval{20, 2}, Interval{50, 5},
                              Interval{51, 5}, Interval{100, 10}, Interval{300, 30}}) {
        SCOPED_TRACE(k.resultRows);
        auto c = PlugFlow(k.resultRows);
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        ASSERT_TRUE(d.drawn) << d.message;
        EXPECT_EQ(d.labelInterval, k.interval);
        EXPECT_EQ(d.points, std::min(k.resultRows, 51));  // the file holds 51 records
        EXPECT_EQ(d.pointLabels.size(), static_cast<std::size_t>(d.points));
    }
}

TEST_F(ResultsGraph, EightRecordsLabelEveryPoint) {
    Install("batch_liquid_eight_records", "BATCH_L");
    auto c = Case(2, 3, 2);
    c->ResultRows = 8;
    c->PlotVariable = 2;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.points, 8);
    EXPECT_EQ(d.labelInterval, 1);
    EXPECT_EQ(d.pointLabels,
              (std::vector<std::string>{"0", "30", "60", "90", "120", "150", "180", "210"}));
    EXPECT_EQ(d.bottomTitle, "Time , Min");
}

TEST_F(ResultsGraph, PlugFlowVolumeLabels) {
    auto c = PlugFlow(51);
    c->XAxis = 1;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.bottomTitle, "Volume, Ft^3");
    // X x 3.14 x (2 / 2)^2 at X = 0, 1, 2 and 10 ft.
    EXPECT_EQ(d.pointLabels[0], "0");
    EXPECT_EQ(d.pointLabels[5], "3.14");
    EXPECT_EQ(d.pointLabels[10], "6.28");
    EXPECT_EQ(d.pointLabels[50], "31.4");
    // 0.2 ft kept as a 32-bit value gives 0.628000009357929 ft3: labelled without the noise.
    EXPECT_EQ(d.pointLabels[1], "0.628");
    EXPECT_NEAR(d.abscissa[50], 31.4, 1e-12);
    EXPECT_EQ(c->XAxis, 1);
    EXPECT_TRUE(d.panel.abscissa[1].marked);
    EXPECT_TRUE(d.panel.abscissa[0].visible);
    EXPECT_TRUE(d.panel.abscissa[1].visible);
    EXPECT_FALSE(d.panel.abscissa[2].visible);
    EXPECT_EQ(d.panel.abscissa[2].caption, "");
    EXPECT_TRUE(d.panel.abscissaCaptionVisible);
}

TEST_F(ResultsGraph, PlugFlowLengthLabelsAndConcentrationCurves) {
    auto c = PlugFlow(51);
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.chartType, 9);
    EXPECT_EQ(d.drawCommand, 2);
    EXPECT_EQ(d.bottomTitle, "Length, Ft");
    EXPECT_EQ(d.leftTitle, "Concentration, lbmol/ft3");
    EXPECT_EQ(d.pointLabels[1], "0.2");
    EXPECT_EQ(d.pointLabels[50], "10");
    ASSERT_EQ(d.curves.size(), 3u);
    EXPECT_EQ(d.curves[0].legend, "ethylene");
    EXPECT_EQ(d.curves[2].legend, "ethane");
    EXPECT_NEAR(d.curves[0].values[50], 0.05, 1e-8);
    EXPECT_NEAR(d.curves[1].values[50], 0.075, 1e-8);
    EXPECT_NEAR(d.curves[2].values[10], 0.01, 1e-8);
    EXPECT_TRUE(d.panel.graphVisible);
    EXPECT_FALSE(d.panel.gridVisible);
    EXPECT_EQ(c->Nc, 3);
}

TEST_F(ResultsGraph, GasLiquidLegendsStylesAndTankAbscissa) {
    auto c = GasLiquidCstr(5);
    c->XAxis = 1;
    c->rEACTOR_Q = 10.0f;
    c->P(1) = 14.7f;
    c->T(1) = 77.0f;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    ASSERT_EQ(d.curves.size(), 3u);
    EXPECT_EQ(d.curves[0].legend, "water");
    EXPECT_EQ(d.curves[1].legend, "ethanol");
    EXPECT_EQ(d.curves[2].legend, "water-gas");
    EXPECT_EQ(d.curves[0].styleCode, 9);
    EXPECT_EQ(d.curves[1].styleCode, 10);
    EXPECT_EQ(d.curves[2].styleCode, 12);
    // Every record: the feed and the five tanks, the last tank's outlet too.
    EXPECT_EQ(d.points, 6);
    EXPECT_EQ(d.pointLabels, (std::vector<std::string>{"0", "0.5", "1", "1.5", "2", "2.5"}));
    EXPECT_NEAR(d.curves[2].values[4], 0.0026, 1e-9);
    EXPECT_NEAR(d.curves[2].values[5], 0.0025, 1e-9);
    EXPECT_EQ(d.bottomTitle, "Volume, FT3");
    // Tank reactors: one abscissa, so the choice is hidden and XAxis is 0.
    EXPECT_EQ(c->XAxis, 0);
    EXPECT_FALSE(d.panel.abscissaCaptionVisible);
    for (const auto& o : d.panel.abscissa) EXPECT_FALSE(o.visible);
    EXPECT_EQ(d.panel.abscissa[0].caption, "Volume");
    EXPECT_EQ(d.panel.abscissa[1].caption, "Space Time");
    EXPECT_TRUE(d.panel.variableCaptionVisible);
    // Feed flow at the state left by the run: 10 x 14.7 / 14.7 x 77 / 60.
    EXPECT_NEAR(c->VL01, 12.833333, 1e-5);
    EXPECT_EQ(c->Nc, 4);
}

// A tank model writes the feed record and one record per tank while ResultRows counts the
// tanks: the chart shows every record the grid shows, the last tank's outlet included.
TEST_F(ResultsGraph, TankModelsPlotTheFeedAndEveryTank) {
    struct Tank {
        const char* label;
        int phaseR, recType, nc;
        const char* fixture;
        const char* tag;
        double lastX;      // volume of the last tank in the fixture
        double lastValue;  // its first species value
    };
    const Tank tanks[] = {
        {"homogeneous gas CSTR", 1, 2, 2, "cstr_gas_partial_pressures_two_components", "CSTR_GAS", 100, 5},
        {"gas-liquid CSTR", 5, 1, 4, "glcstr_two_liquid_one_gas", "GLCSTR", 2.5, 0.15},
    };
    for (const Tank& k : tanks) {
        SCOPED_TRACE(k.label);
        Install(k.fixture, k.tag);
        auto c = Case(k.phaseR, k.recType, k.nc);
        c->NumPhaseSpecies = rf::Tagged(3);
        c->NumLiqSpecies = rf::Tagged(2);
        c->ResultRows = 5;  // five tanks
        c->PlotVariable = 2;
        const rf::GridData grid = rf::BuildResultsGrid(*c);
        c->ResultRows = 5;
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        ASSERT_TRUE(d.drawn) << d.message;
        EXPECT_EQ(d.message, "");
        EXPECT_EQ(grid.recordsRead, 6);
        EXPECT_EQ(d.points, grid.recordsRead);
        ASSERT_EQ(d.abscissa.size(), 6u);
        EXPECT_DOUBLE_EQ(d.abscissa.back(), k.lastX);
        EXPECT_NEAR(d.curves[0].values.back(), k.lastValue, 1e-7);
    }
}

TEST_F(ResultsGraph, TankWithoutAPressureLeavesVL01Alone) {
    auto c = GasLiquidCstr(5);
    c->P(1) = 0.0f;
    c->VL01 = 3.0f;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    EXPECT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.runError, 0);
    EXPECT_FLOAT_EQ(c->VL01, 3.0f);
}

TEST_F(ResultsGraph, StyleCodesRunThroughTheListAndStartAgain) {
    const std::vector<int> expected = {9, 10, 12, 11, 13, 14, 1, 2, 8, 7, 6, 5, 4, 9, 10};
    for (int j = 1; j <= 15; ++j) EXPECT_EQ(rf::CurveStyleCode(j), expected[static_cast<std::size_t>(j - 1)]) << j;
    // Every code of the list looks different from the others.
    for (std::size_t a = 0; a < rf::kCurveStyleCodes.size(); ++a)
        for (std::size_t b = a + 1; b < rf::kCurveStyleCodes.size(); ++b) {
            const auto s = rf::CurveStyleForCode(rf::kCurveStyleCodes[a]);
            const auto t = rf::CurveStyleForCode(rf::kCurveStyleCodes[b]);
            EXPECT_FALSE(s.red == t.red && s.green == t.green && s.blue == t.blue && s.marker == t.marker);
        }
}

TEST_F(ResultsGraph, TemperaturePressureAndConversionOrdinates) {
    struct Ordinate {
        int plotVariable, unitSystem;
        const char* title;
        std::size_t curves;
        int point;
        double value, tolerance;
    };
    const std::vector<Ordinate> cases = {
        {0, 1, "T, F", 1, 50, 127.0, 0.0},
        {0, 2, "T, C", 1, 50, (127.0 - 32.0) / 1.8, 1e-12},           // 52.78 C
        {1, 1, "P, Psi", 1, 0, 14.7, 1e-5},
        {1, 2, "P, Kpa", 1, 0, 101.3529, 1e-3},                        // 14.7 psia
        {3, 1, "Conversion", 3, 50, 0.5, 1e-8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        auto c = PlugFlow(51);
        c->PlotVariable = static_cast<std::int16_t>(k.plotVariable);
        c->UnitSystem = static_cast<std::int16_t>(k.unitSystem);
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        ASSERT_TRUE(d.drawn) << d.message;
        EXPECT_EQ(d.leftTitle, k.title);
        ASSERT_EQ(d.curves.size(), k.curves);
        EXPECT_NEAR(d.curves[0].values[static_cast<std::size_t>(k.point)], k.value, k.tolerance);
    }
}

TEST_F(ResultsGraph, PartialPressureTitle) {
    Install("cstr_gas_partial_pressures_two_components", "CSTR_GAS");
    auto c = Case(1, 2, 2);
    c->DataType = rf::Tagged(2);
    c->ResultRows = 5;
    c->PlotVariable = 2;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.leftTitle, "Partial Pressure,Psia");
    EXPECT_EQ(d.panel.variables[2].caption, "Part.Press");
    EXPECT_EQ(d.bottomTitle, "Volume, Gal");
    EXPECT_EQ(d.pointLabels, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));  // feed + 5 tanks
    EXPECT_NEAR(d.curves[0].values[4], 6.0, 1e-6);
}

TEST_F(ResultsGraph, MetricAbscissas) {
    struct Metric {
        const char* label;
        int phaseR, recType, xAxis;
        const char* fixture;
        const char* tag;
        int nc, resultRows;
        const char* title;
        int point;
        const char* pointLabel;
        double x;
    };
    const std::vector<Metric> cases = {
        {"length", 1, 1, 0, "pfr_gas_51_records_three_components", "PFR_GAS", 3, 51, "Length, Mt", 50, "3.048", 3.048},
        // 31.4 ft3 x 0.3048^3 = 0.8891489829888 m3, points 0.0178 m3 apart: four decimals
        {"tube volume", 1, 1, 1, "pfr_gas_51_records_three_components", "PFR_GAS", 3, 51, "Volume, Mt3", 50, "0.8891",
         0.8891489829888},
        {"batch time", 2, 3, 0, "batch_liquid_eight_records", "BATCH_L", 2, 8, "Time, Hr", 1, "0.5", 0.5},
        // 20 gal / 7.481 gal/ft3 x 0.3048^3 = 0.0757034 m3
        {"CSTR volume", 1, 2, 0, "cstr_gas_partial_pressures_two_components", "CSTR_GAS", 2, 5, "Volume, Mt3", 1,
         "0.0757", 0.075703372789734},
        {"gas-liquid tank volume", 5, 1, 0, "glcstr_two_liquid_one_gas", "GLCSTR", 4, 5, "Volume, Mt3", 2, "0.0283",
         0.028316846592},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        Install(k.fixture, k.tag);
        auto c = Case(k.phaseR, k.recType, k.nc);
        c->NumPhaseSpecies = rf::Tagged(3);
        c->NumLiqSpecies = rf::Tagged(2);
        c->UnitSystem = 2;
        c->XAxis = static_cast<std::int16_t>(k.xAxis);
        c->Dia = 2.0f;
        c->ResultRows = static_cast<std::int16_t>(k.resultRows);
        c->PlotVariable = 2;
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        ASSERT_TRUE(d.drawn) << d.message;
        EXPECT_EQ(d.bottomTitle, k.title);
        EXPECT_EQ(d.pointLabels[static_cast<std::size_t>(k.point)], k.pointLabel);
        EXPECT_NEAR(d.abscissa[static_cast<std::size_t>(k.point)], k.x, 1e-9);
    }
}

// A 40 ft tube marched in 50 steps of 0.8 ft, each length a 32-bit running sum: the
// points sit at 23.99999 and 39.99998, but the axis reads 24 and 40.
TEST_F(ResultsGraph, PointLabelsCarryNoNoiseOfTheRunningSum) {
    {
        std::ofstream out(dir / "PFR_GAS");
        out.precision(9);
        float z = 0;
        for (int k = 0; k <= 50; ++k) {
            out << z << ",77,14.7,.1,0\n.05,0\n0,0\n";
            z += 0.8f;
        }
    }
    auto c = Case(1, 1, 3);
    c->ResultRows = 51;
    c->PlotVariable = 2;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    ASSERT_EQ(d.pointLabels.size(), 51u);
    EXPECT_NE(d.abscissa[30], 24.0);
    EXPECT_EQ(d.pointLabels[30], "24");
    EXPECT_EQ(d.pointLabels[50], "40");
    EXPECT_EQ(d.pointLabels[1], "0.8");
    EXPECT_EQ(d.pointLabels[0], "0");
}

TEST_F(ResultsGraph, AlkylationPlotsAgainstSpaceTimeOnly) {
    for (int units : {1, 2}) {
        Install("pfr_gas_51_records_three_components", "ALKYLATION");
        auto c = Case(4, 12, 3);
        c->UnitSystem = static_cast<std::int16_t>(units);
        c->XAxis = 1;
        c->ResultRows = 50;
        c->PlotVariable = 2;
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        ASSERT_TRUE(d.drawn) << d.message;
        EXPECT_EQ(d.bottomTitle, "Space Time, Min.");
        EXPECT_EQ(d.pointLabels[49], "9.8");
        EXPECT_EQ(c->XAxis, 0);
        EXPECT_EQ(d.panel.abscissa[0].caption, "Sp.Time.");
        EXPECT_TRUE(d.panel.abscissa[0].visible);
        EXPECT_TRUE(d.panel.abscissa[0].marked);
        EXPECT_FALSE(d.panel.abscissa[1].visible);
    }
}

TEST_F(ResultsGraph, TrickleBedPlotsAgainstLengthOrTubeVolume) {
    Install("glcstr_two_liquid_one_gas", "TRICKLEBED");
    auto c = Case(6, 1, 4);
    c->NumPhaseSpecies = rf::Tagged(3);
    c->NumLiqSpecies = rf::Tagged(2);
    c->ResultRows = 5;
    c->Reactor_dia = 2.0f;
    c->XAxis = 2;  // catalyst weight is never offered
    rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.bottomTitle, "Length, Ft");
    EXPECT_EQ(d.pointLabels[2], "1");
    EXPECT_EQ(c->XAxis, 0);
    EXPECT_TRUE(d.panel.abscissa[0].marked);
    c->XAxis = 1;
    d = rf::BuildResultsGraph(*c);
    EXPECT_EQ(d.bottomTitle, "Volume, Ft^3");
    EXPECT_EQ(d.pointLabels[2], "3.14");
}

TEST_F(ResultsGraph, BatchHidesTheAbscissaChoice) {
    Install("batch_liquid_eight_records", "BATCH_G");
    auto c = Case(1, 3, 2);
    c->XAxis = 1;
    c->ResultRows = 8;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    ASSERT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(c->XAxis, 0);
    EXPECT_FALSE(d.panel.abscissaCaptionVisible);
    for (const auto& o : d.panel.abscissa) {
        EXPECT_FALSE(o.visible);
        EXPECT_EQ(o.caption, "");
    }
    EXPECT_TRUE(d.panel.variableCaptionVisible);
}

TEST_F(ResultsGraph, MissingShortAndDamagedFiles) {
    {
        auto c = Case(1, 1, 3);
        c->ResultRows = 51;
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        EXPECT_FALSE(d.drawn);
        EXPECT_NE(d.message.find("could not be opened"), std::string::npos) << d.message;
        EXPECT_EQ(c->Nc, 3);
    }
    {
        auto c = PlugFlow(60);
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        EXPECT_TRUE(d.drawn);
        EXPECT_EQ(d.points, 51);
        EXPECT_NE(d.message.find("fewer than the 60"), std::string::npos) << d.message;
    }
    {
        Install("one_species_item_not_a_number", "PFR_GAS");
        auto c = Case(1, 1, 1);
        c->ResultRows = 6;
        const rf::GraphData d = rf::BuildResultsGraph(*c);
        EXPECT_FALSE(d.drawn);
        EXPECT_NE(d.message.find("not a number in record 2"), std::string::npos) << d.message;
        EXPECT_NE(d.message.find(rf::kTooFewPointsMessage), std::string::npos);
    }
}

TEST_F(ResultsGraph, AbsurdNumberInTheFileEndsTheCurvesThere) {
    {
        std::ofstream out(dir / "PFR_GAS", std::ios::binary);
        for (int i = 0; i < 5; ++i) out << i << ",77,14.7,.5," << i << "\r\n";
        out << "5,77,14.7,1E+400,0\r\n";
    }
    auto c = Case(1, 1, 1);
    c->ResultRows = 6;
    c->PlotVariable = 3;
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    EXPECT_TRUE(d.drawn) << d.message;
    EXPECT_EQ(d.runError, 0);
    EXPECT_EQ(d.points, 5);
    EXPECT_NE(d.message.find("not a number in record 6"), std::string::npos) << d.message;
    EXPECT_DOUBLE_EQ(d.curves[0].values[4], 4.0);
}

TEST_F(ResultsGraph, BadSpeciesCountsAreReportedAndNcRestored) {
    auto c = GasLiquidCstr(5);
    c->NumLiqSpecies = rf::Tagged("two");
    const rf::GraphData d = rf::BuildResultsGraph(*c);
    EXPECT_FALSE(d.drawn);
    EXPECT_EQ(d.runError, 13);
    EXPECT_EQ(c->Nc, 4);
    c->NumLiqSpecies = rf::Tagged(2);
    c->NumPhaseSpecies = rf::Tagged(49);
    const rf::GraphData e = rf::BuildResultsGraph(*c);
    EXPECT_EQ(e.runError, 9);
    EXPECT_EQ(c->Nc, 4);
}

}  // namespace
