#include "models/catalytic/gauss_jordan.h"

#include <cmath>
#include <utility>

namespace rf {

EliminationStatus SolveGaussJordanFullPivot(DenseSystem& s) {
    const int n = s.n;
    std::vector<int> indxc(static_cast<std::size_t>(n)), indxr(static_cast<std::size_t>(n)),
        ipiv(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        int irow = 0, icol = 0;
        for (int j = 0; j < n; ++j) {
            if (ipiv[static_cast<std::size_t>(j)] == 1) continue;
            for (int k = 0; k < n; ++k) {
                if (ipiv[static_cast<std::size_t>(k)] == 0) {
                    if (std::fabs(s.A(j, k)) >= big) {
                        big = std::fabs(s.A(j, k));
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[static_cast<std::size_t>(k)] > 1) {
                    return EliminationStatus::Singular;
                }
            }
        }
        ++ipiv[static_cast<std::size_t>(icol)];
        if (irow != icol) {
            for (int l = 0; l < n; ++l) std::swap(s.A(irow, l), s.A(icol, l));
            std::swap(s.b[static_cast<std::size_t>(irow)], s.b[static_cast<std::size_t>(icol)]);
        }
        indxr[static_cast<std::size_t>(i)] = irow;
        indxc[static_cast<std::size_t>(i)] = icol;
        if (s.A(icol, icol) == 0.0) return EliminationStatus::Singular;
        const double pivinv = 1.0 / s.A(icol, icol);
        s.A(icol, icol) = 1.0;
        for (int l = 0; l < n; ++l) s.A(icol, l) *= pivinv;
        s.b[static_cast<std::size_t>(icol)] *= pivinv;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == icol) continue;
            const double dum = s.A(ll, icol);
            s.A(ll, icol) = 0.0;
            for (int l = 0; l < n; ++l) s.A(ll, l) -= s.A(icol, l) * dum;
            s.b[static_cast<std::size_t>(ll)] -= s.b[static_cast<std::size_t>(icol)] * dum;
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        const int r = indxr[static_cast<std::size_t>(l)], cc = indxc[static_cast<std::size_t>(l)];
        if (r == cc) continue;
        for (int k = 0; k < n; ++k) std::swap(s.A(k, r), s.A(k, cc));
    }
    return EliminationStatus::Solved;
}

}  // namespace rf
