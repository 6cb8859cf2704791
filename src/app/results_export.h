#pragma once
// The last run's results out of the program: the grid as a CSV file, the chart as a PNG or
// SVG picture, and a one-page report (the case, its reaction class and reactor type, the
// key inputs, the chart and the outlet values) for a printer or a PDF file.  Each works on
// a copy of the case, so the views and the case stay exactly as they are.  Each returns an
// empty text when it succeeded, else what to tell the person.

#include <QSize>
#include <QString>

#include "case/case_data.h"

class QPainter;
class QPrinter;

namespace rfapp {

enum class ChartFormat { Png, Svg };

inline constexpr QSize kChartExportSize{1200, 800};  // pixels (PNG) or SVG user units

QString SaveGridCsv(const rf::CaseData& c, const QString& path);

// The chart of the case's PlotVariable, as the graph view draws it.
QString SaveChart(const rf::CaseData& c, const QString& path, ChartFormat format, QSize size = kChartExportSize);

// Prints the report on one page of `printer`, which the caller has set up.
QString PrintReport(const rf::CaseData& c, QPrinter& printer);

// The report as a PDF file.
QString SaveReportPdf(const rf::CaseData& c, const QString& path);

}  // namespace rfapp
