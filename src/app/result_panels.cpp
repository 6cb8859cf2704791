#include "result_panels.h"

#include <QButtonGroup>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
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

int ResultPanelWidth(const QWidget* w) {
    const QFontMetrics m(w->font());
    const int indicator = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 12;
    int widest = 0;
    for (const char* option : {"DATA GRID", "Catalyst Weight", "Space Time", "Part.Press"})
        widest = std::max(widest, m.horizontalAdvance(QString::fromLatin1(option)) + indicator);
    for (const char* caption : {rf::kAbscissaCaption, rf::kVariableCaption})
        widest = std::max(widest, m.horizontalAdvance(QString::fromLatin1(caption)) * 6 / 10);
    return widest + 24;  // the panel's frame and margins
}

ViewPanel::ViewPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("viewPanel"));
    group_ = new QButtonGroup(this);
    graphs_ = new QRadioButton(QStringLiteral("GRAPHS"), this);
    grid_ = new QRadioButton(QStringLiteral("DATA GRID"), this);
    group_->addButton(graphs_, 2);
    group_->addButton(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(graphs_, 0, Qt::AlignLeft);
    layout->addWidget(grid_, 0, Qt::AlignLeft);
    // Close-set, so both panels with all their options fit the window's start size.
    layout->setSpacing(0);
    layout->setContentsMargins(6, 3, 6, 3);
    setFixedWidth(ResultPanelWidth(this));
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
        layout->addWidget(abscissa_[k], 0, Qt::AlignLeft);
    }
    layout->addSpacing(4);
    variableCaption_ = new QLabel(QString::fromLatin1(rf::kVariableCaption), this);
    variableCaption_->setWordWrap(true);
    layout->addWidget(variableCaption_);
    variableGroup_ = new QButtonGroup(this);
    const char* variableNames[4] = {"Temp.", "Press.", "Conc.", "Conv."};
    for (int k = 0; k < 4; ++k) {
        variables_[k] = new QRadioButton(QString::fromLatin1(variableNames[k]), this);
        variableGroup_->addButton(variables_[k], k);
        layout->addWidget(variables_[k], 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
    layout->setSpacing(0);
    layout->setContentsMargins(6, 3, 6, 3);
    setFixedWidth(ResultPanelWidth(this));
    FitCaptions();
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

void DisplayPanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    FitCaptions();
}

void DisplayPanel::FitCaptions() {
    const QMargins m = layout()->contentsMargins();
    const int inner = contentsRect().width() - m.left() - m.right();
    if (inner <= 0) return;
    for (QLabel* caption : {abscissaCaption_, variableCaption_}) {
        const int h = caption->heightForWidth(inner);
        if (h > 0 && caption->minimumHeight() != h) caption->setMinimumHeight(h);
    }
}

void DisplayPanel::MarkAbscissa(int xAxis) { MarkOnly(abscissaGroup_, xAxis); }

void DisplayPanel::MarkVariable(int plotVariable) { MarkOnly(variableGroup_, plotVariable); }

void DisplayPanel::SetConcentrationCaption(const QString& caption) { variables_[2]->setText(caption); }

}  // namespace rfapp
