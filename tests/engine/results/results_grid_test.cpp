#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "results/results_view.h"
#include "results_test_support.h"

namespace {

using rftest::ResultsFolderTest;

bool Blank(const std::string& s) { return s.empty() || s == " "; }

std::vector<std::string> Row(const rf::GridData& g, int r, int from, int to) {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k) out.push_back(g.Cell(r, k));
    return out;
}

class ResultsGrid : public ResultsFolderTest {};

// Plug flow, H = 50, three components: 51 records fill rows 1..51 and columns 0..8 of a
// 10-column grid; column 9 and the spare row stay blank.
TEST_F(ResultsGrid, PlugFlowFiftyIncrementsThreeComponents) {
    Install("pfr_gas_51_records_three_components", "PFR_GAS");
    auto c = Case(1, 1, 3);
    c->ResultRows = 51;
    const rf::GridData g = rf::BuildResultsGrid(*c);

    EXPECT_TRUE(g.message.empty()) << g.message;
    EXPECT_EQ(g.runError, 0);
    ASSERT_EQ(g.columns, 10);
    ASSERT_EQ(g.rows, 53);
    EXPECT_EQ(g.recordsRead, 51);
    for (int r = 1; r <= 51; ++r)
        for (int k = 0; k <= 8; ++k) EXPECT_FALSE(Blank(g.Cell(r, k))) << r << "," << k;
    for (int r = 0; r <= 52; ++r) EXPECT_EQ(g.Cell(r, 9), " ") << r;
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(g.Cell(52, k), " ") << k;

    EXPECT_EQ(Row(g, 0, 0, 8), (std::vector<std::string>{"Length, Ft", "T, F", "P, Psi", "A,Lbmol/Ft^3", "B,Lbmol/Ft^3",
                                                        "C,Lbmol/Ft^3", "A, X", "B, X", "C, X"}));
    // Inlet, second and last records as the file holds them (A falls by .001 per step,
    // B rises by .0005, C by .001, A's conversion by .01, T by 1 F).
    EXPECT_EQ(Row(g, 1, 0, 8), (std::vector<std::string>{"0", "77", "14.7", "0.1", "0.05", "0", "0", "0", "0"}));
    EXPECT_EQ(Row(g, 2, 0, 8), (std::vector<std::string>{"0.2", "78", "14.7", "0.099", "0.0505", "0.001", "0.01", "0", "0"}));
    EXPECT_EQ(Row(g, 51, 0, 8), (std::vector<std::string>{"10", "127", "14.7", "0.05", "0.075", "0.05", "0.5", "0", "0"}));

    EXPECT_EQ(g.rowHeights.front(), 350);
    for (int r = 1; r < g.rows; ++r) EXPECT_EQ(g.rowHeights[static_cast<std::size_t>(r)], 285);
    for (int w : g.columnWidths) EXPECT_EQ(w, 1100);
    EXPECT_EQ(g.scrollBars, rf::GridScrollBars::Both);

    // The case keeps the last record and the rows to clear next time.
    EXPECT_EQ(c->GridRowCount, 53);
    EXPECT_EQ(c->ModelTag, "PFR_GAS");
    EXPECT_EQ(c->Nc, 3);
    EXPECT_FLOAT_EQ(c->lENG, 10.0f);
    EXPECT_FLOAT_EQ(c->T(1), 127.0f);
    EXPECT_FLOAT_EQ(c->P(1), 14.7f);
    EXPECT_FLOAT_EQ(c->CTT(1, 2, 1), 0.05f);
    EXPECT_FLOAT_EQ(c->CTT(2, 2, 1), 0.075f);
    EXPECT_FLOAT_EQ(c->CTT(3, 2, 1), 0.05f);
    EXPECT_FLOAT_EQ(c->xc(1, 1), 0.5f);
}

// Partial pressures, two components: pressures, concentrations from the gas law at the
// record's temperature (doubles, 15 digits), then conversions.
TEST_F(ResultsGrid, PartialPressureLayout) {
    Install("cstr_gas_partial_pressures_two_components", "CSTR_GAS");
    auto c = Case(1, 2, 2);
    c->DataType = rf::Tagged(2);
    c->ResultRows = 5;
    const rf::GridData g = rf::BuildResultsGrid(*c);

    ASSERT_EQ(g.columns, 10);  // 3 x 2 + 4
    ASSERT_EQ(g.rows, 7);
    EXPECT_EQ(g.recordsRead, 6);
    EXPECT_EQ(Row(g, 0, 0, 8), (std::vector<std::string>{"Volume, Gal", "T, F", "P, Psi", "PA, Psia", "PB, Psia",
                                                        "CA,Lbmol/Ft^3", "CB,Lbmol/Ft^3", "A, X", "B, X"}));
    // 10 psia / (10.73 x (77 + 460)), and likewise 4.7 psia as the 32-bit value it is
    // (4.69999980926514).
    EXPECT_EQ(Row(g, 1, 0, 8), (std::vector<std::string>{"0", "77", "14.7", "10", "4.7", "0.00173550549200713",
                                                        "0.000815687548141211", "0", "0"}));
    EXPECT_EQ(g.Cell(2, 5), "0.00156195494280642");  // 9 psia
    EXPECT_EQ(g.Cell(2, 7), "0.1");
    EXPECT_EQ(g.Cell(6, 0), "100");
    // Only columns 0..2 Nc + 3 are cleared; the last column of a data row is never written.
    EXPECT_EQ(g.Cell(1, 9), "");
    EXPECT_EQ(g.panel.variables[2].caption, "Part.Press");
}

TEST_F(ResultsGrid, GasLiquidCstrLabelsGasSpeciesAfterTheLiquidOnes) {
    Install("glcstr_two_liquid_one_gas", "GLCSTR");
    auto c = Case(5, 1, 4);
    c->NumPhaseSpecies = rf::Tagged(3);
    c->NumLiqSpecies = rf::Tagged(2);
    c->ResultRows = 5;
    const rf::GridData g = rf::BuildResultsGrid(*c);

    EXPECT_TRUE(g.message.empty()) << g.message;
    ASSERT_EQ(g.columns, 10);  // three species shown
    EXPECT_EQ(Row(g, 0, 0, 8), (std::vector<std::string>{"Volume, FT3", "T, F", "P, Psi", "A,Lbmol/Ft^3", "B,Lbmol/Ft^3",
                                                        "Ag,Lbmol/Ft^3", "A, X", "B, X", "Ag, X"}));
    EXPECT_EQ(Row(g, 6, 0, 8), (std::vector<std::string>{"2.5", "68", "14.7", "0.15", "0.05", "0.0025", "0.25", "0", "0"}));
    EXPECT_EQ(c->Nc, 4);
}

TEST_F(ResultsGrid, TwoPhaseClassesKeepConcentrationHeadingsWithPartialPressures) {
    Install("glcstr_two_liquid_one_gas", "GLCSTR");
    auto c = Case(5, 1, 4);
    c->NumPhaseSpecies = rf::Tagged(3);
    c->NumLiqSpecies = rf::Tagged(2);
    c->DataType = rf::Tagged(2);
    c->ResultRows = 5;
    const rf::GridData g = rf::BuildResultsGrid(*c);
    ASSERT_EQ(g.columns, 13);
    EXPECT_EQ(Row(g, 0, 3, 11),
              (std::vector<std::string>{"A,Lbmol/Ft^3", "B,Lbmol/Ft^3", "Ag,Lbmol/Ft^3", "CA,Lbmol/Ft^3", "CB,Lbmol/Ft^3",
                                        "CAg,Lbmol/Ft^3", "A, X", "B, X", "Ag, X"}));
}

// Nc is the display's species count only while the grid is built, in every class and on
// every way out (file missing, bad counts).
struct SpeciesCase {
    int phaseR, recType, energyModel, flowDirection, expectedN;
};

TEST_F(ResultsGrid, SpeciesCountAndNcRestoredInEveryClass) {
    const std::vector<SpeciesCase> cases = {
        {1, 1, -1, 1, 5}, {2, 2, -2, 1, 5}, {1, 3, -1, 1, 5}, {3, 1, -1, 1, 5}, {3, 2, -2, 1, 5},
        {3, 12, -1, 1, 5}, {4, 1, -1, 1, 5}, {4, 12, -1, 1, 5}, {5, 1, -1, 1, 3}, {5, 2, -1, 1, 3},
        {5, 2, -2, 1, 2},  {5, 2, -3, 1, 2}, {5, 2, -2, 2, 3}, {5, 3, -1, 1, 5}, {6, 1, -1, 1, 3},
        {6, 3, -2, 1, 3},  {6, 4, -1, 1, 3}, {6, 2, -1, 1, 3}, {1, 5, -1, 1, 5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.phaseR) + "/" + std::to_string(k.recType) + " energy " +
                     std::to_string(k.energyModel) + " flow " + std::to_string(k.flowDirection));
        auto c = Case(k.phaseR, k.recType, 5);
        c->NumPhaseSpecies = rf::Tagged(3);
        c->NumLiqSpecies = rf::Tagged(2);
        c->EnergyModel = static_cast<std::int16_t>(k.energyModel);
        c->FlowDirection = rf::Tagged(k.flowDirection);
        c->ResultRows = 5;
        const rf::GridData g = rf::BuildResultsGrid(*c);  // no results file in the folder
        EXPECT_EQ(g.columns, 2 * k.expectedN + 4);
        EXPECT_FALSE(g.message.empty());
        EXPECT_EQ(c->Nc, 5);
    }
}

TEST_F(ResultsGrid, BadSpeciesCountsAreReportedAndNcRestored) {
    struct Bad {
        rf::Tagged numPhase, numLiq;
        int error;
    };
    for (const Bad& b : {Bad{rf::Tagged("three"), rf::Tagged(1), 13}, Bad{rf::Tagged(60), rf::Tagged(1), 9},
                         Bad{rf::Tagged(-2), rf::Tagged(1), 9}, Bad{rf::Tagged(3), rf::Tagged("two"), 13}}) {
        Install("glcstr_two_liquid_one_gas", "GLCSTR");
        auto c = Case(5, 1, 4);
        c->NumPhaseSpecies = b.numPhase;
        c->NumLiqSpecies = b.numLiq;
        c->ResultRows = 5;
        const rf::GridData g = rf::BuildResultsGrid(*c);
        EXPECT_EQ(g.runError, b.error);
        EXPECT_FALSE(g.message.empty());
        EXPECT_EQ(c->Nc, 4);
    }
}

TEST_F(ResultsGrid, SwitchingTheAbscissaRecomputesColumnZeroOnly) {
    Install("pfr_gas_51_records_three_components", "PFR_GAS");
    auto c = Case(1, 1, 3);
    c->ResultRows = 51;
    c->Dia = 2.0f;  // cross-section 3.14 ft2
    c->XAxis = 0;
    const rf::GridData lengths = rf::BuildResultsGrid(*c);
    c->XAxis = 1;
    const rf::GridData volumes = rf::BuildResultsGrid(*c);

    EXPECT_EQ(volumes.Cell(0, 0), "Volume, Ft^3");
    EXPECT_EQ(volumes.Cell(51, 0), "31.4");  // 10 ft x 3.14 ft2
    EXPECT_EQ(volumes.Cell(6, 0), "3.14");   // 1 ft
    // 0.2 ft held as a 32-bit value, times 3.14, shown as a double.
    EXPECT_NEAR(std::stod(volumes.Cell(2, 0)), 0.628, 1e-7);
    EXPECT_EQ(volumes.Cell(2, 0), "0.628000009357929");
    for (int r = 0; r < lengths.rows; ++r)
        for (int k = 1; k < lengths.columns; ++k) EXPECT_EQ(lengths.Cell(r, k), volumes.Cell(r, k)) << r << "," << k;
    EXPECT_TRUE(volumes.panel.abscissa[1].marked);
    EXPECT_FALSE(volumes.panel.abscissa[0].marked);
    EXPECT_TRUE(lengths.panel.abscissa[0].marked);
}

TEST_F(ResultsGrid, AbscissaHeadingAndValueByReactor) {
    struct Abscissa {
        const char* label;
        int phaseR, recType, unitSystem, xAxis;
        const char* fixture;
        const char* tag;
        int nc, resultRows;
        const char* heading;
        int row;
        const char* value;
    };
    const std::vector<Abscissa> cases = {
        // catalytic and packed beds use 3.142 for the cross-section
        {"fixed bed volume", 3, 1, 1, 1, "pfr_gas_51_records_three_components", "FBR_GAS", 3, 51, "Volume, Ft^3", 51, "31.42"},
        {"fixed bed length", 3, 1, 1, 0, "pfr_gas_51_records_three_components", "FBR_GAS", 3, 51, "Length, Ft", 51, "10"},
        {"alkylation", 4, 12, 1, 1, "pfr_gas_51_records_three_components", "ALKYLATION", 3, 50, "Sp.Time,Min.", 51, "10"},
        {"batch minutes", 2, 3, 1, 0, "batch_liquid_eight_records", "BATCH_L", 2, 8, "Time, Min", 2, "30"},
        {"batch hours", 2, 3, 2, 0, "batch_liquid_eight_records", "BATCH_L", 2, 8, "Time, Hr", 8, "3.5"},
        // METRIC units: m and m3 at the file's seven digits; 20 gal = 20 / 7.481 ft3 = 0.0757 m3
        {"CSTR metric volume", 1, 2, 2, 0, "cstr_gas_partial_pressures_two_components", "CSTR_GAS", 2, 5,
         "Volume, Mt3", 2, "0.07570338"},
        {"fixed bed metric length", 3, 1, 2, 0, "pfr_gas_51_records_three_components", "FBR_GAS", 3, 51, "Length, Mt", 51, "3.048"},
        {"fixed bed metric volume", 3, 1, 2, 1, "pfr_gas_51_records_three_components", "FBR_GAS", 3, 51, "Volume, Mt3", 51,
         "0.8897153"},
        {"liquid plug flow volume", 2, 1, 1, 1, "pfr_gas_51_records_three_components", "PFR_LIQ", 3, 51, "Volume, Ft^3", 51,
         "31.4"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        Install(k.fixture, k.tag);
        auto c = Case(k.phaseR, k.recType, k.nc);
        c->UnitSystem = static_cast<std::int16_t>(k.unitSystem);
        c->XAxis = static_cast<std::int16_t>(k.xAxis);
        c->Dia = 2.0f;
        c->ResultRows = static_cast<std::int16_t>(k.resultRows);
        const rf::GridData g = rf::BuildResultsGrid(*c);
        EXPECT_EQ(g.Cell(0, 0), k.heading);
        EXPECT_EQ(g.Cell(k.row, 0), k.value);
        EXPECT_EQ(c->ModelTag, k.tag);
    }
}

TEST_F(ResultsGrid, TrickleBedAbscissaIsLengthOrVolumeFromReactorDiameter) {
    Install("glcstr_two_liquid_one_gas", "TRICKLEBED");
    auto c = Case(6, 1, 4);
    c->NumPhaseSpecies = rf::Tagged(3);
    c->NumLiqSpecies = rf::Tagged(2);
    c->ResultRows = 5;
    c->Reactor_dia = 2.0f;
    c->Dia = 0.0f;
    const rf::GridData lengths = rf::BuildResultsGrid(*c);
    EXPECT_EQ(lengths.Cell(0, 0), "Length, Ft");
    EXPECT_EQ(lengths.Cell(3, 0), "1");
    c->XAxis = 1;
    const rf::GridData volumes = rf::BuildResultsGrid(*c);
    EXPECT_EQ(volumes.Cell(0, 0), "Volume, Ft^3");
    EXPECT_EQ(volumes.Cell(3, 0), "3.14");
}

TEST_F(ResultsGrid, ModelTagFollowsClassAndTypeExceptSemiBatchAndModellessCombinations) {
    Install("batch_liquid_eight_records", "SLURRYBATCH");
    auto c = Case(6, 4, 4);
    c->NumPhaseSpecies = rf::Tagged(2);
    c->NumLiqSpecies = rf::Tagged(2);
    c->ResultRows = 8;
    c->ModelTag = "SLURRYBATCH";
    rf::GridData g = rf::BuildResultsGrid(*c);
    EXPECT_EQ(c->ModelTag, "SLURRYBATCH");
    EXPECT_EQ(g.recordsRead, 8);
    EXPECT_EQ(g.Cell(0, 0), "Time, Min.");

    // A semi-batch slurry case before any run has no tag, hence nothing to read.
    c->ModelTag.clear();
    g = rf::BuildResultsGrid(*c);
    EXPECT_EQ(g.recordsRead, 0);
    EXPECT_FALSE(g.message.empty());

    // Class 1, type 5 runs no model: the last run's tag and file stay.
    Install("pfr_gas_51_records_three_components", "PFR_GAS");
    auto d = Case(1, 5, 3);
    d->ModelTag = "PFR_GAS";
    d->ResultRows = 51;
    g = rf::BuildResultsGrid(*d);
    EXPECT_EQ(d->ModelTag, "PFR_GAS");
    EXPECT_EQ(g.recordsRead, 51);
    EXPECT_EQ(g.Cell(0, 0), " ");
    EXPECT_EQ(g.Cell(51, 0), "10");
}

TEST_F(ResultsGrid, MissingResultsFileShowsBlankGridAndSaysWhy) {
    auto c = Case(1, 1, 3);
    c->ResultRows = 51;
    const rf::GridData g = rf::BuildResultsGrid(*c);
    EXPECT_NE(g.message.find("could not be opened"), std::string::npos) << g.message;
    EXPECT_NE(g.message.find("PFR_GAS"), std::string::npos);
    EXPECT_EQ(g.runError, 0);
    EXPECT_EQ(g.recordsRead, 0);
    ASSERT_EQ(g.rows, 53);
    EXPECT_EQ(g.Cell(0, 1), "T, F");
    for (int r = 1; r < g.rows; ++r)
        for (int k = 0; k < g.columns; ++k) EXPECT_EQ(g.Cell(r, k), " ");
    EXPECT_EQ(c->GridRowCount, 53);
    EXPECT_EQ(c->Nc, 3);
}

TEST_F(ResultsGrid, EmptyShortDamagedAndLongFiles) {
    struct FileCase {
        const char* label;
        const char* fixture;
        int nc, resultRows;
        int recordsRead, rows;
        const char* messagePart;  // empty: no message
    };
    const std::vector<FileCase> cases = {
        {"empty", "empty_results_file", 3, 51, 0, 53, "holds no results"},
        {"short", "pfr_gas_51_records_three_components", 3, 60, 51, 62, "holds 51 records, fewer than the 60"},
        {"cut inside a record", "one_species_cut_inside_record", 1, 3, 2, 5, "ends inside a record"},
        {"item not a number", "one_species_item_not_a_number", 1, 2, 1, 4, "not a number in record 2"},
        {"value out of range", "one_species_value_out_of_range", 1, 2, 1, 4, "not a number in record 2"},
        // more records than the last run counted: all of them are shown
        {"long", "pfr_gas_51_records_three_components", 3, 10, 51, 52, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        Install(k.fixture, "PFR_GAS");
        auto c = Case(1, 1, k.nc);
        c->ResultRows = static_cast<std::int16_t>(k.resultRows);
        const rf::GridData g = rf::BuildResultsGrid(*c);
        EXPECT_EQ(g.recordsRead, k.recordsRead);
        EXPECT_EQ(g.rows, k.rows);
        if (std::string(k.messagePart).empty())
            EXPECT_TRUE(g.message.empty()) << g.message;
        else
            EXPECT_NE(g.message.find(k.messagePart), std::string::npos) << g.message;
        for (int r = 1; r <= g.recordsRead; ++r) EXPECT_FALSE(Blank(g.Cell(r, 1)));
        EXPECT_EQ(c->GridRowCount, k.resultRows + 2);
    }
}

TEST_F(ResultsGrid, OnlyTheRowsAndColumnsLastCountedAreCleared) {
    auto c = Case(1, 1, 2);
    c->ResultRows = 6;
    c->GridRowCount = 3;
    const rf::GridData g = rf::BuildResultsGrid(*c);  // no file: nothing but the clearing
    ASSERT_EQ(g.rows, 8);
    ASSERT_EQ(g.columns, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(g.Cell(3, k), " ");
        EXPECT_EQ(g.Cell(4, k), "");
    }
    EXPECT_EQ(c->GridRowCount, 8);
}

TEST_F(ResultsGrid, PanelShowsTheGridWithoutTheVariableChoices) {
    Install("pfr_gas_51_records_three_components", "PFR_GAS");
    auto c = Case(1, 1, 3);
    c->ResultRows = 51;
    c->PlotVariable = 3;
    const rf::GridData g = rf::BuildResultsGrid(*c);
    EXPECT_TRUE(g.panel.gridVisible);
    EXPECT_FALSE(g.panel.graphVisible);
    EXPECT_TRUE(g.panel.viewPanelVisible);
    EXPECT_TRUE(g.panel.displayPanelVisible);
    EXPECT_FALSE(g.panel.variableCaptionVisible);
    for (const auto& v : g.panel.variables) EXPECT_FALSE(v.visible);
    EXPECT_EQ(g.panel.variables[2].caption, "Conc.");
    EXPECT_TRUE(g.panel.variables[3].marked);
    EXPECT_TRUE(g.panel.abscissaCaptionVisible);
    EXPECT_EQ(g.panel.abscissa[0].caption, "Length");
    EXPECT_EQ(g.panel.abscissa[1].caption, "Volume");
    EXPECT_FALSE(g.panel.abscissa[2].visible);
}

}  // namespace
