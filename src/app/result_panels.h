#pragma once
// The two option panels beside the results: the view panel ("GRAPHS", "DATA GRID") and
// the display panel (abscissa choices and plotted variable).  They report the person's
// choices; marking an option from code reports nothing.

#include <QGroupBox>

#include <array>

#include "results/results_view.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace rfapp {

// Width of the two panels: the widest option fits, and each caption in two lines.
int ResultPanelWidth(const QWidget* w);

class ViewPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ViewPanel(QWidget* parent = nullptr);
    // 1 data grid, 2 graph.
    void MarkView(int resultView);
    QRadioButton* GraphsOption() const { return graphs_; }
    QRadioButton* GridOption() const { return grid_; }

signals:
    void ViewChosen(int resultView);

private:
    QButtonGroup* group_;
    QRadioButton* graphs_;
    QRadioButton* grid_;
};

class DisplayPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DisplayPanel(QWidget* parent = nullptr);
    // Shows what a results view decided: captions, visible and marked options.
    void Apply(const rf::DisplayPanelState& state);
    void MarkAbscissa(int xAxis);
    void MarkVariable(int plotVariable);
    // Caption of the third variable choice ("Conc." or "Part.Press").
    void SetConcentrationCaption(const QString& caption);

    QLabel* AbscissaCaption() const { return abscissaCaption_; }
    QLabel* VariableCaption() const { return variableCaption_; }
    QRadioButton* AbscissaOption(int k) const { return abscissa_[k]; }
    QRadioButton* VariableOption(int k) const { return variables_[k]; }

signals:
    void AbscissaChosen(int xAxis);
    void VariableChosen(int plotVariable);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each caption as high as its wrapped lines at the panel's width, so none is cut.
    void FitCaptions();
    QLabel* abscissaCaption_;
    QLabel* variableCaption_;
    QButtonGroup* abscissaGroup_;
    QButtonGroup* variableGroup_;
    std::array<QRadioButton*, 3> abscissa_{};
    std::array<QRadioButton*, 4> variables_{};
};

}  // namespace rfapp
