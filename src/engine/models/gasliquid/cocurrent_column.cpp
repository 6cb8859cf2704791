// Cocurrent packed column: gas and liquid enter together at the top (z = 0) and flow down.
// The model marches down the column in steps dz and solves the implicit balances of every
// species (and, non-isothermal, the liquid temperature) at each new point with a damped
// Newton method: a difference Jacobian about x + 2h (h = 0.1 x), Gauss-Jordan with frozen
// rows, half steps, and a relative test per unknown (1e-6: each point is solved to its root,
// since the march starts the next point from it).

#include "models/gasliquid/gauss_jordan.h"
#include "models/gasliquid/packed_column.h"
#include "case/run_errors.h"
#include "models/common/results_writer.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

constexpr double kRankine = 459.7;

enum class PointOutcome { Solved, NoPivot, PassBound, Stalled };

class CocurrentPoint {
public:
    CocurrentPoint(CaseData& c, const ColumnData& d, double tolerance) : c_(c), d_(d), tolerance_(tolerance) {
        n_ = d.slots + (d.energy ? 1 : 0);
        x_.assign(static_cast<std::size_t>(n_ + 1), 0.0f);
        x1_ = x2_ = x_;
        liquid_.assign(static_cast<std::size_t>(d.n.liquid + 1), 0.0);
        gas_.assign(static_cast<std::size_t>(d.n.gas + 1), 0.0);
        F_.assign(static_cast<std::size_t>(n_ + 1), 0.0f);
        F1_ = F3_ = F_;
        A_.Resize(n_);
        rates_.Size(d);
    }

    int Size() const { return n_; }
    std::vector<float>& x() { return x_; }    // the point being solved
    std::vector<float>& x1() { return x1_; }  // one step up the column
    std::vector<float>& x2() { return x2_; }  // two steps up
    const NodeRates& rates() const { return rates_; }

    PointOutcome Solve() {
        std::vector<char> converged(static_cast<std::size_t>(n_ + 1), 0);
        std::vector<float> next = x_;
        for (int pass = 1;; ++pass) {
            bool all = true;
            for (int i = 1; i <= n_; ++i) all = all && converged[static_cast<std::size_t>(i)];
            if (all) return PointOutcome::Solved;
            if (pass > kColumnMaxPasses) return PointOutcome::PassBound;
            for (int i = 1; i <= n_; ++i) {
                if (converged[static_cast<std::size_t>(i)]) continue;
                const float xi = x_[static_cast<std::size_t>(i)];
                // An unknown whose root is 0 (an unfed product that nothing forms) halves
                // towards it pass by pass; once its tenth no longer shows in 32 bits the
                // step is taken as for 0 (a zero step would divide by zero).
                const float tenth = F32(0.1 * xi);
                const float h = tenth != 0.0f ? tenth : 1e-4f;
                x_[static_cast<std::size_t>(i)] = F32(static_cast<double>(xi) + h);
                if (!Residuals(F1_)) return PointOutcome::Stalled;
                x_[static_cast<std::size_t>(i)] = F32(static_cast<double>(xi) + 3.0 * h);
                if (!Residuals(F3_)) return PointOutcome::Stalled;
                x_[static_cast<std::size_t>(i)] = xi;
                for (int k = 1; k <= n_; ++k) {
                    A_(k, i) = F32(Div(static_cast<double>(F3_[static_cast<std::size_t>(k)]) - F1_[static_cast<std::size_t>(k)],
                                       2.0 * h));
                }
            }
            if (!Residuals(F_)) return PointOutcome::Stalled;
            for (int k = 1; k <= n_; ++k) {
                if (!converged[static_cast<std::size_t>(k)]) A_(k, n_ + 1) = -F_[static_cast<std::size_t>(k)];
            }
            if (!GaussJordanWithFrozenRows(A_, converged)) return PointOutcome::NoPivot;
            for (int i = 1; i <= n_; ++i) {
                if (!converged[static_cast<std::size_t>(i)])
                    next[static_cast<std::size_t>(i)] = F32(x_[static_cast<std::size_t>(i)] + 0.5 * A_(i, n_ + 1));
            }
            for (int i = 1; i <= n_; ++i) {
                const double a = x_[static_cast<std::size_t>(i)], b = next[static_cast<std::size_t>(i)];
                converged[static_cast<std::size_t>(i)] = std::fabs(a - b) <= tolerance_ * (a + b) / 2;
                x_[static_cast<std::size_t>(i)] = next[static_cast<std::size_t>(i)];
            }
        }
    }

    // The temperature of the previous point (the energy balance's inflow).
    float T1 = 0;

private:
    // Balances at the current x; false when an enhancement search ran out.
    bool Residuals(std::vector<float>& F) {
        const int L = d_.n.liquid, G = d_.n.gas, N = d_.slots;
        for (int j = 1; j <= L; ++j) liquid_[static_cast<std::size_t>(j)] = x_[static_cast<std::size_t>(j)];
        for (int g = 1; g <= G; ++g) gas_[static_cast<std::size_t>(g)] = x_[static_cast<std::size_t>(L + g)];
        const float T = d_.energy ? x_[static_cast<std::size_t>(N + 1)] : c_.T(1);
        EvaluateNode(c_, d_, {liquid_, gas_, T}, rates_);
        if (rates_.stalled) return false;

        const double A = d_.A, a = d_.a, dz = d_.dz, QL = d_.QL;
        auto at = [](const auto& v, int k) { return static_cast<double>(v[static_cast<std::size_t>(k)]); };
        for (int j = 1; j <= L; ++j) {
            const double x = at(x_, j), x1 = at(x1_, j), x2 = at(x2_, j);
            double f = A * at(rates_.R, j) + A * at(d_.dax, j) * (x - 2 * x1 + x2) / (dz * dz) - QL * (x - x1) / dz;
            if (j <= G) f += A * a * at(rates_.N, j);
            F[static_cast<std::size_t>(j)] = F32(f);
        }
        const double gasFlow = Div(d_.QG, 10.73 * (static_cast<double>(c_.T(1)) + kRankine));
        for (int g = 1; g <= G; ++g) {
            const double p = at(x_, L + g), p1 = at(x1_, L + g);
            F[static_cast<std::size_t>(L + g)] = F32(-gasFlow * (p - p1) / dz - A * a * at(rates_.N, g));
        }
        if (d_.energy) {
            const double Tx = T;
            const double radius = c_.Reactor_dia / 2.0;
            F[static_cast<std::size_t>(N + 1)] =
                F32(c_.rHO_l_ave * QL * rates_.Cpm * (Tx - T1) -
                    ((c_.SurrTemp - Tx) * c_.UCoeff * c_.HTArea * dz + 3.14 * radius * radius * dz * rates_.Qr));
        }
        return true;
    }

    CaseData& c_;
    const ColumnData& d_;
    double tolerance_;
    int n_ = 0;
    std::vector<float> x_, x1_, x2_, F_, F1_, F3_;
    std::vector<double> liquid_, gas_;
    AugmentedMatrix<float> A_;
    NodeRates rates_;
};

bool WriteRecord(CaseData& c, ResultsWriter& out, const ColumnData& d, float z, int row) {
    return out.WriteRecord(
        z, c.T(1), c.P(1), d.slots, [&](int s) { return c.CTT(s, 2, row); }, [&](int s) { return c.xc(s, 1); });
}

void RunCocurrent(CaseData& c, Messages& ui, const ModelRow& row, bool energy, KeySignRule rule, double tolerance) {
    ColumnData d = ColumnSetUp(c, ui, row, !energy);
    d.energy = energy;
    d.film = energy ? GasFilm::Always : GasFilm::None;
    d.keyRule = rule;
    ResultsWriter out(c, row, ui);  // ModelTag "PACKBED"
    const int L = d.n.liquid, G = d.n.gas, N = d.slots;
    auto feed = [&](int s) { return d.feed[static_cast<std::size_t>(s)]; };

    CocurrentPoint point(c, d, tolerance);
    for (int s = 1; s <= N; ++s) point.x1()[static_cast<std::size_t>(s)] = point.x2()[static_cast<std::size_t>(s)] = feed(s);
    for (int g = 1; g <= G; ++g) c.CTT(L + g, 2, 0) = GasConcentration(feed(L + g), c.T(1), kRankine);
    if (!WriteRecord(c, out, d, 0, 0)) return;

    auto& x = point.x();
    for (int g = 1; g <= G; ++g) x[static_cast<std::size_t>(L + g)] = F32(0.9 * feed(L + g));
    for (int j = 1; j <= L; ++j) {
        const float f = feed(j);
        if (j <= G) x[static_cast<std::size_t>(j)] = f != 0.0f ? F32(0.9 * f) : 1e-7f;
        else x[static_cast<std::size_t>(j)] = f == 0.0f ? 0.01f : F32(0.9 * f);
    }
    if (energy) x[static_cast<std::size_t>(N + 1)] = F32(1.1 * c.T(1));
    ColumnEstimates(c, ui, d);
    if (energy) {
        point.T1 = c.Inlet_temp;
        SetRateConstantsAt(c, 1.1 * c.Inlet_temp);
    }

    float z = F32(d.dz);
    for (;;) {
        const PointOutcome outcome = point.Solve();
        if (outcome == PointOutcome::NoPivot) {
            // The records solved so far stay; the point at z has no solution to write.
            ReportStop(ui, ColumnNoPivotMessage("z = " + GeneralForm(z) + " ft"));
            break;
        }
        if (outcome == PointOutcome::PassBound || outcome == PointOutcome::Stalled) {
            ui.Show(outcome == PointOutcome::PassBound ? ColumnPassBoundMessage(kColumnMaxPasses)
                                                       : std::string(kEnhancementSearchStalledMessage));
            c.RunAborted = -1;
            break;
        }
        c.ResultRows = I16(c.ResultRows + 1);
        const float Tx = energy ? x[static_cast<std::size_t>(N + 1)] : c.T(1);
        c.T(1) = Tx;
        for (int g = 1; g <= G; ++g) c.CTT(L + g, 2, 1) = GasConcentration(x[static_cast<std::size_t>(L + g)], c.T(1), kRankine);
        for (int j = 1; j <= L; ++j) {
            const float xj = x[static_cast<std::size_t>(j)];
            if (c.PhaseCode(j) == "L" && point.rates().R[static_cast<std::size_t>(j)] < 0.0f && xj != 0.0f)
                c.xc(j, 1) = F32(Div(static_cast<double>(feed(j)) - xj, feed(j)));
            c.CTT(j, 2, 1) = xj;
        }
        for (int s = L + 1; s <= N; ++s) {
            if (x[static_cast<std::size_t>(s)] != 0.0f)
                c.xc(s, 1) = F32(Div(static_cast<double>(c.CTT(s, 2, 0)) - c.CTT(s, 2, 1), c.CTT(s, 2, 0)));
        }
        if (!WriteRecord(c, out, d, z, 1)) break;

        if (z >= c.lENG) break;
        const float next = F32(static_cast<double>(z) + d.dz);
        if (!(next > z)) {
            RefuseRun(c, ui, kColumnStepTooSmallMessage);
            break;
        }
        z = next;
        point.x2() = point.x1();
        point.x1() = x;
        if (energy) {
            point.T1 = Tx;
            SetRateConstantsAt(c, Tx);
        }
        for (int g = 1; g <= G; ++g) x[static_cast<std::size_t>(L + g)] = F32(0.9 * point.x1()[static_cast<std::size_t>(L + g)]);
        for (int j = 1; j <= L; ++j) {
            const double x1 = point.x1()[static_cast<std::size_t>(j)];
            if (j <= G) x[static_cast<std::size_t>(j)] = feed(j) == 0.0f ? 1e-7f : F32(0.9 * x1);
            else x[static_cast<std::size_t>(j)] = F32((c.STIO(c.NR, j) < 0.0f ? 0.9 : 1.1) * x1);
        }
        if (energy) x[static_cast<std::size_t>(N + 1)] = F32(1.1 * point.T1);
    }
    out.Close();
}

}  // namespace

void CocurrentColumnIsothermal(CaseData& c, Messages& ui, const ModelRow& row, KeySignRule rule,
                               double pointTolerance) {
    RunCocurrent(c, ui, row, false, rule, pointTolerance);
}

void CocurrentColumnNonIsothermal(CaseData& c, Messages& ui, const ModelRow& row, KeySignRule rule,
                                  double pointTolerance) {
    RunCocurrent(c, ui, row, true, rule, pointTolerance);
}

}  // namespace rf
