#pragma once
// CaseData: the one case record.  Every input the screens edit, every option, the
// working values the models exchange with the chemistry routines, the results of the
// last run and the little window state the main window keeps.  Field names are the
// program's own, odd capitals included.
//
// Storage: component-indexed arrays have slots 0..48, reaction-indexed arrays 0..40
// (slot 0 never used by a computation); the case file stores components 1..36 and
// reactions 1..30.  32-bit fields are float, 16-bit fields int16_t, tagged fields Tagged.

#include <cstdint>
#include <string>

#include "numeric/arrays.h"
#include "numeric/tagged.h"

namespace rf {

inline constexpr int kMaxComponents = 36;   // Nc limit
inline constexpr int kMaxReactions = 30;    // NR limit
inline constexpr int kCompSlots = 48;       // component arrays 0..48
inline constexpr int kReacSlots = 40;       // reaction arrays 0..40
inline constexpr int kNumLabels = 48;

// Phase_R values.
enum class ReactionClass : std::int16_t {
    GasHomogeneous = 1,
    LiquidHomogeneous = 2,
    CatalyticGas = 3,
    CatalyticLiquid = 4,
    GasLiquid = 5,
    CatalyticGasLiquid = 6,
};

// rec_type values (meaning depends on the class; 12 is the process entry).
enum class ReactorType : std::int16_t { T1 = 1, T2 = 2, T3 = 3, T4 = 4, T5 = 5, T6 = 6, Process = 12 };

inline constexpr std::int16_t kIsothermal = -1;
inline constexpr std::int16_t kNonIsothermal = -2;
inline constexpr std::int16_t kNonAdiabatic = -3;

template <class T> using CompArr = Arr1<T, 0, kCompSlots>;
template <class T> using ReacArr = Arr1<T, 0, kReacSlots>;

struct CaseData {
    // ---- sizes, selections and options --------------------------------------
    std::int16_t Nc = 0;
    std::int16_t NR = 0;
    std::int16_t Phase_R = 0;
    std::int16_t rec_type = 0;
    std::int16_t UnitSystem = 0;     // 1 ENGLISH, 2 METRIC
    std::int16_t EnergyModel = 0;    // -1 ISOTHERMAL, -2 NON-ISOTHERMAL, -3 NON-ADIABATIC
    std::int16_t FlowModel = 0;      // 1 PLUG FLOW, 2 DISPERSION
    Tagged DataType;                 // 1 concentrations, 2 partial pressures
    Tagged FlowDirection;            // 1 countercurrent, 2 cocurrent
    float H = 0;                     // number of integration increments
    std::int16_t Mode = 0;           // not saved

    // ---- components (j) ------------------------------------------------------
    Arr1<std::string, 0, kNumLabels> ComponentLabel;  // not saved
    CompArr<std::string> ComponentName;
    CompArr<float> MolWeight;
    Arr2<float, kCompSlots, 4> CpCoeff;       // (j, k) k 0..4; a,b,c,d at 1..4
    CompArr<std::string> PhaseCode;           // "V", "G", "L" or empty
    CompArr<float> MolDiff, EffDiff, DispCoeff;
    CompArr<float> MassTransCoeff, GLMassTransCoeff, KgCoeff, HenryConst;
    CompArr<float> AdsK0, AdsE;
    Arr2<float, kCompSlots, 2> FeedConc;      // (j, k) k 0..2
    CompArr<float> CompSpareA;
    CompArr<std::int16_t> CompSpareFlag;
    CompArr<float> CompSpareB, CompSpareC, CompSpareD, CompSpareE, CompSpareF, CompSpareG;
    Arr2<float, kCompSlots, 4> CompSpareTable1, CompSpareTable2;

    // ---- reactions (i) and reaction-component tables ---------------------------
    Arr2<float, kReacSlots, kCompSlots> STIO;   // (i, j)
    Arr2<float, kReacSlots, kCompSlots> order;  // (i, j)
    Arr2<float, kReacSlots, kCompSlots> StioSpare;
    ReacArr<std::int16_t> Lm_R;                 // key component; negative: disappearing
    ReacArr<float> RK0, ERK, EQ0, EEQ, RK, EQ, RR;
    ReacArr<float> HeatOfReaction, HeatOfReactionT, EffFactor;
    ReacArr<Tagged> EnhFactor;
    ReacArr<std::string> ReactionSpareText;
    ReacArr<float> ReactionSpareA;
    ReacArr<float> AlkK0;                       // alkylation pre-exponential factors

    // ---- feed, reactor and operating data ----------------------------------------
    float Inlet_temp = 0;      // deg F
    float Inlet_press = 0;     // psia
    float rEACTOR_Q = 0;       // SCFM gas, GPM liquid
    float Reactor_dia = 0;     // ft
    float REactor_LENG = 0;    // ft
    float ReactorVolume = 0;
    float ReactionTime = 0;    // min
    float GasFlowRate = 0;     // ft3/hr
    Tagged LiquidFlowRate;     // ft3/hr
    float HTArea = 0, UCoeff = 0, SurrTemp = 0;
    float rHO_l_ave = 0;       // lbm/ft3
    Tagged Viscosity, SurfTension, InterfacialArea;
    float ParticleDia = 0, ParticleDensity = 0, BedVoidage = 0, Umf = 0, BubbleDia = 0;
    Tagged BedVoidageMF, CatLoading, CatalystType;
    Tagged StirrerDia, StirrerSpeed, StirrerHeight, LiquidHeight;
    float PackingArea = 0, GasViscosity = 0, CritSurfTension = 0;
    std::string VesselType;    // "F", "D", "S"
    Tagged NumGasSpecies, NumLiqSpecies;
    Arr1<Tagged, 0, 2> SulfRefPress;  // (1..2), not saved

    // ---- working values of a run (not saved unless stated) ---------------------------
    Arr3<float, 96, 2, 100> CTT;       // (j, k, row), models use k = 2
    Arr1<float, 0, 5> T, P;            // slot 1 used
    Arr2<float, kCompSlots, 2> xc;     // (j, 1)
    CompArr<float> R_net;
    CompArr<Tagged> PartPress;
    CompArr<float> MoleFraction;
    float MeanMolWeight = 0;
    float RateTemp = 0;
    float STEP_H = 0, lENG = 0, Dia = 0, VL01 = 0;
    float MarchCoord = 0;
    std::int16_t ResultRows = 0;
    std::string ModelTag;
    std::int16_t RunAborted = 0;

    Arr1<float, 0, 100> Residual;     // the balance residuals of the catalytic solver
    float TankVolume = 0;
    Tagged ActualGasFlow;
    Arr1<Tagged, 0, 55> ReactantIndex;
    Tagged NumReactants, NumPhaseSpecies;
    Tagged ExtArea, BulkDensity, SuperVel, SuperVelNew, MassFlux, KinViscosity;
    float GasDensity = 0, GasDensityNew = 0;
    float CrossArea = 0;
    Tagged SolidsRatio;
    Arr1<float, 0, 55> Kbc, Kce;
    // Fluidized-bed correlation results: solids fractions of cloud and emulsion, bubble
    // rise velocity (ft/min), expanded bed height (m gas bed, ft liquid bed), working bubble
    // diameter (m) and the last residual of the bubble-growth equation.
    float GammaC = 0, GammaE = 0, BubbleVel = 0, BedHeight = 0, BubbleDiaWork = 0, BubbleGrowthTerm = 0;
    Arr1<Tagged, 0, 30> GasFilmIndex;
    Tagged SulfTempK, SulfK1, SulfK2, SulfK3, SulfKp;
    Arr1<float, 0, 42> LiqDispCoeff;   // saved (component block)

    // ---- window state (not saved) -----------------------------------------------
    std::string CaseFilePath;
    std::string ExportPath;
    std::int16_t ResultView = 0;    // 1 data grid, 2 graph
    std::int16_t XAxis = 0;         // 0 first abscissa, 1 second, 2 catalyst weight
    std::int16_t PlotVariable = 0;  // 0 T, 1 P, 2 concentration, 3 conversion
    std::int16_t GridRowCount = 0;

    // Folder the results files go to (the working directory of the running program).
    std::string ResultsDir = ".";
};

// True when the case gives partial pressures (DataType = 2).  A DataType text without a
// leading number is a type mismatch (run-time error 13).
inline bool UsesPartialPressures(const CaseData& c) { return c.DataType.Num() == 2; }

// Fills a fresh record with the start-up values (fields not named start at 0 / empty).
void SetStartupValues(CaseData& c);

// The File > New reset: a one-reaction, three-component gas plug-flow problem.  Only
// reactions 1..10 and components 1..12 are reset; everything else keeps its value.
void NewCase(CaseData& c);

// "A".."Z", "A1".."A9", "B1".."B9", "C1".."C4" for j = 1..48.
std::string ComponentLabelFor(int j);

}  // namespace rf
