// Balance terms of the homogeneous models (plug flow, CSTR, batch; gas and liquid).
//
// Each term is taken on the basis the model's own mole balance uses, so the species check
// sees what the model conserves:
//   plug flow  liquid: C_j times the tube's constant flow, lbmol/hr; gas: C_j times the
//              gas's volumetric flow at that record, which follows the moles and the
//              temperature (the inlet's is the SCFM at the inlet's pressure and absolute
//              temperature); the records do not carry it, so it is recovered from a fed
//              component's molar conversion, Q = Q0 C_k0 (1 - xc_k) / C_k; with partial
//              pressures C_j = p_j / (10.73 (T + 460)) at the record's temperature;
//   CSTR       the tank's balance C0 - C + tau R = 0 with tau = V / flow: molar flows C_j
//              times the feed flow (gas: SCFM; with partial pressures p_j / (10.73 (T + 460))
//              at the tank's temperature, feed and outlet alike);
//   batch      lbmol per ft3 of vessel (the vessel's volume is not asked for).
// The energy terms take the inlet (initial) temperature as reference; the wall duty is the
// trapezoid of U a (T - Ts) along the written profile (over time for the batch).
#include "balance/balance.h"
#include "balance/terms_support.h"
#include "numeric/units.h"

namespace rf {
namespace {

using namespace balance_terms;

enum class Homogeneous { PlugFlow, Cstr, Batch };

double ScfmToActualFt3PerMin(const CaseData& c) {
    return static_cast<double>(c.rEACTOR_Q) * kPsiaPerAtm / c.Inlet_press * (c.Inlet_temp + kRankine) / kStandardRankine;
}

// lbmol/ft3 of component j in record r.
double Concentration(const std::vector<ResultsRecord>& records, std::size_t r, int j, bool pp, double tempOfPp) {
    const double v = records[r].value[static_cast<std::size_t>(j - 1)];
    return pp ? v / (kGasLawConst * (tempOfPp + kRankine)) : v;
}

// The gas tube's volumetric flow at record r over the inlet's: Q / Q0 = C_k0 (1 - xc_k) / C_k
// for the fed component k whose molar flow has fallen least, (1 - xc_k) the largest, so the
// recovery is least sensitive to the seven digits of xc.  1 when no fed component remains.
double GasTubeFlowRatio(const std::vector<ResultsRecord>& records, std::size_t r, int nc, bool pp) {
    double best = 0, ratio = 1;
    for (int j = 1; j <= nc; ++j) {
        const double c0 = Concentration(records, 0, j, pp, records.front().t);
        const double cj = Concentration(records, r, j, pp, records[r].t);
        const double remaining = 1 - records[r].conversion[static_cast<std::size_t>(j - 1)];
        if (c0 <= 0 || cj <= 0 || remaining <= best) continue;
        best = remaining;
        ratio = c0 * remaining / cj;
    }
    return ratio;
}

// The model's molar amounts of record r (lbmol/hr, or lbmol/ft3 in the batch).
std::vector<double> Amounts(const CaseData& c, Homogeneous kind, const std::vector<ResultsRecord>& records,
                            std::size_t r) {
    const bool liquid = c.Phase_R == 2;
    const bool pp = !liquid && UsesPartialPressures(c);
    double basis = 1;   // ft3/hr, or 1 in the batch
    double tempOfPp = records[r].t;
    switch (kind) {
        case Homogeneous::PlugFlow:
            basis = liquid ? c.rEACTOR_Q / kGalPerFt3 * 60
                           : ScfmToActualFt3PerMin(c) * 60 * GasTubeFlowRatio(records, r, c.Nc, pp);
            break;
        case Homogeneous::Cstr:
            basis = liquid ? c.rEACTOR_Q / kGalPerFt3 * 60 : static_cast<double>(c.rEACTOR_Q) * 60;
            tempOfPp = records.back().t;  // the tank's temperature, feed and outlet alike
            break;
        case Homogeneous::Batch:
            break;
    }
    std::vector<double> n;
    for (int j = 1; j <= c.Nc; ++j) n.push_back(Concentration(records, r, j, pp, tempOfPp) * basis);
    return n;
}

double MeanMolWeightOf(const CaseData& c, const std::vector<double>& amounts) {
    double sum = 0, weighted = 0;
    for (std::size_t j = 0; j < amounts.size(); ++j) {
        sum += amounts[j];
        weighted += amounts[j] * c.MolWeight(static_cast<int>(j) + 1);
    }
    return sum == 0 ? 0 : weighted / sum;
}

EnergyTerms EnergyOf(const CaseData& c, Homogeneous kind, const std::vector<ResultsRecord>& records,
                     const std::vector<double>& in, const std::vector<double>& out) {
    const bool liquid = c.Phase_R == 2;
    const double Tin = records.front().t, Tout = records.back().t;
    double outlet = 0, wall = 0;
    switch (kind) {
        case Homogeneous::PlugFlow:
            if (liquid) {
                // The tube's liquid flow, lbmol/hr: GPM 60 / 7.481 rho / mean molecular weight.
                const double mmw = MeanMolWeightOf(c, in);
                const double total = mmw == 0 ? 0 : c.rEACTOR_Q * 60 / kGalPerFt3 * c.rHO_l_ave / mmw;
                outlet = LiquidEnthalpyRise(c, in, out, total, Tin, Tout, CpForm::Polynomial);
            } else {
                outlet = EnthalpyRise(c, out, Tin, Tout, CpForm::Polynomial);
            }
            wall = WallDuty(records, static_cast<double>(c.UCoeff) * c.HTArea, c.SurrTemp);  // HTArea ft2/ft
            break;
        case Homogeneous::Cstr:
            // The liquid tank heats its feed with the constant term of Cp.
            outlet = EnthalpyRise(c, out, Tin, Tout, liquid ? CpForm::FirstCoefficient : CpForm::Polynomial);
            wall = static_cast<double>(c.UCoeff) * c.HTArea * records.back().x * (Tout - c.SurrTemp);  // HTArea ft2/gal
            break;
        case Homogeneous::Batch:
            outlet = EnthalpyRise(c, out, Tin, Tout, CpForm::Polynomial);
            // HTArea ft2 per gallon of vessel: 7.481 HTArea per ft3; time in minutes.
            wall = WallDuty(records, static_cast<double>(c.UCoeff) * c.HTArea * kGalPerFt3, c.SurrTemp, 1.0 / 60);
            break;
    }
    return InletReferencedEnergy(c, Tin, outlet, wall);
}

}  // namespace

std::optional<BalanceTerms> HomogeneousBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records) {
    if (records.empty() || c.Nc < 1) return std::nullopt;
    for (const ResultsRecord& r : records)
        if (r.value.size() < static_cast<std::size_t>(c.Nc) || r.conversion.size() < static_cast<std::size_t>(c.Nc))
            return std::nullopt;
    Homogeneous kind;
    switch (c.rec_type) {
        case 1: kind = Homogeneous::PlugFlow; break;
        case 2: kind = Homogeneous::Cstr; break;
        case 3: kind = Homogeneous::Batch; break;
        default: return std::nullopt;
    }
    auto stoichiometry = KeyStoichiometry(c, c.Nc);
    if (!stoichiometry) return std::nullopt;

    BalanceTerms terms;
    terms.names = ComponentNames(c, c.Nc);
    terms.flowIn = Amounts(c, kind, records, 0);
    terms.flowOut = Amounts(c, kind, records, records.size() - 1);
    terms.stoichiometry = std::move(*stoichiometry);
    if (c.EnergyModel != kIsothermal) terms.energy = EnergyOf(c, kind, records, terms.flowIn, terms.flowOut);
    return terms;
}

}  // namespace rf
