// Timing of the homogeneous reactor models, results file included.
//   cmake --preset bench && cmake --build build-bench -j2 && build-bench/bin/rf_bench
// The counter "rows" shows how many records a run wrote: the record count is a 16-bit
// field, so a run asked for more than 32,767 records stops there with error 6.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "case/case_data.h"
#include "case/messages.h"
#include "models/homogeneous/batch.h"
#include "models/homogeneous/cstr.h"
#include "models/homogeneous/plug_flow.h"
#include "run/model_table.h"

namespace {


// The scratch folder is made on the first call only, as a static local, and every benchmark in
// this file writes its results files there; the random suffix keeps separate runs of the program
// from sharing a folder.
std::filesystem::path ScratchFolder() {
    static const std::filesystem::path dir = [] {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("rf_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

// A + B -> C in a diluent, second order, exothermic; dimensions for every reactor type.
std::unique_ptr<rf::CaseData> BenchCase(int phaseR, int recType, bool energyBalance, float h) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::NewCase(*c);
    c->Phase_R = static_cast<std::int16_t>(phaseR);
    c->rec_type = static_cast<std::int16_t>(recType);
    c->ResultsDir = ScratchFolder().string();
    // Gas (Phase_R 1) and liquid cases differ only in feed concentrations and the rate constant;
    // everything else below is shared.
    const bool gas = phaseR == 1;
    c->Nc = 4;
    c->NR = 1;
    // Slot 0 of each array is unused, so feed[j] lines up with the 1-based FeedConc(j, 0); species
    // 4 is fed but has no stoichiometry, making it the diluent, and species 3 (C) enters at zero.
    const float feed[5] = {0, gas ? 0.001f : 0.4f, gas ? 0.0012f : 0.5f, 0, gas ? 0.0005f : 2.6f};
    const float mw[5] = {0, 60, 46, 106, 18}, cp[5] = {0, 30, 25, 55, 18};
    for (int j = 1; j <= 4; ++j) {
        c->FeedConc(j, 0) = feed[j];
        c->MolWeight(j) = mw[j];
        c->CpCoeff(j, 1) = cp[j];
    }
    // A and B are each consumed once to make one C; with order 1 in each, the rate is second order
    // overall.
    c->STIO(1, 1) = -1;
    c->STIO(1, 2) = -1;
    c->STIO(1, 3) = 1;
    c->order(1, 1) = c->order(1, 2) = 1;
    c->Lm_R(1) = -1;
    c->RK0(1) = gas ? 200.0f : 0.05f;
    c->HeatOfReaction(1) = -3000;
    c->EnergyModel = energyBalance ? rf::kNonAdiabatic : rf::kIsothermal;
    c->Inlet_temp = 100;
    c->Inlet_press = 20;
    c->H = h;
    c->Reactor_dia = 0.25f;
    c->REactor_LENG = 100;
    c->rEACTOR_Q = 5;
    c->rHO_l_ave = 60;
    c->ReactorVolume = 200;
    c->ReactionTime = 60;
    c->UCoeff = 50;
    c->HTArea = energyBalance && recType == 1 ? 0.785f : 0.1f;
    c->SurrTemp = 90;
    return c;
}

// The case is built once, with state.range(0) as H; only RunAborted is cleared between runs, so
// any other values a run leaves in the case carry into the next iteration.
void RunModelBench(benchmark::State& state, rf::ModelRoutine model, int phaseR, int recType, bool energyBalance) {
    auto c = BenchCase(phaseR, recType, energyBalance, static_cast<float>(state.range(0)));
    rf::RecordingMessages ui;
    for (auto _ : state) {
        c->RunAborted = 0;
        // The model row is looked up inside the timed loop, so its lookup counts toward the time.
        model(*c, ui, rf::ModelRowFor(*c));
        benchmark::DoNotOptimize(c->ResultRows);
    }
    // Rows come from the last iteration; messages are averaged, e.g. 3 recorded over 10 iterations
    // gives 0.3.
    state.counters["rows"] = c->ResultRows;
    state.counters["messages"] = static_cast<double>(ui.entries.size()) / static_cast<double>(state.iterations());
}

// Each use registers two runs, H = 50 and H = 100000, reaching RunModelBench as state.range(0).
#define RF_MODEL_BENCH(name, model, phaseR, recType, energy)                                              \
    BENCHMARK_CAPTURE(RunModelBench, name, model, phaseR, recType, energy)->Arg(50)->Arg(100000)->Unit( \
        benchmark::kMillisecond)

// Phase_R 1 is gas and 2 liquid; rec_type 1, 2 and 3 go with the plug-flow, CSTR and batch
// routines; only the two cooled rows turn the energy balance on.
RF_MODEL_BENCH(gas_plug_flow, rf::RunPlugFlowModel, 1, 1, false);
RF_MODEL_BENCH(liquid_plug_flow_cooled, rf::RunPlugFlowModel, 2, 1, true);
RF_MODEL_BENCH(gas_cstr, rf::RunCstrModel, 1, 2, false);
RF_MODEL_BENCH(liquid_cstr, rf::RunCstrModel, 2, 2, false);
RF_MODEL_BENCH(gas_batch, rf::RunBatchModel, 1, 3, false);
RF_MODEL_BENCH(liquid_batch_cooled, rf::RunBatchModel, 2, 3, true);

}  // namespace
