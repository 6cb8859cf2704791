#pragma once
// Hydrodynamics and mass transfer of a trickle bed, estimated for the coefficients the
// user left at zero.  The correlations work in CGS units (cm, g, s); the results are
// volumetric coefficients per second and dispersion coefficients in cm2/s.

#include "case/case_data.h"
#include "models/threephase/three_phase_species.h"

namespace rf {

// Working transport data of the trickle bed (index j = liquid species, g = gas species).
struct TrickleBedCoefficients {
    CompArr<float> kLS;  // liquid-solid transfer coefficient x area, 1/s
    CompArr<float> kLa;  // gas-liquid transfer coefficient x area, 1/s
    CompArr<float> Dax;  // axial dispersion coefficient of the liquid, cm2/s
};

// The intermediate groups of one estimate, kept for inspection.
struct TrickleBedHydrodynamics {
    float WeL = 0, WeG = 0;  // liquid and gas Weber numbers
    float chi = 0;           // flow parameter (WeG / WeL)^0.5
    float ReL = 0;           // liquid Reynolds number
    float at = 0;            // packing area per bed volume, 1/cm
    float dh = 0;            // hydraulic diameter, cm
    float Phi = 0;           // dh at / (1 - eps)
    float holdup = 0;        // liquid holdup
    float Ga = 0;            // Galileo number
    float as = 0;            // wetted solid area per bed volume, 1/cm
    float X = 0;             // gas-liquid flow parameter of the kLa correlation
};

// The correlations:
//   holdup        beta = eps 10^x, with the low- (chi <= 0.8) or high-interaction form of x
//   dispersion    Dax = dp uL / (Ga^-1/3 50 (ReL / beta)^0.5)
//   liquid-solid  kLS = 1.8 as^2 D Re'^0.5 Sc^1/3, Re' = uL rhoL / (as muL)
//   gas-liquid    kLa = D a0 X^a1 ReL^a2 WeL^a3 Sc^a4 Phi^a5 / dh^2, constants by X
// fill the zero entries of k: kLS of every liquid species, kLa of every gas species,
// Dax of every liquid species when FlowModel = 2.  Entered (non-zero) values are kept.
// The estimates are written back to the case per hour (MassTransCoeff, GLMassTransCoeff)
// and in ft2/hr (DispCoeff); Dia becomes the reactor diameter in cm.
// Constants (a0..a5) of the gas-liquid correlation for the flow parameter X: X <= 0.8,
// 0.8 < X <= 1.2 and X > 1.2 (a value exactly at a boundary takes the lower range).
struct KlaConstants {
    double a0, a1, a2, a3, a4, a5;
};
KlaConstants TrickleBedKlaConstants(double X);

// Liquid holdup beta = eps 10^x.  Low interaction (chi <= 0.8):
//   x = 0.001 - 0.16 / Y^0.65, Y = Phi^0.25 WeL^0.2 ReL^-0.25 r^0.5;
// high interaction (chi > 0.8): x = 0.001 - 0.42 / Y^0.48, Y = Phi^0.3 ReL^-0.3 r^0.5.
float TrickleBedLiquidHoldup(float eps, float chi, float Phi, float WeL, float ReL, float r);

void ComputeTrickleBedTransport(CaseData& c, const ThreePhaseSpecies& s, TrickleBedCoefficients& k,
                                TrickleBedHydrodynamics* groups = nullptr);

}  // namespace rf
