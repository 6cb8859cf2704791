#include "result_panels.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rfapp {
namespace {

// Marks option `id` of an exclusive group, or none when id is outside the group.
void MarkOnly(QButtonGroup* group, int id) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

}  // namespace

ViewPanel::ViewPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("viewPanel"));
    group_ = new QButtonGroup(this);
    graphs_ = new QRadioButton(QStringLiteral("GRAPHS"), this);
    grid_ = new QRadioButton(QStringLiteral("DATA GRID"), this);
    group_->addButton(graphs_, 2);
    group_->addButton(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(graphs_);
    layout->addWidget(grid_);
    connect(group_, &QButtonGroup::idClicked, this, &ViewPanel::ViewChosen);
}

void ViewPanel::MarkView(int resultView) { MarkOnly(group_, resultView); }

DisplayPanel::DisplayPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("displayPanel"));
    auto* layout = new QVBoxLayout(this);
    abscissaCaption_ = new QLabel(QString::fromLatin1(rf::kAbscissaCaption), this);
    abscissaCaption_->setWordWrap(true);
    layout->addWidget(abscissaCaption_);
    abscissaGroup_ = new QButtonGroup(this);
    const char* abscissaNames[3] = {"Length", "Volume", "Catalyst Weight"};
    for (int k = 0; k < 3; ++k) {
        abscissa_[k] = new QRadioButton(QString::fromLatin1(abscissaNames[k]), this);
        abscissaGroup_->addButton(abscissa_[k], k);
        layout->addWidget(abscissa_[k]);
    }
    layout->addSpacing(8);
    variableCaption_ = new QLabel(QString::fromLatin1(rf::kVariableCaption), this);
    variableCaption_->setWordWrap(true);
    layout->addWidget(variableCaption_);
    variableGroup_ = new QButtonGroup(this);
    const char* variableNames[4] = {"Temp.", "Press.", "Conc.", "Conv."};
    for (int k = 0; k < 4; ++k) {
        variables_[k] = new QRadioButton(QString::fromLatin1(variableNames[k]), this);
        variableGroup_->addButton(variables_[k], k);
        layout->addWidget(variables_[k]);
    }
    layout->addStretch(1);
    connect(abscissaGroup_, &QButtonGroup::idClicked, this, &DisplayPanel::AbscissaChosen);
    connect(variableGroup_, &QButtonGroup::idClicked, this, &DisplayPanel::VariableChosen);
}

void DisplayPanel::Apply(const rf::DisplayPanelState& state) {
    abscissaCaption_->setVisible(state.abscissaCaptionVisible);
    int markedAbscissa = -1;
    for (int k = 0; k < 3; ++k) {
        abscissa_[k]->setText(QString::fromStdString(state.abscissa[k].caption));
        abscissa_[k]->setVisible(state.abscissa[k].visible);
        if (state.abscissa[k].marked) markedAbscissa = k;
    }
    MarkAbscissa(markedAbscissa);
    variableCaption_->setVisible(state.variableCaptionVisible);
    int markedVariable = -1;
    for (int k = 0; k < 4; ++k) {
        variables_[k]->setText(QString::fromStdString(state.variables[k].caption));
        variables_[k]->setVisible(state.variables[k].visible);
        if (state.variables[k].marked) markedVariable = k;
    }
    MarkVariable(markedVariable);
}

void DisplayPanel::MarkAbscissa(int xAxis) { MarkOnly(abscissaGroup_, xAxis); }

void DisplayPanel::MarkVariable(int plotVariable) { MarkOnly(variableGroup_, plotVariable); }

void DisplayPanel::SetConcentrationCaption(const QString& caption) { variables_[2]->setText(caption); }

}  // namespace rfapp
