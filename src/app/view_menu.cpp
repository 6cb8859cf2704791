#include "view_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace rfapp {

ViewMenu::ViewMenu(QMenuBar* bar, QObject* parent) : QObject(parent) {
    menu_ = bar->addMenu(QStringLiteral("&View"));
    units_ = new QActionGroup(this);
    // Optional: a case file may carry a unit system that is neither, and then neither item
    // is checked; a click always checks the item clicked (ShowUnitSystem below).
    units_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto add = [this](const QString& caption, int unitSystem) {
        QAction* a = menu_->addAction(caption);
        a->setCheckable(true);
        a->setObjectName(unitSystem == 1 ? QStringLiteral("englishUnits") : QStringLiteral("metricUnits"));
        units_->addAction(a);
        connect(a, &QAction::triggered, this, [this, unitSystem] { emit UnitSystemChosen(unitSystem); });
        return a;
    };
    english_ = add(QStringLiteral("English units"), 1);
    metric_ = add(QStringLiteral("Metric units"), 2);
}

QAction* ViewMenu::UnitsAction(int unitSystem) const {
    return unitSystem == 2 ? metric_ : unitSystem == 1 ? english_ : nullptr;
}

void ViewMenu::ShowUnitSystem(int unitSystem) {
    english_->setChecked(unitSystem == 1);
    metric_->setChecked(unitSystem == 2);
}

}  // namespace rfapp
