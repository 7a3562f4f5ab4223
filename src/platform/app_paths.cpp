/*
 * Builds the per-user and system folder paths of the application from the platform's standard
 * locations, and fills a new user data folder from a system one. The path functions only compose
 * strings; PrepareDataFolder alone touches the disk, passing DataFolder and SystemDataFolders to
 * SeedDataFolder. It has to run before anything else creates the data folder, since an existing
 * folder is left as it is.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {

namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The fallback is appended to the home path, so it starts with a slash; an empty one gives the
// home folder itself, without a trailing slash.
QString WritableOr(QStandardPaths::StandardLocation location, const QString &homeFallback)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QDir::homePath() + homeFallback : path;
}

} // namespace

QString ApplicationFolderUnder(const QString &knownFolder)
{
    QString base = knownFolder;
    if (base.isEmpty())
        base = WritableOr(QStandardPaths::GenericDataLocation, QStringLiteral("/.local/share"));
    return WithSlash(base) + AppSubFolder;
}

QString DataFolder()
{
    return ApplicationFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString LocalDataFolder() { return DataFolder(); }

QString ConfigFolder()
{
    return WithSlash(WritableOr(QStandardPaths::GenericConfigLocation, QStringLiteral("/.config"))) + AppSubFolder
           + QStringLiteral("8.0/");
}

QString MachineConfigFolder() { return QStringLiteral("/etc/xdg/") + AppSubFolder + QStringLiteral("8.0/"); }

QString CacheFolder()
{
    return WithSlash(WritableOr(QStandardPaths::GenericCacheLocation, QStringLiteral("/.cache"))) + AppSubFolder;
}

QString DocumentsFolder() { return WritableOr(QStandardPaths::DocumentsLocation, QString()); }

QString DownloadsFolder() { return WritableOr(QStandardPaths::DownloadLocation, QString()); }

QStringList SystemDataFolders()
{
    const QString writable = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList folders;
    for (const QString &base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // The user's own location is among the standard ones; leaving it out keeps the seeding
        // target from being its own source.
        if (base != writable)
            folders << ApplicationFolderUnder(base);
    }
    return folders;
}

QStringList ProgramFileFolders(const QString &sub)
{
    const QString program = QCoreApplication::applicationDirPath();
    // With the program in /opt/x/bin, the second entry lies under /opt/x/share/. cleanPath
    // resolves the ".." and drops a trailing slash, so one is added again.
    QStringList folders{program + QLatin1Char('/') + sub + QLatin1Char('/'),
                        QDir::cleanPath(program + QStringLiteral("/../share/") + AppSubFolder) + QLatin1Char('/') +
                            sub + QLatin1Char('/')};
    for (const QString &folder : SystemDataFolders())
        folders << folder + sub + QLatin1Char('/');
    return folders;
}

bool SeedDataFolder(const QString &dataFolder, const QStringList &systemFolders)
{
    QDir target(dataFolder);
    // Even an empty folder counts as seeded, so files the user deleted do not come back.
    if (target.exists())
        return true;
    if (!target.mkpath(QStringLiteral(".")))
        return false;
    for (const QString &folder : systemFolders) {
        const QDir source(folder);
        // An empty path would make QDir mean the current directory.
        if (folder.isEmpty() || !source.exists())
            continue;
        for (const QFileInfo &file : source.entryInfoList(QDir::Files | QDir::Readable)) {
            const QString copy = target.filePath(file.fileName());
            // The system copy may be read-only; the user's copy is written.
            if (QFile::copy(file.absoluteFilePath(), copy))
                QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner);
        }
        // Only the first existing folder is used, even if it held no files or a copy failed; the
        // result is still true.
        break;
    }
    return true;
}

bool PrepareDataFolder() { return SeedDataFolder(DataFolder(), SystemDataFolders()); }

} // namespace AppPaths
