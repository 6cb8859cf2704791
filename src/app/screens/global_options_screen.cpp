#include "screens/global_options_screen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "numeric/number_forms.h"

namespace rfapp {
namespace {

// Window size in twips (a fixed dialog).
constexpr int kWidth = 5800;
constexpr int kHeight = 6300;  // room for the units list and its note

bool IsSulfuricAcid(const rf::CaseData& c) { return c.Phase_R == 3 && c.rec_type == 12; }
bool IsAlkylation(const rf::CaseData& c) { return c.Phase_R == 4 && c.rec_type == 12; }
constexpr int kSulfuricAcidComponents = 3;  // SO2, O2, SO3; inert components follow
constexpr const char* kSulfuricAcidCountMessage =
    "The sulfuric-acid converter needs SO2, O2 and SO3 as components 1 to 3: at least 3 species.";
bool IsPackedColumn(const rf::CaseData& c) { return c.Phase_R == 5 && c.rec_type == 2; }
bool IsTrickleBed(const rf::CaseData& c) { return c.Phase_R == 6 && c.rec_type == 1; }

QLabel* Caption(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

CaseField* Field(const char* name, QWidget* parent) {
    auto* f = new CaseField(parent);
    f->setObjectName(name);
    return f;
}

}  // namespace

GlobalOptionsScreen::GlobalOptionsScreen(rf::CaseData& c, rf::Messages& ui, QWidget* parent)
    : ScreenWindow("GLOBAL OPTIONS", parent), c_(c), ui_(ui) {
    setObjectName("OPTIONS");
    // A fixed-size dialog: title and close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips(kWidth, this), Twips(kHeight, this));
    BuildWidgets();
    FillFromCase();
}

void GlobalOptionsScreen::BuildWidgets() {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    int row = 0;
    auto addRow = [&](QLabel* caption, QWidget* field) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };

    nrCaption_ = Caption("NRCaption", this);
    nrCaption_->setText("Number of Reactions");
    nr_ = Field("NR", this);
    nr_->SetStore([this](const QString& t) { return StoreCount(ui_, t, c_.NR); });
    addRow(nrCaption_, nr_);

    ncCaption_ = Caption("NcCaption", this);
    nc_ = Field("Nc", this);
    nc_->SetStore([this](const QString& t) { return StoreCount(ui_, t, c_.Nc); });
    addRow(ncCaption_, nc_);

    tempCaption_ = Caption("Inlet_tempCaption", this);
    temp_ = Field("Inlet_temp", this);
    temp_->SetStore([this](const QString& t) { return StoreFloat(ui_, t, c_.Inlet_temp); });
    addRow(tempCaption_, temp_);

    pressCaption_ = Caption("Inlet_pressCaption", this);
    press_ = Field("Inlet_press", this);
    press_->SetStore([this](const QString& t) { return StoreFloat(ui_, t, c_.Inlet_press); });
    addRow(pressCaption_, press_);

    incCaption_ = Caption("HCaption", this);
    increments_ = Field("H", this);
    increments_->SetStore([this](const QString& t) { return StoreFloat(ui_, t, c_.H); });
    addRow(incCaption_, increments_);

    energyCaption_ = Caption("EnergyModelCaption", this);
    energyCaption_->setText("Energy Model");
    energy_ = new QComboBox(this);
    energy_->setObjectName("EnergyModel");
    addRow(energyCaption_, energy_);

    flowModelCaption_ = Caption("FlowModelCaption", this);
    flowModelCaption_->setText("Flow Model");
    flowModel_ = new QComboBox(this);
    flowModel_->setObjectName("FlowModel");
    addRow(flowModelCaption_, flowModel_);

    auto makePair = [&](const char* boxName, const char* title, const char* name1, const char* text1,
                        const char* name2, const char* text2, QGroupBox*& box, QButtonGroup*& group) {
        box = new QGroupBox(title, this);
        box->setObjectName(boxName);
        auto* h = new QHBoxLayout(box);
        auto* b1 = new QRadioButton(text1, box);
        auto* b2 = new QRadioButton(text2, box);
        b1->setObjectName(name1);
        b2->setObjectName(name2);
        h->addWidget(b1);
        h->addWidget(b2);
        group = new QButtonGroup(box);
        group->addButton(b1, 1);
        group->addButton(b2, 2);
        grid->addWidget(box, row++, 0, 1, 2);
    };
    makePair("DataType", "Data Type", "DataTypeConcentration", "Concentration", "DataTypePartialPressure",
             "Partial Pressure", dataTypeBox_, dataType_);
    makePair("FlowDirection", "Flow Direction", "FlowDirectionCountercurrent", "Countercurrent",
             "FlowDirectionCocurrent", "Cocurrent", flowDirectionBox_, flowDirection_);

    // The unit system of the result views (grid, graph and their exports).  The inputs,
    // the models and the results files stay in English units: the note says so.
    unitsCaption_ = Caption("UnitSystemCaption", this);
    unitsCaption_->setText("System Units");
    units_ = new QComboBox(this);
    units_->setObjectName("UnitSystem");
    addRow(unitsCaption_, units_);
    unitsNote_ = new QLabel("Results grid and graph only; inputs stay in English units.", this);
    unitsNote_->setObjectName("UnitSystemNote");
    unitsNote_->setWordWrap(true);
    grid->addWidget(unitsNote_, row++, 0, 1, 2);

    exit_ = new QPushButton("EXIT", this);
    exit_->setObjectName("EXIT");
    grid->setRowStretch(row++, 1);
    grid->addWidget(exit_, row, 1, Qt::AlignRight);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);

    connect(energy_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) c_.EnergyModel = static_cast<std::int16_t>(-(index + 1));
    });
    connect(flowModel_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) c_.FlowModel = static_cast<std::int16_t>(index + 1);
    });
    connect(units_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        const auto chosen = static_cast<std::int16_t>(index + 1);
        if (c_.UnitSystem == chosen) return;  // the opening selection: nothing changes
        c_.UnitSystem = chosen;
        emit UnitSystemChosen(chosen);
    });
    connect(dataType_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) c_.DataType = rf::Tagged(id);
    });
    connect(flowDirection_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) c_.FlowDirection = rf::Tagged(id);
    });
}

void GlobalOptionsScreen::ShowUnitSystem() {
    const QSignalBlocker block(units_);
    units_->setCurrentIndex(c_.UnitSystem == 1 || c_.UnitSystem == 2 ? c_.UnitSystem - 1 : -1);
}

void GlobalOptionsScreen::FillFromCase() {
    // 1. Captions.
    ncCaption_->setText("Total No. of Species in Reaction Mixture");
    tempCaption_->setText("Inlet Temperature (F)");
    pressCaption_->setText("Inlet Pressure (Psia)");
    incCaption_->setText("Total No. of Increment");

    // 2. Values in the Str form; each shown value is what gets stored.
    nr_->Fill(Q(rf::StrForm(static_cast<float>(c_.NR))));
    nc_->Fill(Q(rf::StrForm(static_cast<float>(c_.Nc))));
    temp_->Fill(Q(rf::StrForm(c_.Inlet_temp)));
    press_->Fill(Q(rf::StrForm(c_.Inlet_press)));
    increments_->Fill(Q(rf::StrForm(c_.H)));

    // 3. Energy list (filled without selecting anything yet).
    {
        const QSignalBlocker block(energy_);
        energy_->addItems({"ISOTHERMAL", "NON-ISOTHERMAL", "NON-ADIABATIC"});
        energy_->setCurrentIndex(-1);
    }

    // 4. Visibility of the flow model, the flow direction and the data type.
    bool flowModelShown = c_.Phase_R == 3 || c_.Phase_R == 4;
    if (IsPackedColumn(c_)) flowModelShown = true;
    if (IsTrickleBed(c_)) flowModelShown = true;
    if (IsAlkylation(c_)) flowModelShown = false;
    flowModel_->setVisible(flowModelShown);
    flowModelCaption_->setVisible(flowModelShown);
    flowDirectionBox_->setVisible(IsPackedColumn(c_));
    dataTypeBox_->setVisible(c_.Phase_R == 1 || c_.Phase_R == 3);

    // 5. Flow-model and units lists.
    {
        const QSignalBlocker b1(flowModel_);
        const QSignalBlocker b2(units_);
        flowModel_->addItems({"PLUG FLOW", "DISPERSION"});
        flowModel_->setCurrentIndex(-1);
        units_->addItems({"ENGLISH", "METRIC"});
        units_->setCurrentIndex(-1);
    }

    // 6. Energy entry of the case; an unknown code leaves the list without a selection.
    if (c_.EnergyModel >= -3 && c_.EnergyModel <= -1) SelectEnergy(-c_.EnergyModel - 1);

    // 7. Selecting stores: a flow model other than 2 becomes 1.
    SelectFlowModel(c_.FlowModel == 2 ? 1 : 0);

    // 8. Units entry.
    if (c_.UnitSystem == 1 || c_.UnitSystem == 2) {
        units_->setCurrentIndex(c_.UnitSystem - 1);
    }

    // 9. Data type, chosen whether or not the pair shows.
    ChooseDataType(TaggedIs(c_.DataType, 2) ? 2 : 1);

    // 10. Flow direction: cocurrent only survives in the packed column.
    ChooseFlowDirection(TaggedIs(c_.FlowDirection, 2) && IsPackedColumn(c_) ? 2 : 1);

    // 11. Sulfuric acid production has one reaction, SO2 + 1/2 O2 = SO3 over components 1 to
    //     3, non-isothermal.  Inert components after them (the nitrogen of a converter feed,
    //     which carries most of its heat capacity) are kept.
    if (IsSulfuricAcid(c_)) {
        c_.NR = 1;
        nr_->Fill("1");
        nr_->setEnabled(false);
        if (c_.Nc < kSulfuricAcidComponents) nc_->Fill(Q(std::to_string(kSulfuricAcidComponents)));
        SelectEnergy(1);
    }

    // 12, 13.
    if (IsAlkylation(c_)) {
        flowModel_->hide();
        flowModelCaption_->hide();
    }
    if (IsTrickleBed(c_)) {
        flowModel_->show();
        flowModelCaption_->show();
    }
}

void GlobalOptionsScreen::SelectEnergy(int index) {
    {
        const QSignalBlocker block(energy_);
        energy_->setCurrentIndex(index);
    }
    c_.EnergyModel = static_cast<std::int16_t>(-(index + 1));
}

void GlobalOptionsScreen::SelectFlowModel(int index) {
    {
        const QSignalBlocker block(flowModel_);
        flowModel_->setCurrentIndex(index);
    }
    c_.FlowModel = static_cast<std::int16_t>(index + 1);
}

void GlobalOptionsScreen::ChooseDataType(int code) {
    {
        const QSignalBlocker block(dataType_);
        dataType_->button(code)->setChecked(true);
    }
    c_.DataType = rf::Tagged(code);
}

void GlobalOptionsScreen::ChooseFlowDirection(int code) {
    {
        const QSignalBlocker block(flowDirection_);
        flowDirection_->button(code)->setChecked(true);
    }
    c_.FlowDirection = rf::Tagged(code);
}

void GlobalOptionsScreen::SelectIsothermalEntry() { SelectEnergy(0); }

void GlobalOptionsScreen::SelectIsothermal(rf::CaseData& c) {
    if (GlobalOptionsScreen* open = FindOpenScreen<GlobalOptionsScreen>(c)) {
        open->SelectIsothermalEntry();
        return;
    }
    rf::RecordingMessages quiet;  // loading shows no message
    GlobalOptionsScreen loaded(c, quiet);
    loaded.SelectIsothermalEntry();
}

bool GlobalOptionsScreen::CountsAcceptable() {
    struct Check {
        bool failed;
        const char* message;
        CaseField* field;
        const char* corrected;
    };
    const Check checks[] = {
        {c_.Nc <= 0, "Incorrect Number of Reactants !!", nc_, "1"},
        {c_.NR <= 0, "Incorrect Number of Reactions !!", nr_, "1"},
        {c_.Nc > rf::kMaxComponents, "Maximum Number of Reactants is 36", nc_, "36"},
        {c_.NR > rf::kMaxReactions, "Maximum Number of Reactions is 30", nr_, "30"},
        {IsSulfuricAcid(c_) && c_.Nc < kSulfuricAcidComponents, kSulfuricAcidCountMessage, nc_, "3"},
    };
    for (const Check& check : checks) {
        if (!check.failed) continue;
        ui_.Show(check.message);
        check.field->Fill(check.corrected);  // stores the correction through the field
        return false;
    }
    return true;
}

void GlobalOptionsScreen::closeEvent(QCloseEvent* event) {
    if (CountsAcceptable())
        event->accept();
    else
        event->ignore();
}

}  // namespace rfapp
