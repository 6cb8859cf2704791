#include <gtest/gtest.h>

#include <cmath>

#include "../model_test_support.h"
#include "models/catalytic/alkylation.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::ValueAt;

// Mixed-olefin alkylation: 90 % isobutane, 5 % of each olefin by liquid volume (as
// lbmol/ft3), small amounts of the further hydrocarbons; 100 ft3/hr, half acid, 20 min.
// The olefins are taken up by their first reactions (k1, k3); every other step is fast
// enough to keep the intermediates small, and the olefin side reactions are slow.
rf::CaseData AlkylationCase(const ScratchDir& dir, float k1, float k3, float tempF = 45) {
    rf::CaseData c = NewCaseOf(4, 12);
    c.ResultsDir = dir.str();
    c.Nc = 13;
    c.NR = 23;
    const float feed[8] = {0, 0.561f, 0.0405f, 0.0342f, 0.004f, 0.003f, 0.005f, 0.002f};
    for (int j = 1; j <= 7; ++j) c.FeedConc(j, 0) = feed[j];
    c.rEACTOR_Q = 100;
    c.Reactor_dia = 0.5f;
    c.ReactorVolume = 20;
    c.H = 10;
    c.Inlet_temp = tempF;
    c.Inlet_press = 60;
    for (int i = 1; i <= 23; ++i) c.RK0(i) = 50;
    c.RK0(1) = k1;
    c.RK0(3) = k3;
    for (int i : {13, 14, 18, 20, 23}) c.RK0(i) = 1e-3f;
    return c;
}

// Share of olefin fed that reacts by its first step: the olefin in the acid follows the
// feed concentration, so Va k S A co / Fo = a / (1 - a) x tau x 60 x k S(T) A(T).
double FirstStepShare(double k, double tauMin, double tempC, double a = 0.5) {
    const double S = tempC < 9 ? 4.2449e-8
                               : 1e-8 * (18.9357424465504 - 2.77426626669516 * tempC + 0.15988274390565 * tempC * tempC -
                                         0.00399266203545 * std::pow(tempC, 3) + 0.00003622927641 * std::pow(tempC, 4));
    const double acid = 0.95 * 80.2477 * (22.21961 - 0.00525 * tempC - 0.000031 * tempC * tempC) / 98.08;
    return a / (1 - a) * tauMin * 60 * k * S * acid;
}

TEST(Alkylation, SlowKineticsLeaveTheFeedUnconverted) {
    // Nothing reacts to speak of: every outlet concentration is its feed's times one common
    // factor, that of the pass-through feed 6, which stays within a few per cent of 1 (the
    // entered feed is close to a liquid-volume balance; a unit conversion 28.32^2 too
    // small would make it 0.001 and every conversion about 0.999).
    ScratchDir dir;
    rf::CaseData c = AlkylationCase(dir, 0.01f, 0.01f);
    rf::RecordingMessages ui;
    rf::RunAlkylationModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty());
    const double passThrough = c.CTT(6, 2, 1) / c.FeedConc(6, 0);
    EXPECT_NEAR(passThrough, 1, 0.05);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(c.xc(j, 1), 1 - passThrough, 1e-5) << j;
    EXPECT_NEAR(c.CTT(4, 2, 1) / c.FeedConc(4, 0), passThrough, 1e-3) << "feed 4 barely formed";
}

TEST(Alkylation, OlefinConversionFollowsItsFirstStep) {
    struct Case {
        float k1, k3, tempF;
    };
    for (const Case t : {Case{200, 400, 45}, Case{600, 100, 45}, Case{300, 300, 59}}) {
        ScratchDir dir;
        rf::CaseData c = AlkylationCase(dir, t.k1, t.k3, t.tempF);
        rf::RecordingMessages ui;
        rf::RunAlkylationModel(c, ui, rftest::RowOf(c));
        EXPECT_TRUE(ui.entries.empty());
        const auto records = ReadRecords(dir.file("ALKYLATION"), 13);
        ASSERT_EQ(records.size(), 12u);
        const double tempC = (t.tempF - 32) / 1.8;
        for (std::size_t n = 1; n < records.size(); ++n) {
            const auto& r = records[n];
            // Unit factors of the outlet, from the pass-through feed 6.
            const double passThrough = r[ValueAt(6)] / 0.005;
            const double tau = r[0];
            EXPECT_NEAR(tau, 2.0 * n, 1e-4 * n);
            const double left1 = 1 - FirstStepShare(t.k1, tau, tempC);
            const double left2 = 1 - FirstStepShare(t.k3, tau, tempC);
            EXPECT_NEAR(r[ConversionAt(2)], 1 - left1 * passThrough, 2e-4) << n;
            EXPECT_NEAR(r[ConversionAt(3)], 1 - left2 * passThrough, 2e-4) << n;
        }
    }
}

TEST(Alkylation, InitialRecordHoldsTheFeedOnItsOwnLeadingLine) {
    ScratchDir dir;
    rf::CaseData c = AlkylationCase(dir, 300, 300);
    c.H = 4;
    rf::RecordingMessages ui;
    rf::RunAlkylationModel(c, ui, rftest::RowOf(c));
    EXPECT_EQ(c.ModelTag, "ALKYLATION");
    EXPECT_EQ(c.ResultRows, 5) << "H + 1 steps, the initial record not counted";
    const std::string text = ReadText(dir.file("ALKYLATION"));
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2), "0,45,60\r\n.561,0\r\n");
    const auto records = ReadRecords(dir.file("ALKYLATION"), 13);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_NEAR(records.back()[0], 25.0, 1e-4) << "the last step lies at (H + 1) / H of the space time";
    EXPECT_EQ(records[0][ValueAt(8)], 0);
    EXPECT_GT(records[1][ValueAt(8)], 0) << "alkylate formed";
}

TEST(Alkylation, FeedChecksStopAfterTheInitialRecord) {
    struct Case {
        float iso, o1, o2, acid;
        const char* message;
    };
    const Case cases[] = {
        {0, 0.04f, 0.03f, 0.5f, "Isobutane per Olefin can not be zero"},
        {0.56f, 0.04f, 0.03f, 0, "Volume fraction of Acid in the Reactor can not be zero"},
        {0.56f, 0.04f, 0.03f, 1.2f, "Volume Fraction of Acid in the Reactor must Smaller than One"},
        {0.56f, 0.04f, 0.03f, 1.0f, "Volume Fraction of Acid in the Reactor must Smaller than One"},
        {0.56f, 0.04f, 0, 0.5f, "Molar Flow Rate of Olefin can not be zero"},
        {0.56f, 0, 0, 0.5f, "Molar Flow Rate of Olefin can not be zero"},
        {0.56f, 0, 0, 0, "Volume fraction of Acid in the Reactor can not be zero"},
    };
    for (const Case& t : cases) {
        ScratchDir dir;
        rf::CaseData c = AlkylationCase(dir, 300, 300);
        c.FeedConc(1, 0) = t.iso;
        c.FeedConc(2, 0) = t.o1;
        c.FeedConc(3, 0) = t.o2;
        c.Reactor_dia = t.acid;
        rf::RecordingMessages ui;
        rf::RunAlkylationModel(c, ui, rftest::RowOf(c));
        ASSERT_EQ(ui.entries.size(), 1u) << t.message;
        EXPECT_EQ(ui.entries[0].text, t.message);
        EXPECT_EQ(ui.entries[0].title, "warning");
        EXPECT_EQ(ui.entries[0].icon, rf::MessageIcon::Warning);
        EXPECT_EQ(c.RunAborted, -1);
        EXPECT_EQ(c.ResultRows, 0);
        EXPECT_EQ(ReadRecords(dir.file("ALKYLATION"), 13).size(), 1u) << t.message;
    }
}

TEST(Alkylation, UnsettledNewtonIsToldOnceAndItsPossibleIteratesAreWritten) {
    // Rate constants spread over thirteen decades: the undamped Newton passes do not settle.
    ScratchDir dir;
    rf::CaseData c = AlkylationCase(dir, 300, 300);
    const float k[24] = {0,         2.57091f,   60.8952f,   4.7135e+11f, 6819.83f,    41.7053f,
                         9.07951f,  0.0200056f, 1952.46f,   0.00173243f, 82503.4f,    1.07652e+10f,
                         91.7463f,  783.673f,   1.30304e+07f, 1.21551e+07f, 2.5732e+07f, 154.737f,
                         8.76845e+10f, 8.68474f, 1.82575e+08f, 6.65903f,  5.88056e+09f, 0.408123f};
    for (int i = 1; i <= 23; ++i) c.RK0(i) = k[i];
    c.H = 3;
    rf::RecordingMessages ui;
    rf::RunAlkylationModel(c, ui, rftest::RowOf(c));
    ASSERT_GE(ui.entries.size(), 1u);
    EXPECT_NE(ui.entries[0].text.find("did not converge in 100 Newton passes"), std::string::npos);
    EXPECT_EQ(ui.entries[0].title, "warning");
    EXPECT_EQ(c.RunAborted, 0);
    // The last iterates are written as long as they are possible; the first one with a
    // negative outlet ends the run (the only other message).
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_NE(ui.entries[1].text.find("BECAME NEGATIVE"), std::string::npos) << ui.entries[1].text;
    const auto records = ReadRecords(dir.file("ALKYLATION"), 13);
    EXPECT_EQ(static_cast<int>(records.size()), c.ResultRows + 1);
    for (const auto& r : records)
        for (int j = 1; j <= 13; ++j) EXPECT_GE(r[ValueAt(j)], 0) << j;
}

TEST(Alkylation, ZeroStepCountIsADivideByZero) {
    ScratchDir dir;
    rf::CaseData c = AlkylationCase(dir, 300, 300);
    c.H = 0;
    rf::RecordingMessages ui;
    try {
        rf::RunAlkylationModel(c, ui, rftest::RowOf(c));
        FAIL() << "no fault raised";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), rf::kErrDivideByZero);
    }
    EXPECT_EQ(ReadRecords(dir.file("ALKYLATION"), 13).size(), 1u) << "the initial record stays";
}

}  // namespace

namespace {

// The example at H = 1: the tank of one long step overshoots, and the state the model
// reaches holds negative outlets and conversions above 1.  That record is not written; the
// run ends with a message, the records before it stay.
TEST(Alkylation, AnOvershootingStepEndsTheRunInsteadOfWritingItsRecord) {
    ScratchDir dir;
    rf::CaseData c = rftest::ReadExampleCase("alkylation.REC", dir.str());
    c.H = 1;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_STREQ(outcome.Word(), "stopped");
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_NE(ui.Texts()[0].find("BECAME NEGATIVE"), std::string::npos) << ui.Texts()[0];

    // What the unchecked record would have said.
    bool impossible = false;
    for (int j = 1; j <= c.Nc; ++j) impossible = impossible || c.CTT(j, 2, 1) < 0 || c.xc(j, 1) > 1;
    EXPECT_TRUE(impossible);

    const auto records = ReadRecords(dir.file("ALKYLATION"), c.Nc);
    EXPECT_EQ(static_cast<int>(records.size()), c.ResultRows + 1) << "the feed record is not counted";
    for (const auto& r : records)
        for (int j = 1; j <= c.Nc; ++j) {
            EXPECT_GE(r[ValueAt(j)], 0);
            EXPECT_LE(r[ConversionAt(j)], 1);
        }
}

}  // namespace
