#include "screens/component_screen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "numeric/checked.h"
#include "numeric/fp_entry.h"
#include "numeric/number_forms.h"

namespace rfapp {
namespace {

constexpr int kWidth = 12600;   // twips
constexpr int kHeight = 7800;
constexpr int kHeadingHeight = 400;
constexpr int kRowHeight = 300;      // rows 1..50
constexpr int kSpareRowHeight = 240; // rows 51..54 keep the grid's own height

const char* const kPhaseMessage = " You must enter a valid Character!";
const char* const kNoGasSlotMessage =
    "This gas-liquid coefficient has no slot: the component number plus the number of liquid "
    "species must not exceed 48.";
const char* const kPhaseHint =
    "In the Phase Option, Enter \"V\" For a Component present in Both Gas and Liquid, \"G\" for a  "
    "Gaseous component and \"L\" for a  Liquid Component.";

// Paints the heading of the fixed column into the grid's corner.
class CornerHeading : public QObject {
public:
    CornerHeading(QAbstractButton* corner, QString text) : QObject(corner), corner_(corner), text_(std::move(text)) {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != corner_ || e->type() != QEvent::Paint) return false;
        QPainter painter(corner_);
        QStyleOptionHeader opt;
        opt.initFrom(corner_);
        opt.rect = corner_->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = text_;
        opt.textAlignment = Qt::AlignCenter;
        corner_->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner_);
        return true;
    }

private:
    QAbstractButton* corner_;
    QString text_;
};

// A per-minute value as the grid shows it (per hour); empty when the product does not fit.
QString PerHour(float perMinute) {
    const double v = static_cast<double>(perMinute) * 60.0;
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return {};
    return Q(rf::GeneralForm(static_cast<float>(v)));
}

QString General(float v) { return Q(rf::GeneralForm(v)); }

bool ValidPhase(const std::string& s) { return s.empty() || s == "V" || s == "G" || s == "L"; }

}  // namespace

ComponentScreen::ComponentScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("REACTANT PROPERTIES", parent), c_(c), ui_(ui) {
    setObjectName("PROP_COMP");
    SetSizeTwips(kWidth, kHeight);
    BuildWidgets();
    FillFromCase();
    ShowEveryColumn();
}

// The window opens wide enough for every column of the layout, within the screen: a column
// half out of sight shows a cut heading ("Henry's Cons") that reads as a different field.
void ComponentScreen::ShowEveryColumn() {
    if (layout()) layout()->activate();
    int columns = grid_->verticalHeader()->width();
    for (int col = 0; col < grid_->columnCount(); ++col)
        if (!grid_->isColumnHidden(col)) columns += grid_->columnWidth(col);
    const int chrome = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width() + 2;
    const int missing = columns + chrome - grid_->width();
    if (missing <= 0) return;
    int target = width() + missing;
    if (const QScreen* s = screen()) target = std::min(target, s->availableGeometry().width() - 40);
    if (target > width()) resize(target, height());
}

void ComponentScreen::BuildWidgets() {
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    outer->addLayout(left, 1);
    outer->addLayout(right);

    grid_ = new QTableWidget(kInputRows, 12, this);
    grid_->setObjectName("Grid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    MakeScrollBarsReadable(grid_);
    grid_->installEventFilter(this);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    left->addWidget(grid_, 1);

    cpCaption_ = new QLabel(this);
    cpCaption_->setObjectName("CpCaption");
    left->addWidget(cpCaption_);

    // The edit text: a borderless field in the window's colour; the cell shows the typing.
    edit_ = new CaseField(this);
    edit_->setObjectName("EditText");
    edit_->setFrame(false);
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    edit_->setPalette(pal);
    edit_->setReadOnly(true);  // nothing to edit until a cell is chosen
    edit_->SetStore([this](const QString& t) { return StoreEdit(t); });
    edit_->installEventFilter(this);
    left->addWidget(edit_);

    hint_ = new QLabel(kPhaseHint, this);
    hint_->setObjectName("PhaseHint");
    hint_->setWordWrap(true);
    left->addWidget(hint_);

    auto single = [&](const char* captionName, const char* caption, const char* fieldName, QLabel*& label,
                      CaseField*& field) {
        label = new QLabel(caption, this);
        label->setObjectName(captionName);
        label->setWordWrap(true);
        label->setFixedWidth(Twips(1800, this));
        field = new CaseField(this);
        field->setObjectName(fieldName);
        field->setFixedWidth(Twips(1800, this));
        right->addWidget(label);
        right->addWidget(field);
    };
    single("rHO_l_aveCaption", "Liq. Density ( LBM/FT3)", "rHO_l_ave", densityCaption_, density_);
    single("ViscosityCaption", "Viscosity (LB/FT.HR)", "Viscosity", viscosityCaption_, viscosity_);
    single("SurfTensionCaption", "Surface Tension    (LB/HR2)", "SurfTension", surfTensionCaption_, surfTension_);
    density_->SetStore([this](const QString& t) { return StoreFloat(ui_, t, c_.rHO_l_ave); });
    viscosity_->SetStore([this](const QString& t) { return StoreDouble(ui_, t, c_.Viscosity); });
    surfTension_->SetStore([this](const QString& t) { return StoreDouble(ui_, t, c_.SurfTension); });
    right->addStretch(1);

    exit_ = new QPushButton("EXIT", this);
    exit_->setObjectName("EXIT");
    right->addWidget(exit_);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    connect(grid_, &QTableWidget::cellClicked, this, &ComponentScreen::OnCellClicked);
    connect(grid_, &QTableWidget::currentCellChanged, this, &ComponentScreen::OnCurrentCellChanged);
}

void ComponentScreen::FillFromCase() {
    // 1. Heat-capacity caption.
    cpCaption_->setText(c_.UnitSystem == 2 ? " Cp = a + bT+ cT^2+dT^3,   KJ/Kmol-C'  "
                                           : " Cp = a + bT+ cT^2+dT^3,   BTU/Lbmol-F'");

    // 2. Layout: columns, widths, heights, headings.
    layout_ = ChooseComponentLayout(c_);
    columns_ = ComponentColumns(layout_, c_.FlowModel);
    grid_->setColumnCount(GridColumnCount() - 1);
    for (int col = 1; col < GridColumnCount(); ++col)
        grid_->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(columns_[col].heading));
    FitHeadings();
    for (int row = 1; row <= kInputRows; ++row) {
        grid_->setRowHeight(row - 1, Twips(row <= 50 ? kRowHeight : kSpareRowHeight, this));
        grid_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(QString()));
        for (int col = 1; col < GridColumnCount(); ++col) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (row > rf::kCompSlots) {
                // Rows past the component slots can be seen but not edited.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().color(QPalette::Window));
            }
            grid_->setItem(row - 1, col - 1, item);
        }
    }
    if (auto* corner = grid_->findChild<QAbstractButton*>()) new CornerHeading(corner, columns_[0].heading);

    // 3. Rows 1..Nc.  A count beyond the grid or the slots is reported, not followed.
    GuardedUi(ui_, [this] {
        for (int j = 1; j <= c_.Nc; ++j) FillRow(j);
    });

    // 4, 5. Single fields of the class.
    ShowSingleFields();
    grid_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->minimum());
}

void ComponentScreen::FitHeadings() {
    // The layouts' widths and heading height hold unless a heading needs more: a column is
    // at least as wide as the longest word of its heading, and the heading row as high as
    // the most lines a heading wraps into.
    const QFontMetrics m(grid_->horizontalHeader()->font());
    const int pad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid_) + 6;
    auto longestWord = [&](const QString& heading) {
        int widest = 0;
        for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, m.horizontalAdvance(word));
        return widest;
    };
    grid_->verticalHeader()->setFixedWidth(
        std::max(Twips(columns_[0].widthTwips, this), m.horizontalAdvance(columns_[0].heading) + pad));
    int headingHeight = Twips(kHeadingHeight, this);
    for (int col = 1; col < GridColumnCount(); ++col) {
        const QString& heading = columns_[col].heading;
        const int width = std::max(Twips(columns_[col].widthTwips, this), longestWord(heading) + pad);
        grid_->setColumnWidth(col - 1, width);
        const QRect lines =
            m.boundingRect(QRect(0, 0, width - pad, 10000), Qt::AlignCenter | Qt::TextWordWrap, heading);
        headingHeight = std::max(headingHeight, lines.height() + pad);
    }
    grid_->horizontalHeader()->setFixedHeight(headingHeight);
}

void ComponentScreen::FillRow(int j) {
    if (j > kInputRows) throw rf::RunError(rf::kErrSubscript);
    grid_->verticalHeaderItem(j - 1)->setText(CellValue(j, ComponentColumn::Label));
    for (int col = 1; col < GridColumnCount(); ++col) Cell(j, col)->setText(CellValue(j, columns_[col].kind));
}

void ComponentScreen::ShowSingleFields() {
    const int cls = c_.Phase_R;
    const bool densityShown = cls == 2 || cls == 4 || cls == 5 || cls == 6;
    const bool viscosityShown = cls == 3 || cls == 4 || cls == 6 || (cls == 5 && c_.rec_type == 1);
    const bool surfTensionShown = cls == 6 || (cls == 5 && c_.rec_type == 1);

    densityCaption_->setVisible(densityShown);
    density_->setVisible(densityShown);
    if (densityShown) {
        // Shown cut to 7 characters, and the cut value is what stays in the case.
        QString shown = ShortStrForm(c_.rHO_l_ave, 7);
        if (cls == 6) shown = shown.trimmed();
        density_->Fill(shown);
    } else if (cls == 1) {
        density_->Fill(QString());  // a gas has no liquid density
    }

    viscosityCaption_->setVisible(viscosityShown);
    viscosity_->setVisible(viscosityShown);
    if (viscosityShown) viscosity_->Fill(TaggedGeneralForm(c_.Viscosity));

    surfTensionCaption_->setVisible(surfTensionShown);
    surfTension_->setVisible(surfTensionShown);
    hint_->setVisible(surfTensionShown);
    if (surfTensionShown) surfTension_->Fill(TaggedGeneralForm(c_.SurfTension));
}

QString ComponentScreen::Heading(int col) const {
    if (col < 0 || col >= GridColumnCount()) return {};
    if (col == 0) return columns_[0].heading;
    const QTableWidgetItem* h = grid_->horizontalHeaderItem(col - 1);
    return h ? h->text() : QString();
}

QTableWidgetItem* ComponentScreen::Cell(int row, int col) const {
    if (row < 1 || row > kInputRows || col < 1 || col >= GridColumnCount()) return nullptr;
    return grid_->item(row - 1, col - 1);
}

QString ComponentScreen::CellText(int row, int col) const {
    if (col == 0) {
        const QTableWidgetItem* h = row >= 1 && row <= kInputRows ? grid_->verticalHeaderItem(row - 1) : nullptr;
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* item = Cell(row, col);
    return item ? item->text() : QString();
}

std::optional<int> ComponentScreen::SlurryGasSlot(int j) const {
    const rf::FreshFpFlags fresh;
    try {
        const int slot = j + c_.NumLiqSpecies.Int();
        if (slot >= 1 && slot <= rf::kCompSlots) return slot;
    } catch (const rf::RunError&) {
    }
    return std::nullopt;
}

QString ComponentScreen::CellValue(int j, ComponentColumn kind) const {
    using K = ComponentColumn;
    switch (kind) {
        case K::Label: return Q(c_.ComponentLabel(j));
        case K::Name: return Q(c_.ComponentName(j));
        case K::MolWeight: return General(c_.MolWeight(j));
        case K::CpA: return General(c_.CpCoeff(j, 1));
        case K::CpB: return General(c_.CpCoeff(j, 2));
        case K::CpC: return General(c_.CpCoeff(j, 3));
        case K::CpD: return General(c_.CpCoeff(j, 4));
        case K::MolDiff: return General(c_.MolDiff(j));
        case K::EffDiff: return General(c_.EffDiff(j));
        case K::MassTrans: return General(c_.MassTransCoeff(j));
        case K::GLMassTrans: return General(c_.GLMassTransCoeff(j));
        case K::Kg: return General(c_.KgCoeff(j));
        case K::Henry: return General(c_.HenryConst(j));
        case K::Phase: return Q(c_.PhaseCode(j));
        case K::Disp: return General(c_.DispCoeff(j));
        case K::DispPerMinute: return PerHour(c_.DispCoeff(j));
        case K::SlurryGL: {
            const auto slot = SlurryGasSlot(j);
            return slot ? PerHour(c_.MassTransCoeff(*slot)) : QString();
        }
        case K::SlurryLS: return PerHour(c_.MassTransCoeff(j));
    }
    return {};
}

bool ComponentScreen::SetTarget(int row, int col) {
    const bool editable = row >= 1 && row <= rf::kCompSlots && col >= 1 && col < GridColumnCount();
    const bool hasSlot =
        editable && (columns_[col].kind != ComponentColumn::SlurryGL || SlurryGasSlot(row).has_value());
    if (!editable || !hasSlot) {
        target_.reset();
        edit_->Show(QString());
        edit_->setReadOnly(true);
        return false;
    }
    if (target_ == std::make_pair(row, col)) return true;
    target_ = {row, col};
    edit_->setReadOnly(false);
    // The cell's text becomes the edit text; nothing is stored until it is typed over.
    edit_->Show(Cell(row, col)->text());
    return true;
}

void ComponentScreen::StartTyping() {
    edit_->setFocus();
    edit_->selectAll();
}

void ComponentScreen::OnCellClicked(int tableRow, int tableCol) {
    const int row = tableRow + 1;
    const int col = tableCol + 1;
    if (!SetTarget(row, col)) {
        const bool editable = row >= 1 && row <= rf::kCompSlots && col >= 1 && col < GridColumnCount();
        if (editable) ui_.Show(kNoGasSlotMessage);
        return;
    }
    StartTyping();
}

void ComponentScreen::OnCurrentCellChanged(int tableRow, int tableCol) {
    // The arrow keys in the grid carry the edit target along.
    if (tableRow >= 0 && tableCol >= 0) SetTarget(tableRow + 1, tableCol + 1);
}

void ComponentScreen::MoveTarget(int rows) {
    if (!target_) return;
    const auto [row, col] = *target_;
    const int next = std::clamp(row + rows, 1, rf::kCompSlots);
    if (next == row) {
        StartTyping();
        return;
    }
    grid_->setCurrentCell(next - 1, col - 1);  // sets the target through OnCurrentCellChanged
    grid_->scrollToItem(Cell(next, col));
    if (SetTarget(next, col)) StartTyping();
}

bool ComponentScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return ScreenWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (watched == edit_ && target_) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            MoveTarget(1);  // each keystroke is already stored
            return true;
        case Qt::Key_Up:
            MoveTarget(-1);
            return true;
        case Qt::Key_Escape:
            grid_->setFocus();
            return true;
        default:
            break;
        }
    }
    if (watched == grid_ && target_ && plain) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2) {
            StartTyping();
            return true;
        }
        // Typing on a chosen cell replaces its text, as in any spreadsheet.
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            StartTyping();
            QCoreApplication::sendEvent(edit_, event);
            return true;
        }
    }
    return ScreenWindow::eventFilter(watched, event);
}

bool ComponentScreen::StoreEdit(const QString& text) {
    if (!target_) return true;  // no cell chosen: the text goes nowhere
    const auto [row, col] = *target_;
    if (!StoreCell(row, columns_[col].kind, text)) return false;
    Cell(row, col)->setText(text);
    if (c_.Phase_R == 5 || c_.Phase_R == 6) CheckPhaseLetter(row);
    return true;
}

bool ComponentScreen::StoreCell(int j, ComponentColumn kind, const QString& text) {
    using K = ComponentColumn;
    auto perMinute = [&](float& field) {
        try {
            const rf::FreshFpFlags fresh;  // a flag left by painting or layout is no fault of the typed text
            field = rf::F32(rf::F64(rf::ReadLeadingNumber(text.toStdString())) / 60.0);
            return true;
        } catch (const rf::RunError&) {
            ui_.Show(kFloatOutOfRange);
            return false;
        }
    };
    switch (kind) {
        case K::Label: return false;
        case K::Name: c_.ComponentName(j) = text.toStdString(); return true;
        case K::Phase: c_.PhaseCode(j) = text.toUpper().toStdString(); return true;
        case K::MolWeight: return StoreFloat(ui_, text, c_.MolWeight(j));
        case K::CpA: return StoreFloat(ui_, text, c_.CpCoeff(j, 1));
        case K::CpB: return StoreFloat(ui_, text, c_.CpCoeff(j, 2));
        case K::CpC: return StoreFloat(ui_, text, c_.CpCoeff(j, 3));
        case K::CpD: return StoreFloat(ui_, text, c_.CpCoeff(j, 4));
        case K::MolDiff: return StoreFloat(ui_, text, c_.MolDiff(j));
        case K::EffDiff: return StoreFloat(ui_, text, c_.EffDiff(j));
        case K::MassTrans: return StoreFloat(ui_, text, c_.MassTransCoeff(j));
        case K::GLMassTrans: return StoreFloat(ui_, text, c_.GLMassTransCoeff(j));
        case K::Kg: return StoreFloat(ui_, text, c_.KgCoeff(j));
        case K::Henry: return StoreFloat(ui_, text, c_.HenryConst(j));
        case K::Disp: return StoreFloat(ui_, text, c_.DispCoeff(j));
        case K::DispPerMinute: return perMinute(c_.DispCoeff(j));
        case K::SlurryGL: {
            const auto slot = SlurryGasSlot(j);
            if (!slot) {
                ui_.Show(kNoGasSlotMessage);
                return false;
            }
            return perMinute(c_.MassTransCoeff(*slot));
        }
        case K::SlurryLS: return perMinute(c_.MassTransCoeff(j));
    }
    return false;
}

void ComponentScreen::CheckPhaseLetter(int j) {
    if (!ValidPhase(c_.PhaseCode(j))) ui_.Show(kPhaseMessage);
}

}  // namespace rfapp
