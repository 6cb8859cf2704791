// Sensitivity coefficients against a case whose derivative is known in closed form:
// isothermal first-order A -> B in a liquid tube.  The exact outlet is C = C0 exp(-k tau),
// so d ln C / d ln k = d ln C / d ln L = -k tau and d ln C / d ln Q = +k tau.  The model
// marches H explicit Euler steps, C = C0 (1 - k tau / H)^H, whose own derivative is
// -k tau / (1 - k tau / H): the central difference must find that (to the file's seven
// digits) and come within the march's error k tau / H of the exact one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "casefile/case_file.h"
#include "study/sensitivity.h"
#include "../models/model_test_support.h"

namespace {

using rftest::ScratchDir;

constexpr double kRate = 0.5;     // 1/min
constexpr float kSteps = 1000;    // H
// Space time of the tube: (3.14 / 4) ft2 times 10 ft over 10 GPM / 7.481 gal/ft3, min.
const double kTau = 10 * 3.14 / 4 / (10 / 7.481);

rf::CaseData LiquidTube() {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, static_cast<float>(kRate), 1.0f);
    c.Inlet_temp = 77;
    c.Inlet_press = 14.7f;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = kSteps;
    return c;
}

rf::SensitivityRequest Request(std::initializer_list<const char*> params, std::vector<std::string> of = {}) {
    rf::SensitivityRequest r;
    for (const char* p : params) {
        const rf::CaseFieldLookup f = rf::FindCaseField(p);
        EXPECT_TRUE(f.field) << p;
        if (f.field) r.parameters.push_back(*f.field);
    }
    r.quantities = std::move(of);
    return r;
}

const rf::SensitivityLine& Line(const rf::SensitivityReport& r, const std::string& param, const std::string& q) {
    for (const rf::SensitivityLine& l : r.lines)
        if (l.parameter == param && l.quantity == q) return l;
    ADD_FAILURE() << "no line " << param << " / " << q;
    return r.lines.front();
}

TEST(Sensitivity, FirstOrderTubeMatchesTheClosedForm) {
    struct Expect {
        const char* param;
        double sign;  // d ln C / d ln p = sign * k tau
    };
    const Expect cases[] = {{"RK0(1)", -1}, {"REactor_LENG", -1}, {"rEACTOR_Q", +1}};
    ScratchDir dir;
    const rf::SensitivityReport r =
        rf::EstimateSensitivities(LiquidTube(), Request({"RK0(1)", "REactor_LENG", "rEACTOR_Q"}), dir.str());
    ASSERT_TRUE(r.ok) << r.message;
    const double kTau_ = kRate * kTau;
    const double march = kTau_ / (1 - kTau_ / kSteps);
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.param);
        const rf::SensitivityLine& a = Line(r, rf::FindCaseField(e.param).field->Name(), "A,Lbmol/Ft^3");
        ASSERT_TRUE(a.coefficient && a.halfStep && a.error) << a.note;
        EXPECT_NEAR(*a.coefficient, e.sign * march, 2e-3 * march);
        EXPECT_NEAR(*a.coefficient, e.sign * kTau_, 1.5 * kTau_ * kTau_ / kSteps);
        // The error estimate covers the distance to the march's own derivative.
        EXPECT_LE(std::fabs(*a.halfStep - e.sign * march), std::max(*a.error, 1e-3 * march));
        // The conversion X = 1 - C/C0: d ln X = -(C / X) d ln C.
        const rf::SensitivityLine& x = Line(r, a.parameter, "A, X");
        ASSERT_TRUE(x.coefficient) << x.note;
        const double c = a.outlet, conversion = x.outlet;
        EXPECT_NEAR(conversion, 1 - c, 1e-6);
        EXPECT_NEAR(*x.coefficient, -c / conversion * e.sign * march, 2e-3 * march * c / conversion);
        // Isothermal: the temperature does not move.
        const rf::SensitivityLine& t = Line(r, a.parameter, "T, F");
        ASSERT_TRUE(t.coefficient);
        EXPECT_EQ(*t.coefficient, 0.0);
    }
}

TEST(Sensitivity, ZerosHaveNoLogDerivativeAndSaySo) {
    ScratchDir dir;
    // ERK(1) = 0: no activation energy.  Component B enters at 0, so its conversion is 0.
    const rf::SensitivityReport r =
        rf::EstimateSensitivities(LiquidTube(), Request({"ERK(1)", "RK0(1)"}, {"A,Lbmol/Ft^3", "B, X"}), dir.str());
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.lines.size(), 4u);
    for (const rf::SensitivityLine& l : r.lines) {
        SCOPED_TRACE(l.parameter + " / " + l.quantity);
        if (l.parameter == "ERK(1)") {
            EXPECT_FALSE(l.coefficient);
            EXPECT_EQ(l.note, "the parameter is 0: no log derivative");
        } else if (l.outlet == 0) {
            EXPECT_FALSE(l.coefficient);
            EXPECT_EQ(l.note, "the outlet is 0: no log derivative");
        } else {
            EXPECT_TRUE(l.coefficient) << l.note;
        }
        for (const std::optional<double>& v : {l.coefficient, l.halfStep, l.error})
            if (v) EXPECT_TRUE(std::isfinite(*v));
    }
    EXPECT_EQ(Line(r, "RK0(1)", "B, X").outlet, 0.0) << "the fixture no longer has an outlet at 0";
}

TEST(Sensitivity, RequestsThatCannotBeAnsweredSayWhy) {
    struct Bad {
        const char* what;
        std::function<void(rf::CaseData&, rf::SensitivityRequest&)> spoil;
        const char* messagePart;
    };
    const Bad cases[] = {
        {"unknown column", [](rf::CaseData&, rf::SensitivityRequest& q) { q.quantities = {"Q, X"}; },
         "no outlet column 'Q, X'; the columns are 'Length, Ft', 'T, F'"},
        {"no parameter", [](rf::CaseData&, rf::SensitivityRequest& q) { q.parameters.clear(); }, "no parameter given"},
        {"the case does not run", [](rf::CaseData& c, rf::SensitivityRequest&) { c.H = 0; }, "the run ended 'run error'"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.what);
        ScratchDir dir;
        rf::CaseData c = LiquidTube();
        rf::SensitivityRequest q = Request({"RK0(1)"});
        b.spoil(c, q);
        const rf::SensitivityReport r = rf::EstimateSensitivities(c, q, dir.str());
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(b.messagePart), std::string::npos) << r.message;
        EXPECT_TRUE(r.lines.empty());
    }
}

TEST(Sensitivity, AWholeNumberFieldThatTheStepCannotMoveSaysSo) {
    ScratchDir dir;
    const rf::SensitivityReport r = rf::EstimateSensitivities(LiquidTube(), Request({"Nc"}, {"A, X"}), dir.str());
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FALSE(r.lines[0].coefficient);
    EXPECT_NE(r.lines[0].note.find("does not change"), std::string::npos) << r.lines[0].note;
}

TEST(Sensitivity, TheCaseIsNeverChangedAndTheScratchFolderIsLeftEmpty) {
    ScratchDir dir;
    const rf::CaseData c = LiquidTube();
    const std::string before = rf::CaseFileText(c);
    const rf::SensitivityReport r = rf::EstimateSensitivities(c, Request({"RK0(1)"}), dir.str());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(rf::CaseFileText(c), before);
    EXPECT_TRUE(std::filesystem::is_empty(dir.str()));
}

TEST(Sensitivity, SortingPutsTheLargestMagnitudeFirstAndLinesWithoutACoefficientLast) {
    auto line = [](const char* q, std::optional<double> s) {
        rf::SensitivityLine l;
        l.quantity = q;
        l.coefficient = s;
        return l;
    };
    const auto sorted = rf::SortedByMagnitude(
        {line("a", 0.5), line("none1", std::nullopt), line("b", -3), line("c", 1), line("none2", std::nullopt)});
    std::vector<std::string> order;
    for (const auto& l : sorted) order.push_back(l.quantity);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "none1", "none2"}));
}

TEST(Sensitivity, CsvAndJsonCarryEveryLine) {
    ScratchDir dir;
    const rf::SensitivityReport r =
        rf::EstimateSensitivities(LiquidTube(), Request({"ERK(1)", "RK0(1)"}, {"A,Lbmol/Ft^3"}), dir.str());
    ASSERT_TRUE(r.ok);
    const std::string csv = rf::SensitivityCsv(r);
    EXPECT_EQ(csv.rfind("parameter,value,quantity,outlet,coefficient,half_step,error,note\r\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("ERK(1),0,\"A,Lbmol/Ft^3\","), std::string::npos) << csv;
    EXPECT_NE(csv.find(",,,,the parameter is 0: no log derivative\r\n"), std::string::npos) << csv;
    const std::string json = rf::SensitivityJson(r);
    EXPECT_NE(json.find("\"coefficient\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"parameter\": \"RK0(1)\""), std::string::npos) << json;
}

}  // namespace
