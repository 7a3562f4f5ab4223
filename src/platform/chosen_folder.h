#pragma once
// The folder where file dialogs start. A dialog that proposes no file
// starts where the user chose a file last in this run of the program, not
// in whatever folder the program was started from.
#include <QString>

#include "platform/prompts.h"

// Asks for a file through Prompts().ChooseFile. A dialog that proposes no
// file starts in LastFileFolder(); a chosen file makes its folder the one
// used last.
bool AskForFile(TFileChoice &choice);
// The folder where a file was chosen last, or the home folder before the
// first choice.
QString LastFileFolder();
// Notes the file (or folder) chosen in a dialog of its own; an empty path
// (a cancelled dialog) changes nothing.
void NoteChosenFile(const QString &path);
