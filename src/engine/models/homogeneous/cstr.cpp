#include "models/homogeneous/cstr.h"

#include <cmath>
#include <cstdlib>

#include "case/run_errors.h"
#include "chemistry/heat_terms.h"
#include "models/homogeneous/homogeneous_common.h"
#include "models/common/mixture.h"
#include "models/common/results_writer.h"

namespace rf {
namespace {

constexpr int kMaxNewtonIterations = 150;  // more are accepted without a message
// Compared with the 32-bit norm in double: a norm of exactly 0.15f (just above 0.15) iterates on.
constexpr double kIsothermalTolerance = 0.0001;
constexpr double kEnergyTolerance = 0.15;

bool HasEnergyBalance(const CaseData& c) { return c.EnergyModel != kIsothermal; }

// Unknown j: the outlet concentration, or the partial pressure with partial-pressure data.
double Unknown(const CaseData& c, int j) {
    return UsesPartialPressures(c) ? c.PartPress(j).Num() : static_cast<double>(c.CTT(j, 2, 1));
}

void SetUnknown(CaseData& c, int j, double v) {
    if (UsesPartialPressures(c)) {
        c.PartPress(j) = Tagged(F64(v));
    } else {
        c.CTT(j, 2, 1) = F32(v);
    }
}

// Feed heat-capacity flow Sigma of the energy balance.  Single reaction: per mole of the
// key component fed (BTU/lbmol-F); several reactions: BTU/hr-F.
float FeedHeatCapacityFlow(const CaseData& c) {
    const int k = std::abs(static_cast<int>(c.Lm_R(1)));
    const double t = c.RateTemp;
    const bool liquid = IsLiquidClass(c);
    float sigma = 0;
    for (int j = 1; j <= c.Nc; ++j) {
        const double feed = c.FeedConc(j, 0);
        double term;
        if (c.NR == 1) {
            term = Div(feed, c.FeedConc(k, 0)) * (liquid ? static_cast<double>(c.CpCoeff(j, 1)) : ComponentCp(c, j, t));
        } else if (liquid) {
            term = feed * c.VL01 / kGalPerFt3Feed * 60 * c.CpCoeff(j, 1);
        } else if (UsesPartialPressures(c)) {
            term = Div(ComponentCp(c, j, t) * 60 * c.ActualGasFlow.Num() * feed,
                       kGasLawConst * (c.Inlet_temp + kRankine));
        } else {
            term = ComponentCp(c, j, t) * 60 * c.ActualGasFlow.Num() * feed;
        }
        sigma = F32(sigma + term);
    }
    return sigma;
}

// Conversion of the single reaction's key component k = |Lm_R(1)| at the current
// unknowns: the component the feed heat-capacity sum is normalised by.
double KeyConversion(const CaseData& c) {
    const int k = std::abs(static_cast<int>(c.Lm_R(1)));
    if (UsesPartialPressures(c)) return 1 - Div(c.PartPress(k).Num(), c.FeedConc(k, 0));
    return 1 - Div(c.CTT(k, 2, 1), c.CTT(k, 2, 0));
}

float EnergyResidual(CaseData& c, Messages& ui, float V) {
    const auto unknown = [&c](int j) { return Unknown(c, j); };
    SetMixture(c, TotalAmount(c, unknown), unknown);
    float cpm = 0, G = 0;
    ComputeHeatTerms(c, ui, HomogeneousPoint(c), c.RateTemp, cpm, G);
    const float sigma = FeedHeatCapacityFlow(c);
    float heat;  // the heat term is a working value of its own, kept to 32 bits
    if (c.NR == 1) {
        // Heat released per mole of key component fed; no heat-transfer term.
        heat = F32(-static_cast<double>(c.HeatOfReactionT(1)) * KeyConversion(c));
    } else {
        heat = F32(-static_cast<double>(G) * V / kGalPerFt3 +
                   static_cast<double>(c.UCoeff) * (static_cast<double>(c.HTArea) * V) * (c.SurrTemp - c.RateTemp));
    }
    return F32(sigma * (static_cast<double>(c.Inlet_temp) - c.RateTemp) + heat);
}

// Evaluates the chemistry and the residuals into F; false when the run must stop.
bool EvaluateResiduals(CaseData& c, Messages& ui, ResidualVector& F, float V) {
    if (!EvaluateKinetics(c, ui)) return false;
    CstrResiduals(c, ui, F, V);
    return true;
}

// Forward-difference Jacobian into Jac(1..Nc+1, 1..n).  False when the run must stop.
bool BuildJacobian(CaseData& c, Messages& ui, float V) {
    const bool pp = UsesPartialPressures(c);
    for (int j = 1; j <= c.Nc; ++j) {
        const double x = Unknown(c, j);
        float delta;
        if (pp) {
            delta = F32(0.05 * x);
            if (delta < 5e-5f) delta = 5e-5f;
        } else {
            delta = F32(0.01 * x);
        }
        SetUnknown(c, j, x + delta);
        if (!EvaluateResiduals(c, ui, c.ResidualPert, V)) return false;
        for (int r = 1; r <= c.Nc + 1; ++r)
            c.Jac(r, j) = F32(Div(static_cast<double>(c.ResidualPert(r)) - c.Residual(r), delta));
        SetUnknown(c, j, Unknown(c, j) - delta);
    }
    if (HasEnergyBalance(c)) {
        const float dT = F32(1e-5 * c.RateTemp);
        c.RateTemp = F32(c.RateTemp + static_cast<double>(dT));
        if (!EvaluateResiduals(c, ui, c.ResidualPert, V)) return false;
        for (int r = 1; r <= c.Nc + 1; ++r)
            c.Jac(r, c.Nc + 1) = F32(Div(static_cast<double>(c.ResidualPert(r)) - c.Residual(r), dT));
        c.RateTemp = F32(c.RateTemp - static_cast<double>(dT));
    }
    return true;
}

void StartingGuesses(CaseData& c, float Tin) {
    for (int j = 1; j <= c.Nc; ++j) {
        if (UsesPartialPressures(c)) {
            const double p = c.PartPress(j).Num();
            c.PartPress(j) = Tagged(p != 0 ? F64(0.8 * p) : 0.005);  // from the previous tank
        } else {
            c.CTT(j, 2, 1) = c.CTT(j, 2, 0) != 0.0f ? F32(0.8 * c.CTT(j, 2, 0)) : 2.5e-4f;
        }
    }
    c.RateTemp = HasEnergyBalance(c) ? F32(1.2 * Tin) : Tin;
}

enum class NewtonResult { Solved, Stopped, Singular };

// Newton iteration on one tank of volume V.
NewtonResult SolveTank(CaseData& c, Messages& ui, float V) {
    const int n = HasEnergyBalance(c) ? c.Nc + 1 : c.Nc;
    const double tolerance = HasEnergyBalance(c) ? kEnergyTolerance : kIsothermalTolerance;
    for (int iteration = 1;; ++iteration) {
        if (!EvaluateResiduals(c, ui, c.Residual, V)) return NewtonResult::Stopped;
        if (!BuildJacobian(c, ui, V)) return NewtonResult::Stopped;
        int singular = 0;
        LuFactor(c, n, c.Jac, c.PivotOrder, singular);
        if (singular != 0) return NewtonResult::Singular;
        LuSolve(c, n, c.Jac, c.PivotOrder, c.Residual);
        for (int j = 1; j <= c.Nc; ++j) SetUnknown(c, j, Unknown(c, j) + c.NewtonStep(j));
        if (HasEnergyBalance(c)) {
            c.NewtonStep(c.Nc + 1) = DampTemperatureStep(c.NewtonStep(c.Nc + 1));
            c.RateTemp = F32(c.RateTemp + static_cast<double>(c.NewtonStep(c.Nc + 1)));
        }
        // The residuals at the new unknowns use the rates of the last evaluation.
        CstrResiduals(c, ui, c.Residual, V);
        float norm = 0;
        for (int r = 1; r <= n; ++r) norm = F32(norm + static_cast<double>(c.Residual(r)) * c.Residual(r));
        if (static_cast<double>(norm) <= tolerance || iteration > kMaxNewtonIterations) return NewtonResult::Solved;
    }
}

void UpdateConversions(CaseData& c) {
    for (int j = 1; j <= c.Nc; ++j) {
        if (c.R_net(j) >= 0) continue;
        if (UsesPartialPressures(c)) {
            const double feed = c.FeedConc(j, 0);
            if (feed != 0) c.xc(j, 1) = F32((feed - c.PartPress(j).Num()) / feed);
        } else if (c.CTT(j, 2, 0) != 0.0f) {
            c.xc(j, 1) = F32((static_cast<double>(c.CTT(j, 2, 0)) - c.CTT(j, 2, 1)) / c.CTT(j, 2, 0));
        }
    }
}

}  // namespace

float DampTemperatureStep(float step) {
    if (std::fabs(step) <= 100) return step;
    double f = 1;
    // The factors compound, so this ends after a handful of cuts; the bound only guards
    // against a value that no cut can bring down.
    for (int cut = 0; std::fabs(step) > 15 && cut < 1000; ++cut) {
        f /= 2;
        step = F32(step * f);
    }
    return step;
}

void CstrResiduals(CaseData& c, Messages& ui, ResidualVector& F, float V) {
    const float tau = F32(Div(V, c.VL01));
    for (int j = 1; j <= c.Nc; ++j) {
        if (UsesPartialPressures(c)) {
            F(j) = F32(c.FeedConc(j, 0) - c.PartPress(j).Num() +
                       static_cast<double>(tau) * c.R_net(j) * kGasLawConst * (c.RateTemp + kRankine));
        } else {
            F(j) = F32(static_cast<double>(c.CTT(j, 2, 0)) - c.CTT(j, 2, 1) + static_cast<double>(tau) * c.R_net(j));
        }
    }
    if (HasEnergyBalance(c)) F(c.Nc + 1) = EnergyResidual(c, ui, V);
}

void RunCstrModel(CaseData& c, Messages& ui, const ModelRow& row) {
    Guarded(ui, [&] {
        UseConcentrationsForLiquids(c);
        const bool gas = !IsLiquidClass(c);
        const bool pp = UsesPartialPressures(c);
        c.T(1) = c.Inlet_temp;
        c.P(1) = c.Inlet_press;
        c.VL01 = c.rEACTOR_Q;
        if (gas) {
            c.ActualGasFlow =
                Tagged(F64(Div(c.VL01 * kPsiaPerAtm, c.P(1)) * (c.T(1) + kRankine) / kStandardRankine));  // ft3/min
            c.VL01 = F32(c.VL01 * kGalPerFt3);  // standard gallons per minute
        }
        c.TankVolume = c.ReactorVolume;
        c.STEP_H = F32(Div(c.TankVolume, c.H));
        c.MarchCoord = 0;
        const float Tin = c.T(1);

        ResultsWriter out(c, row);
        c.ResultRows = 0;

        float ctotPrev = 0;
        for (int j = 1; j <= c.Nc; ++j) {
            if (pp) {
                c.PartPress(j) = Tagged(static_cast<double>(c.FeedConc(j, 0)));
                c.CTT(j, 2, 0) = F32(Div(c.FeedConc(j, 0), kGasLawConst * (c.T(1) + kRankine)));
            } else {
                c.CTT(j, 2, 0) = c.FeedConc(j, 0);
            }
            c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
            c.xc(j, 1) = 0;
            ctotPrev = F32(ctotPrev + c.CTT(j, 2, 1));
        }
        out.WriteRecord(c, c.MarchCoord, pp);  // the feed, not counted

        for (long k = 1; k <= c.H; ++k) {
            StartingGuesses(c, Tin);
            c.MarchCoord = F32(c.MarchCoord + c.STEP_H);
            const NewtonResult result = SolveTank(c, ui, c.MarchCoord);
            if (result == NewtonResult::Stopped) return;
            if (result == NewtonResult::Singular) {
                ui.Show("Matrix is Singular");
                return;
            }
            UpdateConversions(c);
            float ctot = 0;
            for (int j = 1; j <= c.Nc; ++j) ctot = F32(ctot + c.CTT(j, 2, 1));
            if (gas) {
                if (pp) {
                    c.P(1) = 0;
                    for (int j = 1; j <= c.Nc; ++j) c.P(1) = F32(c.P(1) + c.PartPress(j).Num());
                } else {
                    // Gas law from tank to tank with absolute temperatures: the product
                    // telescopes to Inlet_press Ctot_k / Ctot_feed (T_k + 460) / (Tin + 460).
                    c.P(1) = F32(Div(Div(static_cast<double>(c.P(1)) * ctot, ctotPrev) * (c.RateTemp + kRankine),
                                     c.T(1) + kRankine));
                }
            }
            c.T(1) = c.RateTemp;
            out.WriteRecord(c, c.MarchCoord, pp);
            c.ResultRows = I16(c.ResultRows + 1);
            ctotPrev = ctot;
        }
        out.Close();
    });
}

}  // namespace rf
