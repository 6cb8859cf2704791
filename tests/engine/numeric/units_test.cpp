// The conversions of the metric result views against values from outside this program.
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/units.h"

namespace {

struct Known {
    const char* what;
    double (*convert)(double);
    double english;
    double metric;     // the published value
    double tolerance;  // absolute
};

TEST(MetricViewUnits, MatchPublishedValues) {
    const Known cases[] = {
        {"1 lbmol/ft3 = 16.01846 kmol/m3", rf::LbmolFt3ToKmolM3, 1.0, 16.01846, 1e-5},
        {"0.0624 lbmol/ft3 = 0.99955 kmol/m3", rf::LbmolFt3ToKmolM3, 0.0624, 0.999552, 1e-5},
        {"14.696 psia = 101.325 kPa", rf::PsiaToKpa, 14.696, 101.325, 1e-3},
        {"1 psia = 6.894757 kPa", rf::PsiaToKpa, 1.0, 6.894757, 1e-6},
        {"32 F = 0 C", rf::FahrenheitToCelsius, 32.0, 0.0, 1e-12},
        {"212 F = 100 C", rf::FahrenheitToCelsius, 212.0, 100.0, 1e-12},
        {"-40 F = -40 C", rf::FahrenheitToCelsius, -40.0, -40.0, 1e-12},
        {"1 ft = 0.3048 m", rf::FtToM, 1.0, 0.3048, 1e-12},
        {"1 ft3 = 0.02831685 m3", rf::Ft3ToM3, 1.0, 0.028316846592, 1e-12},
        {"1000 gal = 3.785 m3 (US gallon 3.785411784 L)", rf::GalToM3, 1000.0, 3.785411784, 1e-3},
        {"30 min = 0.5 hr", rf::MinToHr, 30.0, 0.5, 1e-12},
    };
    for (const Known& k : cases) EXPECT_NEAR(k.convert(k.english), k.metric, k.tolerance) << k.what;
}

// A tank the models size in gallons at 7.481 gal/ft3 comes back as exactly its own ft3.
TEST(MetricViewUnits, TankGallonsAreTheModelsOwnFt3) {
    EXPECT_NEAR(rf::GalToM3(7.481), rf::Ft3ToM3(1.0), 1e-15);
}

}  // namespace
