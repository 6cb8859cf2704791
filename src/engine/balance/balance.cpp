#include "balance/balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <Eigen/Dense>

#include "case/results_path.h"
#include "case/run_errors.h"
#include "numeric/checked.h"
#include "results/results_layout.h"
#include "run/model_table.h"

namespace rf {
namespace {

bool AllFinite(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

bool TermsFinite(const BalanceTerms& t) {
    if (!AllFinite(t.flowIn) || !AllFinite(t.flowOut)) return false;
    for (const auto& row : t.stoichiometry)
        if (!AllFinite(row)) return false;
    for (const PhaseTransfer& p : t.phases)
        if (!std::isfinite(p.gasLost) || !std::isfinite(p.liquidTaken)) return false;
    if (t.energy) {
        const EnergyTerms& e = *t.energy;
        if (!std::isfinite(e.inletEnthalpy) || !std::isfinite(e.outletEnthalpy) || !std::isfinite(e.wallDuty) ||
            !AllFinite(e.heatPerExtent))
            return false;
    }
    return true;
}

// Species: the change of the flows fitted by the stoichiometry in the least-squares sense.
// The residual is what no combination of the reactions explains; it is measured against the
// inlet flow, so a profile written to seven digits closes to about 1e-7.
void CheckSpecies(const BalanceTerms& t, BalanceReport& r) {
    const int n = static_cast<int>(t.flowIn.size());
    const int nr = t.stoichiometry.empty() ? 0 : static_cast<int>(t.stoichiometry.front().size());
    Eigen::VectorXd change(n), in(n), out(n);
    for (int i = 0; i < n; ++i) {
        in(i) = t.flowIn[i];
        out(i) = t.flowOut[i];
        change(i) = t.flowOut[i] - t.flowIn[i];
    }
    Eigen::VectorXd residual = change;
    if (nr > 0) {
        Eigen::MatrixXd nu(n, nr);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < nr; ++j) nu(i, j) = t.stoichiometry[i][j];
        // Column-pivoting QR: reactions that are combinations of others (a reversible pair
        // entered as two reactions) leave the fit defined; their split is not.
        const Eigen::VectorXd extents = nu.colPivHouseholderQr().solve(change);
        residual = change - nu * extents;
        r.extents.assign(extents.data(), extents.data() + nr);
    }
    const double scale = std::max(in.norm(), out.norm());
    r.species = scale > 0 ? residual.norm() / scale : 0.0;
}

void CheckPhases(const BalanceTerms& t, BalanceReport& r) {
    if (t.phases.empty()) return;
    double worst = 0;
    for (const PhaseTransfer& p : t.phases) {
        const double scale = std::max(std::abs(p.gasLost), std::abs(p.liquidTaken));
        if (scale > 0) worst = std::max(worst, std::abs(p.gasLost - p.liquidTaken) / scale);
    }
    r.phases = worst;
}

// Energy: inlet enthalpy + heat released by the extents - heat to the wall = outlet enthalpy,
// judged against the larger of the heat released and the wall duty (a run whose heat is all
// taken by the wall is judged against that heat); with neither, against the enthalpy change.
void CheckEnergy(const BalanceTerms& t, BalanceReport& r) {
    if (!t.energy) return;
    const EnergyTerms& e = *t.energy;
    double released = 0;
    const std::size_t nr = std::min(e.heatPerExtent.size(), r.extents.size());
    for (std::size_t j = 0; j < nr; ++j) released += r.extents[j] * e.heatPerExtent[j];
    const double open = e.inletEnthalpy + released - e.wallDuty - e.outletEnthalpy;
    double scale = std::max(std::abs(released), std::abs(e.wallDuty));
    if (scale == 0) scale = std::abs(e.outletEnthalpy - e.inletEnthalpy);  // nothing reacted, nothing cooled
    r.energy = scale > 0 ? std::abs(open) / scale : 0.0;
}

std::string SpeciesText(double v) {
    if (v == 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0e", v);  // "2e-07"
    std::string s = buf;
    // Drop the exponent's leading zeros: "2e-07" -> "2e-7".
    const auto e = s.find('e');
    if (e != std::string::npos && e + 2 < s.size()) {
        std::size_t k = e + 2;
        while (k + 1 < s.size() && s[k] == '0') s.erase(k, 1);
    }
    return s;
}

std::string PercentText(double fraction) {
    const double pct = fraction * 100;
    if (pct < 0.01) return "< 0.01 %";
    char buf[32];
    if (pct < 10)
        std::snprintf(buf, sizeof buf, "%.2g %%", pct);
    else
        std::snprintf(buf, sizeof buf, "%.0f %%", pct);
    return buf;
}

}  // namespace

double BalanceReport::Worst() const {
    if (!checked) return 0;
    double w = species;
    if (phases) w = std::max(w, *phases);
    if (energy && knownDeviation.empty()) w = std::max(w, *energy);
    return w;
}

BalanceReport CheckBalanceTerms(const BalanceTerms& terms) {
    BalanceReport r;
    r.knownDeviation = terms.knownDeviation;
    if (terms.flowIn.empty() || terms.flowIn.size() != terms.flowOut.size()) {
        r.why = "the run gave no flows to check";
        return r;
    }
    for (const auto& row : terms.stoichiometry) {
        if (row.size() != terms.stoichiometry.front().size()) {
            r.why = "the reaction table is not rectangular";
            return r;
        }
    }
    if (!terms.stoichiometry.empty() && terms.stoichiometry.size() != terms.flowIn.size()) {
        r.why = "the reaction table does not match the components";
        return r;
    }
    if (!TermsFinite(terms)) {
        r.why = "the run's numbers are not all finite";
        return r;
    }
    CheckSpecies(terms, r);
    CheckPhases(terms, r);
    CheckEnergy(terms, r);
    r.checked = true;
    return r;
}

BalanceReport CheckRunBalances(const CaseData& c) {
    BalanceReport r;
    const ModelRow& row = ModelRowFor(c);
    if (!row.HasModel() || !row.HasTag()) {
        r.why = "no model ran";
        return r;
    }
    ClearFpFlags();
    try {
        const int n = std::clamp(DisplaySpeciesCount(c), 0, kCompSlots);
        const ResultsFileContents file = ReadResultsFile(ResultsFilePath(c, row.tag), n);
        if (file.records.size() < 2) {
            r.why = "the run wrote no profile";
            ClearFpFlags();
            return r;
        }
        std::optional<BalanceTerms> terms;
        switch (c.Phase_R) {
        case 1:
        case 2: terms = HomogeneousBalanceTerms(c, file.records); break;
        case 3:
        case 4: terms = CatalyticBalanceTerms(c, file.records); break;
        case 5: terms = GasLiquidBalanceTerms(c, file.records); break;
        case 6: terms = ThreePhaseBalanceTerms(c, file.records); break;
        default: break;
        }
        if (!terms) {
            r.why = "this model does not report its balances";
        } else {
            r = CheckBalanceTerms(*terms);
        }
    } catch (const RunError&) {
        r = BalanceReport{};
        r.why = "the case's numbers could not be read for the check";
    }
    // The check is not part of the run: leave no flag behind for whatever runs next.
    ClearFpFlags();
    return r;
}

std::string BalanceLine(const BalanceReport& report) {
    if (!report.checked) return report.why.empty() ? "Balances: not checked" : "Balances: not checked (" + report.why + ")";
    std::string line = "Balances: species " + SpeciesText(report.species);
    if (report.phases) line += ", phases " + PercentText(*report.phases);
    if (report.energy) {
        line += ", energy " + PercentText(*report.energy);
        if (!report.knownDeviation.empty()) line += " (known deviation: " + report.knownDeviation + ")";
    }
    return line;
}

}  // namespace rf
