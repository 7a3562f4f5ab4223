// The recent-files and example lists: order, limit, the layout of their
// settings keys, the captions of the start page, and the refresh of another
// running instance after a save.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/instance_bus.h"
#include "app/main_frame.h"
#include "app/mru_list.h"
#include "app/startup.h"
#include "model/preferences.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "recording_frame_view.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Each test gets its own fixture, so the list, the settings files and the scripted answers start
// anew. Tests fill the list through AddFile or by writing the ini file behind it, then compare
// file names in list order.
class MruListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    MruListTest()
    {
        LocalBackup = false;
        // The ini file holds these entries under "MRU\File00" and so on: the root key in front is
        // not part of the section names the tests read and write.
        List.RegPath = SettingsRootKey + QStringLiteral("\\MRU");
    }

    // A file changed daysAgo days ago.
    QString MakeFile(const QString &name, int daysAgo)
    {
        const QString path = Settings.Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // The byte must reach the disk before the time is set. Left in the buffer, it would be
        // written on close and make the file look changed now.
        file.flush();
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
        return path;
    }

    // Gives bare file names, index 0 first. The front is the end that loses entries when the list
    // is over its limit.
    QStringList Names(const TFileInfolist &list) const
    {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names << QFileInfo(list.Item(i).Filename).fileName();
        return names;
    }

    // Declared before the list, so the temporary settings exist when the list is built and outlive
    // it.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    TFileInfolist List;
};

} // namespace

TEST_F(MruListTest, AddFileMovesAKnownFileToTheEndAndKeepsTheLimit)
{
    List.MaxFilesInList = 3;
    List.AddFile("/p/a.rvn", "A");
    List.AddFile("/p/b.rvn", "B");
    // Letter case makes another file.
    List.AddFile("/p/A.rvn", "A upper");
    EXPECT_EQ(Names(List), QStringList({"a.rvn", "b.rvn", "A.rvn"}));
    // The known file moves to the end with its new name; its date stays.
    List.AddFile("/p/a.rvn", "A2").DateModified = 5;
    // AddFile returns the entry itself, so the 5 written through it above is in the list. Adding
    // the path again must carry that date over and replace only the name.
    List.AddFile("/p/a.rvn", "A3");
    EXPECT_EQ(Names(List), QStringList({"b.rvn", "A.rvn", "a.rvn"}));
    EXPECT_EQ(List.Item(2).ProjectName, "A3");
    EXPECT_EQ(List.Item(2).DateModified, 5);
    // One more drops the front.
    List.AddFile("/p/c.rvn", "C");
    // With a limit of 3, adding c to b, A, a makes four entries, and b at the front goes.
    EXPECT_EQ(Names(List), QStringList({"A.rvn", "a.rvn", "c.rvn"}));
}

TEST_F(MruListTest, TheStoredListHasOneSubKeyPerPositionAndStaleKeysStay)
{
    QStringList files;
    // The files are 10, 9, 8, 7 and 6 days old, so the order added is also the order by date, and
    // the sort on reading does not change it.
    for (int i = 0; i < 5; ++i)
        files << MakeFile(QStringLiteral("f%1.rvn").arg(i), 10 - i);
    for (const QString &file : files)
        List.AddFile(file, QFileInfo(file).baseName().toUpper());
    List.WriteToRegistry();
    {
        const TIniFile ini(Settings.UserFile);
        EXPECT_EQ(ini.ReadSections(), QStringList({"MRU\\File00", "MRU\\File01", "MRU\\File02", "MRU\\File03",
                                                   "MRU\\File04"}));
        EXPECT_EQ(ini.ReadString("MRU\\File03", "Filename", ""), files[3]);
        EXPECT_EQ(ini.ReadString("MRU\\File03", "Projectname", ""), "F3");
    }

    // Two files deleted: three are read; writing them leaves File03 and
    // File04 in place, and reading drops their duplicates again.
    QFile::remove(files[1]);
    QFile::remove(files[3]);
    List.CreateFromRegistry();
    EXPECT_EQ(Names(List), QStringList({"f0.rvn", "f2.rvn", "f4.rvn"}));
    // The three entries go to File00 (f0), File01 (f2) and File02 (f4). File03 still names the
    // deleted f3, and File04 names f4 a second time.
    List.WriteToRegistry();
    const TIniFile ini(Settings.UserFile);
    EXPECT_EQ(ini.ReadString("MRU\\File01", "Filename", ""), files[2]);
    EXPECT_EQ(ini.ReadString("MRU\\File03", "Filename", ""), files[3]);
    EXPECT_EQ(ini.ReadString("MRU\\File04", "Filename", ""), files[4]);
    // Of the five keys, File03 is skipped because its file is gone and File04 because f4 is
    // already listed, which leaves three.
    List.CreateFromRegistry();
    EXPECT_EQ(Names(List), QStringList({"f0.rvn", "f2.rvn", "f4.rvn"}));
}

TEST_F(MruListTest, ReadingOrdersByFileDateAndTrimsTheFront)
{
    // Stored in one order, changed in another.
    const QString old = MakeFile("old.rvn", 30);
    const QString recent = MakeFile("recent.rvn", 1);
    const QString middle = MakeFile("middle.rvn", 10);
    {
        TIniFile ini(Settings.UserFile);
        int i = 0;
        for (const QString &file : {recent, old, middle}) {
            // The position is padded to two digits, as the list writes it: File00, File01, File02.
            ini.WriteString(QStringLiteral("MRU\\File%1").arg(i++, 2, 10, QLatin1Char('0')), "Filename", file);
        }
        ini.WriteString("MRU\\File03", "Filename", Settings.Dir.filePath("gone.rvn"));
        ini.UpdateFile();
    }
    List.CreateFromRegistry();
    EXPECT_EQ(Names(List), QStringList({"old.rvn", "middle.rvn", "recent.rvn"}));
    // Without "Projectname" the entry says so.
    EXPECT_EQ(List.Item(0).ProjectName, "No project name specified");
    // Dates count in days, so the tolerance is below a tenth of a millisecond.
    EXPECT_NEAR(List.Item(2).DateModified, FileDateModified(recent), 1e-9);

    List.MaxFilesInList = 2;
    // The keys give recent, old, middle. The third exceeds the limit of 2 and pushes out recent,
    // though it is the newest file. The missing gone.rvn takes no place, or old would be lost too.
    List.CreateFromRegistry();
    // The first stored entry (recent) is dropped before the sort.
    EXPECT_EQ(Names(List), QStringList({"old.rvn", "middle.rvn"}));
}

TEST_F(MruListTest, CaptionsNameTheProjectOrSayItIsMissing)
{
    TFileListInfo info;
    info.Filename = "/data/site.rvn";
    info.DateModified = 45000; // 2023-03-15
    info.ProjectName = "Wellfield";
    // Built with the default locale, so the expected text fits whatever date format the machine
    // uses.
    const QString date = QLocale().toString(QDate(2023, 3, 15), QLocale::ShortFormat);
    EXPECT_EQ(RecentFileCaption(info), "Wellfield (modified " + date + ")");
    EXPECT_EQ(ExampleFileCaption(info), "Wellfield");
    info.ProjectName.clear();
    EXPECT_EQ(RecentFileCaption(info), "- project name not specified - (modified " + date + ")");
    EXPECT_EQ(ExampleFileCaption(info), "- project name not specified -");
}

TEST_F(MruListTest, ExamplesComeFromTheInstalledIndexAndTheMachineKey)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Empty files will do: the list needs them to exist and does not open them as projects.
    for (const char *name : {"theis.rvn", "slug.rvn"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        TIniFile index(folder.filePath(ExampleIndexFile));
        // Section 2 is written before section 1, yet slug is expected first. The index gives bare
        // names, which are resolved against the folder that holds it.
        index.WriteString("Examples\\2", "Filename", "theis.rvn");
        index.WriteString("Examples\\2", "Projectname", "Theis");
        index.WriteString("Examples\\1", "Filename", "slug.rvn");
        index.WriteString("Examples\\1", "Projectname", "Slug");
        index.WriteString("Examples\\3", "Filename", "missing.rvn");
        index.UpdateFile();
    }
    const QString extra = MakeFile("extra.rvn", 0);
    {
        TIniFile machine(MachineSettingsFile());
        // The machine key holds a full path, and its entries follow those of the index.
        machine.WriteString("Examples\\Site", "Filename", extra);
        machine.WriteString("Examples\\Site", "Projectname", "Extra");
        machine.UpdateFile();
    }
    TExampleFilelist examples;
    examples.RegPath = SettingsRootKey + QStringLiteral("\\Examples");
    // The first folder does not exist and must be passed over without ending the search.
    examples.Folders = {Settings.Dir.filePath("nothing-here"), folder.path()};
    examples.CreateFromRegistry();
    // In the order the keys list them, not by date; missing files dropped.
    EXPECT_EQ(Names(examples), QStringList({"slug.rvn", "theis.rvn", "extra.rvn"}));
    EXPECT_EQ(examples.Item(0).Filename, folder.filePath("slug.rvn"));
    EXPECT_EQ(examples.Item(2).ProjectName, "Extra");

    // The list is never written to the user's settings.
    const QByteArray before = QFile::exists(Settings.UserFile) ? QByteArray("exists") : QByteArray();
    examples.WriteToRegistry();
    EXPECT_EQ(QFile::exists(Settings.UserFile) ? QByteArray("exists") : QByteArray(), before);

    // Nothing installed and no key: an empty list.
    QFile::remove(MachineSettingsFile());
    examples.Folders = {Settings.Dir.filePath("nothing-here")};
    examples.CreateFromRegistry();
    EXPECT_EQ(examples.Count(), 0);
}

TEST_F(MruListTest, OpeningAndSavingFillTheListAndRefreshTheOtherInstances)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    // Two buses on one socket folder stand for two running instances within a single process.
    InstanceBus busA(sockets.path()), busB(sockets.path());
    RecordingView viewA, viewB;
    TMainFrame a(viewA), b(viewB);
    a.Create(&busA);
    b.Create(&busB);
    b.Activate();
    EXPECT_TRUE(viewB.Recent.isEmpty());

    const QString file = Settings.Dir.filePath("Saved.rvn");
    a.ResetToNewProject();
    a.Project->SetName("Saved project");
    // A new project has no file name yet, so saving asks for one and takes this answer.
    Prompts.FileAnswers = {file};
    a.FileSaveExecute();
    EXPECT_EQ(viewA.Recent, QStringList{file});
    // The saving instance has its list at once. The other hears of it through the event loop, so
    // the test keeps that running for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewB.Recent == QStringList{file}; }, 5000));
    EXPECT_EQ(b.FileInfolist.Item(0).ProjectName, "Saved project");

    // A double click on an entry whose file is gone says so.
    QFile::remove(file);
    b.FileItemDblClick(file);
    // Exactly one message also shows that the save before it raised none. The assertion stops the
    // test before an empty list is indexed.
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("The file %1 is not found").arg(file));
    EXPECT_FALSE(b.Project);
    a.Destroy();
    b.Destroy();
}
