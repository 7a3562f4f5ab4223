#pragma once
// The program's folders, found through QStandardPaths (XDG folders on Linux)
// in place of the known folders of other systems. Every folder the program
// reads or writes is worked out here. Folders of the program itself end
// with "/"; the user's own folders (documents, downloads) do not.
#include <QString>
#include <QStringList>

namespace AppPaths {

// The program's sub-folder under a base folder.
inline const QString AppSubFolder = QStringLiteral("Veltrix/Ravelin/");

// knownFolder + "/Veltrix/Ravelin/". An empty known folder (a failed lookup)
// falls back to the user's data folder, never to a folder under "/".
QString ApplicationFolderUnder(const QString &knownFolder);

// The shared data folder: "logwiz.ini", "AnalysisAppearance.ini" and the
// contouring files. It is written, so it is the user's data folder
// (~/.local/share/Veltrix/Ravelin/), seeded from a system copy on first run.
QString DataFolder();
// The folder of local backups. The user's data folders are not split into a
// roaming and a local part here, so it is the same folder as DataFolder.
QString LocalDataFolder();
// The user's settings (~/.config/Veltrix/Ravelin/8.0/) and the read-only
// machine-wide settings (/etc/xdg/Veltrix/Ravelin/8.0/).
QString ConfigFolder();
QString MachineConfigFolder();
// Cached downloads (~/.cache/Veltrix/Ravelin/).
QString CacheFolder();
// The user's documents and downloads folders.
QString DocumentsFolder();
QString DownloadsFolder();

// The program's sub-folders of the system data folders (e.g.
// /usr/share/Veltrix/Ravelin/), where an installation puts its copy of the
// shared data files.
QStringList SystemDataFolders();

// The folders in which the program looks for a sub-folder of its own files
// (examples, translations), each ending with "<sub>/": beside the program (a
// build tree), in the installation that holds the program (any prefix), then
// in the system data folders.
QStringList ProgramFileFolders(const QString &sub);

// First run: when dataFolder does not exist yet it is made, and the files of
// the first existing folder of systemFolders are copied into it, writable by
// the user. An existing data folder is left as it is. Returns whether the
// data folder exists afterwards.
bool SeedDataFolder(const QString &dataFolder, const QStringList &systemFolders);
// SeedDataFolder for the program's own folders; run once at start-up.
bool PrepareDataFolder();

} // namespace AppPaths
