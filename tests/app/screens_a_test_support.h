#pragma once
// Helpers for the input-screen tests: a case after New, typing into fields the way a
// person does, and screenshots for people to look at.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"

namespace screens_test {

// The case as the program holds it after start-up and New.
inline std::unique_ptr<rf::CaseData> NewCaseData() {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    rf::NewCase(*c);
    return c;
}

// Empties the field with a keystroke, then types `text` key by key.
inline void Retype(QLineEdit* field, const QString& text) {
    QVERIFY(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Clicks the arrow button named "SpinUp" or "SpinDown" of the spin button `spinName`.
inline void ClickSpin(QWidget* screen, const char* spinName, const char* arrow) {
    QWidget* spin = screen->findChild<QWidget*>(spinName);
    QVERIFY2(spin, spinName);
    auto* button = spin->findChild<QToolButton*>(arrow);
    QVERIFY2(button, arrow);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks a table cell the way a person would (scrolling it into view first).
inline void ClickCell(QTableWidget* table, QTableWidgetItem* item) {
    QVERIFY(item);
    table->scrollToItem(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
}

// Saves what the window looks like under the screenshot folder.
inline void SaveScreenshot(QWidget* w, const QString& name) {
    QDir().mkpath(RF_SCREENSHOT_DIR);
    w->grab().save(QString(RF_SCREENSHOT_DIR) + "/" + name + ".png");
}

// Closes the window and lets a deferred delete happen.
inline void CloseAndFlush(QWidget* w) {
    QPointer<QWidget> p(w);
    if (p) p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline std::vector<std::string> Texts(const rf::RecordingMessages& ui) { return ui.Texts(); }

}  // namespace screens_test
