#pragma once
// Helpers for the tests of the reactor-side screens: a fresh case, finding controls by
// name, typing into a field as a person would, and saving a screenshot.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

#include "case/case_data.h"
#include "case/messages.h"
#include "numeric/tagged.h"

Q_DECLARE_METATYPE(rf::Tagged)

namespace rf {
// Readable Tagged values in failed comparisons.
inline char* toString(const Tagged& t) {
    QString s;
    if (t.IsEmpty()) s = "Tagged(empty)";
    else if (t.IsInt()) s = QString("Tagged(int %1)").arg(t.AsIntRaw());
    else if (t.IsDouble()) s = QString("Tagged(double %1)").arg(t.AsDoubleRaw(), 0, 'g', 17);
    else s = QString("Tagged(text \"%1\")").arg(QString::fromStdString(t.Text()));
    return qstrdup(s.toUtf8().constData());
}
}  // namespace rf

namespace screens_b_test {

// A case as after start-up and New, switched to the given class and type.
inline std::unique_ptr<rf::CaseData> NewCaseOf(int phase, int type) {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::NewCase(*c);
    c->Phase_R = static_cast<std::int16_t>(phase);
    c->rec_type = static_cast<std::int16_t>(type);
    return c;
}

template <class T = QWidget>
T* Child(QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

inline QLineEdit* Field(QWidget* window, const QString& name) { return Child<QLineEdit>(window, name); }

inline QString LabelText(QWidget* window, const QString& name) {
    auto* label = Child<QLabel>(window, name);
    return label ? label->text() : QString("<no label %1>").arg(name);
}

// Replaces the field's text by typing, key by key, into the real widget.
inline void Retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Whether a child control is shown in its window (the window itself need not be shown).
inline bool Shown(QWidget* w) { return w && w->isVisibleTo(w->window()); }

inline void SaveScreenshot(QWidget* window, const QString& name) {
    const QString dir = RF_SCREENSHOT_DIR;
    QDir().mkpath(dir);
    window->grab().save(dir + "/" + name + ".png");
}

// Visible top-level windows with the given object name.
inline QList<QWidget*> OpenWindows(const QString& objectName) {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible()) out << w;
    return out;
}

// Closes and deletes every top-level window a test left open.
inline void CloseAllWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace screens_b_test
