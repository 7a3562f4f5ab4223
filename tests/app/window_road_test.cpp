// The main window as the program builds it, driven as a user drives it:
// projects opened as the command line and File > Open open them, pages
// entered by their tabs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "analysispage/params_form.h"
#include "app/form_navigation.h"
#include "app/language.h"
#include "model/project.h"
#include "support/recording_shell.h"
#include "support/road_window.h"

TEST(WindowRoadTest, EveryExampleOpensOnItsTestPageAndShowsItsAnalysis)
{
    RoadWindow road;
    const QStringList examples = RoadWindow::ExampleFiles();
    ASSERT_FALSE(examples.isEmpty());
    for (const QString &example : examples) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        EXPECT_EQ(road.Window().ActivePage(), TMainPage::PT);
        TTest *test = road.Frame().Project->ActiveTest();
        ASSERT_NE(test, nullptr);
        if (!test->IsPumptest() && !test->IsSlugtest())
            continue;
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        EXPECT_NE(road.Window().TabSheetAna->Logic().ActiveAnalysis(), nullptr);
    }
}

TEST(WindowRoadTest, AfterClosingAProjectFileOpenOpensTheNextInTheSameWindow)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("slug_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
    ASSERT_FALSE(road.Frame().ProjectOpen());
    ASSERT_NO_FATAL_FAILURE(road.OpenWithFileOpen(QDir(RoadWindow::ExamplesFolder()).filePath("leaky_aquifer.rvn")));
    EXPECT_TRUE(road.Frame().Filename.endsWith("leaky_aquifer.rvn"));
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs()[0].ClassName, "QFileDialog");
}

namespace {

// Clicks a tab of the analysis page: 0 the diagnostic graph, 1 the analysis.
void ClickAnalysisTab(RoadWindow &road, int index)
{
    auto *tabs = road.Find<QTabWidget>("PageControlAnalysis");
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    RoadWindow::Idle();
}

} // namespace

TEST(WindowRoadTest, TheParametersWindowFollowsTheAnalysisGraph)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    QWidget *params = road.Window().FormAnalysisParams;
    ASSERT_NE(params, nullptr);
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
    EXPECT_TRUE(params->isVisible());
    EXPECT_TRUE(road.Action("ViewParameters")->isChecked());

    // The diagnostic graph and the other pages hide it; the analysis graph
    // shows it again while the command is checked.
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 0));
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 1));
    EXPECT_TRUE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    EXPECT_TRUE(params->isVisible());

    // Unchecked, it stays hidden.
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
    EXPECT_FALSE(params->isVisible());
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 0));
    ASSERT_NO_FATAL_FAILURE(ClickAnalysisTab(road, 1));
    EXPECT_FALSE(params->isVisible());
}

// File > Open with a project open starts a second program for the chosen
// file. A file that is no project or is damaged is refused in this window:
// no second program is left standing at its start page, and the project
// shown stays as it was. A whole file still goes to a second program.
TEST(WindowRoadTest, AFailedOpenWithAProjectOpenLeavesOneWindow)
{
    RecordingLauncher launcher;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("slug_test.rvn"));
    const QString shown = road.Frame().Filename;

    QFile example(QDir(RoadWindow::ExamplesFolder()).filePath("leaky_aquifer.rvn"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray whole = example.readAll();
    const QDir folder(road.Folder());
    const struct {
        const char *File;
        QByteArray Bytes;
        bool Opens;
    } cases[] = {
        {"cut short.rvn", whole.left(whole.size() / 2), false},
        {"notes.rvn", "Pumping test notes, not a project.\n", false},
        {"whole.rvn", whole, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const QString path = folder.filePath(QString::fromLatin1(c.File));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        const size_t starts = launcher.Starts.size(), dialogs = road.Dialogs().size();
        road.AnswerNextFileDialog(path);
        if (!c.Opens)
            road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger("FileOpen"));
        if (c.Opens) {
            ASSERT_EQ(launcher.Starts.size(), starts + 1);
            EXPECT_EQ(launcher.Starts.back().Argument, path);
            EXPECT_EQ(road.Dialogs().size(), dialogs + 1); // the file dialog only
        } else {
            EXPECT_EQ(launcher.Starts.size(), starts) << "a second program was started for a file it cannot open";
            ASSERT_EQ(road.Dialogs().size(), dialogs + 2);
            EXPECT_TRUE(road.Dialogs().back().Text.contains(path)) << road.Dialogs().back().Text.toStdString();
        }
        EXPECT_EQ(road.Frame().Filename, shown);
        EXPECT_TRUE(road.Frame().ProjectOpen());
    }
}

// Every entry of the two navigation lists shows whole in both languages, at
// the design size and the smallest: a long entry (a German command, a long
// test name) wraps onto more lines of its row instead of being cut.
TEST(WindowRoadTest, NavigationEntriesShowWholeInBothLanguages)
{
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    const auto restore = qScopeGuard([] {
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    });
    RoadWindow road;
    for (const char *language : {"de", "en"}) {
        ASSERT_TRUE(Languages().Switch(QString::fromLatin1(language)));
        for (const QString &example : RoadWindow::ExampleFiles()) {
            ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
            for (const QSize size : {QSize(1089, 739), QSize(700, 500)}) {
                road.Window().resize(size);
                RoadWindow::Idle();
                QTest::qWait(10);
                RoadWindow::Idle();
                for (QTreeWidget *list : {road.Window().Navigation().ListViewTests(), road.Window().Navigation().LVNav()}) {
                    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
                    for (QTreeWidgetItemIterator it(list); *it; ++it) {
                        QTreeWidgetItem *item = *it;
                        list->scrollToItem(item);
                        const QRect row = list->visualItemRect(item);
                        int room = row.width() - 2 * textMargin;
                        if (!item->icon(0).isNull())
                            room -= list->iconSize().width() + 2 * textMargin;
                        const QRect needed = QFontMetrics(item->font(0))
                                                 .boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, item->text(0));
                        EXPECT_TRUE(needed.width() <= room && needed.height() <= row.height())
                            << language << " " << example.toStdString() << " " << size.width() << "x" << size.height()
                            << ": \"" << item->text(0).toStdString() << "\" needs " << needed.width() << "x"
                            << needed.height() << " in a row of " << room << "x" << row.height();
                    }
                }
            }
            ASSERT_NO_FATAL_FAILURE(road.CloseProject());
        }
    }
}
