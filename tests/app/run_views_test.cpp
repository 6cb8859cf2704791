// Run and the results views: a liquid plug-flow case run through the real model, its
// concentration graph and data grid checked against the explicit Euler solution, the
// panels' choices, and the runs that must leave the views and the program alone.

#include <algorithm>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QRadioButton>
#include <QtTest>

#include <cmath>

#include "app_test_support.h"
#include "case/run_errors.h"
#include "case_window.h"
#include "chemistry/net_rates.h"
#include "result_panels.h"
#include "results/results_view.h"
#include "results_graph_view.h"
#include "results_grid_view.h"

using rfapp::ToolCommand;

namespace {

constexpr double kRate = 0.5;     // A -> B, first order, per minute
constexpr double kLength = 10;    // ft
constexpr double kDia = 1;        // ft
constexpr double kFlowGpm = 10;
constexpr int kSteps = 50;

// Liquid tube: A -> B with an inert C.  Each Euler step multiplies C_A by this factor:
// 1 - k * (cross-section * step) / (volumetric flow in ft3/min).
double StepFactor() { return 1 - kRate * (3.14 / 4 * kDia * kDia) * (kLength / kSteps) / (kFlowGpm / 7.481); }

void SetLiquidTube(rf::CaseData& c) {
    c.Phase_R = 2;
    c.rec_type = 1;
    c.Nc = 3;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = static_cast<float>(kRate);
    c.ERK(1) = 0;
    c.FeedConc(1, 0) = 1;
    c.FeedConc(2, 0) = 0;
    c.FeedConc(3, 0) = 0.5f;
    c.ComponentName(1) = "ethyl acetate";
    c.ComponentName(2) = "ethanol";
    c.ComponentName(3) = "water";
    c.Reactor_dia = static_cast<float>(kDia);
    c.REactor_LENG = static_cast<float>(kLength);
    c.rEACTOR_Q = static_cast<float>(kFlowGpm);
    c.H = kSteps;
}

// A started program with the liquid tube chosen through the menus.
struct TubeApp : rftest::AppUnderTest {
    explicit TubeApp(rfapp::ModelRunner runner = rfapp::EngineModelRunner())
        : rftest::AppUnderTest(std::move(runner)) {
        window->menus()->ReactionAction(2)->trigger();
        window->menus()->TypeAction(rf::TypeEntry::T1)->trigger();
        SetLiquidTube(c());
    }
    rfapp::CaseWindow* cw() const { return window->caseWindow(); }
};

double Number(const QString& s) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok) qWarning() << "not a number:" << s;
    return v;
}

}  // namespace

class RunViewsTest : public QObject {
    Q_OBJECT
private slots:
    void runDrawsTheConcentrationGraph();
    void graphCurvesFollowTheEulerSolution();
    void gridShowsEveryRecordWithItsHeadings();
    void abscissaChoiceRecomputesTheFirstColumn();
    void variableChoicesRedrawTheGraph();
    void runTwiceRedrawsAndShowsTheBannerOnlyWhileRunning();
    void stoichiometryErrorLeavesThePreviousViews();
    void faultThatReachesRunIsReportedAndTheProgramGoesOn();
    void unexpectedFailureInsideARunIsAnInternalError();
    void faultRepeatedAtEveryStepIsShownAFewTimesThenCounted();
    void modelFaultWithoutItsOwnTrapSkipsTheGraph();
    void combinationWithoutModelSaysSoAndShowsNoResults_data();
    void combinationWithoutModelSaysSoAndShowsNoResults();
    void tooFewPointsShowOnlyTheMessage();
    void screenshotAfterARun();
};

void RunViewsTest::runDrawsTheConcentrationGraph() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    QVERIFY2(app.messages.entries.empty(), app.messages.entries.empty() ? "" : app.messages.entries[0].text.c_str());
    QVERIFY2(app.cw()->Banner()->text().isEmpty(), "the banner goes when the run ends");
    QCOMPARE(app.c().ResultRows, kSteps + 1);
    QCOMPARE(app.c().ResultView, 2);
    QCOMPARE(app.c().PlotVariable, 2);
    QVERIFY(app.cw()->Graph()->isVisible());
    QVERIFY(!app.cw()->Grid()->isVisible());
    QVERIFY(app.cw()->Views()->isVisible());
    QVERIFY(app.cw()->Display()->isVisible());
    QVERIFY(app.cw()->Views()->GraphsOption()->isChecked());
    QVERIFY(!app.cw()->Views()->GridOption()->isChecked());
    QVERIFY(app.cw()->Display()->VariableOption(2)->isChecked());
    QCOMPARE(app.cw()->Display()->VariableOption(2)->text(), QStringLiteral("Conc."));
    QCOMPARE(app.cw()->Display()->AbscissaCaption()->text(), QStringLiteral("Display Data As  Function of Reactor:"));
    QCOMPARE(app.cw()->Display()->VariableCaption()->text(), QStringLiteral("Plot The Following Variable:"));
    QVERIFY(app.cw()->Display()->AbscissaOption(0)->isVisible());
    QCOMPARE(app.cw()->Display()->AbscissaOption(0)->text(), QStringLiteral("Length"));
    QCOMPARE(app.cw()->Display()->AbscissaOption(1)->text(), QStringLiteral("Volume"));
    QVERIFY(!app.cw()->Display()->AbscissaOption(2)->isVisible());
    QVERIFY(QFileInfo::exists(app.Path("PFR_LIQ")));
}

void RunViewsTest::graphCurvesFollowTheEulerSolution() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    rfapp::ResultsGraphView* g = app.cw()->Graph();
    QCOMPARE(g->Legends(), (QStringList{"ethyl acetate", "ethanol", "water"}));
    QCOMPARE(g->LeftTitle(), QStringLiteral("Concentration, lbmol/ft3"));
    QCOMPARE(g->BottomTitle(), QStringLiteral("Length, Ft"));

    const auto curves = g->Curves();
    QCOMPARE(curves.size(), 3);
    const double f = StepFactor();
    for (int n = 0; n <= kSteps; ++n) {
        const double a = std::pow(f, n);
        QCOMPARE(curves[0]->at(n).x(), double(n + 1));
        QVERIFY(std::abs(curves[0]->at(n).y() - a) < 1e-5);
        QVERIFY(std::abs(curves[1]->at(n).y() - (1 - a)) < 1e-5);  // B formed mole for mole
        QVERIFY(std::abs(curves[2]->at(n).y() - 0.5) < 1e-6);      // the inert stays
    }
    // Each curve its own colour.
    QSet<QRgb> colours;
    for (auto* s : curves) colours.insert(s->pen().color().rgb());
    QCOMPARE(colours.size(), 3);

    // 51 points: a label at every 5th point (51 / 10), showing the length 0.2 ft apart.
    // The chart in the smallest window has room for every second one of them only.
    const auto labels = g->PointLabels();
    QCOMPARE(labels.size(), 6);
    for (int k = 0; k < labels.size(); ++k) {
        QCOMPARE(labels[k].first, 1 + 10 * k);
        QVERIFY(std::abs(Number(labels[k].second) - 10 * k * kLength / kSteps) < 1e-4);
    }
    // A wider window labels every 5th point again.
    app.window->resize(1000, 700);
    QTest::qWait(20);
    const auto wide = g->PointLabels();
    QCOMPARE(wide.size(), 11);
    for (int k = 0; k < wide.size(); ++k) {
        QCOMPARE(wide[k].first, 1 + 5 * k);
        QVERIFY(std::abs(Number(wide[k].second) - 5 * k * kLength / kSteps) < 1e-4);
    }
}

void RunViewsTest::gridShowsEveryRecordWithItsHeadings() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    QTest::mouseClick(app.cw()->Views()->GridOption(), Qt::LeftButton);
    rfapp::ResultsGridView* grid = app.cw()->Grid();
    QCOMPARE(app.c().ResultView, 1);
    QVERIFY(grid->isVisible());
    QVERIFY(!app.cw()->Graph()->isVisible());
    QVERIFY(app.cw()->Views()->GridOption()->isChecked());
    QVERIFY(!app.cw()->Display()->VariableCaption()->isVisible());
    QVERIFY(!app.cw()->Display()->VariableOption(0)->isVisible());
    QVERIFY(app.cw()->Display()->AbscissaOption(0)->isVisible());

    QCOMPARE(grid->GridColumns(), 10);  // Nc * 2 + 4
    QCOMPARE(grid->GridRows(), kSteps + 3);
    // The species columns carry the names typed for the components.
    const QStringList headings{"Length, Ft", "T, F", "P, Psi", "ethyl acetate,Lbmol/Ft^3", "ethanol,Lbmol/Ft^3",
                               "water,Lbmol/Ft^3", "ethyl acetate, X", "ethanol, X", "water, X", " "};
    for (int col = 0; col < 10; ++col) QCOMPARE(grid->CellText(0, col), headings[col]);
    QCOMPARE(grid->RowHeightTwips(0), 350);
    QCOMPARE(grid->RowHeightTwips(1), 285);
    QCOMPARE(grid->ColumnWidthTwips(0), 1100);
    QCOMPARE(grid->ColumnWidthTwips(5), 1100);
    // Row 0 and column 0 are the fixed headings of the table widget.
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("T, F"));
    QCOMPARE(grid->verticalHeaderItem(0)->text(), QStringLiteral("0"));

    const double f = StepFactor();
    for (int row = 1; row <= kSteps + 1; ++row) {
        const int n = row - 1;
        const double a = std::pow(f, n);
        QVERIFY(std::abs(Number(grid->CellText(row, 0)) - n * kLength / kSteps) < 1e-4);
        QCOMPARE(grid->CellText(row, 1), QStringLiteral("77"));
        QCOMPARE(grid->CellText(row, 2), QStringLiteral("14.696"));  // the start-up pressure
        QVERIFY(std::abs(Number(grid->CellText(row, 3)) - a) < 1e-5);
        QVERIFY(std::abs(Number(grid->CellText(row, 4)) - (1 - a)) < 1e-5);
        QVERIFY(std::abs(Number(grid->CellText(row, 5)) - 0.5) < 1e-6);
        QVERIFY(std::abs(Number(grid->CellText(row, 6)) - (1 - a)) < 1e-5);  // conversion of A
        QCOMPARE(grid->CellText(row, 9), QStringLiteral(" "));
    }
    QCOMPARE(app.c().Nc, 3);
    QCOMPARE(app.c().GridRowCount, kSteps + 3);
}

void RunViewsTest::abscissaChoiceRecomputesTheFirstColumn() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    app.cw()->ChooseView(1);
    rfapp::ResultsGridView* grid = app.cw()->Grid();
    const QString lastA = grid->CellText(kSteps + 1, 3);
    QTest::mouseClick(app.cw()->Display()->AbscissaOption(1), Qt::LeftButton);
    QCOMPARE(app.c().XAxis, 1);
    QVERIFY(app.cw()->Display()->AbscissaOption(1)->isChecked());
    QVERIFY(!app.cw()->Display()->AbscissaOption(0)->isChecked());
    QCOMPARE(grid->CellText(0, 0), QStringLiteral("Volume, Ft^3"));
    // Tube volume X * 3.14 * (Dia / 2)^2 at the outlet.
    QVERIFY(std::abs(Number(grid->CellText(kSteps + 1, 0)) - kLength * 3.14 * 0.25) < 1e-4);
    QCOMPARE(grid->CellText(kSteps + 1, 3), lastA);

    // The graph follows the same choice.
    app.cw()->ChooseView(2);
    QCOMPARE(app.cw()->Graph()->BottomTitle(), QStringLiteral("Volume, Ft^3"));
    const auto labels = app.cw()->Graph()->PointLabels();
    QVERIFY(std::abs(Number(labels.last().second) - 50 * kLength / kSteps * 3.14 * 0.25) < 1e-3);
}

void RunViewsTest::variableChoicesRedrawTheGraph() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    rfapp::DisplayPanel* d = app.cw()->Display();
    QTest::mouseClick(d->VariableOption(0), Qt::LeftButton);
    QCOMPARE(app.c().PlotVariable, 0);
    QCOMPARE(app.cw()->Graph()->Curves().size(), 1);
    QCOMPARE(app.cw()->Graph()->LeftTitle(), QStringLiteral("T, F"));
    QCOMPARE(app.cw()->Graph()->Curves()[0]->at(10).y(), 77.0);

    QTest::mouseClick(d->VariableOption(1), Qt::LeftButton);
    QCOMPARE(app.cw()->Graph()->LeftTitle(), QStringLiteral("P, Psi"));

    QTest::mouseClick(d->VariableOption(3), Qt::LeftButton);
    QCOMPARE(app.c().PlotVariable, 3);
    QCOMPARE(app.cw()->Graph()->LeftTitle(), QStringLiteral("Conversion"));
    const auto curves = app.cw()->Graph()->Curves();
    QCOMPARE(curves.size(), 3);
    QVERIFY(std::abs(curves[0]->at(kSteps).y() - (1 - std::pow(StepFactor(), kSteps))) < 1e-5);

    // "GRAPHS" goes back to the concentrations.
    QTest::mouseClick(app.cw()->Views()->GraphsOption(), Qt::LeftButton);
    QCOMPARE(app.c().PlotVariable, 2);
    QCOMPARE(app.cw()->Graph()->LeftTitle(), QStringLiteral("Concentration, lbmol/ft3"));
}

void RunViewsTest::runTwiceRedrawsAndShowsTheBannerOnlyWhileRunning() {
    // The banner is up while the model runs and gone when it returns, whether the run
    // drew its results or was refused.
    QStringList seen;
    rfapp::CaseWindow* cw = nullptr;
    TubeApp app([&](rf::CaseData& c, rf::Messages& ui) {
        seen << cw->Banner()->text();
        return rfapp::EngineModelRunner()(c, ui);
    });
    cw = app.cw();
    app.Click(ToolCommand::Run);
    app.c().RK0(1) = 0;  // no reaction the second time
    app.Click(ToolCommand::Run);
    QCOMPARE(seen, QStringList({QStringLiteral("Calculation in Progress!!"), QStringLiteral("Calculation in Progress!!")}));
    QVERIFY(app.cw()->Banner()->text().isEmpty());
    const auto curves = app.cw()->Graph()->Curves();
    QCOMPARE(curves.size(), 3);
    QCOMPARE(curves[0]->at(kSteps).y(), 1.0);
    QVERIFY(app.messages.entries.empty());
}

void RunViewsTest::stoichiometryErrorLeavesThePreviousViews() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    app.cw()->ChooseView(1);
    const QString before = app.cw()->Grid()->CellText(kSteps + 1, 3);

    app.c().Lm_R(1) = 3;  // the key component takes no part in the reaction
    app.Click(ToolCommand::Run);
    QCOMPARE(app.c().RunAborted, -1);
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>{rf::kStoichiometryMessage}));
    QVERIFY(app.cw()->Grid()->isVisible());
    QVERIFY(!app.cw()->Graph()->isVisible());
    QCOMPARE(app.c().ResultView, 1);
    QCOMPARE(app.cw()->Grid()->CellText(kSteps + 1, 3), before);
}

void RunViewsTest::faultThatReachesRunIsReportedAndTheProgramGoesOn() {
    int calls = 0;
    TubeApp app(rfapp::StandInModelRunner([&calls](rf::CaseData& c, rf::Messages&) {
        ++calls;
        c.T(1) = 5;
        throw rf::RunError(11);
    }));
    app.Click(ToolCommand::Run);
    QCOMPARE(calls, 1);
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>{"ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)"}));
    QVERIFY(app.window->isVisible());
    QCOMPARE(app.c().Nc, 3);
    QCOMPARE(app.c().FeedConc(3, 0), 0.5f);
    QVERIFY(!app.cw()->Graph()->isVisible());
    QVERIFY(!app.cw()->Grid()->isVisible());
    // The program takes the next command as ever.
    app.Click(ToolCommand::Run);
    QCOMPARE(calls, 2);
}

// A rate routine that traps its own fault lets the march go on, so a bad case can report
// the same fault at every step: a person sees it three times and then one count, not
// thousands of boxes to click away.
void RunViewsTest::faultRepeatedAtEveryStepIsShownAFewTimesThenCounted() {
    TubeApp app(rfapp::StandInModelRunner([](rf::CaseData&, rf::Messages& ui) {
        for (int step = 0; step < 2000; ++step) rf::ReportRunError(ui, 11);
    }));
    app.Click(ToolCommand::Run);
    const std::string divide = "ERROR 11: DATA VALUES OUT OF RANGE (DIVIDE BY ZERO)";
    const std::vector<std::string> texts = app.messages.Texts();
    // (The stand-in writes no records, so the graph's own message may follow.)
    QVERIFY(texts.size() >= 4);
    QCOMPARE(std::vector<std::string>(texts.begin(), texts.begin() + 3), std::vector<std::string>(3, divide));
    QVERIFY2(texts[3].find("1997 messages of this run were not shown") == 0, texts[3].c_str());
    QVERIFY2(texts[3].find(divide + " - 1997 times more") != std::string::npos, texts[3].c_str());
    // The next run is counted afresh.
    app.messages.entries.clear();
    app.Click(ToolCommand::Run);
    const std::vector<std::string> again = app.messages.Texts();
    QCOMPARE(std::count(again.begin(), again.end(), divide), 3);
}

void RunViewsTest::unexpectedFailureInsideARunIsAnInternalError() {
    TubeApp app(rfapp::StandInModelRunner([](rf::CaseData&, rf::Messages&) { throw std::runtime_error("x"); }));
    app.Click(ToolCommand::Run);
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>{"ERROR 51: INTERNAL ERROR"}));
    QVERIFY(app.window->isVisible());
    QVERIFY(!app.cw()->Graph()->isVisible());
}

void RunViewsTest::modelFaultWithoutItsOwnTrapSkipsTheGraph() {

    // A runner that reports an escaped fault: no graph, views untouched.
    TubeApp app([](rf::CaseData&, rf::Messages& ui) {
        rf::ReportRunError(ui, 6);
        rf::RunOutcome outcome;
        outcome.hadModel = true;
        outcome.runError = 6;
        outcome.faultEscaped = true;
        return outcome;
    });
    app.Click(ToolCommand::Run);
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>{"ERROR 6: DATA VALUES OUT OF RANGE (OVERFLOW)"}));
    QVERIFY(!app.cw()->Graph()->isVisible());
    QVERIFY(!app.cw()->Views()->isVisible());
}

// A class and type without a model say so; no results file of another model is shown
// as if it were the case's (the tube's file parsed as a bed's read 0.0018 F).
void RunViewsTest::combinationWithoutModelSaysSoAndShowsNoResults_data() {
    QTest::addColumn<int>("phaseR");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("named");
    QTest::newRow("fixed bubble bed") << 6 << int(rf::TypeEntry::T2) << "Catalytic Gas-Liquid, Fixed Bubble-Bed";
    QTest::newRow("3-phase fluidized bed") << 6 << int(rf::TypeEntry::T5) << "Catalytic Gas-Liquid, 3-Phase Fluidized-Bed";
}

void RunViewsTest::combinationWithoutModelSaysSoAndShowsNoResults() {
    QFETCH(int, phaseR);
    QFETCH(int, entry);
    QFETCH(QString, named);
    TubeApp app;
    app.Click(ToolCommand::Run);  // the tube's results file is there
    QVERIFY(app.cw()->Graph()->isVisible());
    app.window->menus()->ReactionAction(phaseR)->trigger();
    app.window->menus()->TypeAction(static_cast<rf::TypeEntry>(entry))->trigger();
    app.c().ModelTag = "PFR_LIQ";  // whatever the views last read
    app.Click(ToolCommand::Run);
    QCOMPARE(app.messages.entries.size(), size_t(1));
    const QString text = QString::fromStdString(app.messages.entries[0].text);
    QVERIFY2(text.startsWith("No model is available for this reaction class and reactor type"), qPrintable(text));
    QVERIFY2(text.contains(named), qPrintable(text));
    QVERIFY(!app.cw()->Graph()->isVisible());
    QVERIFY(!app.cw()->Grid()->isVisible());
    QVERIFY(!app.cw()->Views()->isVisible());
    QVERIFY(!app.cw()->Display()->isVisible());
    QVERIFY(app.cw()->Graph()->Curves().isEmpty());
}

void RunViewsTest::tooFewPointsShowOnlyTheMessage() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    QCOMPARE(app.cw()->Graph()->Curves().size(), 3);
    app.c().H = 3;  // four records
    app.Click(ToolCommand::Run);
    QCOMPARE(app.c().ResultRows, 4);
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>{rf::kTooFewPointsMessage}));
    QCOMPARE(app.c().Nc, 3);
    QVERIFY(app.cw()->Graph()->Curves().isEmpty());
}

void RunViewsTest::screenshotAfterARun() {
    TubeApp app;
    app.window->resize(1100, 750);
    app.Click(ToolCommand::Run);
    QTest::qWait(50);
    const QPixmap shot = app.window->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(QDir().mkpath(RF_SCREENSHOT_DIR));
    const QString file = QDir(RF_SCREENSHOT_DIR).filePath("main_window_after_run.png");
    QVERIFY(shot.save(file));
    QVERIFY(QFileInfo(file).size() > 0);

    app.cw()->ChooseView(1);
    QTest::qWait(50);
    QVERIFY(app.window->grab().save(QDir(RF_SCREENSHOT_DIR).filePath("main_window_data_grid.png")));
}

QTEST_MAIN(RunViewsTest)
#include "run_views_test.moc"
