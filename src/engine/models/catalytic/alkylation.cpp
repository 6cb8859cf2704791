/*
 * Solves the alkylation tank at a rising space time and stores each step's outlet as a result
 * record. RunAlkylationModel checks the feed once, writes the feed record, and then runs one step
 * per space time. Each step adds STEP_H / 60 min to MarchCoord, builds that step's conditions,
 * solves the 16 balances by Newton's method from a fixed start, and stores outlet concentrations
 * and conversions in CTT and xc. Steps carry no state between them except MarchCoord. Only the
 * first step that fails to converge is reported, and its last iterate is still stored.
 */
#include "models/catalytic/alkylation.h"

#include <cmath>
#include <string>
#include <vector>

#include "case/run_errors.h"
#include "models/catalytic/gauss_jordan.h"
#include "models/common/results_writer.h"
#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rf {
namespace {

// Unknowns 1..13 are the acid-phase intermediates and 14..16 the outlet flows of isobutane and the
// two olefins. Slot 0 of each vector is unused.
constexpr int kUnknowns = 16;
constexpr int kMaxNewtonPasses = 100;
// Raising one unknown by this factor is a relative step of 1e-5, which matches the divisor in the
// Jacobian column.
constexpr double kPerturbation = 1.00001;
constexpr double kStepTolerance = 1e-7;
constexpr const char* kWarningTitle = "warning";

// Hydrocarbon feeds of the tank, mol/s, from the entered concentrations and the
// hydrocarbon flow (ft3/hr).
struct AlkylationFeed {
    // Acid volume fraction, taken from the Reactor_dia entry.
    double a = 0;
    double R = 0;          // isobutane per olefin
    bool ratioFormed = false;
    // Olefin feeds in mol/s. F[4..7] hold the further hydrocarbon feeds, and F[0..3] are unused.
    double Fo1 = 0, Fo2 = 0;
    std::array<double, 8> F{};
};

AlkylationFeed FeedOf(const CaseData& c) {
    AlkylationFeed f;
    const double q = c.rEACTOR_Q;
    f.a = c.Reactor_dia;
    // With no olefin at all the ratio has no value; the olefin check below reports it.
    f.ratioFormed = !(c.FeedConc(2, 0) == 0.0f && c.FeedConc(3, 0) == 0.0f);
    if (f.ratioFormed)
        f.R = F64(Div(c.FeedConc(1, 0), static_cast<double>(c.FeedConc(2, 0)) + c.FeedConc(3, 0)));
    // q / 3600 turns ft3/hr into ft3/s. For example, 0.05 lbmol/ft3 at 3600 ft3/hr gives 0.05 x 1
    // x 490 = 24.5.
    f.Fo1 = F64(c.FeedConc(2, 0) * q / 3600 * 490);
    f.Fo2 = F64(c.FeedConc(3, 0) * q / 3600 * 490);
    for (int j = 4; j <= 7; ++j) f.F[static_cast<std::size_t>(j)] = F64(490 * q * c.FeedConc(j, 0) / 3600);
    return f;
}

// The first failed check of the feed, or empty text.
std::string FeedFault(const AlkylationFeed& f) {
    // The checks run in this order and only the first failure is returned. R is tested only when
    // it was formed, so an all-zero olefin feed reaches the olefin message instead.
    if (f.ratioFormed && f.R == 0) return "Isobutane per Olefin can not be zero";
    if (f.a == 0) return "Volume fraction of Acid in the Reactor can not be zero";
    // A tank full of acid has no hydrocarbon phase (and the acid flow would divide by zero).
    if (f.a >= 1) return "Volume Fraction of Acid in the Reactor must Smaller than One";
    if (f.Fo1 == 0 || f.Fo2 == 0) return "Molar Flow Rate of Olefin can not be zero";
    return "";
}

// Olefin solubility factor in the acid; constant below 9 deg C.
double OlefinSolubility(double T) {
    if (T < 9) return 4.2449e-8;
    return 1e-8 * (18.9357424465504 - 2.77426626669516 * T + 0.15988274390565 * T * T -
                   0.00399266203545 * T * T * T + 0.00003622927641 * T * T * T * T);
}

// Isobutane solubility factor; constant below 9 deg C.
double IsobutaneSolubility(double T) { return T < 9 ? 0.0045 : 0.008129 * Pow(T, -0.269136); }

// Flows, concentrations and volumes of the tank at temperature T (deg C) and space time
// tau (min).  Molar densities of the liquid feeds in mol/L.
AlkylationConditions ConditionsOf(const CaseData& c, const AlkylationFeed& f, double T, double tau) {
    AlkylationConditions q;
    // Liquid molar densities are quadratics in deg C, except component 7, which is held at 11.
    const double rhoIso = 9.981765 - 0.01579 * T - 0.00012 * T * T;
    const double rhoO1 = 12.96102 - 0.02622 * T - 0.0003 * T * T;
    const double rhoO2 = 10.96806 - 0.01637 * T - 0.00012 * T * T;
    const double rho4 = 11.98006 - 0.02355 * T - 0.00026 * T * T;
    const double rho5 = 10.33593 - 0.01504 * T - 0.00011 * T * T;
    const double rho6 = 8.94093 - 0.01083 * T - 0.000068 * T * T;
    const double rho7 = 11;
    q.a = f.a;
    q.Fo1 = f.Fo1;
    q.Fo2 = f.Fo2;
    q.F = f.F;
    // The isobutane feed follows from the olefin feeds and the ratio, not from FeedConc(1)
    // directly.
    q.Fiso = F64((f.Fo1 + f.Fo2) * f.R);
    q.Qhc = F64(Div(q.Fo1, rhoO1) + Div(q.Fo2, rhoO2) + Div(q.Fiso, rhoIso) + Div(q.F[4], rho4) +
                Div(q.F[5], rho5) + Div(q.F[6], rho6) + Div(q.F[7], rho7));
    // The acid flow makes up fraction a of the total, so Qa / (Qa + Qhc) = a. For example, a = 0.5
    // gives Qa = Qhc.
    q.Qa = F64(Div(q.a * q.Qhc, 1 - q.a));
    q.Qt = q.Qa + q.Qhc;
    q.co1 = F64(Div(q.Fo1, q.Qhc));
    q.co2 = F64(Div(q.Fo2, q.Qhc));
    q.ciso = F64(Div(q.Fiso, q.Qhc));
    q.A = 0.95 * 80.2477 * (22.21961 - 0.00525 * T - 0.000031 * T * T) / 98.08;
    const double S = OlefinSolubility(T);
    q.O1 = S * q.co1;
    q.O2 = S * q.co2;
    q.s = IsobutaneSolubility(T);
    // Tank volume is total flow times space time in seconds. Only its acid share Va enters the
    // balances.
    const double Vt = F64(q.Qt * tau * 60);
    q.Va = Vt * q.a;
    // The 23 constants are read from RK0 as entered, with no temperature dependence applied here.
    for (int i = 1; i <= 23; ++i) q.k[static_cast<std::size_t>(i)] = c.RK0(i);
    return q;
}

// Newton's method on the 16 balances from the fixed start; forward-difference Jacobian,
// full-pivot Gauss-Jordan step, no damping.  True when no unknown moved by more than
// 1e-7 of itself within the 100 passes.
bool SolveTank(const AlkylationConditions& q, AlkylationVector& x) {
    // Every step uses the same start. Intermediates begin small but nonzero, so the relative
    // perturbation moves them and the relative step test does not divide by zero. Isobutane starts
    // at 80% of its feed and each olefin at 1% of its feed.
    for (int i = 1; i <= 13; ++i) x[static_cast<std::size_t>(i)] = 9.999999e-15;
    x[14] = 0.8 * q.Fiso;
    x[15] = 0.01 * q.Fo1;
    x[16] = 0.01 * q.Fo2;

    AlkylationVector F0{}, F1{};
    for (int pass = 1; pass <= kMaxNewtonPasses; ++pass) {
        AlkylationResiduals(q, x, F0);
        DenseSystem sys(kUnknowns);
        // The right-hand side is -F, so the b that comes back solved is the Newton step itself.
        for (int i = 1; i <= kUnknowns; ++i) sys.b[static_cast<std::size_t>(i - 1)] = -F0[static_cast<std::size_t>(i)];
        for (int k = 1; k <= kUnknowns; ++k) {
            double& xk = x[static_cast<std::size_t>(k)];
            // Multiplying and then dividing by the factor restores xk only up to rounding.
            xk = xk * kPerturbation;
            AlkylationResiduals(q, x, F1);
            xk = xk / kPerturbation;
            for (int i = 1; i <= kUnknowns; ++i)
                sys.A(i - 1, k - 1) = F64(Div(Div(F1[static_cast<std::size_t>(i)] - F0[static_cast<std::size_t>(i)], xk), 1e-5));
        }
        SolveGaussJordanFullPivot(sys);  // a singular matrix leaves a partly reduced step
        int moving = 0;
        for (int k = 1; k <= kUnknowns; ++k) {
            double& xk = x[static_cast<std::size_t>(k)];
            const double step = sys.b[static_cast<std::size_t>(k - 1)];
            // An unknown counts as moving when its step exceeds 1e-7 of its old value. The step is
            // still applied in the pass that finds nothing moving.
            if (std::fabs(Div(step, xk)) > kStepTolerance) ++moving;
            xk = F64(xk + step);
        }
        if (moving == 0) return true;
    }
    return false;
}

// Outlet concentrations (lbmol/ft3) of the 13 hydrocarbons and the conversions of the
// three reacting feeds.  Cv turns mol/s over the hydrocarbon flow (L/s) into lbmol/ft3:
// 28.32 L/ft3 and 2.2 lb/kg.
void StoreOutlet(CaseData& c, const AlkylationConditions& q, const AlkylationVector& x) {
    std::array<double, 24> r{};
    AlkylationRates(q, x, r);
    const double Cv = Div(2.2 * 28.32 / 1000, q.Qhc);
    c.CTT(1, 2, 1) = F32(x[14] * Cv);
    c.CTT(2, 2, 1) = F32(x[15] * Cv);
    c.CTT(3, 2, 1) = F32(x[16] * Cv);
    // Components 4 and 5 leave as feed plus formation by rates 2 and 4. Component 6 passes through
    // unchanged.
    c.CTT(4, 2, 1) = F32((q.Va * r[2] + q.F[4]) * Cv);
    c.CTT(5, 2, 1) = F32((q.Va * r[4] + q.F[5]) * Cv);
    c.CTT(6, 2, 1) = F32(q.F[6] * Cv);
    // Components 7..13 have no feed and are only formed, from rates 5..10 and 22 in that order.
    const int products[] = {5, 6, 7, 8, 9, 10, 22};
    for (int n = 0; n < 7; ++n) c.CTT(7 + n, 2, 1) = F32(q.Va * r[static_cast<std::size_t>(products[n])] * Cv);
    // Conversion is stored only for isobutane and the two olefins, each measured against its own
    // feed.
    for (int j = 1; j <= 3; ++j) c.xc(j, 1) = F32(1 - Div(c.CTT(j, 2, 1), c.FeedConc(j, 0)));
}

// The initial record carries the feed concentrations with zero conversion.
bool WriteFeedRecord(CaseData& c, ResultsWriter& out) {
    return out.WriteRecord(0.0f, c.T(1), c.P(1), c.Nc, [&](int j) { return c.FeedConc(j, 0); }, [](int) { return 0.0f; });
}

}  // namespace

void AlkylationRates(const AlkylationConditions& q, const AlkylationVector& x, std::array<double, 24>& r) {
    const auto& k = q.k;
    // D grows with the intermediates that alkylate, each weighted by its constant and by the acid
    // fraction. As D grows, the isobutane term theta shrinks.
    const double D = 1 + (k[2] * x[1] + k[4] * x[2] + k[5] * x[4] + k[6] * x[5] + k[7] * x[6] + k[8] * x[7] +
                          k[9] * x[8] + k[10] * x[9] + k[22] * x[10]) *
                             q.a / (2000 * 1);
    const double theta = Div(q.s * q.ciso, D);
    r[1] = k[1] * q.O1 * q.A;
    r[2] = k[2] * x[1] * theta;
    r[3] = k[3] * q.O2 * q.A;
    r[4] = k[4] * x[2] * theta;
    r[5] = k[5] * x[4] * theta;
    r[6] = k[6] * x[5] * theta;
    r[7] = k[7] * x[6] * theta;
    r[8] = k[8] * x[7] * theta;
    r[9] = k[9] * x[8] * theta;
    r[10] = k[10] * x[9] * theta;
    r[11] = k[11] * x[3];
    r[12] = k[12] * x[3] * x[11];
    r[13] = k[13] * x[3] * q.O1;
    r[14] = k[14] * x[3] * q.O2;
    r[15] = k[15] * x[7];
    r[16] = k[16] * x[13] * x[3];
    r[17] = k[17] * x[12] * q.A;
    r[18] = k[18] * x[6] * q.O2;
    r[19] = k[19] * x[12] * x[3];
    r[20] = k[20] * x[6] * q.O1;
    r[21] = k[21] * x[10];
    r[22] = k[22] * x[10] * theta;
    r[23] = k[23] * x[5] * q.O2;
    for (std::size_t i = 1; i <= 23; ++i) r[i] = F64(r[i]);
}

void AlkylationResiduals(const AlkylationConditions& q, const AlkylationVector& x, AlkylationVector& F) {
    std::array<double, 24> r{};
    AlkylationRates(q, x, r);
    // Rates 2, 4..10 and 22 each consume isobutane, and their sum is what F[14] subtracts.
    const double alkylate = r[2] + r[4] + r[5] + r[6] + r[7] + r[8] + r[9] + r[10] + r[22];
    const double net[14] = {0,
                            r[1] - r[2],
                            r[3] - r[4],
                            alkylate - r[11] - r[12] - r[13] - r[14] - r[16] - r[19],
                            r[17] - r[5],
                            r[21] - r[6] - r[23],
                            r[16] + r[13] - r[7] - r[18] - r[20],
                            r[14] + r[12] - r[8] - r[15],
                            r[19] - r[9],
                            r[23] - r[10] + r[20],
                            r[18] - r[22] - r[21],
                            r[11] - r[12],
                            r[16] + r[21] - r[17] - r[19],
                            r[15] - r[16]};
    // Each intermediate is formed in the acid volume and carried out with the acid flow.
    for (std::size_t i = 1; i <= 13; ++i) F[i] = F64(net[i] * q.Va - x[i] * q.Qa);
    F[14] = F64(q.Fiso - q.Va * alkylate - x[14]);
    F[15] = F64(q.Fo1 - q.Va * (r[1] + r[13] + r[20]) - x[15]);
    F[16] = F64(q.Fo2 - q.Va * (r[3] + r[14] + r[18] + r[23]) - x[16]);
}

void RunAlkylationModel(CaseData& c, Messages& ui, const ModelRow& row) {
    c.DataType = Tagged(1);
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    // For example, 50 deg F gives 10 deg C.
    const double T = (static_cast<double>(c.T(1)) - 32) / 1.8;  // deg C
    const AlkylationFeed feed = FeedOf(c);

    c.MarchCoord = 0;
    ResultsWriter out(c, row, ui);
    c.ResultRows = 0;
    for (int j = 1; j <= c.Nc; ++j) c.xc(j, 1) = 0;
    // The feed record is written before the feed check, so a refused run still holds it. A failed
    // write returns at once.
    if (!WriteFeedRecord(c, out)) return;
    // The step is in seconds of space time. For example, ReactorVolume 10 with H = 10 gives STEP_H
    // = 60 s, so each step adds 1 min and the last step reaches 11 min.
    c.STEP_H = F32(Div(c.ReactorVolume * 60.0, c.H));  // s

    if (const std::string fault = FeedFault(feed); !fault.empty()) {
        RefuseRun(c, ui, fault, kWarningTitle, MessageIcon::Warning);
        out.Close();
        return;
    }

    bool told = false;
    for (long s = 1; s <= static_cast<double>(c.H) + 1; ++s) {
        c.MarchCoord = F32(c.MarchCoord + c.STEP_H / 60.0);  // space time reached, min
        const AlkylationConditions q = ConditionsOf(c, feed, T, c.MarchCoord);
        AlkylationVector x{};
        // `told` limits the notice to the first unconverged step; later ones are stored silently.
        if (!SolveTank(q, x) && !told) {
            ui.Report({RunEventKind::Notice, 0,
                       "The alkylation balances did not converge in " + std::to_string(kMaxNewtonPasses) +
                           " Newton passes at space time " + GeneralForm(c.MarchCoord) +
                           " min; the results show the last iterate.",
                       kWarningTitle, MessageIcon::Warning});
            told = true;
        }
        StoreOutlet(c, q, x);
        c.ResultRows = I16(c.ResultRows + 1);
        // A failed write ends the loop, but the file is still closed below.
        if (!out.WriteRecord(c, c.MarchCoord, false)) break;
    }
    out.Close();
}

}  // namespace rf
