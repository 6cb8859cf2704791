#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../model_test_support.h"
#include "bed_cases.h"
#include "chemistry/heat_terms.h"
#include "models/catalytic/fixed_bed.h"
#include "models/catalytic/sulfuric_acid.h"
#include "numeric/number_forms.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ConversionAt;
using rftest::NewCaseOf;
using rftest::ReadRecords;
using rftest::ReadText;
using rftest::ScratchDir;
using rftest::ValueAt;
using bedcases::ConverterBed;
using bedcases::GasBed;
using bedcases::LiquidBed;
using bedcases::LiquidVelocity;


TEST(FixedBed, FilmFreeFirstOrderBedFollowsTheExponential) {
    // Outlet conversion 1 - exp(-k eta BD L / u) when film transfer is fast; H explicit steps
    // add an error of about Da^2 / (2 H).
    for (const float H : {100.0f, 400.0f}) {
        ScratchDir dir;
        rf::CaseData c = LiquidBed(dir, 0.64f, 1e4f);
        c.H = H;
        rf::RecordingMessages ui;
        rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
        EXPECT_TRUE(ui.entries.empty()) << (ui.entries.empty() ? "" : ui.entries[0].text);
        EXPECT_EQ(c.ModelTag, "FBR_LIQ");
        EXPECT_EQ(c.ResultRows, H + 1);
        const auto records = ReadRecords(dir.file("FBR_LIQ"), 2);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(H) + 1);
        const double da = 0.64 * 0.8 * 60 * 5 / LiquidVelocity(c);
        EXPECT_NEAR(records.back()[0], 5.0, 1e-4);
        EXPECT_NEAR(records.back()[ConversionAt(1)], 1 - std::exp(-da), 1.5 * da * da / (2 * H) * std::exp(-da)) << H;
        EXPECT_NEAR(records.back()[ValueAt(1)] + records.back()[ValueAt(2)], 0.6, 1e-5) << "A -> B keeps the moles";
        EXPECT_EQ(records.back()[1], 150) << "isothermal";
    }
}

TEST(FixedBed, FilmAndReactionActInSeries) {
    // With a film, k_eff = 1 / (1 / (kc a) + 1 / (k eta BD)): the surface value sits below
    // the bulk value and the outlet follows exp(-k_eff L / u).
    ScratchDir dir;
    rf::CaseData c = LiquidBed(dir, 0.64f, 0.1f);
    c.H = 400;
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty());
    const double kca = 0.1 * 360, kr = 0.64 * 0.8 * 60;
    const double keff = 1 / (1 / kca + 1 / kr);
    const double da = keff * 5 / LiquidVelocity(c);
    const auto records = ReadRecords(dir.file("FBR_LIQ"), 2);
    EXPECT_NEAR(records.back()[ConversionAt(1)], 1 - std::exp(-da), 3e-3);
    // The last solve: surface of A below its bulk, in the film ratio kc a / (kc a + k eta BD).
    EXPECT_LT(c.CTT(1, 2, 2), records[records.size() - 2][ValueAt(1)]);
    EXPECT_GT(c.CTT(1, 2, 2), 0);
}

TEST(FixedBed, CooledWallWithoutReactionGivesThePlugFlowProfile) {
    // T - Ts = (T0 - Ts) exp(-U a z / (Cp u rho A)); here NTU = 1 over the bed, whatever H.
    for (const float H : {50.0f, 200.0f}) {
        ScratchDir dir;
        rf::CaseData c = LiquidBed(dir, 0, 1e4f);
        c.H = H;
        c.EnergyModel = rf::kNonAdiabatic;
        c.SurrTemp = 50;
        c.HTArea = 3.142f;  // ft2 per ft
        const double rhoMolar = 62.4 / 18, cpu = 18 * LiquidVelocity(c) * rhoMolar * (3.142 / 4);
        c.UCoeff = static_cast<float>(cpu / (3.142 * 5));  // NTU = U a L / (Cp u rho A) = 1
        rf::RecordingMessages ui;
        rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
        EXPECT_TRUE(ui.entries.empty());
        const auto records = ReadRecords(dir.file("FBR_LIQ"), 2);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(H) + 1);
        for (std::size_t n = 0; n < records.size(); n += 10) {
            const double z = records[n][0];
            EXPECT_NEAR(records[n][1], 50 + 100 * std::exp(-c.UCoeff * 3.142 * z / cpu), 100 * 1.0 / H) << H << " " << z;
        }
        EXPECT_NEAR(records.back()[1], 50 + 100 * std::exp(-1.0), 100 * 1.0 / H) << H;
    }
}

TEST(FixedBed, AdiabaticLiquidBedMeetsTheFirstLaw) {
    // rho Cp (T - T0) = -dH (CA0 - CA): the heat of the converted A warms the liquid.  The
    // rate rises with temperature, so the balance holds only if the energy step works on the
    // same basis (per ft3 of bed) as the concentration step.
    for (const float bulkVoid : {0.4f, 0.6f}) {
        ScratchDir dir;
        rf::CaseData c = LiquidBed(dir, 0.3f, 1e4f);
        c.BedVoidage = bulkVoid;
        c.ERK(1) = 8000;
        c.RK0(1) = static_cast<float>(0.3 * std::exp(8000 / (1.987 * 610)));
        c.HeatOfReaction(1) = -9000;  // BTU/lbmol of A
        c.EnergyModel = rf::kNonIsothermal;
        c.H = 100;
        rf::RecordingMessages ui;
        rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
        EXPECT_TRUE(ui.entries.empty());
        const auto records = ReadRecords(dir.file("FBR_LIQ"), 2);
        const auto& out = records.back();
        const double converted = 0.5 - out[ValueAt(1)];
        EXPECT_GT(converted, 0.05);
        EXPECT_NEAR(out[1] - 150, 9000 * converted / ((62.4 / 18) * 18), 1e-3 * (out[1] - 150)) << bulkVoid;
    }
}

TEST(FixedBed, RefusedInputLeavesOnlyTheInletRecord) {
    ScratchDir dir;
    rf::CaseData c = LiquidBed(dir, 0.64f, 1e4f);
    c.Lm_R(1) = 0;
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, " Incorrect Input In Stoichiometry Data !!!");
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_EQ(c.ResultRows, 1);
    EXPECT_EQ(ReadRecords(dir.file("FBR_LIQ"), 2).size(), 1u);
}

TEST(FixedBed, NegativeConcentrationEndsWithTheStateAsItStands) {
    ScratchDir dir;
    rf::CaseData c = LiquidBed(dir, 500, 1e4f);  // A used up many times over in one step
    c.H = 10;
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, "CONCENTRATION OF COMPONENT ABECAME NEGATIVE. EXECUTION TERMINATED!");
    EXPECT_EQ(c.RunAborted, 0);
    EXPECT_EQ(c.ResultRows, 2);
    const auto records = ReadRecords(dir.file("FBR_LIQ"), 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][ValueAt(1)], records[0][ValueAt(1)]) << "the step's new values are not stored";
    EXPECT_EQ(records[1][0], 0) << "the record of the step that failed sits at the same z";
}

TEST(FixedBed, DispersionWithoutDiffusionIsPlugFlow) {
    ScratchDir plugDir, dispDir;
    rf::CaseData plug = LiquidBed(plugDir, 0.64f, 1e4f);
    rf::CaseData disp = LiquidBed(dispDir, 0.64f, 1e4f);
    disp.FlowModel = 2;
    disp.DispCoeff(1) = disp.DispCoeff(2) = 0;
    plug.FlowModel = 0;  // read as plug flow, and stored back as such
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(plug, ui, rftest::RowOf(plug));
    rf::RunFixedBedModel(disp, ui, rftest::RowOf(disp));
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(plug.FlowModel, 1);
    const auto a = ReadRecords(plugDir.file("FBR_LIQ"), 2), b = ReadRecords(dispDir.file("FBR_LIQ"), 2);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t n = 0; n < a.size(); ++n) EXPECT_NEAR(a[n][ValueAt(1)], b[n][ValueAt(1)], 1e-6) << n;
}

TEST(FixedBed, DispersionKeepsAnUnreactingFeedUniform) {
    ScratchDir dir;
    rf::CaseData c = LiquidBed(dir, 0, 1e4f);
    c.FlowModel = 2;
    c.DispCoeff(1) = 0.3f;
    c.DispCoeff(2) = 4.5f;  // u dz = 10.2 ft2/hr, just above 2 D
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty());
    for (const auto& r : ReadRecords(dir.file("FBR_LIQ"), 2)) {
        EXPECT_FLOAT_EQ(static_cast<float>(r[ValueAt(1)]), 0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(r[ValueAt(2)]), 0.1f);
    }
}


TEST(FixedBed, GasBedLosesPressureAndFollowsTheExponential) {
    ScratchDir dir;
    rf::CaseData c = GasBed(dir, 30);
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
    EXPECT_TRUE(ui.entries.empty()) << (ui.entries.empty() ? "" : ui.entries[0].text);
    EXPECT_EQ(c.ModelTag, "FBR_GAS");
    const auto records = ReadRecords(dir.file("FBR_GAS"), 2);
    ASSERT_EQ(records.size(), 201u);
    for (std::size_t n = 1; n < records.size(); ++n) {
        EXPECT_LE(records[n][2], records[n - 1][2]) << n;
        EXPECT_EQ(records[n][1], 400) << "isothermal";
    }
    // First order with the sphere's effectiveness (phi_R = dp/2 sqrt(rho_p k / De)); the
    // velocity is that of the SCFM flow at the bed's inlet (14.7 psia and 530 R standard).
    const double phiR = 0.01 * std::sqrt(90 * 30 / 0.02);
    const double eta = 3 * (phiR / std::tanh(phiR) - 1) / (phiR * phiR);
    EXPECT_NEAR(c.EffFactor(1), eta, 1e-5);
    const double u = 20 * 14.7 / 40 * 860 / 530 * 60 / (3.142 / 4);
    const double da = 30 * eta * 54 * 4 / u;
    EXPECT_NEAR(records.back()[ConversionAt(1)], 1 - std::exp(-da), 0.01);
}

TEST(FixedBed, GasBedLosesTheErgunDropOncePerStep) {
    // 1/16-inch pellets at about 3.3 ft/s.  The first step's drop is the Ergun equation
    // worked in SI units (viscosity 0.05 lbm/ft-hr, the gas's mass density at the inlet)
    // over STEP_H; the non-isothermal bed without heat of reaction or wall has the same
    // pressure profile as the isothermal one (its energy step renews the gas state but takes
    // no second drop).
    std::vector<std::vector<double>> profiles[2];
    for (const std::int16_t energy : {rf::kIsothermal, rf::kNonIsothermal}) {
        ScratchDir dir;
        rf::CaseData c = GasBed(dir, 30);
        c.ParticleDia = 0.005f;
        c.rEACTOR_Q = 100;
        c.EnergyModel = energy;
        rf::RecordingMessages ui;
        rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
        EXPECT_TRUE(ui.entries.empty());
        profiles[energy == rf::kIsothermal ? 0 : 1] = ReadRecords(dir.file("FBR_GAS"), 2);
        const auto& records = profiles[energy == rf::kIsothermal ? 0 : 1];
        EXPECT_NEAR(records.back()[1], 400, 1e-3) << "no heat of reaction, no wall";

        const double rho = 40 / (10.73 * 860) * 28 * 16.018463;  // kg/m3
        const double u = 100 * 14.7 / 40 * 860 / 530 * 60 / (3.142 / 4) * 0.3048 / 3600;
        const double mu = 0.05 * 0.45359237 / (0.3048 * 3600), dp = 0.005 * 0.3048, eps = 0.4;
        const double paPerM = 150 * mu * (1 - eps) * (1 - eps) * u / (dp * dp * eps * eps * eps) +
                              1.75 * rho * u * u * (1 - eps) / (dp * eps * eps * eps);
        const double firstStep = paPerM / 6894.757 * 0.3048 * 0.02;
        EXPECT_NEAR(40 - records[1][2], firstStep, 1e-3 * firstStep + 4e-6) << energy;
        EXPECT_GT(40 - records.back()[2], 150 * firstStep) << energy;
        EXPECT_LT(40 - records.back()[2], 250 * firstStep) << energy;
    }
    ASSERT_EQ(profiles[0].size(), profiles[1].size());
    for (std::size_t n = 0; n < profiles[0].size(); ++n) EXPECT_EQ(profiles[0][n][2], profiles[1][n][2]) << n;
}

TEST(FixedBed, GasBedWhosePressureFallsToZeroEndsThereWithItsRecords) {
    // 1/16-inch pellets at 30 psia and 1200 SCFM through a 1 ft tube: the drop grows as the
    // gas expands and the pressure is gone before 4 ft.  The run ends with the position
    // of the end of the step whose drop took it, and keeps every record written so far.
    ScratchDir dir;
    rf::CaseData c = GasBed(dir, 30);
    c.ParticleDia = 0.005f;
    c.rEACTOR_Q = 1200;
    c.Inlet_press = 30;
    rf::RecordingMessages ui;
    rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(c.RunAborted, 0);
    const auto records = ReadRecords(dir.file("FBR_GAS"), 2);
    ASSERT_GT(records.size(), 2u);
    ASSERT_LT(records.size(), 201u);
    EXPECT_EQ(c.ResultRows, static_cast<int>(records.size()));
    const float end = static_cast<float>(records.back()[0]) + c.STEP_H;
    EXPECT_EQ(ui.entries[0].text, "The pressure fell to zero at " + rf::FileForm(end) +
                                      " ft: the bed is too long or the flow too high for this inlet pressure.");
    EXPECT_EQ(ui.entries[0].title, "");
    const double lastDrop = records[records.size() - 2][2] - records.back()[2];
    EXPECT_GT(records.back()[2], 0);
    EXPECT_LT(records.back()[2], 1.5 * lastDrop) << "the next drop took what was left";
}

TEST(FixedBed, GasBedCarriesEveryMolarFluxAsItsVelocityFollowsThePressure) {
    // 1/16-inch pellets at about 3.3 ft/s lose a few psi; without heat effects the gas law
    // gives u_n = u_0 P_0 / P_n at every record, so a molar flux C u is carried when C / P
    // stays at its inlet value.  Without reaction every component keeps its flux (isothermal
    // and non-isothermal alike); with A -> B the two together keep theirs.  Concentrations
    // left as they were (the form first written) would grow the flux by P_0 / P_n.
    struct Case {
        float k;
        std::int16_t energy;
    };
    for (const Case t : {Case{0, rf::kIsothermal}, Case{0, rf::kNonIsothermal}, Case{30, rf::kIsothermal}}) {
        ScratchDir dir;
        rf::CaseData c = GasBed(dir, t.k);
        c.ParticleDia = 0.005f;
        c.rEACTOR_Q = 100;
        c.EnergyModel = t.energy;
        if (t.k == 0) c.EffFactor(1) = 1;  // entered: a zero modulus has no factor to compute
        rf::RecordingMessages ui;
        rf::RunFixedBedModel(c, ui, rftest::RowOf(c));
        ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
        const auto records = ReadRecords(dir.file("FBR_GAS"), 2);
        ASSERT_EQ(records.size(), 201u);
        const auto& in = records.front();
        EXPECT_GT(in[2] / records.back()[2] - 1, 0.02) << "the pressure falls by a few percent";
        for (const auto& r : records) {
            ASSERT_EQ(r[1], 400);
            const double carried = in[2] / r[2];  // u_n / u_0
            if (t.k == 0) {
                for (int j = 1; j <= 2; ++j)
                    EXPECT_NEAR(r[ValueAt(j)] * carried, in[ValueAt(j)], 1e-5 * in[ValueAt(j)]) << j << " at " << r[0];
            } else {
                const double total = r[ValueAt(1)] + r[ValueAt(2)], inTotal = in[ValueAt(1)] + in[ValueAt(2)];
                EXPECT_NEAR(total * carried, inTotal, 1e-5 * inTotal) << r[0];
            }
        }
        if (t.k != 0) EXPECT_GT(records.back()[ConversionAt(1)], 0.2);
    }
}

TEST(FixedBed, EveryBedStopsAfterARefusedSolveWithOnlyItsInletRecord) {
    struct Case {
        const char* tag;
        std::function<rf::CaseData(const ScratchDir&)> make;
        int nc;
    };
    const Case cases[] = {
        {"FBR_GAS", [](const ScratchDir& d) { return GasBed(d, 30); }, 2},
        {"SULF_GAS", [](const ScratchDir& d) { return ConverterBed(d, 2); }, 4},
        {"FBR_LIQ", [](const ScratchDir& d) { return LiquidBed(d, 0.64f, 1e4f); }, 2},
    };
    for (const Case& t : cases) {
        ScratchDir dir;
        rf::CaseData c = t.make(dir);
        c.STIO(1, 1) = 0;  // the key component takes no part in its reaction
        rf::RecordingMessages ui;
        rf::RunModel(c, ui);
        EXPECT_EQ(c.RunAborted, -1) << t.tag;
        EXPECT_EQ(c.ResultRows, 1) << t.tag;
        EXPECT_EQ(ReadRecords(dir.file(t.tag), t.nc).size(), 1u) << t.tag;
    }
}

TEST(FixedBed, MoreStepsThanRecordsCanCountEndWithAnOverflow) {
    ScratchDir dir;
    rf::CaseData c = LiquidBed(dir, 0.01f, 1e4f);
    c.H = 1e30f;
    c.FlowModel = 2;  // the node table too is sized by the steps that can be counted
    c.DispCoeff(1) = c.DispCoeff(2) = 0;  // stable at any step
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, "ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)");
    EXPECT_EQ(ReadRecords(dir.file("FBR_LIQ"), 2).size(), 32767u) << "the records written stay";
}

TEST(SulfuricAcid, ConverterRunsOnPartialPressuresWhateverTheCaseHeld) {
    ScratchDir dir1, dir2;
    rf::CaseData asConcentrations = ConverterBed(dir1, 1);
    rf::CaseData asPressures = ConverterBed(dir2, 2);
    rf::RecordingMessages ui1, ui2;
    rf::RunSulfuricAcidModel(asConcentrations, ui1, rftest::RowOf(asConcentrations));
    rf::RunSulfuricAcidModel(asPressures, ui2, rftest::RowOf(asPressures));
    EXPECT_TRUE(ui1.entries.empty()) << (ui1.entries.empty() ? "" : ui1.entries[0].text);
    EXPECT_EQ(asConcentrations.DataType.Num(), 2);
    EXPECT_EQ(asConcentrations.Lm_R(1), -1);
    EXPECT_EQ(asConcentrations.ModelTag, "SULF_GAS");
    EXPECT_EQ(ReadText(dir1.file("SULF_GAS")), ReadText(dir2.file("SULF_GAS")));
    EXPECT_EQ(asConcentrations.EffFactor(1), 0.25411f);

    // Sulfur and oxygen balances hold record by record, counted against the nitrogen
    // (whose molar flow never changes): (pSO2 + pSO3) / pN2 and (pO2 + pSO3 / 2) / pN2 keep
    // their inlet values.  The partial pressures add up to the pressure, SO2 is converted,
    // the bed heats up, and there is no pressure drop.
    const auto records = ReadRecords(dir1.file("SULF_GAS"), 4);
    ASSERT_EQ(records.size(), 31u);
    const auto& in = records.front();
    auto sulfur = [](const std::vector<double>& r) { return (r[ValueAt(1)] + r[ValueAt(3)]) / r[ValueAt(4)]; };
    auto oxygen = [](const std::vector<double>& r) { return (r[ValueAt(2)] + r[ValueAt(3)] / 2) / r[ValueAt(4)]; };
    for (const auto& r : records) {
        EXPECT_NEAR(sulfur(r), sulfur(in), 1e-5 * sulfur(in));
        EXPECT_NEAR(oxygen(r), oxygen(in), 1e-5 * oxygen(in));
        EXPECT_NEAR(r[ValueAt(1)] + r[ValueAt(2)] + r[ValueAt(3)] + r[ValueAt(4)], 14.7, 1e-4);
        EXPECT_FLOAT_EQ(static_cast<float>(r[2]), 14.7f);
    }
    EXPECT_GT(records.back()[ConversionAt(1)], 0.05);
    EXPECT_GT(records.back()[1], 800);
}

TEST(SulfuricAcid, AdiabaticRiseMeetsTheFirstLawForTheSulfurDioxideConverted) {
    // Per ft3 of gas: rho Cp dT = -dH(T) (-dC_SO2), step by step, in plug flow (whose step
    // carries the cross-section A) and with dispersion (whose step does not).  The heat term
    // dz A Q of the converter's energy step as first written leaves out BD Af of the
    // concentration step: it would warm the gas by a small fraction of what the SO2 it
    // converts releases.
    for (const std::int16_t flow : {1, 2}) {
        ScratchDir dir;
        rf::CaseData c = ConverterBed(dir, 2);
        c.FlowModel = flow;
        c.DispCoeff(1) = c.DispCoeff(2) = c.DispCoeff(3) = c.DispCoeff(4) = 1e-3f;
        c.REactor_LENG = flow == 1 ? 0.3f : 1.0f;  // short of equilibrium; the plug-flow step
                                                    // is A times faster
        rf::RecordingMessages ui;
        rf::RunSulfuricAcidModel(c, ui, rftest::RowOf(c));
        ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
        const auto records = bedcases::ConverterConcentrations(c, ReadRecords(dir.file("SULF_GAS"), 4));
        ASSERT_EQ(records.size(), 31u);
        const double u = c.SuperVel.Num(), rho = c.GasDensity;
        bedcases::FirstLawBasis basis;
        basis.heatOfReaction = bedcases::SulfurDioxideHeatOfReaction;
        basis.velocity = [u](const std::vector<double>&) { return u; };
        basis.G = u * rho;
        // SO2 + 1/2 O2 -> SO3 takes moles from the gas: the flux that carries the heat is
        // u (rho_in + sum of the concentration changes).
        const auto& inlet = records.front();
        basis.flux = [u, rho, inlet](const std::vector<double>& r) {
            double change = 0;
            for (int j = 1; j <= 4; ++j) change += r[ValueAt(j)] - inlet[ValueAt(j)];
            return u * (rho + change);
        };
        const bedcases::FirstLawTally t = bedcases::TallyFirstLaw(c, records, basis);
        const double rise = records.back()[1] - 800, conversion = records.back()[ConversionAt(1)];
        EXPECT_GT(conversion, 0.1) << flow;
        EXPECT_GT(rise, 20) << flow;
        EXPECT_NEAR(t.sensible, t.released, 1e-3 * t.released) << flow << ": rise " << rise << " at " << conversion;
        // Each step's rise over the inlet's flux instead (as first written) warms the
        // falling flow too little.
        auto onInletFlux = records;
        for (std::size_t n = 0; n + 1 < records.size(); ++n)
            onInletFlux[n + 1][1] = onInletFlux[n][1] + (records[n + 1][1] - records[n][1]) * basis.flux(records[n]) / basis.G;
        const bedcases::FirstLawTally old = bedcases::TallyFirstLaw(c, onInletFlux, basis);
        EXPECT_LT(old.sensible, t.released - 2e-3 * t.released) << flow;

        // The step after the last record, and the heat term as first written there.
        const auto& last = records.back();
        const double stepConverted = last[ValueAt(1)] - c.CTT(1, 2, 1);
        float Cp = 0, Q = 0;
        rf::ComputeHeatTerms(c, ui, rftest::PointOf(c), static_cast<float>(last[1]), Cp, Q);
        const double firstLaw = -bedcases::SulfurDioxideHeatOfReaction(last[1]) * stepConverted / (basis.flux(last) / u * Cp);
        EXPECT_NEAR(c.T(1) - last[1], firstLaw, 2e-3 * firstLaw + 2e-4) << flow;  // T stored in 32 bits
        const double literal = -c.STEP_H * Q / (Cp * u * rho);
        EXPECT_LT(literal, 0.1 * firstLaw) << flow;
    }
}

TEST(SulfuricAcid, RecordsHoldPartialPressuresInPsiaAsTheFeedWasGiven) {
    // The grid heads the converter's values "PA, Psia": the inlet record gives back the
    // feed's partial pressures, and along the bed they add up to the pressure (every
    // component is listed).  The concentration the bed marches with, p / (10.73 (T + 460)),
    // is what the records held before: 1.6 psia of SO2 at 800 F read as 1.2e-4 "psia".
    ScratchDir dir;
    rf::CaseData c = ConverterBed(dir, 2);
    rf::RecordingMessages ui;
    rf::RunSulfuricAcidModel(c, ui, rftest::RowOf(c));
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const auto records = ReadRecords(dir.file("SULF_GAS"), 4);
    ASSERT_EQ(records.size(), 31u);
    for (int j = 1; j <= 4; ++j) EXPECT_FLOAT_EQ(static_cast<float>(records.front()[ValueAt(j)]), c.FeedConc(j, 0)) << j;
    const double concentrationForm = c.FeedConc(1, 0) / (10.73 * (c.Inlet_temp + 460));
    EXPECT_GT(std::abs(concentrationForm - records.front()[ValueAt(1)]), 0.5 * c.FeedConc(1, 0));
    const auto& out = records.back();
    EXPECT_NEAR(out[ValueAt(1)] + out[ValueAt(2)] + out[ValueAt(3)] + out[ValueAt(4)], out[2], 1e-4);
    EXPECT_LT(out[ValueAt(1)], 0.9 * c.FeedConc(1, 0));
}

// A gas bed fed in psia writes psia too; a gas the feed does not list still counts in the
// mole fractions, so the inlet record is the feed however much of the pressure it names.
TEST(FixedBed, GasBedFedInPsiaWritesPsia) {
    ScratchDir dir;
    rf::CaseData c = GasBed(dir, 0.2f);  // k per atm: the rate reads psia / 14.7
    c.DataType = rf::Tagged(2);
    c.FeedConc(1, 0) = 4;  // psia of 40: the rest is a gas the feed does not name
    c.FeedConc(2, 0) = 1;
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const auto records = ReadRecords(dir.file("FBR_GAS"), 2);
    ASSERT_GT(records.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(records.front()[ValueAt(1)]), 4.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(records.front()[ValueAt(2)]), 1.0f);
    // A -> B keeps the moles: the two partial pressures stay 5/40 of the falling pressure.
    for (const auto& r : records) EXPECT_NEAR((r[ValueAt(1)] + r[ValueAt(2)]) / r[2], 5.0 / 40, 1e-5);
    EXPECT_LT(records.back()[2], 40);
    EXPECT_LT(records.back()[ValueAt(1)], 0.9 * 4 * records.back()[2] / 40);
}

}  // namespace
