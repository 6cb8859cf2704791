#include "screens/screen_fields_b.h"

#include <QSignalBlocker>

#include "case/run_errors.h"
#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"
#include "screens/screen_support.h"

namespace rfapp {
namespace {

constexpr const char* kOverflowShown = "rfOverflowShown";

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips(left, w), Twips(top, w), Twips(width, w), Twips(height, w));
}

QLabel* MakeCaption(QWidget* parent, const QString& text, int left, int top, int width,
                    int height, const QString& objectName) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QLineEdit* MakeNumberField(QWidget* parent, const QString& objectName, int left, int top,
                           int width, int height) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    PlaceTwips(edit, left, top, width, height);
    return edit;
}

std::optional<double> ReadTypedNumber(QLineEdit* edit, rf::Messages& ui, FieldWidth width) {
    std::optional<double> value;
    {
        const rf::FreshFpFlags fresh;  // a flag left by painting or layout is no fault of the typed text
        try {
            const double v = rf::ReadLeadingNumber(edit->text().toStdString());
            if (width == FieldWidth::Bits32) rf::F32(v);  // only checks that it fits
            value = rf::F64(v);
        } catch (const rf::RunError&) {
        }
    }
    if (value) {
        edit->setProperty(kOverflowShown, false);
        return value;
    }
    if (!edit->property(kOverflowShown).toBool()) {
        edit->setProperty(kOverflowShown, true);
        rf::ReportRunError(ui, rf::kErrOverflow);
    }
    return std::nullopt;
}

void ShowText(QLineEdit* edit, const QString& text) {
    const QSignalBlocker block(edit);
    edit->setText(text);
    edit->setCursorPosition(0);  // a number longer than the field shows its first digits
}

QString GeneralText(float v) { return Q(rf::GeneralForm(v)); }

QString GeneralText(const rf::Tagged& v) {
    if (v.IsEmpty()) return {};
    if (v.IsInt()) return Q(rf::GeneralForm(static_cast<double>(v.AsIntRaw())));
    if (v.IsDouble()) return Q(rf::GeneralForm(v.AsDoubleRaw()));
    return Q(v.Text());
}

QString StrText(float v) { return Q(rf::StrForm(v)); }

bool TaggedHolds(const rf::Tagged& v, double n) {
    if (v.IsInt()) return v.AsIntRaw() == n;
    if (v.IsDouble()) return v.AsDoubleRaw() == n;
    if (v.IsText()) {
        const auto whole = rf::ParseWholeNumber(v.Text());
        return whole && *whole == n;
    }
    return false;
}

}  // namespace rfapp
