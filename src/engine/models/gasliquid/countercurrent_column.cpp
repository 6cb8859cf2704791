// Countercurrent packed column: the liquid enters at the top (node 0) and flows down, the
// gas enters at the bottom (node H) and flows up.  The streams enter at opposite ends, so
// the balances of all nodes are solved together: one damped Newton iteration over the
// whole column (difference Jacobian about x + 2h with h = 0.1 x, Gauss-Jordan with frozen
// rows, 0.4 steps, an absolute test per unknown).
//
// Unknowns, node block by node block: block b = 1..H holds the gas of node b - 1, then
// the liquid of node b, then (with the energy balance) T_b.  The equations are ordered the
// same way (the gas balance of node b - 1, the liquid balances and the energy balance of
// node b), so the diagonal carries each balance's own unknown.  Equation block b reads
// unknown blocks b - 2 .. b + 1 only; the banded elimination uses that.
//
// Why the banded elimination gives the dense one's step: after a pass every unconverged
// row of the dense matrix is reduced to a unit row, so at the next pass the unconverged
// rows hold zeros in the columns of converged unknowns and the converged rows keep a
// unit diagonal.  The converged pivots then subtract zero multiples, and the dense
// Gauss-Jordan reduces exactly the system of the unconverged unknowns with the converged
// ones held, which a banded forward elimination and back substitution solve in O(H).
// When a zero pivot (or anything else that would break that structure) turns up, the
// solve continues with the dense elimination from the matrix as it stands.

#include <algorithm>
#include <cmath>

#include "case/run_errors.h"
#include "models/gasliquid/gauss_jordan.h"
#include "models/gasliquid/packed_column.h"
#include "models/common/results_writer.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

constexpr double kRankine = 459.7;

enum class SolveOutcome { Converged, NoPivot, PassBound, Stalled };

class CountercurrentSolver {
public:
    CountercurrentSolver(CaseData& c, const ColumnData& d, const CountercurrentOptions& options)
        : c_(c), d_(d), options_(options) {
        H_ = c.H >= 1 ? static_cast<int>(c.H) : 0;  // nodes 0..H
        B_ = d.slots + (d.energy ? 1 : 0);
        n_ = H_ * B_;
        u_.assign(static_cast<std::size_t>(n_ + 1), 0.0);
        liquidFeed_.assign(static_cast<std::size_t>(d.n.liquid + 1), 0.0);
        gasFeed_.assign(static_cast<std::size_t>(d.n.gas + 1), 0.0);
        for (int j = 1; j <= d.n.liquid; ++j) liquidFeed_[static_cast<std::size_t>(j)] = d.feed[static_cast<std::size_t>(j)];
        for (int g = 1; g <= d.n.gas; ++g) gasFeed_[static_cast<std::size_t>(g)] = d.feed[static_cast<std::size_t>(d.n.liquid + g)];
        rates_.resize(static_cast<std::size_t>(H_ + 1));
        for (auto& r : rates_) r.Size(d);
        scratch_.Size(d);
        // Equation block b reads unknown blocks b - 2 .. b + 1 (none without species).
        lw_ = std::max(0, 3 * B_ - 1);
        up_ = std::max(0, 2 * B_ - 1);
        dense_ = options.elimination == ColumnElimination::Dense;
    }

    int Nodes() const { return H_; }
    int BlockSize() const { return B_; }

    // Index of position k of block b.
    int Index(int b, int k) const { return (b - 1) * B_ + k; }
    double& U(int b, int k) { return u_[static_cast<std::size_t>(Index(b, k))]; }

    // Gas of node m (psia), liquid of node m (lbmol/ft3), temperature of node m.
    double Gas(int m, int g) const {
        return m == H_ ? gasFeed_[static_cast<std::size_t>(g)] : u_[static_cast<std::size_t>(Index(m + 1, g))];
    }
    double Liquid(int m, int j) const {
        return m <= 0 ? liquidFeed_[static_cast<std::size_t>(j)]
                      : u_[static_cast<std::size_t>(Index(m, d_.n.gas + j))];
    }
    double Temperature(int m) const {
        return m <= 0 || !d_.energy ? static_cast<double>(c_.T(1)) : u_[static_cast<std::size_t>(Index(m, d_.slots + 1))];
    }
    const NodeRates& RatesAt(int m) const { return rates_[static_cast<std::size_t>(m)]; }

    SolveOutcome Solve() {
        std::vector<char> converged(static_cast<std::size_t>(n_ + 1), 0);
        std::vector<double> next = u_;
        std::vector<double> F(static_cast<std::size_t>(n_ + 1), 0.0);
        std::vector<double> F1 = F, F3 = F;
        if (dense_) dense_A_.Resize(n_);
        else band_.assign(static_cast<std::size_t>(n_ + 1) * static_cast<std::size_t>(Width()), 0.0), rhs_.assign(static_cast<std::size_t>(n_ + 1), 0.0);
        const double tolerance = d_.energy ? 0.0001 : 1e-6;
        // A pass that ends with every unknown passed but began with some frozen is followed
        // by a confirming pass over all of them: frozen unknowns are never left unchecked.
        bool beganAllOpen = true;
        for (int pass = 1;; ++pass) {
            if (std::all_of(converged.begin() + 1, converged.end(), [](char f) { return f != 0; })) {
                if (beganAllOpen || !options_.confirmingPass) return SolveOutcome::Converged;
                std::fill(converged.begin(), converged.end(), 0);
            }
            if (pass > options_.maxPasses) return SolveOutcome::PassBound;
            beganAllOpen = std::none_of(converged.begin() + 1, converged.end(), [](char f) { return f != 0; });
            if (!dense_) {
                if (!BandedJacobian(converged)) return SolveOutcome::Stalled;
                if (outOfBand_) HandOverToDense();  // a balance read beyond its node blocks
            }
            if (dense_) {
                if (!DenseJacobian(converged, F1, F3)) return SolveOutcome::Stalled;
            }
            // The banded Jacobian leaves every node's rates at the current unknowns; the dense
            // one leaves them at a perturbed point.
            if (!Residuals(F, dense_)) return SolveOutcome::Stalled;
            if (dense_) {
                for (int k = 1; k <= n_; ++k)
                    if (!converged[static_cast<std::size_t>(k)]) dense_A_(k, n_ + 1) = -F[static_cast<std::size_t>(k)];
                if (!GaussJordanWithFrozenRows(dense_A_, converged)) return SolveOutcome::NoPivot;
            } else {
                for (int k = 1; k <= n_; ++k)
                    if (!converged[static_cast<std::size_t>(k)]) rhs_[static_cast<std::size_t>(k)] = -F[static_cast<std::size_t>(k)];
                if (!BandedElimination(converged)) {
                    // The structure the banded elimination relies on is gone: go on densely
                    // from the matrix as it stands.
                    if (!SwitchToDense(converged)) return SolveOutcome::NoPivot;
                }
            }
            for (int i = 1; i <= n_; ++i) {
                if (!converged[static_cast<std::size_t>(i)])
                    next[static_cast<std::size_t>(i)] = u_[static_cast<std::size_t>(i)] + 0.4 * Step(i);
            }
            for (int i = 1; i <= n_; ++i) {
                converged[static_cast<std::size_t>(i)] =
                    std::fabs(u_[static_cast<std::size_t>(i)] - next[static_cast<std::size_t>(i)]) <= tolerance;
                u_[static_cast<std::size_t>(i)] = next[static_cast<std::size_t>(i)];
            }
            ++passes_;
        }
    }

    // The balances at the solution: each residual must be no larger than what a change of
    // its own unknown by the solve's tolerance makes of it (|F_i| <= 10 tol |dF_i/du_i|).
    // Returns the row of the largest violation, 0 when every balance holds, -1 when a node
    // could not be evaluated.
    int WorstOpenBalance(double& worst) {
        const double tolerance = d_.energy ? 0.0001 : 1e-6;
        std::vector<double> F(static_cast<std::size_t>(n_ + 1), 0.0);
        if (!Residuals(F)) return -1;
        int row = 0;
        worst = 0;
        for (int i = 1; i <= n_; ++i) {
            const int m = NodeOf(i);
            const double ui = u_[static_cast<std::size_t>(i)], h = Perturbation(i);
            auto rateAt = [&](int node) -> const NodeRates& {
                return node == m ? scratch_ : rates_[static_cast<std::size_t>(node)];
            };
            u_[static_cast<std::size_t>(i)] = ui + h;
            const bool ok = EvaluateNodeAt(m, scratch_);
            const double moved = ok ? Equation(i, rateAt) : 0.0;
            u_[static_cast<std::size_t>(i)] = ui;
            if (!ok) return -1;
            const double diagonal = std::fabs((moved - F[static_cast<std::size_t>(i)]) / h);
            const double ratio = std::fabs(F[static_cast<std::size_t>(i)]) / (10 * tolerance * diagonal);
            if (!(ratio <= 1) && !(ratio <= worst)) {
                worst = ratio;
                row = i;
            }
        }
        return row;
    }
    int NodeOfRow(int i) const { return NodeOf(i); }

    int Passes() const { return passes_; }
    bool UsedDense() const { return dense_; }

private:
    int Width() const { return lw_ + up_ + 1; }
    double& Band(int r, int col) {
        return band_[static_cast<std::size_t>(r) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(col - r + lw_)];
    }
    bool InBand(int r, int col) const { return col >= r - lw_ && col <= r + up_ && col >= 1 && col <= n_; }
    double Step(int i) const { return dense_ ? dense_A_(i, n_ + 1) : rhs_[static_cast<std::size_t>(i)]; }

    // Node m from the current unknowns into `out`; false when an enhancement search ran out.
    bool EvaluateNodeAt(int m, NodeRates& out) {
        const int L = d_.n.liquid, G = d_.n.gas;
        const double* liquid = m <= 0 ? liquidFeed_.data() : &u_[static_cast<std::size_t>(Index(m, G + 1) - 1)];
        const double* gas = m == H_ ? gasFeed_.data() : &u_[static_cast<std::size_t>(Index(m + 1, 1) - 1)];
        const double T = Temperature(m);
        if (d_.energy) SetRateConstantsAt(c_, T);  // each node's own constants
        EvaluateNode(c_, d_,
                     {std::span<const double>(liquid, static_cast<std::size_t>(L + 1)),
                      std::span<const double>(gas, static_cast<std::size_t>(G + 1)), T},
                     out);
        return !out.stalled;
    }

    // Equation `row` from the unknowns and the node rates `rateAt(m)`.
    template <class RateAt>
    double Equation(int row, RateAt&& rateAt) const {
        const int G = d_.n.gas, N = d_.slots;
        const int b = (row - 1) / B_ + 1, k = row - (b - 1) * B_;
        const double A = d_.A, a = d_.a, dz = d_.dz;
        if (k <= G) {  // gas balance of node b - 1: the gas came from the node below
            const int m = b - 1;
            const double rt = 10.73 * (static_cast<double>(c_.T(1)) + kRankine);
            return -(d_.QG / rt) * (Gas(m, k) - Gas(m + 1, k)) / dz -
                   A * a * static_cast<double>(rateAt(m).N[static_cast<std::size_t>(k)]);
        }
        if (k <= N) {  // liquid balance of node b
            const int j = k - G;
            const double x = Liquid(b, j), x1 = Liquid(b - 1, j), x2 = Liquid(b - 2, j);
            const NodeRates& r = rateAt(b);
            double f = A * static_cast<double>(r.R[static_cast<std::size_t>(j)]) +
                       A * static_cast<double>(d_.dax[static_cast<std::size_t>(j)]) * (x - 2 * x1 + x2) / (dz * dz) -
                       d_.QL * (x - x1) / dz;
            if (j <= G) f += A * a * static_cast<double>(r.N[static_cast<std::size_t>(j)]);
            return f;
        }
        // energy balance of node b: only the liquid carries heat
        const NodeRates& r = rateAt(b);
        const double T = Temperature(b), T1 = Temperature(b - 1), radius = c_.Reactor_dia / 2.0;
        return static_cast<double>(c_.rHO_l_ave) * d_.QL * r.Cpm * (T - T1) -
               ((c_.SurrTemp - T) * static_cast<double>(c_.UCoeff) * c_.HTArea * dz +
                3.14 * radius * radius * dz * static_cast<double>(r.Qr));
    }

    // All residuals at the current unknowns (the node rates of every node are kept; with
    // `evaluateNodes` false they are already those of the current unknowns).
    bool Residuals(std::vector<double>& F, bool evaluateNodes = true) {
        for (int m = 0; evaluateNodes && m <= H_; ++m) {
            if (!EvaluateNodeAt(m, rates_[static_cast<std::size_t>(m)])) return false;
        }
        auto rateAt = [&](int m) -> const NodeRates& { return rates_[static_cast<std::size_t>(m)]; };
        for (int row = 1; row <= n_; ++row) F[static_cast<std::size_t>(row)] = Equation(row, rateAt);
        return true;
    }

    double Perturbation(int i) const {
        const double v = u_[static_cast<std::size_t>(i)];
        return v != 0 ? 0.1 * v : 1e-4;
    }

    // Column by column, each from two evaluations of every residual.
    bool DenseJacobian(const std::vector<char>& converged, std::vector<double>& F1, std::vector<double>& F3) {
        for (int i = 1; i <= n_; ++i) {
            if (converged[static_cast<std::size_t>(i)]) continue;
            const double ui = u_[static_cast<std::size_t>(i)], h = Perturbation(i);
            u_[static_cast<std::size_t>(i)] = ui + h;
            if (!Residuals(F1)) return false;
            u_[static_cast<std::size_t>(i)] = ui + 3 * h;
            if (!Residuals(F3)) return false;
            u_[static_cast<std::size_t>(i)] = ui;
            for (int k = 1; k <= n_; ++k)
                dense_A_(k, i) = (F3[static_cast<std::size_t>(k)] - F1[static_cast<std::size_t>(k)]) / (2 * h);
        }
        return true;
    }

    // The node an unknown belongs to: the gas of block b is node b - 1, the rest node b.
    int NodeOf(int i) const {
        const int b = (i - 1) / B_ + 1, k = i - (b - 1) * B_;
        return k <= d_.n.gas ? b - 1 : b;
    }

    // The same columns, each from the equations that read the unknown: the node it belongs
    // to is evaluated again, every other node keeps its rates at the current unknowns.
    bool BandedJacobian(const std::vector<char>& converged) {
        for (int m = 0; m <= H_; ++m) {
            if (!EvaluateNodeAt(m, rates_[static_cast<std::size_t>(m)])) return false;
        }
        std::vector<double> f1(static_cast<std::size_t>(3 * B_), 0.0);
        for (int i = 1; i <= n_; ++i) {
            if (converged[static_cast<std::size_t>(i)]) continue;
            const int m = NodeOf(i);
            // Equation blocks m .. m + 2 read node m or unknown i; block 0 does not exist.
            const int first = std::max(1, Index(std::max(m, 1), 1)), last = std::min(n_, Index(m + 2, B_));
            const double ui = u_[static_cast<std::size_t>(i)], h = Perturbation(i);
            auto rateAt = [&](int node) -> const NodeRates& {
                return node == m ? scratch_ : rates_[static_cast<std::size_t>(node)];
            };
            u_[static_cast<std::size_t>(i)] = ui + h;
            if (!EvaluateNodeAt(m, scratch_)) return false;
            for (int row = first; row <= last; ++row) f1[static_cast<std::size_t>(row - first)] = Equation(row, rateAt);
            u_[static_cast<std::size_t>(i)] = ui + 3 * h;
            if (!EvaluateNodeAt(m, scratch_)) return false;
            for (int row = first; row <= last; ++row) {
                const double d = (Equation(row, rateAt) - f1[static_cast<std::size_t>(row - first)]) / (2 * h);
                if (InBand(row, i)) Band(row, i) = d;
                else if (d != 0) outOfBand_ = true;  // never for these balances
            }
            u_[static_cast<std::size_t>(i)] = ui;
            // Rows outside the blocks that read the unknown: their entries are exactly 0.
            for (int row = std::max(1, i - up_); row <= std::min(n_, i + lw_); ++row) {
                if (row < first || row > last) Band(row, i) = 0;
            }
        }
        return true;
    }

    // The dense matrix from the band store (every entry outside the band is 0 in the dense
    // elimination too); the dense Jacobian and elimination from here on.
    void HandOverToDense() {
        dense_A_.Resize(n_);
        for (int r = 1; r <= n_; ++r) {
            for (int k = std::max(1, r - lw_); k <= std::min(n_, r + up_); ++k) dense_A_(r, k) = Band(r, k);
            dense_A_(r, n_ + 1) = rhs_[static_cast<std::size_t>(r)];
        }
        dense_ = true;
    }

    // Forward elimination with the dense rule's arithmetic (pivot row divided first, then
    // rows below minus multiple x pivot row), then back substitution over the unconverged
    // unknowns.  False when the structure the method relies on does not hold.
    bool BandedElimination(const std::vector<char>& converged) {
        saved_band_ = band_;
        saved_rhs_ = rhs_;
        auto isU = [&](int r) { return converged[static_cast<std::size_t>(r)] == 0; };
        for (int col = 1; col <= n_; ++col) {
            if (!isU(col)) {
                // A converged pivot keeps its unit diagonal and meets zero multiples.
                if (Band(col, col) != 1.0) return false;
                for (int r = std::max(1, col - up_); r <= std::min(n_, col + lw_); ++r)
                    if (r != col && isU(r) && Band(r, col) != 0) return false;
                continue;
            }
            const double pivot = Band(col, col);
            if (pivot == 0) return false;
            const int right = std::min(n_, col + up_);
            for (int k = col; k <= right; ++k) Band(col, k) = Band(col, k) / pivot;
            rhs_[static_cast<std::size_t>(col)] /= pivot;
            for (int r = col + 1; r <= std::min(n_, col + lw_); ++r) {
                if (!isU(r)) continue;
                const double m = Band(r, col);
                if (m == 0) continue;
                for (int k = col; k <= right; ++k) Band(r, k) = Band(r, k) - m * Band(col, k);
                rhs_[static_cast<std::size_t>(r)] -= m * rhs_[static_cast<std::size_t>(col)];
            }
        }
        for (int r = n_; r >= 1; --r) {
            if (!isU(r)) continue;
            double z = rhs_[static_cast<std::size_t>(r)];
            for (int k = r + 1; k <= std::min(n_, r + up_); ++k) {
                const double a = Band(r, k);
                if (a == 0) continue;
                if (!isU(k)) return false;
                z -= a * rhs_[static_cast<std::size_t>(k)];
            }
            rhs_[static_cast<std::size_t>(r)] = z;
        }
        // The unconverged rows end as unit rows, as in the dense elimination.
        for (int r = 1; r <= n_; ++r) {
            if (!isU(r)) continue;
            for (int k = std::max(1, r - lw_); k <= std::min(n_, r + up_); ++k) Band(r, k) = k == r ? 1.0 : 0.0;
        }
        CheckFpFlags();
        return true;
    }

    // The dense matrix as it stood before this pass's elimination; the dense Gauss-Jordan
    // from here on.
    bool SwitchToDense(const std::vector<char>& converged) {
        dense_A_.Resize(n_);
        for (int r = 1; r <= n_; ++r) {
            for (int k = std::max(1, r - lw_); k <= std::min(n_, r + up_); ++k)
                dense_A_(r, k) = saved_band_[static_cast<std::size_t>(r) * static_cast<std::size_t>(Width()) +
                                             static_cast<std::size_t>(k - r + lw_)];
            dense_A_(r, n_ + 1) = saved_rhs_[static_cast<std::size_t>(r)];
        }
        dense_ = true;
        return GaussJordanWithFrozenRows(dense_A_, converged);
    }

    CaseData& c_;
    const ColumnData& d_;
    CountercurrentOptions options_;
    int H_ = 0, B_ = 0, n_ = 0, lw_ = 0, up_ = 0, passes_ = 0;
    bool dense_ = false, outOfBand_ = false;
    std::vector<double> u_, liquidFeed_, gasFeed_;
    std::vector<NodeRates> rates_;
    NodeRates scratch_;
    AugmentedMatrix<double> dense_A_;
    std::vector<double> band_, rhs_, saved_band_, saved_rhs_;

    friend void SetInitialProfiles(CountercurrentSolver&, CaseData&, const ColumnData&, const CountercurrentOptions&);
};

// Starting profiles: the gas falls by a constant factor per node from the bottom up, the
// liquid falls by 0.858 per node from the top down (a product absent from the feed rises
// by 55 % from 0.01), and the temperature rises by 5 % per node.
void SetInitialProfiles(CountercurrentSolver& s, CaseData& c, const ColumnData& d, const CountercurrentOptions& options) {
    const int H = s.Nodes(), L = d.n.liquid, G = d.n.gas;
    const double fg = d.energy ? 0.55 : 0.49;
    // Each decaying start value is kept at or above kStartFloor x its feed: 0.49^n reaches
    // the bottom of the number range in a tall column (subnormal near n = 127 in 32 bits),
    // and a start the fluxes cannot resolve leaves the solve without a usable Jacobian.
    const double floor = options.startFloor;
    for (int g = 1; g <= G; ++g) {
        const double feed = d.feed[static_cast<std::size_t>(L + g)];
        double p = feed;
        for (int m = H - 1; m >= 0; --m) {
            p = fg * p;
            if (feed > 0 && p < floor * feed) p = floor * feed;
            s.U(m + 1, g) = p;
        }
    }
    for (int j = 1; j <= L; ++j) {
        const double feed = d.feed[static_cast<std::size_t>(j)];
        if (feed < 0) continue;  // no guess: 0
        double x = feed;
        for (int m = 1; m <= H; ++m) {
            if (feed > 0) x = std::max(0.858 * x, floor * feed);
            else if (m == 1) x = j <= G ? 0.0 : 0.01;
            else x = (j <= G && d.energy ? 1.5 : 1.55) * x;
            s.U(m, G + j) = x;
        }
    }
    if (d.energy) {
        double T = c.T(1);
        for (int m = 1; m <= H; ++m) {
            T = (m == 1 && T == 0) ? 1.0 : 1.05 * T;
            s.U(m, d.slots + 1) = T;
        }
    }
}

bool WriteNodeRecord(CaseData& c, ResultsWriter& out, const ColumnData& d, float z) {
    return out.WriteRecord(
        z, c.T(1), c.P(1), d.slots, [&](int s) { return c.CTT(s, 2, 1); }, [&](int s) { return c.xc(s, 1); });
}

void RunCountercurrent(CaseData& c, Messages& ui, const ModelRow& row, bool energy,
                       const CountercurrentOptions& options) {
    ColumnData d = ColumnSetUp(c, ui, row, false);
    d.energy = energy;
    d.film = energy ? GasFilm::WhenGiven : GasFilm::None;
    d.keyRule = options.keyRule;
    d.wideRates = options.wideRates;
    if (energy) c.NumPhaseSpecies = Tagged(d.slots + 1);  // the temperature counted as a slot
    ResultsWriter out(c, row, ui);  // ModelTag "PACKBED"
    // The records are counted in a 16-bit field: a column of more nodes could never be
    // written, so it is not solved either.
    if (c.H > 32767) throw RunError(kErrOverflow);

    CountercurrentSolver solver(c, d, options);
    SetInitialProfiles(solver, c, d, options);
    ColumnEstimates(c, ui, d);

    const SolveOutcome outcome = solver.Solve();
    if (options.stats != nullptr) {
        options.stats->passes = solver.Passes();
        options.stats->denseAfterAll = options.elimination == ColumnElimination::Banded && solver.UsedDense();
    }
    if (outcome == SolveOutcome::NoPivot) {  // no record: the column is solved as a whole
        ReportStop(ui, ColumnNoPivotMessage("the whole column"));
        c.RunAborted = -1;  // as every other end of the solve: nothing to draw
        return;
    }
    if (outcome != SolveOutcome::Converged) {
        ui.Show(outcome == SolveOutcome::PassBound ? ColumnPassBoundMessage(options.maxPasses)
                                                   : std::string(kEnhancementSearchStalledMessage));
        c.RunAborted = -1;
        return;
    }

    if (options.checkResidual) {
        double worst = 0;
        const int row = solver.WorstOpenBalance(worst);
        if (row != 0) {
            ui.Show(row < 0 ? std::string(kEnhancementSearchStalledMessage)
                            : ColumnOpenBalanceMessage(solver.NodeOfRow(row), worst));
            c.RunAborted = -1;
            return;
        }
    }

    const int H = solver.Nodes(), L = d.n.liquid, G = d.n.gas;
    const double inletT = c.T(1);
    auto gasConc = [&](double p, double T) { return GasConcentration(p, T, kRankine); };
    for (int g = 1; g <= G; ++g) c.CTT(L + g, 2, 0) = gasConc(d.feed[static_cast<std::size_t>(L + g)], inletT);

    // A gas species' conversion is the fraction of its feed the gas has lost between the gas
    // inlet (the bottom) and the node: 0 at the bottom, the column's absorption at the top.
    auto gasConversions = [&] {
        for (int g = 1; g <= G; ++g) {
            const double fed = c.CTT(L + g, 2, 0);
            if (fed != 0) c.xc(L + g, 1) = F32((fed - c.CTT(L + g, 2, 1)) / fed);
        }
    };

    // Top: the liquid feed beside the gas leaving the column.
    c.ResultRows = 0;
    for (int j = 1; j <= L; ++j) c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
    for (int g = 1; g <= G; ++g) c.CTT(L + g, 2, 1) = gasConc(solver.Gas(0, g), inletT);
    gasConversions();
    float z = 0;
    if (!WriteNodeRecord(c, out, d, z)) return;
    for (int m = 1; m <= H; ++m) {
        c.ResultRows = I16(c.ResultRows + 1);
        z = F32(static_cast<double>(z) + d.dz);
        if (energy) c.T(1) = F32(solver.Temperature(m));
        const double Tgas = energy ? static_cast<double>(c.T(1)) : inletT;
        for (int j = 1; j <= L; ++j) {
            const double x = solver.Liquid(m, j);
            c.CTT(j, 2, 1) = F32(x);
            const double feed = d.feed[static_cast<std::size_t>(j)];
            if (c.PhaseCode(j) == "L" && solver.RatesAt(m).R[static_cast<std::size_t>(j)] < 0.0f && feed != 0)
                c.xc(j, 1) = F32((feed - x) / feed);
        }
        for (int g = 1; g <= G; ++g)
            c.CTT(L + g, 2, 1) = m == H ? c.CTT(L + g, 2, 0) : gasConc(solver.Gas(m, g), Tgas);
        gasConversions();
        if (!WriteNodeRecord(c, out, d, z)) break;
    }
    out.Close();
}

}  // namespace

std::string ColumnOpenBalanceMessage(int node, double ratio) {
    return "The column balances did not reach their tolerance (node " + std::to_string(node) + ", residual " +
           GeneralForm(ratio) + " times what the tolerance allows). The run stops here.";
}

void CountercurrentColumnIsothermal(CaseData& c, Messages& ui, const ModelRow& row,
                                    const CountercurrentOptions& options) {
    RunCountercurrent(c, ui, row, false, options);
}

void CountercurrentColumnNonIsothermal(CaseData& c, Messages& ui, const ModelRow& row,
                                       const CountercurrentOptions& options) {
    RunCountercurrent(c, ui, row, true, options);
}

}  // namespace rf
