// Commands that hand a file or an address to the desktop (the PDF manual,
// the web site, the support mail) on a desktop that has no program for it:
// each says so and names what the user can open by hand.
#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QDir>

#include "app/help_commands.h"
#include "app/start_page.h"
#include "support/recording_shell.h"
#include "support/road_window.h"

TEST(DesktopOpenRoad, WithoutAProgramForItTheManualTheWebSiteAndTheMailAreNamed)
{
    RecordingShell shell;
    shell.Answer = false;
    RoadWindow road;

    // The start page's "Website of Ravelin".
    road.AnswerNextDialog(QStringLiteral("OK"));
    QTest::mouseClick(road.Window().PanelWelcome->BtnVisitWebsite, Qt::LeftButton);
    road.Idle();
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_TRUE(road.Dialogs().back().Text.contains(ProductWebsite)) << road.Dialogs().back().Text.toStdString();

    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    const struct {
        const char *Action;
        QString Named;
    } cases[] = {
        {"ShowManual", QDir::toNativeSeparators(road.Window().ManualPath)},
        {"ContactTechSupport", SupportMailAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Action);
        const size_t before = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(c.Action)));
        ASSERT_EQ(road.Dialogs().size(), before + 1);
        EXPECT_FALSE(c.Named.isEmpty());
        EXPECT_TRUE(road.Dialogs().back().Text.contains(c.Named)) << road.Dialogs().back().Text.toStdString();
    }
    EXPECT_TRUE(road.Window().ManualPath.endsWith(QStringLiteral(".pdf")));
    ASSERT_EQ(shell.Opened.size(), 3u);
    EXPECT_EQ(shell.Opened[1].toLocalFile(), road.Window().ManualPath);
}
