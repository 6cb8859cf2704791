#include "models/common/dispersion_stability.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/number_forms.h"

namespace rf {

long LargestStableStepCount(double u, double D, double length) {
    constexpr long kAny = std::numeric_limits<long>::max();
    if (!(D > 0)) return kAny;
    if (!(u > 0) || !(length > 0)) return 0;
    // steps < length u / (2 D), strictly.
    const double bound = length * u / (2 * D);
    if (!(bound < 1e15)) return kAny;
    return std::max(0L, static_cast<long>(std::ceil(bound)) - 1);
}

StableStepCounts StableStepCountsOf(double u, double D, double K, double length) {
    if (!(K > 0)) return {1, LargestStableStepCount(u, D, length)};
    constexpr long kAny = std::numeric_limits<long>::max();
    if (!(u > 0) || !(length > 0)) return {1, 0};
    // 2 D n^2 - u L n + K L^2 / 2 < 0 (with D = 0: n > K L / (2 u)).
    const double uL = u * length, KL2 = K * length * length / 2;
    const auto stable = [&](long n) {
        const double dn = static_cast<double>(n);
        return 2 * D * dn * dn - uL * dn + KL2 < 0;
    };
    double lo = 0, hi = 0;
    if (D > 0) {
        const double disc = uL * uL - 8 * D * KL2;
        if (!(disc > 0)) return {1, 0};
        lo = (uL - std::sqrt(disc)) / (4 * D);
        hi = (uL + std::sqrt(disc)) / (4 * D);
    } else {
        lo = KL2 / uL;
        hi = 1e15;
    }
    if (!(hi < 1e15)) hi = 1e15;
    StableStepCounts s;
    s.smallest = std::max(1L, static_cast<long>(std::floor(lo)));
    while (s.smallest <= static_cast<long>(hi) + 1 && !stable(s.smallest)) ++s.smallest;
    s.largest = hi >= 1e15 ? kAny : static_cast<long>(std::ceil(hi));
    while (s.largest >= s.smallest && !stable(s.largest)) --s.largest;
    if (s.largest < s.smallest) return {1, 0};
    return s;
}

std::string UnstableDispersionMessage(double u, double length, double steps,
                                      const std::vector<DispersionOfComponent>& components) {
    const DispersionOfComponent* first = nullptr;
    long largest = std::numeric_limits<long>::max(), smallest = 1;
    for (const DispersionOfComponent& d : components) {
        // No dispersion and no sink: stable at any step count, however large.
        if (!(d.D > 0) && !(d.K > 0)) continue;
        const StableStepCounts stable = StableStepCountsOf(u, d.D, d.K, length);
        largest = std::min(largest, stable.largest);
        smallest = std::max(smallest, stable.smallest);
        if (first == nullptr && !(static_cast<double>(stable.largest) >= steps &&
                                  static_cast<double>(stable.smallest) <= steps))
            first = &d;
    }
    if (first == nullptr) return {};
    const double dz = steps > 0 ? length / steps : length;
    std::string text = "The axial dispersion march is unstable with " + GeneralForm(steps) +
                       " steps: for component " + first->label + ", u x step = " + GeneralForm(u * dz) +
                       " is not above 2 x D = " + GeneralForm(2 * first->D);
    if (first->K > 0) text += " + K x step^2 / 2 = " + GeneralForm(2 * first->D + first->K * dz * dz / 2);
    text += ". ";
    if (largest >= 1 && smallest <= largest) {
        if (smallest > 1 && steps < static_cast<double>(smallest))
            text += "Use at least " + std::to_string(smallest) + " and at most " + std::to_string(largest) +
                    " steps (H), or plug flow.";
        else
            text += "Use at most " + std::to_string(largest) + " steps (H), or plug flow.";
    } else {
        text += "No step count is stable for this flow and dispersion: use plug flow.";
    }
    return text;
}

}  // namespace rf
