#include "results_graph_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QScatterSeries>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace rfapp {
namespace {

// The series property that keeps a curve's name as typed (its legend label is escaped).
constexpr const char* kPlainName = "rfPlainName";

QColor StyleColour(const rf::CurveStyle& s) { return QColor(s.red, s.green, s.blue); }

// Marker shapes a scatter series can draw; crosses and pluses show as rotated squares.
std::optional<QScatterSeries::MarkerShape> ScatterShape(rf::CurveMarker m) {
    switch (m) {
    case rf::CurveMarker::None: return std::nullopt;
    case rf::CurveMarker::Circle: return QScatterSeries::MarkerShapeCircle;
    case rf::CurveMarker::Square: return QScatterSeries::MarkerShapeRectangle;
    case rf::CurveMarker::Triangle: return QScatterSeries::MarkerShapeTriangle;
    case rf::CurveMarker::Diamond: return QScatterSeries::MarkerShapeRotatedRectangle;
    case rf::CurveMarker::Cross: return QScatterSeries::MarkerShapeRotatedRectangle;
    case rf::CurveMarker::Plus: return QScatterSeries::MarkerShapePentagon;
    case rf::CurveMarker::Star: return QScatterSeries::MarkerShapeStar;
    }
    return std::nullopt;
}

}  // namespace

QPen CurvePen(int styleCode, int cycle) {
    const rf::CurveStyle s = rf::CurveStyleForCode(styleCode);
    // Each code of the list its own line style beside its colour, so curves stay apart in
    // grey print; curves past the end of the list start it again one style further on.
    static const Qt::PenStyle kStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                            Qt::DashDotDotLine};
    int position = 0;
    for (int k = 0; k < static_cast<int>(rf::kCurveStyleCodes.size()); ++k)
        if (rf::kCurveStyleCodes[static_cast<std::size_t>(k)] == styleCode) position = k;
    QPen pen(StyleColour(s));
    pen.setWidthF(2.0);
    pen.setStyle(s.dashed ? Qt::DashLine : kStyles[(position + cycle) % 5]);
    return pen;
}

ResultsGraphView::ResultsGraphView(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("resultsGraph"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignRight);
    connect(chart(), &QChart::plotAreaChanged, this, &ResultsGraphView::FitPointLabels);

    // The two choices sit in the chart's top left corner, above the plot.
    logButton_ = new QToolButton(this);
    logButton_->setObjectName(QStringLiteral("logScaleButton"));
    logButton_->setText(tr("Log Scale"));
    logButton_->setCheckable(true);
    logButton_->setAutoRaise(true);
    connect(logButton_, &QToolButton::toggled, this, &ResultsGraphView::SetLogScale);
    curvesMenu_ = new QMenu(this);
    curvesMenu_->setObjectName(QStringLiteral("curvesMenu"));
    curvesButton_ = new QToolButton(this);
    curvesButton_->setObjectName(QStringLiteral("curvesButton"));
    curvesButton_->setText(tr("Curves"));
    curvesButton_->setToolTip(tr("Choose the curves shown; clicking a legend entry hides or shows its curve"));
    curvesButton_->setPopupMode(QToolButton::InstantPopup);
    curvesButton_->setAutoRaise(true);
    curvesButton_->setMenu(curvesMenu_);
    logNoteLabel_ = new QLabel(this);
    logNoteLabel_->setObjectName(QStringLiteral("logScaleNote"));
    logButton_->move(4, 4);
    logButton_->adjustSize();
    curvesButton_->adjustSize();
    curvesButton_->move(logButton_->x() + logButton_->width() + 4, 4);
    logNoteLabel_->move(curvesButton_->x() + curvesButton_->width() + 8,
                        4 + (curvesButton_->height() - logNoteLabel_->fontMetrics().height()) / 2);
    UpdateChoices();
}

void ResultsGraphView::SetLogScale(bool on) {
    if (on == logWanted_) return;
    logWanted_ = on;
    Redraw();
}

void ResultsGraphView::SetCurveShown(const QString& legend, bool shown) {
    if (shown == CurveShown(legend)) return;
    if (shown)
        hidden_.remove(legend);
    else
        hidden_.insert(legend);
    Redraw();
}

void ResultsGraphView::Redraw() {
    if (drawing_) return;
    if (graph_.drawn && !graph_.curves.empty())
        Show(graph_);
    else
        UpdateChoices();
}

bool ResultsGraphView::LogAxis(Qt::Alignment side) const {
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        if (a->alignment() == side) return a->type() == QAbstractAxis::AxisTypeLogValue;
    return false;
}

void ResultsGraphView::UpdateChoices() {
    const bool drawn = graph_.drawn && !graph_.curves.empty();
    const QSignalBlocker quiet(logButton_);
    logButton_->setChecked(logWanted_);
    // Unavailable when no axis could take it; still the person's choice once made, so it
    // stays checked (and can be unchecked) and comes back on a chart that allows it.
    logButton_->setEnabled(drawn && (logPossible_ || logWanted_));
    logButton_->setToolTip(logNote_.isEmpty()
                               ? tr("Read the value axes on a log scale")
                               : tr("A log scale needs values above zero; linear %1").arg(logNote_));
    logNoteLabel_->setText(tr("Linear %1").arg(logNote_));
    logNoteLabel_->adjustSize();
    logNoteLabel_->setVisible(drawn && logWanted_ && !logNote_.isEmpty());

    curvesMenu_->clear();
    QStringList names;
    for (const auto& curve : graph_.curves)
        if (!curve.legend.empty()) names << QString::fromStdString(curve.legend);
    for (const QString& name : names) {
        QAction* a = curvesMenu_->addAction(name);
        a->setCheckable(true);
        a->setChecked(CurveShown(name));
        connect(a, &QAction::toggled, this, [this, name](bool on) { SetCurveShown(name, on); });
    }
    if (!names.isEmpty()) {
        curvesMenu_->addSeparator();
        QAction* all = curvesMenu_->addAction(tr("Show All"));
        all->setObjectName(QStringLiteral("showAllCurves"));
        connect(all, &QAction::triggered, this, [this] {
            hidden_.clear();
            Redraw();
        });
    }
    curvesButton_->setEnabled(!names.isEmpty());
}

void ResultsGraphView::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    FitPointLabels();
}

void ResultsGraphView::FitPointLabels() {
    const auto axes = chart()->axes(Qt::Horizontal);
    auto* x = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    // A hidden chart has no size to fit to yet; it is fitted when it is shown.
    if (!x || x->max() <= x->min() || points_ <= 0 || !isVisible()) return;
    const QFontMetrics m(x->labelsFont());
    // The chart gives each label the axis width shared among the labels, less a padding on
    // either side, and shortens a label to "..." when its drawn width (its height, upright)
    // does not fit.  A few pixels more keep neighbouring labels apart.
    const double width = chart()->plotArea().width();
    const double span = x->max() - x->min();
    const double flat = widestLabel_ + 2.0 * m.averageCharWidth() + 8;
    const double upright = m.height() + 2.0 * m.averageCharWidth() + 4;
    int step = labelInterval_;
    int angle = 0;
    for (int k = 1;; ++k) {
        step = labelInterval_ * k;
        const double room = width * step / span;  // between two labels
        if (room >= flat) {
            angle = 0;
            break;
        }
        if (room >= upright || step >= points_) {
            angle = -90;
            break;
        }
    }
    if (step != labelStep_) SetLabelStep(step);
    if (x->labelsAngle() != angle) x->setLabelsAngle(angle);
    FitLegend();
}

void ResultsGraphView::FitLegend() {
    // The chart gives the legend at most about two fifths of its width and shortens a
    // longer name to "...": on a narrow chart the names are set a little smaller instead,
    // down to a size that still reads.
    QLegend* legend = chart()->legend();
    if (!legend->isVisible()) return;
    QStringList names;
    for (QLegendMarker* m : legend->markers())
        if (m->isVisible()) names << m->label();
    if (names.isEmpty()) return;
    // The chart's margins and the marker with its spacing take their share first.
    const double room = 0.4 * (chart()->size().width() - 60) - 48;
    const QFont base = chart()->font();
    QFont f = base;
    for (double points = base.pointSizeF(); points >= 7.0; points -= 0.5) {
        f.setPointSizeF(points);
        const QFontMetrics m(f);
        int widest = 0;
        for (const QString& name : names) widest = std::max(widest, m.horizontalAdvance(name));
        if (widest <= room) break;
    }
    for (QLegendMarker* marker : legend->markers())
        if (marker->isVisible() && marker->font() != f) marker->setFont(f);
}

void ResultsGraphView::SetLabelStep(int step) {
    const auto axes = chart()->axes(Qt::Horizontal);
    auto* x = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    if (!x) return;
    labelStep_ = step;
    for (const QString& label : x->categoriesLabels()) x->remove(label);
    // The axis keeps one entry per distinct text; equal texts get invisible marks.
    QStringList used;
    for (int p = 1; p <= points_; p += step) {
        QString label = allLabels_.value(p - 1);
        while (used.contains(label)) label += QChar(0x200B);
        used << label;
        x->append(label, p);
    }
}

void ResultsGraphView::Reset() {
    QChart* ch = chart();
    ch->removeAllSeries();
    for (QAbstractAxis* a : ch->axes()) {
        ch->removeAxis(a);
        delete a;
    }
    ch->setTitle(QString());
    if (!drawing_) {  // nothing to show: the choices wait for the next chart
        graph_ = {};
        logNote_.clear();
        UpdateChoices();
    }
}

bool ResultsGraphView::Shown(const rf::GraphCurve& curve) const {
    return curve.legend.empty() || CurveShown(QString::fromStdString(curve.legend));
}

void ResultsGraphView::Show(const rf::GraphData& g) {
    if (&g != &graph_) graph_ = g;
    drawing_ = true;
    Reset();
    QChart* ch = chart();
    const int points = static_cast<int>(g.abscissa.empty() ? 0 : g.abscissa.size());
    int n = points;
    for (const auto& curve : g.curves) n = std::max(n, static_cast<int>(curve.values.size()));

    // Abscissa: one slot per point, labels at every labelInterval-th point.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setTitleText(QString::fromStdString(g.bottomTitle));
    x->setStartValue(1);
    const int interval = std::max(g.labelInterval, 1);
    allLabels_.clear();
    for (int p = 1; p <= n; ++p)
        allLabels_ << (p - 1 < static_cast<int>(g.pointLabels.size()) ? QString::fromStdString(g.pointLabels[p - 1])
                                                                      : QString());
    points_ = n;
    labelInterval_ = interval;
    x->setRange(1, std::max(n, 2));
    ch->addAxis(x, Qt::AlignBottom);
    // Only points at the label interval are ever labelled.
    const QFontMetrics m(x->labelsFont());
    widestLabel_ = 0;
    for (int p = 1; p <= n; p += interval) widestLabel_ = std::max(widestLabel_, m.horizontalAdvance(allLabels_[p - 1]));
    SetLabelStep(interval);

    // The value axes: the left one for every curve, or for the liquid curves of a two-phase
    // model whose gas curves have the right-hand one.
    // Values below 0.001 or beyond 1e5 are drawn scaled by a power of ten that the title
    // names ("Gas, 1e-4 lbmol/ft3"), so the tick labels stay short enough to read whole.
    // A value axis reads on a log scale when the person asked for one and every value of
    // its shown curves is above zero (the note names the first that is not); such an axis
    // needs no power of ten in its title.
    double scale[2] = {1.0, 1.0};
    QStringList notes;
    logPossible_ = false;
    auto valueAxis = [&](bool right, const std::string& title) -> QAbstractAxis* {
        double lo = 0, hi = 0;
        bool any = false;
        QString notPositive;  // the first value at or below zero, for the note
        for (const auto& curve : g.curves) {
            if (curve.rightAxis != right || !Shown(curve)) continue;
            for (std::size_t p = 0; p < curve.values.size(); ++p) {
                const double v = curve.values[p];
                if (!std::isfinite(v)) continue;
                if (v <= 0 && notPositive.isEmpty())
                    notPositive = tr("%1 is %2 at point %3")
                                      .arg(curve.legend.empty() ? QString::fromStdString(title)
                                                                : "\"" + QString::fromStdString(curve.legend) + "\"")
                                      .arg(v)
                                      .arg(p + 1);
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
        }
        const bool positive = any && lo > 0;
        logPossible_ = logPossible_ || positive;
        if (!positive) {
            const QString axis = right ? tr("right axis") : tr("value axis");
            notes << tr("%1: %2").arg(axis, any ? notPositive : tr("no curve shown"));
        }
        if (logWanted_ && positive) {
            auto* y = new QLogValueAxis;
            y->setBase(10);
            y->setTitleText(QString::fromStdString(title));
            const double a = std::pow(10.0, std::floor(std::log10(lo)));
            double b = std::pow(10.0, std::ceil(std::log10(hi)));
            if (b <= a) b = a * 10;
            y->setRange(a, b);
            y->setMinorTickCount(8);
            y->setLabelFormat(QStringLiteral("%.4g"));
            ch->addAxis(y, right ? Qt::AlignRight : Qt::AlignLeft);
            return y;
        }
        auto* y = new QValueAxis;
        QString shownTitle = QString::fromStdString(title);
        const double largest = std::max(std::abs(lo), std::abs(hi));
        if (any && largest > 0) {
            const int power = static_cast<int>(std::floor(std::log10(largest)));
            if (power < -3 || power > 4) {
                scale[right] = std::pow(10.0, -power);
                lo *= scale[right];
                hi *= scale[right];
                // "Gas, lbmol/ft3" -> "Gas, 1e-4 lbmol/ft3": the unit the ticks count in.
                const qsizetype comma = shownTitle.indexOf(QLatin1Char(','));
                const QString factor = QStringLiteral("1e%1 ").arg(power);
                if (comma >= 0)
                    shownTitle.insert(comma + 2 <= shownTitle.size() ? comma + 2 : comma + 1, factor);
                else
                    shownTitle = factor + shownTitle;
            }
        }
        y->setTitleText(shownTitle);
        if (!any || hi - lo < 1e-30 * std::max(1.0, std::abs(hi))) {
            const double pad = any && hi != 0 ? std::abs(hi) * 0.1 : 1.0;
            lo -= pad;
            hi += pad;
        }
        y->setRange(lo, hi);
        y->applyNiceNumbers();
        // Four significant digits: 0.00012 lbmol/ft3 of a gas reads as such, not "0.00...".
        y->setLabelFormat(QStringLiteral("%.4g"));
        ch->addAxis(y, right ? Qt::AlignRight : Qt::AlignLeft);
        return y;
    };
    QAbstractAxis* left = valueAxis(false, g.leftTitle);
    QAbstractAxis* right = g.rightTitle.empty() ? nullptr : valueAxis(true, g.rightTitle);
    logNote_ = notes.join(QStringLiteral("; "));

    // Markers at the labelled points only: on a curve of hundreds of points a marker at
    // every point hides the curve and the others.
    markerStride_ = interval;
    for (std::size_t k = 0; k < g.curves.size(); ++k)
        AddCurve(g.curves[k], n, static_cast<int>(k / rf::kCurveStyleCodes.size()), x,
                 g.curves[k].rightAxis && right ? right : left, scale[g.curves[k].rightAxis && right ? 1 : 0]);
    // A single temperature or pressure curve has no name: no legend with an empty entry.
    bool named = false;
    for (const auto& curve : g.curves) named = named || !curve.legend.empty();
    ch->legend()->setVisible(named);
    // A click on a legend entry hides or shows its curve; a hidden curve's entry is greyed.
    for (QLineSeries* line : Curves()) {
        const QString name = line->property(kPlainName).toString();
        for (QLegendMarker* marker : ch->legend()->markers(line)) {
            if (!CurveShown(name)) marker->setLabelBrush(QBrush(Qt::gray));
            connect(marker, &QLegendMarker::clicked, this, [this, name] { SetCurveShown(name, !CurveShown(name)); });
        }
    }
    FitPointLabels();
    drawing_ = false;
    UpdateChoices();
}

void ResultsGraphView::AddCurve(const rf::GraphCurve& curve, int points, int cycle, QAbstractAxis* x,
                                QAbstractAxis* y, double scale) {
    QChart* ch = chart();
    const rf::CurveStyle style = rf::CurveStyleForCode(curve.styleCode);
    auto* line = new QLineSeries;
    // The legend lays its labels out as rich text: a name is plain text, so its markup
    // characters are escaped ("<b>" and "&amp;" show as typed).
    const QString name = QString::fromStdString(curve.legend);
    line->setName(name.toHtmlEscaped());
    line->setProperty(kPlainName, name);
    line->setPen(CurvePen(curve.styleCode, cycle));
    const int m = std::min(points, static_cast<int>(curve.values.size()));
    // A hidden curve keeps its series, and so its legend entry to be clicked back, but
    // no points: it draws nothing and is not weighed for the axis range.
    const bool shown = Shown(curve);
    for (int p = 0; p < m && shown; ++p)
        if (std::isfinite(curve.values[p])) line->append(p + 1, curve.values[p] * scale);
    ch->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);

    // The marker of the style code at every point; it shares the line's legend entry.
    if (const auto shape = ScatterShape(style.marker)) {
        auto* marks = new QScatterSeries;
        marks->setMarkerShape(*shape);
        marks->setMarkerSize(7);
        marks->setColor(StyleColour(style));
        marks->setBorderColor(StyleColour(style));
        const int stride = std::max(markerStride_, 1);
        for (const QPointF& point : line->points())
            if ((qRound(point.x()) - 1) % stride == 0) marks->append(point);
        ch->addSeries(marks);
        marks->attachAxis(x);
        marks->attachAxis(y);
        for (QLegendMarker* lm : ch->legend()->markers(marks)) lm->setVisible(false);
    }
}

QList<QLineSeries*> ResultsGraphView::Curves() const {
    QList<QLineSeries*> out;
    for (QAbstractSeries* s : chart()->series())
        if (s->type() == QAbstractSeries::SeriesTypeLine) out << static_cast<QLineSeries*>(s);
    return out;
}

QStringList ResultsGraphView::Legends() const {
    QStringList out;
    for (QLineSeries* s : Curves()) out << s->property(kPlainName).toString();
    return out;
}

QString ResultsGraphView::LeftTitle() const {
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        if (a->alignment() == Qt::AlignLeft) return a->titleText();
    return {};
}

QString ResultsGraphView::RightTitle() const {
    for (QAbstractAxis* a : chart()->axes(Qt::Vertical))
        if (a->alignment() == Qt::AlignRight) return a->titleText();
    return {};
}

QString ResultsGraphView::BottomTitle() const {
    const auto axes = chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? QString() : axes.first()->titleText();
}

QList<QPair<int, QString>> ResultsGraphView::PointLabels() const {
    QList<QPair<int, QString>> out;
    const auto axes = chart()->axes(Qt::Horizontal);
    if (axes.isEmpty()) return out;
    auto* x = qobject_cast<QCategoryAxis*>(axes.first());
    if (!x) return out;
    for (const QString& label : x->categoriesLabels()) {
        QString shown = label;
        shown.remove(QChar(0x200B));
        out << qMakePair(static_cast<int>(x->endValue(label)), shown);
    }
    return out;
}

}  // namespace rfapp
