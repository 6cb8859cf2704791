// The model table: one row per reaction class and reactor type.
//
// Adding a model
//   1. Write its routine in models/<family>/<name>.{h,cpp} with the signature
//          void RunFixedBedModel(CaseData& c, Messages& ui, const ModelRow& row);
//      It opens its results file with `ResultsWriter out(c, row)` (models/common/
//      results_writer.h: the tag and the record form come from the row) and evaluates its
//      kinetics at `KineticsPointOf(row)` (models/common/kinetics_step.h) or at a point of
//      its own when it keeps its unknowns elsewhere.
//      It reports through `ui` as every model does: run-time faults by its own trap
//      (Guarded, case/run_errors.h) or by the one around the run, refused input with
//      RefuseRun(c, ui, text) (RunAborted = -1), other messages with ReportNotice(ui, text);
//      the run log turns them into the outcome rflow and the Run command act on.
//   2. Include its header below and put the routine's name in the last column of its row(s),
//      in place of nullptr.  Dispatch, the tag, the results views and the default kinetics
//      point all read the row; nothing else needs to learn the new class and type.
//   3. Add an example case to examples/ that runs cleanly (no message), and record its
//      expected results:
//          RF_UPDATE_GOLDEN=1 build/bin/engine_tests --gtest_filter='Golden*'
//      The model contract test and the golden test then check the row like every other;
//      the contract test fails for a row with a routine and no example.
//
// A row without a routine still gives the views its tag, abscissa and species count.  A
// class's kAnyOtherType row covers every reactor type of the class that has no row of its
// own; a class without rows (or an unknown class) falls back to kNoModelRow.

#include "run/model_table.h"

#include "models/catalytic/alkylation.h"
#include "models/catalytic/fixed_bed.h"
#include "models/catalytic/gas_fluid_bed.h"
#include "models/catalytic/liquid_fluid_bed.h"
#include "models/catalytic/sulfuric_acid.h"
#include "models/gasliquid/gas_liquid_cstr.h"
#include "models/gasliquid/packed_column.h"
#include "models/homogeneous/batch.h"
#include "models/homogeneous/cstr.h"
#include "models/homogeneous/plug_flow.h"
#include "models/threephase/semi_batch_slurry.h"
#include "models/threephase/slurry_cstr.h"
#include "models/threephase/trickle_bed.h"

#include <string_view>

namespace rf {
namespace {

using enum RecordForm;
using enum AbscissaKind;
using enum SpeciesCount;
using enum RateForm;

constexpr bool kViewsKeepTag = true;

// clang-format off
constexpr ModelRow kRows[] = {
// class type           tag            records                abscissa          species        rate form        run routine
    // Gas homogeneous
    {1, 1,             "PFR_GAS",     FirstPairLine,         TubeLength,       Components,    Homogeneous,     RunPlugFlowModel},
    {1, 2,             "CSTR_GAS",    OwnLineInletUncounted, TankGallons,      Components,    Homogeneous,     RunCstrModel},
    {1, 3,             "BATCH_G",     FirstPairLine,         BatchTime,        Components,    Homogeneous,     RunBatchModel},
    {1, 12,            "",            OwnLine,               TubeLength,       Components,    Homogeneous,     nullptr},
    {1, kAnyOtherType, "",            OwnLine,               NoAbscissa,       Components,    Homogeneous,     nullptr},
    // Liquid homogeneous
    {2, 1,             "PFR_LIQ",     FirstPairLine,         TubeLength,       Components,    Homogeneous,     RunPlugFlowModel},
    {2, 2,             "CSTR_LIQ",    OwnLineInletUncounted, TankGallons,      Components,    Homogeneous,     RunCstrModel},
    {2, 3,             "BATCH_L",     FirstPairLine,         BatchTime,        Components,    Homogeneous,     RunBatchModel},
    {2, 12,            "",            OwnLine,               TubeLength,       Components,    Homogeneous,     nullptr},
    {2, kAnyOtherType, "",            OwnLine,               NoAbscissa,       Components,    Homogeneous,     nullptr},
    // Catalytic gas: fixed bed, sulfuric-acid production (a fixed bed too), fluidized bed
    {3, 1,             "FBR_GAS",     OwnLine,               BedLength,        Components,    Catalytic,       RunFixedBedModel},
    {3, 12,            "SULF_GAS",    OwnLine,               BedLength,        Components,    SulfuricAcid,    RunSulfuricAcidModel},
    {3, 2,             "GFBR_GAS",    OwnLine,               BedLength,        Components,    GasFluidizedBed, RunGasFluidBedModel},
    {3, kAnyOtherType, "",            OwnLine,               BedLength,        Components,    Catalytic,       nullptr},
    // Catalytic liquid: fixed bed, fluidized bed, alkylation with mixed olefins (a tank)
    {4, 1,             "FBR_LIQ",     OwnLine,               BedLength,        Components,    Catalytic,       RunFixedBedModel},
    {4, 2,             "LFBR_LIQ",    OwnLine,               BedLength,        Components,    FluidizedBed,    RunLiquidFluidBedModel},
    {4, 12,            "ALKYLATION",  OwnLineInletUncounted, SpaceTime,        Components,    Homogeneous,     RunAlkylationModel},
    {4, kAnyOtherType, "",            OwnLine,               BedLength,        Components,    Catalytic,       nullptr},
    // Gas-liquid: agitated CSTR, packed column (cocurrent or countercurrent)
    {5, 1,             "GLCSTR",      OwnLineInletUncounted, TankFt3,          PhaseSpecies,  GasLiquidCstr,   RunGasLiquidCstr},
    {5, 2,             "PACKBED",     OwnLineInletUncounted, BedLength,        ColumnSpecies, Homogeneous,     RunPackedColumn},
    {5, kAnyOtherType, "",            OwnLine,               NoAbscissa,       Components,    Homogeneous,     nullptr},
    // Catalytic gas-liquid: trickle bed, fixed bubble bed (no model), CSTR slurry,
    // semi-batch slurry, 3-phase fluidized bed (no model)
    {6, 1,             "TRICKLEBED",  OwnLineInletUncounted, TrickleBedLength, PhaseSpecies,  Homogeneous,     RunTrickleBedModel},
    {6, 2,             "",            OwnLine,               NoAbscissa,       PhaseSpecies,  Homogeneous,     nullptr},
    {6, 3,             "SLURRYCSTR",  OwnLineInletUncounted, TankFt3,          PhaseSpecies,  SlurryCstr,      RunSlurryCstrModel},
    {6, 4,             "SLURRYBATCH", OwnLineInletUncounted, SemiBatchTime,    PhaseSpecies,  SemiBatchSlurry, RunSemiBatchSlurryModel, kViewsKeepTag},
    {6, 5,             "",            OwnLine,               NoAbscissa,       PhaseSpecies,  Homogeneous,     nullptr},
    {6, kAnyOtherType, "",            OwnLine,               NoAbscissa,       PhaseSpecies,  Homogeneous,     nullptr},
};
// clang-format on

}  // namespace

const ModelRow kNoModelRow{0, kAnyOtherType, "", OwnLine, NoAbscissa, Components, Homogeneous, nullptr};

std::span<const ModelRow> ModelTable() { return kRows; }

const ModelRow& ModelRowFor(int phaseR, int recType) {
    const ModelRow* classRow = nullptr;
    for (const ModelRow& row : kRows) {
        if (row.phaseR != phaseR) continue;
        if (row.recType == recType) return row;
        if (row.recType == kAnyOtherType) classRow = &row;
    }
    return classRow != nullptr ? *classRow : kNoModelRow;
}

std::string ModelTagFor(int phaseR, int recType) { return ModelRowFor(phaseR, recType).tag; }

RateConstantBasis RateConstantBasisOf(const ModelRow& row) {
    // What each model's march makes of k: its velocities, space times and step sizes.
    static constexpr struct {
        const char* tag;
        RateConstantBasis basis;
    } kBases[] = {
        {"FBR_GAS", RateConstantBasis::PerHour},     {"FBR_LIQ", RateConstantBasis::PerHour},
        {"SULF_GAS", RateConstantBasis::PerHour},    {"LFBR_LIQ", RateConstantBasis::PerHour},
        {"GLCSTR", RateConstantBasis::PerHour},      {"PACKBED", RateConstantBasis::PerHour},
        {"TRICKLEBED", RateConstantBasis::PerSecondGramCm},
        {"ALKYLATION", RateConstantBasis::Mechanism},
    };
    if (row.HasTag())
        for (const auto& b : kBases)
            if (std::string_view(row.tag) == b.tag) return b.basis;
    return RateConstantBasis::PerMinute;
}

const char* RateConstantUnitText(RateConstantBasis basis) {
    switch (basis) {
    case RateConstantBasis::PerMinute: return "1/min";
    case RateConstantBasis::PerHour: return "1/hr";
    case RateConstantBasis::PerSecondGramCm: return "1/s, g catalyst, cm3";
    case RateConstantBasis::Mechanism: return "mechanism units";
    }
    return "1/min";
}

}  // namespace rf
