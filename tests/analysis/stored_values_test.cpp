// Values a project file or the settings file brings that their rules
// refuse. A project keeps such a value as it was read, so that saving
// writes back the bytes read; where the value is used the user is told the
// field, the value and its range: the site map draws no contours or shading
// and says why in its note, and opening the file names every such value in
// the status list. A settings key out of its rule leaves the setting in
// force, and the reason is kept for the message at the program's start.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/shared_prototypes.h"
#include "analysis/slugtest.h"
#include "maps/contour_map.h"
#include "maps/surfer_script.h"
#include "model/data_correction.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "model/stream_font.h"
#include "model/user_fields.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "platform/ini_file.h"
#include "support/temp_settings.h"
#include "solutions/solutions_init.h"

namespace {

class StoredValues : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    void SetUp() override { StatusList = &Status; }
    void TearDown() override
    {
        StatusList = nullptr;
        RestoreSharedPrototypes();
    }
    static QString Example(const char *name)
    {
        return QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/") + QLatin1String(name);
    }
    TStatus Status;
};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first water-level series of the active pumping test.
TTimeWaterlevel &FirstSeries(TProject &p) { return *p.ActivePT()->WaterlevelList()->ItemAs<TTimeWaterlevel>(0); }

// The site map shows its contours and colour shading.
void ShowContours(TProject &p)
{
    p.ContourMap()->SetShowContours(true);
    p.ContourMap()->SetShowColors(true);
}

bool HasAll(const QString &text, const QStringList &words)
{
    for (const QString &word : words)
        if (!text.contains(word))
            return false;
    return true;
}

} // namespace

// Each value is set outside its rule in an example, saved through the
// program's writer and opened again: the open names it in the status list
// with its field, value and range; where the site map draws from it, the
// map has no contour levels and its note says why; saving again writes the
// same bytes.
TEST_F(StoredValues, AProjectValueOutsideItsRuleIsNamedWhereItIsUsedAndSavedBackUnchanged)
{
    const struct {
        const char *File;
        std::function<void(TProject &)> Plant;
        QStringList Words;
        bool DrawsContours; // the site map draws from the value
    } cases[] = {
        {"pumping_test_recovery.rvn",
         [](TProject &p) {
             ShowContours(p);
             p.ContourMap()->SetZAutoDist(false);
             p.ContourMap()->SetZDist(-0.5);
         },
         {"Distance [m]", "-0.5", "greater than 0"},
         true},
        {"pumping_test_recovery.rvn",
         [](TProject &p) {
             ShowContours(p);
             TVXMapWithStreamLines &map = *p.ContourMap();
             map.SetZAutoMin(false);
             map.SetZAutoMax(false);
             map.SetZMin(199);
             map.SetZMax(195);
         },
         {"199", "195", "above"},
         true},
        {"pumping_test_recovery.rvn",
         [](TProject &p) {
             ShowContours(p);
             p.SetShow_GWS(true);
             p.SetGWS_Direction(400);
         },
         {"Direction [°]", "400", "less than 360"},
         true},
        {"pumping_test_recovery.rvn",
         [](TProject &p) {
             ShowContours(p);
             p.SetShow_GWS(true);
             p.SetGWS_Gradient(-0.01);
         },
         {"Gradient", "-0.01", "at least 0"},
         true},
        {"pumping_test_recovery.rvn",
         [](TProject &p) {
             ShowContours(p);
             p.SetContourTime(0);
         },
         {"Time [s]", "0", "greater than 0"},
         false},
        {"pumping_test_recovery.rvn", [](TProject &p) { p.SetMapSymbolSize(-5); },
         {"Symbol size [mm]", "-0.5", "between 0.1 and 100"}, false},
        {"pumping_test_recovery.rvn",
         [](TProject &p) {
             auto correction = std::make_unique<TDataCorrection>();
             correction->SetName(QStringLiteral("drift"));
             correction->SetCorrectionType(ctLogarithmic);
             correction->SetA(0.1);
             correction->SetB(0);
             correction->SetC(-1);
             FirstSeries(p).Corrections()->Add(std::move(correction));
         },
         {"drift", "B + C·t is 0 or less"}, false},
        {"slug_test.rvn",
         [](TProject &p) {
             auto &slug = *dynamic_cast<TSlugtest *>(p.ActiveTest());
             slug.SetWLt0(slug.Waterlevel()->StaticWaterlevel());
         },
         {"the water level at t=0 equals the static water level"}, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int index = 0;
    for (const auto &c : cases) {
        const std::string what = c.Words.join(QLatin1Char(' ')).toStdString();
        SCOPED_TRACE(what);
        const QString saved = dir.filePath(QStringLiteral("case%1.rvn").arg(++index));
        {
            TProject project;
            QString reason;
            ASSERT_TRUE(project.LoadFromFile(Example(c.File), &reason)) << reason.toStdString();
            c.Plant(project);
            project.SaveToStream(saved);
        }
        Status.Clear();
        TProject opened;
        QString reason;
        ASSERT_TRUE(opened.LoadFromFile(saved, &reason)) << reason.toStdString();
        // The open names the value.
        const QString status = Status.Text();
        EXPECT_TRUE(HasAll(status, c.Words)) << status.toStdString();
        EXPECT_TRUE(status.contains(QLatin1String("[Warning]"))) << status.toStdString();
        // The site map draws no levels from it, and its note says why.
        opened.PrepareContourMap();
        if (c.DrawsContours) {
            EXPECT_EQ(opened.ContourMap()->Z().size(), 0);
            EXPECT_TRUE(HasAll(opened.ContourNote(), c.Words)) << opened.ContourNote().toStdString();
        }
        // Saved again unchanged, the file holds the bytes it was read from.
        const QString again = dir.filePath(QStringLiteral("again%1.rvn").arg(index));
        opened.SaveToStream(again);
        EXPECT_TRUE(FileBytes(again) == FileBytes(saved));
    }
}

// A key of the settings file that its rule refuses leaves the setting in
// force, and the reason, naming the key, the value and the range, is kept
// for the message at the program's start.
TEST_F(StoredValues, ASettingsValueOutsideItsRuleKeepsTheSettingInForceAndSaysWhy)
{
    const struct {
        const char *Section, *Key, *Value, *Range;
        std::function<int()> InForce;
    } cases[] = {
        {"Fonts", "CompanySize", "0", "between 4 and 96", [] { return CompanyFont.Size(); }},
        {"User", "TestFieldPosX", "5000", "between -420 and 420",
         [] { return int(UserFields.front()->X()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Key);
        InitPreferences();
        const int before = c.InForce();
        LoadSettingsWithKey(c.Section, c.Key, c.Value);
        EXPECT_EQ(c.InForce(), before);
        const QString problems = SettingsFileProblems().join(QLatin1Char('\n'));
        EXPECT_TRUE(HasAll(problems, {QLatin1String(c.Key), QLatin1String(c.Value), QLatin1String(c.Range)}))
            << problems.toStdString();
    }
    InitPreferences();
}

// The contouring script's map type and gridding method out of their rules
// keep the script's own.
TEST_F(StoredValues, TheContouringScriptKeepsItsOwnMapTypeAndGriddingMethod)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        TIniFile ini(file);
        ini.WriteString(QStringLiteral("Surfer"), QStringLiteral("MapType"), QStringLiteral("7"));
        ini.WriteString(QStringLiteral("Surfer"), QStringLiteral("GriddingMethod"), QStringLiteral("0"));
        ini.UpdateFile();
    }
    TSurferScript fresh, script;
    script.ReadFromRegistry(TIniFile(file));
    EXPECT_EQ(script.MapType, fresh.MapType);
    EXPECT_EQ(script.GriddingMethod, fresh.GriddingMethod);
}
