/*
 * Checks where the application's folders lie and how a user's data folder gets its first contents.
 * The fixture puts QStandardPaths into test mode around each test, so the standard locations
 * resolve to test folders and not to those of the real user. The path tests compare against
 * strings that are mostly built from QStandardPaths itself, while the seeding test works on its
 * own tree under a QTemporaryDir. Its steps build on one another: the second seeding needs the
 * folder that the first one filled.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/app_paths.h"

namespace {

// Test mode is static state shared by the whole process. Resetting it in TearDown covers a test
// that an ASSERT ends early, because gtest still runs TearDown then.
class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override { QStandardPaths::setTestModeEnabled(true); }
    void TearDown() override { QStandardPaths::setTestModeEnabled(false); }
};

// A failed ASSERT leaves only this helper, so the calling test goes on with the failure recorded.
// The destructor of QFile closes the file, so a read right after the call sees the bytes.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from an empty one in the comparisons.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST_F(AppPathsTest, FoldersLieUnderTheUsersStandardFolders)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Stops here unless test mode took effect; otherwise the comparisons below would run on the
    // real user's folders.
    ASSERT_TRUE(data.contains(QStringLiteral(".qttest")));
    EXPECT_EQ(AppPaths::DataFolder(), data + QStringLiteral("/Veltrix/Ravelin/"));
    EXPECT_EQ(AppPaths::LocalDataFolder(), AppPaths::DataFolder());
    EXPECT_EQ(AppPaths::ConfigFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                            + QStringLiteral("/Veltrix/Ravelin/8.0/"));
    EXPECT_EQ(AppPaths::CacheFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                           + QStringLiteral("/Veltrix/Ravelin/"));
    EXPECT_EQ(AppPaths::MachineConfigFolder(), QStringLiteral("/etc/xdg/Veltrix/Ravelin/8.0/"));
    EXPECT_FALSE(AppPaths::DownloadsFolder().isEmpty());
    EXPECT_FALSE(AppPaths::DocumentsFolder().isEmpty());
    for (const QString &folder : AppPaths::SystemDataFolders()) {
        EXPECT_TRUE(folder.endsWith(QStringLiteral("/Veltrix/Ravelin/"))) << folder.toStdString();
        EXPECT_NE(folder, AppPaths::DataFolder());
    }
}

TEST_F(AppPathsTest, ApplicationFolderNeverFallsBackToTheRoot)
{
    EXPECT_EQ(AppPaths::ApplicationFolderUnder(QStringLiteral("/srv/data")), QStringLiteral("/srv/data/Veltrix/Ravelin/"));
    EXPECT_EQ(AppPaths::ApplicationFolderUnder(QStringLiteral("/srv/data/")), QStringLiteral("/srv/data/Veltrix/Ravelin/"));
    // An empty base joined as it stands would give "/Veltrix/Ravelin/", directly under the root of
    // the file system.
    EXPECT_EQ(AppPaths::ApplicationFolderUnder(QString()), AppPaths::DataFolder());
}

TEST_F(AppPathsTest, FirstRunSeedsTheDataFolderFromTheSystemCopyOnce)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Never created, and first in the list, so seeding has to step past it to reach the next
    // folder.
    const QString missing = root.filePath(QStringLiteral("usr/local/share/Veltrix/Ravelin/"));
    const QString system = root.filePath(QStringLiteral("usr/share/Veltrix/Ravelin/"));
    // Exists and holds a file of its own. That file must not reach the user's folder, which shows
    // that the first existing source is used alone and sources are not merged.
    const QString later = root.filePath(QStringLiteral("opt/share/Veltrix/Ravelin/"));
    ASSERT_TRUE(QDir().mkpath(system) && QDir().mkpath(later));
    WriteFile(system + QStringLiteral("logwiz.ini"), "[Diver]\r\nDelimiter=9\r\n");
    WriteFile(system + QStringLiteral("AnalysisAppearance.ini"), "[Template]\r\n");
    WriteFile(later + QStringLiteral("Mrv2Srf.bas"), "'");
    // QFile::copy carries permissions over, so a plain copy of this read-only file would be one
    // the user cannot change.
    QFile::setPermissions(system + QStringLiteral("logwiz.ini"), QFile::ReadOwner | QFile::ReadGroup);

    const QString user = root.filePath(QStringLiteral("home/.local/share/Veltrix/Ravelin/"));
    ASSERT_TRUE(AppPaths::SeedDataFolder(user, {missing, system, later}));
    EXPECT_EQ(ReadFile(user + QStringLiteral("logwiz.ini")), QByteArray("[Diver]\r\nDelimiter=9\r\n"));
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("AnalysisAppearance.ini")));
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("Mrv2Srf.bas")));
    EXPECT_TRUE(QFileInfo(user + QStringLiteral("logwiz.ini")).isWritable());

    // Later starts keep the user's files as they are.
    WriteFile(user + QStringLiteral("logwiz.ini"), "[Mine]\r\n");
    // The deleted file must stay away after the second call, so seeding cannot be decided file by
    // file.
    QFile::remove(user + QStringLiteral("AnalysisAppearance.ini"));
    ASSERT_TRUE(AppPaths::SeedDataFolder(user, {system}));
    EXPECT_EQ(ReadFile(user + QStringLiteral("logwiz.ini")), QByteArray("[Mine]\r\n"));
    EXPECT_FALSE(QFileInfo::exists(user + QStringLiteral("AnalysisAppearance.ini")));

    // Without a system copy the folder is made empty.
    const QString fresh = root.filePath(QStringLiteral("fresh/Veltrix/Ravelin/"));
    ASSERT_TRUE(AppPaths::SeedDataFolder(fresh, {missing}));
    EXPECT_TRUE(QDir(fresh).isEmpty());
}
