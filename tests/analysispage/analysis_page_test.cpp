// The analysis page's widgets: they show the logic's state, and clicks and
// typing reach the analysis.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_bar_logic.h"
#include "analysispage/analysis_page.h"
#include "analysispage/page_test_helpers.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_controlsbar.h"
#include "analysispage/dlg_select_method.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/pointer_styles.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

// Checks the widgets over the page logic in both directions: the lists and the controls bar have
// to show what the analysis and the chart hold, and clicks, typing and check marks have to reach
// them. Filling the widgets from the analysis must not pass for a user's edit, so the change
// counter has to stay at 0 after an analysis is shown. The method dialog is tested on its own,
// without the page.
TEST_F(AnalysisPageWidgets, MethodListAndDataSetsShowTheAnalysis)
{
    ASSERT_EQ(Page->LBMethod->count(), 18);
    EXPECT_EQ(Page->LBMethod->item(14)->text(), QStringLiteral("Cooper & Jacob I"));
    // Row 0 is the time view, so the first catalogue method stands in row 1.
    EXPECT_EQ(Page->LBMethod->currentRow(), 1); // Theis
    ASSERT_EQ(Page->LVAnaData->topLevelItemCount(), 2);
    EXPECT_EQ(Page->LVAnaData->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(Page->LVAnaData->topLevelItem(0)->icon(0).isNull());
}

TEST_F(AnalysisPageWidgets, ClicksAndTypingReachTheAnalysis)
{
    Page->LVAnaData->topLevelItem(1)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(A->Count(), 1);
    // O2 is the second item but the only one checked, so it is the first data set of the analysis.
    EXPECT_EQ(A->Datalist(0)->Datalist()->Well()->Name(), QStringLiteral("O2"));
    EXPECT_EQ(Page->LVAnaData->topLevelItem(1)->checkState(0), Qt::Checked);

    QListWidget *list = Page->LBMethod;
    // An item view receives mouse events through its viewport, and visualItemRect gives the
    // position in the viewport's coordinates. Row 15 is the second straight line, id 651.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(15)).center());
    EXPECT_EQ(A->LegayMethodID(), 651);

    Page->EditAnaName->setFocus();
    // The typed text has to replace the old name, not be added to it.
    Page->EditAnaName->selectAll();
    QTest::keyClicks(Page->EditAnaName, QStringLiteral("Step 2"));
    // Neither Enter nor a change of focus was sent, so the name has to follow the typing itself.
    EXPECT_EQ(A->Name(), QStringLiteral("Step 2"));
    EXPECT_EQ(Renamed, A);
    EXPECT_GE(Changed, 2);
}

TEST_F(AnalysisPageWidgets, ShowingAnAnalysisRaisesNoChange)
{
    Page->Logic().SetGUIAnalysis(A);
    Page->PageControlAnalysis->setCurrentWidget(Page->TabSheetDiagnostic);
    EXPECT_EQ(Changed, 0);
    EXPECT_EQ(A->Count(), 0);
}

TEST(DlgSelectMethod, OkNeedsASelection)
{
    // The dialog works with the texts alone here, so the entries need no method.
    TMethodList entries{{QStringLiteral("Theis"), nullptr}, {QStringLiteral("Hantush"), nullptr}};
    TDlgSelectMethod dialog(entries);
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.LBMethod->setCurrentRow(1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.Selected(), 1);
}

namespace {

TVXCtrlRow *BarRow(TAnalysisPageView &Page, int Tag, int Index)
{
    return Page.BarAnalysis->GetTaggedPanel(Tag)->CtrlRows().Items(Index);
}

} // namespace

TEST_F(AnalysisPageWidgets, FillingTheBarReportsNoChange)
{
    // A copy taken before the bar is filled, to compare the stream with afterwards.
    const QByteArray stored = A->ChartStream().Data();
    int reported = 0;
    for (int i = 0; i < Page->BarAnalysis->Panels().Count(); ++i) {
        TVXControlsPanel *panel = Page->BarAnalysis->Panels().Items(i);
        auto previous = panel->OnValueChanged;
        // Wraps the handler already in place and passes the call on, so that a report is counted
        // and still has its usual effect.
        panel->OnValueChanged = [&reported, previous](TVXControlsPanel *p, TItemObject o) {
            ++reported;
            if (previous)
                previous(p, o);
        };
    }
    // Changes the chart behind the bar's back, so the bar has a different value to take over when
    // it is filled.
    Page->VXChartAnalysis->Chart().TopAxis().SetMinAuto(false);
    Page->Logic().SetGUIAnalysis(A);
    Page->Logic().SyncAnalysisControls(A, true);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(Changed, 0);
    // Filling the bar must not write the chart back into the analysis: the stream stays the same
    // byte for byte.
    EXPECT_EQ(A->ChartStream().Data(),
              stored);
}

TEST_F(AnalysisPageWidgets, BarRowsReachTheChartAndItsStream)
{
    using namespace AnalysisBarPanel;
    ASSERT_EQ(Page->BarAnalysis->Panels().Count(), 7);
    Page->show();
    TVXChart &chart = Page->VXChartAnalysis->Chart();
    // Starts from a fixed minimum, so that the return to automatic can be seen.
    chart.TopAxis().SetMinAuto(false);
    // Text that is no number turns the minimum back to automatic, and the row then shows "Auto".
    TypeInto(BarRow(*Page, TimeAxis, 3), QStringLiteral("abc"));
    EXPECT_TRUE(chart.TopAxis().MinAuto());
    EXPECT_EQ(BarRow(*Page, TimeAxis, 3)->AsString(), QStringLiteral("Auto"));

    TypeInto(BarRow(*Page, Diagram, 0), QStringLiteral("150"));
    EXPECT_FALSE(chart.ChartWidthAuto());
    // The chart holds ten times the number typed: 150 becomes 1500. Typing a width also ends the
    // automatic width.
    EXPECT_EQ(chart.ChartWidth(), 1500);
    // The analysis keeps the chart as it now is.
    TVXChart reread;
    // Reading has to begin at the start of the stream, wherever the last access left its position.
    A->ChartStream().SetPosition(0);
    reread.LoadFromStream(A->ChartStream());
    EXPECT_EQ(reread.ChartWidth(), 1500);
    EXPECT_FALSE(reread.ChartWidthAuto());
    EXPECT_TRUE(reread.TopAxis().MinAuto());
}
