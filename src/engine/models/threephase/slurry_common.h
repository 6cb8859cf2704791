#pragma once
// Steps shared by the continuous and the semi-batch slurry tanks.

#include "case/case_data.h"
#include "models/common/results_writer.h"
#include "models/threephase/three_phase_species.h"

namespace rf {

// MoleFraction(j) = CTT(j, 2, 1) / S over the NumPhaseSpecies slots, with S the sum of the
// liquid values; MeanMolWeight from them.
void SetSlurryMixture(CaseData& c, const ThreePhaseSpecies& s);

// Conversion of the liquid-only species that are consumed and were fed:
// xc(j, 1) = (CTT(j, 2, 0) - CTT(j, 2, 1)) / CTT(j, 2, 0) where R_net(j) < 0.
void UpdateSlurryConversions(CaseData& c, const ThreePhaseSpecies& s);

// A results record: X, T(1), P(1), then for j = 1..NumPhaseSpecies row `row` of CTT and
// xc(j, 1).
bool WriteSlurryRecord(ResultsWriter& out, const CaseData& c, const ThreePhaseSpecies& s, float x, int row);

// The slot after the last species unknown of the continuous tank, where the rate routine
// reads the temperature whenever the energy model is not the isothermal one.
inline int SlurryTemperatureSlot(const CaseData& c, const ThreePhaseSpecies& s) { return c.Nc + s.nPhase + 1; }

}  // namespace rf
