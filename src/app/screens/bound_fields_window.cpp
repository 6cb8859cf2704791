#include "screens/bound_fields_window.h"

namespace rfapp {

BoundFieldsWindow::BoundFieldsWindow(const QString& title, rf::Messages& ui, QWidget* parent)
    : ScreenWindow(title, parent), ui_(ui) {}

void BoundFieldsWindow::Bind(QLineEdit* edit, Binding binding) {
    const int index = static_cast<int>(bound_.size());
    bound_.emplace_back(edit, std::move(binding));
    connect(edit, &QLineEdit::textChanged, this, [this, index] { Store(index); });
}

// Shows the values and stores nothing: a screen opened and left untouched leaves the case
// as it was (a 32-bit value shown with 7 digits, or a 64-bit one with 15, need not read
// back to the very same number).
void BoundFieldsWindow::FillBound() {
    for (int k = 0; k < static_cast<int>(bound_.size()); ++k) ShowText(bound_[k].first, bound_[k].second.text());
}

void BoundFieldsWindow::Store(int index) {
    auto& [edit, binding] = bound_[index];
    if (auto v = ReadTypedNumber(edit, ui_, binding.width)) binding.store(*v);
}

}  // namespace rfapp
