// The gas-liquid examples against conservation: every tank's and the column's moles of the
// absorbed gas (in with the gas and the liquid = out with both + reacted), the reaction's
// stoichiometry, and the first law of the tank with an energy balance for the conversion it
// reports.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "models/model_test_support.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

rf::CaseData RunExample(const std::string& name, const ScratchDir& dir, int species,
                        std::vector<std::vector<double>>& records) {
    rf::CaseData c = rftest::ReadExampleCase(name, dir.str());
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_TRUE(outcome.events.empty()) << name;
    records = ReadRecords(dir.file(c.ModelTag), species);
    return c;
}

// psia of a gas slot written as lbmol/ft3 at T (deg F), with the offset the model wrote it
// with.
double Psia(double concentration, double T, double rankine) { return concentration * 10.73 * (T + rankine); }

// The two CO2 + 2 NaOH -> Na2CO3 tanks (slots: CO2, NaOH, Na2CO3[, water], CO2 gas).  Per
// tank, lbmol/hr:  gas  QG / (10.73 (T(1) + 459.7)) (p0 - p), T(1) the temperature the case
// held while the tank was solved (the tank before's);  liquid  QL (x0 - x);  reacted
// QL (P - P0) = QL (B0 - B) / 2.  What may stay open is what the solver's relative test
// (1e-3 of each unknown) leaves in the terms of each balance.
struct CarbonationExample {
    const char* file;
    int species;
    int gasSlot;
};

class CarbonationTanks : public ::testing::TestWithParam<CarbonationExample> {};

TEST_P(CarbonationTanks, EveryTankClosesItsMoleBalances) {
    const CarbonationExample& e = GetParam();
    ScratchDir dir;
    std::vector<std::vector<double>> records;
    const rf::CaseData c = RunExample(e.file, dir, e.species, records);
    ASSERT_EQ(records.size(), 11u);
    const double QL = c.LiquidFlowRate.Num(), QG = c.GasFlowRate, p0 = c.FeedConc(1, 1);
    const double x0 = c.FeedConc(1, 0), B0 = c.FeedConc(2, 0), P0 = c.FeedConc(3, 0);
    double Tprev = c.Inlet_temp;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double T = r[1], p = Psia(r[ValueAt(e.gasSlot)], T, 460);
        const double F = QG / (10.73 * (Tprev + 459.7));
        const double x = r[ValueAt(1)], B = r[ValueAt(2)], P = r[ValueAt(3)];
        const double reacted = QL * (P - P0);
        EXPECT_GT(reacted, 0) << k;
        EXPECT_NEAR(F * (p0 - p) + QL * (x0 - x), reacted, 1e-3 * (F * p + QL * x + QL * P))
            << e.file << ", tank " << k;
        EXPECT_NEAR(QL * (B0 - B), 2 * reacted, 1e-3 * QL * (B + 2 * P)) << e.file << ", tank " << k;
        Tprev = T;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, CarbonationTanks,
                         ::testing::Values(CarbonationExample{"gasliquid_cstr_fast.REC", 4, 4},
                                           CarbonationExample{"gasliquid_cstr_cooled.REC", 5, 5}),
                         [](const auto& info) {
                             const std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The cooled tank's temperature is the one the first law gives for the conversion it
// reports: the feed's heat-capacity flow W = sum Cp_j QL C0_j, the heat the reacted CO2
// releases, -dH(T) QL (P - P0), with dH corrected from 68 F by the liquid species' heat
// capacities, and the wall U (HTArea 7.481 V) (T - Ts):
//   T = (W Tin + UA Ts - dH(T) QL (P - P0)) / (W + UA).
TEST(GasLiquidExampleBalances, CooledTankTemperatureIsTheFirstLawOfItsConversion) {
    ScratchDir dir;
    std::vector<std::vector<double>> records;
    const rf::CaseData c = RunExample("gasliquid_cstr_cooled.REC", dir, 5, records);
    ASSERT_EQ(records.size(), 11u);
    const double QL = c.LiquidFlowRate.Num();
    double W = 0, da = 0;
    for (int j = 1; j <= 4; ++j) {
        W += c.CpCoeff(j, 1) * QL * c.FeedConc(j, 0);
        da += c.STIO(1, j) * c.CpCoeff(j, 1);
    }
    for (std::size_t k = 1; k < records.size(); ++k) {
        const auto& r = records[k];
        const double T = r[1], V = r[0], UA = c.UCoeff * c.HTArea * 7.481 * V;
        const double heat = -(c.HeatOfReaction(1) + da * (T - 68)) * QL * (r[ValueAt(3)] - c.FeedConc(3, 0));
        const double firstLaw = (W * c.Inlet_temp + UA * c.SurrTemp + heat) / (W + UA);
        EXPECT_NEAR(T, firstLaw, 1e-3 * T) << "tank " << k;
    }
}

// Pure absorption in the cocurrent column (SO2 into water, a fixture): what leaves the gas
// is what the liquid carries out.
TEST(GasLiquidExampleBalances, CocurrentColumnGasLostIsLiquidGained) {
    ScratchDir dir;
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::ReadCaseText(c, rftest::ReadText(std::string(RF_FIXTURES_DIR) + "/cases/packed_column_so2_into_water_cocurrent.REC"));
    c.ResultsDir = dir.str();
    rf::RecordingMessages ui;
    ASSERT_TRUE(rf::RunModel(c, ui).events.empty());
    const auto records = ReadRecords(dir.file("PACKBED"), 2);
    ASSERT_EQ(records.size(), 11u);
    const double G = c.GasFlowRate / (10.73 * (c.Inlet_temp + 459.7));
    const double p0 = c.FeedConc(1, 1), x0 = c.FeedConc(1, 0);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& r = records[i];
        const double lost = G * (p0 - Psia(r[ValueAt(2)], r[1], 459.7));
        const double gained = c.LiquidFlowRate.Num() * (r[ValueAt(1)] - x0);
        EXPECT_NEAR(gained, lost, 1e-4 * lost) << "point " << i;
    }
}

// The cocurrent example, CO2 into caustic soda (slots CO2, NaOH, Na2CO3, CO2 gas): what
// leaves the gas is what the liquid carries out dissolved or as carbonate, and each
// carbonate took two NaOH.  Down to what the points' relative test (1 % of each unknown)
// leaves open.
TEST(GasLiquidExampleBalances, CocurrentCausticColumnGasLostIsDissolvedOrReacted) {
    ScratchDir dir;
    std::vector<std::vector<double>> records;
    const rf::CaseData c = RunExample("gasliquid_column_cocurrent.REC", dir, 4, records);
    ASSERT_EQ(records.size(), 21u);
    const double G = c.GasFlowRate / (10.73 * (c.Inlet_temp + 459.7)), QL = c.LiquidFlowRate.Num();
    const double p0 = c.FeedConc(1, 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& r = records[i];
        const double lost = G * (p0 - Psia(r[ValueAt(4)], r[1], 459.7));
        const double carbonate = QL * (r[ValueAt(3)] - c.FeedConc(3, 0));
        const double taken = QL * (r[ValueAt(1)] - c.FeedConc(1, 0)) + carbonate;
        EXPECT_NEAR(taken, lost, 2e-2 * lost) << "point " << i;
        EXPECT_NEAR(QL * (c.FeedConc(2, 0) - r[ValueAt(2)]), 2 * carbonate, 1e-4 * carbonate) << "point " << i;
    }
    EXPECT_GT(records.back()[ValueAt(4) + 1], 0.5) << "most of the CO2 is taken";
}

}  // namespace
