#pragma once
// The three small data screens the Reactor Spec. hub opens: catalyst properties,
// heat transfer with the surroundings, and the data of the gas-liquid mass-transfer
// correlations.  Fields are named field1..field5 (top to bottom), captions caption1..

#include <QPushButton>
#include <QRadioButton>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/bound_fields_window.h"

namespace rfapp {

class CatalystScreen : public BoundFieldsWindow {
    Q_OBJECT
public:
    CatalystScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

private:
    void BindThirdField(QLineEdit* field);
    void BuildCatalystType(bool shown);

    rf::CaseData& c_;
};

class HeatTransferScreen : public BoundFieldsWindow {
    Q_OBJECT
public:
    HeatTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

private:
    rf::CaseData& c_;
};

class MassTransferScreen : public BoundFieldsWindow {
    Q_OBJECT
public:
    MassTransferScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

private:
    rf::CaseData& c_;
};

}  // namespace rfapp
