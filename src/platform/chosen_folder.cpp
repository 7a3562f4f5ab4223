/*
 * Remembers one folder for the life of the process and starts file dialogs there when they propose
 * no file.
 */
#include "platform/chosen_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString gLastFileFolder;

} // namespace

QString LastFileFolder() { return gLastFileFolder.isEmpty() ? QDir::homePath() : gLastFileFolder; }

void NoteChosenFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // Anything that is not an existing folder counts as a file, so its parent is kept.
    gLastFileFolder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

bool AskForFile(TFileChoice &choice)
{
    if (choice.FileName.isEmpty())
        choice.FileName = LastFileFolder();
    if (!Prompts().ChooseFile(choice))
        return false;
    NoteChosenFile(choice.FileName);
    return true;
}
