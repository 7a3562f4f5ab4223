/*
 * Drives the report tab directly, through its actions, tree and paint box, mostly as a lone widget
 * and once inside the main window. The fixture hands the tab a host of callbacks that look up the
 * current project and count what the tab asks for, so effects outside the tab show up as counters,
 * scripted prompts or entries in a temporary settings file. The usual order is show, build the
 * tree, select a node, then repaint. State such as the displayed item and the enabled buttons is
 * checked only after that repaint.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "analysis/analysis.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/instance_bus.h"
#include "app/startup.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/user_fields.h"
#include "model/well.h"
#include "platform/ini_file.h"
#include "report/print_info.h"
#include "report/report_tab.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

class ReportTabTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture is constructed, so the units are ready when the Project
    // member is created.
    static void SetUpTestSuite() { InitialiseUnits(); }
    ReportTabTest()
    {
        TReportTabHost host;
        // The project is looked up at each call, so a test may replace Project after the tab was
        // made, as long as it does so before building the tree.
        host.Project = [this] { return Project.get(); };
        host.ProjectFile = [] { return QStringLiteral("/data/site/pumping.rvn"); };
        host.SetChanged = [this] { ++Changes; };
        host.ExecuteOptionsDialog = [this] { ++OptionsShown; };
        host.Bus = &Bus;
        Tab = std::make_unique<TReportTab>(Info, std::move(host));
        Tab->resize(1000, 700);
    }

    // Finds a node at any depth by its exact caption. With several matches the first one counts,
    // and without a match the result is null.
    QTreeWidgetItem *Node(const QString &caption) const
    {
        const auto found = Tab->ReportTree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    TempSettings Settings;
    QTemporaryDir BusDir;
    InstanceBus Bus{BusDir.path()};
    TPrintInfo Info;
    std::unique_ptr<TProject> Project = std::make_unique<TProject>();
    // Declared after Bus and Project, so the tab is destroyed before the bus its host points to
    // and the project its host looks up.
    std::unique_ptr<TReportTab> Tab;
    int Changes = 0;
    int OptionsShown = 0;
    ScriptedPrompts Prompts;
};

// A mouse event straight to the paint box (the offscreen platform has no
// pointer to move).
void SendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move; a button held during a drag appears only in the
    // buttons argument. A release likewise names the left button here while the caller passes no
    // held buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

TEST_F(ReportTabTest, TreeIsBuiltCheckableAndReselectsThePageShownLast)
{
    Project = std::make_unique<TProject>(false, false, true);
    TWell *well = Project->Well(0);
    Tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Tab.get()));
    Tab->BuildReportTree();
    // The label's text is predictable only on a machine without printers, so it is checked only
    // there.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(Tab->LabelPrinter->text(), "Select printouts");
    }
    ASSERT_EQ(Tab->ReportTree->topLevelItemCount(), 3);
    QTreeWidgetItem *group = Tab->ReportTree->topLevelItem(2);
    QTreeWidgetItem *summary = Node("Summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->parent(), group);
    EXPECT_EQ(TReportTab::NodeObject(summary), well);

    // Ticks: a parent of ticked and unticked children is partly ticked.
    summary->setCheckState(0, Qt::Checked);
    // Only the summary is ticked among the group's children, so the group can be neither fully
    // ticked nor unticked.
    EXPECT_EQ(group->checkState(0), Qt::PartiallyChecked);
    Tab->Selectall1->trigger();
    EXPECT_EQ(Tab->ReportTree->topLevelItem(0)->checkState(0), Qt::Checked);
    Tab->Selectnone1->trigger();
    EXPECT_EQ(group->checkState(0), Qt::Unchecked);
    Tab->Expandall1->trigger();
    EXPECT_TRUE(group->isExpanded());
    Tab->Collapseall1->trigger();
    EXPECT_FALSE(group->isExpanded());

    // Viewing the summary, then entering the tab again, selects the group
    // node, which holds the same well.
    Tab->ReportTree->setCurrentItem(summary);
    // A repaint is carried out at once, not on the next pass of the event loop, so the displayed
    // item can be checked on the following line.
    Tab->PBReport->repaint();
    EXPECT_EQ(Tab->Logic().LastItemDisplayed, well);
    Tab->BuildReportTree();
    // The node is fetched again because the group pointer belongs to the tree as it was before the
    // rebuild.
    EXPECT_EQ(Tab->ReportTree->currentItem(), Tab->ReportTree->topLevelItem(2));

    // The Lugeon test shown last is deleted: the rebuilt tree selects
    // nothing and the tab forgets it.
    Tab->ReportTree->setCurrentItem(Node(Project->ActiveLT()->Name()));
    Tab->PBReport->repaint();
    Project->Delete(Project->IndexOf(Project->ActiveLT()));
    Tab->BuildReportTree();
    EXPECT_EQ(Tab->Logic().LastItemDisplayed, nullptr);
    EXPECT_EQ(Tab->ReportTree->currentItem(), nullptr);
}

TEST_F(ReportTabTest, RowHeightButtonsOnlyOnAnalysisPagesAndZoomMenuIsOneRadioGroup)
{
    Tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Tab.get()));
    Tab->BuildReportTree();
    TAnalysis *analysis = Project->ActiveTest()->Analysis(0);
    Tab->ReportTree->setCurrentItem(Node(analysis->Name()));
    Tab->PBReport->repaint();
    EXPECT_TRUE(Tab->BtnIncreaseRowHeight->isEnabled());
    EXPECT_TRUE(Tab->BtnDecreaseRowHeight->isEnabled());
    Tab->ReportTree->setCurrentItem(Node("Wells"));
    Tab->PBReport->repaint();
    EXPECT_FALSE(Tab->BtnIncreaseRowHeight->isEnabled());
    EXPECT_FALSE(Tab->BtnDecreaseRowHeight->isEnabled());
    EXPECT_FALSE(Tab->BtnPrevPage->isEnabled());
    EXPECT_FALSE(Tab->BtnNextPage->isEnabled());

    // "75 %" stays when the window grows; "Page" fits the page again.
    Tab->ZoomActions[4]->trigger();
    EXPECT_TRUE(Tab->ZoomActions[4]->isChecked());
    const QSize at75 = Tab->PBReport->size();
    Tab->resize(1400, 1000);
    // Lets events still pending after the resize take effect first; otherwise an unchanged size
    // would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(Tab->PBReport->size(), at75);
    Tab->BtnViewFullPage->trigger();
    EXPECT_TRUE(Tab->ZoomActions[TReportPreview::ZoomPage]->isChecked());
    EXPECT_FALSE(Tab->ZoomActions[4]->isChecked());
    EXPECT_LE(Tab->PBReport->height(), Tab->ScrollBoxReport->height());
    const QSize fitted = Tab->PBReport->size();
    Tab->resize(900, 600);
    QCoreApplication::processEvents();
    // The window shrinks from 1400 by 1000 to 900 by 600, so a page that is still being fitted
    // must become lower.
    EXPECT_LT(Tab->PBReport->height(), fitted.height());

    // The font-size buttons store the setting.
    ReportFontSize = 9;
    Tab->BtnFontSizeIncrease->trigger();
    EXPECT_EQ(ReportFontSize, 10);
    // Read back through a fresh TIniFile with a default of 0, so a value that was never written
    // cannot pass as 10.
    EXPECT_EQ(TIniFile(Settings.UserFile).ReadInteger(QStringLiteral("Report"), QStringLiteral("Fontsize"), 0), 10);
}

TEST_F(ReportTabTest, DraggingAUserFieldStoresItAndTellsTheOtherInstances)
{
    TUserField &field = *UserFields[0];
    field.SetVisible(true);
    field.SetDefaultPos(false);
    field.SetCaption(QStringLiteral("Remark"));
    field.SetX(40);
    field.SetY(120);
    Project->ActiveTest()->SetStrUser(QStringLiteral("file <FILENAME>"));
    // A second bus on the same folder plays the other running instance.
    InstanceBus other(BusDir.path());
    QSignalSpy received(&other, &InstanceBus::received);

    Tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Tab.get()));
    Tab->ZoomActions[0]->trigger(); // 200 %
    Tab->BuildReportTree();
    Tab->ReportTree->setCurrentItem(Node(Project->ActiveTest()->Analysis(0)->Name()));
    Tab->PBReport->repaint();

    // Grab the field a little inside its top-left corner and drag it 10 mm
    // to the right and 5 mm down.
    const TReportPreview &logic = Tab->Logic();
    // The field's position is in millimetres and page units are tenths of one, so 40 and 120
    // become 400 and 1200. Three pixels more put the pointer inside the field instead of on its
    // edge.
    const QPoint grab = logic.PageRectToPixels({400, 1200, 401, 1201}).topLeft() + QPoint(3, 3);
    // Moving without a button selects the field under the pointer, which is checked before the
    // press starts the drag.
    SendMouse(Tab->PBReport, QEvent::MouseMove, grab, Qt::NoButton);
    ASSERT_TRUE(field.Selected());
    EXPECT_EQ(Tab->PBReport->cursor().shape(), Qt::SizeAllCursor);
    SendMouse(Tab->PBReport, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    // Half a millimetre is added to each distance, 105 for 10 mm and 55 for 5 mm, so that pixel
    // rounding cannot drop the result to 9 or 4 when it is cut to whole millimetres.
    const QPoint drop = grab + logic.PageRectToPixels({0, 0, 105, 55}).bottomRight();
    SendMouse(Tab->PBReport, QEvent::MouseMove, drop, Qt::LeftButton);
    SendMouse(Tab->PBReport, QEvent::MouseButtonRelease, drop, Qt::NoButton);
    // The distance in page units, cut to whole millimetres.
    const QPoint moved = logic.ReportToPagePoint(drop) - logic.ReportToPagePoint(grab);
    EXPECT_EQ(field.X(), 40 + moved.x() / 10);
    EXPECT_EQ(field.Y(), 120 + moved.y() / 10);
    // The checks above follow whatever distance the pixels gave; these fix the result at 40 + 10
    // and 120 + 5.
    EXPECT_EQ(field.X(), 50);
    EXPECT_EQ(field.Y(), 125);

    const TIniFile ini(Settings.UserFile);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("User"), QStringLiteral("TestFieldPosX"), 0), 50);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("User"), QStringLiteral("TestFieldPosY"), 0), 125);
    // The message reaches the other bus through the event loop, so the test waits for it. One drag
    // must send exactly one.
    QTRY_COMPARE(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), MsgSettingsChanged);
}

TEST(ReportTabInMainWindow, EnteringTheTabBuildsTheTreeAndClosingEmptiesIt)
{
    // This test does not use the fixture, so it has to initialise the units itself.
    InitialiseUnits();
    TempSettings settings;
    TFormMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Frame().ResetToNewProject();
    QCoreApplication::processEvents();
    TReportTab *tab = form.TabSheetReport;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(form.PageControlMain->indexOf(tab), static_cast<int>(TMainPage::Report));
    // A new project alone leaves the tree empty while another page is shown; the tree is filled on
    // entering the tab.
    EXPECT_EQ(tab->ReportTree->topLevelItemCount(), 0);

    form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Report));
    ASSERT_EQ(tab->ReportTree->topLevelItemCount(), 3);
    EXPECT_EQ(tab->ReportTree->topLevelItem(0)->text(0), "Site Plan");
    EXPECT_EQ(TReportTab::NodeObject(tab->ReportTree->topLevelItem(0)), form.Frame().Project.get());

    form.Actions().FileClose->trigger();
    // The nodes hold plain pointers to the project's objects, so none may remain once the project
    // is closed.
    EXPECT_EQ(tab->ReportTree->topLevelItemCount(), 0);
    EXPECT_EQ(tab->Logic().LastItemDisplayed, nullptr);
}

TEST_F(ReportTabTest, ReportTitlesChangeTheProjectOnlyOnOK)
{
    TPumptest *test = Project->ActivePT();
    // The answers are used up in the order of the prompts. The empty one stands for Cancel, which
    // must leave the change count at 1.
    Prompts.InputAnswers = {QStringLiteral("Step test A"), std::nullopt, QStringLiteral("Rates")};
    Tab->ChangeAnalysisReportTitle->trigger();
    EXPECT_EQ(test->CustomAnalysisReportTitle(), "Step test A");
    EXPECT_EQ(Changes, 1);
    Tab->ChangeWLReportTitle->trigger(); // cancelled
    EXPECT_EQ(Changes, 1);
    Tab->ChangeDischargeReportTitle->trigger();
    EXPECT_EQ(test->CustomDischargeReportTitle(), "Rates");
    EXPECT_EQ(Changes, 2);
    Tab->PageHeader1->trigger();
    EXPECT_EQ(OptionsShown, 1);
}

TEST_F(ReportTabTest, AFailingPainterIsReportedOnceAfterThePaint)
{
    Tab->Logic().Painters.DrawWellsPage = [](TCanvas &, bool) { throw std::runtime_error("no wells table"); };
    Tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Tab.get()));
    Tab->BuildReportTree();
    Tab->ReportTree->setCurrentItem(Node("Wells"));
    Tab->PBReport->repaint();
    Tab->PBReport->repaint();
    // Both paints have failed by now, yet nothing may be shown before the event loop runs, since a
    // dialog opened during a paint could cause further paints. The two failures then give a single
    // message.
    EXPECT_TRUE(Prompts.Messages.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.Messages.size(), 1U);
    EXPECT_EQ(Prompts.Messages[0].Text, "no wells table");
    EXPECT_EQ(Project->ActiveTest(), Project->Test(0));
}
