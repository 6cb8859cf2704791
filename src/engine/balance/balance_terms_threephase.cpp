// Balance terms of the three-phase models (trickle bed, slurry CSTR, semi-batch slurry).
//
// Their records hold the liquid (lbmol/ft3) of components 1..L, then the gas of components
// 1..G as partial pressures (psia).  Flows in lbmol/hr (the semi-batch tank: lbmol over the
// batch).  The reactions run on the catalyst, whose surface values are not written; what
// reacted is read from the liquid-only species, as in the gas-liquid terms.
#include <cmath>

#include "balance/balance.h"
#include "balance/phase_balance.h"
#include "numeric/units.h"

namespace rf {
namespace {

using phase_balance::Layout;
using phase_balance::FlowChange;
using phase_balance::GasValue;
using phase_balance::LiquidValue;
using phase_balance::StartTerms;


constexpr double kGasLaw = 10.73;   // psia ft3 / (lbmol R)
constexpr double kRankine = 460.0;  // the three-phase models' gas law
constexpr double kMinPerHour = 60.0;


// Trickle bed: liquid and gas enter at the top (record 0) and leave at the last record.  The
// gas moves on QG / (10.73 (T + 460)) at the bed's one temperature.  With axial dispersion
// the liquid leaving is QL C less the dispersive flux A Dax (C - C_before) / dz the march
// carries over its last step (A = 3.14 Dia^2 / 4, Dax the run's DispCoeff, ft2/hr).
BalanceTerms TrickleBedTerms(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    BalanceTerms t = StartTerms(c, n);
    const ResultsRecord& in = records.front();
    const ResultsRecord& out = records.back();
    const ResultsRecord& before = records[records.size() - 2];
    const double QL = c.LiquidFlowRate.Num();
    const double A = 3.14 * c.Reactor_dia * c.Reactor_dia / 4;
    const double dz = static_cast<double>(out.x) - before.x;
    for (int j = 1; j <= n.liquid; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        t.flowIn[k] = QL * LiquidValue(in, j);
        t.flowOut[k] = QL * LiquidValue(out, j);
        if (c.FlowModel == 2 && dz > 0) t.flowOut[k] -= A * c.DispCoeff(j) * (LiquidValue(out, j) - LiquidValue(before, j)) / dz;
    }
    std::vector<double> gasLost(static_cast<std::size_t>(n.gas)), liquidGain(gasLost);
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        const double F = c.GasFlowRate / (kGasLaw * (static_cast<double>(in.t) + kRankine));
        const double gasIn = F * GasValue(n, in, g), gasOut = F * GasValue(n, out, g);
        liquidGain[k] = t.flowOut[k] - t.flowIn[k];
        gasLost[k] = gasIn - gasOut;
        t.flowIn[k] += gasIn;
        t.flowOut[k] += gasOut;
    }
    t.phases = phase_balance::Transfers(c, n, gasLost, liquidGain, phase_balance::ReactedExtents(c, n, FlowChange(t)));
    return t;
}

// Slurry CSTR: the last record is the steady state of the whole volume V.  The gas was solved
// on (QG/60) / (10.73 (T_before + 460)) lbmol/min per psia (T_before the tank before's
// temperature) -- unless there is one gas species and no energy balance: then the tank holds
// it at its feed partial pressure, a gas supply that makes up what dissolves.  The species
// then count that supply as what the liquid took, and the phases set the absorption the
// records give, V kLa (p/H - C) (kLa per minute, the run's MassTransCoeff(L + g)), against it.
// Energy (EnergyModel -2), reference the feed temperature, with the tank's own heat-capacity
// flow: M Cp (Tx - Tin) = heat released - U (HTArea V) (Tx - Ts),
// M = rhoL QL / MW + QG P / (10.73 (T_before + 460)) lbmol/hr, Cp and MW of the outlet liquid.
BalanceTerms SlurryCstrTerms(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    BalanceTerms t = StartTerms(c, n);
    const ResultsRecord& in = records.front();
    const ResultsRecord& out = records.back();
    const ResultsRecord& before = records[records.size() - 2];
    const double QL = c.LiquidFlowRate.Num(), V = out.x;
    const double F = c.GasFlowRate / (kGasLaw * (static_cast<double>(before.t) + kRankine));  // lbmol/hr per psia
    const bool gasHeld = n.gas == 1 && c.EnergyModel != kNonIsothermal;
    for (int j = 1; j <= n.liquid; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        t.flowIn[k] = QL * LiquidValue(in, j);
        t.flowOut[k] = QL * LiquidValue(out, j);
    }
    const std::vector<double> extents = phase_balance::ReactedExtents(c, n, FlowChange(t));
    std::vector<double> gasLost(static_cast<std::size_t>(n.gas)), liquidGain(gasLost);
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        liquidGain[k] = t.flowOut[k] - t.flowIn[k];
        const double gasIn = F * GasValue(n, in, g), gasOut = F * GasValue(n, out, g);
        if (gasHeld) {
            // The supply is what the liquid shows it took (its gain and what reacted), as in
            // the semi-batch tank; the absorption the records give is set against it below.
            const double H = c.HenryConst(g);
            const double kLa = c.MassTransCoeff(n.liquid + g);
            gasLost[k] = H != 0 ? kMinPerHour * V * kLa * (GasValue(n, out, g) / H - LiquidValue(out, g)) : 0.0;
            t.flowIn[k] += gasIn + liquidGain[k] + phase_balance::Consumed(t.stoichiometry, extents, g - 1);
        } else {
            gasLost[k] = gasIn - gasOut;
            t.flowIn[k] += gasIn;
        }
        t.flowOut[k] += gasOut;
    }
    t.phases = phase_balance::Transfers(c, n, gasLost, liquidGain, extents);

    if (c.EnergyModel == kNonIsothermal) {
        EnergyTerms e;
        const double Tx = out.t, Tin = in.t;
        const phase_balance::LiquidMixture m = phase_balance::LiquidMixtureOf(c, n, out, Tx);
        const double M = (m.mw > 0 ? c.rHO_l_ave * QL / m.mw : 0.0) + c.GasFlowRate * out.p / (kGasLaw * (before.t + kRankine));
        e.inletEnthalpy = 0;
        e.outletEnthalpy = M * m.cp * (Tx - Tin);
        e.wallDuty = c.UCoeff * (c.HTArea * V) * (Tx - c.SurrTemp);
        for (int r = 1; r <= c.NR; ++r) e.heatPerExtent.push_back(phase_balance::HeatPerExtent(c, r, Tx, n.liquid));
        t.energy = e;
    }
    return t;
}

// Semi-batch slurry: the liquid stays (ReactorVolume ft3 of it), the gas flows through at its
// feed partial pressure and the dissolved gas is held at its initial concentration: the gas
// supplies what the reactions take of it, so a crossing species' supply is what the liquid
// shows was consumed (from the liquid-only species) and there is no separate figure for the
// phases.  Moles in lbmol: C x ReactorVolume at the start and at the end of the batch.
BalanceTerms SemiBatchTerms(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    BalanceTerms t = StartTerms(c, n);
    const double V = c.ReactorVolume;
    for (int j = 1; j <= n.liquid; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        t.flowIn[k] = V * LiquidValue(records.front(), j);
        t.flowOut[k] = V * LiquidValue(records.back(), j);
    }
    const std::vector<double> extents = phase_balance::ReactedExtents(c, n, FlowChange(t));
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        const double supplied = (t.flowOut[k] - t.flowIn[k]) + phase_balance::Consumed(t.stoichiometry, extents, g - 1);
        t.flowIn[k] += supplied;
    }
    return t;
}

}  // namespace

std::optional<BalanceTerms> ThreePhaseBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records) {
    if (c.Phase_R != 6) return std::nullopt;
    const std::optional<Layout> n = phase_balance::LayoutOf(c, records);
    if (!n) return std::nullopt;
    switch (c.rec_type) {
        case 1: return TrickleBedTerms(c, *n, records);
        case 3: return SlurryCstrTerms(c, *n, records);
        case 4: return SemiBatchTerms(c, *n, records);
        default: return std::nullopt;
    }
}

}  // namespace rf
