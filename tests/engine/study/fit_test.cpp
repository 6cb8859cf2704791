// Fitting kinetics to measured outlets: known parameters recovered from synthetic data that
// the program itself made at those parameters, with noise; data files that cannot be used;
// data that cannot tell parameters apart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "study/case_run.h"
#include "study/fit.h"
#include "numeric/number_forms.h"
#include "results/csv_text.h"
#include "../models/model_test_support.h"

namespace {

namespace fs = std::filesystem;
using rftest::ScratchDir;

// An isothermal liquid tube, A -> B with an Arrhenius rate constant: k0 per minute and E in
// BTU/lbmol (k = k0 exp(-E / (1.987 (T + 460)))).
rf::CaseData Tube(float k0, float e, float order) {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, k0, 1.0f);
    c.ERK(1) = e;
    c.order(1, 1) = order;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 200;
    return c;
}

rf::CaseField Field(const char* name) { return *rf::FindCaseField(name).field; }

// Measurements made by the program at the true parameters, with normal noise of sd.
std::string SyntheticData(const rf::CaseData& truth, const char* heading, double sd, unsigned seed,
                          const std::string& scratch) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, sd);
    std::string csv = rf::CsvRecord({"Inlet_temp", "REactor_LENG", heading, "sd"});
    int k = 0;
    for (double t : {300.0, 325.0, 350.0, 375.0})
        for (double len : {4.0, 10.0}) {
            rf::CaseData c = truth;
            c.Inlet_temp = static_cast<float>(t);
            c.REactor_LENG = static_cast<float>(len);
            const rf::CaseRun r = rf::RunCaseInFolder(c, (fs::path(scratch) / ("d" + std::to_string(k++))).string());
            EXPECT_EQ(r.kind, rf::RunKind::Ok) << r.message;
            const std::vector<std::string> headings = rf::OutletHeadings(c, r.species);
            const auto at = static_cast<std::size_t>(std::find(headings.begin(), headings.end(), heading) - headings.begin());
            const double exact = at % 2 == 1 ? r.outlet.value[(at - 3) / 2] : r.outlet.conversion[(at - 4) / 2];
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.8g", exact + noise(gen));
            csv += rf::CsvRecord({rf::GeneralForm(t), rf::GeneralForm(len), buf, rf::GeneralForm(sd)});
        }
    return csv;
}

TEST(FitKinetics, RecoversArrheniusParametersFromNoisyDataOverFourTemperatures) {
    struct Case {
        const char* name;
        float order;
        const char* heading;
        double sd;
    };
    const Case cases[] = {
        {"first order, conversions", 1, "A, X", 0.004},
        {"second order, concentrations", 2, "A,Lbmol/Ft^3", 0.003},
    };
    const float k0 = 2500, e = 15000;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScratchDir dir;
        const rf::CaseData truth = Tube(k0, e, k.order);
        rf::FitData data;
        ASSERT_EQ(rf::ParseFitData(SyntheticData(truth, k.heading, k.sd, 7, dir.str()), data), "");
        ASSERT_EQ(data.rows.size(), 8u);

        // Start far off: k0 five times too small, E 20 % too low.
        const rf::CaseData start = Tube(k0 / 5, e * 0.8f, k.order);
        rf::FitOptions o;
        o.scratchDir = (fs::path(dir.str()) / "fit").string();
        o.jobs = 2;
        const std::vector<rf::FitParameter> params = {{Field("RK0(1)"), {}, {}}, {Field("ERK(1)"), {}, {}}};
        const rf::FitResult r = rf::FitKinetics(start, data, params, o);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.undetermined, "") << r.smallestSingularRatio;
        EXPECT_EQ(r.dof, 6);
        ASSERT_EQ(r.value.size(), 2u);
        // The true values lie within two standard errors, and the errors are not so wide
        // that this says nothing.
        EXPECT_LT(std::fabs(r.value[0] - k0), 2 * r.stdError[0]) << r.value[0] << " +- " << r.stdError[0];
        EXPECT_LT(std::fabs(r.value[1] - e), 2 * r.stdError[1]) << r.value[1] << " +- " << r.stdError[1];
        EXPECT_LT(r.stdError[1], 0.1 * e);
        // ln k0 and E move together over a narrow band of temperatures.
        EXPECT_GT(r.correlation[0][1], 0.9) << r.smallestSingularRatio;
        EXPECT_LT(r.ssr, r.startSsr);
        // With the right standard deviations the residual per degree of freedom is near 1.
        EXPECT_LT(r.ssr / r.dof, 4.0);
        EXPECT_EQ(r.points.size(), 8u);

        // The fitted case runs to the fitted outlets.
        rf::CaseData fitted = start;
        rf::ApplyFit(fitted, r, params);
        EXPECT_EQ(fitted.RK0(1), static_cast<float>(r.value[0]));
    }
}

TEST(FitKinetics, DataThatCannotSeparateTheParametersNameThem) {
    // One temperature only: k0 and E cannot be told apart, only k at that temperature.
    ScratchDir dir;
    rf::CaseData truth = Tube(2500, 15000, 1);
    truth.Inlet_temp = 350;
    std::string csv = rf::CsvRecord({"REactor_LENG", "A, X"});
    for (double len : {2.0, 5.0, 10.0}) {
        rf::CaseData c = truth;
        c.REactor_LENG = static_cast<float>(len);
        const rf::CaseRun r = rf::RunCaseInFolder(c, (fs::path(dir.str()) / "d").string());
        csv += rf::CsvRecord({rf::GeneralForm(len), rf::GeneralForm(r.outlet.conversion[0])});
    }
    rf::FitData data;
    ASSERT_EQ(rf::ParseFitData(csv, data), "");
    rf::FitOptions o;
    o.scratchDir = (fs::path(dir.str()) / "fit").string();
    rf::CaseData start = Tube(1000, 14000, 1);
    start.Inlet_temp = 350;
    const rf::FitResult r = rf::FitKinetics(start, data, {{Field("RK0(1)"), {}, {}}, {Field("ERK(1)"), {}, {}}}, o);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.undetermined, "RK0(1), ERK(1)") << r.smallestSingularRatio << "\n" << rf::FitReportText(r);
    EXPECT_TRUE(std::isnan(r.stdError[0]));
    EXPECT_NE(rf::FitReportText(r).find("The data do not determine RK0(1), ERK(1)"), std::string::npos);

    // k alone is determined by the same data: with E fixed, k0 comes out exactly.
    start.ERK(1) = 15000;
    const rf::FitResult k = rf::FitKinetics(start, data, {{Field("RK0(1)"), {}, {}}}, o);
    ASSERT_TRUE(k.ok) << k.message;
    EXPECT_EQ(k.undetermined, "");
    EXPECT_NEAR(k.value[0], 2500, 2500 * 1e-3);
}

TEST(FitKinetics, BoundsHoldAndAStartOutsideThemIsRefused) {
    ScratchDir dir;
    const rf::CaseData truth = Tube(0.5f, 0, 1);
    std::string csv = rf::CsvRecord({"REactor_LENG", "A, X"});
    for (double len : {2.0, 5.0, 10.0}) {
        rf::CaseData c = truth;
        c.REactor_LENG = static_cast<float>(len);
        const rf::CaseRun r = rf::RunCaseInFolder(c, (fs::path(dir.str()) / "d").string());
        csv += rf::CsvRecord({rf::GeneralForm(len), rf::GeneralForm(r.outlet.conversion[0])});
    }
    rf::FitData data;
    ASSERT_EQ(rf::ParseFitData(csv, data), "");
    rf::FitOptions o;
    o.scratchDir = (fs::path(dir.str()) / "fit").string();
    // The truth (0.5) lies above the upper bound: the fit ends on the bound, not past it.
    const rf::FitResult r = rf::FitKinetics(Tube(0.1f, 0, 1), data, {{Field("RK0(1)"), 0.01, 0.3}}, o);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_LE(r.value[0], static_cast<double>(0.3f));  // the bound as the case stores it
    EXPECT_GT(r.value[0], 0.29);

    const rf::FitResult outside = rf::FitKinetics(Tube(0.5f, 0, 1), data, {{Field("RK0(1)"), 0.01, 0.3}}, o);
    EXPECT_FALSE(outside.ok);
    EXPECT_NE(outside.message.find("lies outside its bounds"), std::string::npos) << outside.message;
    // A parameter that is also a condition of the data, or more parameters than data.
    const rf::FitResult both = rf::FitKinetics(Tube(0.1f, 0, 1), data, {{Field("REactor_LENG"), {}, {}}}, o);
    EXPECT_NE(both.message.find("is a column of the data file"), std::string::npos) << both.message;
    const rf::FitResult many = rf::FitKinetics(
        Tube(0.1f, 0, 1), data,
        {{Field("RK0(1)"), {}, {}}, {Field("ERK(1)"), {}, {}}, {Field("order(1, 1)"), {}, {}}}, o);
    EXPECT_NE(many.message.find("3 measured values cannot determine 3 parameters"), std::string::npos) << many.message;
}

TEST(FitKinetics, DataFilesThatCannotBeUsedSayWhy) {
    struct Case {
        const char* name;
        std::string csv;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "the data file is empty"},
        {"heading only", "Inlet_temp,\"A, X\"\r\n", "no measured run"},
        {"no measured column", "Inlet_temp,REactor_LENG\r\n300,10\r\n", "no column of the data file is a measured outlet"},
        {"word for a number", "Inlet_temp,\"A, X\"\r\n300,abc\r\n", "line 2, column 'A, X': 'abc' is not a number"},
        {"missing condition", "Inlet_temp,\"A, X\"\r\n,0.5\r\n", "line 2, column 'Inlet_temp': the condition is missing"},
        {"short line", "Inlet_temp,\"A, X\"\r\n300\r\n", "line 2 has 1 fields, the heading 2"},
        {"negative sd", "Inlet_temp,\"A, X\",sd\r\n300,0.5,-1\r\n", "a standard deviation must be above 0"},
        {"zero weight", "Inlet_temp,\"A, X\",weight\r\n300,0.5,0\r\n", "a weight must be above 0"},
        {"both weight and sd", "Inlet_temp,\"A, X\",weight,sd\r\n300,0.5,1,1\r\n", "either a weight or an sd"},
        {"sd of nothing", "Inlet_temp,\"A, X\",\"sd(B, X)\"\r\n300,0.5,1\r\n", "'sd(B, X)' names no measured column"},
        {"twice", "Inlet_temp,inlet_temp,\"A, X\"\r\n300,300,0.5\r\n", "column 'inlet_temp' appears twice"},
        {"unclosed quote", "Inlet_temp,\"A, X\r\n", "never closed"},
    };
    for (const Case& k : cases) {
        rf::FitData data;
        const std::string error = rf::ParseFitData(k.csv, data);
        EXPECT_NE(error.find(k.error), std::string::npos) << k.name << ": " << error;
    }

    // A heading that the case's results do not have names the headings it does have.
    rf::FitData data;
    ASSERT_EQ(rf::ParseFitData("Inlet_temp,\"Z, X\"\r\n300,0.5\r\n", data), "");
    const std::string error = rf::CheckFitData(Tube(1, 0, 1), data);
    EXPECT_NE(error.find("column 'Z, X' names no case field and no results heading of this case"), std::string::npos)
        << error;
    EXPECT_NE(error.find("A, X"), std::string::npos) << error;

    // Per-column standard deviations and empty cells (a value not measured).
    ASSERT_EQ(rf::ParseFitData("Inlet_temp,\"A, X\",\"B,Lbmol/Ft^3\",\"sd(A, X)\"\r\n300,0.5,,0.01\r\n350,,0.2,\r\n", data),
              "");
    EXPECT_EQ(data.Measurements(), 2);
    EXPECT_EQ(data.rows[0].sd[0], 0.01);
    EXPECT_EQ(data.rows[1].sd[1], 1.0);
    EXPECT_FALSE(data.rows[1].values[0].has_value());
}

TEST(FitKinetics, ParametersAreReadWithTheirBounds) {
    struct Case {
        const char* text;
        const char* name;
        std::optional<double> lo, hi;
        const char* error;
    };
    const Case cases[] = {
        {"RK0(1)", "RK0(1)", {}, {}, ""},
        {"ERK(2)=5000:30000", "ERK(2)", 5000.0, 30000.0, ""},
        {"order(1, 1)=0:", "order(1, 1)", 0.0, {}, ""},
        {"ERK(1)=:1e5", "ERK(1)", {}, 1e5, ""},
        {"ERK(1)=5", "", {}, {}, "bounds of ERK(1) are LO:HI"},
        {"ERK(1)=3:1", "", {}, {}, "leave no room"},
        {"ERK(1)=a:1", "", {}, {}, "lower bound of ERK(1) is not a number"},
        {"Nothing(1)", "", {}, {}, "Nothing"},
    };
    for (const Case& k : cases) {
        const rf::FitParameterLookup l = rf::ParseFitParameter(k.text);
        if (*k.error) {
            EXPECT_FALSE(l.parameter) << k.text;
            EXPECT_NE(l.error.find(k.error), std::string::npos) << k.text << ": " << l.error;
            continue;
        }
        ASSERT_TRUE(l.parameter) << k.text << ": " << l.error;
        EXPECT_EQ(l.parameter->field.Name(), k.name);
        EXPECT_EQ(l.parameter->lo, k.lo) << k.text;
        EXPECT_EQ(l.parameter->hi, k.hi) << k.text;
    }
}

}  // namespace

TEST(FitKinetics, PublishedN2O5DecompositionGivesThePublishedActivationEnergy) {
    // Rate constants of the N2O5 decomposition at 0, 20, 40, 60 and 80 C as printed in the
    // NCERT Chemistry textbook for class XII (part I, chapter 4, Chemical Kinetics, the
    // exercise on N2O5), whose worked solution reads Ea = 102.3 kJ/mol off the slope of
    // ln k against 1/T. examples/fit/ turns each k into the conversion of an isothermal
    // batch after a round time, X = 1 - exp(-k t); the least-squares line through ln k
    // against 1/T of the same five points gives 100.7 kJ/mol = 43,331 BTU/lbmol.
    ScratchDir dir;
    const fs::path folder = fs::path(RF_EXAMPLES_DIR) / "fit";
    rf::CaseData c = rftest::ReadExampleCase("fit/n2o5_batch.REC", dir.str());
    rf::FitData data;
    ASSERT_EQ(rf::ParseFitData(rftest::ReadText(folder / "n2o5_measured.csv"), data), "");
    rf::FitOptions o;
    o.scratchDir = (fs::path(dir.str()) / "fit").string();
    const rf::FitResult r = rf::FitKinetics(c, data, {{Field("RK0(1)"), {}, {}}, {Field("ERK(1)"), {}, {}}}, o);
    ASSERT_TRUE(r.ok) << r.message;
    const double published = 102.3 * 429.923;  // kJ/mol to BTU/lbmol
    EXPECT_LT(std::fabs(r.value[1] - published), 2 * r.stdError[1]) << r.value[1] << " +- " << r.stdError[1];
    EXPECT_NEAR(r.value[1], 43331, 0.015 * 43331);
    EXPECT_EQ(r.undetermined, "");
}
