#pragma once
// Settings files in a temporary folder for the life of the object, starting
// from the defaults; the defaults and the standard files are restored after.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/preferences.h"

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
