// The balance line under the chart: shown after a run that wrote records, with the engine's
// text, coloured by the worst judged closure, explained by its tooltip, and gone when a run
// has no model.

#include <QLabel>
#include <QtTest>

#include "app_test_support.h"
#include "balance/balance.h"
#include "case_window.h"
#include "models/common/results_writer.h"
#include "run/model_table.h"

using rfapp::ToolCommand;

namespace {

// Liquid tube, A -> B first order, 10 GPM through 10 ft of 1 ft pipe.
void SetLiquidTube(rf::CaseData& c) {
    c.Phase_R = 2;
    c.rec_type = 1;
    c.Nc = 2;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = 0.5f;
    c.ERK(1) = 0;
    c.FeedConc(1, 0) = 1;
    c.FeedConc(2, 0) = 0;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 50;
}

// A stand-in tube whose outlet carries B that no reaction made: half a mole of B per mole
// of A fed, with all the A still there.
void TubeThatMakesMoles(rf::CaseData& c, rf::Messages& ui) {
    rf::ResultsWriter out(c, rf::ModelRowFor(c), ui);
    c.T(1) = c.Inlet_temp;
    c.P(1) = c.Inlet_press;
    c.CTT(1, 2, 1) = 1;
    c.CTT(2, 2, 1) = 0;
    out.WriteRecord(c, 0, false);
    c.CTT(2, 2, 1) = 0.5f;
    out.WriteRecord(c, 10, false);
    out.Close();
    c.ResultRows = 2;
}

struct TubeApp : rftest::AppUnderTest {
    explicit TubeApp(rfapp::ModelRunner runner = rfapp::EngineModelRunner()) : rftest::AppUnderTest(std::move(runner)) {
        window->menus()->ReactionAction(2)->trigger();
        window->menus()->TypeAction(rf::TypeEntry::T1)->trigger();
        SetLiquidTube(c());
    }
    QLabel* Line() const { return window->caseWindow()->BalanceLine(); }
};

rf::BalanceReport Report(double species, std::optional<double> energy, const std::string& knownDeviation = "") {
    rf::BalanceReport r;
    r.checked = true;
    r.species = species;
    r.energy = energy;
    r.knownDeviation = knownDeviation;
    return r;
}

}  // namespace

class BalanceLineTest : public QObject {
    Q_OBJECT
private slots:
    void runShowsTheEnginesLineUnderTheChart();
    void profileThatMakesMolesIsRed();
    void toneFollowsTheWorstJudgedClosure();
    void combinationWithoutModelHidesTheLine();
};

void BalanceLineTest::runShowsTheEnginesLineUnderTheChart() {
    TubeApp app;
    QVERIFY(!app.Line()->isVisible());
    app.Click(ToolCommand::Run);
    QVERIFY(app.messages.entries.empty());
    QVERIFY(app.Line()->isVisible());
    const QString expected = QString::fromStdString(rf::BalanceLine(rf::CheckRunBalances(app.c())));
    QCOMPARE(app.Line()->text(), expected);
    QVERIFY2(app.Line()->text().startsWith(QStringLiteral("Balances: species ")), qPrintable(app.Line()->text()));
    QVERIFY(app.Line()->styleSheet().isEmpty());  // a tube that closes is not coloured
    // Under the chart: below the graph's lower edge.
    const QWidget* graph = reinterpret_cast<QWidget*>(app.window->caseWindow()->Graph());
    QVERIFY(app.Line()->geometry().top() >= graph->geometry().bottom());
    const QString tip = app.Line()->toolTip();
    for (const char* word : {"Species", "Phases", "Energy", "Amber above 1 %", "red above 5 %"})
        QVERIFY2(tip.contains(QLatin1String(word)), word);
}

void BalanceLineTest::profileThatMakesMolesIsRed() {
    TubeApp app(rfapp::StandInModelRunner(TubeThatMakesMoles));
    app.Click(ToolCommand::Run);
    QVERIFY(app.Line()->isVisible());
    QVERIFY2(app.Line()->styleSheet().contains(QStringLiteral("#c00000")), qPrintable(app.Line()->styleSheet()));
    QCOMPARE(rfapp::BalanceToneOf(rf::CheckRunBalances(app.c())), rfapp::BalanceTone::Red);
}

void BalanceLineTest::toneFollowsTheWorstJudgedClosure() {
    using rfapp::BalanceTone;
    QCOMPARE(rfapp::BalanceToneOf(Report(2e-7, 0.004)), BalanceTone::Plain);
    QCOMPARE(rfapp::BalanceToneOf(Report(2e-7, 0.011)), BalanceTone::Amber);
    QCOMPARE(rfapp::BalanceToneOf(Report(0.03, std::nullopt)), BalanceTone::Amber);
    QCOMPARE(rfapp::BalanceToneOf(Report(2e-7, 0.051)), BalanceTone::Red);
    // A documented deviation is named on the line, not judged.
    QCOMPARE(rfapp::BalanceToneOf(Report(2e-7, 2.3, "the heat term")), BalanceTone::Plain);
    rf::BalanceReport unchecked;
    unchecked.why = "lumped products";
    QCOMPARE(rfapp::BalanceToneOf(unchecked), BalanceTone::Plain);
}

void BalanceLineTest::combinationWithoutModelHidesTheLine() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    QVERIFY(app.Line()->isVisible());
    app.c().Phase_R = 6;
    app.c().rec_type = 2;  // no model
    app.Click(ToolCommand::Run);
    QVERIFY(!app.Line()->isVisible());
}

QTEST_MAIN(BalanceLineTest)
#include "balance_line_test.moc"
