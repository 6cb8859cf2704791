// English or metric units in the desktop program: the View menu and Global Options' "System
// Units" set one UnitSystem and agree, a choice is an edit while opening the screen is not,
// the shown views redraw at once with every number converted, the CSV export follows, and
// the grid, the CSV file and the feed screen name the components as the user typed them.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <cmath>

#include "app_test_support.h"
#include "case_window.h"
#include "casefile/case_file.h"
#include "result_panels.h"
#include "results_export.h"
#include "results_graph_view.h"
#include "results_grid_view.h"
#include "screens/feed_screen.h"
#include "screens/global_options_screen.h"
#include "screens/screen_support.h"
#include "view_menu.h"

using rfapp::ToolCommand;

namespace {

constexpr double kKmolM3PerLbmolFt3 = 16.018463;  // published: 0.45359237 / 0.3048^3

// A liquid tube, A -> B with an inert C, whose components have names.
void SetNamedLiquidTube(rf::CaseData& c) {
    c.Phase_R = 2;
    c.rec_type = 1;
    c.Nc = 3;
    c.NR = 1;
    c.STIO(1, 1) = -1;
    c.STIO(1, 2) = 1;
    c.order(1, 1) = 1;
    c.Lm_R(1) = -1;
    c.RK0(1) = 0.5f;
    c.ERK(1) = 0;
    c.FeedConc(1, 0) = 1;
    c.FeedConc(2, 0) = 0;
    c.FeedConc(3, 0) = 0.5f;
    c.ComponentName(1) = "ethyl acetate";
    c.ComponentName(2) = "ethanol";
    c.ComponentName(3) = "water";
    c.Reactor_dia = 1;
    c.REactor_LENG = 10;
    c.rEACTOR_Q = 10;
    c.H = 20;
}

struct TubeApp : rftest::AppUnderTest {
    TubeApp() {
        window->menus()->ReactionAction(2)->trigger();
        window->menus()->TypeAction(rf::TypeEntry::T1)->trigger();
        SetNamedLiquidTube(c());
    }
    rfapp::CaseWindow* cw() const { return window->caseWindow(); }
    QAction* Units(int u) const { return window->viewMenu()->UnitsAction(u); }
    rfapp::GlobalOptionsScreen* Options() { return rfapp::FindOpenScreen<rfapp::GlobalOptionsScreen>(c()); }
};

double Number(const QString& s) { return s.trimmed().toDouble(); }

}  // namespace

class UnitsViewTest : public QObject {
    Q_OBJECT
private slots:
    void viewMenuAndGlobalOptionsAgree();
    void openingTheScreenIsNoEdit();
    void shownViewsRedrawInMetric();
    void csvExportInMetricWithNames();
    void feedScreenNamesComponents();
};

void UnitsViewTest::viewMenuAndGlobalOptionsAgree() {
    TubeApp app;
    QCOMPARE(app.window->viewMenu()->Menu()->title(), QStringLiteral("&View"));
    QCOMPARE(app.Units(1)->text(), QStringLiteral("English units"));
    QCOMPARE(app.Units(2)->text(), QStringLiteral("Metric units"));
    QVERIFY(app.Units(1)->isChecked());
    QVERIFY(!app.Units(2)->isChecked());

    app.Click(ToolCommand::GlobalOptions);
    rfapp::GlobalOptionsScreen* options = app.Options();
    QVERIFY(options);
    auto* list = options->findChild<QComboBox*>("UnitSystem");
    QVERIFY(list && list->isVisible());
    QVERIFY(options->findChild<QLabel*>("UnitSystemCaption")->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("ENGLISH"));

    // View menu -> case, the screen's list and the menu's checks.
    app.Units(2)->trigger();
    QCOMPARE(app.c().UnitSystem, std::int16_t{2});
    QCOMPARE(list->currentText(), QStringLiteral("METRIC"));
    QVERIFY(app.Units(2)->isChecked());
    QVERIFY(!app.Units(1)->isChecked());
    // A click on the checked item keeps it checked.
    app.Units(2)->trigger();
    QVERIFY(app.Units(2)->isChecked());
    QCOMPARE(app.c().UnitSystem, std::int16_t{2});

    // The screen's list -> case and View menu.
    list->setCurrentIndex(0);
    QCOMPARE(app.c().UnitSystem, std::int16_t{1});
    QVERIFY(app.Units(1)->isChecked());
    QVERIFY(!app.Units(2)->isChecked());
    options->close();
}

void UnitsViewTest::openingTheScreenIsNoEdit() {
    struct Case {
        int units;
    };
    for (const Case k : {Case{1}, Case{2}}) {
        rftest::AppUnderTest app;
        // A case saved in these units (after the options screen's opening rules have settled
        // its other fields once): opened, it is no edit.
        app.c().UnitSystem = static_cast<std::int16_t>(k.units);
        app.Click(ToolCommand::GlobalOptions);
        rfapp::FindOpenScreen<rfapp::GlobalOptionsScreen>(app.c())->close();
        const QString path = app.Path("units.REC");
        rftest::WriteAll(path, QByteArray::fromStdString(rf::CaseFileText(app.c())));
        QVERIFY(app.window->OpenCaseFile(path));
        QVERIFY(app.window->viewMenu()->UnitsAction(k.units)->isChecked());
        QVERIFY(!app.window->HasUnsavedEdits());

        app.Click(ToolCommand::GlobalOptions);
        QVERIFY(!app.window->HasUnsavedEdits());  // looking at the screen changes nothing
        // The other system, chosen from the View menu, is an edit of the case.
        app.window->viewMenu()->UnitsAction(3 - k.units)->trigger();
        QVERIFY(app.window->HasUnsavedEdits());
        app.window->viewMenu()->UnitsAction(k.units)->trigger();
        QVERIFY(!app.window->HasUnsavedEdits());
        if (auto* o = rfapp::FindOpenScreen<rfapp::GlobalOptionsScreen>(app.c())) o->close();
    }
}

void UnitsViewTest::shownViewsRedrawInMetric() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    rfapp::ResultsGraphView* graph = app.cw()->Graph();
    QVERIFY(graph->isVisible());
    QCOMPARE(graph->LeftTitle(), QStringLiteral("Concentration, lbmol/ft3"));
    QCOMPARE(graph->BottomTitle(), QStringLiteral("Length, Ft"));

    app.Units(2)->trigger();  // the graph redraws at once
    QCOMPARE(graph->LeftTitle(), QStringLiteral("Concentration, kmol/m3"));
    QCOMPARE(graph->BottomTitle(), QStringLiteral("Length, Mt"));

    app.Units(1)->trigger();
    app.cw()->ChooseView(1);
    rfapp::ResultsGridView* grid = app.cw()->Grid();
    QCOMPARE(grid->CellText(0, 3), QStringLiteral("ethyl acetate,Lbmol/Ft^3"));
    const int last = 21;
    const double lengthFt = Number(grid->CellText(last, 0));
    const double tF = Number(grid->CellText(last, 1));
    const double pPsia = Number(grid->CellText(last, 2));
    const double aLbmol = Number(grid->CellText(last, 3));
    const double xA = Number(grid->CellText(last, 6));

    app.Units(2)->trigger();  // the grid redraws at once
    const QStringList headings{"Length, Mt", "T, C", "P, Kpa", "ethyl acetate,Kmol/M^3", "ethanol,Kmol/M^3",
                               "water,Kmol/M^3", "ethyl acetate, X", "ethanol, X", "water, X"};
    for (int col = 0; col < headings.size(); ++col) QCOMPARE(grid->CellText(0, col), headings[col]);
    QVERIFY(std::abs(Number(grid->CellText(last, 0)) - lengthFt * 0.3048) < 1e-6);
    QVERIFY(std::abs(Number(grid->CellText(last, 1)) - (tF - 32) / 1.8) < 1e-4);
    QVERIFY(std::abs(Number(grid->CellText(last, 2)) - pPsia * 6.894757) < 1e-4);
    QVERIFY(std::abs(Number(grid->CellText(last, 3)) / (aLbmol * kKmolM3PerLbmolFt3) - 1) < 1e-6);
    QCOMPARE(Number(grid->CellText(last, 6)), xA);  // conversions have no unit
}

void UnitsViewTest::csvExportInMetricWithNames() {
    TubeApp app;
    app.Click(ToolCommand::Run);
    app.Units(2)->trigger();
    const QString path = app.Path("grid.csv");
    QCOMPARE(rfapp::SaveGridCsv(app.c(), path), QString());
    const QString text = QString::fromUtf8(rftest::ReadAll(path));
    const QString headings = text.left(text.indexOf(QStringLiteral("\r\n")));
    QCOMPARE(headings, QStringLiteral("\"Length, Mt\",\"T, C\",\"P, Kpa\",\"ethyl acetate,Kmol/M^3\","
                                      "\"ethanol,Kmol/M^3\",\"water,Kmol/M^3\",\"ethyl acetate, X\","
                                      "\"ethanol, X\",\"water, X\""));
}

void UnitsViewTest::feedScreenNamesComponents() {
    struct Row {
        const char* name;
        const char* label;
        const char* tip;
    };
    const Row rows[] = {
        {"ethyl acetate", "ethyl acetate", "A: ethyl acetate"},
        {"", "B", ""},       // no name: the letter
        {"water", "water (C)", "C: water"},
        {"water", "water (D)", "D: water"},  // two alike: the letter tells them apart
    };
    rftest::AppUnderTest app;
    rf::CaseData& c = app.c();
    c.Nc = 4;
    for (int j = 1; j <= 4; ++j) c.ComponentName(j) = rows[j - 1].name;
    rfapp::FeedScreen feed(c, app.messages);
    feed.show();
    for (int row = 0; row < 4; ++row) {
        auto* label = feed.findChild<QLabel*>(QStringLiteral("componentLabel%1").arg(row));
        QVERIFY(label);
        // The whole name, or as much of it as the label holds, cut with an ellipsis.
        const QString expected = QString::fromUtf8(rows[row].label);
        QString shown = label->text();
        if (shown != expected) {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            shown.chop(1);
            QVERIFY2(!shown.isEmpty() && expected.startsWith(shown), qPrintable(shown));
        }
        QCOMPARE(label->toolTip(), QString::fromUtf8(rows[row].tip));
    }
    // A name longer than the label is cut with an ellipsis and whole in the tooltip.
    c.ComponentName(1) = "4-vinylcyclohexene dioxide";
    rfapp::FeedScreen again(c, app.messages);
    again.show();
    auto* label = again.findChild<QLabel*>(QStringLiteral("componentLabel0"));
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QCOMPARE(label->toolTip(), QStringLiteral("A: 4-vinylcyclohexene dioxide"));
}

QTEST_MAIN(UnitsViewTest)
#include "units_view_test.moc"
