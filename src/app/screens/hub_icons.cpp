#include "screens/hub_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace rfapp {
namespace {

constexpr int kSize = 40;

// A pipe with an arrow flowing into a vessel.
void DrawFeed(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(200, 220, 240));
    p.drawRoundedRect(QRectF(22, 6, 14, 28), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 20), QPointF(18, 20));
    QPainterPath head;
    head.moveTo(21, 20);
    head.lineTo(14, 15);
    head.lineTo(14, 25);
    head.closeSubpath();
    p.setBrush(QColor(30, 90, 200));
    p.drawPath(head);
}

// Catalyst pellets in a bed.
void DrawCatalyst(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(150, 110, 60));
    const QPointF centres[] = {{10, 28}, {20, 28}, {30, 28}, {15, 19}, {25, 19}, {20, 10}};
    for (const QPointF& c : centres) p.drawEllipse(c, 5, 5);
}

// A heating coil under a flame-coloured wave.
void DrawHeat(QPainter& p) {
    p.setPen(QPen(QColor(200, 60, 20), 2.5));
    for (int k = 0; k < 3; ++k) {
        QPainterPath wave;
        const double x = 10 + 10 * k;
        wave.moveTo(x, 32);
        wave.cubicTo(x - 5, 25, x + 5, 18, x, 8);
        p.drawPath(wave);
    }
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(4, 35), QPointF(36, 35));
}

// Gas bubbles crossing a liquid surface.
void DrawMass(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 220, 250));
    p.drawRect(QRectF(4, 16, 32, 20));
    p.setPen(QPen(QColor(30, 90, 200), 2));
    p.drawLine(QPointF(4, 16), QPointF(36, 16));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 29), 4, 4);
    p.drawEllipse(QPointF(24, 24), 3.5, 3.5);
    p.drawEllipse(QPointF(29, 8), 3, 3);
    p.drawEllipse(QPointF(17, 10), 2.5, 2.5);
}

// An open door with an arrow leaving.
void DrawExit(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 200, 160));
    p.drawRect(QRectF(6, 5, 16, 30));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 30, 30), 2.5));
    p.drawLine(QPointF(16, 20), QPointF(34, 20));
    p.drawLine(QPointF(34, 20), QPointF(28, 14));
    p.drawLine(QPointF(34, 20), QPointF(28, 26));
}

}  // namespace

QIcon HubIcon(HubPicture picture) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
        case HubPicture::Feed: DrawFeed(p); break;
        case HubPicture::Catalyst: DrawCatalyst(p); break;
        case HubPicture::HeatTransfer: DrawHeat(p); break;
        case HubPicture::MassTransfer: DrawMass(p); break;
        case HubPicture::Exit: DrawExit(p); break;
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace rfapp
