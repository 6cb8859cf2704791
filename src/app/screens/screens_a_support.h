#pragma once
// Pieces shared by the options, properties, stoichiometry, rate-law and
// reaction-constant screens: a text field that stores into the case on every change,
// a spin button (a pair of arrow buttons that only reports clicks), the stores that
// refuse numbers a field cannot hold, and a few number/text conversions.

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "case/case_data.h"
#include "case/messages.h"

namespace rfapp {

// Shown when a typed number does not fit the field; the keystroke is refused and the
// field keeps its previous text and value.
inline constexpr const char* kCountOutOfRange =
    "Number out of range: this field takes a whole number from -32768 to 32767.";
inline constexpr const char* kFloatOutOfRange =
    "Number out of range: this field takes a number no larger than 3.402823E+38 in size.";

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A text field whose every change stores its text into the case.  Filling it counts as
// a change too (even when the text is already the same), so what is shown is what is
// stored.  A store that refuses the text puts the previous text back.
class CaseField : public QLineEdit {
    Q_OBJECT
public:
    // Returns false to refuse the text (after telling the person why).
    using Store = std::function<bool(const QString&)>;

    explicit CaseField(QWidget* parent = nullptr);
    void SetStore(Store store) { store_ = std::move(store); }
    // Shows `text` and stores it.
    void Fill(const QString& text);
    // Shows `text` without storing it.
    void Show(const QString& text);

private:
    void OnTextChanged(const QString& text);
    Store store_;
    QString accepted_;
};

// Spin button: two arrow buttons that report "up" and "down" and hold no value.  For a
// horizontal button the right arrow is "up".
class SpinButton : public QWidget {
    Q_OBJECT
public:
    SpinButton(Qt::Orientation orientation, QWidget* parent = nullptr);
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void Up();
    void Down();

private:
    QToolButton* up_;
    QToolButton* down_;
};

// The paging rule of the screens: the "forward" arrow steps to the next of three pages
// and wraps to the first after the last; the "back" arrow steps back and stops at 0.
inline int NextPage(int page) { return page >= 2 ? 0 : page + 1; }
inline int PreviousPage(int page) { return page > 0 ? page - 1 : page; }

// Stores by the number-reading rule; false (with a message) when the number does not fit.
bool StoreFloat(rf::Messages& ui, const QString& text, float& field);
bool StoreCount(rf::Messages& ui, const QString& text, std::int16_t& field);
bool StoreDouble(rf::Messages& ui, const QString& text, rf::Tagged& field);

// A tagged field holds `value` (false for text without a number).
bool TaggedIs(const rf::Tagged& t, double value);
// A tagged value in the short general form; empty when never set; text as it stands.
QString TaggedGeneralForm(const rf::Tagged& t);

// Str form (leading blank) cut to `width` characters by the narrow-field rule: digits are
// cut, not rounded; when the point itself would go, the "##.#E00" pattern is used.
QString ShortStrForm(float value, int width);

// Runs `body`, reporting a run-time fault (e.g. a count beyond the slots) instead of
// letting it escape into the event loop.
void GuardedUi(rf::Messages& ui, const std::function<void()>& body);

}  // namespace rfapp
