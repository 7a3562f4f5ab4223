#pragma once
// The notice of a number a settings file held that its rule refused: the
// place where the user changes it (a field of Tools > Options, a command
// of the report tab), the value and the range in the unit that place
// shows, and the key as the file holds it. A refusal is named once: the
// ones named are remembered outside the settings file, whose bytes stay
// as the program writes them.
#include <QString>
#include <QStringList>
#include <vector>

struct TRefusedSetting {
    QString File; // the settings file that holds it
    QString Section;
    QString Key;
    double Value = 0; // as the file holds it
    QString Words;    // a refusal known by its words alone (no key)

    // "[Section] Key=value", as the file holds it.
    QString Id() const;
};

// The numbers the settings files held that their rules refused since they
// were last read (LoadPreferences), each key of each file once; the
// settings in force stayed. SettingsFileProblems gives their notices.
const std::vector<TRefusedSetting> &RefusedSettings();
void NoteRefusedSetting(const TRefusedSetting &refused);

// What the user reads of the refusal.
QString RefusedSettingNotice(const TRefusedSetting &refused);

// The notices of the refusals not named before: memoFile keeps those named
// (one Id a line) and is rewritten with the refusals of this reading, so a
// value put right and later refused again is named again.
QStringList RefusalsToName(const std::vector<TRefusedSetting> &refused, const QString &memoFile);
