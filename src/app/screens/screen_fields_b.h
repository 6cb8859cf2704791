#pragma once
// Pieces the feed, reactor, transfer-data and process screens share: placing controls in
// twips, reading a typed number for a 32-bit or 64-bit case field, showing a value in a
// field without running its change handler, and the number forms the fields show.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <optional>

#include "case/messages.h"
#include "numeric/tagged.h"

namespace rfapp {

// Moves and sizes a child control; all arguments in twips.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// A caption label placed in twips.
QLabel* MakeCaption(QWidget* parent, const QString& text, int left, int top, int width,
                    int height, const QString& objectName = {});

// A one-line number field placed in twips.
QLineEdit* MakeNumberField(QWidget* parent, const QString& objectName, int left, int top,
                           int width, int height);

enum class FieldWidth { Bits32, Bits64 };

// The number typed into `edit` (number-reading rule: leading number, blanks ignored, 0 when
// there is none), checked against the width of the narrowest case field it goes to and
// returned unrounded, so a 64-bit variable fed by the same field keeps every digit.  A number the
// field cannot hold is reported once as run-time error 6 (again only after the text has
// been storable in between) and gives nullopt, so the case keeps its previous value.
std::optional<double> ReadTypedNumber(QLineEdit* edit, rf::Messages& ui, FieldWidth width);

// Puts text into a field without running its change handler; callers that must store the
// shown value back (filling a field counts as a change) call their handler themselves.
void ShowText(QLineEdit* edit, const QString& text);

// Number forms the screens show.
QString GeneralText(float v);            // short general form: "0.5", "1.5E-05"
QString GeneralText(const rf::Tagged& v); // empty when never set; a text is shown as it is
QString StrText(float v);                // Str form: " .5", "-.25"

// True when a tagged value holds exactly the number n (a text counts when it is that number;
// an empty value matches nothing, unlike TaggedIs, which reads it as 0).
bool TaggedHolds(const rf::Tagged& v, double n);

}  // namespace rfapp
