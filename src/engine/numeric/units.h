#pragma once
// Unit constants, each named once.  The program works in English engineering units (ft,
// lbm, lbmol, psia, deg F, BTU, min or hr); some correlations work in SI or CGS units.
// Where the models use two values for one quantity (3.14 and 3.142 for pi, 7.481 and
// 7.482 gal/ft3, 460 and 459.7 for Rankine), both are named, and each model uses the one
// its equations were written with: the results users compare depend on it.

namespace rf {

// Gas law and temperatures.
inline constexpr double kGasLawConst = 10.73;       // psia ft3 / (lbmol R)
inline constexpr double kGasConstBtu = 1.987;       // BTU / (lbmol R), Arrhenius terms
inline constexpr double kRankine = 460.0;           // deg F + 460 = R
inline constexpr double kRankineGasLiquid = 459.7;  // deg F + 459.7 = R in the gas-liquid
                                                    // balances and transfer correlations
inline constexpr double kStandardRankine = 530.0;   // R: the 70 F of standard ft3 (SCFM)
inline constexpr double kPsiaPerAtm = 14.7;         // psia: standard pressure, 1 atm

// Volumes, lengths, densities.
inline constexpr double kGalPerFt3 = 7.481;         // US gallons per ft3
inline constexpr double kGalPerFt3Feed = 7.482;     // the value the multi-reaction liquid
                                                    // tank's feed heat-capacity term uses
inline constexpr double kLitrePerFt3 = 28.32;       // litres per ft3
inline constexpr double kCmPerFt = 30.48;           // cm per ft
inline constexpr double kFtToM = 0.3048;            // m per ft
inline constexpr double kLbmFt3PerGCm3 = 62.425869; // lbm/ft3 per g/cm3
inline constexpr double kKpaPerPsia = 6.894757;     // kPa per psia
inline constexpr double kKgPerLbm = 0.45359237;     // kg per lbm (kmol per lbmol)

// Pi as the models' equations write it.
inline constexpr double kPiTwoDecimals = 3.14;      // homogeneous tubes, the graph's volumes
inline constexpr double kPiThreeDecimals = 3.142;   // catalytic and packed beds, slurry tanks

// ---- The result views in METRIC units ------------------------------------------------
// The models and their results files stay English; the grid, the chart and their exports
// convert what they show with these, and nothing else.
inline constexpr double kM3PerFt3 = kFtToM * kFtToM * kFtToM;        // 0.0283168 m3 per ft3
inline constexpr double kKmolM3PerLbmolFt3 = kKgPerLbm / kM3PerFt3;  // 16.01846 (kmol/m3) per (lbmol/ft3)
inline constexpr double kMinPerHr = 60.0;

inline constexpr double FahrenheitToCelsius(double f) { return (f - 32.0) / 1.8; }
inline constexpr double PsiaToKpa(double psia) { return psia * kKpaPerPsia; }
inline constexpr double FtToM(double ft) { return ft * kFtToM; }
inline constexpr double Ft3ToM3(double ft3) { return ft3 * kM3PerFt3; }
// A tank volume the models give in gallons, back to their own ft3 (7.481 gal/ft3), in m3.
inline constexpr double GalToM3(double gal) { return gal / kGalPerFt3 * kM3PerFt3; }
inline constexpr double LbmolFt3ToKmolM3(double c) { return c * kKmolM3PerLbmolFt3; }
inline constexpr double MinToHr(double min) { return min / kMinPerHr; }

}  // namespace rf
