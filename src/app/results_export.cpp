#include "results_export.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <memory>

#include "case/replace_file.h"
#include "numeric/checked.h"
#include "numeric/run_error.h"
#include "results/results_csv.h"
#include "results/results_view.h"
#include "results_graph_view.h"
#include "study/case_report.h"

namespace rfapp {
namespace {

// The views update the case they read (tag, grid rows, last record); exports read a copy.
std::unique_ptr<rf::CaseData> CopyOf(const rf::CaseData& c) { return std::make_unique<rf::CaseData>(c); }

QString CannotWrite(const QString& path, const QString& why = {}) {
    return QStringLiteral("Cannot write \"%1\"%2.").arg(path, why.isEmpty() ? QString() : ": " + why);
}

// Puts the bytes in place through the engine's safe replace (a temporary file beside the
// target, synced and renamed over it): a failure leaves the previous file as it was and
// says why.
QString ReplaceWith(const QString& path, const QByteArray& bytes) {
    try {
        rf::ReplaceFileText(path.toStdString(), bytes.toStdString());
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        const std::string& detail = e.detail();  // "cannot write '<path>': <reason>"
        const auto at = detail.find("': ");
        return CannotWrite(path, at == std::string::npos ? QString::fromStdString(detail)
                                                         : QString::fromStdString(detail.substr(at + 3)));
    }
    return {};
}

// XML 1.0 allows no control characters but tab, line feed and carriage return, and the
// generator writes a name's text as it stands: a control byte typed into a component name
// would make the picture unreadable.  Each becomes its visible stand-in, the control picture
// U+2400 + code ("\x01" shows as the symbol for SOH).
QByteArray SvgWithoutControlBytes(const QByteArray& svg) {
    QByteArray out;
    out.reserve(svg.size());
    for (const char ch : svg) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            out.append(QStringLiteral("&#x%1;").arg(0x2400 + u, 4, 16, QLatin1Char('0')).toLatin1());
        else
            out.append(ch);
    }
    return out;
}

// A graph view of its own, drawn off screen at the given size.
class OffscreenChart {
public:
    OffscreenChart(const rf::GraphData& g, QSize size) {
        view_.setAttribute(Qt::WA_DontShowOnScreen);
        view_.setFrameShape(QFrame::NoFrame);
        view_.resize(size);
        view_.Show(g);
        // A shadow is an effect, which a printer or an SVG file would get as a picture of
        // the whole chart; without it every line and letter stays a line and a letter.
        view_.chart()->setDropShadowEnabled(false);
        view_.show();  // lays the chart out; never on screen
    }
    ~OffscreenChart() { view_.close(); }
    void Render(QPainter& p, const QRectF& target) {
        view_.render(&p, target, view_.viewport()->rect(), Qt::IgnoreAspectRatio);
    }

private:
    ResultsGraphView view_;
};

// The chart's data, or the reason there is none.
rf::GraphData ChartData(const rf::CaseData& c) {
    auto copy = CopyOf(c);
    rf::GraphData g = rf::BuildResultsGraph(*copy);
    rf::ClearFpFlags();
    return g;
}

QString NoChart(const rf::GraphData& g) {
    if (!g.message.empty()) return QString::fromStdString(g.message);
    return QStringLiteral("There is no chart to save: run the case first.");
}

// ---- the report page ------------------------------------------------------------------

struct PageWriter {
    QPainter& p;
    QRectF page;
    double y;

    double LineHeight(const QFont& f) const { return QFontMetricsF(f, p.device()).height(); }
    void Text(const QString& s, const QFont& f, double indent = 0) {
        p.setFont(f);
        const double h = LineHeight(f);
        p.drawText(QRectF(page.left() + indent, y, page.width() - indent, h), Qt::AlignLeft | Qt::AlignVCenter, s);
        y += h;
    }
    // label: value pairs in `columns` columns.
    void Pairs(const std::vector<rf::ReportLine>& lines, const QFont& f, int columns) {
        p.setFont(f);
        const double h = LineHeight(f);
        const double colWidth = page.width() / columns;
        const int rows = (static_cast<int>(lines.size()) + columns - 1) / columns;
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
            const int col = k / rows, row = k % rows;
            const QRectF cell(page.left() + col * colWidth, y + row * h, colWidth - h, h);
            const QString text = QString::fromStdString(lines[static_cast<std::size_t>(k)].label) + ": " +
                                 QString::fromStdString(lines[static_cast<std::size_t>(k)].value);
            const QString shown = QFontMetricsF(f, p.device()).elidedText(text, Qt::ElideRight, cell.width());
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
        y += rows * h;
    }
    void Gap(double lines, const QFont& f) { y += lines * LineHeight(f); }
};

void DrawReport(const rf::CaseData& c, QPainter& p, const QRectF& page) {
    const rf::CaseReport r = rf::BuildCaseReport(c, rf::SpeciesNaming::Typed);
    rf::ClearFpFlags();
    QFont title(QStringLiteral("Sans Serif"), 16, QFont::Bold);
    QFont heading(QStringLiteral("Sans Serif"), 11, QFont::Bold);
    QFont body(QStringLiteral("Sans Serif"), 9);
    QFont small(QStringLiteral("Sans Serif"), 7);
    PageWriter w{p, page, page.top()};

    w.Text(QStringLiteral("Reactor Flowsheet: ") + QString::fromStdString(r.caseName), title);
    QString reactor = QString::fromStdString(r.reactionClass);
    if (!r.reactorType.empty()) reactor += QStringLiteral(", ") + QString::fromStdString(r.reactorType);
    if (!r.modelTag.empty()) reactor += QStringLiteral(" (") + QString::fromStdString(r.modelTag) + ")";
    w.Text(reactor, heading);
    if (!r.casePath.empty()) w.Text(QString::fromStdString(r.casePath), small);
    w.Gap(0.6, body);

    w.Text(QStringLiteral("Key inputs"), heading);
    w.Pairs(r.inputs, body, 2);
    w.Gap(0.6, body);

    // The chart takes what the outlet values leave of the page, at most half of it.
    const int outletRows = (static_cast<int>(r.outlet.size()) + 2) / 3;
    const double below = w.LineHeight(heading) * 2.2 + w.LineHeight(body) * (std::max(outletRows, 1) + 1.6) +
                         w.LineHeight(small) * 1.5;
    const double chartHeight = std::min(page.height() / 2, page.bottom() - w.y - below);
    const rf::GraphData g = ChartData(c);
    if (g.drawn && chartHeight > w.LineHeight(body) * 5) {
        const double width = std::min(page.width(), chartHeight * 1.5);
        OffscreenChart chart(g, kChartExportSize);
        chart.Render(p, QRectF(page.left(), w.y, width, width / 1.5));
        w.y += width / 1.5;
    } else {
        w.Text(NoChart(g), body);
    }
    w.Gap(0.6, body);

    w.Text(QStringLiteral("Outlet"), heading);
    if (r.outlet.empty())
        w.Text(QString::fromStdString(r.outletNote), body);
    else
        w.Pairs(r.outlet, body, 3);
    if (!r.balanceLine.empty()) w.Text(QString::fromStdString(r.balanceLine), body);

    p.setFont(small);
    p.drawText(QRectF(page.left(), page.bottom() - w.LineHeight(small), page.width(), w.LineHeight(small)),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Printed %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate)));
}

}  // namespace

QString SaveGridCsv(const rf::CaseData& c, const QString& path) {
    auto copy = CopyOf(c);
    const rf::GridData g = rf::BuildResultsGrid(*copy, rf::SpeciesNaming::Typed);
    rf::ClearFpFlags();
    if (g.recordsRead == 0)
        return g.message.empty() ? QStringLiteral("There are no results to save: run the case first.")
                                 : QString::fromStdString(g.message);
    const std::string csv = rf::ResultsGridCsv(g);
    return ReplaceWith(path, QByteArray::fromStdString(csv));
}

QString SaveChart(const rf::CaseData& c, const QString& path, ChartFormat format, QSize size) {
    const rf::GraphData g = ChartData(c);
    if (!g.drawn) return NoChart(g);
    OffscreenChart chart(g, size);
    if (format == ChartFormat::Png) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            chart.Render(p, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) return CannotWrite(path, QStringLiteral("the picture could not be encoded"));
        return ReplaceWith(path, png);
    }
    // SVG: drawn into memory first, so a failure never leaves half a picture.
    QByteArray svgBytes;
    {
        QBuffer buffer(&svgBytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Reactor Flowsheet chart"));
        svg.setDescription(QString::fromStdString(g.leftTitle + " against " + g.bottomTitle));
        QPainter p;
        if (!p.begin(&svg)) return CannotWrite(path, QStringLiteral("the picture could not be drawn"));
        chart.Render(p, QRectF(QPointF(0, 0), QSizeF(size)));
        p.end();
    }
    return ReplaceWith(path, SvgWithoutControlBytes(svgBytes));
}

QString PrintReport(const rf::CaseData& c, QPrinter& printer) {
    printer.setFullPage(false);
    QPainter p;
    if (!p.begin(&printer)) return QStringLiteral("The printer could not be started.");
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    DrawReport(c, p, QRectF(QPointF(0, 0), page.size()));
    if (!p.end()) return QStringLiteral("The report could not be printed.");
    return {};
}

QString SaveReportPdf(const rf::CaseData& c, const QString& path) {
    // The page goes to memory first and then through the safe replace.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setTitle(QStringLiteral("Reactor Flowsheet report"));
        writer.setCreator(QStringLiteral("Reactor Flowsheet"));
        QPainter p;
        if (!p.begin(&writer)) return QStringLiteral("The report could not be printed.");
        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        DrawReport(c, p, QRectF(QPointF(0, 0), page.size()));
        if (!p.end()) return QStringLiteral("The report could not be printed.");
    }
    if (pdf.isEmpty()) return CannotWrite(path, QStringLiteral("the report came out empty"));
    return ReplaceWith(path, pdf);
}

}  // namespace rfapp
