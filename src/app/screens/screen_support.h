#pragma once
// Small pieces every input screen shares: twips to pixels, the number-reading rule for
// typed fields, and a frameless-title modeless window base.

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace rfapp {

// Twips (1/1440 inch) to pixels at the widget's logical DPI.
int Twips(int twips, const QWidget* w = nullptr);

// The typed text as a 32-bit value by the number-reading rule (leading number, blanks,
// tabs and line feeds ignored, 0 when none); nullopt when it cannot be stored (overflow).
std::optional<float> ReadFloatField(const QString& text);

// The typed text as a 16-bit count (ties to even); nullopt when outside -32768..32767.
std::optional<std::int16_t> ReadCountField(const QString& text);

// A modeless input-screen window: fixed title, deleted when closed.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(const QString& title, QWidget* parent = nullptr);
    // Size in twips (width x height).
    void SetSizeTwips(int width, int height);
};

}  // namespace rfapp
