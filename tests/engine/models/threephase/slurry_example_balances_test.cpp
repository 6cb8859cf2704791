// The slurry examples against conservation: the hydrogenation H2 + A -> B closes its
// stoichiometry in every tank and step, the jacketed tank its hydrogen balance over gas and
// liquid, and its temperature is the one the first law gives for the conversion it reports.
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

// Slots of the examples: 1 dissolved H2, 2 A, 3 B, 4 H2 gas (psia).
rf::CaseData RunExample(const std::string& name, const ScratchDir& dir, std::vector<std::vector<double>>& records) {
    rf::CaseData c = rftest::ReadExampleCase(name, dir.str());
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_TRUE(outcome.events.empty()) << name;
    records = ReadRecords(dir.file(c.ModelTag), 4);
    return c;
}

// One B formed per A converted, in every record, to what the solver's relative test leaves
// in the surface values (the liquid moves by kLS (C - Cs), a small difference of large terms
// when the catalyst's film is fast).
class SlurryStoichiometry : public ::testing::TestWithParam<const char*> {};

TEST_P(SlurryStoichiometry, EveryRecordFormsOneBPerAConverted) {
    ScratchDir dir;
    std::vector<std::vector<double>> records;
    const rf::CaseData c = RunExample(GetParam(), dir, records);
    ASSERT_GT(records.size(), 20u);
    const double A0 = c.FeedConc(2, 0);
    for (std::size_t s = 1; s < records.size(); ++s) {
        const double converted = A0 - records[s][ValueAt(2)], formed = records[s][ValueAt(3)];
        EXPECT_GT(converted, 0) << s;
        EXPECT_NEAR(formed, converted, 3e-3 * converted) << GetParam() << ", record " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SlurryStoichiometry,
                         ::testing::Values("slurry_cstr_hydrogenation.REC", "slurry_cstr_hydrogenation_jacketed.REC",
                                           "semi_batch_slurry_hydrogenation.REC"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The jacketed tank solves its gas: per tank, lbmol/min,
//   gas lost (QG/60) (p0 - p) / (10.73 (T(1) + 460)) + dissolved fed (QL/60) p0 / H
//     = dissolved leaving (QL/60) C_H2 + used (QL/60) (C_A0 - C_A),
// T(1) the temperature the case held while the tank was solved (the tank before's).  What may
// stay open is what the relative test leaves in the partial pressure (1e-3 of p).
TEST(SlurryExampleBalances, JacketedTankClosesItsHydrogenBalance) {
    ScratchDir dir;
    std::vector<std::vector<double>> records;
    const rf::CaseData c = RunExample("slurry_cstr_hydrogenation_jacketed.REC", dir, records);
    ASSERT_EQ(records.size(), 21u);
    const double QL = c.LiquidFlowRate.Num() / 60, QG = c.GasFlowRate / 60, p0 = c.FeedConc(1, 1);
    const double H = c.HenryConst(1), A0 = c.FeedConc(2, 0);
    double Tprev = c.Inlet_temp;
    for (std::size_t s = 1; s < records.size(); ++s) {
        const auto& r = records[s];
        const double p = r[ValueAt(4)], perPsia = QG / (10.73 * (Tprev + 460));
        const double in = perPsia * (p0 - p) + QL * p0 / H;
        const double out = QL * r[ValueAt(1)] + QL * (A0 - r[ValueAt(2)]);
        EXPECT_GT(p0 - p, 1) << "the gas gives up hydrogen, tank " << s;
        EXPECT_NEAR(in, out, 1e-3 * (perPsia * p + QL * r[ValueAt(1)])) << "tank " << s;
        Tprev = r[1];
    }
}

// The jacketed tank's temperature is what the first law gives for the conversion it reports:
//   M Cp (T - Tin) = -dH(T) QL (C_A0 - C_A) - U (HTArea V) (T - Ts)       BTU/hr,
// dH corrected from 68 F by the components' heat capacities.  M Cp is the tank's own heat-
// capacity flow: M = rhoL QL / MW + QG P / (10.73 (T(1) + 460)) lbmol/hr with MW and Cp the
// sums of x_j MW_j and x_j Cp_j, x_j = C1_j / S: C1 the bulk values the tank started from
// (the tank before's, or the starting guesses 0.8 p0/H, 0.8 C_A0 and 0.001 for the first)
// and S the sum of the catalyst-surface values, which the liquid balances give:
// Cs_j = C_j - (C0_j - C_j) QL / (60 V kLS_j) for A and B, Cs_H2 = C_H2 - (C_A0 - C_A) QL / (60 V kLS_H2).
TEST(SlurryExampleBalances, JacketedTankTemperatureIsTheFirstLawOfItsConversion) {
    ScratchDir dir;
    std::vector<std::vector<double>> records;
    const rf::CaseData c = RunExample("slurry_cstr_hydrogenation_jacketed.REC", dir, records);
    ASSERT_EQ(records.size(), 21u);
    const double QL = c.LiquidFlowRate.Num(), p0 = c.FeedConc(1, 1), H = c.HenryConst(1), A0 = c.FeedConc(2, 0);
    const double C0[] = {0, p0 / H, A0, 0};
    double da = 0;
    for (int j = 1; j <= 3; ++j) da += c.STIO(1, j) * c.CpCoeff(j, 1);
    std::vector<double> C1{0, 0.8 * p0 / H, 0.8 * A0, 0.001};
    double Tprev = c.Inlet_temp;
    for (std::size_t s = 1; s < records.size(); ++s) {
        const auto& r = records[s];
        const double V = r[0], T = r[1], converted = A0 - r[ValueAt(2)];
        double S = 0;
        for (int j = 1; j <= 3; ++j) {
            const double C = r[ValueAt(j)], kLS = c.MassTransCoeff(j);
            const double toCatalyst = j == 1 ? converted : C0[j] - C;
            S += C - toCatalyst * QL / (60 * V * kLS);
        }
        double mw = 0, cp = 0;
        for (int j = 1; j <= 3; ++j) {
            mw += C1[static_cast<std::size_t>(j)] / S * c.MolWeight(j);
            cp += C1[static_cast<std::size_t>(j)] / S * c.CpCoeff(j, 1);
        }
        const double M = c.rHO_l_ave * QL / mw + c.GasFlowRate * c.P(1) / (10.73 * (Tprev + 460));
        const double UA = c.UCoeff * c.HTArea * V;
        const double heat = -(c.HeatOfReaction(1) + da * (T - 68)) * QL * converted;
        const double firstLaw = (M * cp * c.Inlet_temp + UA * c.SurrTemp + heat) / (M * cp + UA);
        EXPECT_GT(heat / (M * cp), 2) << "the reaction's own rise, tank " << s;
        EXPECT_NEAR(T, firstLaw, 1e-3 * T) << "tank " << s;
        for (int j = 1; j <= 3; ++j) C1[static_cast<std::size_t>(j)] = r[ValueAt(j)];
        Tprev = T;
    }
}

}  // namespace
