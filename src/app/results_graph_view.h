#pragma once
// The results graph: a line chart of the curves the engine built for the last run, one
// point per record, labelled with the abscissa at the label interval.  Two buttons in its
// corner let the person read the value axes on a log scale and choose the curves shown
// (clicking a legend entry hides or shows its curve too); both choices hold for every
// chart the window draws until it closes.

#include <QChartView>
#include <QPen>
#include <QSet>
#include <QStringList>

#include "results/results_view.h"

class QLineSeries;
class QLabel;
class QMenu;
class QToolButton;

namespace rfapp {

class ResultsGraphView : public QChartView {
    Q_OBJECT
public:
    explicit ResultsGraphView(QWidget* parent = nullptr);
    void Show(const rf::GraphData& graph);
    // Clears the chart: no curves, no titles.
    void Reset();

    // What is on the chart, for the person and for the tests.
    QList<QLineSeries*> Curves() const;
    QStringList Legends() const;
    QString LeftTitle() const;
    QString RightTitle() const;  // empty when no curve is read on a right-hand axis
    QString BottomTitle() const;
    // Abscissa labels as shown, with their point numbers (1-based).
    QList<QPair<int, QString>> PointLabels() const;

    // Points that carry their curve's marker: every `stride`-th from the first.
    int MarkerStride() const { return markerStride_; }

    // Log scale of the value axes, as the person asked for it.  An axis is drawn on a log
    // scale only when every value of its shown curves is above zero; otherwise it stays
    // linear and LogScaleNote() says why.
    void SetLogScale(bool on);
    bool LogScaleWanted() const { return logWanted_; }
    bool LogAxis(Qt::Alignment side) const;  // Qt::AlignLeft or Qt::AlignRight
    QString LogScaleNote() const { return logNote_; }
    // Curves by their legend: a hidden curve keeps its legend entry, greyed.
    void SetCurveShown(const QString& legend, bool shown);
    bool CurveShown(const QString& legend) const { return !hidden_.contains(legend); }
    QToolButton* LogScaleButton() const { return logButton_; }
    QToolButton* CurvesButton() const { return curvesButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // cycle: how many times the curves before this one ran through the style list.
    // y-values are drawn times `scale` (the power of ten the axis title names).
    void AddCurve(const rf::GraphCurve& curve, int points, int cycle, QAbstractAxis* x, QAbstractAxis* y,
                  double scale);
    // The point labels stand upright when the room between two of them is too narrow
    // for the widest: the chart would otherwise show "..." in their place.  When even
    // upright labels do not fit (a narrow chart beside a wide legend), only every second,
    // third ... labelled point keeps its label.
    void FitPointLabels();
    // Sets the legend's names smaller when the longest would be cut on a narrow chart.
    void FitLegend();
    // Puts the label of every `step`-th point on the axis, from the first.
    void SetLabelStep(int step);
    bool Shown(const rf::GraphCurve& curve) const;
    // The buttons' state and the curve menu for the chart just drawn.
    void UpdateChoices();
    void Redraw();

    rf::GraphData graph_;      // what is drawn, kept to redraw on a change of choice
    bool logWanted_ = false;
    QString logNote_;          // why an axis is not on a log scale; empty when all are
    bool logPossible_ = false; // some value axis has only values above zero
    QSet<QString> hidden_;     // legends of the curves the person has hidden
    bool drawing_ = false;
    QToolButton* logButton_ = nullptr;
    QToolButton* curvesButton_ = nullptr;
    QMenu* curvesMenu_ = nullptr;
    QLabel* logNoteLabel_ = nullptr;

    int markerStride_ = 1;
    int labelInterval_ = 1;
    int labelStep_ = 0;       // points between two labels now on the axis
    int points_ = 0;          // points on the abscissa
    QStringList allLabels_;   // the label of every point, 1-based at index 0
    int widestLabel_ = 0;     // pixels, the widest label of a labelled point
};

// The pen of a curve's style code: the code's colour and a line style of its own.
QPen CurvePen(int styleCode, int cycle = 0);

}  // namespace rfapp
