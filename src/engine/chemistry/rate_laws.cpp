#include "chemistry/rate_laws.h"

#include "case/run_errors.h"
#include "numeric/units.h"

namespace rf {
namespace {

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

void SemiBatchSlurryRate(CaseData& c, const KineticsPoint& at) {
    const float eff = ReplaceZeroByOne(c.EffFactor(1));
    const double c2 = at.Concentration(c, 2), c3 = at.Concentration(c, 3);
    c.RR(1) = F32(Div(static_cast<double>(eff) * c.RK(1) * c2, 1 + 951 * c2 + 1500 * c3));
}

void SulfuricAcidRate(CaseData& c) {
    const double ref1 = 11.36 / kPsiaPerAtm, ref2 = 8.14 / kPsiaPerAtm;  // atm, SO2 and O2 at zero conversion
    c.SulfRefPress(1) = Tagged(ref1);
    c.SulfRefPress(2) = Tagged(ref2);
    const double p1 = c.PartPress(1).Num(), p2 = c.PartPress(2).Num(), p3 = c.PartPress(3).Num();
    const double k1 = c.SulfK1.Num(), k2 = c.SulfK2.Num(), k3 = c.SulfK3.Num(), kp = c.SulfKp.Num();
    const double approach = 1 - Div(p3 / kPsiaPerAtm, Pow(p2 / kPsiaPerAtm, 0.5) * p1 * kp / kPsiaPerAtm);
    const double denom = Pow(k1 + ref1 * k2 + p3 * k3 / kPsiaPerAtm, 2);
    c.RR(1) = F32(Div(approach * ref1 * Pow(ref2, 0.5), denom));
}

// The base of component j in the power law: its concentration at the point, or with
// partial-pressure data the partial pressure the point's pressure base names.
double PowerLawBase(CaseData& c, const KineticsPoint& at, bool partialPressures, int j) {
    if (partialPressures) {
        switch (at.pressures) {
        case PressureBase::StoredPsia:
            return c.PartPress(j).Num();
        case PressureBase::GasLawAtm:
            c.PartPress(j) = Tagged(
                F64(static_cast<double>(at.GasLawConcentration(c, j)) * kGasLawConst * (c.T(1) + kRankine)));
            return c.PartPress(j).Num() / kPsiaPerAtm;  // atm
        case PressureBase::Concentration:
            break;
        }
    }
    return at.Concentration(c, j);
}

void PowerLawRates(CaseData& c, const KineticsPoint& at) {
    // DataType is read only where the point gives it a meaning (a text there is an error).
    const bool partialPressures = at.pressures != PressureBase::Concentration && UsesPartialPressures(c);
    const int last = at.LastSpecies(c);
    for (int i = 1; i <= c.NR; ++i) {
        float F, B;
        PowerLawProducts(c, i, last, [&](int j) { return PowerLawBase(c, at, partialPressures, j); }, F, B);
        if (at.effectiveness) {
            const float eff = ReplaceZeroByOne(c.EffFactor(i));
            c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i), eff);
        } else {
            c.RR(i) = PowerLawRate(F, B, c.EQ(i), c.RK(i));
        }
    }
}

// RateTemp from the solver variable that follows the species, for the models that keep
// their temperature there; isothermal runs keep the RateTemp they set.
void TakeTemperatureFromSolver(CaseData& c, const KineticsPoint& at) {
    if (c.EnergyModel == kIsothermal) return;
    switch (at.temperature) {
    case TemperatureSource::RateTemp:
        return;
    case TemperatureSource::AfterPhaseSpecies:
        c.RateTemp = c.CTT(c.NumPhaseSpecies.Int() + 1, 2, 2);
        return;
    case TemperatureSource::AfterComponentsAndPhaseSpecies:
        c.RateTemp = c.CTT(c.Nc + c.NumPhaseSpecies.Int() + 1, 2, 2);
        return;
    }
}

}  // namespace

void ComputeRateConstants(CaseData& c, Messages& ui, const KineticsPoint& at) {
    Guarded(ui, [&] {
        TakeTemperatureFromSolver(c, at);
        if (at.law == RateLaw::SulfuricAcid) {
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

void ComputeReactionRates(CaseData& c, Messages& ui, const KineticsPoint& at) {
    Guarded(ui, [&] {
        if (at.liquid) c.DataType = Tagged(1);  // liquids: concentrations
        switch (at.law) {
        case RateLaw::SemiBatchSlurry:
            SemiBatchSlurryRate(c, at);
            return;
        case RateLaw::SulfuricAcid:
            SulfuricAcidRate(c);
            return;
        case RateLaw::PowerLaw:
            PowerLawRates(c, at);
            return;
        }
    });
}

}  // namespace rf
