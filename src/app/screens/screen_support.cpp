#include "screens/screen_support.h"

#include <QScreen>

#include <cmath>

#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"

namespace rfapp {

int Twips(int twips, const QWidget* w) {
    double dpi = 96.0;
    if (w && w->screen()) dpi = w->screen()->logicalDotsPerInch();
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

std::optional<float> ReadFloatField(const QString& text) {
    const rf::FreshFpFlags fresh;  // a flag left by painting or layout is no fault of the typed text
    try {
        return rf::F32(rf::ReadLeadingNumber(text.toStdString()));
    } catch (const rf::RunError&) {
        return std::nullopt;
    }
}

std::optional<std::int16_t> ReadCountField(const QString& text) {
    const rf::FreshFpFlags fresh;  // a flag left by painting or layout is no fault of the typed text
    try {
        return rf::I16(rf::ReadLeadingNumber(text.toStdString()));
    } catch (const rf::RunError&) {
        return std::nullopt;
    }
}

ScreenWindow::ScreenWindow(const QString& title, QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ScreenWindow::SetSizeTwips(int width, int height) { resize(Twips(width, this), Twips(height, this)); }

}  // namespace rfapp
