/*
 * Drives the main window's logic object through its life: construction, activation, opening and
 * closing projects, resizing, queued messages, broadcasts and shutdown. A recording view stands in
 * for the real window and logs the calls it receives by name, while scripted prompts collect
 * messages and supply answers, so a test reads results from counts, captions and globals. Each
 * test writes the settings it needs into a temporary ini file first, because Create is what reads
 * them. Work that the frame posts to the event queue shows up only after processEvents or a timed
 * wait.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/opt_control.h"
#include "app/instance_bus.h"
#include "app/main_frame.h"
#include "recording_frame_view.h"
#include "app/startup.h"
#include "maps/tile_server.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "platform/ini_file.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// The members outlive the frame, which each test makes as a local holding a reference to View, so
// the view is still there when the frame's destructor runs.
class MainFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    MainFrameTest() { LocalBackup = false; }

    // Call this before Create when the frame is to read the value at start. The local QSettings
    // writes its pending change to disk when it is destroyed, so the file is complete on return.
    // The part of the key before the slash becomes the ini section.
    void WriteSetting(const QString &key, const QVariant &value)
    {
        QSettings ini(Settings.UserFile, QSettings::IniFormat);
        ini.setValue(key, value);
    }
    // Returns the full path inside the temporary folder; the file is closed on return. The open is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString MakeFile(const QString &name, const QByteArray &bytes = "x")
    {
        QFile file(Settings.Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    RecordingView View;
};

} // namespace

TEST_F(MainFrameTest, ConstructionReadsTheSettingsAndEndsOnTheStartPage)
{
    WriteSetting("Environment/FullScreen", 1);
    WriteSetting("Environment/ShowExamples", 0);
    TMainFrame frame(View);
    frame.Create();

    EXPECT_EQ(frame.State(), TWindowState::StartPage);
    EXPECT_EQ(View.Caption, "Ravelin 8.1");
    EXPECT_FALSE(frame.IsChanged);
    EXPECT_TRUE(frame.FirstTime);
    // Settings are read before the window state and the example list use them.
    EXPECT_TRUE(View.Maximized);
    // ShowExamples was stored as 0, so the example list must be hidden exactly once.
    EXPECT_EQ(View.Count("ExamplesHidden"), 1);
    ASSERT_TRUE(frame.OptControl);
    EXPECT_FALSE(frame.OptControl->Cancel);
    EXPECT_DOUBLE_EQ(frame.fZoomRatio, 0.2);
    EXPECT_DOUBLE_EQ(frame.fRatio, 100.0);
    EXPECT_TRUE(frame.fViewFullPage);
    EXPECT_EQ(frame.PagesCount, 1);
    EXPECT_EQ(frame.CurrentPage, 1);
    EXPECT_EQ(frame.welltypelist, QStringList({"Pumping Well", "Observation Well", "Piezometer", "Not Used"}));
    EXPECT_EQ(frame.slugwelltypes, QStringList({"Test Well", "Not Used"}));
    EXPECT_EQ(frame.partiallist, QStringList({"Fully", "Partially"}));
    EXPECT_TRUE(frame.pathToCHM.endsWith("/manual/en/ravelin.html"));
    EXPECT_EQ(View.Version, "V. 8.1.0.0");
    // The process's status list exists and its changes reach the window.
    ASSERT_NE(StatusList, nullptr);
    AddStatusLine("[Message] test");
    EXPECT_EQ(View.Count("ShowStatusMessage"), 1);
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(MainFrameTest, DestructionStoresTheScatterSizeAndFreesTheStatusList)
{
    TMainFrame frame(View);
    frame.Create();
    // The width is set straight on the global, so finding 512 in the file below shows that Destroy
    // wrote it.
    ScatterFormWidth = 512;
    frame.Destroy();

    EXPECT_EQ(StatusList, nullptr);
    EXPECT_FALSE(frame.OptControl);
    EXPECT_EQ(View.Count("StoreAnalysisBarState"), 1);
    EXPECT_EQ(QSettings(Settings.UserFile, QSettings::IniFormat).value("Environment/ScatterFormWidth").toInt(), 512);
}

TEST_F(MainFrameTest, OnlyTheFirstActivationLoadsBarStateAndRecentFiles)
{
    TMainFrame frame(View);
    frame.Create();
    frame.Activate();
    // The second call finds FirstTime already cleared, which keeps both counts below at 1.
    frame.Activate();
    EXPECT_FALSE(frame.FirstTime);
    EXPECT_EQ(View.Count("LoadAnalysisBarState"), 1);
    EXPECT_EQ(View.Count("ShowRecentFiles"), 1);
}

// A project opened before the first activation (from the command line)
// joins the stored recent files instead of taking the place of the first.
TEST_F(MainFrameTest, AFileOpenedBeforeActivationJoinsTheRecentFiles)
{
    const QString first = MakeFile("first.rvn"), second = MakeFile("second.rvn"), opened = MakeFile("opened.rvn");
    {
        // Seeds two stored entries. The inner block ends the ini object before the frame opens the
        // same file.
        TIniFile ini(Settings.UserFile);
        ini.WriteString("MRU\\File00", "Filename", first);
        ini.WriteString("MRU\\File01", "Filename", second);
        ini.UpdateFile();
    }
    TMainFrame frame(View);
    frame.Create();
    frame.AddRecentFile(opened);
    frame.Activate();
    QStringList files;
    for (int i = 0; i < frame.FileInfolist.Count(); ++i)
        files << frame.FileInfolist.Item(i).Filename;
    // Only membership is tested, not the order of the list. The three files share a folder, so
    // sorting puts them as first, opened, second.
    files.sort();
    EXPECT_EQ(files, QStringList({first, opened, second}));
}

TEST_F(MainFrameTest, NewProjectLeavesTheStartPageOnlyThroughTheQueue)
{
    TMainFrame frame(View);
    frame.Create();
    frame.RunCommand(EvaluateCommandLine({"-New"}));

    EXPECT_EQ(frame.State(), TWindowState::ProjectOpen);
    EXPECT_EQ(View.Caption, "NoName - Ravelin");
    EXPECT_EQ(View.Count("ShowProjectPages"), 1);
    // The project pages are already shown, but leaving the start page is a posted message that has
    // not been handled yet.
    EXPECT_EQ(View.Count("LeaveStartPage"), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(View.Count("LeaveStartPage"), 1);

    frame.FileCloseExecute();
    EXPECT_EQ(frame.State(), TWindowState::StartPage);
    EXPECT_EQ(View.Caption, "Ravelin 8.1");
    // Only the last two recorded calls are compared: the start page is shown first, then the
    // actions are updated for it.
    EXPECT_EQ(View.Calls.mid(View.Calls.size() - 2), QStringList({"ShowStartPage", "UpdateActionStates"}));
}

TEST_F(MainFrameTest, AProjectClosedBeforeTheQueuedMessageStaysOnTheStartPage)
{
    TMainFrame frame(View);
    frame.Create();
    frame.ResetToNewProject();
    // The message posted by the new project is still in the queue here. When it is handled the
    // window is back on the start page, so it must do nothing.
    frame.FileCloseExecute();
    QCoreApplication::processEvents();
    EXPECT_EQ(View.Count("LeaveStartPage"), 0);
}

TEST_F(MainFrameTest, StartCommandsThatShowTheStartPageOpenNothing)
{
    for (const char *argument : {"-Embedding", "-Automation", "-Splash"}) {
        // A view for each argument starts the counts at zero, so a call made for one argument
        // cannot be taken for another's.
        RecordingView view;
        TMainFrame frame(view);
        frame.Create();
        frame.RunCommand(EvaluateCommandLine({argument}));
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.State(), TWindowState::StartPage) << argument;
        EXPECT_EQ(view.Count("ShowProjectPages"), 0) << argument;
        // The status list is one per process, so this round's frame gives it up before the next
        // round creates its own.
        frame.Destroy();
    }
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(MainFrameTest, LowerCaseNewIsAFileNameThatIsReportedMissing)
{
    TMainFrame frame(View);
    frame.Create();
    // Switches are case sensitive: "-New" starts a project, while "-new" is taken as the name of a
    // file to open.
    frame.RunCommand(EvaluateCommandLine({"-new"}));
    EXPECT_EQ(frame.State(), TWindowState::StartPage);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("-new"));
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
}

TEST_F(MainFrameTest, OpenReadsTheProjectFileOrSaysWhyNot)
{
    const QString good = Settings.Dir.filePath("Site 4.rvn");
    {
        TProject project(true, true, false);
        project.SetName("Site four");
        project.SaveToFile(good);
    }
    // The name carries the project extension, in capitals, so it is the content that gets this
    // file refused.
    const QString bad = MakeFile("notes.RVN", "plain text, not a project");
    TMainFrame frame(View);
    frame.Create();

    // A name relative to the working folder is kept whole.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Settings.Dir.path()));
    frame.Open("Site 4.rvn");
    // The working folder belongs to the whole process, so it is put back before the checks, any of
    // which may end the test early.
    QDir::setCurrent(workingFolder);
    EXPECT_EQ(frame.State(), TWindowState::ProjectOpen);
    EXPECT_EQ(frame.Filename, good);
    ASSERT_EQ(frame.FileInfolist.Count(), 1);
    EXPECT_EQ(frame.FileInfolist.Item(0).Filename, good);
    EXPECT_EQ(View.Caption, "Site 4 - Ravelin");
    ASSERT_TRUE(frame.Project);
    EXPECT_EQ(frame.Project->Name(), "Site four");
    // The file's tests only, none of a new project's; the first is active.
    ASSERT_EQ(frame.Project->Count(), 2);
    EXPECT_EQ(frame.Project->ActiveTest(), frame.Project->Test(0));
    EXPECT_EQ(frame.Project->Wells()->Count(), 1);
    EXPECT_FALSE(frame.IsChanged);
    EXPECT_TRUE(Prompts.Messages.empty());

    // A refused file leaves the window as it was and says why.
    frame.FileCloseExecute();
    frame.Open(bad);
    EXPECT_EQ(frame.State(), TWindowState::StartPage);
    EXPECT_FALSE(frame.Project);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(bad));
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("not a valid"));
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
}

TEST_F(MainFrameTest, ResizeRefitsTheSiteMapOnlyWithAnOpenProjectOnTheMapPage)
{
    TMainFrame frame(View);
    frame.Create();
    // The frame asks the view which page is showing, so setting this field is how the test changes
    // pages.
    View.Page = TMainPage::Siteplan;

    frame.Resize(); // start page
    EXPECT_DOUBLE_EQ(frame.fZoomRatio, 0.2);
    EXPECT_EQ(View.Count("InvalidateMap"), 0);

    frame.ResetToNewProject();
    frame.Project->SetMapWidth(2000);
    frame.Project->SetMapHeight(1000);
    frame.Resize();
    // The ratios are 0.4 and 0.6; the smaller one makes the whole map fit in both directions.
    EXPECT_DOUBLE_EQ(frame.fZoomRatio, 0.4); // min(800/2000, 600/1000)
    EXPECT_EQ(View.Count("InvalidateMap"), 1);

    frame.Project->SetMapWidth(0); // a project without a map extent keeps its scale
    frame.Resize();
    EXPECT_DOUBLE_EQ(frame.fZoomRatio, 0.4);

    View.Page = TMainPage::Report;
    frame.Resize();
    EXPECT_EQ(View.Count("InvalidateReport"), 1);
    // With neither full page nor page width chosen, a resize leaves the report alone and the count
    // stays at 1.
    frame.fViewFullPage = false;
    frame.Resize();
    EXPECT_EQ(View.Count("InvalidateReport"), 1);
    frame.fViewPageWidth = true;
    frame.Resize();
    EXPECT_EQ(View.Count("InvalidateReport"), 2);
}

TEST_F(MainFrameTest, PrivateMessagesAreHandledAfterTheCurrentCommand)
{
    TMainFrame frame(View);
    frame.Create();
    frame.PostFitFinished(false);
    frame.PostFitFinished(true);
    frame.PostShowMoreParams();
    frame.PostChangedAndRepaintMap();
    EXPECT_FALSE(frame.IsChanged);
    // Neither count can be negative, so a sum of 0 means that neither dialog has been shown yet.
    EXPECT_EQ(View.Count("ShowNoFitDialog") + View.Count("ShowMethodParams"), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(View.Count("ShowNoFitDialog"), 1);
    EXPECT_EQ(View.Count("ShowMethodParams"), 1);
    EXPECT_EQ(View.Count("ShowMoreParams"), 1);
    EXPECT_TRUE(frame.IsChanged);
    EXPECT_EQ(View.Count("InvalidateMap"), 1);

    // The fit-failed dialog only while the setting asks for it.
    ShowNoFitDialog = false;
    // The counts add up over the test, so a count still at 1 means this second failed fit showed
    // nothing.
    frame.PostFitFinished(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(View.Count("ShowNoFitDialog"), 1);
}

TEST_F(MainFrameTest, ABroadcastOfAnotherInstanceReReadsTheSettings)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    // A socket folder of their own keeps other running instances out of the count. Both buses are
    // declared before the frame, which is given the address of the first, so they outlive it.
    InstanceBus mine(sockets.path()), other(sockets.path());
    ASSERT_TRUE(mine.isListening() && other.isListening());
    TMainFrame frame(View);
    frame.Create(&mine);
    View.Page = TMainPage::WL; // the report area is invalidated whichever page shows
    // Drops what Create recorded, so the counts below come from the broadcasts alone.
    View.Calls.clear();

    // Written after Create has read the file, so 777 can reach MaxIterations only by reading it
    // again.
    WriteSetting("Constants/MaxIterations", 777);
    // The result is the number of other instances reached, here just the frame's own bus.
    ASSERT_EQ(other.broadcast(MsgSettingsChanged), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return View.Count("ApplyOptions") == 1; }, 5000));
    EXPECT_EQ(MaxIterations, 777);
    EXPECT_EQ(View.Count("InvalidateReport"), 1);

    ASSERT_EQ(other.broadcast(MsgFilesChanged), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return View.Count("ShowRecentFiles") == 1; }, 5000));
    // A change of the recent files does not apply the options again.
    EXPECT_EQ(View.Count("ApplyOptions"), 1);
}

TEST_F(MainFrameTest, TileServerComesFromTheSettingsAndClosingOffersToClearItsCache)
{
    // The cache of this test's own.
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Set before any frame exists, so that the tile server's folder falls inside the temporary
    // directory, as checked below.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(Settings.Dir.filePath(QStringLiteral("cache"))));
    WriteSetting("TileServer/Server", "http://tiles.example");
    WriteSetting("TileServer/Order", "yxz");
    const double oldLimit = TileCacheLimitMB;
    struct Case {
        double limitMB;
        int answer;
        bool asked, cleared;
    };
    // The tile written below has 2000 bytes, about 0.002 MB. A limit of 1 MB is not exceeded, so
    // no question comes and the scripted answer goes unused; a limit of 0 is exceeded, and the
    // answer then decides whether the cache goes.
    for (const Case c : {Case{1, mrYes, false, false}, Case{0, mrNo, true, false}, Case{0, mrYes, true, true}}) {
        TileCacheLimitMB = c.limitMB;
        Prompts.Messages.clear();
        Prompts.MessageAnswers = {c.answer};
        TMainFrame frame(View);
        frame.Create();
        ASSERT_TRUE(frame.TileServer);
        EXPECT_EQ(frame.TileServer->Server(), QStringLiteral("http://tiles.example"));
        EXPECT_EQ(frame.TileServer->FieldOrder(), QStringLiteral("yxz"));
        EXPECT_EQ(frame.TileServer->ImageCollection(), frame.TileImages.get());
        EXPECT_TRUE(frame.TileServer->AddTilesToCollection());
        const QString cache = frame.TileServer->TempDir();
        EXPECT_TRUE(cache.startsWith(Settings.Dir.path()));
        QFile tile(cache + QStringLiteral("/1_0_0.png"));
        ASSERT_TRUE(tile.open(QIODevice::WriteOnly));
        tile.write(QByteArray(2000, 'x'));
        // Closing flushes the bytes, so the full size is on disk when CloseQuery measures the
        // cache.
        tile.close();

        // Closing is allowed whichever answer is given; the answer concerns only the cache.
        EXPECT_TRUE(frame.CloseQuery());
        ASSERT_EQ(Prompts.Messages.size(), c.asked ? 1u : 0u) << c.limitMB;
        if (c.asked) {
            EXPECT_EQ(Prompts.Messages[0].Caption, QStringLiteral("Delete temporary files?"));
            // The 0.002 MB is rounded to two decimals, hence 0.00 although the limit is exceeded.
            EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(QStringLiteral("Size of buffered map images is 0.00 MB.")))
                << Prompts.Messages[0].Text.toStdString();
        }
        frame.Destroy();
        EXPECT_EQ(QFile::exists(cache), !c.cleared) << c.limitMB << " " << c.answer;
    }
    TileCacheLimitMB = oldLimit;
    // qgetenv gives an empty array for a variable that is not set, so an empty old value is
    // restored by removing the variable.
    if (oldCache.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
}
