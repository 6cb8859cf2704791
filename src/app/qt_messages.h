#pragma once
// rf::Messages on screen: a modal QMessageBox with an OK button, and the system beep.

#include <QString>
#include <QWidget>

#include "case/messages.h"

namespace rfapp {

// Title of a message box that is given none.
inline const QString kProgramTitle = QStringLiteral("Reactor Flowsheet");

class QtMessages : public rf::Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(const std::string& text, const std::string& title, rf::MessageIcon icon) override;
    void Beep() override;

private:
    QWidget* parent_;
};

}  // namespace rfapp
