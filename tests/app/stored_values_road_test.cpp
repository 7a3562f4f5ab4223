// A project file that holds values their rules refuse, opened in the window
// as main() builds it: the window names each with its field, value and
// range in its alerts, View > Analysis Status keeps naming them, and the
// project opens unchanged.
#include <QTest>

#include "app/alert_window.h"
#include "maps/contour_map.h"
#include "model/project.h"
#include "support/road_window.h"

TEST(StoredValuesRoad, AFileWithAContourDistanceAndAFlowDirectionOutOfRangeOpensWithTheirReasons)
{
    RoadWindow road;
    // The file, written by the program's own writer with values that came
    // from elsewhere (a hand-edited or damaged file holds them).
    const QString path = QDir(road.Folder()).filePath(QStringLiteral("stored.rvn"));
    {
        TProject project;
        QString reason;
        ASSERT_TRUE(project.LoadFromFile(QDir(RoadWindow::ExamplesFolder()).filePath(QStringLiteral(
                                             "pumping_test_recovery.rvn")),
                                         &reason))
            << reason.toStdString();
        TVXMapWithStreamLines &map = *project.ContourMap();
        map.SetShowContours(true);
        map.SetZAutoDist(false);
        map.SetZDist(-0.5);
        project.SetShow_GWS(true);
        project.SetGWS_Direction(400);
        project.SaveToStream(path);
    }
    ASSERT_NO_FATAL_FAILURE(road.Open(path));
    TAlertWindow &alert = *road.Window().AdvAlertWindow1;
    const QStringList reasons[] = {
        {QStringLiteral("Distance [m]"), QStringLiteral("-0.5"), QStringLiteral("greater than 0")},
        {QStringLiteral("Direction [°]"), QStringLiteral("400"), QStringLiteral("less than 360")},
    };
    const auto names = [&](const QStringList &messages, const QStringList &words) {
        for (const QString &message : messages) {
            bool all = true;
            for (const QString &word : words)
                all = all && message.contains(word);
            if (all)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(alert.isVisible());
    for (const QStringList &words : reasons)
        EXPECT_TRUE(names(alert.Messages().Messages(), words))
            << alert.Messages().Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(road.Frame().IsChanged);
    // The site map draws no contours from them and its note says why.
    road.ShowPage(TMainPage::Siteplan);
    RoadWindow::Idle();
    TProject &project = *road.Frame().Project;
    EXPECT_EQ(project.ContourMap()->Z().size(), 0);
    for (const QStringList &words : reasons)
        EXPECT_TRUE(names({project.ContourNote()}, words)) << project.ContourNote().toStdString();
    // View > Analysis Status names them while the project holds them.
    road.Window().Actions().Status1->trigger();
    RoadWindow::Idle();
    EXPECT_TRUE(alert.isVisible());
    for (const QStringList &words : reasons)
        EXPECT_TRUE(names(alert.Messages().Messages(), words))
            << alert.Messages().Messages().join(QLatin1Char('\n')).toStdString();
}
