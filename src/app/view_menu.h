#pragma once
// The "&View" menu of the case window: the unit system the result views show, "English
// units" or "Metric units" (UnitSystem 1 or 2).  The choice is the case's, saved with it;
// the models and their results files always work in English units.

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace rfapp {

class ViewMenu : public QObject {
    Q_OBJECT
public:
    explicit ViewMenu(QMenuBar* bar, QObject* parent = nullptr);

    QMenu* Menu() const { return menu_; }
    // The item of UnitSystem 1 (English) or 2 (Metric).
    QAction* UnitsAction(int unitSystem) const;

    // Checks the item of `unitSystem`; any other value checks neither.
    void ShowUnitSystem(int unitSystem);

signals:
    // The person picked an item (also the one already checked).
    void UnitSystemChosen(int unitSystem);

private:
    QMenu* menu_;
    QActionGroup* units_;
    QAction* english_;
    QAction* metric_;
};

}  // namespace rfapp
