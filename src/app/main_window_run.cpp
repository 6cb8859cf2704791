// The main window's Run and Help commands and the toolbar buttons that open screens.

#include <QApplication>

#include "case_window.h"
#include "help_window.h"
#include "main_window.h"
#include "run/shown_messages.h"
#include "screens/global_options_screen.h"
#include "screens/screens_a.h"
#include "screens/screens_b.h"

namespace rfapp {

void MainWindow::Run() {
    rf::CaseData& c = s_.c;
    // What a run stores into the case (heats of reaction at temperature, effectiveness
    // factors, a flow model of 0 read as plug flow) is its result, not an edit: a case
    // without edits before the run has none after it.
    const bool hadEdits = HasUnsavedEdits();
    c.RunAborted = 0;
    caseWindow_->ShowBanner(kRunBanner);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The engine traps and reports whatever goes wrong inside the run; its outcome says
    // whether the views may show the records.  A fault repeated at every step of a march
    // is shown a few times, and counted in one message after the run.
    rf::ShownMessages shown(*services_.ui);
    const rf::RunOutcome outcome = services_.runModel ? services_.runModel(c, shown) : rf::RunOutcome{};
    QApplication::restoreOverrideCursor();
    caseWindow_->ClearBanner();  // the run has ended, however it ended
    if (!hadEdits) MarkSaved();
    shown.ShowHeldBack();
    if (!outcome.hadModel) {
        // No results file of another model is shown as if it were this case's.
        caseWindow_->HideResultViews();
        UpdateMinimumSize();
        services_.ui->Show(NoModelMessage().toStdString(), "", rf::MessageIcon::Information);
        return;
    }
    if (!outcome.DrawsGraph()) return;  // refused input or a fault that left the model
    caseWindow_->ShowRunResults();
    UpdateMinimumSize();
}

QString MainWindow::NoModelMessage() const {
    QString reaction = QString::fromStdString(rf::ReactionEntryCaption(s_.c.Phase_R));
    QString type;
    for (const rf::MenuEntryState& e : s_.menus.typeEntries)
        if (e.checked && e.visible) type = QString::fromStdString(e.caption);
    reaction.remove(QLatin1Char('&'));
    type.remove(QLatin1Char('&'));
    QString text = QStringLiteral("No model is available for this reaction class and reactor type");
    if (!reaction.isEmpty() && !type.isEmpty()) text += QStringLiteral(" (%1, %2)").arg(reaction, type);
    return text + QStringLiteral(": nothing was run.");
}

void MainWindow::ShowHelp() {
    if (s_.helpFile.isEmpty()) {
        services_.ui->Beep();
        services_.ui->Show("Unable to display Help Contents. There is no Help associated with this project.",
                           windowTitle().toStdString(), rf::MessageIcon::Information);
        return;
    }
    if (!help_) help_ = new HelpWindow(this);
    QString error;
    if (!help_->Load(s_.helpFile, &error)) {
        services_.ui->Beep();
        services_.ui->Show(error.toStdString());
        if (help_->FilePath().isEmpty()) help_->close();
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::OpenScreen(ToolCommand command) {
    rf::CaseData& c = s_.c;
    rf::Messages& ui = *services_.ui;
    const bool sulfuricAcid = c.Phase_R == 3 && c.rec_type == 12;
    const bool alkylation = c.Phase_R == 4 && c.rec_type == 12;
    switch (command) {
    case ToolCommand::GlobalOptions:
        if (auto* options = qobject_cast<GlobalOptionsScreen*>(OpenGlobalOptionsScreen(c, ui, this)))
            connect(options, &GlobalOptionsScreen::UnitSystemChosen, this, &MainWindow::UnitSystemChanged,
                    Qt::UniqueConnection);
        break;
    case ToolCommand::PhysicalProperties:
        OpenComponentScreen(c, ui, this);
        break;
    case ToolCommand::Stoichiometry:
        if (alkylation)
            OpenAlkylationReactionsScreen(c, ui, this);
        else
            OpenStoichiometryScreen(c, ui, this);
        break;
    case ToolCommand::Rate:
        if (sulfuricAcid)
            OpenSulfuricRateScreen(c, ui, this);
        else if (alkylation)
            OpenAlkylationRateScreen(c, ui, this);
        else
            OpenRateLawScreen(c, ui, this);
        break;
    case ToolCommand::ReactionConstant:
        // The sulfuric acid case brings its own constants.
        if (sulfuricAcid)
            ui.Show("Rate Constants have already been plugged in!", "Kivrel", rf::MessageIcon::Warning);
        else
            OpenReactionConstantScreen(c, ui, this);
        break;
    case ToolCommand::ReactorSpec:
        OpenReactorSpecScreen(c, ui, this);
        break;
    default:
        break;
    }
}

}  // namespace rfapp
