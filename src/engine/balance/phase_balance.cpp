#include "balance/phase_balance.h"

#include <Eigen/Dense>

#include <cmath>
#include <cstdlib>

namespace rf::phase_balance {

std::optional<Layout> LayoutOf(const CaseData& c, const std::vector<ResultsRecord>& records) {
    if (c.Nc < 1 || c.Nc > kMaxComponents || c.NR < 0 || c.NR > kMaxReactions) return std::nullopt;
    Layout n;
    bool liquidOnlySeen = false;
    for (int j = 1; j <= c.Nc; ++j) {
        const std::string& code = c.PhaseCode(j);
        if (code == "V" && !liquidOnlySeen) {
            ++n.gas;
        } else if (code == "L") {
            liquidOnlySeen = true;
        } else {
            return std::nullopt;
        }
    }
    n.liquid = c.Nc;
    if (records.size() < 2) return std::nullopt;
    for (const ResultsRecord& r : records) {
        if (static_cast<int>(r.value.size()) != n.liquid + n.gas) return std::nullopt;
    }
    return n;
}

std::vector<std::string> ComponentNames(const CaseData& c) {
    std::vector<std::string> names;
    for (int j = 1; j <= c.Nc; ++j) {
        const std::string& name = c.ComponentName(j);
        names.push_back(name.empty() ? ComponentLabelFor(j) : name);
    }
    return names;
}

std::vector<std::vector<double>> Stoichiometry(const CaseData& c) {
    std::vector<std::vector<double>> s(static_cast<std::size_t>(c.Nc), std::vector<double>(static_cast<std::size_t>(c.NR), 0.0));
    for (int j = 1; j <= c.Nc; ++j) {
        for (int r = 1; r <= c.NR; ++r) s[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(r - 1)] = c.STIO(r, j);
    }
    return s;
}

std::vector<double> FitExtents(const std::vector<std::vector<double>>& stoichiometry, const std::vector<double>& change,
                               const std::vector<int>& rows, int& rank) {
    const int nr = stoichiometry.empty() ? 0 : static_cast<int>(stoichiometry.front().size());
    rank = 0;
    if (nr == 0 || rows.empty()) return std::vector<double>(static_cast<std::size_t>(nr), 0.0);
    Eigen::MatrixXd A(static_cast<Eigen::Index>(rows.size()), nr);
    Eigen::VectorXd b(static_cast<Eigen::Index>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto j = static_cast<std::size_t>(rows[i]);
        for (int r = 0; r < nr; ++r) A(static_cast<Eigen::Index>(i), r) = stoichiometry[j][static_cast<std::size_t>(r)];
        b(static_cast<Eigen::Index>(i)) = change[j];
    }
    const Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod(A);
    rank = static_cast<int>(cod.rank());
    const Eigen::VectorXd x = cod.solve(b);
    std::vector<double> extents(static_cast<std::size_t>(nr));
    for (int r = 0; r < nr; ++r) extents[static_cast<std::size_t>(r)] = x(r);
    return extents;
}

std::vector<double> ReactedExtents(const CaseData& c, const Layout& n, const std::vector<double>& change) {
    const auto s = Stoichiometry(c);
    std::vector<int> liquidOnly, all;
    for (int j = 1; j <= n.liquid; ++j) {
        all.push_back(j - 1);
        if (j > n.gas) liquidOnly.push_back(j - 1);
    }
    int rank = 0;
    std::vector<double> extents = FitExtents(s, change, liquidOnly, rank);
    if (rank < c.NR) extents = FitExtents(s, change, all, rank);
    return extents;
}

double Consumed(const std::vector<std::vector<double>>& stoichiometry, const std::vector<double>& extents, int j) {
    double made = 0;
    for (std::size_t r = 0; r < extents.size(); ++r) made += stoichiometry[static_cast<std::size_t>(j)][r] * extents[r];
    return -made;
}

std::vector<PhaseTransfer> Transfers(const CaseData& c, const Layout& n, const std::vector<double>& gasLost,
                                     const std::vector<double>& liquidGain, const std::vector<double>& extents) {
    const auto s = Stoichiometry(c);
    const auto names = ComponentNames(c);
    std::vector<PhaseTransfer> out;
    for (int g = 1; g <= n.gas; ++g) {
        const auto k = static_cast<std::size_t>(g - 1);
        out.push_back({names[k], gasLost[k], liquidGain[k] + Consumed(s, extents, g - 1)});
    }
    return out;
}

double HeatPerExtent(const CaseData& c, int r, double T, int species) {
    if (c.HeatOfReaction(r) == 0.0f) return 0;
    double da = 0, db = 0, dc = 0, dd = 0;
    for (int j = 1; j <= species; ++j) {
        const double s = c.STIO(r, j);
        da += s * c.CpCoeff(j, 1);
        db += s * c.CpCoeff(j, 2);
        dc += s * c.CpCoeff(j, 3);
        dd += s * c.CpCoeff(j, 4);
    }
    const double t0 = 68;
    const double dH = c.HeatOfReaction(r) + da * (T - t0) + db * (T * T - t0 * t0) / 2 +
                      dc * (T * T * T - t0 * t0 * t0) / 3 + dd * (T * T * T * T - t0 * t0 * t0 * t0) / 4;
    const int key = std::abs(static_cast<int>(c.Lm_R(r)));
    if (key < 1 || key > c.Nc) return 0;
    const double countedAsFormed = c.Lm_R(r) > 0 ? -1.0 : 1.0;
    return static_cast<double>(c.STIO(r, key)) * countedAsFormed * dH;
}

std::vector<double> ProfileHeatPerExtent(const CaseData& c, const Layout& n, const std::vector<ResultsRecord>& records,
                                         const std::vector<std::vector<double>>& stepChanges) {
    std::vector<double> weighted(static_cast<std::size_t>(c.NR), 0.0), weights(weighted);
    for (std::size_t k = 1; k < records.size() && k - 1 < stepChanges.size(); ++k) {
        const std::vector<double> step = ReactedExtents(c, n, stepChanges[k - 1]);
        for (int r = 1; r <= c.NR; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            weighted[i] += step[i] * HeatPerExtent(c, r, records[k].t, n.liquid);
            weights[i] += step[i];
        }
    }
    std::vector<double> out(weighted.size());
    for (int r = 1; r <= c.NR; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        // A reaction that did not move: its heat at the outlet temperature (it multiplies 0).
        out[i] = weights[i] != 0 ? weighted[i] / weights[i] : HeatPerExtent(c, r, records.back().t, n.liquid);
    }
    return out;
}

LiquidMixture LiquidMixtureOf(const CaseData& c, const Layout& n, const ResultsRecord& r, double T) {
    double sum = 0;
    for (int j = 1; j <= n.liquid; ++j) sum += r.value[static_cast<std::size_t>(Layout::LiquidIndex(j))];
    LiquidMixture m;
    if (!(sum > 0)) return m;
    for (int j = 1; j <= n.liquid; ++j) {
        const double y = r.value[static_cast<std::size_t>(Layout::LiquidIndex(j))] / sum;
        const double cp = c.CpCoeff(j, 1) + c.CpCoeff(j, 2) * T + c.CpCoeff(j, 3) * T * T + c.CpCoeff(j, 4) * T * T * T;
        m.cp += y * cp;
        m.mw += y * c.MolWeight(j);
    }
    return m;
}

std::vector<double> FlowChange(const BalanceTerms& t) {
    std::vector<double> d(t.flowIn.size());
    for (std::size_t j = 0; j < d.size(); ++j) d[j] = t.flowOut[j] - t.flowIn[j];
    return d;
}

BalanceTerms StartTerms(const CaseData& c, const Layout& n) {
    BalanceTerms t;
    t.names = ComponentNames(c);
    t.stoichiometry = Stoichiometry(c);
    t.flowIn.assign(static_cast<std::size_t>(n.liquid), 0.0);
    t.flowOut = t.flowIn;
    return t;
}

}  // namespace rf::phase_balance
