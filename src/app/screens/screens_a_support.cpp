#include "screens/screens_a_support.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"
#include "screens/screen_support.h"

namespace rfapp {

CaseField::CaseField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &CaseField::OnTextChanged);
}

void CaseField::Fill(const QString& text) {
    {
        const QSignalBlocker block(this);
        setText(text);
        setCursorPosition(0);  // a number longer than the field shows its first digits
    }
    OnTextChanged(text);
}

void CaseField::Show(const QString& text) {
    const QSignalBlocker block(this);
    setText(text);
    setCursorPosition(0);
    accepted_ = text;
}

void CaseField::OnTextChanged(const QString& text) {
    if (!store_ || store_(text)) {
        accepted_ = text;
        return;
    }
    // Refused: the field goes back to what it held.  Keep the caret where the refused
    // keystroke would have gone, as far as the old text allows.
    const int caret = cursorPosition();
    const QSignalBlocker block(this);
    setText(accepted_);
    setCursorPosition(std::min(caret > 0 ? caret - 1 : 0, static_cast<int>(accepted_.size())));
}

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setObjectName("SpinUp");
    down_->setObjectName("SpinDown");
    QBoxLayout* box = nullptr;
    if (orientation == Qt::Vertical) {
        up_->setArrowType(Qt::UpArrow);
        down_->setArrowType(Qt::DownArrow);
        box = new QVBoxLayout(this);
        box->addWidget(up_);
        box->addWidget(down_);
    } else {
        up_->setArrowType(Qt::RightArrow);
        down_->setArrowType(Qt::LeftArrow);
        box = new QHBoxLayout(this);
        box->addWidget(down_);
        box->addWidget(up_);
    }
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    connect(up_, &QToolButton::clicked, this, &SpinButton::Up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::Down);
}

// The number is read by ReadFloatField / ReadCountField, which start from clear flags.

bool StoreFloat(rf::Messages& ui, const QString& text, float& field) {
    const auto v = ReadFloatField(text);
    if (!v) {
        ui.Show(kFloatOutOfRange);
        return false;
    }
    field = *v;
    return true;
}

bool StoreCount(rf::Messages& ui, const QString& text, std::int16_t& field) {
    const auto v = ReadCountField(text);
    if (!v) {
        ui.Show(kCountOutOfRange);
        return false;
    }
    field = *v;
    return true;
}

bool StoreDouble(rf::Messages& ui, const QString& text, rf::Tagged& field) {
    try {
        const rf::FreshFpFlags fresh;  // a flag left by painting or layout is no fault of the typed text
        field = rf::Tagged(rf::F64(rf::ReadLeadingNumber(text.toStdString())));
        return true;
    } catch (const rf::RunError&) {
        ui.Show(kFloatOutOfRange);
        return false;
    }
}

bool TaggedIs(const rf::Tagged& t, double value) {
    try {
        return t.Num() == value;
    } catch (const rf::RunError&) {
        return false;
    }
}

QString TaggedGeneralForm(const rf::Tagged& t) {
    if (t.IsEmpty()) return {};
    if (t.IsInt()) return QString::number(t.AsIntRaw());
    if (t.IsDouble()) return Q(rf::GeneralForm(t.AsDoubleRaw()));
    return Q(t.Text());
}

QString ShortStrForm(float value, int width) {
    const std::string s = rf::StrForm(value);
    if (static_cast<int>(s.size()) <= width) return Q(s);
    const int excess = static_cast<int>(s.size()) - width;
    const auto epos = s.find('E');
    const std::string mantissa = epos == std::string::npos ? s : s.substr(0, epos);
    const std::string tail = epos == std::string::npos ? "" : s.substr(epos);
    const auto dot = mantissa.find('.');
    const int d = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
    const int keep = static_cast<int>(mantissa.size()) - excess;
    // Width 0 always falls back to the "##.#E00" pattern of the narrow-field formatter.
    if (d == 0 || keep < d) return Q(rf::FormatNumber(value, 0));
    return Q(mantissa.substr(0, static_cast<std::size_t>(keep)) + tail);
}

void GuardedUi(rf::Messages& ui, const std::function<void()>& body) { rf::Guarded(ui, body); }

}  // namespace rfapp
