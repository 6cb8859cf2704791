#include "models/threephase/trickle_bed.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "case/run_errors.h"
#include "models/common/catalytic_balances.h"
#include "models/common/dispersion_stability.h"
#include "models/common/results_writer.h"
#include "models/threephase/three_phase_species.h"
#include "models/threephase/trickle_bed_transport.h"
#include "numeric/checked.h"
#include "numeric/units.h"

namespace rf {
namespace {

constexpr double kSecPerHour = 3600.0;
// Concentrations inside the model are the entered values (lbmol/ft3, or psia for the gas)
// divided by this factor; the results file gets them back in entered units.
constexpr double kWorkingConcFactor = 1.8959804;

// Newton constants of the surface solve.
constexpr double kSurfaceDamping = 0.4;
constexpr double kSurfaceTolerance = 1e-7;  // absolute, working concentration units

enum class SurfaceOutcome { Converged, Singular, PassLimit };

class TrickleBed {
public:
    TrickleBed(CaseData& c, Messages& ui, const ModelRow& row, const TrickleBedOptions& options)
        : c_(c), ui_(ui), row_(row), options_(options) {}
    void Run();

private:
    bool SetUp(ResultsWriter& out);
    void PrepareTransport();
    void EstimateMissingTransport();
    bool DispersionMarchIsStable();
    void TrickleBedResidual(const std::vector<double>& cs, std::vector<double>& F);
    SurfaceOutcome SolveSurface(SurfaceArithmetic arithmetic);
    void AdvanceGas();
    void AdvanceLiquidPlugFlow();
    void AdvanceLiquidDispersion();
    void UpdateConversions();
    bool WriteStep(ResultsWriter& out);

    float& CL(int j) { return c_.CTT(j, 2, 1); }  // bulk liquid, working units
    double Dissolved(int g) { return Div(CG_(g), Hc_(g)); }  // liquid in equilibrium with the gas

    CaseData& c_;
    Messages& ui_;
    const ModelRow& row_;
    TrickleBedOptions options_;
    ThreePhaseSpecies sp_;
    TrickleBedCoefficients k_;
    CompArr<float> Cs_, CG_, CGnew_, Hc_, Cprev_, RnetT_;
    std::vector<double> rr_;  // reaction rates of the last residual evaluation, in double
    ReacArr<float> eta_;
    ReacArr<int> key_;
    float Lb_ = 0, uL_ = 0, uG_ = 0, z_ = 0;
};

void TrickleBed::Run() {
    c_.T(1) = c_.Inlet_temp;
    c_.P(1) = c_.Inlet_press;
    if (!CountThreePhaseSpecies(c_, ui_, sp_)) return;
    PrepareTransport();
    if (!DispersionMarchIsStable()) return;  // refused before the results file exists

    ResultsWriter out(c_, row_, ui_);
    if (!SetUp(out)) {
        out.Close();
        return;
    }

    for (;;) {
        const SurfaceOutcome solved = SolveSurface(options_.surfaceArithmetic);
        if (solved == SurfaceOutcome::Singular) {
            ReportStop(ui_, kNoUniqueSolutionMessage);
            break;
        }
        if (solved == SurfaceOutcome::PassLimit) {
            ReportStop(ui_, PassBoundMessage(options_.maxSurfacePasses));
            c_.RunAborted = -1;  // as the shared balances end a solve at their bound
            break;
        }
        if (z_ > Lb_) break;
        z_ = F32(z_ + c_.STEP_H);
        AdvanceGas();
        if (c_.FlowModel == 2) {
            AdvanceLiquidDispersion();
        } else {
            AdvanceLiquidPlugFlow();
        }
        for (int g = 1; g <= sp_.nGas; ++g) CG_(g) = CGnew_(g);
        c_.ResultRows = I16(c_.ResultRows + 1);
        UpdateConversions();
        if (!WriteStep(out)) break;
    }
    out.Close();
}

// Inlet state, bed geometry, velocities, kinetics at the inlet temperature and transport
// data.  False when the run must end here (the inlet record is written by then).
bool TrickleBed::SetUp(ResultsWriter& out) {
    const int L = sp_.nLiq, G = sp_.nGas;

    // Inlet in entered units: liquid lbmol/ft3, gas psia.
    for (int j = 1; j <= L; ++j) c_.CTT(j, 2, 0) = c_.FeedConc(j, 0);
    for (int g = 1; g <= G; ++g) c_.CTT(sp_.GasSlot(g), 2, 0) = c_.FeedConc(g, 1);

    c_.ResultRows = 0;
    z_ = 0;
    for (int j = 1; j <= sp_.nPhase; ++j) c_.xc(j, 1) = 0.0f;
    if (!out.WriteRecord(
            0.0f, c_.T(1), c_.P(1), sp_.nPhase, [&](int j) { return c_.CTT(j, 2, 0); }, [](int) { return 0.0f; }))
        return false;

    // Working units.
    for (int j = 1; j <= sp_.nPhase; ++j) c_.CTT(j, 2, 0) = F32(c_.CTT(j, 2, 0) / kWorkingConcFactor);
    for (int g = 1; g <= G; ++g) {
        CG_(g) = F32(c_.FeedConc(g, 1) / kWorkingConcFactor);
        Hc_(g) = c_.HenryConst(g);
    }

    // Bed length and step, cm.
    Lb_ = F32(c_.REactor_LENG * kCmPerFt);
    c_.STEP_H = F32(Div(Lb_, c_.H));
    if (Lb_ <= 0.0f || c_.STEP_H <= 0.0f) {
        RefuseRun(c_, ui_, kTrickleBedLengthMessage);
        return false;
    }

    // Superficial velocities, cm/s.
    const float Ab = F32(kPiTwoDecimals * Pow(c_.Reactor_dia, 2) / 4);  // ft2
    uL_ = F32(Div(c_.LiquidFlowRate.Num(), Ab) * kCmPerFt / kSecPerHour);
    uG_ = F32(Div(c_.GasFlowRate, Ab) * kCmPerFt / kSecPerHour);

    // Catalyst per bed volume, g/cm3, from the particle density in lbm/ft3.
    c_.BulkDensity = Tagged(F64((1.0 - c_.BedVoidage) * c_.ParticleDensity / kLbmFt3PerGCm3));

    for (int i = 1; i <= c_.NR; ++i) {
        eta_(i) = c_.EffFactor(i);
        key_(i) = std::abs(static_cast<int>(c_.Lm_R(i)));
    }

    // Rate constants at the inlet temperature: the bed is isothermal.
    c_.RateTemp = c_.Inlet_temp;
    const double rt = kGasConstBtu * (static_cast<double>(c_.Inlet_temp) + kRankine);
    for (int i = 1; i <= c_.NR; ++i) {
        c_.RK(i) = F32(c_.RK0(i) * Exp(Div(-static_cast<double>(c_.ERK(i)), rt)));
        c_.EQ(i) = F32(c_.EQ0(i) * Exp(Div(-static_cast<double>(c_.EEQ(i)), rt)));
    }

    // Bulk liquid = inlet; gas = feed; mixture of the liquid species.
    double sum = 0;
    for (int j = 1; j <= L; ++j) {
        CL(j) = c_.CTT(j, 2, 0);
        sum += CL(j);
    }
    for (int g = 1; g <= G; ++g) c_.CTT(sp_.GasSlot(g), 2, 1) = CG_(g);
    const float S = F32(sum);
    double mw = 0;
    for (int j = 1; j <= L; ++j) {
        c_.MoleFraction(j) = F32(Div(CL(j), S));
        mw += static_cast<double>(c_.MoleFraction(j)) * c_.MolWeight(j);
    }
    c_.MeanMolWeight = F32(mw);

    for (int j = 1; j <= L; ++j) Cprev_(j) = CL(j);
    return true;
}

// Entered coefficients, per second (dispersion cm2/s), and the estimates of those left at
// zero.  They depend on the entered data only, so they are known before the march starts.
void TrickleBed::PrepareTransport() {
    for (int j = 1; j <= sp_.nLiq; ++j) {
        k_.kLS(j) = F32(c_.MassTransCoeff(j) / kSecPerHour);
        k_.Dax(j) = F32(c_.DispCoeff(j) * kCmPerFt * kCmPerFt / kSecPerHour);
    }
    for (int g = 1; g <= sp_.nGas; ++g) k_.kLa(g) = F32(c_.GLMassTransCoeff(g) / kSecPerHour);
    EstimateMissingTransport();
}

// The liquid's dispersion march C(n+1) = (-D (C(n-1) - 2 C(n)) - C(n) uL dz + ...) / (D - uL dz)
// grows a spurious root D / (D - uL dz) that leaves the unit circle when uL dz <= 2 D (with the
// gas-liquid term of a dissolving species, when uL dz <= 2 D + kLa dz^2 / 2): such a run is
// refused (RunAborted = -1) with the stable step counts.  A bed whose length,
// step count or cross-section is not usable is left to the set-up's own checks.
bool TrickleBed::DispersionMarchIsStable() {
    if (c_.FlowModel != 2) return true;
    const double length = F32(c_.REactor_LENG * kCmPerFt);  // cm
    const double Ab = F32(kPiTwoDecimals * Pow(c_.Reactor_dia, 2) / 4);
    if (!(length > 0) || !(c_.H > 0) || !(Ab > 0)) return true;
    const double uL = F32(c_.LiquidFlowRate.Num() / Ab * kCmPerFt / kSecPerHour);  // cm/s
    std::vector<DispersionOfComponent> components;
    // A dissolving species' gas-liquid term, kLa C dz^2, acts on C itself (the film term
    // kLS (C - Cs) much less: Cs follows C), so its kLa counts with its dispersion.
    for (int j = 1; j <= sp_.nLiq; ++j) {
        const double K = c_.PhaseCode(j) == "V" ? static_cast<double>(k_.kLa(j)) : 0.0;
        components.push_back({c_.ComponentLabel(j), k_.Dax(j), K});
    }
    const std::string text = UnstableDispersionMessage(uL, length, c_.H, components);
    if (text.empty()) return true;
    RefuseRun(c_, ui_, text);
    return false;
}

void TrickleBed::EstimateMissingTransport() {
    bool missing = false;
    for (int j = 1; j <= sp_.nLiq; ++j) {
        if (c_.MassTransCoeff(j) == 0.0f) missing = true;
        if (c_.FlowModel == 2 && c_.DispCoeff(j) == 0.0f) missing = true;
    }
    for (int g = 1; g <= sp_.nGas; ++g)
        if (c_.PhaseCode(g) == "V" && c_.GLMassTransCoeff(g) == 0.0f) missing = true;
    if (missing) ComputeTrickleBedTransport(c_, sp_, k_);
}

// Film balance at the catalyst surface, per liquid species j:
//   Residual(j) = kLS(j) (C(j) - Cs(j)) + sum over i of rhoB eta(i) nu(i,j) r(i) / nu(i,key(i))
// with r(i) = -RK(i) prod over j (order > 0) of Cs(j)^order(i,j) (no reverse term) and rhoB
// the catalyst per bed volume.  A zero effectiveness factor gives no reaction.  Evaluated in
// double at the surface values `cs` (1/s x working concentration); RR, RnetT and Residual
// receive their 32-bit copies, `F` the residuals as computed.
void TrickleBed::TrickleBedResidual(const std::vector<double>& cs, std::vector<double>& F) {
    const int L = sp_.nLiq;
    const double rhoB = c_.BulkDensity.Num();
    std::vector<double>& rr = rr_;
    rr.assign(static_cast<std::size_t>(c_.NR < 0 ? 1 : c_.NR + 1), 0.0);  // no allocation after the first call
    for (int i = 1; i <= c_.NR; ++i) {
        double product = 1;
        for (int j = 1; j <= L; ++j)
            if (c_.order(i, j) > 0.0f) product *= Pow(cs[static_cast<std::size_t>(j)], c_.order(i, j));
        rr[static_cast<std::size_t>(i)] = -static_cast<double>(c_.RK(i)) * product;
        c_.RR(i) = F32(rr[static_cast<std::size_t>(i)]);
    }
    for (int j = 1; j <= L; ++j) {
        double sum = 0;
        for (int i = 1; i <= c_.NR; ++i)
            sum += Div(rhoB * eta_(i) * c_.STIO(i, j) * rr[static_cast<std::size_t>(i)], c_.STIO(i, key_(i)));
        RnetT_(j) = F32(sum);
        F[static_cast<std::size_t>(j)] = (static_cast<double>(CL(j)) - cs[static_cast<std::size_t>(j)]) * k_.kLS(j) + sum;
        c_.Residual(j) = F32(F[static_cast<std::size_t>(j)]);
    }
}

// Damped Newton on the film balances: central differences about the iterate + 2h, the
// first non-zero pivot, converged unknowns frozen, an absolute step test on every unknown.
// The perturbation, the perturbed values, the residuals and the step are doubles; the
// surface values are rounded to 32 bits only where a pass stores them.  (With a 32-bit h the
// probe of an unfed species, 0 + h + 2h - 3h, came back as -1e-10 instead of 0.)
SurfaceOutcome TrickleBed::SolveSurface(SurfaceArithmetic arithmetic) {
    const int N = sp_.nLiq;
    const int W = N + 1;  // columns of the augmented matrix
    const bool literal = arithmetic == SurfaceArithmetic::Float32Probe;
    std::vector<double> A(static_cast<std::size_t>(N) * W, 0.0), F(N + 1), F1(N + 1), F2(N + 1), cs(N + 1);
    auto a = [&](int i, int col) -> double& { return A[static_cast<std::size_t>(i - 1) * W + (col - 1)]; };
    std::vector<char> frozen(N + 1, 0);
    CompArr<float> next;

    for (int j = 1; j <= N; ++j) {
        Cs_(j) = F32(0.8 * CL(j));
        next(j) = Cs_(j);
    }

    for (int pass = 1;; ++pass) {
        bool allFrozen = true;
        for (int j = 1; j <= N; ++j) allFrozen = allFrozen && frozen[j];
        if (allFrozen) break;
        if (pass > options_.maxSurfacePasses) return SurfaceOutcome::PassLimit;

        for (int j = 1; j <= N; ++j) cs[j] = Cs_(j);
        for (int k = 1; k <= N; ++k) {
            if (frozen[k]) continue;
            const double x = cs[k];
            double h = x == 0 ? 0.001 : 0.00001 * x;
            if (literal) {
                // As first built: h, and each move of the probe, rounded to 32 bits.
                h = x == 0 ? static_cast<double>(0.001f) : static_cast<double>(F32(0.00001 * x));
                cs[k] = F32(x + h);
                TrickleBedResidual(cs, F);
                for (int i = 1; i <= N; ++i) F1[i] = c_.Residual(i);
                cs[k] = F32(cs[k] + 2.0 * h);
                TrickleBedResidual(cs, F);
                for (int i = 1; i <= N; ++i) F2[i] = c_.Residual(i);
                cs[k] = F32(cs[k] - 3.0 * h);
                Cs_(k) = static_cast<float>(cs[k]);
            } else {
                cs[k] = x + h;
                TrickleBedResidual(cs, F1);
                cs[k] = x + 3.0 * h;
                TrickleBedResidual(cs, F2);
                cs[k] = x;
            }
            for (int i = 1; i <= N; ++i) a(i, k) = Div(F2[i] - F1[i], 2.0 * h);
        }
        TrickleBedResidual(cs, F);
        for (int i = 1; i <= N; ++i)
            if (!frozen[i]) a(i, W) = literal ? -static_cast<double>(c_.Residual(i)) : -F[i];

        // Gauss-Jordan elimination; rows of frozen unknowns are not eliminated into.
        for (int p = 1; p <= N; ++p) {
            int r = p;
            while (r <= N && a(r, p) == 0.0) ++r;
            if (r > N) return SurfaceOutcome::Singular;
            if (r != p)
                for (int col = 1; col <= W; ++col) std::swap(a(p, col), a(r, col));
            const double pivot = a(p, p);
            for (int col = 1; col <= W; ++col) a(p, col) /= pivot;
            for (int row = 1; row <= N; ++row) {
                if (row == p || frozen[row]) continue;
                const double f = a(row, p);
                for (int col = 1; col <= W; ++col) a(row, col) -= f * a(p, col);
            }
        }

        for (int k = 1; k <= N; ++k)
            if (!frozen[k]) next(k) = F32(cs[k] + kSurfaceDamping * a(k, W));
        for (int k = 1; k <= N; ++k) {
            frozen[k] = std::fabs(static_cast<double>(next(k)) - cs[k]) <= kSurfaceTolerance;
            Cs_(k) = next(k);
        }
    }
    for (int j = 1; j <= N; ++j) c_.CTT(j, 2, 2) = Cs_(j);
    return SurfaceOutcome::Converged;
}

// Gas, plug flow, per dissolving species g (partial pressure in working units):
//   uG dCG/dz = -R T kLa (CG/H - CL)
// the absorbed moles turned into pressure by the gas law (R T in psia-ft3/lbmol).
void TrickleBed::AdvanceGas() {
    const double RT = kGasLawConst * (static_cast<double>(c_.T(1)) + kRankine);
    const double step = c_.STEP_H;
    for (int g = 1; g <= sp_.nGas; ++g) {
        const double uptake = (Dissolved(g) - CL(g)) * k_.kLa(g);
        CGnew_(g) = F32(CG_(g) - Div(RT * uptake * step, uG_));
        c_.CTT(sp_.GasSlot(g), 2, 1) = CGnew_(g);
    }
}

// Liquid, plug flow: uL dCL/dz = -kLS (CL - Cs) + kLa (CG/H - CL) (the last term for the
// dissolving species only), with the gas value from before this step.
void TrickleBed::AdvanceLiquidPlugFlow() {
    const double step = c_.STEP_H;
    for (int j = 1; j <= sp_.nLiq; ++j) {
        double flux = (static_cast<double>(CL(j)) - Cs_(j)) * k_.kLS(j);
        if (c_.PhaseCode(j) == "V") flux -= (Dissolved(j) - CL(j)) * k_.kLa(j);
        CL(j) = F32(CL(j) - Div(flux * step, uL_));
    }
}

// Liquid with axial dispersion, marched node to node:
//   Dax (C+ - 2C + C-)/dz^2 - uL (C+ - C)/dz - kLS (C - Cs) + kLa (CG/H - C) = 0.
void TrickleBed::AdvanceLiquidDispersion() {
    const double d = c_.STEP_H;
    for (int j = 1; j <= sp_.nLiq; ++j) {
        const double C = CL(j), D = k_.Dax(j);
        double numerator = -D * (Cprev_(j) - 2.0 * C) - C * uL_ * d + (C - Cs_(j)) * k_.kLS(j) * d * d;
        if (c_.PhaseCode(j) == "V") numerator -= (Dissolved(j) - C) * k_.kLa(j) * d * d;
        const float Cnew = F32(Div(numerator, D - uL_ * d));
        Cprev_(j) = CL(j);
        CL(j) = Cnew;
    }
}

// Conversion of the liquid-only species that are consumed and were fed.
void TrickleBed::UpdateConversions() {
    for (int j = 1; j <= sp_.nLiq; ++j) {
        if (c_.PhaseCode(j) == "V" || c_.CTT(j, 2, 0) == 0.0f || RnetT_(j) >= 0.0f) continue;
        c_.xc(j, 1) = F32(Div(static_cast<double>(c_.CTT(j, 2, 0)) - CL(j), c_.CTT(j, 2, 0)));
    }
}

bool TrickleBed::WriteStep(ResultsWriter& out) {
    return out.WriteRecord(
        F32(z_ / kCmPerFt), c_.T(1), c_.P(1), sp_.nPhase,
        [&](int j) { return F32(c_.CTT(j, 2, 1) * kWorkingConcFactor); }, [&](int j) { return c_.xc(j, 1); });
}

}  // namespace

void RunTrickleBedModel(CaseData& c, Messages& ui, const ModelRow& row, const TrickleBedOptions& options) {
    TrickleBed(c, ui, row, options).Run();
}

void RunTrickleBedModel(CaseData& c, Messages& ui, const ModelRow& row) {
    RunTrickleBedModel(c, ui, row, TrickleBedOptions{});
}

}  // namespace rf
