/*
 * Drives the main window through its own buttons, links, menus and actions and checks what the
 * user would see next to the state of the project behind it. Tests that need a project create one
 * with New or open a saved one, and process events where the window finishes its work in queued
 * messages. Questions and file dialogs are answered from scripted lists, which have to be filled
 * before the action that asks. Preferences and other program-wide state are shared by the tests,
 * so the fixture supplies temporary settings and prompts for each of them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QCheckBox>
#include <QListWidget>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "app/dlg_options.h"
#include "app/form_main.h"
#include "controls/frames_ok_cancel.h"
#include "app/form_navigation.h"
#include "analysis/analysis.h"
#include "analysispage/params_form.h"
#include "app/start_page.h"
#include "app/startup.h"
#include "analysis/test_obj.h"
#include "analysis/pumptest.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "model/water_level.h"
#include <QGroupBox>
#include <QLineEdit>
#include "model/preferences.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "model/status.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Common ground of the tests below. The form is a local variable of each test body, so it is
// destroyed before Settings and Prompts, which it may still use while closing.
class FormMainTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() { InitialiseUnits(); }
    // Members are constructed before this body runs, so the assignment comes after the temporary
    // settings are in place.
    FormMainTest() { LocalBackup = false; }

    TempSettings Settings;
    ScriptedPrompts Prompts;
};

// True only if the start page shows and every project part is hidden. isVisibleTo() and isHidden()
// do not need the form itself to be on screen, so this also works in tests that never call show().
bool OnStartPage(const TFormMain &form)
{
    return form.PanelWelcome->isVisibleTo(&form) && !form.PageControlMain->isVisibleTo(&form)
           && form.PanelNav->isHidden() && form.MainMenu1->isHidden() && form.MainToolBar->isHidden();
}

} // namespace

TEST_F(FormMainTest, TheWindowSwitchesBetweenStartPageAndProject)
{
    TFormMain form;
    form.show();
    // The window must really be on screen before the simulated click is sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(OnStartPage(form));
    EXPECT_EQ(form.windowTitle(), "Ravelin 8.1");
    EXPECT_GE(form.minimumWidth(), 700);
    EXPECT_GE(form.minimumHeight(), 500);

    // The start page's button runs New: the pages show at once, the menu
    // and the tool bar after the queued message.
    QTest::mouseClick(form.PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    EXPECT_TRUE(form.PageControlMain->isVisibleTo(&form));
    EXPECT_FALSE(form.PanelNav->isHidden());
    // Delivers the queued message; before this call only the pages and the navigation are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.MainMenu1->isHidden());
    EXPECT_FALSE(form.MainToolBar->isHidden());
    EXPECT_EQ(form.windowTitle(), "NoName - Ravelin");
    // The Lugeon page stays hidden until a Lugeon test is shown.
    EXPECT_FALSE(form.PageControlMain->isTabVisible(static_cast<int>(TMainPage::WDTest)));

    // Nothing was edited, so no answer is scripted for closing, unlike in the tests that change
    // the project.
    form.Actions().FileClose->trigger();
    EXPECT_TRUE(OnStartPage(form));
    EXPECT_EQ(form.windowTitle(), "Ravelin 8.1");
}

TEST_F(FormMainTest, OpenOtherProjectAsksForAFileAndOpensIt)
{
    TFormMain form;
    const QString missing = Settings.Dir.filePath("gone.rvn");
    // The answers are used in order: the button gets the path of a file that was never created,
    // the later FileOpen gets nullopt, which stands for Cancel.
    Prompts.FileAnswers = {missing, std::nullopt};
    QTest::mouseClick(form.PanelWelcome->BtnOpenOtherProject, Qt::LeftButton);
    // An ASSERT, because the next line indexes the first message.
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(missing));
    // Cancel opens nothing.
    form.Actions().FileOpen->trigger();
    EXPECT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(OnStartPage(form));
}

TEST_F(FormMainTest, TheExampleLinkTogglesAndStoresTheChoice)
{
    TFormMain form;
    ASSERT_TRUE(form.PanelWelcome->ExamplesVisible());
    // The signal is emitted directly, so the test does not depend on where the link lies within
    // the label.
    emit form.PanelWelcome->LblExampleslist->linkActivated("#");
    EXPECT_FALSE(form.PanelWelcome->ExamplesVisible());
    EXPECT_FALSE(ShowExamples);
    EXPECT_TRUE(form.PanelWelcome->LblExampleslist->text().contains("Show example projects"));
    // Loading the preferences again checks the stored choice and not just the variable in memory.
    InitPreferences();
    LoadPreferences();
    EXPECT_FALSE(ShowExamples);
}

TEST_F(FormMainTest, DestroyingTheWindowEndsTheStatusList)
{
    {
        // The inner block ends the form's life before the last check. StatusList is global, so a
        // pointer left behind would dangle for code that only tests it for null.
        TFormMain form;
        EXPECT_NE(StatusList, nullptr);
    }
    EXPECT_EQ(StatusList, nullptr);
}

TEST_F(FormMainTest, TheHelpMenuOffersTheUpdateCheckBeforeTheAboutBox)
{
    TFormMain form;
    QMenu *help = nullptr;
    // The text is compared with its mnemonic ampersand, so "Help" alone would not match.
    for (QAction *entry : form.MainMenu1->actions())
        if (entry->menu() && entry->text() == QStringLiteral("&Help"))
            help = entry->menu();
    ASSERT_NE(help, nullptr);
    const QList<QAction *> entries = help->actions();
    const qsizetype update = entries.indexOf(form.Actions().Webupdate);
    // indexOf() gives -1 for a missing entry. The check rules that out for the update entry; if
    // About were missing, the comparison below would fail as well.
    ASSERT_GE(update, 0);
    EXPECT_EQ(form.Actions().Webupdate->text(), QStringLiteral("Webupdate..."));
    EXPECT_LT(update, entries.indexOf(form.Actions().About));
}

TEST_F(FormMainTest, TheTestPageShowsTheNewProjectsTestAndReportsEdits)
{
    TFormMain form;
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(form.Frame().Project, nullptr);
    const TTest *test = form.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(form.PagePT->EditPTName->text(), test->Name());
    EXPECT_FALSE(form.Frame().IsChanged);
    // Typing into the field must reach the project with no further step such as leaving the field.
    QTest::keyClicks(form.PagePT->EditProjectname, "Well field");
    EXPECT_EQ(form.Frame().Project->Name(), "Well field");
    EXPECT_TRUE(form.Frame().IsChanged);
    // The edits are not saved.
    Prompts.MessageAnswers = {mrNo};
    form.Actions().FileClose->trigger();
    // The page must let go of the project, since a pointer kept after closing would refer to a
    // project that is no longer open.
    EXPECT_EQ(form.PagePT->Project(), nullptr);
}

TEST_F(FormMainTest, ARecentProjectOpensFromTheStartPageList)
{
    const QString file = Settings.Dir.filePath("Recent site.rvn");
    {
        // The project file and its entry in the recent list are written before the form is built,
        // so the start page can find them. The block closes both objects before the form opens the
        // same files.
        TProject project;
        project.SetName("Recent site");
        project.SaveToFile(file);
        TIniFile ini(Settings.UserFile);
        ini.WriteString("MRU\\File00", "Filename", file);
        ini.WriteString("MRU\\File00", "Projectname", "Recent site");
        ini.UpdateFile();
    }
    TFormMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    QListWidget *list = form.PanelWelcome->FilesPolyList;
    ASSERT_EQ(list->count(), 1);
    // Only the beginning is compared, because the modification date that follows differs from run
    // to run.
    EXPECT_TRUE(list->item(0)->text().startsWith("Recent site (modified "));
    // The item shows the project name but carries the full path as user data.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), file);

    // Emitted directly, because whether a single or a double click activates an item depends on
    // the platform's style.
    emit list->itemActivated(list->item(0));
    ASSERT_TRUE(form.Frame().Project);
    EXPECT_EQ(form.Frame().Project->Name(), "Recent site");
    EXPECT_EQ(form.windowTitle(), "Recent site - Ravelin");
    EXPECT_TRUE(form.Actions().FileSave->isEnabled());
}

TEST_F(FormMainTest, TheStartPageBoxesChooseTheTestsOfANewProject)
{
    TFormMain form;
    // One box is cleared and two are set, so two tests are expected; a count of three would mean
    // that the cleared box was ignored.
    form.PanelWelcome->CBoxCreatePT->setChecked(false);
    form.PanelWelcome->CboxCreateST->setChecked(true);
    form.PanelWelcome->CBoxCreateLT->setChecked(true);
    QTest::mouseClick(form.PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    ASSERT_TRUE(form.Frame().Project);
    EXPECT_EQ(form.Frame().Project->Count(), 2);
}

TEST_F(FormMainTest, TheTestPageFollowsTheTestKindAndDuplicatesALugeonTest)
{
    TFormMain form;
    form.PanelWelcome->CBoxCreatePT->setChecked(false);
    form.PanelWelcome->CBoxCreateLT->setChecked(true);
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.Frame().Project);
    EXPECT_EQ(form.PagePT->GBoxPumptest->title(), "Lugeon Test");
    EXPECT_FALSE(form.PagePT->GBoxAquifer->isVisibleTo(form.PagePT));
    // The link's text selects the command. The project starts with the one Lugeon test and has two
    // afterwards.
    emit form.PagePT->Label8->linkActivated("duplicate");
    EXPECT_EQ(form.Frame().Project->Count(), 2);
    EXPECT_TRUE(form.Frame().IsChanged);
    // Closing the project leaves no page holding its Lugeon test.
    // The edits are not saved.
    Prompts.MessageAnswers = {mrNo};
    form.Actions().FileClose->trigger();
    EXPECT_EQ(form.PageWDTest->ActiveTest(), nullptr);
}

TEST_F(FormMainTest, TheDataPagesShowTheActiveTestsSeriesAndReportEdits)
{
    TFormMain form;
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.Frame().Project);
    TPumptest *pt = form.Frame().Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    // The new project's test already brings a water-level series, so none has to be added here.
    auto *levels = pt->WaterlevelList()->ItemAs<TTimeWaterlevel>(0);
    levels->SetStaticWaterlevel(0);
    // Cleared after the setup, so that the flag checked below comes from the edit in the grid.
    form.Frame().IsChanged = false;

    // Entering the water-level page selects the series and the navigation follows.
    form.Navigation().SetActivePage(TMainPage::WL);
    // The change handler is called explicitly after the page is set; the checks on series and
    // navigation below follow from both calls.
    form.Navigation().Logic().PageControlMainChange();
    EXPECT_EQ(form.PageWL->LBWaterlevels->count(), 1);
    EXPECT_EQ(pt->ActiveWaterlevel(), levels);
    const int entry = form.Navigation().Logic().SelectedNav();
    // Makes sure that an entry is selected before the number is used as an index.
    ASSERT_GE(entry, 0);
    EXPECT_EQ(form.Navigation().Logic().NavEntries()[entry].Object, levels);
    // The two cells lie in the same row and together give one data point: 10 in the first, 1.5 in
    // the second.
    form.PageWL->GridWaterlevels->Grid().SetCells(1, 1, "10");
    form.PageWL->GridWaterlevels->Grid().EditCell(2, 1, "1.5");
    EXPECT_EQ(levels->Count(), 1);
    EXPECT_TRUE(form.Frame().IsChanged);

    // The discharge page and the main tool bar's Refresh.
    form.Navigation().SetActivePage(TMainPage::Discharge);
    form.Navigation().Logic().PageControlMainChange();
    EXPECT_EQ(form.PageDischarge->ActiveDischargeList(), pt->DischargeList()->Items(0));
    EXPECT_TRUE(form.MainToolBar->actions().contains(form.Actions().Refresh));
    // The edits are not saved.
    Prompts.MessageAnswers = {mrNo};
    form.Actions().FileClose->trigger();
    EXPECT_EQ(form.PageWL->ActiveWaterlevelList(), nullptr);
}

TEST_F(FormMainTest, AnalysisParametersShowsAndHidesTheParametersWindow)
{
    TFormMain form;
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(form.Frame().Project, nullptr);
    TTest *test = form.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    ASSERT_GT(test->AnalysisList()->Count(), 0);
    TAnalysis *A = test->Analysis(0);
    // The global accessor must give the form's own window, not a second one.
    ASSERT_EQ(AnalysisParamsWindow(), form.FormAnalysisParams);
    // Without an active analysis there is nothing to show.
    test->SetActivAnalysis(nullptr);
    form.Actions().ViewParameters->trigger();
    EXPECT_FALSE(form.FormAnalysisParams->isVisible());
    // Triggering a checkable action toggles its mark, so the command has to take it back when no
    // window was shown.
    EXPECT_FALSE(form.Actions().ViewParameters->isChecked());
    test->SetActivAnalysis(A);

    form.Actions().ViewParameters->trigger();
    EXPECT_TRUE(form.FormAnalysisParams->isVisible());
    EXPECT_EQ(form.FormAnalysisParams->Analysis(), A);
    EXPECT_TRUE(form.Actions().ViewParameters->isChecked());
    // Closing the window takes the check mark away.
    form.FormAnalysisParams->close();
    EXPECT_FALSE(form.Actions().ViewParameters->isChecked());
}

TEST_F(FormMainTest, ToolsOptionsStoresTheDialogsValuesAndShowsTheUserFields)
{
    TFormMain form;
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(form.Frame().Project, nullptr);
    EXPECT_TRUE(form.PagePT->EditTestUser->isHidden());
    ASSERT_TRUE(form.Actions().ToolsOptions);
    bool shown = false;
    // Queued before the trigger, because the options dialog is modal and trigger() returns only
    // after it has closed. The lambda runs inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TDlgOptions *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // An ASSERT in the lambda leaves only the lambda, so this flag tells the test body that
        // the dialog was really reached.
        shown = true;
        qobject_cast<QCheckBox *>(dialog->UserFieldControl(0, TDlgOptions::ufVisible))->setChecked(true);
        qobject_cast<QLineEdit *>(dialog->UserFieldControl(0, TDlgOptions::ufCaption))->setText("Client ref.");
        dialog->PMLeft->setValue(15);
        dialog->FrameOKCancelHelp1->BtnOK->click();
    });
    form.Actions().ToolsOptions->trigger();
    EXPECT_TRUE(shown);
    // The margin is kept as ten times the number in the dialog: 15 entered gives 150, both in
    // memory and in the settings file.
    EXPECT_EQ(ReportMargins.left(), 150);
    // A new TIniFile reads the value back from the file; the default of 0 makes a missing entry
    // fail.
    EXPECT_EQ(TIniFile(Settings.UserFile).ReadInteger("Report", "MarginLeft", 0), 150);
    EXPECT_FALSE(form.PagePT->EditTestUser->isHidden());
    EXPECT_EQ(form.PagePT->LblTestUser->text(), "Client ref.");
    // Leaves no pending change when the form is destroyed at the end of the test.
    form.Frame().IsChanged = false;
}

TEST_F(FormMainTest, TheScatterDiagramFollowsItsCommandAndTheAnalysisMenuCreatesAnalyses)
{
    TFormMain form;
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(form.Frame().Project, nullptr);
    TTest *test = form.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    TAnalysis *A = test->Analysis(0);
    // The Analysis menu stands before the View menu.
    const QList<QAction *> menus = form.MainMenu1->actions();
    // At least 1, so that the index minus one in the next line stays within the list.
    ASSERT_GE(menus.indexOf(form.View1->menuAction()), 1);
    EXPECT_EQ(menus[menus.indexOf(form.View1->menuAction()) - 1], form.Analysis1->menuAction());

    // Without an analysis the command only binds the close event.
    test->SetActivAnalysis(nullptr);
    form.ViewScatterPlotExecute();
    EXPECT_FALSE(form.FormScatterPlot->isVisible());
    test->SetActivAnalysis(A);
    form.ViewScatterPlotExecute();
    EXPECT_TRUE(form.FormScatterPlot->isVisible());
    EXPECT_TRUE(form.Actions().ScatterPlot1->isChecked());
    // Closing the window itself, not the command, must also clear the check mark.
    form.FormScatterPlot->close();
    EXPECT_FALSE(form.Actions().ScatterPlot1->isChecked());

    // "Create a New Analysis" adds the second analysis, numbered 2.
    const int before = test->AnalysisList()->Count();
    form.Navigation().Actions().CreateAnalysis->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(test->AnalysisList()->Count(), before + 1);
    // The number in the name follows the count: with one analysis before, the new active one must
    // end in " 2".
    EXPECT_TRUE(test->ActivAnalysis()->Name().endsWith(QStringLiteral(" %1").arg(before + 1)));
    // Creating an analysis also brings its page to the front.
    EXPECT_EQ(form.ActivePage(), TMainPage::Ana);
}
