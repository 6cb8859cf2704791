#pragma once
// Trickle-bed reactor: liquid trickles with gas, cocurrently, down a packed bed of catalyst.
// Isothermal and isobaric at the inlet conditions.  At every step a Newton solve finds the
// catalyst-surface concentrations at which liquid-to-solid transfer equals reaction; then
// liquid and gas advance one step by plug flow (or, for the liquid, axial dispersion) with
// gas-liquid and liquid-solid transfer.  Results file "TRICKLEBED": an uncounted inlet
// record, then one record per step (length in ft, liquid species, then gas species).

#include "case/case_data.h"
#include "case/messages.h"
#include "models/common/model_row.h"

namespace rf {

// Upper bound on the Newton passes of one surface solve.
inline constexpr int kTrickleBedSurfacePasses = 200;

// Arithmetic of the surface solve's difference probe: doubles throughout (the model's), or
// the probe as first built, its h and each move rounded to 32 bits (kept to show the
// spurious surface value that gave an unfed species).
enum class SurfaceArithmetic { Double, Float32Probe };

struct TrickleBedOptions {
    int maxSurfacePasses = kTrickleBedSurfacePasses;
    SurfaceArithmetic surfaceArithmetic = SurfaceArithmetic::Double;
};

// Runs the model for Phase_R = 6, rec_type = 1.  No trap of its own: a run-time fault
// passes on to the caller (the Run command reports it).  A surface solve that reaches its
// pass bound shows the pass-bound message of the catalytic balances and ends the run with
// RunAborted = -1; the records written so far stay.  With axial dispersion, a step count at
// which the liquid's march would be unstable is refused before the results file is created.
void RunTrickleBedModel(CaseData& c, Messages& ui, const ModelRow& row);
void RunTrickleBedModel(CaseData& c, Messages& ui, const ModelRow& row, const TrickleBedOptions& options);

// Shown when a bed of zero length or a non-positive number of steps is asked for.
inline constexpr const char* kTrickleBedLengthMessage =
    "The bed length and the number of steps must be greater than zero";

}  // namespace rf
