#include "screens/screen_support.h"

#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>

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

namespace {

// The program's style with the scroll-bar handle painted over in a darker shade.
class ReadableScrollBarStyle : public QProxyStyle {
public:
    explicit ReadableScrollBarStyle(const QString& base) : QProxyStyle(base) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar) return;
        const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (handle.width() < 4 || handle.height() < 4) return;
        QColor shade = option->palette.color(QPalette::Dark);
        if (option->state & (State_Sunken | State_MouseOver)) shade = shade.darker(120);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(shade);
        painter->drawRoundedRect(QRectF(handle).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        painter->restore();
    }
};

}  // namespace

void MakeScrollBarsReadable(QAbstractScrollArea* area) {
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        auto* style = new ReadableScrollBarStyle(QApplication::style()->name());
        style->setParent(bar);
        bar->setStyle(style);
    }
}

ScreenWindow::ScreenWindow(const QString& title, QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ScreenWindow::SetSizeTwips(int width, int height) { resize(Twips(width, this), Twips(height, this)); }

}  // namespace rfapp
