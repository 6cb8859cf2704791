#pragma once
// The "Res&ults" menu of the case window: the last run's grid as a CSV file, its chart as a
// PNG or SVG picture, the one-page report printed or saved as a PDF, and the accuracy check
// of H (the case run again with twice the steps, shown in a window of its own) and the
// sensitivity coefficients of the outlet (a window of their own), and the fitting of kinetics
// to measured data (a window of its own).  Nothing here changes the case or the results
// views, but the fit's "Apply to Case", which stores the fitted values in the case.

#include <QDialog>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

#include "case/case_data.h"
#include "case/messages.h"
#include "fit_dialog.h"
#include "sensitivity_dialog.h"

class QAction;
class QMenu;
class QMenuBar;

namespace rfapp {

class FileDialogs;
struct FileDialogRequest;

enum class ResultsCommand { SaveGridCsv, SaveChartPng, SaveChartSvg, PrintReport, SaveReportPdf, CheckAccuracy, Sensitivity, FitKinetics };
inline constexpr int kResultsCommandCount = 8;

class ResultsMenu : public QObject {
    Q_OBJECT
public:
    ResultsMenu(QMenuBar* bar, rf::CaseData& c, rf::Messages& ui, FileDialogs& dialogs, QWidget* window);

    QMenu* Menu() const { return menu_; }
    QAction* Action(ResultsCommand command) const { return actions_[static_cast<int>(command)]; }

    // The commands; File > Print reaches the two report commands too.
    void SaveGridCsv();
    void SaveChart(bool svg);
    void PrintReport();
    void SaveReportPdf();
    void CheckAccuracy();
    void ShowSensitivity();
    void ShowFitKinetics();

    // The accuracy window and its text (null until the first check).
    QDialog* AccuracyWindow() const { return accuracyWindow_; }
    QString AccuracyText() const;
    // The sensitivity window (null until first shown).
    SensitivityDialog* SensitivityWindow() const { return sensitivityWindow_; }
    // The kinetics-fitting window (null until first shown).
    FitDialog* FitWindow() const { return fitWindow_; }

private:
    // Asks for a file name; a name without an extension gets `suffix`.  nullopt: cancelled.
    std::optional<QString> AskName(const QStringList& filters, const QString& suffix);
    void Tell(const QString& problem);

    rf::CaseData& c_;
    rf::Messages& ui_;
    FileDialogs& dialogs_;
    QWidget* window_;
    QMenu* menu_;
    std::array<QAction*, kResultsCommandCount> actions_{};
    QString lastName_;  // the last name chosen in these dialogs
    QPointer<QDialog> accuracyWindow_;
    QPointer<QPlainTextEdit> accuracyText_;
    QPointer<SensitivityDialog> sensitivityWindow_;
    QPointer<FitDialog> fitWindow_;
};

}  // namespace rfapp
