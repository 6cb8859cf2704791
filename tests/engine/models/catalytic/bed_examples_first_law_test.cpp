#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "../../run/example_cases.h"
#include "bed_cases.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

constexpr double kPi = 3.142;

// Heat of reaction 1 at T (F) from its value at 68 F and the components' Cp polynomials
// (Kirchhoff): dH(T) = dH(68) + integral from 68 to T of sum of nu_j Cp_j.
double KirchhoffHeatOfReaction(const rf::CaseData& c, double T) {
    double dH = c.HeatOfReaction(1);
    for (int j = 1; j <= c.Nc; ++j) {
        const double nu = c.STIO(1, j);
        auto integral = [&](double t) {
            return c.CpCoeff(j, 1) * t + c.CpCoeff(j, 2) * t * t / 2 + c.CpCoeff(j, 3) * t * t * t / 3 +
                   c.CpCoeff(j, 4) * t * t * t * t / 4;
        };
        dH += nu * (integral(T) - integral(68));
    }
    return dH;
}

// Superficial velocity at the inlet, ft/hr, of a gas fed in SCFM (14.7 psia, 530 R).
double GasInletVelocity(const rf::CaseData& c) {
    return c.rEACTOR_Q * 14.7 / c.Inlet_press * (c.Inlet_temp + 460) / 530 * 60 / (kPi * c.Reactor_dia * c.Reactor_dia / 4);
}

double GasInletMolarDensity(const rf::CaseData& c) { return c.Inlet_press / (10.73 * (c.Inlet_temp + 460)); }

struct BedExample {
    const char* file;
    const char* tag;
    // The first-law basis of the example, from its inputs and (for the gas bed, whose
    // velocity follows its pressure and temperature) the inlet record.
    std::function<bedcases::FirstLawBasis(const rf::CaseData&, const std::vector<double>& inlet)> basis;
};

const BedExample kExamples[] = {
    // o-Xylene oxidised to phthalic anhydride in air, salt-cooled tube.  The reaction keeps
    // the moles (1 + 3 -> 1 + 3), so the total molar flux sum C u is the inlet's all along:
    // u_n = u_0 sum C_0 / sum C_n.
    {"gas_fixed_bed_pressure_drop.REC", "FBR_GAS",
     [](const rf::CaseData& c, const std::vector<double>& inlet) {
         bedcases::FirstLawBasis b;
         const double u0 = GasInletVelocity(c);
         double sum0 = 0;
         for (int j = 1; j <= c.Nc; ++j) sum0 += inlet[ValueAt(j)];
         b.heatOfReaction = [&c](double T) { return KirchhoffHeatOfReaction(c, T); };
         b.velocity = [u0, sum0, nc = c.Nc](const std::vector<double>& r) {
             double sum = 0;
             for (int j = 1; j <= nc; ++j) sum += r[ValueAt(j)];
             return u0 * sum0 / sum;
         };
         b.G = u0 * GasInletMolarDensity(c);
         return b;
     }},
    // SO2 oxidation, adiabatic; u stays the inlet's, and SO2 + 1/2 O2 -> SO3 takes half a
    // mole from the flow for each SO2 converted: G = u (rho_in + sum of (C_j - C_j,in)).
    {"sulfuric_acid_converter.REC", "SULF_GAS",
     [](const rf::CaseData& c, const std::vector<double>& inlet) {
         bedcases::FirstLawBasis b;
         const double u0 = GasInletVelocity(c);
         b.heatOfReaction = bedcases::SulfurDioxideHeatOfReaction;
         b.velocity = [u0](const std::vector<double>&) { return u0; };
         b.G = u0 * GasInletMolarDensity(c);
         b.flux = [u0, G = b.G, inlet, nc = c.Nc](const std::vector<double>& r) {
             double change = 0;
             for (int j = 1; j <= nc; ++j) change += r[ValueAt(j)] - inlet[ValueAt(j)];
             return G + u0 * change;
         };
         return b;
     }},
    // Propylene oxide hydration, adiabatic liquid: the molar flow is the liquid's mass flow
    // over its mean molecular weight at the inlet (the model's basis for a liquid, although
    // PO + H2O -> PG takes moles away: 1.3 % on the balance report's basis).
    {"liquid_fixed_bed_adiabatic.REC", "FBR_LIQ",
     [](const rf::CaseData& c, const std::vector<double>& inlet) {
         bedcases::FirstLawBasis b;
         const double u = c.rEACTOR_Q / 7.481 * 60 / (kPi * c.Reactor_dia * c.Reactor_dia / 4);
         double sum = 0, mass = 0;
         for (int j = 1; j <= c.Nc; ++j) {
             sum += inlet[ValueAt(j)];
             mass += inlet[ValueAt(j)] * c.MolWeight(j);
         }
         b.heatOfReaction = [&c](double T) { return KirchhoffHeatOfReaction(c, T); };
         b.velocity = [u](const std::vector<double>&) { return u; };
         b.G = u * c.rHO_l_ave / (mass / sum);
         return b;
     }},
};

TEST(BedExamples, TemperatureRiseMeetsTheFirstLawForTheConversionReported) {
    // Over the whole bed: the heat released by the key component's change of molar flux,
    // less what the wall takes, warms the molar flow: sum of G Cp dT.
    for (const BedExample& e : kExamples) {
        ScratchDir dir;
        rf::CaseData c = rftest::LoadExample(std::string(RF_EXAMPLES_DIR) + "/" + e.file, dir.str());
        ASSERT_NE(c.EnergyModel, rf::kIsothermal) << e.file;
        rf::RecordingMessages ui;
        rf::RunModel(c, ui);
        ASSERT_TRUE(ui.entries.empty()) << e.file << ": " << ui.entries[0].text;
        auto records = ReadRecords(dir.file(e.tag), c.Nc);
        // A feed given in psia is written back in psia: to the bed's concentrations.
        if (std::string(e.tag) == "SULF_GAS")
            records = bedcases::ConverterConcentrations(c, records, 4);
        else if (rf::UsesPartialPressures(c))
            records = bedcases::GasBedConcentrations(c, records);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(c.H) + 1) << e.file;
        const bedcases::FirstLawTally t = bedcases::TallyFirstLaw(c, records, e.basis(c, records.front()));
        const double rise = records.back()[1] - records.front()[1];
        double widest = 0;  // a cooled tube's hot spot, an adiabatic bed's outlet
        for (const auto& r : records) widest = std::max(widest, std::abs(r[1] - records.front()[1]));
        EXPECT_GT(widest, 5) << e.file;
        EXPECT_GT(records.back()[ValueAt(1) + 1], 0.3) << e.file << ": conversion of the key component";
        EXPECT_NEAR(t.sensible, t.released - t.wall, 2e-3 * t.released) << e.file << ": rise " << rise;
    }
}

TEST(BedExamples, ConverterOnTheInletMolarFlowMissesTheFirstLaw) {
    // The converter's energy step divided by the inlet's molar flux u rho_in, where the
    // reaction has taken moles away: each step's rise is then G_n / G_in of what the
    // current flow takes, and the bed misses the first law by the fall of the flow.
    ScratchDir dir;
    rf::CaseData c = rftest::LoadExample(std::string(RF_EXAMPLES_DIR) + "/sulfuric_acid_converter.REC", dir.str());
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    auto records = bedcases::ConverterConcentrations(c, ReadRecords(dir.file("SULF_GAS"), c.Nc), 4);
    const bedcases::FirstLawBasis b = kExamples[1].basis(c, records.front());
    ASSERT_TRUE(b.flux);
    EXPECT_LT(b.flux(records.back()), 0.99 * b.G) << "the moles fall along the bed";
    auto literal = records;
    for (std::size_t n = 0; n + 1 < records.size(); ++n)
        literal[n + 1][1] = literal[n][1] + (records[n + 1][1] - records[n][1]) * b.flux(records[n]) / b.G;
    const bedcases::FirstLawTally sound = bedcases::TallyFirstLaw(c, records, b);
    const bedcases::FirstLawTally old = bedcases::TallyFirstLaw(c, literal, b);
    EXPECT_NEAR(sound.sensible, sound.released, 2e-3 * sound.released);
    EXPECT_LT(old.sensible, 0.99 * old.released);
}

TEST(BedExamples, GasBedExampleLosesTheErgunDropWorkedInSIUnits) {
    // The first step's drop per ft against the Ergun equation in SI units at the inlet:
    // the air's viscosity, the feed's mass density (gas law x mean molecular weight), the
    // SCFM feed's velocity at the inlet's pressure and temperature, 3 mm pellets.
    ScratchDir dir;
    rf::CaseData c = rftest::LoadExample(std::string(RF_EXAMPLES_DIR) + "/gas_fixed_bed_pressure_drop.REC", dir.str());
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const auto records = ReadRecords(dir.file("FBR_GAS"), c.Nc);
    double sum = 0, mass = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        sum += records[0][ValueAt(j)];
        mass += records[0][ValueAt(j)] * c.MolWeight(j);
    }
    const double rho = GasInletMolarDensity(c) * (mass / sum) * 16.018463;     // kg/m3
    const double mu = c.Viscosity.Num() * 0.45359237 / (0.3048 * 3600);       // Pa s
    const double u = GasInletVelocity(c) * 0.3048 / 3600, dp = c.ParticleDia * 0.3048, eps = c.BedVoidage;
    const double paPerM = 150 * mu * (1 - eps) * (1 - eps) * u / (dp * dp * eps * eps * eps) +
                          1.75 * rho * u * u * (1 - eps) / (dp * eps * eps * eps);
    const double psiPerFt = paPerM / 6894.757 * 0.3048;
    EXPECT_NEAR((records[0][2] - records[1][2]) / c.STEP_H, psiPerFt, 5e-4 * psiPerFt);
    EXPECT_GT(records[0][2] - records.back()[2], 2) << "a few psi over the bed";
    EXPECT_LT(records[0][2] - records.back()[2], 6);
}

TEST(BedExamples, GasFluidizedBedHeatTermIsKnownToExceedTheFirstLaw) {
    // The gas fluidized bed's energy step takes the emulsion's heat release per ft3 of bed
    // over the superficial flow, while its concentration step moves the bubble gas at the
    // bubble velocity: the adiabatic example with a heat of reaction (ozone decomposing,
    // -61,400 BTU/lbmol) rises u_b / (u GammaE) times what the first law allows for the
    // ozone the bubbles lose.  Left as written (how bubble and emulsion carry the flow is
    // not settled); this records the factor.
    ScratchDir dir;
    rf::CaseData c = rftest::LoadExample(std::string(RF_EXAMPLES_DIR) + "/gas_fluidized_bed.REC", dir.str());
    c.EnergyModel = rf::kNonIsothermal;
    c.HeatOfReaction(1) = -61400;
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    ASSERT_TRUE(ui.entries.empty()) << ui.entries[0].text;
    const auto records = ReadRecords(dir.file("GFBR_GAS"), c.Nc);
    const double u = GasInletVelocity(c);
    bedcases::FirstLawBasis b;
    b.heatOfReaction = [&c](double T) { return KirchhoffHeatOfReaction(c, T); };
    b.velocity = [u](const std::vector<double>&) { return u; };
    b.G = u * GasInletMolarDensity(c);
    const bedcases::FirstLawTally t = bedcases::TallyFirstLaw(c, records, b);
    const double factor = t.sensible / t.released;
    const double expected = c.BubbleVel * 60 / (u * c.GammaE);
    EXPECT_NEAR(factor, expected, 0.02 * expected);
    EXPECT_GT(factor, 2);  // 3.3 for the example
}

}  // namespace
