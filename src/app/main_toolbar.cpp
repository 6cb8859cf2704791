#include "main_toolbar.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace rfapp {
namespace {

// A small picture with a short text, for the buttons that have no standard icon.
QIcon TextIcon(const QString& text, const QColor& colour) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(text.size() > 2 ? 10 : 14);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

}  // namespace

MainToolBar::MainToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("mainToolBar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    setMouseTracking(true);
    QStyle* s = style();
    AddLatchingButton(ToolCommand::Open, QStringLiteral("Open"), s->standardIcon(QStyle::SP_DialogOpenButton));
    AddLatchingButton(ToolCommand::Save, QStringLiteral("Save"), s->standardIcon(QStyle::SP_DialogSaveButton));
    AddLatchingButton(ToolCommand::Print, QStringLiteral("Print"), TextIcon(QStringLiteral("Prn"), QColor(90, 90, 90)));
    AddLatchingButton(ToolCommand::Run, QStringLiteral("Run"), s->standardIcon(QStyle::SP_MediaPlay));
    AddLatchingButton(ToolCommand::GlobalOptions, QStringLiteral("Global Options"),
                      TextIcon(QStringLiteral("GO"), QColor(40, 100, 170)));
    AddLatchingButton(ToolCommand::PhysicalProperties, QStringLiteral("Physical Properties"),
                      TextIcon(QStringLiteral("PP"), QColor(40, 140, 90)));
    AddLatchingButton(ToolCommand::Stoichiometry, QStringLiteral("Stoichiometry"),
                      TextIcon(QStringLiteral("St"), QColor(150, 90, 30)));
    AddLatchingButton(ToolCommand::Rate, QStringLiteral("Rate"), TextIcon(QStringLiteral("r"), QColor(160, 50, 50)));
    AddLatchingButton(ToolCommand::ReactionConstant, QStringLiteral("Reaction Constant"),
                      TextIcon(QStringLiteral("k"), QColor(110, 60, 150)));
    AddLatchingButton(ToolCommand::ReactorSpec, QStringLiteral("Reactor Spec."),
                      TextIcon(QStringLiteral("RS"), QColor(30, 120, 130)));

    // Help sits at the right end and has no tooltip.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    WatchMouse(spacer);
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("toolHelp"));
    help->setIcon(s->standardIcon(QStyle::SP_DialogHelpButton));
    help->setAutoRaise(true);
    connect(help, &QToolButton::clicked, this, [this, help] {
        help->setChecked(false);
        emit Triggered(ToolCommand::Help);
    });
    addWidget(help);
    buttons_[static_cast<int>(ToolCommand::Help)] = help;
    WatchMouse(help);
    installEventFilter(this);
}

void MainToolBar::AddLatchingButton(ToolCommand command, const QString& tooltip, const QIcon& icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("tool") + QString(tooltip).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
    b->setToolTip(tooltip);
    b->setIcon(icon);
    b->setCheckable(true);
    b->setAutoRaise(true);
    // A click that leaves the button released (it was latched down) does nothing.
    connect(b, &QToolButton::clicked, this, [this, b, command] {
        if (!b->isChecked()) return;
        b->setChecked(false);
        emit Triggered(command);
    });
    addWidget(b);
    buttons_[static_cast<int>(command)] = b;
    WatchMouse(b);
}

void MainToolBar::WatchMouse(QWidget* w) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

bool MainToolBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
        emit MouseMovedOver();
        break;
    default:
        break;
    }
    return QToolBar::eventFilter(watched, event);
}

}  // namespace rfapp
