#include "qt_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace rfapp {

void QtMessages::Show(const std::string& text, const std::string& title, rf::MessageIcon icon) {
    QMessageBox box(parent_);
    box.setWindowTitle(title.empty() ? kProgramTitle : QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case rf::MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case rf::MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case rf::MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case rf::MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // A message in the middle of a run shows the ordinary pointer, not the busy one.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
}

void QtMessages::Beep() { QApplication::beep(); }

}  // namespace rfapp
