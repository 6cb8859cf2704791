/*
 * Estimates the interfacial area and the liquid- and gas-film coefficients of the gas-liquid
 * models. Each estimator converts case data from foot-pound-hour units to SI, applies its
 * correlation, and stores the results back in foot units: InterfacialArea in 1/ft, MassTransCoeff
 * in ft/hr, and KgCoeff through kKgConv. Every estimator first calls InletGasProperties to get
 * GasDensity. The coefficients are stored under ReactantIndex(i), so the reaction roles must be
 * assigned beforehand.
 */
#include "models/gasliquid/mass_transfer.h"

#include <cmath>

#include "numeric/checked.h"

namespace rf {
namespace {

// Gravity, not a gas-film coefficient, in the correlations below.
constexpr double kG = 9.81;                     // m/s2
constexpr double kFtPerM = 3.281;
constexpr double kMPerFt = 0.3048;
constexpr double kFt3PerM3 = 35.310734;
constexpr double kLbPerKg = 2.203;
constexpr double kLbFt3ToKgM3 = 16.01360544217687;
constexpr double kFt2HrToM2S = 2.581e-5;
constexpr double kFluxToSi = 7938.0;            // lb/kg x s/hr, with 3.281^2 for ft2/m2
constexpr double kViscosityToSi = 4.134e-4;     // lb/ft-hr to Pa s (packed columns)
constexpr double kSurfTensionToSi = 14.59;      // lbf/ft to N/m

// Liquid and gas flows through the packing as mass fluxes, kg/(m2 s).
struct PackingFlows {
    // Densities are in kg/m3, G and L are mass fluxes in kg/(m2 s), and ap and at (ap times 1 -
    // voidage) are in 1/m.
    float rhoG, rhoL, G, L, ap, at;
};

PackingFlows PackingFlowsOf(const CaseData& c) {
    PackingFlows f{};
    f.rhoG = F32(c.GasDensity * kLbFt3ToKgM3);
    f.rhoL = F32(c.rHO_l_ave * kLbFt3ToKgM3);
    const float gm = F32(Div(static_cast<double>(c.GasFlowRate) * c.GasDensity, c.CrossArea));     // lb/(ft2 hr)
    const float lm = F32(Div(static_cast<double>(c.rHO_l_ave) * c.LiquidFlowRate.Num(), c.CrossArea));
    f.G = F32(kFtPerM * kFtPerM * gm / kFluxToSi);
    f.L = F32(kFtPerM * kFtPerM * lm / kFluxToSi);
    f.ap = F32(c.PackingArea * kFtPerM);                                   // 1/m
    f.at = F32(kFtPerM * c.PackingArea * (1 - static_cast<double>(c.BedVoidage)));
    return f;
}

}  // namespace

// Needs the species counts in the case. The concentrations p/(10.73 (T + 459.7)) give the mole
// fractions, stored after the liquid slots, and the mean molar mass; the density is P(1)/(RT)
// times that mass, in lb/ft3. Example: two gases at equal partial pressure each get y = 0.5.
void InletGasProperties(CaseData& c) {
    const int nLiq = c.NumLiqSpecies.Int(), nGas = c.NumGasSpecies.Int();
    const double rt = (static_cast<double>(c.T(1)) + 459.7) * 10.73;
    float S = 0;
    for (int g = 1; g <= nGas; ++g) S = F32(S + Div(c.FeedConc(g, 1), rt));
    float mg = 0;
    for (int g = 1; g <= nGas; ++g) {
        const float y = F32(Div(Div(c.FeedConc(g, 1), rt), S));
        c.MoleFraction(nLiq + g) = y;
        mg = F32(mg + static_cast<double>(y) * c.MolWeight(g));
    }
    c.GasDensity = F32(Div(c.P(1), rt) * mg);
}

void EstimateGasLiquidMassTransfer(CaseData& c, Messages& ui) {
    // Nothing happens unless Phase_R is 5. rec_type 1 is the tank and rec_type 2 a packed column,
    // with FlowDirection 1 countercurrent or 2 cocurrent; any other value leaves the coefficients
    // unchanged.
    if (c.Phase_R != 5) return;
    if (c.rec_type == 1) {
        EstimateAgitatedTankTransfer(c);
    } else if (c.rec_type == 2) {
        const double direction = c.FlowDirection.Num();
        if (direction == 1) EstimateCountercurrentPackingTransfer(c, ui);
        if (direction == 2) EstimateCocurrentPackingTransfer(c);
    }
}

void EstimateAgitatedTankTransfer(CaseData& c) {
    const float D = F32(c.Reactor_dia * kMPerFt);
    const float Ds = F32(c.StirrerDia.Num() / 3.2808);
    const float N = F32(c.StirrerSpeed.Num() / 60);                                  // 1/s
    const float uG = F32(Div(c.GasFlowRate, static_cast<double>(D) * D * 99838.98174095998));  // m/s
    const float sigma = F32(c.SurfTension.Num() / (kLbPerKg * 3600 * 3600));          // N/m
    InletGasProperties(c);
    const float rhoL = F32(c.rHO_l_ave * kFt3PerM3 / kLbPerKg);
    const float rhoG = F32(c.GasDensity * kFt3PerM3 / kLbPerKg);
    const float Hs = F32((c.LiquidHeight.Num() - c.StirrerHeight.Num()) / kFtPerM);  // liquid above the stirrer, m

    // Minimum stirrer speed for dispersing the gas, 1/s.
    const double capillary = Pow(Div(kG * sigma, rhoL), 0.25);
    const float N0 = F32(Pow(Div(Hs, D), 0.5) * Div(D, static_cast<double>(Ds) * Ds) * 2 * capillary);
    // Bubble diameter, m.
    const float db = F32(Pow(Div(0.41 * sigma, (static_cast<double>(rhoL) - rhoG) * kG), 0.5));
    // Gas hold-up: sparged term plus the stirrer term (negative below N0, used as computed).
    const float eps = F32(0.31 * Pow(Div(uG, capillary), 0.6666667) +
                          Div(0.45 * Ds * Ds * (static_cast<double>(N) - N0), Pow(static_cast<double>(D) * kG, 0.5) * D));
    // 6 eps / db is the area per m3 of dispersion, in 1/m; dividing by 3.281 gives 1/ft.
    c.InterfacialArea = Tagged(F64(Div(6.0 * eps, kFtPerM * db)));                   // ft2/ft3

    const float muL = F32(kFtPerM * c.Viscosity.Num() / 7930.8);                      // Pa s
    // Reactions that share a dissolved gas write the same slot with the same value.
    for (int i = 1; i <= c.NR; ++i) {
        const int k = c.ReactantIndex(i).Int();
        if (c.MolDiff(k) == 0.0f) continue;  // an entered coefficient stays
        const float Dk = F32(c.MolDiff(k) / (3600 * kFtPerM * kFtPerM));             // m2/s
        const float kL = F32(0.42 * Pow(Div(kG * muL, rhoL), 0.333333333) * Pow(Div(static_cast<double>(rhoL) * Dk, muL), 0.5));
        // Converts m/s to ft/hr: 3600 s/hr times 3.281 ft/m.
        c.MassTransCoeff(k) = F32(3600 * kFtPerM * kL);                               // ft/hr
    }
}

void EstimateCountercurrentPackingTransfer(CaseData& c, Messages& ui) {
    InletGasProperties(c);
    const PackingFlows f = PackingFlowsOf(c);
    const float dp = F32(Div(6.0, f.ap));                                            // nominal packing size, m
    const float muL = F32(kViscosityToSi * c.Viscosity.Num());
    const float muG = F32(kViscosityToSi * c.GasViscosity);
    const float sigmaC = F32(kSurfTensionToSi * c.CritSurfTension);
    const float sigma = F32(kSurfTensionToSi * c.SurfTension.Num());
    const double L = f.L, at = f.at, rhoL = f.rhoL;

    // Onda's wetted area, 1/m.
    const double exponent = -1.45 * Pow(Div(sigmaC, sigma), 0.75) * Pow(Div(rhoL * L, muL * at), 0.1) *
                            Pow(Div(at * L * L, kG), -0.05) * Pow(Div(rhoL * L * L, sigma * at), 0.2);
    // The exponent is negative for positive inputs, so aw lies between 0 and at.
    const float aw = F32(at * (1 - Exp(exponent)));
    c.InterfacialArea = Tagged(F64(aw / kFtPerM));

    // kL is estimated only for a nominal packing size of 6.3 to 51 mm and a wetted-area Reynolds
    // number of 1 to 500; otherwise a message is shown and MassTransCoeff keeps its value.
    const bool sizeInWindow = dp > 0.0063f && dp < 0.051f;
    const float reLw = F32(Div(rhoL * L, static_cast<double>(muL) * aw));
    if (sizeInWindow && reLw > 1.0f && reLw < 500.0f) {
        for (int i = 1; i <= c.NR; ++i) {
            const int k = c.ReactantIndex(i).Int();
            const float Dk = F32(c.MolDiff(k) * kFt2HrToM2S);
            const float kL = F32(0.0051 * Pow(Div(kG * muL, rhoL), 0.333333) * Pow(reLw, 0.666666667) *
                                 Pow(Div(muL, static_cast<double>(Dk) * rhoL), -0.5) * Pow(static_cast<double>(dp) * at, 0.4));
            c.MassTransCoeff(k) = F32(3600 * kFtPerM * kL);
        }
    } else {
        ui.Show(kProvideLiquidFilmMessage);
    }

    const float reG = F32(Div(static_cast<double>(f.rhoG) * f.G, static_cast<double>(muG) * at));
    // C is 2 below 13 mm and 5.2 above; at exactly 0.013f both tests fail and C is 0.
    const double C = dp < 0.013f ? 2.0 : dp > 0.013f ? 5.2 : 0.0;
    // kG uses the same size window and also needs a gas Reynolds number of 5 to 500.
    if (sizeInWindow && reG > 5.0f && reG < 500.0f) {
        for (int i = 1; i <= c.NR; ++i) {
            const int k = c.ReactantIndex(i).Int();
            // The table holds liquid diffusivities only; the reaction's own dissolved gas is
            // the component whose diffusivity is at hand.
            c.GasFilmIndex(i) = Tagged(k);
            const float DG = F32(c.MolDiff(c.GasFilmIndex(i).Int()) * kFt2HrToM2S);
            const float kGas = F32(C * at * DG * Pow(reG, 0.7) * Pow(Div(muG, static_cast<double>(DG) * f.rhoG), 0.33333333) *
                                   Pow(at * dp, -2));
            c.KgCoeff(k) = F32(kKgConv * kGas);
        }
    } else {
        ui.Show(kProvideGasFilmMessage);
    }
}

// Zero velocity returns 0 before re1 = 0 could reach the divisions. Example: re1 = 100 gives 4
// (0.05 + 1/1.585) = 2.72.
double PackedBedFrictionFactor(double rho, double u, double ap, double eps, double mu) {
    if (u == 0) return 0;
    const double re1 = Div(rho * u, ap * (1 - eps) * mu);
    return 4 * (Div(5.0, re1) + Div(1.0, Pow(re1, 0.1)));
}

void EstimateCocurrentPackingTransfer(CaseData& c) {
    InletGasProperties(c);
    const PackingFlows f = PackingFlowsOf(c);
    const float eps = c.BedVoidage;
    const float Z = F32(c.lENG / kFtPerM);                                                  // m
    const float uG = F32(Div(Div(c.GasFlowRate, c.CrossArea), 3600));                       // ft/s
    const float uL = F32(Div(Div(c.LiquidFlowRate.Num(), c.CrossArea), 3600));
    const float muL = F32(kViscosityToSi * c.Viscosity.Num());
    const float muG = F32(kViscosityToSi * c.GasViscosity);
    const double fG = PackedBedFrictionFactor(f.rhoG, uG * kMPerFt, f.ap, eps, muG);
    const double fL = PackedBedFrictionFactor(f.rhoL, uL * kMPerFt, f.ap, eps, muL);

    // Single-phase frictional pressure drops, then the two-phase drop (Larkins).
    const double bed = (1 - static_cast<double>(eps)) * f.ap * Z / (2 * Pow(eps, 3));
    const float dPG = F32(bed * uG * uG * f.rhoG * (fG / 2));
    const float dPL = F32(bed * uL * uL * f.rhoL * (fL / 2));
    // Outside 0.05 < X < 30 the two-phase drop stays 0. Example: X = 1 gives lx = 0 and phi =
    // 10^(0.416/0.666) ≈ 4.21.
    const float X = F32(Pow(Div(dPL, dPG), 0.5));
    float dPLG = 0;
    if (X > 0.05f && X < 30.0f) {
        const double lx = std::log10(static_cast<double>(X));
        const float phi = F32(Pow(10.0, 0.416 / (lx * lx + 0.666)));
        dPLG = F32((static_cast<double>(dPG) + dPL) * phi);
    }

    const float beta = F32(Div(static_cast<double>(eps) * dPLG, static_cast<double>(f.at) * Z));
    double Ca = 0, na = 0;
    // Ca and na are set only when voidage is below 0.5 and beta is not exactly 12; otherwise they
    // stay 0, and so does the area a.
    if (beta > 12.0f && eps < 0.5f) {
        Ca = 0.25;
        na = 0.5;
    } else if (beta < 12.0f && eps < 0.5f) {
        Ca = 0.05;
        na = 1.2;
    }
    const float a = F32(Ca * f.at * Pow(beta, -na));                                          // 1/m
    c.InterfacialArea = Tagged(F64(a / kFtPerM));

    // EL and EG are dPLG times the liquid or gas mass flux, divided by the bed length Z; EL
    // exactly 5 meets no test and leaves C and n at 0.
    const float EL = F32(static_cast<double>(dPLG) * f.L / Z);
    double C = 0, n = 0;
    // A later rule overrides an earlier one: 80 < EL < 100 takes (0.0011, 1).
    if (EL > 80.0f) {
        C = 0.0173;
        n = 0.5;
    }
    if (EL > 5.0f && EL < 100.0f) {
        C = 0.0011;
        n = 1;
    }
    if (EL < 5.0f) {
        C = 0.008;
        n = 0;
    }
    const float EG = F32(static_cast<double>(dPLG) * f.G / Z);
    const float kGa = F32(2 + 0.07 * Pow(EG, 0.6666));
    for (int i = 1; i <= c.NR; ++i) {
        const int k = c.ReactantIndex(i).Int();
        const float Dk = F32(c.MolDiff(k) * kMPerFt * kMPerFt / 3600);                         // m2/s
        // Dividing by the area a turns the volumetric coefficients kLa and kGa into film
        // coefficients; 3600 x 3.281 converts kLa / a to ft/hr.
        const float kLa = F32(C * Pow(static_cast<double>(Dk) * EL / 2.4e-9, n));
        c.MassTransCoeff(k) = F32(Div(3600 * kFtPerM * static_cast<double>(kLa), a));
        c.KgCoeff(k) = F32(Div(kKgConv * kGa, a));
    }
}

}  // namespace rf
