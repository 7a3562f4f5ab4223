#pragma once
// The lists of project files on the start page. The recent-files list lives
// in the user's settings under the key RegPath, one sub-key per entry named
// "File" followed by its position ("File00", "File01", ...) with the values
// "Filename" and "Projectname"; every running instance reads and writes it.
// The example list is read from the examples installed with the program and
// from the machine-wide settings' key "Examples" (sub-keys of any name), and
// is never written. Entries whose files are gone are dropped when a list is
// read. No widgets: the start page shows what these lists hold.
#include <QString>
#include <QStringList>
#include <vector>

#include "model/mrv_types.h"

class TIniFile;

struct TFileListInfo {
    QString Filename;    // full path of the project file
    QString ProjectName; // the project's name
    // The file's last change in local time; 0 until the list is read from
    // the settings.
    TDateTime DateModified = 0;
};

class TFileInfolist {
public:
    TFileInfolist() = default;
    virtual ~TFileInfolist() = default;

    // The key of the list; the user settings file stands for the key
    // SettingsRootKey, so a path below it names sections of that file.
    QString RegPath = QStringLiteral("Software\\Veltrix");
    int MaxFilesInList = 20;

    // Stores every entry under "File" + its position ("%.2d"). Sub-keys of
    // higher positions left from a longer list stay; reading drops their
    // duplicates again. Raises EWriteError when the settings cannot be written.
    virtual void WriteToRegistry() const;
    // Rebuilds the list from the user settings: existing files only, at
    // most MaxFilesInList (the first ones dropped), oldest file first.
    virtual void CreateFromRegistry();
    // Orders the entries by DateModified, oldest first (stable).
    virtual void SortByDateModified();
    // The entry of the file (the same path, letter case included) moves to
    // the end, or a new one is appended; name and project name are set.
    // The first entries are dropped beyond MaxFilesInList.
    virtual TFileListInfo &AddFile(const QString &fileName, const QString &projectName);

    int Count() const { return int(FItems.size()); }
    const TFileListInfo &Item(int index) const { return FItems[std::size_t(index)]; }
    void Clear() { FItems.clear(); }

protected:
    // Adds the existing files of the sub-keys of section in ini, in the
    // order in which the registry lists sub-keys (by name), then trims the
    // list. baseFolder resolves relative file names (empty: none are).
    void ReadEntries(const TIniFile &ini, const QString &section, const QString &baseFolder = QString());
    // The section of the settings file that stands for RegPath.
    QString Section() const;
    void Trim();

    std::vector<TFileListInfo> FItems;
};

// The index of an examples folder.
inline const QString ExampleIndexFile = QStringLiteral("examples.ini");

class TExampleFilelist : public TFileInfolist {
public:
    // Folders searched for installed examples ("examples.ini" lists them in
    // the layout of the "Examples" key, file names relative to the folder);
    // empty uses ExampleFolders().
    QStringList Folders;

    // The installed examples of the first folder that has them, then the
    // machine-wide key RegPath, in their stored order, not sorted.
    void CreateFromRegistry() override;
    // The examples never write the settings.
    void WriteToRegistry() const override {}
};

// Where installed examples are looked for: beside the program (a build
// tree), in the share folder of the installation that holds the program,
// and in the program's system data folders.
QStringList ExampleFolders();

// The captions of the start page's entries: the project name (or a note
// that it is missing), for a recent file followed by its modification date
// in the short date format.
QString RecentFileCaption(const TFileListInfo &info);
QString ExampleFileCaption(const TFileListInfo &info);

// The file's last-change time as a day count (local time).
TDateTime FileDateModified(const QString &fileName);
