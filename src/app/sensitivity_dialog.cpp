#include "sensitivity_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

#include "numeric/checked.h"
#include "numeric/number_forms.h"

namespace rfapp {
namespace {

// Proposed at first: the first reaction's rate constant and activation energy, the inlet
// temperature and pressure.
const QStringList kFirstNames = {QStringLiteral("RK0(1)"), QStringLiteral("ERK(1)"), QStringLiteral("Inlet_temp"),
                                 QStringLiteral("Inlet_press")};

QString Number(const std::optional<double>& v) {
    return v ? QString::fromStdString(rf::GeneralForm(*v)) : QString();
}

}  // namespace

SensitivityDialog::SensitivityDialog(const rf::CaseData& c, QWidget* parent) : QDialog(parent), c_(c) {
    setObjectName(QStringLiteral("sensitivityWindow"));
    setWindowTitle(QStringLiteral("Sensitivity"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Parameters (field names, one a line):"), this));
    names_ = new QPlainTextEdit(this);
    names_->setObjectName(QStringLiteral("sensitivityParameters"));
    names_->setMaximumHeight(110);
    SetParameterNames(kFirstNames);
    layout->addWidget(names_);
    auto* row = new QHBoxLayout;
    compute_ = new QPushButton(QStringLiteral("&Compute"), this);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    row->addWidget(compute_);
    row->addWidget(status_, 1);
    layout->addLayout(row);
    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName(QStringLiteral("sensitivityTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Outlet"),
                                       QStringLiteral("d ln(outlet)/d ln(parameter)"), QStringLiteral("Half step"),
                                       QStringLiteral("Error"), QStringLiteral("Value"), QStringLiteral("Note")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(table_);
    connect(compute_, &QPushButton::clicked, this, [this] { Compute(); });
    resize(860, 480);
}

QStringList SensitivityDialog::ParameterNames() const {
    QStringList names;
    for (const QString& line : names_->toPlainText().split('\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

void SensitivityDialog::SetParameterNames(const QStringList& names) { names_->setPlainText(names.join('\n')); }

QString SensitivityDialog::Status() const { return status_->text(); }

void SensitivityDialog::Compute() {
    rf::SensitivityRequest request;
    for (const QString& name : ParameterNames()) {
        const rf::CaseFieldLookup f = rf::FindCaseField(name.toStdString());
        if (!f.field) {
            status_->setText(QString::fromStdString(f.error));
            table_->setRowCount(0);
            return;
        }
        request.parameters.push_back(*f.field);
    }
    rf::SensitivityReport report;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTemporaryDir scratch;
        if (scratch.isValid()) {
            const auto copy = std::make_unique<rf::CaseData>(c_);
            report = rf::EstimateSensitivities(*copy, request, scratch.path().toStdString());
        } else {
            report.message = "no folder for the runs: " + scratch.errorString().toStdString();
        }
        rf::ClearFpFlags();
        QApplication::restoreOverrideCursor();
    }
    if (!report.ok) {
        status_->setText(QString::fromStdString(report.message));
        table_->setRowCount(0);
        return;
    }
    status_->setText(QStringLiteral("%1: central differences, relative step %2; sorted by magnitude")
                         .arg(QString::fromStdString(report.modelTag))
                         .arg(rf::kSensitivityStep));
    Fill(rf::SortedByMagnitude(report.lines));
}

void SensitivityDialog::Fill(const std::vector<rf::SensitivityLine>& lines) {
    table_->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const rf::SensitivityLine& l = lines[static_cast<std::size_t>(r)];
        const QStringList cells = {QString::fromStdString(l.parameter), QString::fromStdString(l.quantity),
                                   Number(l.coefficient), Number(l.halfStep), Number(l.error),
                                   QString::fromStdString(l.valueText),
                                   QString::fromStdString(l.note)};
        for (int k = 0; k < cells.size(); ++k) table_->setItem(r, k, new QTableWidgetItem(cells[k]));
    }
    table_->resizeColumnsToContents();
}

}  // namespace rfapp
