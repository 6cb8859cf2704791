#pragma once
// Stability of the axial-dispersion marches.  The beds step D C'' - u C' + r = 0 forward
// from node to node with the upwind form
//     C(n+1) = (-D (C(n-1) - 2 C(n)) - C(n) u dz - r dz^2) / (D - u dz),
// whose homogeneous part has the roots 1 and D / (D - u dz).  The second leaves the unit
// circle when u dz <= 2 D, and the march then grows a spurious oscillation without bound;
// such a run is refused before it starts.  A term of the march that takes K C dz^2 from the
// node (a transfer coefficient the march applies to C itself, 1/time) adds K dz^2 to the
// middle coefficient: the root at -1 is then crossed when u dz = 2 D + K dz^2 / 2, so the
// stable step counts n over a length L are those with 2 D n^2 - u L n + K L^2 / 2 < 0.

#include <string>
#include <vector>

namespace rf {

struct DispersionOfComponent {
    std::string label;  // the component's label, as in the results headings
    double D = 0;       // its axial dispersion coefficient, in the velocity's units x ft
    double K = 0;       // first-order coefficient the march applies to C (1/time), or 0
};

// The largest number of steps over `length` for which u x (length / steps) > 2 D; 0 when
// no step count is stable (u <= 0 with D > 0).  D <= 0 is stable at any step count and
// gives a large number.
long LargestStableStepCount(double u, double D, double length);

// The stable step counts [smallest, largest] with a first-order term K (K = 0: smallest 1,
// largest as above); largest = 0 when none is stable.
struct StableStepCounts {
    long smallest = 1, largest = 0;
};
StableStepCounts StableStepCountsOf(double u, double D, double K, double length);

// The refusal text for a march over `length` in `steps` steps at velocity u, naming the
// first unstable component and the stable step counts over all components; empty
// when every component is stable.
std::string UnstableDispersionMessage(double u, double length, double steps,
                                      const std::vector<DispersionOfComponent>& components);

}  // namespace rf
