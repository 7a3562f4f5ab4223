// The Lugeon page as the user drives it: readings typed into the grid show
// their results and the diagrams follow, the interpretation buttons write
// the comment, the counts take effect when their editing ends, and the View
// toggles show and hide the diagram panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cmath>

#include "analysis/lugeon_test.h"
#include "app/startup.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "datapages/lugeon_page.h"
#include "model/project.h"
#include "model/well.h"
#include "support/temp_settings.h"

namespace {

class LugeonPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    // A Lugeon test of the project's one well (boring radius 0.05 m), a
    // section from 10 to 15 m, pressures in bar and flow readings in l/s.
    void SetUp() override
    {
        Project.Well(0)->SetBoringRadius(0.05);
        Test.SetUnit_L(Units::m);
        Test.SetUnit_P(Units::bar);
        Test.SetUnit_Dis(Units::l_s);
        Test.SetUnit_Conduc(Units::m_s);
        Test.SetUnit_Conduc2(Units::m_d);
        Test.SetFluxMeasurement(fmFlux);
        Test.SetIntervalTop(10);
        Test.SetIntervalBottom(15);
        Page.resize(1200, 800);
        Page.SetProject(&Project);
    }

    // Types a step's pressure and readings into the grid, cell by cell.
    void TypeStep(int step, double pressure, std::initializer_list<double> readings)
    {
        TDataGridModel &grid = Page.GridData->Grid();
        grid.EditCell(1, 2 + step, QString::number(pressure));
        int col = 2;
        for (double r : readings)
            grid.EditCell(col++, 2 + step, QString::number(r));
    }

    // Types a text into a spin box without ending the edit.
    static void Type(QSpinBox *spin, const QString &text)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }

    TempSettings Settings;
    TProject Project{false, false, true};
    TLugeonTest &Test = *Project.ActiveLT();
    TLugeonPage Page;
};

} // namespace

TEST_F(LugeonPage, TypedReadingsShowTheirLugeonValueAndTheInterpretation)
{
    QSignalSpy changed(&Page, &TLugeonPage::Changed);
    TypeStep(0, 10, {0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(changed.count(), 5);
    const TDataGridModel &grid = Page.GridData->Grid();
    EXPECT_EQ(grid.Cells(9, 2), QStringLiteral("6.0"));
    EXPECT_EQ(grid.Cells(9, 7), QStringLiteral("6.0"));
    EXPECT_EQ(Page.Diagram(TLugeonDiagram::Pattern)->Chart().BottomAxis().Max(), 8);
    EXPECT_EQ(Page.Diagram(TLugeonDiagram::Pressure)->Chart().BottomAxis().Max(), 12);

    // The first of the five buttons under the pattern diagram: laminar.
    QList<QToolButton *> buttons = Page.DiagramPanel(TLugeonDiagram::Pattern)->findChildren<QToolButton *>(QStringLiteral("BtnLugeonInterpretation"));
    ASSERT_EQ(buttons.size(), 5);
    buttons[0]->click();
    const QString text = Page.MemoLugeonTestInterpretation->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Laminar")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lugeon: 6.0")));
    EXPECT_EQ(Test.Comment(), Test.GetInterpretationString(0));

    // A text typed into the memo is the comment.
    Page.MemoLugeonTestInterpretation->setPlainText(QStringLiteral("checked"));
    EXPECT_EQ(Test.Comment(), QStringLiteral("checked"));
}

TEST_F(LugeonPage, TypingIntoTheGridLeavesNoEditorWarnings)
{
    // Every value committed by the grid's editor refills the results; that
    // must not take the editor away from under the view.
    Page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << message;
        });
    TDataGrid *grid = Page.GridData;
    grid->setFocus();
    const std::pair<int, const char *> cells[] = {{1, "10"}, {2, "0.5"}, {3, "0.5"}};
    for (const auto &[col, text] : cells) {
        grid->SetCurrent(col, 2);
        // The first key opens the editor, the rest is typed into it.
        const QString typed = QString::fromLatin1(text);
        QTest::keyClick(grid, typed[0].toLatin1());
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "typing opens the editor";
        QTest::keyClicks(editor, typed.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its value over once the key is handled.
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(Page.GridData->Grid().Cells(1, 2).toDouble(), 10);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(LugeonPage, CountsTakeEffectWhenTheirEditingEnds)
{
    Page.show();
    TypeStep(1, 10, {0.5, 0.5, 0.5, 0.5});
    struct Case {
        QSpinBox *spin;
        const char *typed;
        int steps, readings;
    };
    const Case cases[] = {
        {Page.SpinEditNumSteps, "12", 12, 4},
        {Page.SpinEditNumFlow, "10", 12, 10},
        {Page.SpinEditNumSteps, "", 12, 10}, // an emptied field keeps the count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = Test.NumPressureSteps(), beforeReadings = Test.NumFlowReading();
        Type(c.spin, QString::fromLatin1(c.typed));
        // While typing, nothing has changed: "12" passed through 1.
        EXPECT_EQ(Test.NumPressureSteps(), before);
        EXPECT_EQ(Test.NumFlowReading(), beforeReadings);
        QTest::keyClick(c.spin, Qt::Key_Return);
        c.spin->clearFocus();
        EXPECT_EQ(Test.NumPressureSteps(), c.steps);
        EXPECT_EQ(Test.NumFlowReading(), c.readings);
        EXPECT_EQ(Test.GetPressureStep(1)->Pressure(), 10);
        EXPECT_EQ(Test.GetPressureStep(1)->GetFlowMeterValue(3), 0.5);
    }
    EXPECT_EQ(Page.GridData->Grid().RowCountAll(), 15);
    EXPECT_EQ(Page.GridData->Grid().ColCount(), 16);
}

TEST_F(LugeonPage, ViewTogglesShowAndHideTheDiagramPanels)
{
    Page.show();
    for (TLugeonDiagram kind : {TLugeonDiagram::Pattern, TLugeonDiagram::FlowPressure, TLugeonDiagram::Pressure}) {
        QWidget *panel = Page.DiagramPanel(kind);
        ASSERT_TRUE(panel->isVisible());
        Page.ToggleDiagram(kind);
        EXPECT_FALSE(panel->isVisible());
        Page.ToggleDiagram(kind);
        EXPECT_TRUE(panel->isVisible());
    }
}

TEST_F(LugeonPage, WithoutALugeonTestThePageIsEmptyAndEditsNothing)
{
    TProject pumping{true};
    Page.SetProject(&pumping);
    EXPECT_EQ(Page.GridData->Grid().Cells(1, 0), QString());
    Page.DiagramPanel(TLugeonDiagram::Pattern)->findChildren<QToolButton *>(QStringLiteral("BtnLugeonInterpretation")).value(0)->click();
    Page.SpinEditNumSteps->setValue(9);
    EXPECT_EQ(Test.NumPressureSteps(), 5);
}

TEST_F(LugeonPage, CopyPutsTheDiagramWithItsDataOnTheClipboardAndDeleteAllEmptiesTheTest)
{
    TypeStep(0, 10, {0.5, 0.5, 0.5, 0.5});
    Page.CopyDiagram(TLugeonDiagram::FlowPressure);
    const QMimeData *copy = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copy, nullptr);
    const QString svg = QString::fromUtf8(copy->data(QStringLiteral("image/svg+xml")));
    // The path's markers (255, 140, 0) are part of the copy.
    EXPECT_TRUE(svg.contains(QStringLiteral("#ff8c00"), Qt::CaseInsensitive));

    Page.DeleteAllData();
    EXPECT_TRUE(std::isnan(Test.GetPressureStep(0)->Pressure()));
    EXPECT_EQ(Page.GridData->Grid().Cells(1, 2), QString());
    EXPECT_EQ(Page.GridData->Grid().Cells(9, 7), QString());
}
