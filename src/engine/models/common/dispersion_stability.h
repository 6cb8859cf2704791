#pragma once
// Stability of the axial-dispersion marches.  The beds step D C'' - u C' + r = 0 forward
// from node to node with the upwind form
//     C(n+1) = (-D (C(n-1) - 2 C(n)) - C(n) u dz - r dz^2) / (D - u dz),
// whose homogeneous part has the roots 1 and D / (D - u dz).  The second leaves the unit
// circle when u dz <= 2 D, and the march then grows a spurious oscillation without bound;
// such a run is refused before it starts.

#include <string>
#include <vector>

namespace rf {

struct DispersionOfComponent {
    std::string label;  // the component's label, as in the results headings
    double D = 0;       // its axial dispersion coefficient, in the velocity's units x ft
};

// The largest number of steps over `length` for which u x (length / steps) > 2 D; 0 when
// no step count is stable (u <= 0 with D > 0).  D <= 0 is stable at any step count and
// gives a large number.
long LargestStableStepCount(double u, double D, double length);

// The refusal text for a march over `length` in `steps` steps at velocity u, naming the
// first unstable component and the largest stable step count over all components; empty
// when every component is stable.
std::string UnstableDispersionMessage(double u, double length, double steps,
                                      const std::vector<DispersionOfComponent>& components);

}  // namespace rf
