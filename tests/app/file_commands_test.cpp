// The main window's file commands: New and Open with a project open, the
// save query, Save and Save as with the backup copy and the old-format
// question, failed saves, and autosave.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "analysis/test_obj.h"
#include "app/main_frame.h"
#include "app/startup.h"
#include "model/object_stream.h"
#include "model/preferences.h"
#include "model/project.h"
#include "recording_frame_view.h"
#include "support/recording_shell.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    FileCommandsTest()
    {
        LocalBackup = false;
        Frame.Create();
    }
    ~FileCommandsTest() override { Frame.Destroy(); }

    QString PathOf(const QString &name) const { return Settings.Dir.filePath(name); }

    // A project file with the given name and one pumping test.
    QString SaveProjectFile(const QString &fileName, const QString &projectName)
    {
        TProject project;
        project.SetName(projectName);
        project.SaveToFile(fileName);
        return fileName;
    }

    // A file of version 8.0: a saved project named "Old" without tests and
    // without the fields that 8.1 added after the texts.
    QString SaveOldProjectFile(const QString &fileName)
    {
        {
            TProject project;
            project.Clear();
            project.SetName(QStringLiteral("Old"));
            project.SaveToFile(fileName);
        }
        QByteArray bytes = ReadAll(fileName);
        const int header = 4 + 2 * int(ProjectFileSignature.size()) + 8;
        bytes[header - 4] = 0; // minor version 1 -> 0
        const int texts = 4 + 2 * 3 + 4 * 4; // "Old" and four empty texts
        bytes.remove(header + texts, 1 + 4 + 1 + 4 + 4);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return fileName;
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    RecordingLauncher Launcher;
    RecordingView View;
    TMainFrame Frame{View};
};

} // namespace

TEST_F(FileCommandsTest, NewAndOpenWithAProjectOpenStartASecondProcess)
{
    const QString other = SaveProjectFile(PathOf("other site.rvn"), "Other");
    // The first New and Open go into this window.
    Frame.FileNewExecute();
    ASSERT_TRUE(Frame.Project);
    TProject *first = Frame.Project.get();
    Frame.IsChanged = true;

    Frame.FileNewExecute();
    Prompts.FileAnswers = {other};
    Frame.FileOpenExecute();
    ASSERT_EQ(Launcher.Starts.size(), 2u);
    EXPECT_EQ(Launcher.Starts[0].Argument, "-New");
    // The name reaches the second process whole, blanks and all.
    EXPECT_EQ(Launcher.Starts[1].Argument, other);
    EXPECT_EQ(Launcher.Starts[0].Program, QCoreApplication::applicationFilePath());
    // This window is untouched and nothing was asked.
    EXPECT_EQ(Frame.Project.get(), first);
    EXPECT_TRUE(Frame.IsChanged);
    EXPECT_TRUE(Prompts.Messages.empty());
    ASSERT_EQ(Prompts.FileChoices.size(), 1u);
    EXPECT_TRUE(Prompts.FileChoices[0].Filter.contains("*.RVN *.rvn"));
}

TEST_F(FileCommandsTest, ANewProjectGetsTheTestsOfTheStartPage)
{
    struct Case {
        TNewProjectTests Tests;
        int Count;
        const char *Active;
    };
    const Case cases[] = {
        {{false, false, false}, 1, "TPumptest"},
        {{true, false, false}, 1, "TPumptest"},
        {{true, true, false}, 2, "TSlugtest"},
        {{false, true, true}, 2, "TLugeonTest"},
    };
    for (const Case &c : cases) {
        View.Tests = c.Tests;
        Frame.ResetToNewProject();
        ASSERT_TRUE(Frame.Project);
        EXPECT_EQ(Frame.Project->Count(), c.Count);
        ASSERT_NE(Frame.Project->ActiveTest(), nullptr);
        EXPECT_EQ(Frame.Project->ActiveTest()->ClassName(), c.Active);
        EXPECT_TRUE(Frame.Filename.isEmpty());
        EXPECT_FALSE(Frame.IsChanged);
    }
}

TEST_F(FileCommandsTest, TheSaveQueryRepeatsWhileTheProjectStaysModified)
{
    Frame.ResetToNewProject();
    // An edit: the change mark follows what a save would write.
    Frame.Project->SetName(Frame.Project->Name() + "*");
    Frame.MarkChanged();
    // Yes, then Cancel in Save as: asked again; Cancel keeps the window.
    Prompts.MessageAnswers = {mrYes, mrCancel};
    Frame.FileCloseExecute();
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_EQ(Prompts.Messages[0].Caption, "Save Changes?");
    EXPECT_EQ(Prompts.Messages[0].Text, "The file <NoName> has been modified.");
    EXPECT_EQ(Prompts.Messages[0].Buttons, unsigned(mbYes | mbNo | mbCancel));
    EXPECT_EQ(Prompts.FileChoices.size(), 1u);
    EXPECT_TRUE(Prompts.FileChoices[0].Save);
    EXPECT_EQ(Frame.State(), TWindowState::ProjectOpen);
    EXPECT_TRUE(Frame.Project);
    EXPECT_TRUE(Frame.IsChanged);
    EXPECT_EQ(View.Calls.last(), "UpdateActionStates");

    // Yes and a name: saved, the question ends and the window closes.
    const QString file = PathOf("Wellfield.rvn");
    Prompts.Messages.clear();
    Prompts.MessageAnswers = {mrYes};
    Prompts.FileAnswers = {file};
    Frame.FileCloseExecute();
    EXPECT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(Frame.State(), TWindowState::StartPage);
    EXPECT_FALSE(Frame.Project);

    // No drops the changes without saving.
    Frame.Open(file);
    // An edit: the change mark follows what a save would write.
    const QString name = Frame.Project->Name();
    Frame.Project->SetName(name + "*");
    Frame.MarkChanged();
    Prompts.Messages.clear();
    Prompts.MessageAnswers = {mrNo};
    const QByteArray before = ReadAll(file);
    EXPECT_TRUE(Frame.CloseQuery());
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "The file <Wellfield> has been modified.");
    EXPECT_EQ(ReadAll(file), before);

    // Unchanged (the edit undone by hand): no question at all.
    Frame.Project->SetName(name);
    EXPECT_TRUE(Frame.CloseQuery());
    EXPECT_EQ(Prompts.Messages.size(), 1u);
}

TEST_F(FileCommandsTest, TheTileCacheQuestionComesOnlyOverTheLimit)
{
    // A window of its own whose tile cache is in this test's folder.
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(PathOf(QStringLiteral("cache"))));
    RecordingView view;
    TMainFrame frame(view);
    frame.Create();
    ASSERT_TRUE(frame.TileServer);
    QFile tiles(QDir(frame.TileServer->TempDir()).filePath(QStringLiteral("tiles.png")));
    TileCacheLimitMB = 50;
    struct Case {
        qint64 Bytes; // -1: no cache file
        int Answer;
        bool Asked, Clear;
    };
    const Case cases[] = {
        {-1, mrYes, false, false},
        {50 * 1048576, mrYes, false, false}, // at the limit
        {60 * 1048576 + 524288, mrYes, true, true},
        {60 * 1048576, mrNo, true, false},
    };
    for (const Case &c : cases) {
        tiles.remove();
        if (c.Bytes >= 0) {
            // Sparse: the size counts, no disk space is used.
            ASSERT_TRUE(tiles.open(QIODevice::WriteOnly));
            ASSERT_TRUE(tiles.resize(c.Bytes));
            tiles.close();
        }
        Prompts.Messages.clear();
        frame.TileServer->SetClearCacheOnClose(!c.Clear);
        Prompts.MessageAnswers = {c.Answer};
        EXPECT_TRUE(frame.QuerySaveChanges());
        ASSERT_EQ(Prompts.Messages.size(), c.Asked ? 1u : 0u) << c.Bytes;
        if (c.Asked) {
            EXPECT_EQ(frame.TileServer->ClearCacheOnClose(), c.Clear) << c.Bytes;
            EXPECT_EQ(Prompts.Messages[0].Caption, "Delete temporary files?");
        }
    }
    EXPECT_EQ(Prompts.Messages[0].Text,
              "Size of buffered map images is 60.00 MB. Delete files when closing the program?");
    frame.Destroy();
    if (oldCache.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
}

TEST_F(FileCommandsTest, SavingKeepsThePreviousStateInTheBackupCopy)
{
    const QString file = PathOf("Pumping.rvn");
    const QString bak = PathOf("Pumping.BAK");
    CreateBackup = true;
    Frame.ResetToNewProject();
    Frame.Project->SetName("first");
    Prompts.FileAnswers = {file};
    Frame.FileSaveExecute(); // unnamed: Save as
    EXPECT_EQ(Frame.Filename, file);
    EXPECT_EQ(View.Caption, "Pumping - Ravelin");
    EXPECT_FALSE(QFileInfo::exists(bak));
    const QByteArray first = ReadAll(file);

    Frame.Project->SetName("second");
    Frame.IsChanged = true;
    Frame.FileSaveExecute();
    EXPECT_FALSE(Frame.IsChanged);
    EXPECT_EQ(ReadAll(bak), first);
    const QByteArray second = ReadAll(file);
    EXPECT_NE(second, first);

    Frame.Project->SetName("third");
    Frame.FileSaveExecute();
    EXPECT_EQ(ReadAll(bak), second);

    // Without the setting the backup stays as it was.
    CreateBackup = false;
    Frame.FileSaveExecute();
    EXPECT_EQ(ReadAll(bak), second);
    EXPECT_EQ(Prompts.FileChoices.size(), 1u);
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheFileTheChangesAndTheQuestion)
{
    const QString file = PathOf("Kept.rvn");
    SaveProjectFile(file, "Kept");
    const QByteArray before = ReadAll(file);
    CreateBackup = true;
    Frame.Open(file);
    // An edit: the change mark follows what a save would write.
    Frame.Project->SetName(Frame.Project->Name() + "*");
    Frame.MarkChanged();
    // The folder of the file is replaced by a file of that name: nothing
    // can be written there any more.
    QTemporaryDir moved;
    ASSERT_TRUE(QDir().rename(Settings.Dir.path(), moved.path() + "/dir"));
    { QFile blocker(Settings.Dir.path()); ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); }
    Frame.FileSaveExecute();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(file));
    EXPECT_TRUE(Frame.IsChanged);
    QFile::remove(Settings.Dir.path());
    ASSERT_TRUE(QDir().rename(moved.path() + "/dir", Settings.Dir.path()));
    EXPECT_EQ(ReadAll(file), before);

    // Close asks as the project is still changed; Cancel keeps it.
    Prompts.Messages.clear();
    Frame.FileCloseExecute();
    EXPECT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Frame.State(), TWindowState::ProjectOpen);
}

TEST_F(FileCommandsTest, AnOldFileIsOverwrittenOnlyAfterTheConversionQuestion)
{
    const QString file = SaveOldProjectFile(PathOf("Old.rvn"));
    const QByteArray old = ReadAll(file);
    const QString renamed = PathOf("New.rvn");

    // Cancel: Save as, under a new name, with no second question; the old
    // file stays as it was.
    Frame.Open(file);
    ASSERT_TRUE(Frame.Project) << (Prompts.Messages.empty() ? std::string() : Prompts.Messages[0].Text.toStdString());
    ASSERT_TRUE(Frame.Project->WasOldFileFormat());
    View.ConversionOK = false;
    Prompts.FileAnswers = {renamed};
    Frame.FileSaveExecute();
    EXPECT_EQ(View.Count("ConfirmFileConversion"), 1);
    EXPECT_EQ(Frame.Filename, renamed);
    EXPECT_TRUE(QFileInfo(renamed).isFile());
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_FALSE(Frame.Project->WasOldFileFormat());

    // OK overwrites it; ticking the box switches the question off for good,
    // whichever button closed the dialog.
    Frame.FileCloseExecute();
    Frame.Open(file);
    View.ConversionOK = true;
    View.DontShowAgain = true;
    Frame.FileSaveExecute();
    EXPECT_EQ(View.Count("ConfirmFileConversion"), 2);
    EXPECT_NE(ReadAll(file), old);
    EXPECT_FALSE(MsgOnOldFiles);
    InitPreferences();
    LoadPreferences();
    EXPECT_FALSE(MsgOnOldFiles);

    // With the question off an old file is saved without it.
    Frame.FileCloseExecute();
    SaveOldProjectFile(file);
    Frame.Open(file);
    ASSERT_TRUE(Frame.Project->WasOldFileFormat());
    Frame.FileSaveExecute();
    EXPECT_EQ(View.Count("ConfirmFileConversion"), 2);
    EXPECT_EQ(Prompts.FileChoices.size(), 1u);
}

TEST_F(FileCommandsTest, AutosaveCountsMinutesAndSavesOnlyChangedProjects)
{
    const QString file = SaveProjectFile(PathOf("Auto.rvn"), "Auto");
    AutoSave = true;
    AutoSaveTimer = 3;
    // No project: nothing counted.
    Frame.AutoSaveTimerTimer();
    EXPECT_EQ(Frame.fTimerDelay, 0);

    Frame.Open(file);
    const QByteArray saved = ReadAll(file);
    Frame.Project->SetName("changed");
    Frame.IsChanged = true;
    Frame.AutoSaveTimerTimer();
    Frame.AutoSaveTimerTimer();
    EXPECT_EQ(Frame.fTimerDelay, 2);
    EXPECT_EQ(ReadAll(file), saved);
    // Due, but a modal dialog is open, then a fit runs: the save waits.
    View.Modal = true;
    Frame.AutoSaveTimerTimer();
    View.Modal = false;
    Frame.FitRunning = true;
    Frame.AutoSaveTimerTimer();
    Frame.FitRunning = false;
    EXPECT_EQ(ReadAll(file), saved);
    EXPECT_EQ(Frame.fTimerDelay, 3);
    Frame.AutoSaveTimerTimer();
    EXPECT_EQ(Frame.fTimerDelay, 0);
    EXPECT_FALSE(Frame.IsChanged);
    EXPECT_NE(ReadAll(file), saved);

    // An unchanged project is not saved when due; it waits for a change.
    const QByteArray second = ReadAll(file);
    for (int i = 0; i < 4; ++i)
        Frame.AutoSaveTimerTimer();
    EXPECT_EQ(ReadAll(file), second);
    EXPECT_EQ(Frame.fTimerDelay, 3);

    // An unnamed project is offered Save as; No keeps it unsaved.
    Frame.FileCloseExecute();
    Frame.ResetToNewProject();
    // An edit: the change mark follows what a save would write.
    Frame.Project->SetName(Frame.Project->Name() + "*");
    Frame.MarkChanged();
    Prompts.MessageAnswers = {mrNo};
    Frame.AutoSaveTimerTimer();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "It is time to save your work to a file. Do you want to do this now?");
    EXPECT_EQ(Frame.fTimerDelay, 0);
    EXPECT_TRUE(Prompts.FileChoices.empty());

    // Without the setting nothing is counted.
    AutoSave = false;
    Frame.AutoSaveTimerTimer();
    EXPECT_EQ(Frame.fTimerDelay, 0);
}
