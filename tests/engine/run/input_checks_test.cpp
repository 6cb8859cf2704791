// Input no reactor can have is refused before the model runs, naming the field as its
// screen heads it and the value; values at the border, and fields the model does not read,
// run as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "case/results_path.h"
#include "run/input_checks.h"
#include "run/model_table.h"
#include "run/run_dispatch.h"
#include "../models/model_test_support.h"

namespace {

using rftest::ReadExampleCase;
using rftest::ScratchDir;

struct Impossible {
    const char* example;
    std::function<void(rf::CaseData&)> edit;
    const char* expected;  // a fragment of the refusal
};

void PrintTo(const Impossible& t, std::ostream* os) { *os << t.example << ": " << t.expected; }

class ImpossibleInput : public ::testing::TestWithParam<Impossible> {};

TEST_P(ImpossibleInput, IsRefusedBeforeTheModelRunsWithTheFieldAndItsValue) {
    const Impossible& t = GetParam();
    ScratchDir dir;
    rf::CaseData c = ReadExampleCase(std::string(t.example) + ".REC", dir.str());
    t.edit(c);
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_NE(ui.Texts()[0].find(t.expected), std::string::npos) << ui.Texts()[0];
    EXPECT_EQ(c.RunAborted, -1);
    EXPECT_TRUE(outcome.inputRefused);
    EXPECT_STREQ(outcome.Word(), "refused");
    EXPECT_FALSE(std::filesystem::exists(rf::ResultsFilePath(c, rf::ModelRowFor(c).tag)))
        << "refused before the model opened its results file";
}

INSTANTIATE_TEST_SUITE_P(
    Families, ImpossibleInput,
    ::testing::Values(
        Impossible{"gas_pfr_isothermal", [](rf::CaseData& c) { c.Inlet_temp = -460; },
                   "Inlet Temperature (F) = -460"},
        Impossible{"gas_pfr_isothermal", [](rf::CaseData& c) { c.Inlet_press = 0; }, "Inlet Pressure (Psia) = 0"},
        Impossible{"gas_pfr_isothermal", [](rf::CaseData& c) { c.FeedConc(1, 0) = -0.001f; },
                   "Conc.(lbmol/ft3) of A = -0.001"},
        Impossible{"liquid_pfr_cooled", [](rf::CaseData& c) { c.REactor_LENG = -1; }, "Reactor Length, FT = -1"},
        Impossible{"liquid_pfr_cooled",
                   [](rf::CaseData& c) {
                       c.EnergyModel = rf::kNonAdiabatic;
                       c.SurrTemp = -500;
                   },
                   "Surrounding Temp. F. = -500"},
        Impossible{"liquid_cstr_isothermal", [](rf::CaseData& c) { c.ReactorVolume = -10; },
                   "Reactor Volume, Gallons = -10"},
        Impossible{"gas_cstr_partial_pressures", [](rf::CaseData& c) { c.Nc = 37; },
                   "Total No. of Species in Reaction Mixture = 37"},
        Impossible{"gas_cstr_partial_pressures", [](rf::CaseData& c) { c.NR = 0; }, "Number of Reactions = 0"},
        Impossible{"gas_batch_isothermal", [](rf::CaseData& c) { c.ReactionTime = -5; },
                   "Reactor Time, Mins = -5"},
        Impossible{"liquid_batch_cooled", [](rf::CaseData& c) { c.RK0(1) = -2; },
                   "Forward Reaction Constant K1 = -2"},
        Impossible{"gas_fixed_bed_pressure_drop", [](rf::CaseData& c) { c.ParticleDia = -0.01f; },
                   "Cat. Dia. (FT) = -0.01"},
        Impossible{"gas_fixed_bed_pressure_drop", [](rf::CaseData& c) { c.H = 0.5f; },
                   "Total No. of Increment = 0.5"},
        Impossible{"sulfuric_acid_converter", [](rf::CaseData& c) { c.FeedConc(1, 0) = -1; },
                   "Partial Pressure(Psia) of A = -1"},
        Impossible{"gas_fluidized_bed", [](rf::CaseData& c) { c.REactor_LENG = -2; },
                   "Unexpanded Bed Height, FT = -2"},
        Impossible{"liquid_fluidized_bed", [](rf::CaseData& c) { c.rEACTOR_Q = -3; }, "Flow Rate,GPM = -3"},
        Impossible{"liquid_fixed_bed_adiabatic", [](rf::CaseData& c) { c.Reactor_dia = -1; },
                   "Reactor Diameter, FT = -1"},
        Impossible{"alkylation", [](rf::CaseData& c) { c.Reactor_dia = -0.5f; }, "Vol. Fraction of Acid = -0.5"},
        Impossible{"alkylation", [](rf::CaseData& c) { c.ReactorVolume = -1; }, "Space Time, Min. = -1"},
        Impossible{"alkylation", [](rf::CaseData& c) { c.RK0(17) = -1; }, "Forward Reaction Constant K17 = -1"},
        Impossible{"gasliquid_cstr_cooled", [](rf::CaseData& c) { c.LiquidFlowRate = rf::Tagged(-1.0); },
                   "Liquid Flow Rate, FT3/HR = -1"},
        Impossible{"gasliquid_cstr_cooled", [](rf::CaseData& c) { c.FeedConc(1, 1) = -2; },
                   "Gas Phase Partial Pressure (Psia) of A = -2"},
        Impossible{"gasliquid_column_countercurrent", [](rf::CaseData& c) { c.GasFlowRate = -4; },
                   "Gas Flow Rate, FT3/HR = -4"},
        Impossible{"trickle_bed_hydrotreater", [](rf::CaseData& c) { c.Inlet_press = -1; },
                   "Inlet Pressure (Psia) = -1"},
        Impossible{"slurry_cstr_hydrogenation", [](rf::CaseData& c) { c.FeedConc(2, 0) = -0.5f; },
                   "Liq.Phase Conc.(Lbmol/ft3) of B = -0.5"},
        Impossible{"semi_batch_slurry_hydrogenation", [](rf::CaseData& c) { c.ReactionTime = -30; },
                   "Reaction Time, Min = -30"}));

// Values the model itself has a word for keep it; values at the border, and fields the
// model does not read, are not refused.
struct Allowed {
    const char* example;
    std::function<void(rf::CaseData&)> edit;
    const char* why;
};

void PrintTo(const Allowed& t, std::ostream* os) { *os << t.example << ": " << t.why; }

class AllowedInput : public ::testing::TestWithParam<Allowed> {};

TEST_P(AllowedInput, ReachesTheModel) {
    const Allowed& t = GetParam();
    ScratchDir dir;
    rf::CaseData c = ReadExampleCase(std::string(t.example) + ".REC", dir.str());
    t.edit(c);
    EXPECT_EQ(rf::ImpossibleInput(c, rf::ModelRowFor(c)), "") << t.why;
}

INSTANTIATE_TEST_SUITE_P(
    Border, AllowedInput,
    ::testing::Values(
        Allowed{"liquid_pfr_cooled", [](rf::CaseData& c) { c.Inlet_temp = 0; }, "0 F is 460 R"},
        Allowed{"liquid_pfr_cooled", [](rf::CaseData& c) { c.Inlet_press = 0; },
                "a liquid model does not read the gas pressure"},
        Allowed{"gas_pfr_isothermal", [](rf::CaseData& c) { c.FeedConc(2, 0) = 0; }, "no product in the feed"},
        Allowed{"gas_pfr_isothermal", [](rf::CaseData& c) { c.H = 0; }, "H = 0 is the model's division by zero"},
        Allowed{"gas_pfr_isothermal",
                [](rf::CaseData& c) {
                    c.EnergyModel = rf::kIsothermal;
                    c.SurrTemp = -900;
                },
                "an isothermal tube has no surroundings"},
        Allowed{"liquid_cstr_isothermal", [](rf::CaseData& c) { c.ReactorVolume = 0; }, "zero is not negative"},
        Allowed{"alkylation", [](rf::CaseData& c) { c.Reactor_dia = 0; }, "the alkylation feed check says it"},
        Allowed{"trickle_bed_hydrotreater", [](rf::CaseData& c) { c.REactor_LENG = -1; },
                "the trickle bed refuses its own bed length"},
        Allowed{"slurry_cstr_hydrogenation", [](rf::CaseData& c) { c.Nc = 0; },
                "the three-phase models refuse their own species layout"}));

TEST(ImpossibleInputRuns, ZeroFahrenheitAndANoProductFeedRunToTheEnd) {
    ScratchDir dir;
    rf::CaseData c = ReadExampleCase("liquid_pfr_cooled.REC", dir.str());
    c.Inlet_temp = 0;
    c.SurrTemp = 0;
    c.FeedConc(2, 0) = 0;
    rf::RecordingMessages ui;
    const rf::RunOutcome outcome = rf::RunModel(c, ui);
    EXPECT_STREQ(outcome.Word(), "completed") << (ui.Texts().empty() ? "" : ui.Texts()[0]);
    EXPECT_EQ(c.RunAborted, 0);
}

}  // namespace
