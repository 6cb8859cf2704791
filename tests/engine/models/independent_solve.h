#pragma once
// A plain Newton solve in double precision, for tests that check a model's converged state
// against the root of its balances found by other means: full steps, a central-difference
// Jacobian and Gaussian elimination with partial pivoting, iterated until the step is below
// 1e-11 of each unknown.

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace rftest {

using Balances = std::function<std::vector<double>(const std::vector<double>&)>;

// Solves F(x) = 0 from x; false when it does not settle in 100 steps or the Jacobian is
// singular.
inline bool SolveByNewton(const Balances& F, std::vector<double>& x) {
    const std::size_t n = x.size();
    for (int it = 0; it < 100; ++it) {
        const std::vector<double> f = F(x);
        std::vector<std::vector<double>> J(n, std::vector<double>(n + 1));
        for (std::size_t k = 0; k < n; ++k) {
            const double h = 1e-7 * (std::fabs(x[k]) + 1e-12);
            std::vector<double> up = x, down = x;
            up[k] += h;
            down[k] -= h;
            const std::vector<double> fu = F(up), fd = F(down);
            for (std::size_t i = 0; i < n; ++i) J[i][k] = (fu[i] - fd[i]) / (2 * h);
        }
        for (std::size_t i = 0; i < n; ++i) J[i][n] = -f[i];
        for (std::size_t p = 0; p < n; ++p) {
            std::size_t best = p;
            for (std::size_t r = p + 1; r < n; ++r)
                if (std::fabs(J[r][p]) > std::fabs(J[best][p])) best = r;
            if (J[best][p] == 0) return false;
            std::swap(J[p], J[best]);
            for (std::size_t r = p + 1; r < n; ++r) {
                const double m = J[r][p] / J[p][p];
                for (std::size_t k = p; k <= n; ++k) J[r][k] -= m * J[p][k];
            }
        }
        std::vector<double> dx(n);
        for (std::size_t i = n; i-- > 0;) {
            double s = J[i][n];
            for (std::size_t k = i + 1; k < n; ++k) s -= J[i][k] * dx[k];
            dx[i] = s / J[i][i];
        }
        bool small = true;
        for (std::size_t k = 0; k < n; ++k) {
            x[k] += dx[k];
            small = small && std::fabs(dx[k]) <= 1e-11 * std::fabs(x[k]) + 1e-300;
        }
        if (small) return true;
    }
    return false;
}

}  // namespace rftest
