#include "models/gasliquid/packed_column.h"

#include <cstdlib>

#include "chemistry/heat_terms.h"
#include "case/run_errors.h"
#include "chemistry/rate_laws.h"
#include "models/common/kinetics_step.h"
#include "models/gasliquid/mass_transfer.h"
#include "numeric/checked.h"

namespace rf {
namespace {

constexpr double kPi = 3.142;
constexpr const char* kNoFlowDirectionMessage =
    "The packed column has no flow direction: choose Countercurrent or Cocurrent on the options screen.";

}  // namespace

void RunPackedColumn(CaseData& c, Messages& ui, const ModelRow& row) {
    const double direction = c.FlowDirection.Num();
    const bool isothermal = c.EnergyModel == kIsothermal;
    if (direction == 1) {
        if (isothermal) CountercurrentColumnIsothermal(c, ui, row);
        else CountercurrentColumnNonIsothermal(c, ui, row);
    } else if (direction == 2) {
        if (isothermal) CocurrentColumnIsothermal(c, ui, row);
        else CocurrentColumnNonIsothermal(c, ui, row);
    } else {
        RefuseRun(c, ui, kNoFlowDirectionMessage);
    }
}

void NodeRates::Size(const ColumnData& d) {
    q.assign(d.roles.size(), 0.0);
    R.assign(static_cast<std::size_t>(d.n.liquid + 1), 0.0);
    N.assign(static_cast<std::size_t>(d.n.gas + 1), 0.0);
}

void SetRateConstantsAt(CaseData& c, double T) {
    const double rt = 1.987 * (T + 460);
    for (int r = 1; r <= c.NR; ++r) {
        c.RK(r) = F32(c.RK0(r) * Exp(Div(-static_cast<double>(c.ERK(r)), rt)));
        c.EQ(r) = F32(c.EQ0(r) * Exp(Div(-static_cast<double>(c.EEQ(r)), rt)));
    }
}

namespace {

// Heat of reaction r at T from its value at 68 F, corrected over the liquid slots, BTU per
// lbmol of the key component.
float HeatOfReactionAt(const CaseData& c, int r, int numLiq, double T) {
    if (c.HeatOfReaction(r) == 0.0f) return 0.0f;
    float da = 0, db = 0, dc = 0, dd = 0;
    for (int j = 1; j <= numLiq; ++j) {
        const double s = c.STIO(r, j);
        da = F32(da + s * c.CpCoeff(j, 1));
        db = F32(db + s * c.CpCoeff(j, 2));
        dc = F32(dc + s * c.CpCoeff(j, 3));
        dd = F32(dd + s * c.CpCoeff(j, 4));
    }
    // The Cp change is per reaction as written, the heat per lbmol of the key (the basis of q).
    const double t0 = 68, perKey = KeyCoefficientMagnitude(c, r, numLiq);
    return F32(c.HeatOfReaction(r) + (da * (T - t0) + db * (T * T - t0 * t0) / 2 + dc * (T * T * T - t0 * t0 * t0) / 3 +
                                      dd * (T * T * T * T - t0 * t0 * t0 * t0) / 4) /
                                         perKey);
}

}  // namespace

void EvaluateNode(CaseData& c, const ColumnData& d, const NodeState& s, NodeRates& out) {
    const int L = d.n.liquid;
    auto store = [&](double v) { return d.wideRates ? F64(v) : static_cast<double>(F32(v)); };
    auto x = [&](int m) { return static_cast<double>(s.x[static_cast<std::size_t>(m)]); };
    for (int r = 1; r <= c.NR; ++r) {
        double product = 1;
        for (int m = 1; m <= L; ++m) {
            if (c.order(r, m) > 0.0f) product *= Pow(x(m), c.order(r, m));
        }
        out.q[static_cast<std::size_t>(r)] = store(-static_cast<double>(c.RK(r)) * product);
    }
    for (int m = 1; m <= L; ++m) {
        double sum = 0;
        for (int r = 1; r <= c.NR; ++r) {
            const int k = d.key[static_cast<std::size_t>(r)];
            const double sign = d.keyRule == KeySignRule::Sound && c.Lm_R(r) > 0 ? -1.0 : 1.0;
            sum += Div(c.STIO(r, m), c.STIO(r, k)) * out.q[static_cast<std::size_t>(r)] * sign;
        }
        out.R[static_cast<std::size_t>(m)] = store(sum);
    }
    const FluxResult fr = GasSpeciesFluxes(c, d.roles, {s.x, s.p}, d.n, d.film, std::span<double>(out.N));
    for (double& flux : out.N) flux = store(flux);
    out.stalled = fr.stalled;
    if (!d.energy || out.stalled) return;

    double qr = 0;
    for (int r = 1; r <= c.NR; ++r) {
        c.HeatOfReactionT(r) = HeatOfReactionAt(c, r, L, s.T);
        qr += static_cast<double>(out.q[static_cast<std::size_t>(r)]) * c.HeatOfReactionT(r);
    }
    out.Qr = store(qr);
    double sum = 0;
    for (int j = 1; j <= L; ++j) sum += x(j);
    const float S = F32(sum);
    double mw = 0;
    for (int j = 1; j <= L; ++j) {
        c.MoleFraction(j) = F32(Div(x(j), S));
        c.CTT(j, 2, 1) = F32(x(j));
        c.xc(j, 1) = 0;
        mw += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(mw);
    double cp = 0;
    for (int j = 1; j <= L; ++j) cp += static_cast<double>(c.MoleFraction(j)) * ComponentCp(c, j, s.T);
    out.Cpm = store(Div(cp, c.MeanMolWeight));  // BTU/lbm-F
}

ColumnData ColumnSetUp(CaseData& c, Messages& ui, const ModelRow& row, bool callRateConstants) {
    ColumnData d;
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.Dia = c.Reactor_dia;
    c.lENG = c.REactor_LENG;
    c.STEP_H = F32(Div(c.lENG, c.H));
    c.CrossArea = F32(kPi * c.Dia * c.Dia / 4);
    if (callRateConstants) ComputeRateConstants(c, ui, KineticsPointOf(row));
    SetRateConstantsAt(c, c.T(1));

    d.n = CountPhaseSpecies(c);
    d.slots = d.n.Total();
    const int L = d.n.liquid, G = d.n.gas;
    d.feed.assign(static_cast<std::size_t>(d.slots + 1), 0.0f);
    for (int g = 1; g <= G; ++g) {
        c.CTT(L + g, 2, 0) = c.FeedConc(g, 1);
        d.feed[static_cast<std::size_t>(L + g)] = c.FeedConc(g, 1);
    }
    double sum = 0;
    for (int j = 1; j <= L; ++j) {
        c.CTT(j, 2, 0) = c.FeedConc(j, 0);
        d.feed[static_cast<std::size_t>(j)] = c.FeedConc(j, 0);
        sum += c.FeedConc(j, 0);
    }
    for (int s = 1; s <= d.slots; ++s) c.xc(s, 1) = 0;
    const float S = F32(sum);
    double mw = 0;
    for (int j = 1; j <= L; ++j) {
        c.MoleFraction(j) = F32(Div(c.FeedConc(j, 0), S));
        mw += static_cast<double>(c.MoleFraction(j)) * c.MolWeight(j);
    }
    c.MeanMolWeight = F32(mw);
    c.ResultRows = 0;

    d.roles = ReactionRolesFor(c, d.slots, d.n);
    d.key.assign(d.roles.size(), 0);
    for (int r = 1; r <= c.NR; ++r) d.key[static_cast<std::size_t>(r)] = std::abs(static_cast<int>(c.Lm_R(r)));
    return d;
}

void ColumnEstimates(CaseData& c, Messages& ui, ColumnData& d) {
    for (int r = 1; r <= c.NR; ++r) {
        if (c.MassTransCoeff(d.roles[static_cast<std::size_t>(r)].A) == 0.0f) EstimateGasLiquidMassTransfer(c, ui);
    }
    // The estimates hold no dispersion coefficient for the column: the entered values
    // stand (0 meaning no dispersion for that species).
    for (int j = 1; j <= d.n.liquid; ++j) {
        if (c.FlowModel == 2 && c.DispCoeff(j) == 0.0f) EstimateGasLiquidMassTransfer(c, ui);
    }
    d.dax.assign(static_cast<std::size_t>(d.n.liquid + 1), 0.0f);
    for (int j = 1; j <= d.n.liquid; ++j) d.dax[static_cast<std::size_t>(j)] = c.DispCoeff(j);
    d.A = c.CrossArea;
    d.a = c.InterfacialArea.Num();
    d.QL = c.LiquidFlowRate.Num();
    d.QG = c.GasFlowRate;
    d.dz = c.STEP_H;
}

std::string ColumnNoPivotMessage(const std::string& where) {
    return "The column balances have no unique Newton step at " + where +
           " (an unknown that changes no balance: a singular matrix). The run stops here.";
}

std::string ColumnPassBoundMessage(int passes) {
    return "The column balances did not converge in " + std::to_string(passes) +
           " Newton passes. The run stops here.";
}

}  // namespace rf
