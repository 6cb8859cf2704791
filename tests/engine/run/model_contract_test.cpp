// The contract every built row of the model table keeps, checked on the example cases of
// its class and type: the run is clean, the results file named by the row's tag exists,
// its records are laid out in the row's record form and there are as many as ResultRows
// says (plus the uncounted inlet record where the form has one), and the results grid reads
// the file back with nothing to complain about.  A row whose routine is filled in without an
// example case fails here: add one to examples/.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/results_path.h"
#include "example_cases.h"
#include "results/results_file.h"
#include "results/results_layout.h"
#include "results/results_view.h"
#include "run/model_table.h"
#include "run/run_dispatch.h"

namespace {

std::vector<const rf::ModelRow*> BuiltRows() {
    std::vector<const rf::ModelRow*> rows;
    for (const rf::ModelRow& row : rf::ModelTable())
        if (row.HasModel()) rows.push_back(&row);
    return rows;
}

// Numbers on the first line of the file.
int LeadingLineItems(const std::string& text) {
    const std::string line = text.substr(0, text.find("\r\n"));
    if (line.empty()) return 0;
    int items = 1;
    for (char ch : line) items += ch == ',';
    return items;
}

class ModelContract : public ::testing::TestWithParam<const rf::ModelRow*> {};

TEST_P(ModelContract, ExampleCasesRunCleanlyAndTheViewsReadTheirResults) {
    const rf::ModelRow& row = *GetParam();
    int examples = 0;
    for (const rftest::ExampleCase& example : rftest::ExampleCases()) {
        rftest::ScratchDir dir;
        rf::CaseData c = rftest::LoadExample(example.file, dir.str());
        if (&rf::ModelRowFor(c) != &row) continue;
        ++examples;
        SCOPED_TRACE(example.file.string());

        rf::RecordingMessages ui;
        const rf::RunOutcome outcome = rf::RunModel(c, ui);
        EXPECT_TRUE(outcome.hadModel);
        EXPECT_TRUE(outcome.events.empty()) << "an example runs without a message: " << ui.Texts().front();
        EXPECT_TRUE(outcome.DrawsGraph());
        EXPECT_EQ(c.ModelTag, row.tag);

        const std::string path = rf::ResultsFilePath(c, row.tag);
        const std::string text = rftest::ReadText(path);
        ASSERT_FALSE(text.empty()) << "no results file " << path;
        const int species = rf::DisplaySpeciesCount(c);
        ASSERT_GE(species, 1);
        const rf::ResultsFileContents file = rf::ReadResultsFile(path, species);
        EXPECT_FALSE(file.truncated);
        EXPECT_FALSE(file.damaged);
        const int records = c.ResultRows + row.UncountedRecords();
        EXPECT_EQ(static_cast<int>(file.records.size()), records) << "ResultRows " << c.ResultRows;
        EXPECT_EQ(LeadingLineItems(text), row.records == rf::RecordForm::FirstPairLine ? 5 : 3)
            << "X, T(1), P(1) on a line of their own or with the first pair, as the row says";

        const rf::GridData grid = rf::BuildResultsGrid(c);
        EXPECT_EQ(grid.message, "");
        EXPECT_EQ(grid.runError, 0);
        EXPECT_EQ(grid.recordsRead, records);
        EXPECT_EQ(grid.resultsFile, path);
    }
    EXPECT_GE(examples, 1) << "no example case for class " << row.phaseR << ", type " << row.recType << " ("
                           << row.tag << "): add one to examples/";
}

INSTANTIATE_TEST_SUITE_P(BuiltRows, ModelContract, ::testing::ValuesIn(BuiltRows()),
                         [](const auto& info) { return rftest::TestNameOf(info.param->tag); });

}  // namespace
