#pragma once
// The case window, shown maximised inside the main window: the banner strip for the run
// message, the view and display panels and the two results views (grid and graph).
// It draws the views from the engine's results data and handles the panels' choices.

#include <QWidget>

#include "balance/balance.h"
#include "case/case_data.h"
#include "case/messages.h"

class QLabel;

namespace rfapp {

class DisplayPanel;
class ResultsGraphView;
class ResultsGridView;
class ViewPanel;

inline const QString kRunBanner = QStringLiteral("Calculation in Progress!!");

// How the balance line under the chart is coloured: by the worst closure that is judged.
enum class BalanceTone { Plain, Amber, Red };
BalanceTone BalanceToneOf(const rf::BalanceReport& report);  // amber above 1 %, red above 5 %

// What the balance line's tooltip says: what was checked and how to read it.
QString BalanceToolTip();

class CaseWindow : public QWidget {
    Q_OBJECT
public:
    CaseWindow(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

    void ShowBanner(const QString& text);
    void ClearBanner();

    // Hides the grid and both panels, resets and hides the graph.
    void HideResultViews();
    // The graph after a successful run: "GRAPHS" and the concentrations, and under it the
    // balance line of the records the run wrote.
    void ShowRunResults();
    // The balance line for a report (hidden without one).
    void ShowBalance(const std::optional<rf::BalanceReport>& report);
    // gRAPH_SET and gRID_SET.
    void DrawGraph();
    void DrawGrid();
    // The grid or graph again, if one is shown (after the unit system changed).
    void RedrawShownView();
    // Caption of the third variable choice, from the menus.
    void SetConcentrationCaption(const QString& caption);

    // The panels' choices, also reachable from code.
    void ChooseView(int resultView);
    void ChooseAbscissa(int xAxis);
    void ChooseVariable(int plotVariable);

    // The least size at which the banner, the two panels with all their options and a
    // view beside them stay apart.
    QSize LeastSize() const { return leastSize_; }

    QLabel* Banner() const { return banner_; }
    QLabel* BalanceLine() const { return balance_; }
    ViewPanel* Views() const { return viewPanel_; }
    DisplayPanel* Display() const { return displayPanel_; }
    ResultsGridView* Grid() const { return grid_; }
    ResultsGraphView* Graph() const { return graph_; }

private:
    void RedrawActiveView();
    void Report(const std::string& message, int runError);

    rf::CaseData& c_;
    rf::Messages& ui_;
    QLabel* banner_;
    ViewPanel* viewPanel_;
    DisplayPanel* displayPanel_;
    ResultsGridView* grid_;
    ResultsGraphView* graph_;
    QLabel* balance_;
    QSize leastSize_;
};

}  // namespace rfapp
