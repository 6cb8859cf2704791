#include "fit_dialog.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTemporaryDir>
#include <QThread>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "case/replace_file.h"
#include "numeric/run_error.h"
#include "file_dialogs.h"
#include "numeric/checked.h"

namespace rfapp {
namespace {

// A laboratory data file is a few hundred rows; anything near this is not one.
constexpr std::size_t kMaxDataBytes = 16u << 20;
constexpr QSize kPlotSize{900, 700};  // pixels of the saved pictures

// Proposed at first: the first reaction's rate constant and activation energy.
const QStringList kFirstParameters = {QStringLiteral("RK0(1)"), QStringLiteral("ERK(1)")};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An axis over the values with a little room at both ends (a single value gets room too).
QValueAxis* AxisOver(double lo, double hi, const QString& title) {
    if (!(hi > lo)) {
        const double pad = lo == 0 ? 1 : std::abs(lo) * 0.1;
        lo -= pad;
        hi += pad;
    } else {
        const double pad = (hi - lo) * 0.05;
        lo -= pad;
        hi += pad;
    }
    auto* axis = new QValueAxis;
    axis->setRange(lo, hi);
    axis->setTitleText(title);
    axis->applyNiceNumbers();
    return axis;
}

QChart* EmptyChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    return chart;
}

// Fitted against measured, one marker per point, and the line fitted = measured.
QChart* ParityChart(const rf::FitResult& r) {
    QChart* chart = EmptyChart(QStringLiteral("Fitted against measured"));
    if (r.points.empty()) return chart;
    auto* points = new QScatterSeries;
    points->setMarkerSize(9);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const rf::FitPoint& p : r.points) {
        points->append(p.measured, p.fitted);
        lo = std::min({lo, p.measured, p.fitted});
        hi = std::max({hi, p.measured, p.fitted});
    }
    auto* diagonal = new QLineSeries;
    diagonal->setColor(Qt::gray);
    QValueAxis* x = AxisOver(lo, hi, QStringLiteral("Measured"));
    QValueAxis* y = AxisOver(lo, hi, QStringLiteral("Fitted"));
    diagonal->append(x->min(), x->min());
    diagonal->append(x->max(), x->max());
    chart->addSeries(diagonal);
    chart->addSeries(points);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

// (fitted - measured) / sd against the measured value, with the zero line.
QChart* ResidualChart(const rf::FitResult& r) {
    QChart* chart = EmptyChart(QStringLiteral("Residual / sd against measured"));
    if (r.points.empty()) return chart;
    auto* points = new QScatterSeries;
    points->setMarkerSize(9);
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = 0, yhi = 0;
    for (const rf::FitPoint& p : r.points) {
        const double residual = (p.fitted - p.measured) / p.sd;
        points->append(p.measured, residual);
        xlo = std::min(xlo, p.measured);
        xhi = std::max(xhi, p.measured);
        ylo = std::min(ylo, residual);
        yhi = std::max(yhi, residual);
    }
    const double ybound = std::max(std::abs(ylo), std::abs(yhi));
    QValueAxis* x = AxisOver(xlo, xhi, QStringLiteral("Measured"));
    QValueAxis* y = AxisOver(-ybound, ybound, QStringLiteral("(fitted - measured) / sd"));
    auto* zero = new QLineSeries;
    zero->setColor(Qt::gray);
    zero->append(x->min(), 0);
    zero->append(x->max(), 0);
    chart->addSeries(zero);
    chart->addSeries(points);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

void ReplaceChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);  // the view owns the new chart; the old one is ours to delete
    delete old;
}

}  // namespace

// What the fit's thread works on: its own copy of the case, the data, the parameters, a
// folder for the runs, and what comes back.
struct FitDialog::Job {
    std::unique_ptr<rf::CaseData> base;
    rf::FitData data;
    std::vector<rf::FitParameter> params;
    rf::FitOptions options;
    QTemporaryDir scratch;
    std::string dataName;
    std::string problem;  // the data do not suit the case
    rf::FitResult result;
};

FitDialog::FitDialog(rf::CaseData& c, FileDialogs& dialogs, QWidget* parent)
    : QDialog(parent), c_(c), dialogs_(dialogs) {
    setObjectName(QStringLiteral("fitWindow"));
    setWindowTitle(QStringLiteral("Fit Kinetics"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Measured data (CSV):"), this));
    dataPath_ = new QLineEdit(this);
    dataPath_->setObjectName(QStringLiteral("fitDataPath"));
    fileRow->addWidget(dataPath_, 1);
    browse_ = new QPushButton(QStringLiteral("&Browse..."), this);
    fileRow->addWidget(browse_);
    layout->addLayout(fileRow);

    layout->addWidget(
        new QLabel(QStringLiteral("Parameters (field names, one a line, optional bounds: ERK(1)=5000:30000):"), this));
    params_ = new QPlainTextEdit(this);
    params_->setObjectName(QStringLiteral("fitParameters"));
    params_->setMaximumHeight(90);
    SetParameterTexts(kFirstParameters);
    layout->addWidget(params_);

    auto* buttons = new QHBoxLayout;
    fit_ = new QPushButton(QStringLiteral("&Fit"), this);
    apply_ = new QPushButton(QStringLiteral("&Apply to Case"), this);
    savePlots_ = new QPushButton(QStringLiteral("Save Plots as &PNG..."), this);
    apply_->setEnabled(false);
    savePlots_->setEnabled(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("fitStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    buttons->addWidget(fit_);
    buttons->addWidget(apply_);
    buttons->addWidget(savePlots_);
    buttons->addWidget(status_, 1);
    layout->addLayout(buttons);

    auto* split = new QSplitter(Qt::Vertical, this);
    report_ = new QPlainTextEdit(split);
    report_->setObjectName(QStringLiteral("fitReport"));
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* plots = new QSplitter(Qt::Horizontal, split);
    parity_ = new QChartView(EmptyChart(QStringLiteral("Fitted against measured")), plots);
    residuals_ = new QChartView(EmptyChart(QStringLiteral("Residual / sd against measured")), plots);
    for (QChartView* v : {parity_, residuals_}) {
        v->setRenderHint(QPainter::Antialiasing);
        v->setMinimumSize(280, 220);
    }
    layout->addWidget(split, 1);

    connect(browse_, &QPushButton::clicked, this, [this] { ChooseDataFile(); });
    connect(fit_, &QPushButton::clicked, this, [this] { StartFit(); });
    connect(apply_, &QPushButton::clicked, this, [this] { ApplyToCase(); });
    connect(savePlots_, &QPushButton::clicked, this, [this] { SavePlots(); });
    resize(960, 760);
}

FitDialog::~FitDialog() {
    // The thread works on its own copy and folder, but the folder goes with the job: let
    // the fit end first.
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

QString FitDialog::DataPath() const { return dataPath_->text().trimmed(); }
void FitDialog::SetDataPath(const QString& path) { dataPath_->setText(path); }

QStringList FitDialog::ParameterTexts() const {
    QStringList texts;
    for (const QString& line : params_->toPlainText().split('\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty()) texts << t;
    }
    return texts;
}

void FitDialog::SetParameterTexts(const QStringList& texts) { params_->setPlainText(texts.join('\n')); }

QString FitDialog::Status() const { return status_->text(); }
QString FitDialog::ReportText() const { return report_->toPlainText(); }

void FitDialog::ChooseDataFile() {
    QString start = DataPath();
    if (start.isEmpty() && !c_.CaseFilePath.empty()) start = QFileInfo(Q(c_.CaseFilePath)).absolutePath();
    const auto chosen = dialogs_.OpenFile(
        this, FileDialogRequest{{QStringLiteral("CSV Files (*.csv *.CSV)"), QStringLiteral("All Files (*)")}, 0, {},
                                start, {}});
    if (chosen && !chosen->trimmed().isEmpty()) SetDataPath(chosen->trimmed());
}

void FitDialog::ShowProblem(const QString& text) {
    status_->setText(text);
    report_->clear();
    result_ = rf::FitResult{};
    resultParams_.clear();
    ReplaceChart(parity_, EmptyChart(QStringLiteral("Fitted against measured")));
    ReplaceChart(residuals_, EmptyChart(QStringLiteral("Residual / sd against measured")));
    apply_->setEnabled(false);
    savePlots_->setEnabled(false);
}

void FitDialog::StartFit() {
    if (worker_) return;  // one fit at a time
    auto job = std::make_shared<Job>();
    const QStringList texts = ParameterTexts();
    if (texts.isEmpty()) return ShowProblem(QStringLiteral("Name at least one parameter to fit."));
    for (const QString& t : texts) {
        const rf::FitParameterLookup l = rf::ParseFitParameter(t.toStdString());
        if (!l.parameter) return ShowProblem(t + ": " + Q(l.error));
        job->params.push_back(*l.parameter);
    }
    const QString path = DataPath();
    if (path.isEmpty()) return ShowProblem(QStringLiteral("Choose the file of measured data first."));
    std::string why;
    const auto text = rf::TryReadRegularFile(path.toStdString(), kMaxDataBytes, why);
    if (!text) return ShowProblem(QStringLiteral("Cannot read the data file \"%1\": %2").arg(path, Q(why)));
    job->dataName = QFileInfo(path).fileName().toStdString();
    if (const std::string error = rf::ParseFitData(*text, job->data); !error.empty())
        return ShowProblem(QStringLiteral("%1: %2").arg(Q(job->dataName), Q(error)));
    if (!job->scratch.isValid())
        return ShowProblem(QStringLiteral("No folder for the runs: ") + job->scratch.errorString());
    job->base = std::make_unique<rf::CaseData>(c_);
    job->options.scratchDir = job->scratch.path().toStdString();

    ShowProblem(QStringLiteral("Fitting..."));
    fit_->setEnabled(false);
    job_ = job;
    // Every measured heading is checked against the case's results on the thread too: it
    // may set up the model once per row.
    worker_ = QThread::create([job] {
        job->problem = rf::CheckFitData(*job->base, job->data);
        if (job->problem.empty()) job->result = rf::FitKinetics(*job->base, job->data, job->params, job->options);
        rf::ClearFpFlags();
    });
    connect(worker_, &QThread::finished, this, [this] { Finished(); });
    worker_->start();
}

void FitDialog::Finished() {
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    const std::shared_ptr<Job> job = std::move(job_);
    fit_->setEnabled(true);
    if (!job->problem.empty()) return ShowProblem(QStringLiteral("%1: %2").arg(Q(job->dataName), Q(job->problem)));
    result_ = job->result;
    resultParams_ = job->params;
    ShowResult();
}

void FitDialog::ShowResult() {
    report_->setPlainText(Q(rf::FitReportText(result_)));
    if (!result_.ok) {
        status_->setText(Q(result_.message));
        apply_->setEnabled(false);
        savePlots_->setEnabled(false);
        return;
    }
    QString said = QStringLiteral("Fitted: %1 runs of the model, SSR %2 from %3.")
                       .arg(result_.runs)
                       .arg(result_.ssr, 0, 'g', 6)
                       .arg(result_.startSsr, 0, 'g', 6);
    if (!result_.undetermined.empty()) said += QStringLiteral(" Not determined by the data: ") + Q(result_.undetermined);
    status_->setText(said);
    ReplaceChart(parity_, ParityChart(result_));
    ReplaceChart(residuals_, ResidualChart(result_));
    apply_->setEnabled(true);
    savePlots_->setEnabled(true);
}

void FitDialog::ApplyToCase() {
    if (!result_.ok || resultParams_.empty()) return;
    // Stored in a copy first, so a value the case cannot take leaves the case as it was.
    auto fitted = std::make_unique<rf::CaseData>(c_);
    try {
        rf::ApplyFit(*fitted, result_, resultParams_);
    } catch (const rf::RunError& e) {
        rf::ClearFpFlags();
        status_->setText(QStringLiteral("The fitted values cannot be stored: ") + Q(e.detail()));
        return;
    }
    rf::ClearFpFlags();
    c_ = *fitted;
    status_->setText(QStringLiteral("The fitted values are stored in the case."));
}

QString FitDialog::WritePlots(const QString& folder) {
    const struct {
        QChartView* view;
        const char* name;
    } plots[] = {{parity_, "parity.png"}, {residuals_, "residuals.png"}};
    for (const auto& p : plots) {
        const QString path = QDir(folder).filePath(QLatin1String(p.name));
        // Drawn at a fixed size into memory, then put in place whole.
        const QSize shown = p.view->size();
        p.view->resize(kPlotSize);
        QImage image(kPlotSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            p.view->render(&painter, QRectF(QPointF(0, 0), QSizeF(kPlotSize)), p.view->viewport()->rect());
        }
        p.view->resize(shown);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) return QStringLiteral("Cannot write \"%1\": the picture could not be encoded.").arg(path);
        try {
            rf::ReplaceFileText(path.toStdString(), png.toStdString());
        } catch (const rf::RunError& e) {
            rf::ClearFpFlags();
            return QStringLiteral("Cannot write \"%1\": %2").arg(path, Q(e.detail()));
        }
    }
    return {};
}

void FitDialog::SavePlots() {
    if (!result_.ok) return;
    QString proposed = lastPlotName_;
    if (proposed.isEmpty()) {
        const QString folder = DataPath().isEmpty() ? QString() : QFileInfo(DataPath()).absolutePath();
        proposed = folder.isEmpty() ? QStringLiteral("parity.png") : QDir(folder).filePath(QStringLiteral("parity.png"));
    }
    const auto chosen = dialogs_.SaveFile(
        this, FileDialogRequest{{QStringLiteral("PNG Pictures (*.png *.PNG)"), QStringLiteral("All Files (*)")}, 0,
                                proposed, {}, QStringLiteral("png")});
    if (!chosen || chosen->trimmed().isEmpty()) return;
    lastPlotName_ = chosen->trimmed();
    const QString folder = QFileInfo(lastPlotName_).absolutePath();
    const QString problem = WritePlots(folder);
    status_->setText(problem.isEmpty() ? QStringLiteral("parity.png and residuals.png written to %1").arg(folder) : problem);
}

}  // namespace rfapp
