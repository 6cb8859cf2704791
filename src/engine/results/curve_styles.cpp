// The chart's per-curve style codes and what each looks like on screen.

#include "results/results_view.h"

namespace rf {

int CurveStyleCode(int curve) {
    if (curve < 1) return kCurveStyleCodes[0];
    return kCurveStyleCodes[static_cast<std::size_t>((curve - 1) % static_cast<int>(kCurveStyleCodes.size()))];
}

CurveStyle CurveStyleForCode(int code) {
    // Distinct colours first, markers to tell curves apart when printed in grey.
    switch (code) {
    case 1: return {0, 0, 255, CurveMarker::Circle, false};
    case 2: return {220, 0, 0, CurveMarker::Square, false};
    case 3: return {0, 0, 0, CurveMarker::Star, false};
    case 4: return {0, 160, 0, CurveMarker::Triangle, false};
    case 5: return {200, 0, 200, CurveMarker::Diamond, false};
    case 6: return {0, 170, 170, CurveMarker::Cross, false};
    case 7: return {170, 170, 0, CurveMarker::Plus, false};
    case 8: return {110, 110, 110, CurveMarker::Star, false};
    case 9: return {0, 0, 140, CurveMarker::Circle, false};
    case 10: return {140, 0, 0, CurveMarker::Square, false};
    case 11: return {0, 100, 0, CurveMarker::Triangle, false};
    case 12: return {255, 128, 0, CurveMarker::Diamond, false};
    case 13: return {110, 0, 160, CurveMarker::Cross, false};
    case 14: return {140, 80, 20, CurveMarker::Plus, false};
    default: return {0, 0, 0, CurveMarker::None, false};
    }
}

}  // namespace rf
