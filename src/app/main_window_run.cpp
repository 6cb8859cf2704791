// The main window's Run and Help commands and the toolbar buttons that open screens.

#include <QApplication>

#include "case_window.h"
#include "help_window.h"
#include "main_window.h"
#include "screens/screens_a.h"
#include "screens/screens_b.h"

namespace rfapp {

void MainWindow::Run() {
    rf::CaseData& c = s_.c;
    c.RunAborted = 0;
    caseWindow_->ShowBanner(kRunBanner);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The engine traps and reports whatever goes wrong inside the run; its outcome says
    // whether the views may show the records.
    const rf::RunOutcome outcome = services_.runModel ? services_.runModel(c, *services_.ui) : rf::RunOutcome{};
    QApplication::restoreOverrideCursor();
    if (!outcome.DrawsGraph()) return;  // refused input or a fault that left the model
    caseWindow_->ShowRunResults();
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
        OpenGlobalOptionsScreen(c, ui, this);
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
