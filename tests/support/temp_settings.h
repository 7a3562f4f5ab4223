#pragma once
// Settings files in a temporary folder for the life of the object, starting
// from the defaults; the defaults and the standard files are restored after.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/preferences.h"
#include "platform/ini_file.h"

class TempSettings {
public:
    TempSettings()
    {
        EXPECT_TRUE(Dir.isValid());
        UserFile = Dir.filePath(QStringLiteral("settings.ini"));
        SetUserSettingsFile(UserFile);
        SetMachineSettingsFile(Dir.filePath(QStringLiteral("machine.ini")));
        InitPreferences();
    }
    ~TempSettings()
    {
        InitPreferences();
        SetUserSettingsFile(QString());
        SetMachineSettingsFile(QString());
    }
    TempSettings(const TempSettings &) = delete;
    TempSettings &operator=(const TempSettings &) = delete;

    QTemporaryDir Dir;
    QString UserFile;
};

// Reads the settings from a file that holds one key with the text given,
// as a settings file a user or another version left behind.
inline void LoadSettingsWithKey(const char *section, const char *key, const char *value)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        TIniFile ini(file);
        ini.WriteString(QLatin1String(section), QLatin1String(key), QLatin1String(value));
        ini.UpdateFile();
    }
    LoadPreferences(TIniFile(file));
}
