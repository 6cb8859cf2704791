// The main window: start-up, New, the menu selections and the wiring of menus and toolbar.

#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>

#include <algorithm>

#include "app_paths.h"
#include "case_window.h"
#include "results_menu.h"
#include "screens/global_options_screen.h"
#include "view_menu.h"
#include "screens/screens_a.h"
#include "screens/screen_support.h"

namespace rfapp {

MainWindow::MainWindow(AppServices services, const AppFolders& folders, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("mainWindow"));
    // Start-up: the program's folder is the working directory, the results go to the
    // folder chosen for them, the case takes its start-up values and the help file is
    // the program's own.
    s_.programDir = folders.programDir;
    if (!folders.programDir.isEmpty()) QDir::setCurrent(folders.programDir);
    rf::SetStartupValues(s_.c);
    s_.c.ResultsDir = (folders.resultsDir.isEmpty() ? QStringLiteral(".") : folders.resultsDir).toStdString();
    s_.helpFile = DefaultHelpFile(folders.programDir);

    setWindowTitle(kMainTitle);
    toolBar_ = new MainToolBar(this);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    caseWindow_ = new CaseWindow(s_.c, *services_.ui, this);
    setCentralWidget(caseWindow_);
    menus_ = new CaseMenus(menuBar(), this);
    view_ = new ViewMenu(menuBar(), this);
    if (services_.ui && services_.dialogs)
        results_ = new ResultsMenu(menuBar(), s_.c, *services_.ui, *services_.dialogs, this);
    UpdateMinimumSize();
    resize(Twips(9480, this), Twips(6315, this));

    connect(toolBar_, &MainToolBar::Triggered, this, &MainWindow::OnToolCommand);
    connect(toolBar_, &MainToolBar::MouseMovedOver, caseWindow_, &CaseWindow::ClearBanner);
    connect(menus_, &CaseMenus::FileChosen, this, &MainWindow::OnFileCommand);
    connect(menus_, &CaseMenus::ReactionChosen, this, &MainWindow::SelectReactionClass);
    connect(menus_, &CaseMenus::TypeChosen, this, &MainWindow::SelectReactorType);
    connect(menus_, &CaseMenus::ModeChosen, this, &MainWindow::SelectMode);
    connect(view_, &ViewMenu::UnitSystemChosen, this, &MainWindow::ChooseUnitSystem);

    // Loading the case window: nothing has run yet, so no results are shown.
    caseWindow_->HideResultViews();
    RefreshMenus();
    AddShortcuts();
    MarkSaved();
}

void MainWindow::AddShortcuts() {
    auto add = [this](QKeySequence keys, auto slot) {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    add(QKeySequence(Qt::Key_F1), &MainWindow::ShowHelp)->setObjectName(QStringLiteral("helpShortcut"));
    add(QKeySequence(Qt::Key_F5), &MainWindow::Run)->setObjectName(QStringLiteral("runShortcut"));
}

void MainWindow::RefreshMenus() {
    rf::Reaction1_SetUP(s_.c, s_.menus);
    menus_->Apply(s_.menus);
    view_->ShowUnitSystem(s_.c.UnitSystem);
    caseWindow_->SetConcentrationCaption(QString::fromStdString(s_.menus.variableCaption));
}

void MainWindow::OnFileCommand(FileCommand command) {
    switch (command) {
    case FileCommand::New: NewCase(); break;
    case FileCommand::Open: MenuOpen(); break;
    case FileCommand::Save: MenuSave(); break;
    case FileCommand::SaveAs: MenuSaveAs(); break;
    case FileCommand::PrintToPrinter: SendToPrinter(); break;
    case FileCommand::PrintToFile:
        if (results_) results_->SaveReportPdf();  // the report as a PDF file
        break;
    case FileCommand::ExportGams: ExportGams(); break;
    case FileCommand::End: EndProgram(); break;
    }
}

void MainWindow::OnToolCommand(ToolCommand command) {
    switch (command) {
    case ToolCommand::Open: ToolbarOpen(); break;
    case ToolCommand::Save: ToolbarSave(); break;
    case ToolCommand::Print: SendToPrinter(); break;  // as File > Print > Send To Printer
    case ToolCommand::Run: Run(); break;
    case ToolCommand::Help: ShowHelp(); break;
    default: OpenScreen(command); break;
    }
}

void MainWindow::NewCase() {
    if (!SettleUnsavedEdits()) return;
    s_.helpFile = DefaultHelpFile(s_.programDir);
    rf::NewCase(s_.c);
    caseWindow_->HideResultViews();
    setWindowTitle(QStringLiteral("Reactor Flowsheet"));
    RefreshMenus();
    s_.saveNeedsName = true;
    MarkSaved();
}

void MainWindow::SelectReactionClass(int phaseR) {
    rf::SelectReactionClass(s_.c, s_.menus, phaseR);
    menus_->Apply(s_.menus);
    caseWindow_->SetConcentrationCaption(QString::fromStdString(s_.menus.variableCaption));
    caseWindow_->HideResultViews();
}

void MainWindow::SelectReactorType(rf::TypeEntry entry) {
    // The second type goes through the options screen's energy list, so an open options
    // screen shows the change.
    const std::int16_t energyBefore = s_.c.EnergyModel;
    if (entry == rf::TypeEntry::T2) SelectIsothermalEnergyModel(s_.c);
    rf::SelectReactorType(s_.c, s_.menus, entry);
    menus_->Apply(s_.menus);
    caseWindow_->SetConcentrationCaption(QString::fromStdString(s_.menus.variableCaption));
    caseWindow_->HideResultViews();
    // The second type always starts isothermal: say so rather than drop an energy balance
    // the user chose without a word.
    const bool hadEnergyBalance = energyBefore == rf::kNonIsothermal || energyBefore == rf::kNonAdiabatic;
    if (s_.c.EnergyModel == rf::kIsothermal && hadEnergyBalance) {
        QString type = menus_->TypeAction(entry)->text();
        type.remove(QLatin1Char('&'));
        const QString before = energyBefore == rf::kNonIsothermal ? QStringLiteral("NON-ISOTHERMAL")
                                                                  : QStringLiteral("NON-ADIABATIC");
        services_.ui->Show(QStringLiteral("Choosing %1 sets the energy balance to ISOTHERMAL (it was %2). "
                                          "Choose it again on Global Options if the case needs it.")
                               .arg(type, before)
                               .toStdString(),
                           "", rf::MessageIcon::Information);
    }
}

void MainWindow::SelectMode(int mode) {
    rf::SelectMode(s_.c, s_.menus, mode);
    menus_->Apply(s_.menus);
    caseWindow_->SetConcentrationCaption(QString::fromStdString(s_.menus.variableCaption));
    caseWindow_->HideResultViews();
}

void MainWindow::ChooseUnitSystem(int unitSystem) {
    if (unitSystem != 1 && unitSystem != 2) return;
    if (s_.c.UnitSystem == unitSystem) {
        view_->ShowUnitSystem(unitSystem);  // a click on the checked item keeps it checked
        return;
    }
    s_.c.UnitSystem = static_cast<std::int16_t>(unitSystem);
    UnitSystemChanged();
}

void MainWindow::UnitSystemChanged() {
    view_->ShowUnitSystem(s_.c.UnitSystem);
    if (auto* options = FindOpenScreen<GlobalOptionsScreen>(s_.c)) options->ShowUnitSystem();
    caseWindow_->RedrawShownView();
}

void MainWindow::EndProgram() {
    // Edits not saved yet are offered for saving first; then the program ends at once.
    if (!SettleUnsavedEdits()) return;
    endConfirmed_ = true;
    if (services_.endProgram) {
        services_.endProgram();
        return;
    }
    QApplication::closeAllWindows();
    QApplication::quit();
}

void MainWindow::UpdateMinimumSize() {
    // Smaller than this the toolbar hides buttons, the panels lie over each other and the
    // chart shows "..." for its labels: never smaller than at the start.
    const QSize start(Twips(9480, this), Twips(6315, this));
    const QLabel* balance = caseWindow_->BalanceLine();
    const int balanceHeight = balance->isVisibleTo(caseWindow_) ? balance->minimumHeight() + 4 : 0;
    setMinimumSize(std::max({toolBar_->sizeHint().width(), caseWindow_->LeastSize().width(), start.width()}),
                   std::max(menuBar()->sizeHint().height() + toolBar_->sizeHint().height() +
                                caseWindow_->LeastSize().height(),
                            start.height() + balanceHeight));
}

}  // namespace rfapp
