#pragma once
// Plausible-but-random cases for any reactor model: counts, stoichiometry, orders, rate and
// equilibrium constants, feeds, temperatures, pressures, geometry, flows, catalyst and
// transfer data.  Half the cases keep every value in a sensible range for its field; in
// the other half any value may instead be zero (where a divisor sits), far beyond its
// range, negative or extreme, and the counts and key components may leave their slots.
// The same seed always gives the same case.

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "case/case_data.h"

namespace rftest {

class RandomCase {
public:
    explicit RandomCase(std::uint64_t seed) : bits_(seed) {}

    // A case of reaction class `phaseR` and reactor type `recType`, filled at random.
    rf::CaseData Make(int phaseR, int recType) {
        wild_ = Chance(0.5) ? 0.1 : 0.0;
        alkylation_ = phaseR == 4 && recType == 12;
        rf::CaseData c;
        rf::SetStartupValues(c);
        rf::NewCase(c);
        c.Phase_R = static_cast<std::int16_t>(phaseR);
        c.rec_type = static_cast<std::int16_t>(recType);
        Options(c);
        Counts(c);
        Reactions(c);
        Components(c);
        Reactor(c);
        TransferData(c);
        return c;
    }

private:
    // ---- drawing numbers (own arithmetic on the raw bits, the same on every platform)
    double Unit() { return static_cast<double>(bits_() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }
    int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }

    // A case-wide chance that a value leaves its range (0 for a sensible case).
    bool Wild() { return wild_ > 0 && Chance(wild_); }

    // A value for a field whose sensible range is [lo, hi]; in a wild case now and then
    // zero (a divisor), far beyond the range, negative, or extreme.
    float Value(double lo, double hi) {
        if (!Wild()) return static_cast<float>(lo > 0 && hi / lo > 100 ? LogUniform(lo, hi) : Uniform(lo, hi));
        const double u = Unit();
        if (u < 0.4) return 0.0f;
        if (u < 0.7) return static_cast<float>(hi * LogUniform(10, 1e6));
        if (u < 0.9) return static_cast<float>(-Uniform(lo, hi) - 1);
        static const float kExtreme[] = {1e30f, -1e30f, 1e-30f, 3.0e38f};
        return kExtreme[Int(0, 3)];
    }
    rf::Tagged TaggedValue(double lo, double hi) {
        if (Wild() && Chance(0.5)) return Chance(0.5) ? rf::Tagged() : rf::Tagged("abc");
        return rf::Tagged(static_cast<double>(Value(lo, hi)));
    }
    int Pick(std::initializer_list<int> choices) { return *(choices.begin() + Int(0, static_cast<int>(choices.size()) - 1)); }

    // ---- the case
    void Options(rf::CaseData& c) {
        c.EnergyModel = static_cast<std::int16_t>(!Wild() ? Pick({-1, -2, -3}) : Pick({0, 1, -4}));
        c.UnitSystem = static_cast<std::int16_t>(!Wild() ? Pick({1, 2}) : 0);
        c.DataType = !Wild() ? rf::Tagged(Pick({1, 2})) : rf::Tagged(Pick({0, 3}));
        c.FlowModel = static_cast<std::int16_t>(!Wild() ? Pick({1, 2}) : 0);
        c.FlowDirection = !Wild() ? rf::Tagged(Pick({1, 2})) : rf::Tagged();
        c.CatalystType = rf::Tagged(Pick({1, 2}));
        static const char* kVessels[] = {"F", "D", "S", ""};
        c.VesselType = kVessels[!Wild() ? Int(0, 2) : 3];
    }

    void Counts(rf::CaseData& c) {
        c.Nc = static_cast<std::int16_t>(Wild() ? Pick({0, Int(37, 48), Int(49, 60)}) : Chance(0.8) ? Int(1, 6) : Int(7, 36));
        // The alkylation tank has its own seven species: isobutane, two olefins, products.
        if (alkylation_ && wild_ == 0) c.Nc = 7;
        c.NR = static_cast<std::int16_t>(Wild() ? Pick({0, Int(31, 40), Int(41, 45)}) : Chance(0.8) ? Int(1, 4) : Int(5, 30));
        // Species present in gas and liquid ("V") come first, the liquid-only ones ("L") after.
        const int nc = std::max<int>(std::min<int>(c.Nc, rf::kMaxComponents), 1);
        both_ = nc == 1 ? 1 : Int(1, nc - 1);
        c.NumLiqSpecies = !Wild() ? rf::Tagged(nc) : rf::Tagged(Pick({0, -1, 60}));
        c.NumGasSpecies = !Wild() ? rf::Tagged(both_) : rf::Tagged(Pick({-1, 60}));
    }

    // Each reaction has a reactant (its key, counted as it disappears) and, with two or more
    // components, a product; other components take part at random.
    void Reactions(rf::CaseData& c) {
        const int nr = std::min<int>(c.NR, rf::kMaxReactions);
        const int nc = std::min<int>(c.Nc, rf::kMaxComponents);
        for (int i = 1; i <= nr && nc >= 1; ++i) {
            for (int j = 1; j <= nc; ++j) {
                static const float kStio[] = {-2, -1, -0.5f, 1, 2};
                c.STIO(i, j) = Chance(0.3) ? kStio[Int(0, 4)] : 0.0f;
            }
            const int reactant = Int(1, nc);
            c.STIO(i, reactant) = static_cast<float>(-Pick({1, 1, 2}));
            if (nc >= 2) {
                int product = Int(1, nc - 1);
                if (product >= reactant) ++product;
                c.STIO(i, product) = static_cast<float>(Pick({1, 1, 2}));
            }
            for (int j = 1; j <= nc; ++j)
                c.order(i, j) = c.STIO(i, j) < 0 ? (!Wild() ? static_cast<float>(Pick({0, 1, 1, 2})) : Value(0.5, 3)) : 0.0f;
            c.Lm_R(i) = static_cast<std::int16_t>(!Wild() ? -reactant : Pick({0, nc + 3, -99, 99}));
            c.RK0(i) = Value(1e-4, 1e2);
            c.ERK(i) = Chance(0.5) ? 0.0f : Value(100, 20000);
            c.EQ0(i) = Chance(0.6) ? 0.0f : Value(1e-2, 1e6);
            c.EEQ(i) = Chance(0.5) ? 0.0f : Value(-10000, 10000);
            c.HeatOfReaction(i) = Value(-5e4, 5e4);
            c.HeatOfReactionT(i) = Value(0, 1000);
            c.EffFactor(i) = Value(0.01, 1);
            c.AlkK0(i) = Value(1e-3, 1e3);
            c.EnhFactor(i) = TaggedValue(1, 100);
        }
    }

    void Components(rf::CaseData& c) {
        const int nc = std::min<int>(c.Nc, rf::kMaxComponents);
        const bool pp = c.DataType.IsInt() && c.DataType.AsIntRaw() == 2;
        for (int j = 1; j <= nc; ++j) {
            c.MolWeight(j) = Value(2, 200);
            c.CpCoeff(j, 1) = Value(3, 30);
            c.CpCoeff(j, 2) = Chance(0.5) ? 0.0f : Value(1e-4, 1e-2);
            c.CpCoeff(j, 3) = Chance(0.5) ? 0.0f : Value(1e-8, 1e-5);
            c.CpCoeff(j, 4) = Chance(0.7) ? 0.0f : Value(1e-12, 1e-9);
            // (the alkylation tank needs isobutane and both olefins in its feed)
            const bool fed = alkylation_ && j <= 3;
            c.FeedConc(j, 0) = Chance(0.2) && !fed ? 0.0f : pp ? Value(0.1, 100) : Value(1e-4, 2);
            c.FeedConc(j, 1) = Value(1e-4, 2);
            c.FeedConc(j, 2) = Value(1e-4, 2);
            c.HenryConst(j) = Value(1, 1e5);
            c.KgCoeff(j) = Value(1e-4, 10);
            c.MassTransCoeff(j) = Value(1e-3, 100);
            c.GLMassTransCoeff(j) = Value(1e-3, 100);
            c.MolDiff(j) = Value(1e-6, 1e-3);
            c.EffDiff(j) = Value(1e-7, 1e-4);
            c.DispCoeff(j) = Value(1e-4, 10);
            c.LiqDispCoeff(j) = Value(1e-4, 10);
            c.AdsK0(j) = Value(1e-3, 100);
            c.AdsE(j) = Value(-10000, 10000);
            static const char* kOddPhases[] = {"L", "G", "V", ""};
            c.PhaseCode(j) = !Wild() ? (j <= both_ ? "V" : "L") : kOddPhases[Int(0, 3)];
        }
    }

    void Reactor(rf::CaseData& c) {
        c.Inlet_temp = Value(-50, 1500);
        c.Inlet_press = Value(1, 500);
        // Increments, tanks or time steps: a few hundred at most, now and then thousands.
        c.H = !Wild() ? static_cast<float>(Int(1, 300)) : Chance(0.5) ? 0.0f : static_cast<float>(Int(1000, 2000));
        c.HTArea = Value(0.1, 100);
        c.UCoeff = Value(1, 500);
        c.SurrTemp = Value(-50, 1500);
        c.rHO_l_ave = Value(30, 70);
        c.Reactor_dia = Value(0.1, 10);
        c.REactor_LENG = Value(1, 100);
        c.ReactorVolume = Value(1, 1000);
        c.ReactionTime = Value(1, 600);
        c.rEACTOR_Q = Value(0.1, 1000);
        // The alkylation tank reads its acid volume fraction where the others keep a diameter.
        if (alkylation_) c.Reactor_dia = Value(0.05, 0.9);
    }

    void TransferData(rf::CaseData& c) {
        c.ParticleDia = Value(1e-4, 0.05);
        c.ParticleDensity = Value(50, 300);
        c.BedVoidage = Value(0.3, 0.6);
        c.Umf = Value(0.01, 1);
        c.BedVoidageMF = TaggedValue(0.3, 0.7);
        c.BubbleDia = Value(0.01, 1);
        c.Viscosity = TaggedValue(0.1, 10);
        c.SurfTension = TaggedValue(20, 80);
        c.StirrerDia = TaggedValue(0.5, 5);
        c.StirrerSpeed = TaggedValue(10, 1000);
        c.StirrerHeight = TaggedValue(0.5, 5);
        c.LiquidHeight = TaggedValue(1, 20);
        c.LiquidFlowRate = TaggedValue(1, 1000);
        c.GasFlowRate = Value(1, 10000);
        c.PackingArea = Value(10, 500);
        c.GasViscosity = Value(0.01, 0.05);
        c.CritSurfTension = Value(20, 80);
        c.InterfacialArea = TaggedValue(10, 500);
        c.CatLoading = TaggedValue(0.01, 0.5);
    }

    std::mt19937_64 bits_;
    double wild_ = 0.0;
    bool alkylation_ = false;
    int both_ = 1;  // species in gas and liquid, listed first
};

}  // namespace rftest
