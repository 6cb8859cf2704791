// The floating-point status flags are process-wide: whatever ran before an engine routine
// (the window toolkit painting a file dialog, a font library, a chart) may have left one
// raised.  Every routine the program and rflow call must do the same work whatever flag
// it finds, and leave none behind.  Each routine runs once from clear flags (the answer)
// and once after each flag was raised just before the call, for every example case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../models/model_test_support.h"
#include "case/menu_state.h"
#include "run/run_dispatch.h"
#include "casefile/case_file.h"
#include "export/gams_export.h"
#include "numeric/fp_entry.h"
#include "results/results_view.h"

namespace {

namespace fs = std::filesystem;
using rftest::ReadText;
using rftest::ScratchDir;

// What a routine did, in a form two runs can be compared by.
struct Outcome {
    std::string result;                 // the work it produced
    std::vector<std::string> messages;  // what it told the person
    int runError = 0;                   // a RunError that left it
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "runError " << o.runError << ", " << o.messages.size() << " messages";
    if (!o.messages.empty()) *os << " (first: \"" << o.messages[0] << "\")";
    *os << ", result of " << o.result.size() << " characters";
}

// Everything one call needs: the example, a scratch folder, the case loaded from clear
// flags, and the message recorder.
struct Fixture {
    std::string example;
    ScratchDir dir;
    std::unique_ptr<rf::CaseData> c;
    rf::MenuState menus = rf::InitialMenuState();
    rf::RecordingMessages ui;
    int raised = 0;  // the flags raised before the call
    // What the routine returned.
    std::string text;
    rf::RunOutcome run;
    rf::GridData grid;
    std::vector<rf::GraphData> graphs;

    explicit Fixture(std::string path) : example(std::move(path)), c(std::make_unique<rf::CaseData>()) {
        rf::SetStartupValues(*c);
        c->ResultsDir = dir.str();
    }
    void Load() {
        c->CaseFilePath = example;
        rf::Read_Data(*c);
        c->ResultsDir = dir.str();
    }
    void LoadAndRun() {
        Load();
        rf::Reaction1_SetUP(*c, menus);
        rf::RunModel(*c, ui);
        ui.entries.clear();
    }
};

std::string Numbers(const std::vector<double>& v) {
    std::string s;
    char buf[40];
    for (double x : v) {
        std::snprintf(buf, sizeof buf, "%.17g,", x);
        s += buf;
    }
    return s;
}

std::string MenuText(const rf::MenuState& m) {
    std::string s = m.variableCaption + (m.typeMenuVisible ? "|shown|" : "|hidden|");
    for (int k = 1; k <= 6; ++k) s += m.reactionChecked[k] ? "R" : "r";
    for (const auto& e : m.typeEntries)
        s += "|" + e.caption + (e.visible ? "v" : "-") + (e.enabled ? "e" : "-") + (e.checked ? "c" : "-");
    return s;
}

// An engine routine the program calls: `prepare` sets the fixture up from clear flags,
// `call` is the routine itself (called right after a flag is raised; it keeps what the
// routine returns in the fixture), and `collect` turns the work into text afterwards.
struct EntryPoint {
    const char* name;
    std::function<void(Fixture&)> prepare;
    std::function<void(Fixture&)> call;
    std::function<std::string(Fixture&)> collect;
};

void PrintTo(const EntryPoint& e, std::ostream* os) { *os << e.name; }

std::string CaseText(Fixture& f) { return rf::CaseFileText(*f.c); }
std::string Text(Fixture& f) { return f.text; }
std::string Menus(Fixture& f) { return MenuText(f.menus) + rf::CaseFileText(*f.c); }

const std::vector<EntryPoint>& EntryPoints() {
    static const std::vector<EntryPoint> kEntries = {
        {"Read_Data", [](Fixture&) {}, [](Fixture& f) { f.Load(); }, CaseText},
        {"ReadCaseText", [](Fixture& f) { f.text = ReadText(f.example); },
         [](Fixture& f) { rf::ReadCaseText(*f.c, f.text); }, CaseText},
        {"CaseFileText", [](Fixture& f) { f.Load(); }, [](Fixture& f) { f.text = rf::CaseFileText(*f.c); }, Text},
        {"Write_Data",
         [](Fixture& f) {
             f.Load();
             f.c->CaseFilePath = f.dir.file("saved.REC").string();
         },
         [](Fixture& f) { rf::Write_Data(*f.c, f.ui); },
         [](Fixture& f) { return ReadText(f.c->CaseFilePath); }},
        {"RunModel",
         [](Fixture& f) {
             f.Load();
             rf::Reaction1_SetUP(*f.c, f.menus);
         },
         [](Fixture& f) { f.run = rf::RunModel(*f.c, f.ui); },
         [](Fixture& f) {
             return std::to_string(f.run.hadModel) + "|" + std::to_string(f.run.runError) + "|" +
                    std::to_string(f.c->ResultRows) + "|" + std::to_string(f.c->RunAborted) + "|" +
                    ReadText(f.dir.file(f.c->ModelTag));
         }},
        {"BuildResultsGrid", [](Fixture& f) { f.LoadAndRun(); }, [](Fixture& f) { f.grid = rf::BuildResultsGrid(*f.c); },
         [](Fixture& f) {
             std::string s = f.grid.message + "|" + std::to_string(f.grid.runError) + "|";
             for (const auto& row : f.grid.cells)
                 for (const auto& cell : row) s += cell + ";";
             return s;
         }},
        {"BuildResultsGraph", [](Fixture& f) { f.LoadAndRun(); },
         [](Fixture& f) {
             // Every plotted variable, the chart painting between them.
             for (int variable = 0; variable <= 3; ++variable) {
                 f.c->PlotVariable = static_cast<std::int16_t>(variable);
                 if (variable > 0 && f.raised != 0) std::feraiseexcept(f.raised);
                 f.graphs.push_back(rf::BuildResultsGraph(*f.c));
             }
         },
         [](Fixture& f) {
             std::string s;
             for (const rf::GraphData& g : f.graphs) {
                 s += g.message + "|" + std::to_string(g.runError) + "|" + g.leftTitle + "|" + g.bottomTitle + "|" +
                      Numbers(g.abscissa);
                 for (const auto& label : g.pointLabels) s += label + ";";
                 for (const auto& curve : g.curves) s += curve.legend + ":" + Numbers(curve.values);
             }
             return s;
         }},
        {"GamsModelText", [](Fixture& f) { f.Load(); }, [](Fixture& f) { f.text = rf::GamsModelText(*f.c); }, Text},
        {"WriteGamsModel", [](Fixture& f) { f.Load(); },
         [](Fixture& f) { rf::WriteGamsModel(*f.c, f.dir.file("model.TXT").string()); },
         [](Fixture& f) { return ReadText(f.dir.file("model.TXT")); }},
        {"Reaction1_SetUP", [](Fixture& f) { f.Load(); }, [](Fixture& f) { rf::Reaction1_SetUP(*f.c, f.menus); },
         Menus},
        {"SelectReactionClass", [](Fixture& f) { f.Load(); },
         [](Fixture& f) { rf::SelectReactionClass(*f.c, f.menus, f.c->Phase_R); }, Menus},
        {"SelectReactorType", [](Fixture& f) { f.Load(); },
         [](Fixture& f) { rf::SelectReactorType(*f.c, f.menus, rf::TypeEntry::T2); }, Menus},
        {"SelectMode", [](Fixture& f) { f.Load(); }, [](Fixture& f) { rf::SelectMode(*f.c, f.menus, 2); }, Menus},
    };
    return kEntries;
}

std::vector<std::string> Examples() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(RF_EXAMPLES_DIR))
        if (e.path().extension() == ".REC" || e.path().extension() == ".rec") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct Flag {
    int bits;
    const char* name;
};
const Flag kFlags[] = {{FE_INVALID, "FE_INVALID"},     {FE_DIVBYZERO, "FE_DIVBYZERO"},
                       {FE_OVERFLOW, "FE_OVERFLOW"},   {FE_UNDERFLOW, "FE_UNDERFLOW"},
                       {FE_INEXACT, "FE_INEXACT"},     {FE_ALL_EXCEPT, "all flags"}};

// One call of the entry point on a fresh fixture, with `raised` raised just before it.
Outcome CallWith(const EntryPoint& entry, const std::string& example, int raised, int* flagsLeft) {
    Fixture f(example);
    std::feclearexcept(FE_ALL_EXCEPT);
    entry.prepare(f);
    f.ui.entries.clear();
    std::feclearexcept(FE_ALL_EXCEPT);
    f.raised = raised;
    if (raised != 0) std::feraiseexcept(raised);
    Outcome o;
    try {
        entry.call(f);
    } catch (const rf::RunError& e) {
        o.runError = e.number();
    }
    *flagsLeft = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (o.runError == 0) o.result = entry.collect(f);
    o.messages = f.ui.Texts();
    return o;
}

class EntryPointFlags : public ::testing::TestWithParam<EntryPoint> {};

TEST_P(EntryPointFlags, DoesTheSameWorkWhateverFlagItFinds) {
    const EntryPoint& entry = GetParam();
    const auto examples = Examples();
    ASSERT_FALSE(examples.empty());
    for (const std::string& example : examples) {
        SCOPED_TRACE(fs::path(example).filename().string());
        int left = 0;
        const Outcome answer = CallWith(entry, example, 0, &left);
        // The examples open, run and show cleanly.
        ASSERT_EQ(answer.runError, 0);
        ASSERT_TRUE(answer.messages.empty()) << answer.messages[0];
        ASSERT_FALSE(answer.result.empty());
        for (const Flag& flag : kFlags) {
            SCOPED_TRACE(flag.name);
            EXPECT_EQ(CallWith(entry, example, flag.bits, &left), answer);
            EXPECT_EQ(left, 0) << "a flag was left behind for the next routine";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, EntryPointFlags, ::testing::ValuesIn(EntryPoints()),
                         [](const auto& info) { return std::string(info.param.name); });

// Something outside the engine (a message box) that runs in the middle of a routine must
// neither give the routine a flag nor take its own flags away.
TEST(KeptFpFlags, GivesTheRoutineItsOwnFlagsBack) {
    const int kinds[] = {0, FE_DIVBYZERO, FE_INVALID | FE_OVERFLOW};
    for (int own : kinds) {
        std::feclearexcept(FE_ALL_EXCEPT);
        if (own != 0) std::feraiseexcept(own);
        {
            const rf::KeptFpFlags kept;
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(FE_INVALID | FE_INEXACT);  // the toolkit painting
        }
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), own);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
