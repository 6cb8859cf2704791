// The last run's results out of the program: the grid as CSV, the chart as PNG and SVG, the
// one-page report printed to a PDF, and the accuracy check, all from the Results menu and
// File > Print.  The files are checked for content against the results file itself; the
// case and the views stay as they were.

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <functional>

#include <QDir>
#include <QImage>
#include <QXmlStreamReader>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QtTest>

#include "app_test_support.h"
#include "case_menus.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "results_export.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "results_menu.h"
#include "sensitivity_dialog.h"

using rfapp::ResultsCommand;

namespace {

// Liquid plug flow, A -> B first order, 20 steps.
rf::CaseData Tube() {
    rf::CaseData c;
    rf::SetStartupValues(c);
    rf::NewCase(c);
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
    c.ComponentName(1) = "ethanol";
    c.ComponentName(2) = "acetaldehyde";
    c.Inlet_temp = 88.5f;
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 20;
    return c;
}

// Opens the tube as TUBE.REC and runs it.
void OpenAndRun(rftest::AppUnderTest& app) {
    const QString path = app.Path("TUBE.REC");
    rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(Tube())));
    QVERIFY(app.window->OpenCaseFile(path));
    app.Click(rfapp::ToolCommand::Run);
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.c().ResultRows, 21);
}

// The numbers of the results file, record by record (X, T, P, then value and conversion
// of each species), read here without the program's reader.
QList<QList<double>> Records(const QString& path, int species) {
    QString text = QString::fromLatin1(rftest::ReadAll(path));
    text.replace(QLatin1Char('\r'), QLatin1Char(','));
    text.replace(QLatin1Char('\n'), QLatin1Char(','));
    QList<double> numbers;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) numbers << item.toDouble();
    QList<QList<double>> records;
    const int width = 3 + 2 * species;
    for (int at = 0; at + width <= numbers.size(); at += width) records << numbers.mid(at, width);
    return records;
}

QString Seven(double v) { return QString::asprintf("%.7G", v); }

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// Collapses runs of blanks, so that texts laid out in columns can be searched.
QString Squeezed(QString s) { return s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")); }

}  // namespace

class ResultsExportTest : public QObject {
    Q_OBJECT
private slots:
    void resultsMenuOffersEveryCommand();
    void gridCsvHoldsTheRecordsOfTheResultsFile();
    void chartPngShowsTheCurves();
    void chartSvgCarriesTitlesAndLegends();
    void reportPdfIsOnePageWithTheCaseAndItsOutlet();
    void printingGoesThroughThePrintDialog();
    void withoutResultsNothingIsWritten();
    void accuracyCheckShowsTheTableAndLeavesTheCase();
    void sensitivityWindowSortsByMagnitudeAndLeavesTheCase();
    void exportsLeaveTheCaseAndTheViews();
    void writersOnAFullDiskKeepThePreviousFile();
    void namesArePlainTextInTheChart();
};

void ResultsExportTest::resultsMenuOffersEveryCommand() {
    rftest::AppUnderTest app;
    rfapp::ResultsMenu* m = app.window->resultsMenu();
    QVERIFY(m);
    QCOMPARE(m->Menu()->title(), QStringLiteral("Res&ults"));
    QStringList captions;
    for (QAction* a : m->Menu()->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"Save Grid as &CSV...", "Save Chart as &PNG...", "Save Chart as &SVG...", "-",
                                    "P&rint Report...", "Save Report as P&DF...", "-",
                                    "Check &Accuracy (H against 2H)", "&Sensitivity...", "&Fit Kinetics..."}));
}

void ResultsExportTest::gridCsvHoldsTheRecordsOfTheResultsFile() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    app.dialogs.answers.push_back(app.Path("tube grid"));  // no extension: .csv is added
    app.window->resultsMenu()->Action(ResultsCommand::SaveGridCsv)->trigger();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.dialogs.calls.size(), size_t(1));
    QCOMPARE(app.dialogs.calls[0].request.filters.first(), QStringLiteral("CSV Files (*.csv *.CSV)"));
    QCOMPARE(app.dialogs.calls[0].request.proposedName, app.Path("TUBE.csv"));

    const QByteArray csv = rftest::ReadAll(app.Path("tube grid.csv"));
    const QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines.size(), 23);  // heading, 21 records, nothing after the last CRLF
    QVERIFY(lines.last().isEmpty());
    for (int k = 0; k < 22; ++k) QVERIFY2(lines[k].endsWith('\r'), qPrintable(QString::number(k)));
    QCOMPARE(lines[0],
             QByteArray("\"Length, Ft\",\"T, F\",\"P, Psi\",\"ethanol,Lbmol/Ft^3\",\"acetaldehyde,Lbmol/Ft^3\","
                        "\"ethanol, X\",\"acetaldehyde, X\"\r"));  // the typed names
    const QList<QList<double>> records = Records(app.Path("PFR_LIQ"), 2);
    QCOMPARE(records.size(), 21);
    for (int r = 0; r < 21; ++r) {
        const QList<double>& x = records[r];
        // The grid puts the values first, then the conversions.
        const QStringList expected{Seven(x[0]), Seven(x[1]), Seven(x[2]), Seven(x[3]),
                                   Seven(x[5]), Seven(x[4]), Seven(x[6])};
        QCOMPARE(QString::fromLatin1(lines[r + 1]).trimmed().split(QLatin1Char(',')), expected);
    }
}

void ResultsExportTest::chartPngShowsTheCurves() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    app.dialogs.answers.push_back(app.Path("chart.png"));
    app.window->resultsMenu()->Action(ResultsCommand::SaveChartPng)->trigger();
    QVERIFY(app.messages.entries.empty());
    QImage image(app.Path("chart.png"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), rfapp::kChartExportSize);
    // Both curves are drawn in their own colours.
    const QList<QLineSeries*> curves = app.window->caseWindow()->Graph()->Curves();
    QCOMPARE(curves.size(), 2);
    for (QLineSeries* curve : curves) {
        const QColor colour = curve->pen().color();
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor px = image.pixelColor(x, y);
                if (std::abs(px.red() - colour.red()) < 24 && std::abs(px.green() - colour.green()) < 24 &&
                    std::abs(px.blue() - colour.blue()) < 24)
                    ++inked;
            }
        QVERIFY2(inked > 100, qPrintable(curve->name() + ": " + QString::number(inked)));
    }
}

void ResultsExportTest::chartSvgCarriesTitlesAndLegends() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    app.dialogs.answers.push_back(app.Path("chart"));
    app.window->resultsMenu()->Action(ResultsCommand::SaveChartSvg)->trigger();
    QVERIFY(app.messages.entries.empty());
    QVERIFY(!QFile::exists(app.Path("chart.svg.part")));
    QSvgRenderer svg(app.Path("chart.svg"));
    QVERIFY(svg.isValid());
    const QString text = QString::fromUtf8(rftest::ReadAll(app.Path("chart.svg")));
    for (const char* expected : {"Concentration, lbmol/ft3", "Length, Ft", "ethanol", "acetaldehyde"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

void ResultsExportTest::reportPdfIsOnePageWithTheCaseAndItsOutlet() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
    rftest::AppUnderTest app;
    OpenAndRun(app);
    app.dialogs.answers.push_back(app.Path("report.pdf"));
    app.window->menus()->FileAction(rfapp::FileCommand::PrintToFile)->trigger();
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(app.dialogs.calls.back().request.filters.first(), QStringLiteral("PDF Files (*.pdf *.PDF)"));
    QCOMPARE(PdfPages(app.Path("report.pdf")), 1);

    const QString text = Squeezed(PdfText(app.Path("report.pdf")));
    const QList<QList<double>> records = Records(app.Path("PFR_LIQ"), 2);
    const QList<double>& outlet = records.last();
    const QStringList expected{
        "Reactor Flowsheet: TUBE.REC",
        "Liquid Homogeneous, Plug Flow (PFR_LIQ)",
        "Key inputs",
        "Inlet temperature: 88.5 F",
        "Reactor length: 10 ft",
        "Feed A (ethanol): 1 lbmol/ft3",
        "Reaction 1: k0 (1/min), E: 0.5, 0 BTU/lbmol",
        "Concentration, lbmol/ft3",  // the chart
        "Outlet",
        "ethanol, X: " + Seven(outlet[4]),
        "acetaldehyde,Lbmol/Ft^3: " + Seven(outlet[5]),
    };
    for (const QString& e : expected) QVERIFY2(text.contains(e), qPrintable(e + "\n---\n" + text));
}

void ResultsExportTest::printingGoesThroughThePrintDialog() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    // The print dialog is cancelled: nothing is printed and nothing is said.
    app.window->menus()->FileAction(rfapp::FileCommand::PrintToPrinter)->trigger();
    QCOMPARE(app.dialogs.printSetups, 1);
    QVERIFY(app.messages.entries.empty());
    // The printer a dialog chose gets the report, here a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(app.Path("printed.pdf"));
    QCOMPARE(rfapp::PrintReport(app.c(), printer), QString());
    QVERIFY(QFileInfo(app.Path("printed.pdf")).size() > 1000);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QVERIFY(Squeezed(PdfText(app.Path("printed.pdf"))).contains("Reactor Flowsheet: TUBE.REC"));
}

void ResultsExportTest::withoutResultsNothingIsWritten() {
    rftest::AppUnderTest app;  // nothing has run
    const struct {
        ResultsCommand command;
        const char* name;
    } cases[] = {{ResultsCommand::SaveGridCsv, "g.csv"}, {ResultsCommand::SaveChartPng, "c.png"},
                 {ResultsCommand::SaveChartSvg, "c.svg"}};
    for (const auto& k : cases) {
        app.messages.entries.clear();
        app.dialogs.answers.push_back(app.Path(k.name));
        app.window->resultsMenu()->Action(k.command)->trigger();
        QCOMPARE(app.messages.entries.size(), size_t(1));
        QVERIFY(!QFile::exists(app.Path(k.name)));
    }
    // A cancelled dialog writes nothing and says nothing.
    app.messages.entries.clear();
    app.window->resultsMenu()->Action(ResultsCommand::SaveReportPdf)->trigger();
    QVERIFY(app.messages.entries.empty());
    // A folder that cannot be written is reported.
    OpenAndRun(app);
    app.dialogs.answers.push_back(app.Path("no-such-folder/g.csv"));
    app.window->resultsMenu()->Action(ResultsCommand::SaveGridCsv)->trigger();
    QCOMPARE(app.messages.entries.size(), size_t(1));
    QVERIFY(QString::fromStdString(app.messages.entries[0].text).startsWith("Cannot write"));
}

void ResultsExportTest::accuracyCheckShowsTheTableAndLeavesTheCase() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    const std::string caseBefore = rf::CaseFileText(app.c());
    const QByteArray resultsBefore = rftest::ReadAll(app.Path("PFR_LIQ"));
    app.window->resultsMenu()->Action(ResultsCommand::CheckAccuracy)->trigger();
    QVERIFY(app.messages.entries.empty());
    QDialog* w = app.window->resultsMenu()->AccuracyWindow();
    QVERIFY(w && w->isVisible());
    const QString text = app.window->resultsMenu()->AccuracyText();
    QVERIFY2(text.startsWith("Accuracy of the outlet of PFR_LIQ: H = 20 against H = 40\n"), qPrintable(text));
    QVERIFY(text.contains("A,Lbmol/Ft^3"));
    QCOMPARE(rf::CaseFileText(app.c()), caseBefore);
    QCOMPARE(app.c().H, 20.0f);
    QCOMPARE(rftest::ReadAll(app.Path("PFR_LIQ")), resultsBefore);
}

// The tube is isothermal first order, marched in H = 20 Euler steps: C = C0 (1 - k tau / H)^H,
// so d ln C / d ln k = -k tau / (1 - k tau / H) and d ln C / d ln L the same.
void ResultsExportTest::sensitivityWindowSortsByMagnitudeAndLeavesTheCase() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    const std::string caseBefore = rf::CaseFileText(app.c());
    app.window->resultsMenu()->Action(ResultsCommand::Sensitivity)->trigger();
    rfapp::SensitivityDialog* w = app.window->resultsMenu()->SensitivityWindow();
    QVERIFY(w && w->isVisible());
    w->SetParameterNames({"RK0(1)", "", "ERK(1)", " REactor_LENG "});
    w->Compute();
    QVERIFY(app.messages.entries.empty());
    QTableWidget* t = w->Table();
    QVERIFY2(t->rowCount() > 0, qPrintable(w->Status()));
    const double kTau = 0.5 * 10 * 3.14 / 4 / (10 / 7.481), march = kTau / (1 - kTau / 20);
    double last = 1e300;
    bool blanks = false;
    int checked = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString parameter = t->item(r, 0)->text(), quantity = t->item(r, 1)->text();
        const QString coefficient = t->item(r, 2)->text();
        if (coefficient.isEmpty()) {
            blanks = true;
            if (parameter == "ERK(1)") QCOMPARE(t->item(r, 6)->text(), QStringLiteral("the parameter is 0: no log derivative"));
            continue;
        }
        QVERIFY2(!blanks, "a coefficient after the rows without one");
        QVERIFY(std::fabs(coefficient.toDouble()) <= last);
        last = std::fabs(coefficient.toDouble());
        if (quantity == QStringLiteral("A,Lbmol/Ft^3")) {
            QVERIFY2(std::fabs(coefficient.toDouble() + march) < 2e-3 * march, qPrintable(coefficient));
            ++checked;
        }
    }
    QVERIFY(blanks);
    QCOMPARE(checked, 2);  // RK0(1) and REactor_LENG
    QCOMPARE(rf::CaseFileText(app.c()), caseBefore);

    w->SetParameterNames({"Nope"});
    w->Compute();
    QCOMPARE(t->rowCount(), 0);
    QVERIFY2(w->Status().contains("Nope"), qPrintable(w->Status()));
}

void ResultsExportTest::exportsLeaveTheCaseAndTheViews() {
    rftest::AppUnderTest app;
    OpenAndRun(app);
    app.window->caseWindow()->ChooseView(1);  // the grid
    const std::string caseBefore = rf::CaseFileText(app.c());
    const std::int16_t rowsBefore = app.c().GridRowCount, plotBefore = app.c().PlotVariable;
    const QString cellBefore = app.window->caseWindow()->Grid()->CellText(21, 3);
    for (ResultsCommand k : {ResultsCommand::SaveGridCsv, ResultsCommand::SaveChartPng, ResultsCommand::SaveChartSvg,
                             ResultsCommand::SaveReportPdf}) {
        app.dialogs.answers.push_back(app.Path("out" + QString::number(int(k))));
        app.window->resultsMenu()->Action(k)->trigger();
    }
    QVERIFY(app.messages.entries.empty());
    QCOMPARE(rf::CaseFileText(app.c()), caseBefore);
    QCOMPARE(app.c().GridRowCount, rowsBefore);
    QCOMPARE(app.c().PlotVariable, plotBefore);
    QVERIFY(app.window->caseWindow()->Grid()->isVisible());
    QCOMPARE(app.window->caseWindow()->Grid()->CellText(21, 3), cellBefore);
}


void ResultsExportTest::writersOnAFullDiskKeepThePreviousFile() {
    // A file-size limit of 512 bytes makes every write past it fail as a full disk does
    // (the signal it would raise is ignored).  Each writer says so with the path and the
    // reason, and the previous file stays as it was, with nothing left beside it.
    rftest::AppUnderTest app;
    OpenAndRun(app);
    const QByteArray previous("the previous file\n");
    QDir().mkpath(app.Path("exports"));
    const struct {
        const char* what;
        std::function<void()> trigger;
        const char* name;
    } cases[] = {
        {"grid CSV", [&] { app.window->resultsMenu()->Action(ResultsCommand::SaveGridCsv)->trigger(); }, "g.csv"},
        {"chart PNG", [&] { app.window->resultsMenu()->Action(ResultsCommand::SaveChartPng)->trigger(); }, "c.png"},
        {"chart SVG", [&] { app.window->resultsMenu()->Action(ResultsCommand::SaveChartSvg)->trigger(); }, "c.svg"},
        {"report PDF", [&] { app.window->resultsMenu()->Action(ResultsCommand::SaveReportPdf)->trigger(); }, "r.pdf"},
        {"GAMS export", [&] { app.window->menus()->FileAction(rfapp::FileCommand::ExportGams)->trigger(); }, "m.TXT"},
    };
    for (const auto& k : cases) {
        const QString path = app.Path(QStringLiteral("exports/") + k.name);
        rftest::WriteAll(path, previous);
        app.messages.entries.clear();
        app.dialogs.answers.push_back(path);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 512;
        ::setrlimit(RLIMIT_FSIZE, &small);
        k.trigger();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY2(app.messages.entries.size() == 1, k.what);
        const QString said = QString::fromStdString(app.messages.entries[0].text);
        QVERIFY2(said.contains(path) && said.contains(QLatin1String("the file is too large for the disk")),
                 qPrintable(QString::fromLatin1(k.what) + ": " + said));
        QCOMPARE(rftest::ReadAll(path), previous);
    }
    QCOMPARE(QDir(app.Path("exports")).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

void ResultsExportTest::namesArePlainTextInTheChart() {
    // A name with markup or a control byte in it: the legend shows it as typed, and the SVG
    // stays well-formed XML with the name in it (the control byte as its visible symbol).
    rftest::AppUnderTest app;
    rf::CaseData c = Tube();
    c.ComponentName(1) = "</text><script>x&amp;y";
    c.ComponentName(2) = "tab\x01" "ctl";
    const QString path = app.Path("MARKUP.REC");
    rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(c)));
    QVERIFY(app.window->OpenCaseFile(path));
    app.Click(rfapp::ToolCommand::Run);
    QVERIFY(app.messages.entries.empty());
    app.dialogs.answers.push_back(app.Path("markup.svg"));
    app.window->resultsMenu()->Action(ResultsCommand::SaveChartSvg)->trigger();
    QVERIFY(app.messages.entries.empty());
    QXmlStreamReader xml(rftest::ReadAll(app.Path("markup.svg")));
    // The painter may split a name into runs of its own where a glyph comes from a fallback
    // font (the control picture): runs are joined, the layout whitespace between them left out.
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters() && !xml.isWhitespace()) text += xml.text();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(text.contains(QStringLiteral("</text><script>x&amp;y")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("tab") + QChar(0x2401) + QStringLiteral("ctl")), qPrintable(text));
    QVERIFY(QSvgRenderer(app.Path("markup.svg")).isValid());
}

QTEST_MAIN(ResultsExportTest)
#include "results_export_test.moc"
