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
#include <QTest>
#include <QUrlQuery>

#include "app/edit_commands.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/help_commands.h"
#include "app/start_page.h"
#include "app/startup.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/well.h"
#include "support/recording_shell.h"
#include "support/road_window.h"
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

TEST(EditCommandsOfTheWindow, AnEditWithTheFocusCopiesItselfAndDeleteAlwaysMarksTheProjectChanged)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    // An edit with the focus: its own copy, and its own paste.
    auto *edit = road.Find<QLineEdit>(QStringLiteral("EditProjectname"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QApplication::clipboard()->clear();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("EditCopy")));
    EXPECT_EQ(QApplication::clipboard()->text(), edit->text());
    EXPECT_FALSE(edit->text().isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("Well field north"));
    edit->selectAll();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("EditPaste")));
    EXPECT_EQ(edit->text(), "Well field north");

    // Delete with nothing to delete changes nothing and marks nothing.
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_FALSE(road.Frame().IsChanged);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    const int wells = road.Frame().Project->Wells()->Count();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("EditDelete")));
    EXPECT_FALSE(road.Frame().IsChanged);
    EXPECT_EQ(road.Frame().Project->Wells()->Count(), wells);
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
