#include "qt_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "numeric/fp_entry.h"

namespace rfapp {

void QtMessages::Show(const std::string& text, const std::string& title, rf::MessageIcon icon) {
    // A message may come in the middle of a run: what the box's painting raises is no
    // fault of the run, and the run's own flags must still be there when it goes on.
    const rf::KeptFpFlags kept;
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

void QtMessages::Beep() {
    const rf::KeptFpFlags kept;
    QApplication::beep();
}

}  // namespace rfapp
