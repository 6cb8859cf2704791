#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "../model_test_support.h"
#include "bed_cases.h"
#include "models/catalytic/bed_march.h"
#include "run/run_dispatch.h"

namespace {

using rftest::ReadRecords;
using rftest::ScratchDir;
using rftest::ValueAt;

// A first-order bed with axial dispersion as its march sees it: the reacting component
// decays at K (per unit of the velocity's time) at velocity u over length L.
struct FirstOrderBed {
    double u = 0, L = 0, K = 0;
};

// The beds that march with dispersion, each fed A -> products first order in A (component
// 1) with fast or known transfer, so that K is a closed form of the run's coefficients.
struct DispersionBed {
    const char* tag;
    int nc;
    std::function<rf::CaseData(const ScratchDir&)> make;
    std::function<FirstOrderBed(const rf::CaseData&)> seen;  // after a run (or its set-up)
};

const DispersionBed kBeds[] = {
    {"FBR_LIQ", 2, [](const ScratchDir& d) { return bedcases::LiquidBed(d, 0.4254f, 1e4f); },
     [](const rf::CaseData& c) {
         const double kca = c.ExtArea.Num() * c.MassTransCoeff(1), kr = c.RK0(1) * c.EffFactor(1) * c.BulkDensity.Num();
         return FirstOrderBed{bedcases::LiquidVelocity(c), c.REactor_LENG, 1 / (1 / kca + 1 / kr)};
     }},
    {"LFBR_LIQ", 2,
     [](const ScratchDir& d) {
         rf::CaseData c = bedcases::LiquidBeadBed(d, 20);
         c.REactor_LENG = 11;  // the film holds the rate to about 4 per hr: a deep bed
         return c;
     },
     [](const rf::CaseData& c) {
         return FirstOrderBed{c.SuperVel.Num(), c.BedHeight, 1 / (1 / c.MassTransCoeff(1) + 1 / c.RK0(1))};
     }},
    {"GFBR_GAS", 3,
     [](const ScratchDir& d) {
         rf::CaseData c = bedcases::GasSandBed(d, 30);
         c.BubbleDia = 0.1f;  // small bubbles and a shallow bed: Da about 1
         c.REactor_LENG = static_cast<float>(0.5 / bedcases::kFt);
         return c;
     },
     [](const rf::CaseData& c) {
         const double K = 1 / (1 / c.Kbc(1) + 1 / c.Kce(1) + 1 / (c.RK0(1) * c.GammaE));
         return FirstOrderBed{c.BubbleVel, c.BedHeight / bedcases::kFt, K};
     }},
};

// What the bed's own set-up gives for u, L and K: one short plug-flow run of a copy.
FirstOrderBed Probe(const DispersionBed& bed) {
    ScratchDir dir;
    rf::CaseData c = bed.make(dir);
    c.H = 10;
    rf::RecordingMessages ui;
    rf::RunModel(c, ui);
    return bed.seen(c);
}

// The bed with axial dispersion D (the same for every component) over H steps, run.
rf::CaseData RunWithDispersion(const DispersionBed& bed, const ScratchDir& dir, int H, double D,
                               rf::RecordingMessages& ui) {
    rf::CaseData c = bed.make(dir);
    c.H = static_cast<float>(H);
    c.FlowModel = 2;
    for (int j = 1; j <= c.Nc; ++j) c.DispCoeff(j) = static_cast<float>(D);
    rf::RunModel(c, ui);
    return c;
}

// Outlet of a first-order reaction with axial dispersion between Danckwerts boundaries,
// C(L) / C0, with Da = K L / u and Pe = u L / D.
double DanckwertsOutlet(double Da, double Pe) {
    const double a = std::sqrt(1 + 4 * Da / Pe);
    return 4 * a * std::exp(Pe / 2) / ((1 + a) * (1 + a) * std::exp(a * Pe / 2) - (1 - a) * (1 - a) * std::exp(-a * Pe / 2));
}

// The march's node recurrence for the first-order bed, with the new node stored `lag`
// rows after the previous node read at each step (the inlet fills rows 1..3).
double MarchedOutlet(const FirstOrderBed& b, double D, int H, int lag) {
    std::vector<double> hist(static_cast<std::size_t>(H) + 4, 1.0);
    const double dz = b.L / H;
    double C = 1;
    for (int s = 1; s <= H; ++s) {
        C = rf::DispersionNode(D, b.u, dz, C, hist[static_cast<std::size_t>(s)], -b.K * C);
        if (s + lag < static_cast<int>(hist.size())) hist[static_cast<std::size_t>(s + lag)] = C;
    }
    return C;
}

TEST(BedDispersion, OutletApproachesDanckwertsAsTheStepsGrowWithinTheStableRange) {
    // Pe = 200 (D = u L / 200), so the march is stable below 100 steps.  Its explicit step
    // misses the closed form by about Da^2 / (2 H) plus the dispersion effect itself
    // (Danckwerts - plug flow); the previous node read three rows back (the new node
    // stored at s + 3) misses it by 15 % to 30 % at 40 and 80 steps, and more as H grows.
    for (const DispersionBed& bed : kBeds) {
        const FirstOrderBed b = Probe(bed);
        const double D = b.u * b.L / 200, Pe = b.u * b.L / D, Da = b.K * b.L / b.u;
        ASSERT_GT(Da, 0.5) << bed.tag;
        ASSERT_LT(Da, 2.0) << bed.tag;
        const double exact = DanckwertsOutlet(Da, Pe);
        const double plugGap = std::abs(exact - std::exp(-Da)) / exact;
        double lastError = 1;
        for (const int H : {20, 40, 80}) {
            ScratchDir dir;
            rf::RecordingMessages ui;
            RunWithDispersion(bed, dir, H, D, ui);
            ASSERT_TRUE(ui.entries.empty()) << bed.tag << ": " << ui.entries[0].text;
            const auto records = ReadRecords(dir.file(bed.tag), bed.nc);
            ASSERT_EQ(records.size(), static_cast<std::size_t>(H) + 1) << bed.tag;
            // The last record, at z = L, is node H of the recurrence.
            const double outlet = records.back()[ValueAt(1)] / records.front()[ValueAt(1)];
            EXPECT_NEAR(outlet, MarchedOutlet(b, D, H, 2), 2e-3 * outlet) << bed.tag << " H " << H;

            const double error = std::abs(outlet - exact) / exact;
            EXPECT_LT(error, 1.3 * Da * Da / (2 * H) + 2 * plugGap) << bed.tag << " H " << H;
            EXPECT_LT(error, lastError) << bed.tag << " H " << H;
            lastError = error;
            if (H >= 40) {
                const double oldError = std::abs(MarchedOutlet(b, D, H, 3) - exact) / exact;
                EXPECT_GT(oldError, 5 * error) << bed.tag << " H " << H;
                EXPECT_GT(oldError, 0.1) << bed.tag << " H " << H;
            }
        }
    }
}

TEST(BedDispersion, UnstableStepIsRefusedBeforeAnyRecordAndTheLargestStableCountRuns) {
    // The march is stable while u L / H > 2 D: with D = u L / 61 at most 30 steps.
    for (const DispersionBed& bed : kBeds) {
        const FirstOrderBed b = Probe(bed);
        const double D = b.u * b.L / 61;
        const int largest = static_cast<int>(std::ceil(b.u * b.L / (2 * D))) - 1;
        ASSERT_EQ(largest, 30) << bed.tag;
        for (const int H : {largest + 1, 200, largest}) {
            ScratchDir dir;
            rf::RecordingMessages ui;
            const rf::CaseData c = RunWithDispersion(bed, dir, H, D, ui);
            if (H > largest) {
                ASSERT_EQ(ui.entries.size(), 1u) << bed.tag << " H " << H;
                EXPECT_NE(ui.entries[0].text.find("at most " + std::to_string(largest) + " steps"), std::string::npos)
                    << bed.tag << ": " << ui.entries[0].text;
                EXPECT_EQ(c.RunAborted, -1) << bed.tag;
                EXPECT_EQ(c.ResultRows, 0) << bed.tag;
                EXPECT_FALSE(std::filesystem::exists(dir.file(bed.tag))) << bed.tag << ": no results file";
            } else {
                EXPECT_TRUE(ui.entries.empty()) << bed.tag << ": " << ui.entries[0].text;
                EXPECT_EQ(c.RunAborted, 0) << bed.tag;
                const auto records = ReadRecords(dir.file(bed.tag), bed.nc);
                ASSERT_EQ(records.size(), static_cast<std::size_t>(H) + 1) << bed.tag;
                for (const auto& r : records) {
                    EXPECT_GE(r[ValueAt(1)], 0) << bed.tag;
                    EXPECT_LE(r[ValueAt(1)], records.front()[ValueAt(1)] * (1 + 1e-6)) << bed.tag;
                }
            }
        }
    }
}

}  // namespace
