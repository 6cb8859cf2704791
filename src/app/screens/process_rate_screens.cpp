#include "screens/process_rate_screens.h"

#include <QPixmap>

#include <algorithm>

#include "screens/process_pictures.h"

namespace rfapp {
namespace {

constexpr double kAtm = 14.7;  // psia per atm

QLabel* PictureLabel(QWidget* parent, const QImage& picture, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setFixedSize(picture.size());
    label->setFrameShape(QFrame::NoFrame);
    return label;
}

}  // namespace

// Rate Law- Sulfuric Acid Process: the rate equation and the interfacial partial pressures
// of SO2 and O2 at zero conversion, typed in psia and kept in atm.  The fields show the
// case's pressures, or 11.36 and 8.14 psia (the values the rate uses) when it has none;
// opening stores nothing.
SulfuricRateScreen::SulfuricRateScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : BoundFieldsWindow("Rate Law- Sulfuric Acid Process", ui, parent), c_(c) {
    setObjectName("Sulf_Cons");
    const int margin = Twips(240, this);
    const int rowHeight = Twips(330, this);

    auto* caption = new QLabel("Rate Equation:- ", this);
    caption->setObjectName("equationCaption");
    const int captionWidth = Twips(1800, this);
    auto* picture = PictureLabel(this, SulfuricRateEquationPicture(), "equationPicture");
    picture->move(margin + captionWidth, margin);
    caption->setGeometry(margin, margin + (picture->height() - rowHeight) / 2, captionWidth,
                         rowHeight);
    const int width = std::max(Twips(9600, this), picture->x() + picture->width() + margin);

    auto* note = new QLabel(
        "Where P' are the Interfacial Partial Pressures at zero conversion under total pressure "
        "at the point in the reactor. ",
        this);
    note->setObjectName("note");
    note->setWordWrap(true);
    int y = picture->y() + picture->height() + Twips(120, this);
    note->setGeometry(margin, y, width - 2 * margin, Twips(560, this));
    y += note->height() + Twips(120, this);

    const QString captions[2] = {"P' SO2 (Psia):-", "P' O2 (Psia):-"};
    const QString shown[2] = {"11.36", "8.14"};
    for (int k = 0; k < 2; ++k) {
        auto* label = new QLabel(captions[k], this);
        label->setObjectName(QString("caption%1").arg(k + 1));
        label->setGeometry(margin, y, Twips(2000, this), rowHeight);
        auto* field = new QLineEdit(this);
        field->setObjectName(QString("field%1").arg(k + 1));
        field->setGeometry(margin + Twips(2100, this), y, Twips(1600, this), rowHeight);
        const int slot = k + 1;
        Bind(field, {[this, slot = k + 1, fallback = shown[k]] {
                         const rf::Tagged& atm = c_.SulfRefPress(slot);
                         const bool number = atm.IsInt() || atm.IsDouble();
                         return number ? GeneralText(rf::Tagged(atm.Num() * kAtm)) : fallback;
                     },
                     [this, slot](double psia) { c_.SulfRefPress(slot) = rf::Tagged(psia / kAtm); },
                     FieldWidth::Bits64});
        y += Twips(480, this);
    }
    FillBound();

    auto* exit = new QPushButton("EXIT", this);
    exit->setObjectName("exitButton");
    exit->setGeometry(width - margin - Twips(1100, this), y - Twips(480, this) - Twips(60, this),
                      Twips(1100, this), Twips(450, this));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(width, y + margin);
}

ProcessPictureWindow::ProcessPictureWindow(const QString& title, const QString& objectName,
                                           const QImage& picture, QWidget* parent)
    : ScreenWindow(title, parent) {
    setObjectName(objectName);
    // Fixed size, no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const int margin = Twips(180, this);
    auto* label = PictureLabel(this, picture, "picture");
    label->move(margin, margin);
    auto* exit = new QPushButton("E&XIT", this);
    exit->setObjectName("exitButton");
    const int exitWidth = Twips(1100, this), exitHeight = Twips(450, this);
    const int width = picture.width() + 2 * margin;
    const int top = label->y() + label->height() + margin;
    exit->setGeometry((width - exitWidth) / 2, top, exitWidth, exitHeight);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(width, top + exitHeight + margin);
}

AlkylationRateScreen::AlkylationRateScreen(rf::CaseData&, rf::Messages&, QWidget* parent)
    : ProcessPictureWindow("Rate Law- Alkylation Process", "alky", AlkylationRateLawsPicture(),
                           parent) {}

AlkylationReactionsScreen::AlkylationReactionsScreen(rf::CaseData&, rf::Messages&, QWidget* parent)
    : ProcessPictureWindow("Reactions in Alkylation Process with Mixed Olefins", "Alkyratelaw",
                           AlkylationReactionsPicture(), parent) {}

}  // namespace rfapp
