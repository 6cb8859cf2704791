#pragma once
// The fixed rate-law screens of the two built-in processes: the sulfuric-acid rate equation
// with its two interfacial partial pressures, and the pictures of the alkylation rate laws
// and reactions.

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "case/case_data.h"
#include "case/messages.h"
#include "screens/bound_fields_window.h"
#include "screens/screen_support.h"

namespace rfapp {

class SulfuricRateScreen : public BoundFieldsWindow {
    Q_OBJECT
public:
    SulfuricRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);

private:
    rf::CaseData& c_;
};

// A fixed-size window that only shows a picture and an E&XIT button.
class ProcessPictureWindow : public ScreenWindow {
    Q_OBJECT
public:
    ProcessPictureWindow(const QString& title, const QString& objectName, const QImage& picture,
                         QWidget* parent = nullptr);
};

class AlkylationRateScreen : public ProcessPictureWindow {
    Q_OBJECT
public:
    AlkylationRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
};

class AlkylationReactionsScreen : public ProcessPictureWindow {
    Q_OBJECT
public:
    AlkylationReactionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent = nullptr);
};

}  // namespace rfapp
