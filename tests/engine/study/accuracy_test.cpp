// The accuracy estimate against cases whose exact solution is known: isothermal first-order
// A -> B, where the outlet concentration of A is C0 exp(-k tau) (tubes: tau the space time)
// or C0 exp(-k t) (batch).  Explicit Euler's error there is first order, so the estimate
// from doubling H must come within a few per cent of the true error of both runs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "casefile/case_file.h"
#include "study/accuracy.h"
#include "../models/model_test_support.h"

namespace {

namespace fs = std::filesystem;
using rftest::ScratchDir;

struct ExactCase {
    const char* name;
    int phaseR, recType;
    double exactA;  // outlet concentration of A, lbmol/ft3
};

rf::CaseData Build(const ExactCase& e) {
    rf::CaseData c = rftest::NewCaseOf(e.phaseR, e.recType);
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);  // k = 0.5 per min, C0 = 1 lbmol/ft3
    c.Inlet_temp = 77;
    c.Inlet_press = 14.7f;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;  // GPM for the liquid tube, SCFM for the gas tube
    c.ReactionTime = 6;
    c.H = 100;
    return c;
}

// Space times: tube cross-section (3.14 / 4) ft2 times 10 ft over the actual flow.
const double kLiquidTau = 10 * 3.14 / 4 / (10 / 7.481);
const double kGasTau = 10 * 3.14 / 4 / (10 * 14.7 / 14.7 * (77 + 460) / 530.0);

const ExactCase kExactCases[] = {
    {"liquid plug flow", 2, 1, std::exp(-0.5 * kLiquidTau)},
    {"gas plug flow", 1, 1, std::exp(-0.5 * kGasTau)},
    {"liquid batch", 2, 3, std::exp(-0.5 * 6)},
};

const rf::AccuracyLine& Line(const rf::AccuracyReport& r, const std::string& quantity) {
    for (const rf::AccuracyLine& l : r.lines)
        if (l.quantity == quantity) return l;
    ADD_FAILURE() << "no line " << quantity;
    return r.lines.front();
}

TEST(Accuracy, EstimatesComeCloseToTheTrueErrorOfBothRuns) {
    for (const ExactCase& e : kExactCases) {
        SCOPED_TRACE(e.name);
        ScratchDir dir;
        const rf::CaseData c = Build(e);
        const rf::AccuracyReport r = rf::EstimateAccuracy(c, dir.str());
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.steps, 100.0f);
        EXPECT_EQ(r.doubledSteps, 200.0f);

        const rf::AccuracyLine& a = Line(r, "A,Lbmol/Ft^3");
        const double trueError = a.value - e.exactA, trueDoubledError = a.doubledValue - e.exactA;
        ASSERT_GT(std::fabs(trueError), 1e-4);  // big enough to compare with
        EXPECT_NEAR(a.errorEstimate, trueError, 0.05 * std::fabs(trueError));
        EXPECT_NEAR(a.doubledErrorEstimate, trueDoubledError, 0.05 * std::fabs(trueDoubledError));
        EXPECT_DOUBLE_EQ(a.change, a.doubledValue - a.value);

        // The conversion of A and the B formed carry the same error, mirrored.
        const rf::AccuracyLine& x = Line(r, "A, X");
        EXPECT_NEAR(x.errorEstimate, -trueError, 0.05 * std::fabs(trueError));
        const rf::AccuracyLine& b = Line(r, "B,Lbmol/Ft^3");
        EXPECT_NEAR(b.errorEstimate, -trueError, 0.05 * std::fabs(trueError));
        // Isothermal at constant moles: temperature and pressure do not move.
        EXPECT_EQ(Line(r, "T, F").change, 0.0);
        EXPECT_EQ(Line(r, "P, Psi").change, 0.0);
    }
}

TEST(Accuracy, TheCaseIsNeverChanged) {
    ScratchDir dir, own;
    rf::CaseData c = Build(kExactCases[0]);
    c.ResultsDir = own.str();
    const std::string before = rf::CaseFileText(c);
    const rf::CaseData copy = c;
    const rf::AccuracyReport r = rf::EstimateAccuracy(c, dir.str());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(rf::CaseFileText(c), before);
    EXPECT_EQ(c.ResultRows, copy.ResultRows);
    EXPECT_EQ(c.ModelTag, copy.ModelTag);
    EXPECT_EQ(c.ResultsDir, own.str());
    EXPECT_TRUE(fs::is_empty(own.str()));  // the case's own results folder is left alone
}

TEST(Accuracy, FailedRunsGiveNoEstimateAndSayWhich) {
    struct Case {
        float h;
        const char* messagePart;
    };
    const Case cases[] = {
        {0, "the run with H = 0 steps did not run cleanly (run error: ERROR 11"},
        {20000, "the run with 2H = 40000 steps did not run cleanly (run error: ERROR 6"},
    };
    for (const Case& k : cases) {
        ScratchDir dir;
        rf::CaseData c = Build(kExactCases[0]);
        c.H = k.h;
        const rf::AccuracyReport r = rf::EstimateAccuracy(c, dir.str());
        EXPECT_FALSE(r.ok) << k.h;
        EXPECT_NE(r.message.find(k.messagePart), std::string::npos) << r.message;
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(rf::AccuracyReportText(r), "No accuracy estimate: " + r.message + "\n");
    }
}

TEST(Accuracy, TheReportTableNamesBothStepCounts) {
    ScratchDir dir;
    const rf::AccuracyReport r = rf::EstimateAccuracy(Build(kExactCases[0]), dir.str());
    ASSERT_TRUE(r.ok);
    const std::string text = rf::AccuracyReportText(r);
    EXPECT_EQ(text.rfind("Accuracy of the outlet of PFR_LIQ: H = 100 against H = 200\n", 0), 0u) << text;
    EXPECT_NE(text.find("est. error (H = 100)"), std::string::npos);
    EXPECT_NE(text.find("\nA,Lbmol/Ft^3  "), std::string::npos) << text;
}

}  // namespace

namespace {

TEST(Accuracy, TankModelsSayThatHCountsTanks) {
    ScratchDir dir;
    rf::CaseData c = rftest::NewCaseOf(2, 2);  // liquid CSTR
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.rEACTOR_Q = 10;
    c.ReactorVolume = 100;
    c.H = 10;
    const rf::AccuracyReport r = rf::EstimateAccuracy(c, dir.str());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.tankModel);
    // The outlet tank is the whole volume whatever H is: C = C0 / (1 + k V / Q), V / Q in min.
    const rf::AccuracyLine& a = Line(r, "A,Lbmol/Ft^3");
    EXPECT_NEAR(a.value, 1 / (1 + 0.5 * 100 / 10.0), 1e-4);
    EXPECT_NEAR(a.change, 0, 1e-4);
    EXPECT_NE(rf::AccuracyReportText(r).find("H counts tanks here"), std::string::npos);
    EXPECT_FALSE(rf::EstimateAccuracy(Build(kExactCases[0]), dir.str()).tankModel);
}

}  // namespace

TEST(Accuracy, MarchesThatEndAtDifferentPlacesAreComparedAtTheSamePlace) {
    // The hydrotreater's last step overshoots the 20 ft bed: H = 100 ends at 20.00001 ft,
    // H = 200 at 20.09999. Compared as they stand, the outlets gave an error of the wrong
    // sign and 7 times too small. H = 300 ends where H = 100 does; for a first-order march
    // the error of H = 100 is 1.5 times its difference from H = 300.
    ScratchDir dir;
    rf::CaseData c = rftest::ReadExampleCase("trickle_bed_hydrotreater.REC", dir.str());
    c.H = 100;
    const rf::AccuracyReport r = rf::EstimateAccuracy(c, (fs::path(dir.str()) / "estimate").string());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.interpolated);
    EXPECT_NEAR(r.endH, 20.0, 1e-4);
    EXPECT_NEAR(r.end2H, 20.1, 1e-4);
    EXPECT_EQ(r.comparedAt, r.endH);
    EXPECT_EQ(Line(r, "Length, Ft").change, 0.0);
    EXPECT_NE(rf::AccuracyReportText(r).find("both are compared at 20.00001"), std::string::npos);

    rf::CaseData fine = c;
    fine.H = 300;
    const rf::CaseRun f = rf::RunCaseInFolder(fine, (fs::path(dir.str()) / "fine").string());
    ASSERT_EQ(f.kind, rf::RunKind::Ok) << f.message;
    ASSERT_NEAR(f.outlet.x, r.endH, 1e-4);
    for (const char* q : {"C, X", "D,Lbmol/Ft^3"}) {
        SCOPED_TRACE(q);
        const rf::AccuracyLine& l = Line(r, q);
        const std::size_t k = static_cast<std::size_t>(&l - r.lines.data());
        const double v300 = k % 2 == 1 ? f.outlet.value[(k - 3) / 2] : f.outlet.conversion[(k - 4) / 2];
        const double expected = 1.5 * (l.value - v300);
        ASSERT_GT(std::fabs(expected), 1e-5);
        EXPECT_NEAR(l.errorEstimate, expected, 0.2 * std::fabs(expected));
    }
}
