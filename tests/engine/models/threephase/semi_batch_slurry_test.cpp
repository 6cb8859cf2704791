#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "models/model_test_support.h"
#include "models/threephase/semi_batch_slurry.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

void RunAsTheRunCommandDoes(rf::CaseData& c, rf::Messages& ui) {
    c.RunAborted = 0;
    rf::Guarded(ui, [&] { rf::RunSemiBatchSlurryModel(c, ui, rftest::RowOf(c)); });
}

// H2 + A -> B over 60 min in 120 steps: hydrogen (V) dissolved at 0.04 lbmol/ft3 under
// 150 psia, A (L) at 0.02 lbmol/ft3, no B at the start; 2 lb/ft3 of catalyst in 55 lbm/ft3 of
// liquid; entered coefficients: liquid-solid 1 / min, gas-liquid 5 / min.
rf::CaseData HydrogenationBatch(const ScratchDir& dir) {
    rf::CaseData c = NewCaseOf(6, 4);
    c.ResultsDir = dir.str();
    c.Nc = 3;
    c.NR = 1;
    const char* codes[] = {"", "V", "L", "L"};
    const float mw[] = {0, 2.016f, 120, 122};
    for (int j = 1; j <= 3; ++j) {
        c.PhaseCode(j) = codes[j];
        c.MolWeight(j) = mw[j];
        c.MolDiff(j) = 1e-4f;
        c.MassTransCoeff(j) = 1;
        c.FeedConc(j, 1) = 0;
    }
    c.MassTransCoeff(4) = 5;
    c.HenryConst(1) = 3000;
    c.FeedConc(1, 0) = 0.04f;
    c.FeedConc(1, 1) = 150;
    c.FeedConc(2, 0) = 0.02f;
    c.FeedConc(3, 0) = 0;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = -1;
    c.STIO(1, 3) = 1;
    c.Lm_R(1) = -2;
    c.RK0(1) = 10;
    c.ERK(1) = 0;
    c.EffFactor(1) = 1;
    c.Inlet_temp = 212;
    c.Inlet_press = 165;
    c.ReactionTime = 60;
    c.H = 120;
    c.rEACTOR_Q = 3000;
    c.Reactor_dia = 5;
    c.ReactorVolume = 100;
    c.ParticleDia = 0.000164f;
    c.ParticleDensity = 94;
    c.CatLoading = rf::Tagged(2.0);
    c.rHO_l_ave = 55;
    c.Viscosity = rf::Tagged(1.0);
    c.SurfTension = rf::Tagged(7e5);
    c.StirrerSpeed = rf::Tagged(300.0);
    c.VesselType = "F";
    return c;
}

// The same tank by an independent route.  At each step the surface holds the rate
//   r = k Cs_A / (1 + 951 Cs_A + 1500 Cs_B),  Cs_A = C_A - r a,  Cs_B = C_B + r a,  a = sr / kLS
// (solved for r by bisection), and the liquid moves by dC_A = -dt r sr, dC_B = +dt r sr.
std::vector<std::pair<double, double>> ByRecursion(int steps, double dt) {
    const double k = 10, sr = 2.0 / 55, kLS = 1, a = sr / kLS;
    double CA = 0.02, CB = 0;
    std::vector<std::pair<double, double>> out{{CA, CB}};
    for (int n = 0; n < steps; ++n) {
        double lo = 0, hi = CA / a;
        for (int it = 0; it < 200; ++it) {
            const double r = (lo + hi) / 2;
            const double f = k * (CA - r * a) / (1 + 951 * (CA - r * a) + 1500 * (CB + r * a)) - r;
            (f > 0 ? lo : hi) = r;
        }
        const double r = (lo + hi) / 2;
        CA -= dt * r * sr;
        CB += dt * r * sr;
        out.emplace_back(CA, CB);
    }
    return out;
}

// Each step's surface solve starts from 0.8 x the bulk and ends on a pass over every
// unknown, so the solved rate is the root's to the solver's relative test: the liquid follows
// the recursion to 0.2 % of what has reacted.
TEST(SemiBatchSlurry, FollowsTheSurfaceRateRecursion) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationBatch(dir);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ModelTag, "SLURRYBATCH");
    EXPECT_EQ(c.ResultRows, 120);
    EXPECT_EQ(c.GasFlowRate, 3000) << "the gas flow comes from rEACTOR_Q";

    const auto expected = ByRecursion(120, 0.5);
    const auto records = ReadRecords(dir.file("SLURRYBATCH"), 4);
    ASSERT_EQ(records.size(), 121u);
    EXPECT_EQ(records[0], (std::vector<double>{0, 212, 165, 0.04, 0, 0.02, 0, 0, 0, 150, 0}));
    for (std::size_t n = 1; n < records.size(); ++n) {
        const auto& r = records[n];
        EXPECT_NEAR(r[0], 0.5 * n, 1e-4) << n;
        const double reacted = 0.02 - expected[n].first;
        EXPECT_NEAR(r[ValueAt(2)], expected[n].first, 2e-3 * reacted + 1e-7) << n;
        EXPECT_NEAR(r[ValueAt(3)], expected[n].second, 2e-3 * reacted + 1e-7) << n;
        EXPECT_NEAR(r[ConversionAt(2)], 1 - r[ValueAt(2)] / 0.02, 1e-6) << n;
        EXPECT_FLOAT_EQ(static_cast<float>(r[ValueAt(1)]), 0.04f) << "dissolved hydrogen is held, " << n;
        EXPECT_EQ(r[ValueAt(4)], 150) << "the gas keeps its feed partial pressure, " << n;
    }
    EXPECT_LT(records.back()[ValueAt(2)], 0.5 * 0.02);
}

// A non-zero first coefficient keeps every entered coefficient; a zero one has all of them
// estimated.
TEST(SemiBatchSlurry, EnteredOrEstimatedCoefficients) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationBatch(dir);
    c.H = 4;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(c.MassTransCoeff(2), 1.0f);
    EXPECT_EQ(c.MassTransCoeff(4), 5.0f);

    c.MassTransCoeff(1) = 0;
    c.H = 400;  // the estimated liquid-solid coefficients are large: small steps
    c.ReactionTime = 1;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_GT(c.MassTransCoeff(1), 10.0f);
    EXPECT_GT(c.MassTransCoeff(2), 10.0f);
    EXPECT_NE(c.MassTransCoeff(4), 5.0f);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
}

// Several gas species: each keeps its feed partial pressure and its initial dissolved
// concentration, as the single one does.
TEST(SemiBatchSlurry, SeveralGasSpeciesKeepTheirFeed) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationBatch(dir);
    c.Nc = 4;
    c.PhaseCode(2) = "V";
    c.PhaseCode(3) = "L";
    c.PhaseCode(4) = "L";
    c.HenryConst(2) = 1e6;
    c.FeedConc(2, 1) = 15;
    c.FeedConc(2, 0) = 1e-5f;
    c.FeedConc(3, 0) = 0.02f;
    c.FeedConc(4, 0) = 0;
    c.MassTransCoeff(4) = 1;
    c.MassTransCoeff(5) = 5;
    c.MassTransCoeff(6) = 5;
    c.STIO(1, 2) = 0;
    c.STIO(1, 3) = -1;
    c.STIO(1, 4) = 1;
    c.Lm_R(1) = -3;
    c.H = 20;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("SLURRYBATCH"), 6);
    ASSERT_EQ(records.size(), 21u);
    for (const auto& r : records) {
        EXPECT_FLOAT_EQ(static_cast<float>(r[ValueAt(1)]), 0.04f);
        EXPECT_FLOAT_EQ(static_cast<float>(r[ValueAt(2)]), 1e-5f);
        EXPECT_EQ(r[ValueAt(5)], 150);
        EXPECT_EQ(r[ValueAt(6)], 15);
    }
}

// A refused input stops the batch at once: the step is neither written nor counted.
TEST(SemiBatchSlurry, RefusedInputStopsWithTheInitialRecordOnly) {
    ScratchDir dir;
    rf::CaseData c = HydrogenationBatch(dir);
    c.Lm_R(1) = 0;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{" Incorrect Input In Stoichiometry Data !!!"});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("SLURRYBATCH"), 4).size(), 1u);
}

}  // namespace

namespace {

// The hydrogenation example in one step of the whole batch time: the Euler step takes the
// liquid reactant B far below zero (conversion 2.33).  That record is not written: the run
// ends with a message and the initial record is the whole profile.
TEST(SemiBatchSlurry, OneOvershootingStepEndsTheRunInsteadOfWritingIt) {
    ScratchDir dir;
    rf::CaseData c = rftest::ReadExampleCase("semi_batch_slurry_hydrogenation.REC", dir.str());
    c.H = 1;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_STREQ(outcome.Word(), "stopped");
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{outcome.stopReason});
    EXPECT_LT(c.CTT(2, 2, 1), 0) << "the state the unchecked record would have shown";
    EXPECT_GT(c.xc(2, 1), 1);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("SLURRYBATCH"), 4).size(), 1u);
}

}  // namespace
