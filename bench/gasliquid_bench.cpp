// Timing of the gas-liquid models, results file included.
//   cmake --preset bench && cmake --build build-bench -j2 && build-bench/bin/rf_bench --benchmark_filter=gas_liquid
// Each model at H = 50 and at scale.  The countercurrent column is timed with the dense
// Gauss-Jordan over all H x N unknowns and with the block-banded elimination (the default):
// whole solves at H = 50 and 200, and at H = 1000 the banded whole solve beside one Newton
// pass of each (a dense whole solve there takes many times longer: the elimination is cubic
// in the 3000 unknowns).  The column with an energy balance stops at H = 1000 with error 11:
// its starting liquid profile (0.858 per node from the top) falls below the 32-bit range, so
// the sum of the mole fractions is 0.  Counters: "rows" the records written, "passes" the
// Newton passes of the countercurrent solve, "fault" the run-time error that ended a run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "case/case_data.h"
#include "case/messages.h"
#include "models/gasliquid/gas_liquid_cstr.h"
#include "models/gasliquid/packed_column.h"
#include "numeric/run_error.h"
#include "run/model_table.h"

namespace {

std::filesystem::path ScratchFolder() {
    static const std::filesystem::path dir = [] {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("rf_bench_gl_" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

std::unique_ptr<rf::CaseData> Fresh(int recType, float h) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::NewCase(*c);
    c->Phase_R = 5;
    c->rec_type = static_cast<std::int16_t>(recType);
    c->ResultsDir = ScratchFolder().string();
    c->DataType = rf::Tagged(1);
    c->EnergyModel = rf::kIsothermal;
    c->FlowModel = 1;
    c->Inlet_temp = 77;
    c->Inlet_press = 14.7f;
    c->rHO_l_ave = 62.4f;
    c->H = h;
    for (int j = 1; j <= 12; ++j) c->PhaseCode(j).clear();
    return c;
}

// CO2 absorbed into 1 M caustic soda in a series of agitated tanks (fast regime).
std::unique_ptr<rf::CaseData> CausticTank(float h) {
    auto c = Fresh(1, h);
    c->Nc = 3;
    c->NR = 1;
    c->PhaseCode(1) = "V";
    c->PhaseCode(2) = "L";
    c->PhaseCode(3) = "L";
    c->STIO(1, 1) = -1;
    c->STIO(1, 2) = -2;
    c->STIO(1, 3) = 1;
    c->order(1, 1) = c->order(1, 2) = 1;
    c->Lm_R(1) = -1;
    c->RK0(1) = 5.8e8f;
    c->MolDiff(1) = 7.4e-5f;
    c->MolDiff(2) = 1.1e-4f;
    c->HenryConst(1) = 6920;
    c->FeedConc(1, 0) = 1e-8f;
    c->FeedConc(2, 0) = 0.0624f;
    c->FeedConc(3, 0) = 0.002f;
    c->FeedConc(1, 1) = 2;
    c->MassTransCoeff(1) = 1.2f;
    c->InterfacialArea = rf::Tagged(5.0);
    c->ReactorVolume = 20;
    c->Reactor_dia = 3;
    c->GasFlowRate = 2000;
    c->LiquidFlowRate = rf::Tagged(40.0);
    return c;
}

// SO2 absorbed from air into water in a packed column; cocurrent or countercurrent.
std::unique_ptr<rf::CaseData> Scrubber(int direction, bool energy, float h) {
    auto c = Fresh(2, h);
    c->FlowDirection = rf::Tagged(direction);
    c->EnergyModel = energy ? rf::kNonIsothermal : rf::kIsothermal;
    c->Nc = 2;
    c->NR = 0;
    c->PhaseCode(1) = "V";
    c->PhaseCode(2) = "L";
    c->MolWeight(1) = 64.07f;
    c->MolWeight(2) = 18.02f;
    c->CpCoeff(1, 1) = 64.07f;
    c->CpCoeff(2, 1) = 18.02f;
    c->HenryConst(1) = 190;
    c->MolDiff(1) = 6.8e-5f;
    c->FeedConc(1, 0) = 0;
    c->FeedConc(2, 0) = 3.44f;
    c->FeedConc(1, 1) = 0.735f;
    c->MassTransCoeff(1) = 1;
    c->KgCoeff(1) = 0.5f;
    c->InterfacialArea = rf::Tagged(30.0);
    c->Reactor_dia = 1.5f;
    c->REactor_LENG = 15;
    c->GasFlowRate = 4000;
    c->LiquidFlowRate = rf::Tagged(150.0);
    c->UCoeff = 5;
    c->HTArea = 3;
    c->SurrTemp = 60;
    return c;
}

void Finish(benchmark::State& state, const rf::CaseData& c, const rf::RecordingMessages& ui) {
    state.counters["rows"] = c.ResultRows;
    state.counters["messages"] = static_cast<double>(ui.entries.size()) / static_cast<double>(state.iterations());
}

void GasLiquidTank(benchmark::State& state) {
    auto c = CausticTank(static_cast<float>(state.range(0)));
    rf::RecordingMessages ui;
    for (auto _ : state) {
        c->RunAborted = 0;
        rf::RunGasLiquidCstr(*c, ui, rf::ModelRowFor(*c));
        benchmark::DoNotOptimize(c->ResultRows);
    }
    Finish(state, *c, ui);
}
BENCHMARK(GasLiquidTank)->Name("gas_liquid_cstr")->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

void CocurrentColumn(benchmark::State& state, bool energy) {
    auto c = Scrubber(2, energy, static_cast<float>(state.range(0)));
    rf::RecordingMessages ui;
    for (auto _ : state) {
        c->RunAborted = 0;
        rf::RunPackedColumn(*c, ui, rf::ModelRowFor(*c));
        benchmark::DoNotOptimize(c->ResultRows);
    }
    Finish(state, *c, ui);
}
BENCHMARK_CAPTURE(CocurrentColumn, gas_liquid_cocurrent, false)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CocurrentColumn, gas_liquid_cocurrent_cooled, true)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

// range(0) = H, range(1) = 0 dense / 1 banded, range(2) = passes allowed (0: the default bound).
void CountercurrentColumn(benchmark::State& state, bool energy) {
    auto c = Scrubber(1, energy, static_cast<float>(state.range(0)));
    rf::CountercurrentStats stats;
    rf::CountercurrentOptions options;
    options.elimination = state.range(1) == 0 ? rf::ColumnElimination::Dense : rf::ColumnElimination::Banded;
    if (state.range(2) > 0) options.maxPasses = static_cast<int>(state.range(2));
    options.stats = &stats;
    rf::RecordingMessages ui;
    int fault = 0;
    for (auto _ : state) {
        c->RunAborted = 0;
        try {  // the Run command's trap: a fault ends the run
            if (energy) rf::CountercurrentColumnNonIsothermal(*c, ui, rf::ModelRowFor(*c), options);
            else rf::CountercurrentColumnIsothermal(*c, ui, rf::ModelRowFor(*c), options);
        } catch (const rf::RunError& e) {
            fault = e.number();
        }
        benchmark::DoNotOptimize(c->ResultRows);
    }
    Finish(state, *c, ui);
    state.counters["passes"] = stats.passes;
    state.counters["fault"] = fault;
}
BENCHMARK_CAPTURE(CountercurrentColumn, gas_liquid_countercurrent, false)
    ->ArgNames({"H", "banded", "passes"})
    ->Args({50, 0, 0})
    ->Args({50, 1, 0})
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountercurrentColumn, gas_liquid_countercurrent_cooled, true)
    ->ArgNames({"H", "banded", "passes"})
    ->Args({50, 0, 0})
    ->Args({50, 1, 0})
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
