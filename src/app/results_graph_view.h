#pragma once
// The results graph: a line chart of the curves the engine built for the last run, one
// point per record, labelled with the abscissa at the label interval.

#include <QChartView>
#include <QPen>
#include <QStringList>

#include "results/results_view.h"

class QLineSeries;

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
