/*
 * Checks each component's phase code and derives the gas, liquid and total species counts that the
 * three-phase reactors index by, refusing layouts that do not fit; also counts the components
 * consumed by any reaction.
 */
#include "models/threephase/three_phase_species.h"

#include "case/run_errors.h"

namespace rf {

const char* const kPhaseLayoutMessage =
    "The three-phase reactors need the phase of every component: V for one present in gas and "
    "liquid, L for a liquid-only one, with the V components listed first.";

const char* const kGasOnlyComponentMessage =
    "A gas-only component (phase G) cannot be used in the three-phase reactors: enter an "
    "insoluble gas as V with a large Henry's constant.";

bool CountThreePhaseSpecies(CaseData& c, Messages& ui, ThreePhaseSpecies& s) {
    s = {};
    const char* refusal = nullptr;
    // An out-of-range component count is refused before any code is read, because the loop stops
    // as soon as a refusal is set.
    if (c.Nc < 1 || c.Nc > kMaxComponents) refusal = kPhaseLayoutMessage;
    bool liquidOnlySeen = false;
    for (int j = 1; refusal == nullptr && j <= c.Nc; ++j) {
        const std::string& code = c.PhaseCode(j);
        // A V after any L falls through to the last branch and is refused: codes V, L, V stop at
        // the third.
        if (code == "V" && !liquidOnlySeen) {
            ++s.nGas;
            ++s.nLiq;
        } else if (code == "L") {
            liquidOnlySeen = true;
            ++s.nLiq;
        } else if (code == "G") {
            refusal = kGasOnlyComponentMessage;
        } else {
            refusal = kPhaseLayoutMessage;  // no phase, or a V after an L
        }
    }
    if (refusal != nullptr) {
        RefuseRun(c, ui, refusal);
        return false;
    }
    s.nPhase = s.nGas + s.nLiq;
    c.NumGasSpecies = Tagged(s.nGas);
    c.NumLiqSpecies = Tagged(s.nLiq);
    c.NumPhaseSpecies = Tagged(s.nPhase);
    return true;
}

int CountReactants(const CaseData& c) {
    int n = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        for (int i = 1; i <= c.NR; ++i) {
            if (c.STIO(i, j) < 0.0f) {
                ++n;
                // The break counts each component once, however many reactions consume it.
                break;
            }
        }
    }
    return n;
}

}  // namespace rf
