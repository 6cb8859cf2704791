// Results > Fit Kinetics...: the measured-data file chosen through the file dialogs, the fit
// run off the window's thread, its report and plots, and "Apply to Case" as the only step
// that changes the case.

#include <cmath>

#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QScatterSeries>
#include <QtTest>

#include "app_test_support.h"
#include "casefile/case_file.h"
#include "fit_dialog.h"
#include "results_menu.h"
#include "study/fit.h"

using rfapp::ResultsCommand;

namespace {

const QString kCase = QStringLiteral(RF_EXAMPLES_DIR "/fit/n2o5_batch.REC");
const QString kData = QStringLiteral(RF_EXAMPLES_DIR "/fit/n2o5_measured.csv");

rfapp::FitDialog* OpenFitWindow(rftest::AppUnderTest& app) {
    if (!app.window->OpenCaseFile(kCase)) return nullptr;
    app.window->resultsMenu()->Action(ResultsCommand::FitKinetics)->trigger();
    return app.window->resultsMenu()->FitWindow();
}

// Waits for the fit's thread (five minutes at most); the window's events go on meanwhile.
bool FitEnds(rfapp::FitDialog* w) {
    QElapsedTimer waited;
    waited.start();
    while (w->Fitting() && waited.elapsed() < 300000) QTest::qWait(20);
    return !w->Fitting();
}

// The activation energy of the straight line through ln k against 1 / T of the measured
// points, k = -ln(1 - X) / t for an isothermal first-order batch (BTU/lbmol, T in R).
double ArrheniusLineE() {
    const double tF[] = {32, 68, 104, 140, 176}, t[] = {15000, 600, 40, 6, 0.5},
                 x[] = {0.50752, 0.45773, 0.46033, 0.47313, 0.47376};
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double u = 1 / (tF[i] + 460), v = std::log(-std::log(1 - x[i]) / t[i]);
        sx += u;
        sy += v;
        sxx += u * u;
        sxy += u * v;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return -slope * 1.987;
}

}  // namespace

class FitDialogTest : public QObject {
    Q_OBJECT
private slots:
    void exampleFitFindsTheArrheniusEnergyAndOnlyApplyChangesTheCase();
    void badDataOrParametersShowTheEnginesText();
};

void FitDialogTest::exampleFitFindsTheArrheniusEnergyAndOnlyApplyChangesTheCase() {
    rftest::AppUnderTest app;
    rfapp::FitDialog* w = OpenFitWindow(app);
    QVERIFY(w && w->isVisible());
    const std::string caseBefore = rf::CaseFileText(app.c());
    QVERIFY(!app.window->HasUnsavedEdits());

    app.dialogs.answers.push_back(kData);
    w->ChooseDataFile();
    QCOMPARE(w->DataPath(), kData);
    QVERIFY(!app.dialogs.calls.back().save);
    w->SetParameterTexts({"RK0(1)", "", " ERK(1) "});
    w->StartFit();
    QCOMPARE(w->Status(), QStringLiteral("Fitting..."));
    QVERIFY(!w->FitButton()->isEnabled());
    QVERIFY(FitEnds(w));

    const rf::FitResult& r = w->Result();
    QVERIFY2(r.ok, qPrintable(w->Status()));
    QCOMPARE(r.names, (std::vector<std::string>{"RK0(1)", "ERK(1)"}));
    // The report's E (43,201 BTU/lbmol) and, independently, the Arrhenius line through the
    // same points (weighted in ln k rather than X, so within a standard error of it).
    const double e = r.value[1];
    QVERIFY2(std::fabs(e - 43201.3) < 0.005 * 43201.3, qPrintable(QString::number(e)));
    QVERIFY2(std::fabs(e - ArrheniusLineE()) < r.stdError[1],
             qPrintable(QStringLiteral("%1 against %2").arg(e).arg(ArrheniusLineE())));
    QCOMPARE(w->ReportText(), QString::fromStdString(rf::FitReportText(r)));
    // Both plots hold one marker per measured point.
    for (QChartView* v : {w->ParityView(), w->ResidualView()}) {
        int markers = -1;
        for (QAbstractSeries* s : v->chart()->series())
            if (auto* scatter = qobject_cast<QScatterSeries*>(s)) markers = scatter->count();
        QCOMPARE(markers, 5);
    }

    // Nothing so far has touched the case.
    QCOMPARE(rf::CaseFileText(app.c()), caseBefore);
    QVERIFY(!app.window->HasUnsavedEdits());

    app.dialogs.answers.push_back(app.Path("plots/any.png"));
    QDir().mkpath(app.Path("plots"));
    w->SavePlots();
    for (const char* name : {"parity.png", "residuals.png"}) {
        const QImage image(app.Path(QStringLiteral("plots/") + name));
        QVERIFY2(!image.isNull() && image.width() > 100, name);
    }
    QCOMPARE(rf::CaseFileText(app.c()), caseBefore);

    QVERIFY(w->ApplyButton()->isEnabled());
    QTest::mouseClick(w->ApplyButton(), Qt::LeftButton);
    QVERIFY(app.messages.entries.empty());
    QVERIFY(app.window->HasUnsavedEdits());
    QCOMPARE(app.c().ERK(1), static_cast<float>(e));
    QVERIFY(std::fabs(app.c().RK0(1) / r.value[0] - 1) < 1e-6);
}

void FitDialogTest::badDataOrParametersShowTheEnginesText() {
    const struct {
        const char* what;
        QByteArray csv;
        QStringList params;
        std::string expected;  // the engine's text, filled in below where it needs the case
    } cases[] = {
        {"a column the case's results lack", "Inlet_temp,ReactionTime,\"Q, X\"\n32,15000,0.5\n68,600,0.45\n",
         {"RK0(1)", "ERK(1)"}, ""},
        {"a cell that is no number", "Inlet_temp,ReactionTime,\"A, X\"\n32,15000,abc\n68,600,0.45\n",
         {"RK0(1)"}, ""},
        {"a field that does not exist", "Inlet_temp,ReactionTime,\"A, X\"\n32,15000,0.5\n68,600,0.45\n",
         {"RK0(1)", "NO_SUCH_FIELD"}, rf::ParseFitParameter("NO_SUCH_FIELD").error},
    };
    for (const auto& k : cases) {
        rftest::AppUnderTest app;
        rfapp::FitDialog* w = OpenFitWindow(app);
        QVERIFY(w);
        const std::string caseBefore = rf::CaseFileText(app.c());
        const QString path = app.Path("measured.csv");
        rftest::WriteAll(path, k.csv);
        std::string expected = k.expected;
        if (expected.empty()) {
            rf::FitData data;
            expected = rf::ParseFitData(k.csv.toStdString(), data);
            if (expected.empty()) expected = rf::CheckFitData(app.c(), data);
        }
        QVERIFY2(!expected.empty(), k.what);
        w->SetDataPath(path);
        w->SetParameterTexts(k.params);
        w->StartFit();
        QVERIFY(FitEnds(w));
        QVERIFY2(w->Status().contains(QString::fromStdString(expected)), qPrintable(w->Status()));
        QVERIFY2(!w->ApplyButton()->isEnabled(), k.what);
        QVERIFY(w->FitButton()->isEnabled());
        QCOMPARE(rf::CaseFileText(app.c()), caseBefore);
        QVERIFY(!app.window->HasUnsavedEdits());
    }
}

QTEST_MAIN(FitDialogTest)
#include "fit_dialog_test.moc"
