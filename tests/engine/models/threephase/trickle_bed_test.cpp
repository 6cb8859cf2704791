#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "models/model_test_support.h"
#include "models/threephase/three_phase_species.h"
#include "models/threephase/trickle_bed.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::ValueAt;

constexpr double kCmPerFt = 30.48;

// The Run command's view of a model without a trap of its own: a fault is reported.
void RunAsTheRunCommandDoes(rf::CaseData& c, rf::Messages& ui,
                            const rf::TrickleBedOptions& options = rf::TrickleBedOptions{}) {
    c.RunAborted = 0;
    rf::Guarded(ui, [&] { rf::RunTrickleBedModel(c, ui, rftest::RowOf(c), options); });
}

// A liquid-only bed 1 ft across and 10 ft long, 100 ft3/hr of liquid, 50 steps: A -> B,
// first order in A at the catalyst surface, both species liquid-only, transport entered.
// Catalyst: particles of 80 lbm/ft3 in a bed of voidage 0.4.
struct FilmBed {
    float kLSPerHour;  // liquid-solid coefficient x area, 1/hr
    float k;           // rate constant, cm3/(g s)
    float eta;         // effectiveness factor
};

rf::CaseData LiquidOnlyBed(const ScratchDir& dir, const FilmBed& b) {
    rf::CaseData c = NewCaseOf(6, 1);
    c.ResultsDir = dir.str();
    c.Nc = 2;
    c.NR = 1;
    c.PhaseCode(1) = "L";
    c.PhaseCode(2) = "L";
    c.MolWeight(1) = 120;
    c.MolWeight(2) = 122;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.STIO(1, 3) = 0;
    c.order(1, 1) = 1;
    c.order(1, 2) = 0;
    c.Lm_R(1) = -1;
    c.RK0(1) = b.k;
    c.ERK(1) = 0;
    c.EQ0(1) = 0;
    c.EffFactor(1) = b.eta;
    c.FeedConc(1, 0) = 0.5f;
    c.FeedConc(2, 0) = 0;
    c.MassTransCoeff(1) = b.kLSPerHour;
    c.MassTransCoeff(2) = b.kLSPerHour;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.H = 50;
    c.LiquidFlowRate = rf::Tagged(100.0);
    c.GasFlowRate = 0;
    c.ParticleDensity = 80;
    c.BedVoidage = 0.4f;
    c.FlowModel = 1;
    c.Inlet_temp = 300;
    c.Inlet_press = 500;
    return c;
}

// Independent numbers of that bed.
double StepCm() { return 10 * kCmPerFt / 50; }
double LiquidVelocity() { return 100 / (3.14 / 4) * kCmPerFt / 3600; }  // cm/s
double BulkDensity() { return 0.6 * 80 / 62.425869; }                     // g/cm3
double LiteralBulkDensity() { return 0.6 * 80 * 62.425869; }

// The film balance kLS (C - Cs) = rhoB eta k Cs gives the rate K C with
// K = kLS rhoB eta k / (kLS + rhoB eta k); one plug-flow step multiplies C by 1 - K dz / uL.
double StepFactor(const FilmBed& b, double rhoB) {
    const double kLS = b.kLSPerHour / 3600.0, kr = rhoB * b.eta * b.k;
    const double K = kLS * kr / (kLS + kr);
    return 1 - K * StepCm() / LiquidVelocity();
}

// The surface solve stops within about 2.5e-7 (working units, entered / 1.8959804) of its
// root; a liquid step carries that error times kLS dz / uL into the bulk, step after step.
double RecordTolerance(const FilmBed& b, std::size_t n) {
    const double carried = b.kLSPerHour / 3600.0 * StepCm() / LiquidVelocity() + 1;
    return 1e-6 + static_cast<double>(n) * carried * 2.5e-7 * 1.8959804;
}

class TrickleBedFilmBalance : public ::testing::TestWithParam<FilmBed> {};

TEST_P(TrickleBedFilmBalance, LiquidFollowsTheFilmBalanceRecursion) {
    const FilmBed b = GetParam();
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, b);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ModelTag, "TRICKLEBED");
    EXPECT_EQ(c.NumLiqSpecies.Int(), 2);
    EXPECT_EQ(c.NumGasSpecies.Int(), 0);
    EXPECT_EQ(c.NumPhaseSpecies.Int(), 2);

    const auto records = ReadRecords(dir.file("TRICKLEBED"), 2);
    // The length test comes before the advance: H + 1 step records, or H when rounding puts
    // the H-th step beyond the bed.
    ASSERT_GE(records.size(), 51u);
    ASSERT_LE(records.size(), 52u);
    EXPECT_EQ(static_cast<int>(records.size()), c.ResultRows + 1);

    const double f = StepFactor(b, BulkDensity());
    for (std::size_t n = 0; n < records.size(); ++n) {
        const auto& r = records[n];
        const double expected = 0.5 * std::pow(f, static_cast<double>(n));
        const double tol = RecordTolerance(b, n);
        EXPECT_NEAR(r[0], n * StepCm() / kCmPerFt, 1e-5 * (1 + n)) << n;
        EXPECT_EQ(r[1], 300);
        EXPECT_EQ(r[2], 500);
        EXPECT_NEAR(r[ValueAt(1)], expected, tol) << n;
        EXPECT_NEAR(r[ValueAt(1)] + r[ValueAt(2)], 0.5, 2 * tol) << "B forms mole for mole, record " << n;
        if (f < 1) {
            EXPECT_NEAR(r[ConversionAt(1)], 1 - expected / 0.5, 2 * tol) << n;
        } else {
            EXPECT_EQ(r[ConversionAt(1)], 0) << "nothing reacts, record " << n;
        }
        EXPECT_EQ(r[ConversionAt(2)], 0) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Regimes, TrickleBedFilmBalance,
                         ::testing::Values(FilmBed{36, 0.26f, 1},     // film-limited: rhoB k = 20 kLS
                                           FilmBed{1800, 0.01f, 1},   // reaction-limited: kLS = 65 rhoB k
                                           FilmBed{36, 0.013f, 1},    // both resistances alike
                                           FilmBed{36, 0.05f, 0.25f}, // effectiveness factor scales k
                                           FilmBed{36, 0.05f, 0}));   // zero factor: no reaction

// The catalyst per bed volume is (1 - eps) rhoP / 62.425869 g/cm3 (rhoP in lbm/ft3).  A
// reaction-limited bed shows it in its outlet: the rate constant K that the outlet implies
// is the one of 0.769 g/cm3; with the product by 62.425869 (2,996 "g/cm3") the same bed
// would be film-limited and K some sixty times larger.
TEST(TrickleBed, BulkDensityIsInGramsPerCubicCentimetre) {
    const FilmBed b{1800, 0.01f, 1};
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, b);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_NEAR(c.BulkDensity.Num(), 0.768912, 1e-6);

    const auto records = ReadRecords(dir.file("TRICKLEBED"), 2);
    ASSERT_GE(records.size(), 51u);
    const double outlet = records[50][ValueAt(1)];
    const double impliedK = (1 - std::pow(outlet / 0.5, 1.0 / 50)) * LiquidVelocity() / StepCm();
    auto rateConstant = [&](double rhoB) {
        const double kLS = b.kLSPerHour / 3600.0, kr = rhoB * b.k;
        return kLS * kr / (kLS + kr);
    };
    EXPECT_NEAR(impliedK, rateConstant(BulkDensity()), 1e-3 * rateConstant(BulkDensity()));
    EXPECT_GT(rateConstant(LiteralBulkDensity()), 50 * impliedK);
}

// With axial dispersion the liquid is marched node to node:
//   C+ = (-Dax (C- - 2C) - C uL dz + K C dz^2) / (Dax - uL dz),  C- of the inlet = the inlet.
TEST(TrickleBed, DispersionMarchFollowsTheNodeRecursion) {
    const FilmBed b{36, 0.013f, 1};
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, b);
    c.FlowModel = 2;
    // Cell Peclet number uL dz / Dax = 4: the forward march stays bounded.
    const double dax = LiquidVelocity() * StepCm() / 4;  // cm2/s
    c.DispCoeff(1) = static_cast<float>(dax * 3600 / (kCmPerFt * kCmPerFt));
    c.DispCoeff(2) = c.DispCoeff(1);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});

    const double kLS = b.kLSPerHour / 3600.0, kr = BulkDensity() * b.k;
    const double K = kLS * kr / (kLS + kr), dz = StepCm(), u = LiquidVelocity();
    const auto records = ReadRecords(dir.file("TRICKLEBED"), 2);
    ASSERT_GE(records.size(), 51u);
    double prev = 0.5, cur = 0.5;
    for (std::size_t n = 1; n < records.size(); ++n) {
        const double next = (-dax * (prev - 2 * cur) - cur * u * dz + K * cur * dz * dz) / (dax - u * dz);
        prev = cur;
        cur = next;
        EXPECT_NEAR(records[n][ValueAt(1)], cur, 2e-5 * 0.5) << n;
    }
    // Dispersion lowers the conversion below plug flow's.
    EXPECT_GT(records[50][ValueAt(1)], 0.5 * std::pow(StepFactor(b, BulkDensity()), 50));
}

// A bed that only absorbs: hydrogen (V) into an inert oil (L), no reaction.  The gas is
// balanced in partial pressure with the gas law: the moles the gas loses are the moles the
// liquid takes up.  The balance without the factor R T would drop the gas by about 1/7,000 of
// that.
TEST(TrickleBed, GasLosesWhatTheLiquidAbsorbs) {
    ScratchDir dir;
    rf::CaseData c = NewCaseOf(6, 1);
    c.ResultsDir = dir.str();
    c.Nc = 2;
    c.NR = 0;
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    c.MolWeight(1) = 2.016f;
    c.MolWeight(2) = 250;
    c.HenryConst(1) = 10000;      // ft3 psia / lbmol
    c.FeedConc(1, 1) = 500;       // psia
    c.FeedConc(1, 0) = 0;
    c.FeedConc(2, 0) = 0.2f;
    c.MassTransCoeff(1) = 3.6f;   // 1/hr
    c.MassTransCoeff(2) = 3.6f;
    c.GLMassTransCoeff(1) = 36;   // 1/hr
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.H = 100;
    c.GasFlowRate = 500;          // ft3/hr
    c.LiquidFlowRate = rf::Tagged(50.0);
    c.ParticleDensity = 80;
    c.BedVoidage = 0.4f;
    c.FlowModel = 1;
    c.Inlet_temp = 200;
    c.Inlet_press = 600;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(c.NumPhaseSpecies.Int(), 3);

    const auto records = ReadRecords(dir.file("TRICKLEBED"), 3);
    ASSERT_GE(records.size(), 101u);
    const auto& in = records.front();
    const auto& out = records.back();
    EXPECT_EQ(in[ValueAt(3)], 500);  // gas species after the liquid ones, in psia
    const double RT = 10.73 * (200 + 460);
    const double gasLost = 500 / RT * (in[ValueAt(3)] - out[ValueAt(3)]);   // lbmol/hr
    const double liquidGained = 50 * (out[ValueAt(1)] - in[ValueAt(1)]);     // lbmol/hr
    EXPECT_GT(liquidGained, 2.0);
    EXPECT_NEAR(gasLost, liquidGained, 4e-5 * liquidGained);
    // The oil stays (it does not cross into the gas).
    EXPECT_NEAR(out[ValueAt(2)], 0.2, 1e-5);
    // The gas falls by R T times what the balance without the gas law would give.
    const double literalDrop = liquidGained / 500;
    EXPECT_GT(in[ValueAt(3)] - out[ValueAt(3)], 1000 * literalDrop);
    // Hydrogen approaches saturation at the local partial pressure.
    EXPECT_LT(out[ValueAt(1)], out[ValueAt(3)] / 10000);
    EXPECT_GT(out[ValueAt(1)], 0.9 * out[ValueAt(3)] / 10000);
}

TEST(TrickleBed, InletRecordHoldsTheEnteredValues) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    c.H = 1;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    const std::string text = ReadText(dir.file("TRICKLEBED"));
    const std::string inlet = "0,300,500\r\n.5,0\r\n0,0\r\n";
    EXPECT_EQ(text.substr(0, inlet.size()), inlet);
}

// A bed of zero length or a non-positive step count stops right after the inlet record;
// without the check a zero-length bed would write 32,767 records at z = 0 and overflow.
struct BadBed {
    float lengthFt;
    float steps;
};
class TrickleBedBadLength : public ::testing::TestWithParam<BadBed> {};

TEST_P(TrickleBedBadLength, StopsWithTheInletRecordOnly) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    c.REactor_LENG = GetParam().lengthFt;
    c.H = GetParam().steps;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{rf::kTrickleBedLengthMessage});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("TRICKLEBED"), 2).size(), 1u);
}

// Through the Run command: the check is a refusal (no graph), a singular surface solve a
// notice (the graph of the records so far), a fault escaping the model a fault.
TEST(TrickleBed, RunCommandOutcomes) {
    using rf::RunEventKind;
    struct Case {
        float lengthFt, steps, k;
        RunEventKind kind;
        int number;
        bool drawsGraph;
    };
    for (const Case& t : {Case{0, 50, 0.013f, RunEventKind::Refusal, 0, false},
                          Case{10, 50, 1e14f, RunEventKind::Notice, 0, true},
                          Case{10, 0, 0.013f, RunEventKind::Fault, 11, false}}) {
        ScratchDir dir;
        rf::CaseData c = LiquidOnlyBed(dir, {36, t.k, 1});
        c.REactor_LENG = t.lengthFt;
        c.H = t.steps;
        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        ASSERT_TRUE(outcome.hadModel);
        ASSERT_EQ(outcome.events.size(), 1u) << t.lengthFt << " " << t.steps;
        EXPECT_EQ(outcome.events[0].kind, t.kind);
        EXPECT_EQ(outcome.events[0].number, t.number);
        EXPECT_EQ(outcome.DrawsGraph(), t.drawsGraph);
        EXPECT_EQ(ui.Texts(), outcome.Texts());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrickleBedBadLength,
                         ::testing::Values(BadBed{0, 50}, BadBed{-3, 50}, BadBed{10, -5}, BadBed{-10, -5}));

TEST(TrickleBed, ZeroStepsReportDivideByZero) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    c.H = 0;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"});
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(ReadRecords(dir.file("TRICKLEBED"), 2).size(), 1u);
}

// The surface solve is bounded: reaching the bound ends the run with a message, as a
// refused run, and keeps the records written so far; a generous bound does not change a run that converges.
TEST(TrickleBed, SurfacePassBound) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui, rf::TrickleBedOptions{1});
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"The reactor balances did not converge in 1 Newton passes. The run stops here."});
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("TRICKLEBED"), 2).size(), 1u);

    RunAsTheRunCommandDoes(c, ui, rf::TrickleBedOptions{50});
    EXPECT_EQ(c.RunAborted, 0);
    const std::string fifty = ReadText(dir.file("TRICKLEBED"));
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ReadText(dir.file("TRICKLEBED")), fifty);
}

// A surface solve without a pivot ends the run with the records written so far.  A bed whose
// reaction outweighs the film some 1e17 times gets there: the product's difference column
// (kLS h against a residual of the size of the rate) vanishes even in double.
TEST(TrickleBed, NoUniqueSolutionEndsTheRun) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 1e14f, 1});
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"NO UNIQUE SOLUTION"});
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ResultRows, 0);
    EXPECT_EQ(ReadRecords(dir.file("TRICKLEBED"), 2).size(), 1u);
}

// A strongly film-limited bed (rhoB k = 20 kLS): with the surface probe in double the reactant
// follows the film-balance recursion to the outlet.  With the probe as first built (h and
// each move of the probe in 32 bits) the product's difference column vanished and the run
// ended at the first step with "NO UNIQUE SOLUTION".
TEST(TrickleBed, SurfaceProbeIn32BitsFailsTheFilmLimitedBed) {
    const FilmBed b{36, 20, 1};
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, b);
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    const auto records = ReadRecords(dir.file("TRICKLEBED"), 2);
    ASSERT_GE(records.size(), 51u);
    const double f = StepFactor(b, BulkDensity());
    for (std::size_t n = 0; n < records.size(); ++n)
        EXPECT_NEAR(records[n][ValueAt(1)], 0.5 * std::pow(f, static_cast<double>(n)), RecordTolerance(b, n)) << n;

    ui = rf::RecordingMessages{};
    rf::TrickleBedOptions literal;
    literal.surfaceArithmetic = rf::SurfaceArithmetic::Float32Probe;
    RunAsTheRunCommandDoes(c, ui, literal);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"NO UNIQUE SOLUTION"});
    EXPECT_EQ(c.ResultRows, 0);
}

// The bed is isothermal: its rate constants are taken at the inlet temperature, whatever
// rate temperature an earlier run left.
TEST(TrickleBed, RateConstantsAtTheInletTemperature) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    c.RK0(1) = 1e3f;
    c.ERK(1) = 9000;
    c.RateTemp = 900;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_NEAR(c.RK(1), 1e3 * std::exp(-9000 / (1.987 * (300 + 460))), 1e-6 * c.RK(1));
}

// Coefficients entered for every species are used as they stand: the correlations do not
// run (they would set Dia to the diameter in cm).
TEST(TrickleBed, EnteredCoefficientsAreUsedUnchanged) {
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    c.Dia = -1;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    EXPECT_EQ(c.Dia, -1);
    EXPECT_EQ(c.MassTransCoeff(1), 36);
    EXPECT_EQ(c.MassTransCoeff(2), 36);
}

// The components present in the gas come first and every component has its phase; a
// gas-only component is refused with its own message.  Refused cases write no file.
struct Layout {
    std::vector<std::string> codes;
    const char* message;  // nullptr: accepted
    int gas, liquid;
};
class TrickleBedLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(TrickleBedLayout, PhaseCodes) {
    const Layout& l = GetParam();
    ScratchDir dir;
    rf::CaseData c = LiquidOnlyBed(dir, {36, 0.013f, 1});
    c.Nc = static_cast<std::int16_t>(l.codes.size());
    for (int j = 1; j <= c.Nc; ++j) {
        c.PhaseCode(j) = l.codes[static_cast<std::size_t>(j - 1)];
        c.HenryConst(j) = 5000;
        c.MassTransCoeff(j) = 36;
        c.GLMassTransCoeff(j) = 36;
        c.FeedConc(j, 0) = 0.1f;
        c.FeedConc(j, 1) = 100;
    }
    c.GasFlowRate = 100;
    rf::RecordingMessages ui;
    RunAsTheRunCommandDoes(c, ui);
    if (l.message != nullptr) {
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{l.message});
        EXPECT_EQ(c.RunAborted, -1);
        EXPECT_FALSE(std::filesystem::exists(dir.file("TRICKLEBED")));
    } else {
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        EXPECT_EQ(c.RunAborted, 0);
        EXPECT_EQ(c.NumGasSpecies.Int(), l.gas);
        EXPECT_EQ(c.NumLiqSpecies.Int(), l.liquid);
        EXPECT_EQ(c.NumPhaseSpecies.Int(), l.gas + l.liquid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrickleBedLayout,
    ::testing::Values(Layout{{"V", "V", "L"}, nullptr, 2, 3}, Layout{{"L", "L"}, nullptr, 0, 2},
                      Layout{{"V"}, nullptr, 1, 1}, Layout{{"L", "V"}, rf::kPhaseLayoutMessage, 0, 0},
                      Layout{{"V", ""}, rf::kPhaseLayoutMessage, 0, 0},
                      Layout{{"V", "G", "L"}, rf::kGasOnlyComponentMessage, 0, 0}));

}  // namespace
