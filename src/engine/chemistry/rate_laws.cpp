#include "chemistry/rate_laws.h"

#include "case/run_errors.h"

namespace rf {
namespace {

constexpr double kGasConstBtu = 1.987;  // BTU/lbmol-R
constexpr double kRankine = 460.0;

bool IsSulfuricAcid(const CaseData& c) { return c.Phase_R == 3 && c.rec_type == 12; }

// Sulfuric-acid constants of the LP-110 / LP-120 vanadium catalysts.
struct SulfCoeffs {
    double a1, b1, a2, b2, a3, b3;
};

void ComputeSulfuricConstants(CaseData& c) {
    const double type = c.CatalystType.Num();
    SulfCoeffs k{};
    if (type == 1) {
        k = {-6.8, 4960, 10.32, 7350, -7.38, 6370};
    } else if (type == 2) {
        k = {-5.69, 4060, 6.45, 4610, -8.59, 7020};
    } else {
        return;
    }
    const double tempK = F64((static_cast<double>(c.T(1)) - 32) / 1.8 + 273);
    c.SulfTempK = Tagged(tempK);
    c.SulfK1 = Tagged(F64(Exp(k.a1 + Div(k.b1, tempK))));
    c.SulfK2 = Tagged(F64(Exp(k.a2 - Div(k.b2, tempK))));
    c.SulfK3 = Tagged(F64(Exp(k.a3 + Div(k.b3, tempK))));
    c.SulfKp = Tagged(F64(Pow(10.0, Div(5129, tempK) - 4.869)));
}

// Forward product F (reactants, STIO < 0) and reverse product B (products, STIO > 0) of
// reaction i over components 1..nComp, each factor base(j)^order(i, j).  The base is taken
// for every component, so a base that stores a partial pressure stores it for all of them.
template <class BaseOf>
void PowerLawProducts(CaseData& c, int i, int nComp, BaseOf&& baseOf, float& F, float& B) {
    F = 1.0f;
    B = 1.0f;
    for (int j = 1; j <= nComp; ++j) {
        const float stio = c.STIO(i, j);
        const double base = baseOf(j);
        if (stio == 0.0f) continue;
        if (stio < 0.0f) {
            F = F32(F * Pow(base, c.order(i, j)));
        } else {
            B = F32(B * Pow(base, c.order(i, j)));
        }
    }
}

// (F - B / EQ) * factor * RK, or F * factor * RK for an irreversible reaction (EQ = 0).
float PowerLawRate(float F, float B, float eq, float rk, float factor = 1.0f) {
    if (eq != 0.0f) return F32((F - Div(B, eq)) * factor * rk);
    return F32(static_cast<double>(F) * factor * rk);
}

float& ReplaceZeroByOne(float& v) {
    if (v == 0.0f) v = 1.0f;
    return v;
}

void SemiBatchSlurryRate(CaseData& c) {
    const float eff = ReplaceZeroByOne(c.EffFactor(1));
    const double c2 = c.CTT(2, 2, 2), c3 = c.CTT(3, 2, 2);
    c.RR(1) = F32(Div(static_cast<double>(eff) * c.RK(1) * c2, 1 + 951 * c2 + 1500 * c3));
}

void SulfuricAcidRate(CaseData& c) {
    const double ref1 = 11.36 / 14.7, ref2 = 8.14 / 14.7;  // atm, SO2 and O2 at zero conversion
    c.SulfRefPress(1) = Tagged(ref1);
    c.SulfRefPress(2) = Tagged(ref2);
    const double p1 = c.PartPress(1).Num(), p2 = c.PartPress(2).Num(), p3 = c.PartPress(3).Num();
    const double k1 = c.SulfK1.Num(), k2 = c.SulfK2.Num(), k3 = c.SulfK3.Num(), kp = c.SulfKp.Num();
    const double approach = 1 - Div(p3 / 14.7, Pow(p2 / 14.7, 0.5) * p1 * kp / 14.7);
    const double denom = Pow(k1 + ref1 * k2 + p3 * k3 / 14.7, 2);
    c.RR(1) = F32(Div(approach * ref1 * Pow(ref2, 0.5), denom));
}

void SlurryCstrRates(CaseData& c) {
    for (int i = 1; i <= c.NR; ++i) {
        float F, B;
        PowerLawProducts(c, i, c.Nc, [&](int j) { return static_cast<double>(c.CTT(j, 2, 2)); }, F, B);
        const float eff = ReplaceZeroByOne(c.EffFactor(i));
        c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i), eff);
    }
}

void GasLiquidCstrRates(CaseData& c) {
    const int nLiq = c.NumLiqSpecies.Int();
    for (int i = 1; i <= c.NR; ++i) {
        float F, B;
        PowerLawProducts(c, i, nLiq, [&](int j) { return static_cast<double>(c.CTT(j, 2, 2)); }, F, B);
        c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i));
    }
}

void HomogeneousRates(CaseData& c) {
    const bool partialPressures = c.DataType.Num() == 2;
    for (int i = 1; i <= c.NR; ++i) {
        float F, B;
        PowerLawProducts(
            c, i, c.Nc,
            [&](int j) {
                return partialPressures ? c.PartPress(j).Num() : static_cast<double>(c.CTT(j, 2, 1));
            },
            F, B);
        c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i));
    }
}

void CatalyticRates(CaseData& c) {
    const bool partialPressures = c.DataType.Num() == 2;
    const bool fluidized = c.rec_type == 2;
    const bool gasFluidized = c.Phase_R == 3 && fluidized;
    for (int i = 1; i <= c.NR; ++i) {
        float F, B;
        PowerLawProducts(
            c, i, c.Nc,
            [&](int j) -> double {
                if (partialPressures) {
                    c.PartPress(j) =
                        Tagged(F64(static_cast<double>(c.CTT(j, 2, 2)) * 10.73 * (c.T(1) + kRankine)));
                    return c.PartPress(j).Num() / 14.7;  // atm
                }
                // The gas fluidized bed interleaves two solver variables per component.
                return gasFluidized ? c.CTT(2 * j, 2, 2) : c.CTT(j, 2, 2);
            },
            F, B);
        if (fluidized) {
            c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i));
        } else {
            const float eff = ReplaceZeroByOne(c.EffFactor(i));
            c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i), eff);
        }
    }
}

}  // namespace

void ComputeRateConstants(CaseData& c, Messages& ui) {
    Guarded(ui, [&] {
        if (c.EnergyModel != kIsothermal) {
            // These models keep the temperature as the solver variable after the species.
            if (c.Phase_R == 6) {
                c.RateTemp = c.CTT(c.Nc + c.NumPhaseSpecies.Int() + 1, 2, 2);
            } else if (c.Phase_R == 5) {
                c.RateTemp = c.CTT(c.NumPhaseSpecies.Int() + 1, 2, 2);
            }
        }
        if (IsSulfuricAcid(c)) {
            ComputeSulfuricConstants(c);
            return;
        }
        const double rt = kGasConstBtu * (static_cast<double>(c.RateTemp) + kRankine);
        for (int i = 1; i <= c.NR; ++i) {
            c.RK(i) = F32(c.RK0(i) * Exp(Div(-static_cast<double>(c.ERK(i)), rt)));
            c.EQ(i) = F32(c.EQ0(i) * Exp(Div(-static_cast<double>(c.EEQ(i)), rt)));
        }
    });
}

void ComputeReactionRates(CaseData& c, Messages& ui) {
    Guarded(ui, [&] {
        if (c.Phase_R == 2 || c.Phase_R == 4) c.DataType = Tagged(1);  // liquids: concentrations
        const bool catalytic = c.Phase_R == 3 || c.Phase_R == 4;
        if (c.Phase_R == 6 && c.rec_type == 4) {
            SemiBatchSlurryRate(c);
        } else if (IsSulfuricAcid(c)) {
            SulfuricAcidRate(c);
        } else if (c.Phase_R == 6 && c.rec_type == 3) {
            SlurryCstrRates(c);
        } else if (c.Phase_R == 5 && c.rec_type == 1) {
            GasLiquidCstrRates(c);
        } else if (!catalytic || c.rec_type == 12) {
            HomogeneousRates(c);
        } else {
            CatalyticRates(c);
        }
    });
}

}  // namespace rf
