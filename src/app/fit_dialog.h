#pragma once
// Results > Fit Kinetics...: the measured-data CSV file, the case fields to fit (one a line,
// each with optional bounds, "ERK(1)=5000:30000"), a Fit button, then the report, the parity
// plot (fitted against measured, with the diagonal) and the residual plot.  The fit runs on
// a copy of the case on a thread of its own, so the window stays responsive; nothing
// changes the case until "Apply to Case" stores the fitted values in it (an edit like any
// other: the case then has unsaved changes).

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "case/case_data.h"
#include "study/fit.h"

class QChartView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QThread;
class QTemporaryDir;

namespace rfapp {

class FileDialogs;

class FitDialog : public QDialog {
public:
    FitDialog(rf::CaseData& c, FileDialogs& dialogs, QWidget* parent);
    ~FitDialog() override;

    QString DataPath() const;
    void SetDataPath(const QString& path);
    // The parameters as typed, one a line; blank lines are skipped.
    QStringList ParameterTexts() const;
    void SetParameterTexts(const QStringList& texts);

    // Asks for the data file through the file dialogs.
    void ChooseDataFile();
    // Checks the data and the parameters and starts the fit; a problem is shown at once.
    void StartFit();
    bool Fitting() const { return worker_ != nullptr; }
    // Stores the fitted values in the case.
    void ApplyToCase();
    // Asks for a file name and writes parity.png and residuals.png in its folder.
    void SavePlots();

    QString Status() const;
    QString ReportText() const;
    // The last finished fit (ok false before any).
    const rf::FitResult& Result() const { return result_; }
    QPushButton* FitButton() const { return fit_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* SavePlotsButton() const { return savePlots_; }
    QChartView* ParityView() const { return parity_; }
    QChartView* ResidualView() const { return residuals_; }

    // Writes both plots into `folder`; returns a message, empty on success.
    QString WritePlots(const QString& folder);

private:
    void Finished();
    void ShowResult();
    void ShowProblem(const QString& text);

    rf::CaseData& c_;
    FileDialogs& dialogs_;
    QLineEdit* dataPath_;
    QPlainTextEdit* params_;
    QPushButton* browse_;
    QPushButton* fit_;
    QPushButton* apply_;
    QPushButton* savePlots_;
    QLabel* status_;
    QPlainTextEdit* report_;
    QChartView* parity_;
    QChartView* residuals_;

    // The fit in progress: its thread, its folder for the runs and what it fills in.
    struct Job;
    QThread* worker_ = nullptr;
    std::shared_ptr<Job> job_;
    rf::FitResult result_;
    std::vector<rf::FitParameter> resultParams_;  // the parameters result_ was fitted for
    QString lastPlotName_;
};

}  // namespace rfapp
