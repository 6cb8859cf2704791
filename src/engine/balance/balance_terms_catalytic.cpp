// Balance terms of the catalytic models (fixed beds, sulfuric-acid converter, fluidized beds,
// alkylation).
//
// Molar flows are C_j u A (lbmol/hr), with the velocity each march carries its
// concentrations at:
//   gas fixed bed     u follows pressure and temperature on the inlet's molar flux:
//                     u_r = G / rho_r, rho_r = P_r / (10.73 (T + 460)) with the record's
//                     pressure and the temperature of the step that wrote it (the step's
//                     velocity is renewed before its energy balance);
//   converter         the inlet's u (no pressure drop; its step carries the cross-section);
//   fluidized beds    the superficial velocity, constant (the records hold the bubble gas of
//                     the gas bed, the liquid of the liquid bed);
//   liquid beds       the liquid flow, constant.
// Energy: gas enthalpy flows from the component flows; a liquid's from its component flows
// scaled to the molar flow the model gives the liquid (rho_l Q / mean molecular weight of
// the feed).  The wall duty is the trapezoid of U HTArea (T - Ts) along the bed (the
// fluidized beds take their wall term per ft2 of cross-section).
#include "balance/balance.h"
#include "balance/terms_support.h"
#include <cmath>

#include "numeric/units.h"

namespace rf {
namespace {

using namespace balance_terms;

enum class Bed { GasFixed, Converter, GasFluidized, LiquidFixed, LiquidFluidized, Alkylation, None };

Bed BedOf(const CaseData& c) {
    if (c.Phase_R == 3) {
        if (c.rec_type == 1) return Bed::GasFixed;
        if (c.rec_type == 12) return Bed::Converter;
        if (c.rec_type == 2) return Bed::GasFluidized;
    } else if (c.Phase_R == 4) {
        if (c.rec_type == 1) return Bed::LiquidFixed;
        if (c.rec_type == 2) return Bed::LiquidFluidized;
        if (c.rec_type == 12) return Bed::Alkylation;
    }
    return Bed::None;
}

bool IsGas(Bed b) { return b == Bed::GasFixed || b == Bed::Converter || b == Bed::GasFluidized; }

double CrossSection(const CaseData& c) { return kPiThreeDecimals * c.Reactor_dia * c.Reactor_dia / 4; }

// Superficial velocity at the inlet, ft/hr.
double InletVelocity(const CaseData& c, Bed bed) {
    const double q = IsGas(bed)
                         ? static_cast<double>(c.rEACTOR_Q) * kPsiaPerAtm / c.Inlet_press * (c.Inlet_temp + kRankine) / kStandardRankine
                         : c.rEACTOR_Q / kGalPerFt3;  // ft3/min
    return q * 60 / CrossSection(c);
}

// True when a gas bed's records carry partial pressures (psia) rather than concentrations
// (the converter always, the other gas beds when fed in psia): the inlet record then holds
// the feed as entered.
bool RecordsInPsia(const CaseData& c, const ResultsRecord& inlet) {
    double offPsia = 0, offConc = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        const double feed = c.FeedConc(j, 0), v = inlet.value[static_cast<std::size_t>(j - 1)];
        offPsia += std::abs(v - feed);
        offConc += std::abs(v - feed / (kGasLawConst * (c.Inlet_temp + kRankine)));
    }
    return offPsia < offConc;
}

// A component no reaction touches, fed: its molar flow is the same everywhere.
int InertComponent(const CaseData& c) {
    for (int j = 1; j <= c.Nc; ++j) {
        if (c.FeedConc(j, 0) <= 0) continue;
        bool touched = false;
        for (int i = 1; i <= c.NR; ++i) touched = touched || c.STIO(i, j) != 0.0f;
        if (!touched) return j;
    }
    return 0;
}

// Records in psia hold p_j = P y_j, the mole fractions over the bed's molar flows: the flow
// of j is y_j times the total, which an inert carries unchanged (the converter's nitrogen);
// without an inert the total is taken as the inlet's.
std::vector<double> FlowsFromPartialPressures(const CaseData& c, Bed bed, const std::vector<ResultsRecord>& records,
                                              std::size_t r) {
    const ResultsRecord& in = records.front();
    const double total0 = in.p * InletVelocity(c, bed) * CrossSection(c) / (kGasLawConst * (in.t + kRankine));
    double total = total0;
    if (const int k = InertComponent(c)) {
        const double yIn = in.value[static_cast<std::size_t>(k - 1)] / in.p;
        const double yHere = records[r].value[static_cast<std::size_t>(k - 1)] / records[r].p;
        if (yHere > 0) total = total0 * yIn / yHere;
    }
    std::vector<double> n;
    for (int j = 1; j <= c.Nc; ++j) n.push_back(records[r].value[static_cast<std::size_t>(j - 1)] / records[r].p * total);
    return n;
}

std::vector<double> Flows(const CaseData& c, Bed bed, const std::vector<ResultsRecord>& records, std::size_t r) {
    if (IsGas(bed) && records.front().p > 0 && records[r].p > 0 && RecordsInPsia(c, records.front()))
        return FlowsFromPartialPressures(c, bed, records, r);
    const double A = CrossSection(c), u0 = InletVelocity(c, bed);
    double u = u0;
    if (bed == Bed::GasFixed && r > 0) {
        const double T0 = records.front().t, P0 = records.front().p;
        const double Tstep = records[r - 1].t;
        u = u0 * P0 / records[r].p * (Tstep + kRankine) / (T0 + kRankine);
    }
    std::vector<double> n;
    for (int j = 1; j <= c.Nc; ++j) n.push_back(static_cast<double>(records[r].value[static_cast<std::size_t>(j - 1)]) * u * A);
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

EnergyTerms EnergyOf(const CaseData& c, Bed bed, const std::vector<ResultsRecord>& records,
                     const std::vector<double>& in, const std::vector<double>& out) {
    const double Tin = records.front().t, Tout = records.back().t;
    double outlet = 0;
    if (IsGas(bed)) {
        outlet = EnthalpyRise(c, out, Tin, Tout, CpForm::Polynomial);
    } else {
        const double mmw = MeanMolWeightOf(c, in);
        const double total = mmw == 0 ? 0 : InletVelocity(c, bed) * CrossSection(c) * c.rHO_l_ave / mmw;
        outlet = LiquidEnthalpyRise(c, in, out, total, Tin, Tout, CpForm::Polynomial);
    }
    const bool fluidized = bed == Bed::GasFluidized || bed == Bed::LiquidFluidized;
    const double wall = WallDuty(records, static_cast<double>(c.UCoeff) * c.HTArea, c.SurrTemp, fluidized ? CrossSection(c) : 1.0);
    return InletReferencedEnergy(c, Tin, outlet, wall, bed == Bed::Converter);
}

}  // namespace

std::optional<BalanceTerms> CatalyticBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records) {
    const Bed bed = BedOf(c);
    if (bed == Bed::Alkylation) {
        // The records carry isobutane, the olefins and lumped products of a fixed mechanism
        // whose 23 reactions run among acid-phase intermediates that leave with the acid:
        // the case's stoichiometry does not describe them, so no species balance can be
        // formed from the records.
        BalanceTerms terms;
        terms.notChecked = "alkylation: lumped products of a fixed mechanism, not the case's reactions";
        return terms;
    }
    if (bed == Bed::None || records.empty() || c.Nc < 1) return std::nullopt;
    for (const ResultsRecord& r : records)
        if (r.value.size() < static_cast<std::size_t>(c.Nc)) return std::nullopt;

    CaseData keyed = c;
    if (bed == Bed::Converter) keyed.Lm_R(1) = -1;  // its one rate counts the SO2 consumed
    auto stoichiometry = KeyStoichiometry(keyed, c.Nc);
    if (!stoichiometry) return std::nullopt;

    BalanceTerms terms;
    terms.names = ComponentNames(c, c.Nc);
    terms.flowIn = Flows(c, bed, records, 0);
    terms.flowOut = Flows(c, bed, records, records.size() - 1);
    terms.stoichiometry = std::move(*stoichiometry);
    if (c.EnergyModel != kIsothermal) {
        terms.energy = EnergyOf(keyed, bed, records, terms.flowIn, terms.flowOut);
        if (bed == Bed::GasFluidized)
            terms.knownDeviation = "the heat term takes u_b/(u gamma_E) times the first law";
    }
    return terms;
}

}  // namespace rf
