// The report of a case: what it names and the outlet values of the last run, read from
// the results file; the case is left as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "casefile/case_file.h"
#include "run/run_dispatch.h"
#include "study/case_report.h"
#include "../models/model_test_support.h"

namespace {

using rftest::ScratchDir;

std::string Value(const std::vector<rf::ReportLine>& lines, const std::string& label) {
    for (const rf::ReportLine& l : lines)
        if (l.label == label) return l.value;
    ADD_FAILURE() << "no line " << label;
    return "";
}

std::string Seven(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", v);
    return buf;
}

rf::CaseData LiquidTube(const ScratchDir& dir) {
    rf::CaseData c = rftest::NewCaseOf(2, 1);
    rftest::SetFirstOrderAtoB(c, 0.5f, 1.0f);
    c.ComponentName(1) = "ethanol";
    c.Reactor_dia = 1.5f;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 40;
    c.ResultsDir = dir.str();
    c.CaseFilePath = (std::filesystem::path(dir.str()) / "ESTER.REC").string();
    return c;
}

TEST(CaseReport, NamesTheCaseAndItsReactorAndGivesTheOutletOfTheLastRun) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    rf::RecordingMessages ui;
    ASSERT_EQ(rf::RunModel(c, ui).runError, 0);
    const std::string before = rf::CaseFileText(c);
    const rf::CaseData copy = c;

    const rf::CaseReport r = rf::BuildCaseReport(c);
    EXPECT_EQ(r.caseName, "ESTER.REC");
    EXPECT_EQ(r.reactionClass, "Liquid Homogeneous");
    EXPECT_EQ(r.reactorType, "Plug Flow");
    EXPECT_EQ(r.modelTag, "PFR_LIQ");
    EXPECT_EQ(Value(r.inputs, "Energy balance"), "ISOTHERMAL");
    EXPECT_EQ(Value(r.inputs, "Feed flow"), "10 GPM");
    EXPECT_EQ(Value(r.inputs, "Reactor length"), "10 ft");
    EXPECT_EQ(Value(r.inputs, "Reactor diameter"), "1.5 ft");
    EXPECT_EQ(Value(r.inputs, "Steps (H)"), "40");
    EXPECT_EQ(Value(r.inputs, "Feed A (ethanol)"), "1 lbmol/ft3");
    EXPECT_EQ(Value(r.inputs, "Reaction 1: k0 (1/min), E"), "0.5, 0 BTU/lbmol");
    // A fixed bed reads the same k0 per hour, and the report says so.
    rf::CaseData bed = c;
    bed.Phase_R = 4;
    bed.rec_type = 1;
    EXPECT_EQ(Value(rf::BuildCaseReport(bed).inputs, "Reaction 1: k0 (1/hr), E"), "0.5, 0 BTU/lbmol");

    // The outlet is the last record of the results file.
    const auto records = rftest::ReadRecords(std::filesystem::path(dir.str()) / "PFR_LIQ", 2);
    ASSERT_EQ(records.size(), 41u);
    const auto& last = records.back();
    EXPECT_TRUE(r.outletNote.empty());
    EXPECT_EQ(Value(r.outlet, "Length, Ft"), Seven(last[0]));
    EXPECT_EQ(Value(r.outlet, "A,Lbmol/Ft^3"), Seven(last[3]));
    EXPECT_EQ(Value(r.outlet, "A, X"), Seven(last[4]));
    EXPECT_EQ(Value(r.outlet, "B,Lbmol/Ft^3"), Seven(last[5]));

    EXPECT_EQ(rf::CaseFileText(c), before);
    EXPECT_EQ(c.GridRowCount, copy.GridRowCount);
    EXPECT_EQ(c.ModelTag, copy.ModelTag);
}

TEST(CaseReport, WithoutResultsTheReportSaysSo) {
    ScratchDir dir;
    rf::CaseData c = LiquidTube(dir);
    c.CaseFilePath.clear();
    c.Nc = 14;
    c.NR = 8;
    const rf::CaseReport r = rf::BuildCaseReport(c);
    EXPECT_EQ(r.caseName, "(new case, not saved)");
    EXPECT_TRUE(r.outlet.empty());
    EXPECT_FALSE(r.outletNote.empty());
    // Long lists are cut with a line that says how many more there are.
    EXPECT_EQ(Value(r.inputs, "Feed"), "and 2 more components");
    EXPECT_EQ(Value(r.inputs, "Reactions"), "and 2 more");
}

TEST(CaseReport, EachReactorShowsItsOwnSizeData) {
    struct Case {
        int phaseR, recType;
        const char* label;
        const char* value;
    };
    const Case cases[] = {
        {1, 2, "Reactor volume", "250 gal"},
        {2, 3, "Reaction time", "45 min"},
        {1, 1, "Feed flow", "10 SCFM"},
    };
    for (const Case& k : cases) {
        ScratchDir dir;
        rf::CaseData c = LiquidTube(dir);
        c.Phase_R = static_cast<std::int16_t>(k.phaseR);
        c.rec_type = static_cast<std::int16_t>(k.recType);
        c.ReactorVolume = 250;
        c.ReactionTime = 45;
        EXPECT_EQ(Value(rf::BuildCaseReport(c).inputs, k.label), k.value) << k.phaseR << "/" << k.recType;
    }
}

}  // namespace
