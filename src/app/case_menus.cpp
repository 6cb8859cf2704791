#include "case_menus.h"

#include <QMenu>
#include <QMenuBar>

namespace rfapp {

CaseMenus::CaseMenus(QMenuBar* bar, QObject* parent) : QObject(parent) {
    file_ = bar->addMenu(QStringLiteral("&File"));
    AddFile(file_, "&New", FileCommand::New)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddFile(file_, "&Open", FileCommand::Open)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddFile(file_, "&Save", FileCommand::Save)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AddFile(file_, "Save &As", FileCommand::SaveAs)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QMenu* print = file_->addMenu(QStringLiteral("&Print"));
    AddFile(print, "Send To &Printer", FileCommand::PrintToPrinter);
    AddFile(print, "Send To &File", FileCommand::PrintToFile);
    AddFile(file_, "Export to &GAMS", FileCommand::ExportGams);
    AddFile(file_, "&End", FileCommand::End)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The study-mode menu exists but is never shown.
    mode_ = bar->addMenu(QStringLiteral("&Mode"));
    const char* modes[4] = {"&Reactor Sizing", "&Reactor Processing", "&Thermodynamics", "&Kinetics"};
    for (int m = 1; m <= 4; ++m) {
        QAction* a = mode_->addAction(QString::fromLatin1(modes[m - 1]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, m] { emit ModeChosen(m); });
        modeActions_[m] = a;
    }
    mode_->menuAction()->setVisible(false);

    reaction_ = bar->addMenu(QStringLiteral("&Reaction"));
    for (int phaseR = 1; phaseR <= 6; ++phaseR) {
        if (phaseR == 3 || phaseR == 5 || phaseR == 6) reaction_->addSeparator();
        QAction* a = reaction_->addAction(QString::fromStdString(rf::ReactionEntryCaption(phaseR)));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, phaseR] { emit ReactionChosen(phaseR); });
        reactionActions_[phaseR] = a;
    }

    type_ = bar->addMenu(QStringLiteral("Reactor &Type"));
    for (int k = 0; k < rf::kTypeEntryCount; ++k) {
        const auto entry = static_cast<rf::TypeEntry>(k);
        QAction* a = type_->addAction(QString());
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, entry] { emit TypeChosen(entry); });
        typeActions_[k] = a;
    }
}

QAction* CaseMenus::AddFile(QMenu* menu, const char* caption, FileCommand command) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, [this, command] { emit FileChosen(command); });
    fileActions_[static_cast<int>(command)] = a;
    return a;
}

void CaseMenus::Apply(const rf::MenuState& state) {
    for (int m = 1; m <= 4; ++m) modeActions_[m]->setChecked(state.modeChecked[m]);
    type_->menuAction()->setVisible(state.typeMenuVisible);
    for (int phaseR = 1; phaseR <= 6; ++phaseR) reactionActions_[phaseR]->setChecked(state.reactionChecked[phaseR]);
    for (int k = 0; k < rf::kTypeEntryCount; ++k) {
        const rf::MenuEntryState& e = state.typeEntries[k];
        QAction* a = typeActions_[k];
        a->setText(QString::fromStdString(e.caption));
        a->setVisible(e.visible);
        a->setEnabled(e.enabled);
        a->setChecked(e.checked);
    }
}

}  // namespace rfapp
