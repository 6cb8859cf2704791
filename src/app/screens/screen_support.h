#pragma once
// Small pieces every input screen shares: twips to pixels, the number-reading rule for
// typed fields, and a frameless-title modeless window base.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QVariant>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp {

// Twips (1/1440 inch) to pixels at the widget's logical DPI.
int Twips(int twips, const QWidget* w = nullptr);

// The typed text as a 32-bit value by the number-reading rule (leading number, blanks,
// tabs and line feeds ignored, 0 when none); nullopt when it cannot be stored (overflow).
std::optional<float> ReadFloatField(const QString& text);

// The typed text as a 16-bit count (ties to even); nullopt when outside -32768..32767.
std::optional<std::int16_t> ReadCountField(const QString& text);

// Gives the area's scroll bars a handle darker than their groove.  The program's style
// draws the handle lighter than the groove, so a person took the groove for the handle and
// read the grid as scrolled to its other end.
void MakeScrollBarsReadable(QAbstractScrollArea* area);

// A modeless input-screen window: fixed title, deleted when closed.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(const QString& title, QWidget* parent = nullptr);
    // Size in twips (width x height).
    void SetSizeTwips(int width, int height);
};

// Property that ties an opened screen to the case it edits (screens without a Case()).
inline constexpr const char* kScreenCaseProperty = "rfCase";

// An open window of type T that edits this case, if there is one.
template <class T>
T* FindOpenScreen(const rf::CaseData& c) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* s = qobject_cast<T*>(w);
        if (!s || !s->isVisible()) continue;
        if constexpr (requires { s->Case(); }) {
            if (&s->Case() == &c) return s;
        } else if (s->property(kScreenCaseProperty) == QVariant::fromValue(static_cast<const void*>(&c))) {
            return s;
        }
    }
    return nullptr;
}

// Opens a screen built from the case.  A screen holds nothing of its own, so one that is
// already open for this case (perhaps showing values from before an Open or New) is
// replaced by a fresh one in the same place; one that refuses to close (the global options
// EXIT checks) stays and is brought forward.
template <class T>
QWidget* ShowScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent) {
    T* s = FindOpenScreen<T>(c);
    if (s) {
        const QPoint place = s->pos();
        if (s->close()) {
            s = new T(c, ui, parent);
            s->move(place);
        }
    } else {
        s = new T(c, ui, parent);
    }
    s->setProperty(kScreenCaseProperty, QVariant::fromValue(static_cast<const void*>(&c)));
    s->show();
    s->raise();
    s->activateWindow();
    return s;
}

}  // namespace rfapp
