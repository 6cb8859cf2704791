#include "balance/terms_support.h"

#include <cmath>
#include <cstdlib>

#include "numeric/units.h"

namespace rf::balance_terms {

std::vector<std::string> ComponentNames(const CaseData& c, int n) {
    std::vector<std::string> names;
    for (int j = 1; j <= n; ++j) {
        const std::string& name = c.ComponentName(j);
        const std::string& label = c.ComponentLabel(j);
        names.push_back(!name.empty() ? name : !label.empty() ? label : ComponentLabelFor(j));
    }
    return names;
}

std::optional<std::vector<std::vector<double>>> KeyStoichiometry(const CaseData& c, int n) {
    std::vector<std::vector<double>> s(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(c.NR), 0.0));
    for (int i = 1; i <= c.NR; ++i) {
        const int k = std::abs(static_cast<int>(c.Lm_R(i)));
        if (k < 1 || k > n) return std::nullopt;
        const double key = static_cast<double>(c.STIO(i, k)) * (c.Lm_R(i) < 0 ? -1 : 1);
        if (key == 0) return std::nullopt;
        for (int j = 1; j <= n; ++j)
            s[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)] = c.STIO(i, j) / key;
    }
    return s;
}

double HeatOfReactionAt(const CaseData& c, int i, double T, bool sulfuricAcid) {
    if (sulfuricAcid) {
        const double tk = (T + kRankine) / 1.8;
        return 1.827 * (-24097 - 0.26 * tk + 0.00169 * tk * tk + 1.5e5 / tk);
    }
    if (c.HeatOfReaction(i) == 0.0f) return 0;
    double da = 0, db = 0, dc = 0, dd = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        const double s = c.STIO(i, j);
        da += s * c.CpCoeff(j, 1);
        db += s * c.CpCoeff(j, 2);
        dc += s * c.CpCoeff(j, 3);
        dd += s * c.CpCoeff(j, 4);
    }
    // Per lbmol of the key: the Cp change of the reaction as written over the key's moles.
    const int k = std::abs(static_cast<int>(c.Lm_R(i)));
    const double key = k >= 1 && k <= c.Nc && k <= kCompSlots ? std::abs(static_cast<double>(c.STIO(i, k))) : 0.0;
    const double perKey = key == 0 ? 1.0 : key;
    const double r = 68.0;
    return c.HeatOfReaction(i) + (da * (T - r) + db * (T * T - r * r) / 2 + dc * (T * T * T - r * r * r) / 3 +
                                  dd * (T * T * T * T - r * r * r * r) / 4) /
                                     perKey;
}

double SensibleHeat(const CaseData& c, int j, double T0, double T1, CpForm form) {
    const auto integral = [&](double T) {
        double h = c.CpCoeff(j, 1) * T;
        if (form == CpForm::Polynomial)
            h += c.CpCoeff(j, 2) * T * T / 2 + c.CpCoeff(j, 3) * T * T * T / 3 + c.CpCoeff(j, 4) * T * T * T * T / 4;
        return h;
    };
    return integral(T1) - integral(T0);
}

double EnthalpyRise(const CaseData& c, const std::vector<double>& flow, double Tin, double Tout, CpForm form) {
    double h = 0;
    for (std::size_t j = 0; j < flow.size(); ++j) h += flow[j] * SensibleHeat(c, static_cast<int>(j) + 1, Tin, Tout, form);
    return h;
}

double LiquidEnthalpyRise(const CaseData& c, const std::vector<double>& flowIn, const std::vector<double>& flowOut,
                          double liquidFlowIn, double Tin, double Tout, CpForm form) {
    double sum = 0;
    for (double f : flowIn) sum += f;
    if (sum == 0) return 0;
    return liquidFlowIn / sum * EnthalpyRise(c, flowOut, Tin, Tout, form);
}

double WallDuty(const std::vector<ResultsRecord>& records, double coefficient, double Ts, double perX) {
    double duty = 0;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const double dx = static_cast<double>(records[r].x) - records[r - 1].x;
        duty += dx * perX * coefficient * ((static_cast<double>(records[r].t) + records[r - 1].t) / 2 - Ts);
    }
    return duty;
}

EnergyTerms InletReferencedEnergy(const CaseData& c, double Tin, double outletEnthalpy, double wallDuty,
                                  bool sulfuricAcid) {
    EnergyTerms e;
    e.inletEnthalpy = 0;
    e.outletEnthalpy = outletEnthalpy;
    e.wallDuty = wallDuty;
    for (int i = 1; i <= c.NR; ++i) e.heatPerExtent.push_back(-HeatOfReactionAt(c, i, Tin, sulfuricAcid));
    return e;
}

}  // namespace rf::balance_terms
