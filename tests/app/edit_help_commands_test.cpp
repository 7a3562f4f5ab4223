// The Edit commands choose their target from the page and the focused grid;
// Delete of wells asks for the used ones only; the Help commands open the
// web site and the support mail (the help window and the manual have
// their own tests).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QUrlQuery>

#include "app/edit_commands.h"
#include "app/form_main.h"
#include "app/new_project_window.h"
#include "app/form_navigation.h"
#include "app/help_commands.h"
#include "app/start_page.h"
#include "app/startup.h"
#include "chart/chart_export.h"
#include "chart/vx_chart.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/well.h"
#include "support/recording_shell.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

class EditHelpCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    EditHelpCommands() { LocalBackup = false; }
    TempSettings Settings;
    ScriptedPrompts Prompts;
    RecordingShell Shell;
};

using G = TEditGrid;
using P = TMainPage;
using T = TEditTarget;

struct TargetCase {
    bool ProjectOpen;
    TMainPage Page;
    TEditGrid Focus;
    TEditTarget Copy, Paste, Delete;
};

} // namespace

TEST(EditTargets, FollowThePageAndTheFocusedGrid)
{
    const TargetCase cases[] = {
        // The data pages: their grid when focused, else their chart.
        {true, P::Discharge, G::Discharge, T::GridDischarge, T::GridDischarge, T::GridDischarge},
        {true, P::Discharge, G::None, T::DischargeChart, T::Standard, T::Nothing},
        {true, P::WL, G::Waterlevels, T::GridWaterlevels, T::GridWaterlevels, T::GridWaterlevels},
        {true, P::WL, G::None, T::WaterlevelChart, T::Standard, T::Nothing},
        // The wells grid wins over the page's chart or map, not over the
        // data pages.
        {true, P::PT, G::Wells, T::GridWells, T::GridWells, T::GridWells},
        {true, P::Ana, G::Wells, T::GridWells, T::GridWells, T::GridWells},
        {true, P::Siteplan, G::Wells, T::GridWells, T::GridWells, T::GridWells},
        {true, P::Discharge, G::Wells, T::DischargeChart, T::GridWells, T::GridWells},
        // Analysis page: its chart; Delete deletes the active analysis.
        {true, P::Ana, G::None, T::AnalysisChart, T::Standard, T::Analysis},
        {true, P::Siteplan, G::None, T::SiteMap, T::Standard, T::Nothing},
        {true, P::WDTest, G::Data, T::GridData, T::GridData, T::GridData},
        // The project page's edits and the report: the standard commands.
        {true, P::PT, G::None, T::Standard, T::Standard, T::Nothing},
        {true, P::Report, G::None, T::Standard, T::Standard, T::Nothing},
        // The start page shows no page.
        {false, P::Ana, G::None, T::Standard, T::Standard, T::Nothing},
    };
    for (const TargetCase &c : cases) {
        const TEditContext context{c.ProjectOpen, c.Page, c.Focus};
        const auto where = ::testing::Message() << "page " << static_cast<int>(c.Page) << " grid "
                                                << static_cast<int>(c.Focus) << " open " << c.ProjectOpen;
        EXPECT_EQ(EditCopyTarget(context), c.Copy) << where;
        EXPECT_EQ(EditPasteTarget(context), c.Paste) << where;
        EXPECT_EQ(EditDeleteTarget(context), c.Delete) << where;
    }
}

TEST_F(EditHelpCommands, DeletingWellsAsksOnlyForTheUsedOnes)
{
    TProject project(true, false, false);
    ASSERT_EQ(project.Wells()->Count(), 1);
    TWell *used = project.Well(0);
    ASSERT_TRUE(project.WellIsUsed(used));
    TWell *free1 = project.CreateWell();
    TWell *free2 = project.CreateWell();
    ASSERT_FALSE(project.WellIsUsed(free1));

    Prompts.MessageAnswers = {mrNo};
    EXPECT_EQ(DeleteWells(project, {used, free1, nullptr, free2}), 2);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("<" + used->Name() + ">"));
    ASSERT_EQ(project.Wells()->Count(), 1);
    EXPECT_EQ(project.Well(0), used);

    Prompts.MessageAnswers = {mrYes};
    EXPECT_EQ(DeleteWells(project, {used}), 1);
    EXPECT_EQ(project.Wells()->Count(), 0);
}

TEST_F(EditHelpCommands, TheWindowDispatchesToThePagesHooks)
{
    TFormMain form;
    ASSERT_NO_FATAL_FAILURE(ShowWithNewProject(form));

    // A page's grid on the test page: the window's commands reach its hooks.
    auto *grid = new QTableWidget(3, 3, form.PageControlMain->widget(0));
    grid->show();
    form.RegisterEditGrid(TEditGrid::Wells, grid);
    QStringList calls;
    form.EditHooks.CopyGrid = [&](TEditGrid g) { calls << QString("copy %1").arg(static_cast<int>(g)); };
    form.EditHooks.PasteGrid = [&](TEditGrid g) { calls << QString("paste %1").arg(static_cast<int>(g)); };
    TWell *well = form.Frame().Project->CreateWell();
    form.EditHooks.SelectedWells = [&] { return QList<TWell *>{well}; };
    form.EditHooks.WellsDeleted = [&] { calls << "rebuilt"; };
    grid->setFocus();
    ASSERT_EQ(form.FocusedEditGrid(), TEditGrid::Wells);
    form.Actions().EditCopy->trigger();
    form.Actions().EditPaste->trigger();
    form.Frame().IsChanged = false;
    form.Actions().EditDelete->trigger();
    EXPECT_EQ(calls, (QStringList{"copy 1", "paste 1", "rebuilt"}));
    EXPECT_EQ(form.Frame().Project->Wells()->IndexOf(well), -1);
    EXPECT_TRUE(form.Frame().IsChanged);

    // An edit with the focus: its own copy.
    auto *edit = new QLineEdit("Project name", form.PageControlMain->widget(0));
    edit->show();
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->clear();
    form.Actions().EditCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Project name");

    // Delete with nothing to delete still marks the project changed.
    form.PageControlMain->setFocus();
    form.Frame().IsChanged = false;
    form.Actions().EditDelete->trigger();
    EXPECT_TRUE(form.Frame().IsChanged);
}

TEST_F(EditHelpCommands, CopyOnTheAnalysisPagePutsTheChartAsSvgAndPng)
{
    TFormMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Frame().Open(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/leaky_aquifer.rvn"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.Frame().ProjectOpen());
    form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Ana));
    ASSERT_EQ(form.ActivePage(), TMainPage::Ana);

    TVXChart chart;
    form.EditHooks.CopyAnalysisChart = [&chart] { CopyChartToClipboard(chart); };
    form.PageControlMain->setFocus();
    QApplication::clipboard()->clear();
    form.Actions().EditCopy->trigger();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    EXPECT_TRUE(data->hasFormat("image/png"));
    EXPECT_TRUE(data->data("image/svg+xml").contains("VXChart"));
}

TEST_F(EditHelpCommands, WebsiteAndSupportMailOpenThroughTheDesktop)
{
    TFormMain form;
    EXPECT_FALSE(form.PanelWelcome->BtnVisitWebsite->isHidden());
    form.PanelWelcome->BtnVisitWebsite->click();
    form.Navigation().Actions().ContactTechSupport->trigger();
    ASSERT_EQ(Shell.Opened.size(), 2u);
    EXPECT_EQ(Shell.Opened[0], QUrl(ProductWebsite));
    const QUrl mail = Shell.Opened[1];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), SupportMailAddress);
    EXPECT_TRUE(QUrlQuery(mail).queryItemValue("subject").startsWith("Ravelin V."));
    EXPECT_EQ(SupportMailUrl("8.1.0.0").query(QUrl::FullyDecoded), "subject=Ravelin V.8.1.0.0");
    EXPECT_TRUE(Prompts.Messages.empty());
}
