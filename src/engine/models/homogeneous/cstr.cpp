#include "models/homogeneous/cstr.h"

#include <cmath>
#include <cstdlib>

#include "case/run_errors.h"
#include "chemistry/heat_terms.h"
#include "models/homogeneous/homogeneous_common.h"
#include "models/common/mixture.h"
#include "models/common/results_writer.h"
#include "numeric/newton.h"

namespace rf {
namespace {

constexpr int kMaxNewtonIterations = 150;  // the counter may exceed this once
constexpr double kIsothermalTolerance = 0.0001;
constexpr double kEnergyTolerance = 0.15;
constexpr double kTemperatureStepTrigger = 100;  // F
constexpr double kTemperatureStepLimit = 15;     // F

bool HasEnergyBalance(const CaseData& c) { return c.EnergyModel != kIsothermal; }

// Unknown j: the outlet concentration, or the partial pressure with partial-pressure data.
double TankUnknown(const CaseData& c, int j) {
    return UsesPartialPressures(c) ? c.PartPress(j).Num() : static_cast<double>(c.CTT(j, 2, 1));
}

void SetTankUnknown(CaseData& c, int j, double v) {
    if (UsesPartialPressures(c)) {
        c.PartPress(j) = Tagged(F64(v));
    } else {
        c.CTT(j, 2, 1) = F32(v);
    }
}

// Feed heat-capacity flow Sigma of the energy balance.  Single reaction: per mole of the
// key component fed (BTU/lbmol-F); several reactions: BTU/hr-F.  One sum in double,
// rounded once to 32 bits.
float FeedHeatCapacityFlow(const CaseData& c) {
    const int k = std::abs(static_cast<int>(c.Lm_R(1)));
    const double t = c.RateTemp;
    const bool liquid = IsLiquidClass(c);
    double sigma = 0;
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
        sigma += term;
    }
    return F32(sigma);
}

// Conversion of the single reaction's key component k = |Lm_R(1)| at the current
// unknowns: the component the feed heat-capacity sum is normalised by.
double KeyConversion(const CaseData& c) {
    const int k = std::abs(static_cast<int>(c.Lm_R(1)));
    if (UsesPartialPressures(c)) return 1 - Div(c.PartPress(k).Num(), c.FeedConc(k, 0));
    return 1 - Div(c.CTT(k, 2, 1), c.CTT(k, 2, 0));
}

float EnergyResidual(CaseData& c, Messages& ui, float V) {
    // S and the mean molecular weight are sums, each rounded once.
    const auto unknown = [&c](int j) { return TankUnknown(c, j); };
    SetMixture(c, TotalAmount(c, unknown, SumRounding::Once), unknown, SumRounding::Once);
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

// The balances of one tank of volume V as a Newton problem: unknowns 1..Nc the outlet
// concentrations (or partial pressures), unknown Nc + 1 the temperature RateTemp when
// there is an energy balance.
class TankBalances final : public NewtonProblem {
public:
    TankBalances(CaseData& c, Messages& ui, float V) : c_(c), ui_(ui), V_(V) {}

    int Size() const override { return HasEnergyBalance(c_) ? c_.Nc + 1 : c_.Nc; }
    double Unknown(int k) const override { return k <= c_.Nc ? TankUnknown(c_, k) : c_.RateTemp; }
    void SetUnknown(int k, double v) override {
        if (k <= c_.Nc) {
            SetTankUnknown(c_, k, v);
        } else {
            c_.RateTemp = F32(v);
        }
    }
    // Concentrations 1 %, partial pressures 5 % but at least 5e-5 psia, the temperature
    // 1e-5 of its Fahrenheit value; each step a 32-bit value.
    double Perturbation(int k) const override {
        if (k > c_.Nc) return F32(1e-5 * c_.RateTemp);
        const double x = TankUnknown(c_, k);
        if (!UsesPartialPressures(c_)) return F32(0.01 * x);
        const float delta = F32(0.05 * x);
        return delta < 5e-5f ? 5e-5f : delta;
    }
    ResidualStatus Residuals(ResidualVector& F) override {
        if (!EvaluateKinetics(c_, ui_)) return ResidualStatus::Stopped;
        CstrResiduals(c_, ui_, F, V_);
        return ResidualStatus::Evaluated;
    }
    // The norm after a step is taken with the rates of the last evaluation.
    ResidualStatus ResidualsAtLastRates(ResidualVector& F) override {
        CstrResiduals(c_, ui_, F, V_);
        return ResidualStatus::Evaluated;
    }

private:
    CaseData& c_;
    Messages& ui_;
    float V_;
};

// The tank's Newton iteration: the squared-norm tolerance is 0.0001 isothermal and 0.15
// with an energy balance (compared in double with the 32-bit norm, so a norm of exactly
// 0.15f, just above 0.15, iterates on); after 151 iterations the last iterate is accepted
// without a message; a temperature step beyond 100 F is cut to at most 15 F.
NewtonOptions TankNewtonOptions(const CaseData& c) {
    NewtonOptions options;
    options.normTolerance = HasEnergyBalance(c) ? kEnergyTolerance : kIsothermalTolerance;
    options.maxIterations = kMaxNewtonIterations + 1;
    options.normFromLastRates = true;
    options.limitedUnknown = HasEnergyBalance(c) ? c.Nc + 1 : 0;
    options.limitAbove = kTemperatureStepTrigger;
    options.limitTo = kTemperatureStepLimit;
    return options;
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

// Sum of the outlet concentrations CTT(j, 2, 1), lbmol/ft3, rounded once.
float TotalConcentration(const CaseData& c) {
    double sum = 0;
    for (int j = 1; j <= c.Nc; ++j) sum += c.CTT(j, 2, 1);
    return F32(sum);
}

// Sum of the partial pressures, psia, rounded once.
float SumOfPartialPressures(const CaseData& c) {
    double sum = 0;
    for (int j = 1; j <= c.Nc; ++j) sum += c.PartPress(j).Num();
    return F32(sum);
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

float DampTemperatureStep(float step) { return LimitLargeStep(step, kTemperatureStepTrigger, kTemperatureStepLimit); }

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

        ResultsWriter out(c, row, ui);
        c.ResultRows = 0;

        for (int j = 1; j <= c.Nc; ++j) {
            if (pp) {
                c.PartPress(j) = Tagged(static_cast<double>(c.FeedConc(j, 0)));
                c.CTT(j, 2, 0) = F32(Div(c.FeedConc(j, 0), kGasLawConst * (c.T(1) + kRankine)));
            } else {
                c.CTT(j, 2, 0) = c.FeedConc(j, 0);
            }
            c.CTT(j, 2, 1) = c.CTT(j, 2, 0);
            c.xc(j, 1) = 0;
        }
        float ctotPrev = TotalConcentration(c);
        if (!out.WriteRecord(c, c.MarchCoord, pp)) return;  // the feed, not counted

        NewtonWorkspace workspace;
        for (long k = 1; k <= c.H; ++k) {
            StartingGuesses(c, Tin);
            c.MarchCoord = F32(c.MarchCoord + c.STEP_H);
            TankBalances tank(c, ui, c.MarchCoord);
            NewtonStats stats;
            const SolveStatus status = SolveNewton(tank, TankNewtonOptions(c), workspace, stats);
            if (status == SolveStatus::Stopped) {
                // A refused input, or an arithmetic fault in the linear algebra (which
                // ends the run without a message of its own).
                c.RunAborted = -1;
                return;
            }
            if (status == SolveStatus::Singular) {
                ReportStop(ui, "Matrix is Singular");
                return;
            }
            // Converged, or the iteration bound: the last iterate is accepted either way.
            UpdateConversions(c);
            const float ctot = TotalConcentration(c);
            if (gas) {
                if (pp) {
                    c.P(1) = SumOfPartialPressures(c);
                } else {
                    // Gas law from tank to tank with absolute temperatures: the product
                    // telescopes to Inlet_press Ctot_k / Ctot_feed (T_k + 460) / (Tin + 460).
                    c.P(1) = F32(Div(Div(static_cast<double>(c.P(1)) * ctot, ctotPrev) * (c.RateTemp + kRankine),
                                     c.T(1) + kRankine));
                }
            }
            c.T(1) = c.RateTemp;
            if (!out.WriteRecord(c, c.MarchCoord, pp)) return;
            c.ResultRows = I16(c.ResultRows + 1);
            ctotPrev = ctot;
        }
        out.Close();
    });
}

}  // namespace rf
