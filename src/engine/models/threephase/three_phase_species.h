#pragma once
// Species numbering of the three-phase reactors (trickle bed and slurry tanks).
//
// Liquid species j = 1..L are components 1..L and gas species g = 1..G are components
// 1..G: the components present in both gas and liquid (phase "V") come first, the
// liquid-only ones ("L") after them.  State table and results records hold the liquid
// species first (1..L), then the gas species (L + 1..L + G).
//
// Every component needs its phase.  A gas-only component ("G") is refused: it would have
// no liquid slot, yet the gas balances are written per liquid index; an insoluble gas is
// entered as "V" with a large Henry's constant instead, which is the same physics.

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

struct ThreePhaseSpecies {
    int nGas = 0;    // G: components marked "V"
    int nLiq = 0;    // L: components marked "V" or "L"
    int nPhase = 0;  // G + L

    // Index of gas species g in the state table and the results records.
    int GasSlot(int g) const { return nLiq + g; }
};

extern const char* const kPhaseLayoutMessage;
extern const char* const kGasOnlyComponentMessage;

// Counts the species from the phase codes and stores NumGasSpecies, NumLiqSpecies and
// NumPhaseSpecies.  A case whose codes do not fit the numbering is refused: its message is
// shown, RunAborted = -1 and the result is false.
bool CountThreePhaseSpecies(CaseData& c, Messages& ui, ThreePhaseSpecies& s);

// NumReactants: the number of distinct components with a negative coefficient in any
// reaction.
int CountReactants(const CaseData& c);

}  // namespace rf
