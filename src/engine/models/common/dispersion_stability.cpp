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

std::string UnstableDispersionMessage(double u, double length, double steps,
                                      const std::vector<DispersionOfComponent>& components) {
    const DispersionOfComponent* first = nullptr;
    long largest = std::numeric_limits<long>::max();
    for (const DispersionOfComponent& d : components) {
        if (!(d.D > 0)) continue;  // no dispersion: stable at any step count, however large
        const long stable = LargestStableStepCount(u, d.D, length);
        largest = std::min(largest, stable);
        if (first == nullptr && !(static_cast<double>(stable) >= steps)) first = &d;
    }
    if (first == nullptr) return {};
    const double dz = steps > 0 ? length / steps : length;
    std::string text = "The axial dispersion march is unstable with " + GeneralForm(steps) +
                       " steps: for component " + first->label + ", u x step = " + GeneralForm(u * dz) +
                       " is not above 2 x D = " + GeneralForm(2 * first->D) + ". ";
    if (largest >= 1)
        text += "Use at most " + std::to_string(largest) + " steps (H), or plug flow.";
    else
        text += "No step count is stable for this flow and dispersion: use plug flow.";
    return text;
}

}  // namespace rf
