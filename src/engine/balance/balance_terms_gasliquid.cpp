// Balance terms of the gas-liquid models (agitated CSTR, cocurrent and countercurrent columns).
//
// All flows in lbmol/hr.  Liquid: QL C (LiquidFlowRate ft3/hr, C lbmol/ft3).  Gas: the models
// solve partial pressures p (psia) and carry them with QG / (10.73 (T + 459.7)), T the
// temperature the model held for that balance; their records hold p / (10.73 (T + offset))
// (lbmol/ft3), so each gas value is turned back into the psia the model solved before it is
// put on the basis of its balance.
//
// What crosses: the dissolved gases, components 1..G.  The gas a crossing species lost is
// set against what the liquid carried out more than it brought in plus what the reactions
// consumed of it, the reactions' extents read from the liquid-only species (what the liquid
// shows it reacted).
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


constexpr double kGasLaw = 10.73;       // psia ft3 / (lbmol R)
constexpr double kGasRankine = 459.7;   // the gas balances' offset
constexpr double kTankRecordRankine = 460.0;  // the tank writes its gas with + 460


// Agitated tank: the last record is the steady state of the whole volume, solved with the
// gas on QG / (10.73 (T_before + 459.7)), T_before the temperature of the tank before (the
// feed's for the first).  Energy (EnergyModel -2), reference the feed temperature:
//   0 + heat released - U (HTArea 7.481 V) (Tx - Ts) = W (Tx - Tin),  W = sum Cp_j(Tx) QL C0_j.
BalanceTerms TankTerms(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    BalanceTerms t = StartTerms(c, n);
    const ResultsRecord& in = records.front();
    const ResultsRecord& out = records.back();
    const ResultsRecord& before = records[records.size() - 2];
    const double QL = c.LiquidFlowRate.Num();
    const double F = c.GasFlowRate / (kGasLaw * (before.t + kGasRankine));
    auto psia = [&](const ResultsRecord& r, int g) { return GasValue(n, r, g) * kGasLaw * (r.t + kTankRecordRankine); };

    std::vector<double> gasLost(static_cast<std::size_t>(n.gas)), liquidGain(gasLost);
    for (int j = 1; j <= n.liquid; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        t.flowIn[k] = QL * LiquidValue(in, j);
        t.flowOut[k] = QL * LiquidValue(out, j);
    }
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        const double gasIn = F * psia(in, g), gasOut = F * psia(out, g);
        liquidGain[k] = t.flowOut[k] - t.flowIn[k];
        gasLost[k] = gasIn - gasOut;
        t.flowIn[k] += gasIn;
        t.flowOut[k] += gasOut;
    }
    t.phases = phase_balance::Transfers(c, n, gasLost, liquidGain, phase_balance::ReactedExtents(c, n, FlowChange(t)));

    if (c.EnergyModel == kNonIsothermal) {
        EnergyTerms e;
        const double Tx = out.t, Tin = in.t, V = out.x;
        double W = 0;
        for (int j = 1; j <= n.liquid; ++j) {
            const double cp = c.CpCoeff(j, 1) + c.CpCoeff(j, 2) * Tx + c.CpCoeff(j, 3) * Tx * Tx + c.CpCoeff(j, 4) * Tx * Tx * Tx;
            W += cp * QL * LiquidValue(in, j);
        }
        e.inletEnthalpy = 0;
        e.outletEnthalpy = W * (Tx - Tin);
        e.wallDuty = c.UCoeff * (c.HTArea * kGalPerFt3 * V) * (Tx - c.SurrTemp);
        for (int r = 1; r <= c.NR; ++r) e.heatPerExtent.push_back(phase_balance::HeatPerExtent(c, r, Tx, n.liquid));
        t.energy = e;
    }
    return t;
}

// Liquid flow of a column at a record, lbmol/hr: QL x less the dispersive flux the node
// balances carry, A Dax (x - x_before) / dz (zero at the liquid inlet, where the balances
// take the node before as the feed).
double ColumnLiquidFlow(const CaseData& c, const ResultsRecord& r, const ResultsRecord* before, int j) {
    const double x = LiquidValue(r, j);
    double flow = c.LiquidFlowRate.Num() * x;
    if (before != nullptr && r.x != before->x) {
        const double A = 3.142 * c.Reactor_dia * c.Reactor_dia / 4;
        flow -= A * c.DispCoeff(j) * (x - LiquidValue(*before, j)) / (static_cast<double>(r.x) - before->x);
    }
    return flow;
}

// Energy of a column with its energy balance, reference the liquid inlet's temperature
// (record 0 of either column: the top).  Only the liquid carries heat, with the Cp per lbm of
// each node's liquid at its temperature: the enthalpy it gains from node to node is
// rhoL QL Cpm_n (T_n - T_n-1); the wall takes the trapezoid of U HTArea (T - Ts) per ft of
// column; each reaction's heat per extent is averaged over the steps by the extent of each
// step, at the step's temperature.
EnergyTerms ColumnEnergy(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    EnergyTerms e;
    const double QL = c.LiquidFlowRate.Num();
    std::vector<std::vector<double>> steps;
    for (std::size_t k = 1; k < records.size(); ++k) {
        const ResultsRecord& a = records[k - 1];
        const ResultsRecord& b = records[k];
        const phase_balance::LiquidMixture m = phase_balance::LiquidMixtureOf(c, n, b, b.t);
        if (m.mw > 0) e.outletEnthalpy += c.rHO_l_ave * QL * (m.cp / m.mw) * (static_cast<double>(b.t) - a.t);
        const double dz = static_cast<double>(b.x) - a.x;
        e.wallDuty += c.UCoeff * c.HTArea * dz * ((static_cast<double>(a.t) - c.SurrTemp) + (static_cast<double>(b.t) - c.SurrTemp)) / 2;
        std::vector<double> change(static_cast<std::size_t>(n.liquid));
        for (int j = 1; j <= n.liquid; ++j) change[static_cast<std::size_t>(j - 1)] = QL * (LiquidValue(b, j) - LiquidValue(a, j));
        steps.push_back(change);
    }
    e.heatPerExtent = phase_balance::ProfileHeatPerExtent(c, n, records, steps);
    return e;
}

// Cocurrent column: gas and liquid enter at the top (record 0) and leave at the bottom (the
// last record).  Each point's gas balance moved the gas on QG / (10.73 (T_before + 459.7)),
// T_before the point before's temperature, and the records hold its gas at the point's own
// temperature: the gas lost is the sum of what each step took, in at the top QG c_0.
BalanceTerms CocurrentTerms(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    BalanceTerms t = StartTerms(c, n);
    const ResultsRecord& in = records.front();
    const ResultsRecord& out = records.back();
    auto psia = [&](const ResultsRecord& r, int g) { return GasValue(n, r, g) * kGasLaw * (r.t + kGasRankine); };
    std::vector<double> gasLost(static_cast<std::size_t>(n.gas), 0.0), liquidGain(gasLost);
    for (int g = 1; g <= n.gas; ++g) {
        for (std::size_t k = 1; k < records.size(); ++k) {
            const double F = c.GasFlowRate / (kGasLaw * (records[k - 1].t + kGasRankine));
            gasLost[static_cast<std::size_t>(g - 1)] += F * (psia(records[k - 1], g) - psia(records[k], g));
        }
    }
    for (int j = 1; j <= n.liquid; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        t.flowIn[k] = ColumnLiquidFlow(c, in, nullptr, j);
        t.flowOut[k] = ColumnLiquidFlow(c, out, &records[records.size() - 2], j);
    }
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        liquidGain[k] = t.flowOut[k] - t.flowIn[k];
        const double gasIn = c.GasFlowRate * GasValue(n, in, g);
        t.flowIn[k] += gasIn;
        t.flowOut[k] += gasIn - gasLost[k];
    }
    t.phases = phase_balance::Transfers(c, n, gasLost, liquidGain, phase_balance::ReactedExtents(c, n, FlowChange(t)));
    if (c.EnergyModel != kIsothermal) t.energy = ColumnEnergy(c, n, records);
    return t;
}

// Countercurrent column: the liquid enters at the top (record 0, beside the gas leaving
// there) and the gas at the bottom (the last record, beside the liquid leaving there).  Both
// end gas values are written at the inlet temperature, the basis of every gas balance of the
// column: the gas flow there is QG c.
BalanceTerms CountercurrentTerms(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records) {
    BalanceTerms t = StartTerms(c, n);
    const ResultsRecord& top = records.front();
    const ResultsRecord& bottom = records.back();
    std::vector<double> gasLost(static_cast<std::size_t>(n.gas)), liquidGain(gasLost);
    for (int j = 1; j <= n.liquid; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        t.flowIn[k] = ColumnLiquidFlow(c, top, nullptr, j);
        t.flowOut[k] = ColumnLiquidFlow(c, bottom, &records[records.size() - 2], j);
    }
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        const double gasIn = c.GasFlowRate * GasValue(n, bottom, g), gasOut = c.GasFlowRate * GasValue(n, top, g);
        liquidGain[k] = t.flowOut[k] - t.flowIn[k];
        gasLost[k] = gasIn - gasOut;
        t.flowIn[k] += gasIn;
        t.flowOut[k] += gasOut;
    }
    t.phases = phase_balance::Transfers(c, n, gasLost, liquidGain, phase_balance::ReactedExtents(c, n, FlowChange(t)));
    if (c.EnergyModel != kIsothermal) t.energy = ColumnEnergy(c, n, records);
    return t;
}

}  // namespace

std::optional<BalanceTerms> GasLiquidBalanceTerms(const CaseData& c, const std::vector<ResultsRecord>& records) {
    if (c.Phase_R != 5) return std::nullopt;
    const std::optional<Layout> n = phase_balance::LayoutOf(c, records);
    if (!n) return std::nullopt;
    if (c.rec_type == 1) return TankTerms(c, *n, records);
    if (c.rec_type == 2) {
        const double direction = c.FlowDirection.Num();
        if (direction == 1) return CountercurrentTerms(c, *n, records);
        if (direction == 2) return CocurrentTerms(c, *n, records);
    }
    return std::nullopt;
}

}  // namespace rf
