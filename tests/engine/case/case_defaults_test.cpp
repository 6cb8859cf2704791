/*
 * Checks the fixed values behind a case: the start-up defaults, which ranges NewCase clears and
 * which it keeps, the model tag of each class and type pair, and the run-error texts. The last
 * test runs a routine through Guarded and checks that a floating fault stops it, is reported once
 * and comes back as its error number.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "case/case_data.h"
#include "run/model_table.h"
#include "case/run_errors.h"

using namespace rf;

// Labels past Z take a letter and a digit: 27 is A1, 36 is B1 and 48 is C4.
TEST(CaseDefaults, StartupValues) {
    auto c = std::make_unique<CaseData>();
    SetStartupValues(*c);
    EXPECT_EQ(c->Nc, 4);
    EXPECT_EQ(c->NR, 1);
    EXPECT_EQ(c->Phase_R, 1);
    EXPECT_EQ(c->rec_type, 1);
    EXPECT_EQ(c->EnergyModel, -1);
    EXPECT_EQ(c->H, 50.0f);
    EXPECT_EQ(c->GridRowCount, 100);
    EXPECT_EQ(c->Mode, 1);
    // Compared bit for bit, so any rounding of the start-up pressure fails the test.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c->Inlet_press), 0x416B22D1u);
    EXPECT_EQ(c->ComponentLabel(1), "A");
    EXPECT_EQ(c->ComponentLabel(26), "Z");
    EXPECT_EQ(c->ComponentLabel(27), "A1");
    EXPECT_EQ(c->ComponentLabel(36), "B1");
    EXPECT_EQ(c->ComponentLabel(48), "C4");
}

// Fills 15 components and 12 reactions with marked values, then checks that NewCase clears only
// components 1 to 12 and reactions 1 to 10, and within them only the fields it names.
TEST(CaseDefaults, NewResetsOnlyTheFirstTenReactionsAndTwelveComponents) {
    auto c = std::make_unique<CaseData>();
    SetStartupValues(*c);
    c->CaseFilePath = "/cases/old.REC";
    c->Mode = 1;
    for (int j = 1; j <= 15; ++j) {
        c->MolWeight(j) = 10.0f + j;
        c->ComponentName(j) = "comp" + std::to_string(j);
        c->DispCoeff(j) = 3.0f;
        c->CompSpareA(j) = 4.0f;
        c->FeedConc(j, 0) = 0.1f;
    }
    for (int i = 1; i <= 12; ++i) {
        c->RK0(i) = 100.0f;
        c->STIO(i, 13) = -1.0f;
        c->STIO(i, 2) = 2.0f;
        c->EnhFactor(i) = Tagged(2.5);
    }
    // A value unlike the reset one, so the 14.7 below can only come from NewCase.
    c->Inlet_press = 99;
    NewCase(*c);

    EXPECT_EQ(c->Nc, 3);
    EXPECT_EQ(c->NR, 1);
    EXPECT_EQ(c->Inlet_press, 14.7f);
    EXPECT_EQ(c->NumGasSpecies, Tagged(3));
    EXPECT_EQ(c->ResultView, 2);
    EXPECT_EQ(c->CaseFilePath, "/cases/old.REC");  // New keeps the case file
    for (int j = 1; j <= 12; ++j) {
        EXPECT_EQ(c->MolWeight(j), 0.0f);
        EXPECT_EQ(c->ComponentName(j), "");
        EXPECT_EQ(c->DispCoeff(j), 3.0f);  // not named by New
        EXPECT_EQ(c->CompSpareA(j), 4.0f);
    }
    for (int j = 13; j <= 15; ++j) {  // raising Nc again shows the old values
        EXPECT_EQ(c->MolWeight(j), 10.0f + j);
        EXPECT_EQ(c->FeedConc(j, 0), 0.1f);
    }
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(c->RK0(i), 0.0f);
        EXPECT_EQ(c->STIO(i, 2), 0.0f);
        EXPECT_EQ(c->STIO(i, 13), -1.0f);  // component 13 is beyond the reset range
        EXPECT_EQ(c->EnhFactor(i), Tagged(2.5));
    }
    // Reaction 11 lies past the reset range and keeps its 100.
    EXPECT_EQ(c->RK0(11), 100.0f);
}

// The arguments are the reaction class and the reactor type; a pair with no model gives an empty
// tag.
TEST(Catalogue, ModelTags) {
    EXPECT_EQ(ModelTagFor(1, 1), "PFR_GAS");
    EXPECT_EQ(ModelTagFor(2, 3), "BATCH_L");
    EXPECT_EQ(ModelTagFor(3, 12), "SULF_GAS");
    EXPECT_EQ(ModelTagFor(4, 12), "ALKYLATION");
    EXPECT_EQ(ModelTagFor(5, 2), "PACKBED");
    EXPECT_EQ(ModelTagFor(6, 4), "SLURRYBATCH");
    EXPECT_EQ(ModelTagFor(6, 2), "");  // fixed bubble bed runs no model
    EXPECT_EQ(ModelTagFor(1, 5), "");
}

TEST(RunErrors, MessageTable) {
    RecordingMessages ui;
    // Seven numbers give six texts because 32755 reports nothing; 13, 75 and 76 carry no wording
    // beyond their number.
    for (int n : {5, 11, 13, 62, 75, 76, 32755}) ReportRunError(ui, n);
    const std::vector<std::string> expected = {
        "ERROR 5 : ILLEGAL FUNCTION CALL\"",
        "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)",
        "ERROR 13",
        "ERROR 62: INPUT PAST END OF FILE",
        "ERROR 75",
        "ERROR 76",
    };  // 32755: a cancelled dialog shows nothing
    EXPECT_EQ(ui.Texts(), expected);
    EXPECT_EQ(RunErrorMessage(6), "ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)");
    EXPECT_EQ(RunErrorMessage(72), "ERROR 72: DISK MEDIA ERROR");
}

TEST(RunErrors, GuardedRoutineReportsOnceAndReturns) {
    RecordingMessages ui;
    int reached = 0;
    const int n = Guarded(ui, [&] {
        ++reached;
        // volatile keeps the division from being folded when compiling, so the fault happens while
        // the routine runs.
        volatile double zero = 0;
        float x = F32(1 / zero);
        (void)x;
        ++reached;
    });
    // reached stays at 1 because the fault leaves the routine at once and the second increment
    // never runs.
    EXPECT_EQ(n, 11);
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)");
}
