#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "casefile/case_file.h"
#include "model_test_support.h"
#include "models/homogeneous/batch.h"
#include "models/homogeneous/cstr.h"
#include "models/homogeneous/plug_flow.h"
#include "numeric/number_forms.h"

namespace {

using rftest::NewCaseOf;
using rftest::ReadText;
using rftest::ScratchDir;

// The results file as records of texts (3 + 2 Nc items each).
std::vector<std::vector<std::string>> RecordTexts(const std::string& text, int nComp) {
    std::vector<std::string> items;
    std::string item;
    for (char ch : text) {
        if (ch == ',' || ch == '\r' || ch == '\n') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    if (!item.empty()) items.push_back(item);
    const std::size_t width = 3 + 2 * static_cast<std::size_t>(nComp);
    std::vector<std::vector<std::string>> records;
    for (std::size_t at = 0; at + width <= items.size(); at += width)
        records.emplace_back(items.begin() + static_cast<long>(at), items.begin() + static_cast<long>(at + width));
    return records;
}

struct PressureCase {
    const char* name;
    std::function<rf::CaseData(const ScratchDir&)> build;
    std::function<void(rf::CaseData&, rf::Messages&)> run;
};

// With partial-pressure data the gas models write P(1) as the sum of the partial
// pressures of the same record, one sum rounded once to 32 bits.
TEST(PartialPressureSum, PressureOfEachRecordIsTheSumOfItsPartialPressures) {
    const PressureCase cases[] = {
        {"CSTR example",
         [](const ScratchDir& dir) {
             rf::CaseData c;
             rf::SetStartupValues(c);
             rf::ReadCaseText(c, ReadText(std::string(RF_EXAMPLES_DIR) + "/gas_cstr_partial_pressures.REC"));
             c.ResultsDir = dir.str();
             return c;
         },
         [](rf::CaseData& c, rf::Messages& ui) { rf::RunCstrModel(c, ui, rftest::RowOf(c)); }},
        {"batch",
         [](const ScratchDir& dir) {
             rf::CaseData c = NewCaseOf(1, 3);
             c.ResultsDir = dir.str();
             rftest::SetFirstOrderAtoB(c, 7e-5f, 12.3f);
             c.Nc = 3;
             c.FeedConc(2, 0) = 3.1f;
             c.FeedConc(3, 0) = 0.017f;
             c.STIO(1, 2) = 2;
             c.DataType = rf::Tagged(2);
             c.Inlet_temp = 77;
             c.ReactionTime = 10;
             c.H = 20;
             return c;
         },
         [](rf::CaseData& c, rf::Messages& ui) { rf::RunBatchModel(c, ui, rftest::RowOf(c)); }},
        {"plug flow",
         [](const ScratchDir& dir) {
             rf::CaseData c = NewCaseOf(1, 1);
             c.ResultsDir = dir.str();
             rftest::SetFirstOrderAtoB(c, 1e-4f, 10.3f);
             c.Nc = 3;
             c.FeedConc(2, 0) = 4.7f;
             c.FeedConc(3, 0) = 0.013f;
             c.STIO(1, 2) = 2;
             c.DataType = rf::Tagged(2);
             c.Reactor_dia = 0.5f;
             c.REactor_LENG = 20;
             c.rEACTOR_Q = 5;
             c.H = 20;
             return c;
         },
         [](rf::CaseData& c, rf::Messages& ui) { rf::RunPlugFlowModel(c, ui, rftest::RowOf(c)); }},
    };
    for (const auto& pc : cases) {
        SCOPED_TRACE(pc.name);
        ScratchDir dir;
        rf::CaseData c = pc.build(dir);
        rf::RecordingMessages ui;
        pc.run(c, ui);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        const auto records = RecordTexts(ReadText(dir.file(c.ModelTag)), c.Nc);
        ASSERT_GT(records.size(), 5u);
        for (std::size_t n = 1; n < records.size(); ++n) {
            double sum = 0;
            for (int j = 1; j <= c.Nc; ++j) sum += std::stod(records[n][rftest::ValueAt(j)]);
            EXPECT_EQ(records[n][2], rf::FileForm(static_cast<float>(sum))) << "record " << n;
        }
    }
}

}  // namespace
