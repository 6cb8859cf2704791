#pragma once
// The main window's toolbar: latching picture buttons that act only when they report
// themselves pressed (and release themselves first), and the help button at the right
// end, which acts on every click.  Moving the mouse over the toolbar is reported so the
// case window can clear its banner.

#include <QToolBar>

#include <array>

class QToolButton;

namespace rfapp {

enum class ToolCommand {
    Open,
    Save,
    Print,
    Run,
    GlobalOptions,
    PhysicalProperties,
    Stoichiometry,
    Rate,
    ReactionConstant,
    ReactorSpec,
    Help,
};
inline constexpr int kToolCommandCount = 11;

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolBar(QWidget* parent = nullptr);
    QToolButton* Button(ToolCommand command) const { return buttons_[static_cast<int>(command)]; }

signals:
    void Triggered(rfapp::ToolCommand command);
    void MouseMovedOver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddLatchingButton(ToolCommand command, const QString& tooltip, const QIcon& icon);
    void WatchMouse(QWidget* w);
    std::array<QToolButton*, kToolCommandCount> buttons_{};
};

}  // namespace rfapp
