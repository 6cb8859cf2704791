/*
 * Tests the gas-liquid mass-transfer estimates for an agitated tank, a countercurrent packed
 * column and a cocurrent packed column, plus the inlet-gas properties, the packed-bed friction
 * factor and the dispatcher that picks a branch. Each test builds a case from WaterAndCo2, adds
 * the reactor's geometry and flows, runs one rf estimate in place on the case, and reads back the
 * interfacial area, MassTransCoeff (kL) and KgCoeff. The ByHand helpers redo each correlation in
 * double and SI units and convert back to the case's units, so differences come down to the
 * estimator's float storage and stay within the relative tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/gasliquid/mass_transfer.h"
#include "models/model_test_support.h"
#include "numeric/run_error.h"

namespace {

using rf::Tagged;

// Water with dissolving CO2 (component 1) and a liquid reactant (component 2) at 77 F, 1 atm.
rf::CaseData WaterAndCo2(int recType, int flowDirection) {
    rf::CaseData c = rftest::NewCaseOf(5, recType);
    c.FlowDirection = Tagged(flowDirection);
    c.Nc = 2;
    c.NR = 1;
    // Component 1 is the only gas species and component 2 the liquid reactant; ReactantIndex below
    // makes component 1 the dissolved gas of reaction 1.
    c.PhaseCode(1) = "V";
    c.PhaseCode(2) = "L";
    c.NumGasSpecies = Tagged(1);
    c.NumLiqSpecies = Tagged(2);
    c.MolWeight(1) = 44;
    c.MolWeight(2) = 40;
    // The gas column of FeedConc is a partial pressure in psia; here CO2 alone makes up the 14.7
    // psia total.
    c.FeedConc(1, 1) = 14.7f;
    c.MolDiff(1) = 7.6e-5f;          // ft2/hr, 1.96e-9 m2/s
    c.MolDiff(2) = 5.5e-5f;
    c.ReactantIndex(1) = Tagged(1);
    c.T(1) = 77;
    c.P(1) = 14.7f;
    c.rHO_l_ave = 62.4f;
    c.Viscosity = Tagged(2.42);      // lb/ft-hr, 1 cP
    c.Reactor_dia = 3;
    return c;
}

double GasDensityOf(const rf::CaseData& c) {
    // Ideal gas in lbmol/ft3 times the molar weight gives lb/ft3, e.g. 14.7 / (536.7 x 10.73) x 44
    // = 0.1123 lb/ft3 at 77 F.
    return c.P(1) / ((c.T(1) + 459.7) * 10.73) * c.MolWeight(1);  // one gas species: y = 1
}

TEST(InletGas, MoleFractionsAndDensityFromThePartialPressures) {
    rf::CaseData c = WaterAndCo2(1, 1);
    c.Nc = 3;
    c.PhaseCode(2) = "V";            // two gas species, 3 : 1
    c.PhaseCode(3) = "L";
    c.NumGasSpecies = Tagged(2);
    c.NumLiqSpecies = Tagged(3);
    c.MolWeight(2) = 28;
    c.FeedConc(1, 1) = 3;
    c.FeedConc(2, 1) = 1;
    rf::InletGasProperties(c);
    // The partial pressures 3 and 1 give 3/4 and 1/4, and these land in slots 4 and 5, one and two
    // past the three liquid species.
    EXPECT_FLOAT_EQ(c.MoleFraction(4), 0.75f);
    EXPECT_FLOAT_EQ(c.MoleFraction(5), 0.25f);
    // Density uses the total P(1), not the sum of the partial pressures, with the mean weight 0.75
    // x 44 + 0.25 x 28 = 40.
    EXPECT_NEAR(c.GasDensity, 14.7 / (536.7 * 10.73) * (0.75 * 44 + 0.25 * 28), 1e-7);
}

// ---- agitated tank --------------------------------------------------------------------

rf::CaseData StirredTank() {
    rf::CaseData c = WaterAndCo2(1, 1);
    c.GasFlowRate = 500;                       // ft3/hr
    c.StirrerDia = Tagged(1.0);
    c.StirrerSpeed = Tagged(300.0);            // rpm
    c.StirrerHeight = Tagged(1.0);
    c.LiquidHeight = Tagged(4.0);
    c.SurfTension = Tagged(0.072 * 2.203 * 3600 * 3600);  // lb/hr2 for 0.072 N/m
    return c;
}

// The tank estimate in the case's units, so it can be compared directly with InterfacialArea and
// MassTransCoeff.
struct TankEstimate {
    double a, kL;   // ft2/ft3, ft/hr
};

// The tank correlations evaluated in double from their SI forms.
TankEstimate TankByHand(const rf::CaseData& c, double stirrerRpm) {
    // Tank diameter and stirrer diameter go from ft to m and the speed from rpm to rev/s; uG is
    // the superficial gas velocity in m/s, with 0.7854 = pi / 4.
    const double g = 9.81, D = 3 * 0.3048, Ds = 1 / 3.2808, N = stirrerRpm / 60;
    const double uG = 500 / (D * D * 0.7854 * 3600 * 35.310734);
    const double sigma = 0.072;
    // lb/ft3 becomes kg/m3 through 35.31 ft3 per m3 and 2.203 lb per kg.
    const double rhoL = 62.4 * 35.310734 / 2.203, rhoG = GasDensityOf(c) * 35.310734 / 2.203;
    const double Hs = 3 / 3.281;
    const double N0 = std::sqrt(Hs / D) * (D / (Ds * Ds)) * 2 * std::pow(g * sigma / rhoL, 0.25);
    const double db = std::sqrt(0.41 * sigma / ((rhoL - rhoG) * g));
    // The holdup adds a gas-velocity term to a stirring term in (N - N0), so below N0 the second
    // term is negative and lowers the area.
    const double eps = 0.31 * std::pow(uG / std::pow(g * sigma / rhoL, 0.25), 2.0 / 3) +
                       0.45 * Ds * Ds * (N - N0) / (std::sqrt(D * g) * D);
    // 2.42 lb/ft-hr x 3.281 / 7930.8 = 1.0e-3 Pa s; the diffusivity becomes 1.96e-9 m2/s.
    const double muL = 3.281 * 2.42 / 7930.8, Dk = 7.6e-5 / (3600 * 3.281 * 3.281);
    const double kL = 0.42 * std::cbrt(g * muL / rhoL) * std::sqrt(rhoL * Dk / muL);
    // a = 6 eps / db taken from 1/m to 1/ft, and kL from m/s to ft/hr.
    return {6 * eps / (3.281 * db), 3600 * 3.281 * kL};
}

TEST(AgitatedTankEstimate, MatchesTheCorrelationsByHand) {
    rf::CaseData c = StirredTank();
    rf::EstimateAgitatedTankTransfer(c);
    const TankEstimate e = TankByHand(c, 300);
    EXPECT_NEAR(c.InterfacialArea.Num(), e.a, 1e-5 * e.a);
    EXPECT_NEAR(c.MassTransCoeff(1), e.kL, 1e-5 * e.kL);
    // A water-like liquid: kL of order 1e-4 m/s, a of a few hundred m2/m3.
    EXPECT_GT(c.MassTransCoeff(1), 0.3);
    EXPECT_LT(c.MassTransCoeff(1), 10);  // large-bubble form: about 4e-4 m/s
    EXPECT_GT(c.InterfacialArea.Num(), 3);
    EXPECT_LT(c.InterfacialArea.Num(), 300);
    // Component 2 is not a reaction's dissolved gas, so its kL stays at the zero NewCaseOf gave
    // it.
    EXPECT_EQ(c.MassTransCoeff(2), 0.0f) << "only each reaction's dissolved gas is estimated";
}

TEST(AgitatedTankEstimate, RepeatedCallsAgreeAndZeroDiffusivityKeepsTheEntry) {
    rf::CaseData c = StirredTank();
    rf::EstimateAgitatedTankTransfer(c);
    const float kL = c.MassTransCoeff(1);
    const double a = c.InterfacialArea.Num();
    rf::EstimateAgitatedTankTransfer(c);
    EXPECT_EQ(c.MassTransCoeff(1), kL);
    EXPECT_EQ(c.InterfacialArea.Num(), a);

    // With zero diffusivity the estimate leaves the entered kL as it is, so the 1.75 placed here
    // must survive.
    c.MolDiff(1) = 0;
    c.MassTransCoeff(1) = 1.75f;
    rf::EstimateAgitatedTankTransfer(c);
    EXPECT_EQ(c.MassTransCoeff(1), 1.75f);
}

TEST(AgitatedTankEstimate, HoldUpFallsBelowTheDispersionSpeed) {
    rf::CaseData fast = StirredTank(), slow = StirredTank();
    // 20 rpm is 0.33 rev/s, so the (N - N0) term is negative; fabs keeps the tolerance positive
    // even if the hand area comes out negative.
    slow.StirrerSpeed = Tagged(20.0);  // below N0 (about 1.4 rev/s here)
    rf::EstimateAgitatedTankTransfer(fast);
    rf::EstimateAgitatedTankTransfer(slow);
    EXPECT_LT(slow.InterfacialArea.Num(), fast.InterfacialArea.Num());
    const TankEstimate e = TankByHand(slow, 20);
    EXPECT_NEAR(slow.InterfacialArea.Num(), e.a, 1e-4 * std::fabs(e.a));
}

// ---- countercurrent packed column ---------------------------------------------------------

rf::CaseData PackedColumn(int flowDirection) {
    rf::CaseData c = WaterAndCo2(2, flowDirection);
    // With a 1 ft2 cross-section the ft3/hr flow rates are the superficial velocities per hour.
    c.CrossArea = 1;                       // ft2, set by the column model
    c.lENG = 10;
    c.GasFlowRate = 300;                   // ft3/hr
    c.LiquidFlowRate = Tagged(0.2);
    c.PackingArea = 60;                    // 1/ft: dp = 6 / (60 x 3.281) = 0.0305 m
    c.BedVoidage = 0.7f;
    c.GasViscosity = 0.044f;               // lb/ft-hr
    c.SurfTension = Tagged(0.072 / 14.59); // lbf/ft
    c.CritSurfTension = 0.061f / 14.59f;
    // 0.5 and 0.25 are marker values: later tests compare against them to see whether an estimate
    // replaced the entry or kept it.
    c.KgCoeff(1) = 0.5f;
    c.MassTransCoeff(1) = 0.25f;
    return c;
}

struct OndaEstimate {
    double aw, reLw, reG, kL, kG;
};

OndaEstimate OndaByHand(const rf::CaseData& c) {
    // 16.0136 takes lb/ft3 to kg/m3.
    const double g = 9.81, rhoG = GasDensityOf(c) * 16.01360544217687, rhoL = 62.4 * 16.01360544217687;
    // Mass fluxes in kg/m2 s: lb/hr over 7938 (lb/hr per kg/s) per ft2, times 3.281 squared ft2
    // per m2.
    const double G = 3.281 * 3.281 * (300 * GasDensityOf(c)) / 7938, L = 3.281 * 3.281 * (62.4 * 0.2) / 7938;
    const double ap = c.PackingArea * 3.281, at = ap * (1 - 0.7), dp = 6 / ap;
    // 4.134e-4 takes lb/ft-hr to Pa s.
    const double muL = 4.134e-4 * 2.42, muG = 4.134e-4 * 0.044;
    const double sigma = 14.59 * c.SurfTension.Num(), sigmaC = 14.59 * c.CritSurfTension;
    const double aw = at * (1 - std::exp(-1.45 * std::pow(sigmaC / sigma, 0.75) * std::pow(rhoL * L / (muL * at), 0.1) *
                                         std::pow(at * L * L / g, -0.05) * std::pow(rhoL * L * L / (sigma * at), 0.2)));
    const double reLw = rhoL * L / (muL * aw), Dk = 7.6e-5 * 2.581e-5;
    const double kL = 0.0051 * std::cbrt(g * muL / rhoL) * std::pow(reLw, 2.0 / 3) * std::pow(muL / (Dk * rhoL), -0.5) *
                      std::pow(dp * at, 0.4);
    const double reG = rhoG * G / (muG * at);
    // The gas-film constant switches at a nominal size of 0.013 m.
    const double C = dp < 0.013 ? 2.0 : 5.2;
    const double kG = C * at * Dk * std::pow(reG, 0.7) * std::cbrt(muG / (Dk * rhoG)) * std::pow(at * dp, -2);
    // aw stays in 1/m (the test divides it by 3.281); kL goes to ft/hr and kG through rf::kKgConv.
    return {aw, reLw, reG, 3600 * 3.281 * kL, rf::kKgConv * kG};
}

TEST(CountercurrentPackingEstimate, InsideBothWindowsMatchesOndaByHand) {
    rf::CaseData c = PackedColumn(1);
    rf::RecordingMessages ui;
    rf::EstimateCountercurrentPackingTransfer(c, ui);
    const OndaEstimate e = OndaByHand(c);
    // These asserts keep the fixture inside both Reynolds windows (liquid 1 to 500, gas 5 to 500),
    // which is why no message is expected.
    ASSERT_GT(e.reLw, 1);
    ASSERT_LT(e.reLw, 500);
    ASSERT_GT(e.reG, 5);
    ASSERT_LT(e.reG, 500);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    EXPECT_NEAR(c.InterfacialArea.Num(), e.aw / 3.281, 1e-5 * e.aw);
    EXPECT_NEAR(c.MassTransCoeff(1), e.kL, 1e-4 * e.kL);
    EXPECT_NEAR(c.KgCoeff(1), e.kG, 1e-4 * e.kG);
    // The estimate records that the gas film of reaction 1 sits under component 1.
    EXPECT_EQ(c.GasFilmIndex(1).Int(), 1) << "the gas film is looked up under the dissolved gas";
}

TEST(CountercurrentPackingEstimate, OutsideAWindowTheFilmKeepsItsValuesWithAMessage) {
    struct Case {
        const char* what;
        float packingArea;
        double liquidFlow;
        std::vector<std::string> messages;
        bool liquidKept, gasKept;
    };
    const Case cases[] = {
        // 2-inch packing scaled up: dp = 6 / (10 x 3.281) = 0.18 m, beyond both windows.
        {"packing too coarse", 10, 0.2, {rf::kProvideLiquidFilmMessage, rf::kProvideGasFilmMessage}, true, true},
        // A liquid load whose Reynolds number (with its density factor) passes 500.
        {"liquid Reynolds number too high", 60, 5.0, {rf::kProvideLiquidFilmMessage}, true, false},
    };
    for (const Case& k : cases) {
        rf::CaseData c = PackedColumn(1);
        c.PackingArea = k.packingArea;
        c.LiquidFlowRate = Tagged(k.liquidFlow);
        rf::RecordingMessages ui;
        rf::EstimateCountercurrentPackingTransfer(c, ui);
        EXPECT_EQ(ui.Texts(), k.messages) << k.what;
        // Equality with the markers shows whether each film was kept, with its message, or
        // replaced.
        EXPECT_EQ(c.MassTransCoeff(1) == 0.25f, k.liquidKept) << k.what;
        EXPECT_EQ(c.KgCoeff(1) == 0.5f, k.gasKept) << k.what;
    }
}

TEST(CountercurrentPackingEstimate, PackingOfExactly13MillimetresHasNoGasFilmConstant) {
    rf::CaseData c = PackedColumn(1);
    // The 32-bit packing area whose nominal size rounds to 0.013 m exactly.
    auto sizeOf = [](float area) { return static_cast<float>(6.0 / static_cast<float>(area * 3.281)); };
    // Start at the float nearest 6 / (0.013 x 3.281), step 1000 ulps down, then walk up at most
    // 2000 ulps until the size computed in float arithmetic is exactly 0.013f.
    float area = static_cast<float>(6 / (0.013 * 3.281));
    for (int k = 0; k < 1000; ++k) area = std::nextafter(area, 0.0f);
    bool found = false;
    for (int k = 0; k < 2000 && !found; ++k) {
        if (sizeOf(area) == 0.013f) found = true;
        else area = std::nextafter(area, 1e9f);
    }
    ASSERT_TRUE(found);
    c.PackingArea = area;
    c.GasFlowRate = 1000;  // keeps the gas Reynolds number inside its window at this packing
    rf::RecordingMessages ui;
    rf::EstimateCountercurrentPackingTransfer(c, ui);
    for (const auto& m : ui.Texts()) EXPECT_NE(m, rf::kProvideGasFilmMessage);
    // At exactly 0.013 m the estimate gives neither the gas-film message nor a value: KgCoeff
    // comes out zero.
    EXPECT_EQ(c.KgCoeff(1), 0.0f);
}

TEST(CountercurrentPackingEstimate, SurfaceTensionNeverEnteredDividesByZero) {
    rf::CaseData c = PackedColumn(1);
    // An empty Tagged makes sigma zero in the sigmaC / sigma ratio, and the estimate raises run
    // error 11.
    c.SurfTension = Tagged();
    rf::RecordingMessages ui;
    try {
        rf::EstimateCountercurrentPackingTransfer(c, ui);
        ADD_FAILURE() << "expected error 11";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

// ---- cocurrent packed column --------------------------------------------------------------

TEST(PackedBedFriction, SawistowskiForm) {
    // Re1 = rho u / (ap (1 - eps) mu) = 1000 x 0.01 / (200 x 0.3 x 0.001) = 166.7.
    const double re1 = 1000 * 0.01 / (200 * 0.3 * 0.001);
    EXPECT_NEAR(rf::PackedBedFrictionFactor(1000, 0.01, 200, 0.7, 0.001), 4 * (5 / re1 + std::pow(re1, -0.1)), 1e-12);
    // Creeping flow: f -> 20 / Re1, so dP grows linearly with the velocity.
    const double slow = rf::PackedBedFrictionFactor(1000, 1e-9, 200, 0.7, 0.001);
    // At u = 1e-9, Re1 is about 1.7e-5, so 5/Re1 dominates and f x Re1 is 4 x 5 = 20.
    EXPECT_NEAR(slow * 1000 * 1e-9 / (200 * 0.3 * 0.001), 20, 1e-3);
    // At zero velocity the factor is exactly zero rather than an infinite 5/Re1 term.
    EXPECT_EQ(rf::PackedBedFrictionFactor(1000, 0, 200, 0.7, 0.001), 0.0);
}

struct CocurrentEstimate {
    double dPLG, a, EL, kL, kG;
};

CocurrentEstimate CocurrentByHand(const rf::CaseData& c) {
    const double rhoG = GasDensityOf(c) * 16.01360544217687, rhoL = 62.4 * 16.01360544217687;
    const double G = 3.281 * 3.281 * (c.GasFlowRate * GasDensityOf(c)) / 7938;
    const double L = 3.281 * 3.281 * (62.4 * c.LiquidFlowRate.Num()) / 7938;
    const double ap = c.PackingArea * 3.281, eps = c.BedVoidage, at = ap * (1 - eps), Z = 10 / 3.281;
    const double uG = c.GasFlowRate / 3600, uL = c.LiquidFlowRate.Num() / 3600;  // ft/s through 1 ft2
    // Velocities go from ft/s to m/s for the friction factor; both phases see the whole 1 ft2
    // section.
    const double fG = rf::PackedBedFrictionFactor(rhoG, uG * 0.3048, ap, eps, 4.134e-4 * 0.044);
    const double fL = rf::PackedBedFrictionFactor(rhoL, uL * 0.3048, ap, eps, 4.134e-4 * 2.42);
    const double dPG = (1 - eps) * ap * uG * uG * rhoG * Z * (fG / 2) / (2 * std::pow(eps, 3));
    const double dPL = (1 - eps) * ap * uL * uL * rhoL * Z * (fL / 2) / (2 * std::pow(eps, 3));
    // X is the square root of the liquid-to-gas pressure-drop ratio, and phi the two-phase
    // multiplier applied to their sum.
    const double X = std::sqrt(dPL / dPG);
    const double phi = std::pow(10, 0.416 / (std::pow(std::log10(X), 2) + 0.666));
    const double dPLG = (dPG + dPL) * phi, beta = eps * dPLG / (at * Z);
    // The area uses one of two power laws in beta, switching at beta = 12.
    const double a = beta > 12 ? 0.25 * at * std::pow(beta, -0.5) : 0.05 * at * std::pow(beta, -1.2);
    const double EL = dPLG * L / Z, Dk = 7.6e-5 * 0.3048 * 0.3048 / 3600;
    double C = 0, n = 0;
    if (EL > 80) C = 0.0173, n = 0.5;
    // The branches overlap: for 80 < EL < 100 this line overrides the previous one, so the 0.0173
    // form applies only from EL = 100 up.
    if (EL > 5 && EL < 100) C = 0.0011, n = 1;
    if (EL < 5) C = 0.008, n = 0;
    const double kLa = C * std::pow(Dk * EL / 2.4e-9, n);
    const double kGa = 2 + 0.07 * std::pow(dPLG * G / Z, 0.6666);
    // kL and kG are the volumetric coefficients divided by a, converted to ft/hr and through
    // rf::kKgConv.
    return {dPLG, a, EL, 3600 * 3.281 * kLa / a, rf::kKgConv * kGa / a};
}

TEST(CocurrentPackingEstimate, MatchesTheDissipationCorrelationsByHand) {
    // (gas, liquid) ft3/hr: beta < 12 with 5 < EL < 100 and with EL > 100; beta > 12.
    const std::pair<float, double> flows[] = {{300, 2}, {300, 20}, {1000, 200}};
    for (const auto& [gas, liquid] : flows) {
        rf::CaseData c = PackedColumn(2);
        // A voidage of 0.45 in place of the fixture's 0.7 puts the three flow pairs into the beta
        // and EL ranges listed above.
        c.BedVoidage = 0.45f;
        c.GasFlowRate = gas;
        c.LiquidFlowRate = Tagged(liquid);
        rf::EstimateCocurrentPackingTransfer(c);
        const CocurrentEstimate e = CocurrentByHand(c);
        ASSERT_GT(e.dPLG, 0) << liquid;
        EXPECT_NEAR(c.InterfacialArea.Num(), e.a / 3.281, 1e-4 * e.a) << liquid;
        EXPECT_NEAR(c.MassTransCoeff(1), e.kL, 1e-4 * e.kL) << liquid << " EL " << e.EL;
        EXPECT_NEAR(c.KgCoeff(1), e.kG, 1e-4 * e.kG) << liquid;
    }
}

TEST(CocurrentPackingEstimate, OpenPackingHasNoAreaAndDividesByZero) {
    rf::CaseData c = PackedColumn(2);
    c.BedVoidage = 0.5f;  // (Ca, na) = (0, 0): a = 0
    c.GasFlowRate = 3000;
    c.LiquidFlowRate = Tagged(20.0);
    try {
        rf::EstimateCocurrentPackingTransfer(c);
        ADD_FAILURE() << "expected error 11";
    } catch (const rf::RunError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    // The area is stored as zero before the division raises, so the case keeps a = 0 after the
    // error.
    EXPECT_EQ(c.InterfacialArea.Num(), 0.0);
}

TEST(GasLiquidEstimate, PicksTheBranchOfTheReactor) {
    rf::RecordingMessages ui;
    rf::CaseData tank = StirredTank();
    rf::EstimateGasLiquidMassTransfer(tank, ui);
    EXPECT_GT(tank.InterfacialArea.Num(), 0);
    rf::CaseData column = PackedColumn(1);
    rf::EstimateGasLiquidMassTransfer(column, ui);
    // A column with flow direction 1 goes to the countercurrent branch, which replaces the 0.5
    // marker.
    EXPECT_NE(column.KgCoeff(1), 0.5f);
    rf::CaseData other = PackedColumn(1);
    // Phase_R 6 selects no estimate: the marker stays and the area is never set.
    other.Phase_R = 6;
    rf::EstimateGasLiquidMassTransfer(other, ui);
    EXPECT_EQ(other.KgCoeff(1), 0.5f);
    EXPECT_TRUE(other.InterfacialArea.IsEmpty() || other.InterfacialArea.Num() == 0);
}

}  // namespace
