#include "results_menu.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "file_dialogs.h"
#include "numeric/checked.h"
#include "results_export.h"
#include "sensitivity_dialog.h"
#include "study/accuracy.h"

namespace rfapp {
namespace {

const QString kAllFiles = QStringLiteral("All Files (*)");

// The wait cursor while something long runs on the interface thread.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

ResultsMenu::ResultsMenu(QMenuBar* bar, rf::CaseData& c, rf::Messages& ui, FileDialogs& dialogs, QWidget* window)
    : QObject(window), c_(c), ui_(ui), dialogs_(dialogs), window_(window) {
    menu_ = bar->addMenu(QStringLiteral("Res&ults"));
    auto add = [this](ResultsCommand command, const QString& caption, auto handler) {
        QAction* a = menu_->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        actions_[static_cast<int>(command)] = a;
    };
    add(ResultsCommand::SaveGridCsv, QStringLiteral("Save Grid as &CSV..."), [this] { SaveGridCsv(); });
    add(ResultsCommand::SaveChartPng, QStringLiteral("Save Chart as &PNG..."), [this] { SaveChart(false); });
    add(ResultsCommand::SaveChartSvg, QStringLiteral("Save Chart as &SVG..."), [this] { SaveChart(true); });
    menu_->addSeparator();
    add(ResultsCommand::PrintReport, QStringLiteral("P&rint Report..."), [this] { PrintReport(); });
    add(ResultsCommand::SaveReportPdf, QStringLiteral("Save Report as P&DF..."), [this] { SaveReportPdf(); });
    menu_->addSeparator();
    add(ResultsCommand::CheckAccuracy, QStringLiteral("Check &Accuracy (H against 2H)"), [this] { CheckAccuracy(); });
    add(ResultsCommand::Sensitivity, QStringLiteral("&Sensitivity..."), [this] { ShowSensitivity(); });
    add(ResultsCommand::FitKinetics, QStringLiteral("&Fit Kinetics..."), [this] { ShowFitKinetics(); });
}

std::optional<QString> ResultsMenu::AskName(const QStringList& filters, const QString& suffix) {
    // Proposed: the last name chosen here, else the case's own name, with this suffix.
    QString proposed = lastName_;
    if (proposed.isEmpty()) proposed = QString::fromStdString(c_.CaseFilePath);
    if (!proposed.isEmpty()) {
        const QFileInfo info(proposed);
        proposed = info.dir().filePath(info.completeBaseName() + "." + suffix);
    }
    const auto chosen = dialogs_.SaveFile(window_, FileDialogRequest{filters, 0, proposed});
    if (!chosen) return std::nullopt;
    QString path = chosen->trimmed();
    if (path.isEmpty()) return std::nullopt;
    if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
    lastName_ = path;
    return path;
}

void ResultsMenu::Tell(const QString& problem) {
    if (!problem.isEmpty()) ui_.Show(problem.toStdString(), "", rf::MessageIcon::Warning);
}

void ResultsMenu::SaveGridCsv() {
    const auto path = AskName({QStringLiteral("CSV Files (*.csv *.CSV)"), kAllFiles}, QStringLiteral("csv"));
    if (path) Tell(rfapp::SaveGridCsv(c_, *path));
}

void ResultsMenu::SaveChart(bool svg) {
    const auto path = svg ? AskName({QStringLiteral("SVG Pictures (*.svg *.SVG)"), kAllFiles}, QStringLiteral("svg"))
                          : AskName({QStringLiteral("PNG Pictures (*.png *.PNG)"), kAllFiles}, QStringLiteral("png"));
    if (path) Tell(rfapp::SaveChart(c_, *path, svg ? ChartFormat::Svg : ChartFormat::Png));
}

void ResultsMenu::PrintReport() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Reactor Flowsheet report"));
    if (!dialogs_.ChoosePrinter(window_, printer)) return;  // cancelled: nothing is printed
    Tell(rfapp::PrintReport(c_, printer));
}

void ResultsMenu::SaveReportPdf() {
    const auto path = AskName({QStringLiteral("PDF Files (*.pdf *.PDF)"), kAllFiles}, QStringLiteral("pdf"));
    if (path) Tell(rfapp::SaveReportPdf(c_, *path));
}

void ResultsMenu::CheckAccuracy() {
    rf::AccuracyReport report;
    {
        BusyCursor busy;
        QTemporaryDir scratch;
        if (!scratch.isValid()) {
            Tell(QStringLiteral("No folder for the check runs: ") + scratch.errorString());
            return;
        }
        report = rf::EstimateAccuracy(c_, scratch.path().toStdString());
        rf::ClearFpFlags();
    }
    if (!accuracyWindow_) {
        accuracyWindow_ = new QDialog(window_);
        accuracyWindow_->setObjectName(QStringLiteral("accuracyWindow"));
        accuracyWindow_->setWindowTitle(QStringLiteral("Accuracy of H"));
        accuracyWindow_->setModal(false);
        auto* layout = new QVBoxLayout(accuracyWindow_);
        accuracyText_ = new QPlainTextEdit(accuracyWindow_);
        accuracyText_->setReadOnly(true);
        accuracyText_->setLineWrapMode(QPlainTextEdit::NoWrap);
        accuracyText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        layout->addWidget(accuracyText_);
        accuracyWindow_->resize(760, 420);
    }
    accuracyText_->setPlainText(QString::fromStdString(rf::AccuracyReportText(report)));
    accuracyWindow_->show();
    accuracyWindow_->raise();
}

void ResultsMenu::ShowSensitivity() {
    if (!sensitivityWindow_) sensitivityWindow_ = new SensitivityDialog(c_, window_);
    sensitivityWindow_->show();
    sensitivityWindow_->raise();
}

void ResultsMenu::ShowFitKinetics() {
    if (!fitWindow_) fitWindow_ = new FitDialog(c_, dialogs_, window_);
    fitWindow_->show();
    fitWindow_->raise();
}

QString ResultsMenu::AccuracyText() const { return accuracyText_ ? accuracyText_->toPlainText() : QString(); }

}  // namespace rfapp
