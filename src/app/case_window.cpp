#include "case_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "case/run_errors.h"
#include "result_panels.h"
#include "results/results_view.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screens/screen_support.h"

namespace rfapp {

CaseWindow::CaseWindow(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : QWidget(parent), c_(c), ui_(ui) {
    setObjectName(QStringLiteral("caseWindow"));
    banner_ = new QLabel(this);
    banner_->setObjectName(QStringLiteral("banner"));
    QFont bannerFont = banner_->font();
    bannerFont.setPointSize(12);
    banner_->setFont(bannerFont);
    banner_->setMinimumHeight(Twips(400, this));
    banner_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    viewPanel_ = new ViewPanel(this);
    displayPanel_ = new DisplayPanel(this);
    grid_ = new ResultsGridView(this);
    graph_ = new ResultsGraphView(this);
    balance_ = new QLabel(this);
    balance_->setObjectName(QStringLiteral("balanceLine"));
    balance_->setToolTip(BalanceToolTip());
    balance_->setMinimumHeight(balance_->fontMetrics().height() + 4);
    balance_->hide();

    auto* panels = new QVBoxLayout;
    panels->addWidget(viewPanel_);
    panels->addWidget(displayPanel_);
    panels->addStretch(1);
    auto* views = new QHBoxLayout;
    views->addLayout(panels);
    views->addWidget(grid_, 1);
    views->addWidget(graph_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    panels->setSpacing(4);
    views->setSpacing(6);
    layout->addWidget(banner_);
    layout->addLayout(views, 1);
    layout->addWidget(balance_);

    // Measured now, while every option of the panels is still in its layout.
    const QMargins m = layout->contentsMargins();
    const int spacing = std::max(layout->spacing(), 0);
    leastSize_ = QSize(m.left() + std::max(viewPanel_->width(), displayPanel_->width()) + spacing +
                           Twips(3600, this) + m.right(),
                       m.top() + banner_->minimumHeight() + spacing + viewPanel_->sizeHint().height() + spacing +
                           displayPanel_->sizeHint().height() + m.bottom());

    connect(viewPanel_, &ViewPanel::ViewChosen, this, &CaseWindow::ChooseView);
    connect(displayPanel_, &DisplayPanel::AbscissaChosen, this, &CaseWindow::ChooseAbscissa);
    connect(displayPanel_, &DisplayPanel::VariableChosen, this, &CaseWindow::ChooseVariable);
}

void CaseWindow::ShowBanner(const QString& text) {
    banner_->setText(text);
    banner_->repaint();  // the run that follows keeps the event loop busy
}

void CaseWindow::ClearBanner() { banner_->clear(); }

void CaseWindow::HideResultViews() {
    grid_->hide();
    displayPanel_->hide();
    viewPanel_->hide();
    graph_->Reset();
    graph_->hide();
    ShowBalance(std::nullopt);
}

void CaseWindow::ShowRunResults() {
    viewPanel_->MarkView(2);
    displayPanel_->MarkVariable(2);
    c_.ResultView = 2;
    c_.PlotVariable = 2;
    DrawGraph();
    ShowBalance(rf::CheckRunBalances(c_));
}

BalanceTone BalanceToneOf(const rf::BalanceReport& report) {
    if (!report.checked) return BalanceTone::Plain;
    const double worst = report.Worst();
    if (!(worst <= 0.05)) return BalanceTone::Red;  // a closure that is not a number is red too
    if (worst > 0.01) return BalanceTone::Amber;
    return BalanceTone::Plain;
}

QString BalanceToolTip() {
    return QStringLiteral(
        "The run checked against its own inlet and outlet records.\n"
        "Species: the change of each component's molar flow (moles, in a batch) must be made by the "
        "reactions; the number is what no combination of the reaction extents explains, relative to the "
        "inlet flow. The records keep 7 digits, so a few 1E-07 is a perfect balance.\n"
        "Phases (gas-liquid and three-phase): the moles that leave the gas against the moles the liquid "
        "takes up or reacts.\n"
        "Energy (runs with an energy balance): inlet enthalpy + heat released by the reactions - heat "
        "removed through the wall, against the outlet enthalpy, as a share of the heat released. A march "
        "in H steps is off by about its step's share of the rise: more steps bring it closer.\n"
        "Amber above 1 %, red above 5 %: refine the steps (H), or see the model notes. A model's "
        "documented deviation is named and not coloured.");
}

void CaseWindow::ShowBalance(const std::optional<rf::BalanceReport>& report) {
    if (!report) {
        balance_->clear();
        balance_->hide();
        return;
    }
    balance_->setText(QString::fromStdString(rf::BalanceLine(*report)));
    switch (BalanceToneOf(*report)) {
    case BalanceTone::Red: balance_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }")); break;
    case BalanceTone::Amber: balance_->setStyleSheet(QStringLiteral("QLabel { color: #b86e00; font-weight: bold; }")); break;
    case BalanceTone::Plain: balance_->setStyleSheet(QString()); break;
    }
    balance_->show();
}

void CaseWindow::Report(const std::string& message, int runError) {
    if (runError != 0) {
        rf::ReportRunError(ui_, runError);
    } else if (!message.empty()) {
        ui_.Show(message);
    }
}

void CaseWindow::DrawGraph() {
    const rf::GraphData g = rf::BuildResultsGraph(c_);
    displayPanel_->Apply(g.panel);
    viewPanel_->setVisible(g.panel.viewPanelVisible);
    displayPanel_->setVisible(g.panel.displayPanelVisible);
    // A graph that could not be drawn shows nothing rather than an earlier run's curves.
    if (g.drawn)
        graph_->Show(g);
    else
        graph_->Reset();
    grid_->setVisible(g.panel.gridVisible);
    graph_->setVisible(g.panel.graphVisible);
    Report(g.message, g.runError);
}

void CaseWindow::DrawGrid() {
    // The names the user typed head the species columns, as the chart's legend shows them.
    const rf::GridData grid = rf::BuildResultsGrid(c_, rf::SpeciesNaming::Typed);
    grid_->Show(grid);
    displayPanel_->Apply(grid.panel);
    viewPanel_->setVisible(grid.panel.viewPanelVisible);
    displayPanel_->setVisible(grid.panel.displayPanelVisible);
    grid_->setVisible(grid.panel.gridVisible);
    graph_->setVisible(grid.panel.graphVisible);
    Report(grid.message, grid.runError);
}

void CaseWindow::SetConcentrationCaption(const QString& caption) { displayPanel_->SetConcentrationCaption(caption); }

void CaseWindow::ChooseView(int resultView) {
    viewPanel_->MarkView(resultView);
    if (resultView == 1) {
        c_.ResultView = 1;
        DrawGrid();
    } else {
        c_.ResultView = 2;
        c_.PlotVariable = 2;
        DrawGraph();
    }
}

void CaseWindow::ChooseAbscissa(int xAxis) {
    c_.XAxis = static_cast<std::int16_t>(xAxis);
    displayPanel_->MarkAbscissa(xAxis);
    RedrawActiveView();
}

void CaseWindow::ChooseVariable(int plotVariable) {
    c_.PlotVariable = static_cast<std::int16_t>(plotVariable);
    displayPanel_->MarkVariable(plotVariable);
    RedrawActiveView();
}

void CaseWindow::RedrawShownView() {
    if (grid_->isVisibleTo(this) || graph_->isVisibleTo(this)) RedrawActiveView();
}

void CaseWindow::RedrawActiveView() {
    if (c_.ResultView == 2) {
        DrawGraph();
    } else if (c_.ResultView == 1) {
        DrawGrid();
    }
}

}  // namespace rfapp
