#pragma once
// A screen window whose number fields each write one or more case variables on every change
// of their text.  Opening fills each field from the case and stores the shown value back,
// as filling a field counts as a change.

#include <QLineEdit>

#include <functional>
#include <utility>
#include <vector>

#include "case/messages.h"
#include "screens/screen_fields_b.h"
#include "screens/screen_support.h"

namespace rfapp {

class BoundFieldsWindow : public ScreenWindow {
    Q_OBJECT
public:
    BoundFieldsWindow(const QString& title, rf::Messages& ui, QWidget* parent = nullptr);

protected:
    struct Binding {
        std::function<QString()> text;       // value shown on opening
        std::function<void(double)> store;   // stores the number read from the field
        FieldWidth width = FieldWidth::Bits32;  // narrowest case variable it feeds
    };

    void Bind(QLineEdit* edit, Binding binding);
    void FillBound();

    rf::Messages& ui_;

private:
    void Store(int index);
    std::vector<std::pair<QLineEdit*, Binding>> bound_;
};

}  // namespace rfapp
