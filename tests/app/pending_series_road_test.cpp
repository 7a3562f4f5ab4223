// A pumping well listed on the water-level page before it has levels: the
// list shows it so that its levels can be typed, but nothing is added to
// the project until a value is entered. A language switch or a visit of the
// page changes neither the navigation panel nor the bytes Save As writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "analysis/pumptest.h"
#include "app/language.h"
#include "controls/data_grid.h"
#include "datapages/waterlevel_page.h"
#include "model/project.h"
#include "model/water_level.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

QStringList NavTexts(RoadWindow &road)
{
    QStringList texts;
    auto *tree = road.Find<QTreeWidget>(QStringLiteral("LVNav"));
    if (tree)
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            texts << (*it)->text(0);
    return texts;
}

QByteArray SavedBytes(RoadWindow &road, const QString &name)
{
    const QString file = QDir(road.Folder()).filePath(name);
    road.AnswerNextFileDialog(file);
    road.Trigger(QStringLiteral("FileSaveAs"));
    RoadWindow::Idle();
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QAction *LanguageItem(TFormMain &form, const QString &code)
{
    for (QAction *item : form.Language1->actions())
        if (item->data().toString() == code)
            return item;
    return nullptr;
}

} // namespace

// Every pumping example, and the step example whose pumping well has no
// levels: the water-level page shown, German chosen, the page shown again,
// English chosen. The navigation panel lists what it listed before, and
// Save As writes what it wrote before.
TEST(PendingSeriesRoad, ALanguageSwitchOrAPageVisitAddsNoSeries)
{
    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        TTranslationsFound translations;
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        const TTest *test = road.Frame().Project->ActiveTest();
        if (!test || !test->IsPumptest())
            continue;
        const QStringList nav = NavTexts(road);
        const QByteArray before = SavedBytes(road, QStringLiteral("before.rvn"));
        ASSERT_FALSE(before.isEmpty());

        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
        QAction *german = LanguageItem(road.Window(), QStringLiteral("de"));
        ASSERT_NE(german, nullptr);
        german->trigger();
        RoadWindow::Idle();
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
        LanguageItem(road.Window(), QStringLiteral("en"))->trigger();
        RoadWindow::Idle();
        EXPECT_EQ(NavTexts(road), nav);
        EXPECT_FALSE(road.Frame().IsChanged) << "showing the page and switching the language changed the project";
        EXPECT_EQ(SavedBytes(road, QStringLiteral("after.rvn")), before) << "Save As writes other bytes";
    }
}

// The step example's pumping well is listed without a series; the first
// level typed for it (the static level or a row of the grid) creates its
// series, which the navigation panel then lists.
TEST(PendingSeriesRoad, TheFirstValueTypedCreatesThePumpingWellsSeries)
{
    struct Case {
        const char *What;
        bool StaticLevel; // the static level typed, else a row of the grid
    };
    for (const Case &c : {Case{"static level", true}, Case{"grid row", false}}) {
        SCOPED_TRACE(c.What);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
        auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
        ASSERT_TRUE(test && test->DischargeList()->Count() == 1);
        TWell *pumped = test->DischargeSeries(0)->Well();
        const int series = test->WaterlevelList()->Count();
        const QStringList nav = NavTexts(road);

        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
        TWaterlevelPage *page = road.Window().PageWL;
        QListWidget *wells = page->LBWaterlevels;
        const QList<QListWidgetItem *> line =
            wells->findItems(pumped->Name() + QStringLiteral(" (Pumping Well)"), Qt::MatchExactly);
        ASSERT_EQ(line.size(), 1);
        QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(line.constFirst()).center());
        RoadWindow::Idle();
        EXPECT_EQ(page->ActiveWaterlevelList(), nullptr);
        EXPECT_EQ(test->WaterlevelList()->Count(), series) << "choosing the well created a series";
        EXPECT_EQ(NavTexts(road), nav);

        if (c.StaticLevel) {
            ASSERT_NO_FATAL_FAILURE(FocusOn(page->EditStaticWL));
            QTest::keyClick(page->EditStaticWL, Qt::Key_A, Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("12")));
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        } else {
            ASSERT_NO_FATAL_FAILURE(TypeIntoCell(page->GridWaterlevels, 1, 1, QStringLiteral("30")));
        }
        RoadWindow::Idle();
        ASSERT_EQ(test->WaterlevelList()->Count(), series + 1);
        TTimeWaterlevel *levels = page->ActiveWaterlevelList();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->Well(), pumped);
        EXPECT_TRUE(road.Frame().IsChanged);
        if (c.StaticLevel) {
            EXPECT_EQ(levels->StaticWaterlevel(), 12);
        }
        const QStringList shown = NavTexts(road);
        EXPECT_GT(shown.size(), nav.size()) << "the navigation panel does not list the new series";
        EXPECT_GT(shown.filter(pumped->Name()).size(), nav.filter(pumped->Name()).size());
        road.AnswerNextDialog(QStringLiteral("No"));
    }
}
