// Timing of the three-phase reactor models (trickle bed, slurry CSTR, semi-batch slurry),
// results file included, on the example cases at H = 50 and at scale.
//   cmake --preset bench && cmake --build build-bench -j2 && build-bench/bin/rf_bench --benchmark_filter=three
// At scale H = 30,000: the record count is a 16-bit field, so a run stays below 32,767
// records.  The counter "rows" shows how many records a run wrote.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "run/model_table.h"

namespace {

std::filesystem::path ScratchFolder() {
    static const std::filesystem::path dir = [] {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("rf_bench_threephase_" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

std::unique_ptr<rf::CaseData> ExampleCase(const std::string& name, float h) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    std::ifstream in(std::filesystem::path(RF_EXAMPLES_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    rf::ReadCaseText(*c, text.str());
    c->ResultsDir = ScratchFolder().string();
    c->H = h;
    return c;
}

void RunExampleBench(benchmark::State& state, const char* example) {
    auto c = ExampleCase(example, static_cast<float>(state.range(0)));
    const rf::ModelRow& row = rf::ModelRowFor(*c);
    rf::RecordingMessages ui;
    for (auto _ : state) {
        c->RunAborted = 0;
        rf::Guarded(ui, [&] { row.run(*c, ui, row); });  // these models have no trap of their own
        benchmark::DoNotOptimize(c->ResultRows);
    }
    state.counters["rows"] = c->ResultRows;
    state.counters["messages"] = static_cast<double>(ui.entries.size()) / static_cast<double>(state.iterations());
}

#define RF_THREE_PHASE_BENCH(name, example) \
    BENCHMARK_CAPTURE(RunExampleBench, name, example)->Arg(50)->Arg(30000)->Unit(benchmark::kMillisecond)

RF_THREE_PHASE_BENCH(threephase_trickle_bed, "trickle_bed_hydrotreater.REC");
// The dispersion march goes node to node; with steps finer than 2 Dax / uL (about 4 cm in
// this bed) it grows without bound, so this case is timed at its own scale only.
BENCHMARK_CAPTURE(RunExampleBench, threephase_trickle_bed_dispersion, "trickle_bed_dispersion.REC")
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);
RF_THREE_PHASE_BENCH(threephase_slurry_cstr, "slurry_cstr_hydrogenation.REC");
RF_THREE_PHASE_BENCH(threephase_slurry_cstr_jacketed, "slurry_cstr_hydrogenation_jacketed.REC");
RF_THREE_PHASE_BENCH(threephase_semi_batch_slurry, "semi_batch_slurry_hydrogenation.REC");

}  // namespace
