// Timing of the catalytic reactor models on the example cases, results file included.
//   cmake --preset bench && cmake --build build-bench -j2 && build-bench/bin/rf_bench
// Each model runs its example case with H = 50 and at scale; every iteration starts from
// the case as read (a run keeps computed effectiveness factors and bubble sizes in it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "case/case_data.h"
#include "case/messages.h"
#include "casefile/case_file.h"
#include "run/model_table.h"

namespace {

std::filesystem::path CatalyticScratchFolder() {
    static const std::filesystem::path dir = [] {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("rf_cat_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

rf::CaseData ExampleCase(const std::string& name, float h) {
    rf::CaseData c;
    rf::SetStartupValues(c);
    c.CaseFilePath = std::string(RF_EXAMPLES_DIR) + "/" + name;
    rf::Read_Data(c);
    c.ResultsDir = CatalyticScratchFolder().string();
    c.H = h;
    return c;
}

void RunCatalyticBench(benchmark::State& state, const char* example) {
    const rf::CaseData pristine = ExampleCase(example, static_cast<float>(state.range(0)));
    const rf::ModelRow& row = rf::ModelRowFor(pristine);
    rf::RecordingMessages ui;
    rf::CaseData c = pristine;
    for (auto _ : state) {
        state.PauseTiming();
        c = pristine;
        state.ResumeTiming();
        row.run(c, ui, row);
        benchmark::DoNotOptimize(c.ResultRows);
    }
    state.counters["rows"] = c.ResultRows;
    state.counters["messages"] = static_cast<double>(ui.entries.size()) / static_cast<double>(state.iterations());
}

#define RF_CATALYTIC_BENCH(name, example, scale) \
    BENCHMARK_CAPTURE(RunCatalyticBench, name, example)->Arg(50)->Arg(scale)->Unit(benchmark::kMillisecond)

RF_CATALYTIC_BENCH(gas_fixed_bed, "gas_fixed_bed_pressure_drop.REC", 5000);
RF_CATALYTIC_BENCH(liquid_fixed_bed, "liquid_fixed_bed_adiabatic.REC", 5000);
RF_CATALYTIC_BENCH(sulfuric_acid_converter, "sulfuric_acid_converter.REC", 5000);
RF_CATALYTIC_BENCH(gas_fluidized_bed, "gas_fluidized_bed.REC", 5000);
RF_CATALYTIC_BENCH(liquid_fluidized_bed, "liquid_fluidized_bed.REC", 5000);
RF_CATALYTIC_BENCH(alkylation, "alkylation.REC", 2000);

}  // namespace
