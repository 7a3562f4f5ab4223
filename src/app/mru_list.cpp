/*
 * Builds the start page's two lists of project files from settings sections and writes the recent
 * one back. Reading takes the direct sub-keys of a section in name order, skips entries whose file
 * is gone and sends the rest through AddFile, so a path stored twice ends up once, at its later
 * place. Entries are added at the end and Trim cuts at the front. Recent files are then ordered by
 * the file's own date, while examples keep their reading order.
 */
#include "app/mru_list.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/date_text.h"
#include "model/preferences.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"

namespace {

const QString SFilename = QStringLiteral("Filename");
const QString SProjectname = QStringLiteral("Projectname");

QString NoProjectName()
{
    return QCoreApplication::translate("TFileInfolist", "No project name specified");
}

// The direct sub-keys of section in the file, by name as the registry lists
// them.
QStringList SubKeys(const TIniFile &ini, const QString &section)
{
    // The results are full section names, ready for ReadString. With section "Examples",
    // "Examples\A" is kept, while "Examples\A\B" is left out because a backslash remains after the
    // prefix. An empty section gives an empty prefix and so the top-level names.
    const QString prefix = section.isEmpty() ? QString() : section + QLatin1Char('\\');
    QStringList keys;
    for (const QString &name : ini.ReadSections()) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = name.mid(prefix.size());
        if (!rest.isEmpty() && !rest.contains(QLatin1Char('\\')))
            keys << name;
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return keys;
}

} // namespace

QString RecentFileCaption(const TFileListInfo &info)
{
    const QString name = info.ProjectName.isEmpty()
                             ? QCoreApplication::translate("TFileInfolist", "- project name not specified -")
                             : info.ProjectName;
    // Day 0 is 30 December 1899 and floor drops the time of day, so 45292.75 gives 1 January 2024.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(info.DateModified)));
    return name + QCoreApplication::translate("TFileInfolist", " (modified %1)")
                      .arg(ShortDateText(date));
}

QString ExampleFileCaption(const TFileListInfo &info)
{
    return info.ProjectName.isEmpty() ? QStringLiteral("- project name not specified -") : info.ProjectName;
}

TDateTime FileDateModified(const QString &fileName)
{
    const QDateTime changed = QFileInfo(fileName).lastModified();
    if (!changed.isValid())
        return 0;
    const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(changed.date()));
    // The time becomes the fraction of a day: 18:00 is 64800000 ms, which adds 0.75.
    return days + changed.time().msecsSinceStartOfDay() / 86400000.0;
}

QString TFileInfolist::Section() const
{
    const QString root = SettingsRootKey + QLatin1Char('\\');
    if (RegPath.startsWith(root, Qt::CaseInsensitive))
        return RegPath.mid(root.size());
    return RegPath;
}

TFileListInfo &TFileInfolist::AddFile(const QString &fileName, const QString &projectName)
{
    auto found = std::find_if(FItems.begin(), FItems.end(),
                              [&](const TFileListInfo &info) { return info.Filename == fileName; });
    TFileListInfo entry;
    if (found != FItems.end()) {
        // The entry is copied before erase, which invalidates found; the copy carries the old
        // DateModified along.
        entry = *found;
        FItems.erase(found);
    }
    entry.Filename = fileName;
    entry.ProjectName = projectName;
    FItems.push_back(entry);
    Trim();
    return FItems.back();
}

void TFileInfolist::Trim()
{
    const std::size_t limit = static_cast<std::size_t>(std::max(0, MaxFilesInList));
    if (FItems.size() > limit)
        FItems.erase(FItems.begin(), FItems.begin() + static_cast<std::ptrdiff_t>(FItems.size() - limit));
}

void TFileInfolist::ReadEntries(const TIniFile &ini, const QString &section, const QString &baseFolder)
{
    for (const QString &key : SubKeys(ini, section)) {
        QString fileName = ini.ReadString(key, SFilename, QString());
        if (!baseFolder.isEmpty() && !fileName.isEmpty() && QFileInfo(fileName).isRelative())
            fileName = QDir::cleanPath(QDir(baseFolder).filePath(fileName));
        const QString projectName = ini.ReadString(key, SProjectname, NoProjectName());
        if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
            continue;
        // AddFile does not look at the file, so the date is set here through the returned
        // reference, before another change to the vector can invalidate it.
        AddFile(fileName, projectName).DateModified = FileDateModified(fileName);
    }
    Trim();
}

void TFileInfolist::CreateFromRegistry()
{
    FItems.clear();
    // Trimming happens while reading, in key order and before the sort, so with too many keys the
    // highest File numbers survive, not the newest files.
    ReadEntries(TIniFile(UserSettingsFile()), Section());
    SortByDateModified();
}

void TFileInfolist::SortByDateModified()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const TFileListInfo &a, const TFileListInfo &b) {
        return a.DateModified < b.DateModified;
    });
}

void TFileInfolist::WriteToRegistry() const
{
    TIniFile ini(UserSettingsFile());
    const QString section = Section();
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const QString key = section + QStringLiteral("\\File%1").arg(i, 2, 10, QLatin1Char('0'));
        ini.WriteString(key, SFilename, FItems[i].Filename);
        ini.WriteString(key, SProjectname, FItems[i].ProjectName);
    }
    ini.UpdateFile();
}

void TExampleFilelist::CreateFromRegistry()
{
    FItems.clear();
    // The installed examples list themselves in the layout of the key, under
    // the section "Examples" of their own index file.
    for (const QString &folder : Folders.isEmpty() ? ExampleFolders() : Folders) {
        const QString index = QDir(folder).filePath(ExampleIndexFile);
        if (!QFileInfo(index).isFile())
            continue;
        ReadEntries(TIniFile(index), QStringLiteral("Examples"), folder);
        // The first folder with an index file ends the search, even when none of its entries lead
        // to an existing file.
        break;
    }
    // No base folder is passed, so relative names stay as stored. A path already listed moves to
    // the end and takes the name given here.
    ReadEntries(TIniFile(MachineSettingsFile()), Section());
}

QStringList ExampleFolders() { return AppPaths::ProgramFileFolders(QStringLiteral("examples")); }
