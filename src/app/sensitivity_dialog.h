#pragma once
// Results > Sensitivity...: the parameters to vary (field names of the case record, one a
// line), a Compute button, and the coefficients d ln(outlet) / d ln(parameter) in a table
// sorted by magnitude, each with its half-step value, error estimate and note.  The case is
// copied before the runs and never changed.

#include <QDialog>
#include <QString>

#include <vector>

#include "case/case_data.h"
#include "study/sensitivity.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace rfapp {

class SensitivityDialog : public QDialog {
public:
    SensitivityDialog(const rf::CaseData& c, QWidget* parent);

    // The parameter names as typed, one a line; blank lines are skipped.
    QStringList ParameterNames() const;
    void SetParameterNames(const QStringList& names);

    // Runs the estimate for the case as it stands now and fills the table.
    void Compute();

    QTableWidget* Table() const { return table_; }
    QString Status() const;

private:
    void Fill(const std::vector<rf::SensitivityLine>& lines);

    const rf::CaseData& c_;
    QPlainTextEdit* names_;
    QPushButton* compute_;
    QLabel* status_;
    QTableWidget* table_;
};

}  // namespace rfapp
