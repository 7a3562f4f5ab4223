// A number of the settings file that its rule refuses, as the user meets
// it at the program's start: named once, at the place where the user
// changes it and in the unit shown there.
#include <gtest/gtest.h>


#include "maps/tile_server.h"
#include "model/preferences.h"
#include "platform/ini_file.h"
#include "support/road_window.h"

namespace {

void WriteSettings(const QString &file, const QString &section, const QString &key, int value)
{
    TIniFile ini(file);
    ini.WriteInteger(section, key, value);
    ini.UpdateFile();
}

// The notices shown at the start of the program over the road's folders.
QStringList NoticesAtStart(RoadWindow &road)
{
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.Restart();
    RoadWindow::Idle();
    QStringList notices;
    for (size_t i = before; i < road.Dialogs().size(); ++i)
        notices << road.Dialogs()[i].Text;
    // No notice: the answer given stays unused.
    road.DropPendingAnswers();
    return notices;
}

} // namespace

TEST(SettingsNoticeRoad, ARefusedSettingIsNamedOnceWhereTheUserChangesIt)
{
    RoadWindow road;
    const QString file = road.Folder() + QStringLiteral("/settings.ini");
    WriteSettings(file, QStringLiteral("Report"), QStringLiteral("Fontsize"), 0);
    WriteSettings(file, QStringLiteral("Report"), QStringLiteral("MarginLeft"), -50);
    // The tile server's keys, which the program writes only from Options.
    WriteSettings(file, QStringLiteral("TileServer"), QStringLiteral("zMax"), 99);
    QStringList notices = NoticesAtStart(road);
    ASSERT_EQ(notices.size(), 1);
    struct Case {
        const char *place, *range, *held;
    };
    const Case cases[] = {
        {"Report > Increase font size: 0 is out of range", "between 6 and 14", "[Report] Fontsize=0"},
        // Options shows the margins in mm.
        {"Tools > Options > Reports > Page Margins [mm] > Left: -5 is out of range", "between 0 and 100",
         "[Report] MarginLeft=-50"},
        {"Tools > Options > Tile Server > Max Details: 99 is out of range", "between 0 and 30", "[TileServer] zMax=99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        const qsizetype at = notices[0].indexOf(QLatin1String(c.place));
        ASSERT_GE(at, 0) << notices[0].toStdString();
        const QString line = notices[0].mid(at).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(line.contains(QLatin1String(c.range)) && line.contains(QLatin1String(c.held))) << line.toStdString();
    }
    // The settings in force stay; the file keeps the values it held.
    EXPECT_EQ(ReportFontSize, 9);
    EXPECT_EQ(ReportMargins.left(), 200);
    EXPECT_EQ(road.Frame().TileServer->ZoomMax(), 19);
    const TIniFile held(file);
    EXPECT_EQ(held.ReadInteger(QStringLiteral("Report"), QStringLiteral("Fontsize"), 9), 0);
    EXPECT_EQ(held.ReadInteger(QStringLiteral("TileServer"), QStringLiteral("zMax"), 19), 99);

    // Named once: the next start says nothing of them.
    notices = NoticesAtStart(road);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();

    // Another refused value is named, alone.
    WriteSettings(file, QStringLiteral("Report"), QStringLiteral("Fontsize"), 40);
    notices = NoticesAtStart(road);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QLatin1String("Fontsize=40"))) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(QLatin1String("MarginLeft"))) << notices[0].toStdString();
}
