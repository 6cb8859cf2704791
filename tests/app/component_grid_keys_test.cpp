// The component grid takes the keyboard as any spreadsheet does: typing replaces the
// chosen cell's text (typing 7 on a cell holding 31 used to give 317), Enter stores and
// moves down, the arrow keys move, and typing on a cell the arrows reached edits it.

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include "screens/component_screen.h"
#include "screens_a_test_support.h"

using rfapp::ComponentScreen;
using namespace screens_test;

namespace {

struct Opened {
    // The molecular weights of components 1 and 2 give the cells in column 2 known text, 31 and
    // 46.07.
    std::unique_ptr<rf::CaseData> c = NewCaseData();
    rf::RecordingMessages ui;
    // Held as a QPointer and deleted in the destructor only while it still exists.
    QPointer<ComponentScreen> screen;
    explicit Opened(int phaseR = 2, int recType = 1) {
        c->Phase_R = static_cast<std::int16_t>(phaseR);
        c->rec_type = static_cast<std::int16_t>(recType);
        c->MolWeight(1) = 31;
        c->MolWeight(2) = 46.07f;
        screen = new ComponentScreen(*c, ui);
        screen->show();
        // The screen is shown, exposed and made active so that keys sent to the focus widget reach
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        screen->activateWindow();
    }
    ~Opened() {
        if (screen) delete screen.data();
    }
    // The grid's edit field, found by its object name.
    QLineEdit* Edit() const { return screen->findChild<QLineEdit*>("EditText"); }
    // Asked anew each time, so every key goes where the keyboard is at that moment.
    QWidget* Focus() const { return QApplication::focusWidget(); }
};

}  // namespace

class ComponentGridKeysTest : public QObject {
    Q_OBJECT
private slots:
    void typingReplacesTheClickedCell();
    void enterStoresAndMovesDown();
    void arrowKeysMoveTheTarget_data();
    void arrowKeysMoveTheTarget();
    void typingOnACellTheArrowsReachedEditsIt();
    void enterStopsAtTheLastComponentSlot();
};

void ComponentGridKeysTest::typingReplacesTheClickedCell() {
    Opened o;
    // Clicking cell (1,2) puts its text 31 into the edit field with that text chosen; typing 7
    // replaces it, and the value is stored at once, without Enter.
    ClickCell(o.screen->Grid(), o.screen->Cell(1, 2));
    QCOMPARE(o.Edit()->text(), QStringLiteral("31"));
    QTest::keyClick(o.Focus(), Qt::Key_7);
    QCOMPARE(o.c->MolWeight(1), 7.0f);
    QCOMPARE(o.screen->CellText(1, 2), QStringLiteral("7"));
    QVERIFY(o.ui.entries.empty());
}

void ComponentGridKeysTest::enterStoresAndMovesDown() {
    Opened o;
    ClickCell(o.screen->Grid(), o.screen->Cell(1, 2));
    QTest::keyClicks(o.Focus(), "32.04");
    QTest::keyClick(o.Focus(), Qt::Key_Return);
    QCOMPARE(o.c->MolWeight(1), 32.04f);
    // Return moves the target from (1,2) to (2,2) and loads that cell's text, 46.07.
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{2, 2}}));
    QCOMPARE(o.Edit()->text(), QStringLiteral("46.07"));
    // The next cell's text is chosen: typing replaces it too.
    QTest::keyClicks(o.Focus(), "18.02");
    QTest::keyClick(o.Focus(), Qt::Key_Enter);
    QCOMPARE(o.c->MolWeight(2), 18.02f);
    QCOMPARE(o.c->MolWeight(1), 32.04f);
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{3, 2}}));
    // Targets count rows from 1, the grid from 0: target row 3 is grid row 2.
    QCOMPARE(o.screen->Grid()->currentRow(), 2);  // the grid shows where typing goes
}

void ComponentGridKeysTest::arrowKeysMoveTheTarget_data() {
    QTest::addColumn<bool>("fromGrid");  // the keys reach the grid rather than the edit field
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // Each row starts from cell (2,3): down gives (3,3), up (1,3), right (2,4) and left (2,2);
    // left and right are tried only from the grid.
    QTest::newRow("edit field, down") << false << int(Qt::Key_Down) << 3 << 3;
    QTest::newRow("edit field, up") << false << int(Qt::Key_Up) << 1 << 3;
    QTest::newRow("grid, down") << true << int(Qt::Key_Down) << 3 << 3;
    QTest::newRow("grid, up") << true << int(Qt::Key_Up) << 1 << 3;
    QTest::newRow("grid, right") << true << int(Qt::Key_Right) << 2 << 4;
    QTest::newRow("grid, left") << true << int(Qt::Key_Left) << 2 << 2;
}

void ComponentGridKeysTest::arrowKeysMoveTheTarget() {
    QFETCH(bool, fromGrid);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, col);
    Opened o;
    o.c->CpCoeff(1, 1) = 11;
    o.c->CpCoeff(3, 1) = 33;
    ClickCell(o.screen->Grid(), o.screen->Cell(2, 3));
    // Escape returns the keyboard from the edit field to the grid.
    if (fromGrid) QTest::keyClick(o.Edit(), Qt::Key_Escape);  // back to the grid
    QCOMPARE(o.Focus(), fromGrid ? static_cast<QWidget*>(o.screen->Grid()) : static_cast<QWidget*>(o.Edit()));
    // Compared as text so that the float must come back unchanged.
    const std::string before = std::to_string(o.c->CpCoeff(2, 1));
    QTest::keyClick(o.Focus(), static_cast<Qt::Key>(key));
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{row, col}}));
    QCOMPARE(o.Edit()->text(), o.screen->CellText(row, col));
    QCOMPARE(std::to_string(o.c->CpCoeff(2, 1)), before);  // moving stores nothing
}

void ComponentGridKeysTest::typingOnACellTheArrowsReachedEditsIt() {
    Opened o;
    ClickCell(o.screen->Grid(), o.screen->Cell(1, 2));
    QTest::keyClick(o.Edit(), Qt::Key_Escape);
    // After Escape and Down the target is (2,2); the first typed key starts editing there and
    // replaces 46.07, the second lands in the edit field, giving 60.
    QTest::keyClick(o.screen->Grid(), Qt::Key_Down);
    // Each key goes where the keyboard is at that moment, as a person's would.
    for (const char key : {'6', '0'}) QTest::keyClick(o.Focus(), key);
    QCOMPARE(o.c->MolWeight(2), 60.0f);
    QCOMPARE(o.screen->CellText(2, 2), QStringLiteral("60"));
    QCOMPARE(o.c->MolWeight(1), 31.0f);
    QCOMPARE(o.Focus(), static_cast<QWidget*>(o.Edit()));
}

void ComponentGridKeysTest::enterStopsAtTheLastComponentSlot() {
    Opened o;
    // From 47, three presses of Return stop at 48, the last component slot; the row below stays
    // empty.
    ClickCell(o.screen->Grid(), o.screen->Cell(47, 2));
    QTest::keyClick(o.Focus(), Qt::Key_Return);
    QTest::keyClick(o.Focus(), Qt::Key_Return);
    QTest::keyClick(o.Focus(), Qt::Key_Return);
    QCOMPARE(o.screen->EditTarget(), (std::optional<std::pair<int, int>>{{48, 2}}));
    QTest::keyClicks(o.Focus(), "5");
    QCOMPARE(o.c->MolWeight(48), 5.0f);
    QCOMPARE(o.screen->CellText(49, 2), QString());
}

QTEST_MAIN(ComponentGridKeysTest)
#include "component_grid_keys_test.moc"
