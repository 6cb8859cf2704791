// Fuzz target: the results-file reader behind the grid and the graph.
//
// The text is a results file; the last bytes of the input pick the case that reads it
// (class, type, counts, data type, units, abscissa, plotted variable, ResultRows).  The
// reader, the grid and the graph never crash; they keep Nc as it was, read only whole
// records of finite numbers, and show no NaN or infinity in a cell or a curve.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "case/case_data.h"
#include "case/results_path.h"
#include "run/model_table.h"
#include "numeric/checked.h"
#include "results/results_file.h"
#include "results/results_view.h"

namespace {

// Aborting makes the fuzzer count the input as a crash and keep it for reproduction.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "results file fuzz: %s\n", what);
    std::abort();
}

// Matching is by substring and case-sensitive: only these four spellings are caught.
bool NonFiniteText(const std::string& s) {
    for (const char* bad : {"nan", "NAN", "inf", "INF"})
        if (s.find(bad) != std::string::npos) return true;
    return false;
}

// One scratch folder for the whole fuzzing process.
const std::filesystem::path& ScratchFolder() {
    // mkdtemp fills in the XXXXXX in place and creates the folder; the static makes this happen
    // once, so every input overwrites the same results file there.
    static const std::filesystem::path dir = [] {
        char name[] = "/tmp/rf-results-fuzz-XXXXXX";
        if (!mkdtemp(name)) Fail("cannot make a scratch folder");
        return std::filesystem::path(name);
    }();
    return dir;
}

// One integer in 0..6 picks among all seven lengths, which include zero, a negative, values near
// the float limits and a tiny one.
float PickLength(FuzzedDataProvider& in) {
    static const float kChoices[] = {1.0f, 0.0f, -2.5f, 0.5f, 1e30f, 3.4e38f, 1e-30f};
    return kChoices[in.ConsumeIntegralInRange<int>(0, 6)];
}

// A negative maxRecords skips the record-count check; each record must carry max(n, 0) values and
// as many conversions, so Nc = -2 requires empty records.
void CheckParse(const std::string& text, int n, int maxRecords) {
    const rf::ResultsFileContents r = rf::ParseResultsText(text, n, maxRecords);
    if (!r.opened) Fail("text in memory reported as not opened");
    if (maxRecords >= 0 && static_cast<int>(r.records.size()) > maxRecords) Fail("more records than asked for");
    for (const auto& rec : r.records) {
        if (static_cast<int>(rec.value.size()) != std::max(n, 0) || rec.value.size() != rec.conversion.size())
            Fail("record with the wrong number of species");
        if (!std::isfinite(rec.x) || !std::isfinite(rec.t) || !std::isfinite(rec.p)) Fail("non-finite number read");
        for (std::size_t j = 0; j < rec.value.size(); ++j)
            if (!std::isfinite(rec.value[j]) || !std::isfinite(rec.conversion[j])) Fail("non-finite number read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    static const int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 12, 13};
    // The provider takes these integers from the end of the input and the text at 815 is what
    // remains, so reordering or adding a pick changes how every saved input is read; ranges reach
    // past valid values, such as negative counts and an abscissa of -1.
    c->Phase_R = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(0, 7));
    c->rec_type = static_cast<std::int16_t>(kTypes[in.ConsumeIntegralInRange<int>(0, 8)]);
    c->Nc = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(-2, 50));
    c->NumLiqSpecies = rf::Tagged(in.ConsumeIntegralInRange<int>(-2, 50));
    c->NumGasSpecies = rf::Tagged(in.ConsumeIntegralInRange<int>(-2, 50));
    c->NumPhaseSpecies = rf::Tagged(in.ConsumeIntegralInRange<int>(-2, 50));
    c->DataType = rf::Tagged(in.ConsumeIntegralInRange<int>(0, 3));
    c->EnergyModel = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(-4, 0));
    c->FlowDirection = rf::Tagged(in.ConsumeIntegralInRange<int>(0, 3));
    c->UnitSystem = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(0, 3));
    c->XAxis = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(-1, 3));
    c->PlotVariable = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(-1, 4));
    // ResultRows also serves as the record cap at 817, where -1 means no cap.
    c->ResultRows = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(-1, 300));
    c->GridRowCount = static_cast<std::int16_t>(in.ConsumeIntegralInRange<int>(0, 300));
    c->Dia = PickLength(in);
    c->Reactor_dia = PickLength(in);
    const std::string text = in.ConsumeRemainingBytesAsString();

    CheckParse(text, c->Nc, c->ResultRows);
    CheckParse(text, c->Nc, -1);

    // When the class and type give no tag, "FUZZ" still gives the results file a name.
    const std::string tag = rf::ModelTagFor(c->Phase_R, c->rec_type);
    c->ModelTag = tag.empty() ? "FUZZ" : tag;
    c->ResultsDir = ScratchFolder().string();
    {
        // The stream sits in its own block so it is flushed and closed before the grid opens the
        // file.
        std::ofstream out(rf::ResultsFilePath(*c, c->ModelTag), std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Nc is saved here so each builder can be checked to leave it as it was.
    const std::int16_t nc = c->Nc;
    const rf::GridData g = rf::BuildResultsGrid(*c);
    if (c->Nc != nc) Fail("the grid did not restore Nc");
    for (const auto& row : g.cells)
        for (const auto& cell : row)
            if (NonFiniteText(cell)) Fail("NaN or infinity in a grid cell");
    // The row count is checked against the cells only when rows is positive.
    if (g.recordsRead < 0 || (g.rows > 0 && static_cast<int>(g.cells.size()) != g.rows)) Fail("grid shape");

    const rf::GraphData d = rf::BuildResultsGraph(*c);
    if (c->Nc != nc) Fail("the graph did not restore Nc");
    // Curves and labels are checked only when the graph was drawn; each curve must then have
    // exactly d.points values.
    if (d.drawn) {
        for (double x : d.abscissa)
            if (!std::isfinite(x)) Fail("non-finite abscissa");
        for (const auto& curve : d.curves) {
            if (static_cast<int>(curve.values.size()) != d.points) Fail("curve length differs from points");
            for (double v : curve.values)
                if (!std::isfinite(v)) Fail("non-finite curve value");
        }
        for (const auto& label : d.pointLabels)
            if (NonFiniteText(label)) Fail("NaN or infinity in a point label");
    }
    // Floating-point flags raised by this input are cleared so they do not carry into the next
    // input in the same process.
    rf::ClearFpFlags();
    return 0;
}
