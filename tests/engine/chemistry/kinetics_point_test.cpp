// The kinetics point decides where the rate routines read: a model that keeps its
// unknowns in other CTT slots, or its temperature as a solver variable, gets the rate a
// hand calculation gives from the values it put there, whatever its class and type.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chemistry/heat_terms.h"
#include "chemistry/net_rates.h"
#include "chemistry/rate_laws.h"
#include "../models/model_test_support.h"

namespace {

using rf::KineticsPoint;

// A -> B, first order in A, k = 2 per minute; the class is one no model table row knows,
// so only the point can tell the routines where A is.
rf::CaseData FirstOrderAtoB() {
    rf::CaseData c = rftest::NewCaseOf(99, 7);
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK(1) = 2.0f;
    c.EQ(1) = 0.0f;
    // Decoys in every slot a point could read by mistake.
    for (int slot = 1; slot <= 6; ++slot)
        for (int row = 0; row <= 3; ++row) c.CTT(slot, 2, row) = 100.0f;
    return c;
}

struct WhereCase {
    const char* name;
    int row, stride;
    bool effectiveness;
    float effFactor;
    double expectedRate;  // 2 x 0.5 x effectiveness
};

class PointReadsItsSlot : public ::testing::TestWithParam<WhereCase> {};

TEST_P(PointReadsItsSlot, RateFromTheConcentrationAtThePoint) {
    const WhereCase& k = GetParam();
    rf::CaseData c = FirstOrderAtoB();
    KineticsPoint at;
    at.row = k.row;
    at.stride = k.stride;
    at.effectiveness = k.effectiveness;
    at.pressures = rf::PressureBase::Concentration;
    c.CTT(k.stride * 1, 2, k.row) = 0.5f;  // A, where the model keeps it
    c.EffFactor(1) = k.effFactor;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, at);
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_NEAR(c.RR(1), k.expectedRate, 1e-6);
    if (k.effectiveness && k.effFactor == 0.0f) EXPECT_EQ(c.EffFactor(1), 1.0f) << "a zero factor is read as 1";
    if (!k.effectiveness) EXPECT_EQ(c.EffFactor(1), k.effFactor) << "untouched without the factor";
}

INSTANTIATE_TEST_SUITE_P(Slots, PointReadsItsSlot,
                         ::testing::Values(WhereCase{"Bulk", 1, 1, false, 0.0f, 1.0},
                                           WhereCase{"Surface", 2, 1, false, 0.0f, 1.0},
                                           WhereCase{"NewIterate", 3, 1, false, 0.0f, 1.0},
                                           WhereCase{"SecondOfEachPair", 2, 2, false, 0.0f, 1.0},
                                           WhereCase{"ThirdOfEachTriple", 2, 3, false, 0.0f, 1.0},
                                           WhereCase{"WithEffectiveness", 2, 1, true, 0.4f, 0.4},
                                           WhereCase{"ZeroEffectivenessReadAsOne", 2, 1, true, 0.0f, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KineticsPoint, GasLawPartialPressuresInAtmosphereFromTheComponentsOwnSlot) {
    rf::CaseData c = FirstOrderAtoB();
    c.DataType = rf::Tagged(2);
    c.T(1) = 100;  // 560 R
    KineticsPoint at;
    at.row = 2;
    at.stride = 2;  // concentrations interleaved, but the gas law reads slot j itself
    at.pressures = rf::PressureBase::GasLawAtm;
    c.CTT(1, 2, 2) = 0.01f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, at);
    const double pA = static_cast<double>(0.01f) * 10.73 * 560;  // psia
    EXPECT_NEAR(c.PartPress(1).Num(), pA, 1e-9);
    EXPECT_NEAR(c.RR(1), 2 * pA / 14.7, 1e-5);
}

TEST(KineticsPoint, StoredPartialPressuresArePsia) {
    rf::CaseData c = FirstOrderAtoB();
    c.DataType = rf::Tagged(2);
    c.PartPress(1) = rf::Tagged(3.0);
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, KineticsPoint{});
    EXPECT_NEAR(c.RR(1), 6.0, 1e-6);
}

TEST(KineticsPoint, LiquidPointStoresConcentrationsFirst) {
    rf::CaseData c = FirstOrderAtoB();
    c.DataType = rf::Tagged(2);
    c.PartPress(1) = rf::Tagged(3.0);
    c.CTT(1, 2, 1) = 0.25f;
    KineticsPoint at;
    at.liquid = true;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, at);
    EXPECT_EQ(c.DataType.Num(), 1);
    EXPECT_NEAR(c.RR(1), 0.5, 1e-6);
}

// A third component C takes part in the reaction but lies beyond the liquid species: the
// liquid range leaves it out of the rate, the net rates and the heat terms.
TEST(KineticsPoint, LiquidSpeciesRangeStopsAtNumLiqSpecies) {
    rf::CaseData c = FirstOrderAtoB();
    c.Nc = 3;
    c.STIO(1, 3) = -1;
    c.order(1, 3) = 1;
    c.NumLiqSpecies = rf::Tagged(2);
    KineticsPoint at;
    at.row = 2;
    at.species = rf::SpeciesRange::LiquidSpecies;
    at.pressures = rf::PressureBase::Concentration;
    c.CTT(1, 2, 2) = 0.5f;
    c.R_net(3) = 7.0f;
    rf::RecordingMessages ui;
    rf::ComputeReactionRates(c, ui, at);
    EXPECT_NEAR(c.RR(1), 1.0, 1e-6) << "C (100 at every slot) would multiply the rate by 100";
    rf::ComputeNetRates(c, ui, at);
    EXPECT_NEAR(c.R_net(1), -1.0, 1e-6);
    EXPECT_NEAR(c.R_net(2), 1.0, 1e-6);
    EXPECT_EQ(c.R_net(3), 7.0f) << "beyond the range: kept";
    EXPECT_TRUE(ui.entries.empty());
}

struct TemperatureCase {
    const char* name;
    rf::TemperatureSource source;
    std::int16_t energyModel;
    int slot;           // CTT(slot, 2, 2) holds 200 F
    float rateTemp;     // expected RateTemp after the call
};

class PointTemperature : public ::testing::TestWithParam<TemperatureCase> {};

TEST_P(PointTemperature, ConstantsAtTheTemperatureThePointNames) {
    const TemperatureCase& k = GetParam();
    rf::CaseData c = FirstOrderAtoB();
    c.Nc = 2;
    c.NumPhaseSpecies = rf::Tagged(3);
    c.EnergyModel = k.energyModel;
    c.RK0(1) = 1.0e4f;
    c.ERK(1) = 5000;
    c.RateTemp = 40;  // what the model set
    c.CTT(k.slot, 2, 2) = 200;
    KineticsPoint at;
    at.temperature = k.source;
    rf::RecordingMessages ui;
    rf::ComputeRateConstants(c, ui, at);
    EXPECT_EQ(c.RateTemp, k.rateTemp);
    const double rt = 1.987 * (k.rateTemp + 460.0);
    EXPECT_NEAR(c.RK(1), 1.0e4 * std::exp(-5000 / rt), 1e-6 * c.RK(1));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PointTemperature,
    ::testing::Values(TemperatureCase{"SetByTheModel", rf::TemperatureSource::RateTemp, -2, 4, 40.0f},
                      TemperatureCase{"AfterPhaseSpecies", rf::TemperatureSource::AfterPhaseSpecies, -2, 4, 200.0f},
                      TemperatureCase{"AfterComponentsAndPhaseSpecies",
                                      rf::TemperatureSource::AfterComponentsAndPhaseSpecies, -3, 6, 200.0f},
                      TemperatureCase{"IsothermalKeepsRateTemp", rf::TemperatureSource::AfterPhaseSpecies, -1, 4,
                                      40.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Each rate form's standard point reads where the models of that form keep their unknowns.
TEST(KineticsPoint, StandardPointsOfTheRateForms) {
    using rf::RateForm;
    struct Expect {
        RateForm form;
        rf::RateLaw law;
        int row, stride;
        bool effectiveness;
        rf::SpeciesRange species;
    };
    const Expect expects[] = {
        {RateForm::Homogeneous, rf::RateLaw::PowerLaw, 1, 1, false, rf::SpeciesRange::Components},
        {RateForm::Catalytic, rf::RateLaw::PowerLaw, 2, 1, true, rf::SpeciesRange::Components},
        {RateForm::FluidizedBed, rf::RateLaw::PowerLaw, 2, 1, false, rf::SpeciesRange::Components},
        {RateForm::GasFluidizedBed, rf::RateLaw::PowerLaw, 2, 2, false, rf::SpeciesRange::Components},
        {RateForm::SlurryCstr, rf::RateLaw::PowerLaw, 2, 1, true, rf::SpeciesRange::Components},
        {RateForm::GasLiquidCstr, rf::RateLaw::PowerLaw, 2, 1, false, rf::SpeciesRange::LiquidSpecies},
        {RateForm::SemiBatchSlurry, rf::RateLaw::SemiBatchSlurry, 2, 1, true, rf::SpeciesRange::Components},
    };
    for (const Expect& e : expects) {
        const KineticsPoint at = rf::KineticsPointFor(e.form);
        EXPECT_EQ(at.law, e.law);
        EXPECT_EQ(at.row, e.row);
        EXPECT_EQ(at.stride, e.stride);
        EXPECT_EQ(at.effectiveness, e.effectiveness);
        EXPECT_EQ(at.species, e.species);
    }
    EXPECT_EQ(rf::KineticsPointFor(RateForm::SulfuricAcid).law, rf::RateLaw::SulfuricAcid);
}

}  // namespace
