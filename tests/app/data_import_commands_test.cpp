// The main window's data import: "Import data..." into the discharge and
// water-level pages, the logger drop zones built from the named settings,
// a file dropped on a zone, and the wizard as the fall-back.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <optional>

#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/startup.h"
#include "datapages/discharge_page.h"
#include "datapages/drop_zone.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/logger_import.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "support/road_window.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

TDateTime At(int hour, int minute) { return 45366.0 + (hour * 60 + minute) / 1440.0; }

// Logger import services that hand back prepared rows and record what
// they were asked for.
class FakeLoggerImport : public TLoggerImportServices {
public:
    FakeLoggerImport() { SetLoggerImportServices(this); }
    ~FakeLoggerImport() override { SetLoggerImportServices(nullptr); }

    TMtx FileRows;             // what a named-setting import reads
    TLinesLeftOut FileLeftOut; // the lines it could not read
    QStringList SectionsRead;  // the settings asked for
    QStringList WizardFiles;   // the files the wizard ran on
    int OpenDialogs = 0;

    bool OpenFile(TLoggerImportJob &) override
    {
        ++OpenDialogs;
        return false;
    }
    bool Execute(TLoggerImportJob &job, TMtx &, const QString &) override
    {
        WizardFiles << job.Filename;
        return false;
    }
    void ReadLoggerSettings(TImportSettings &settings, const QString &, const QString &section) override
    {
        SectionsRead << section;
        settings.DataUnit = Units::m;
        settings.CoordinateSystem = section == QLatin1String("Sea level") ? csSealevel : csDefault;
    }
    int Import(const QString &, const TImportSettings &, TMtx &result, TLinesLeftOut *leftOut) override
    {
        result = FileRows;
        if (leftOut)
            *leftOut = FileLeftOut;
        return static_cast<int>(FileRows.rows());
    }
};

// Drops files on a panel as the window system delivers a drop.
void Drop(TDropZonePanel *panel, const QStringList &files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &drop);
}

class DataImportCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    DataImportCommands()
    {
        LocalBackup = false;
        UseTestTime = true;
        LoggerSettingsFile = Settings.Dir.filePath(QStringLiteral("logwiz.ini"));
        QFile ini(LoggerSettingsFile);
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Diver]\nRowStart=2\n[Sea level]\nDataDatum=1\n");
    }

    // A new project on the water-level page, its test starting at 10:00.
    TTimeWaterlevel *OpenWaterlevelPage(TFormMain &form)
    {
        form.Actions().FileNew->trigger();
        QCoreApplication::processEvents();
        TPumptest *pt = form.Frame().Project->ActivePT();
        pt->SetUnit_T(Units::min);
        pt->SetUnit_L(Units::m);
        pt->SetDate(At(10, 0));
        form.Navigation().SetActivePage(TMainPage::WL);
        form.Navigation().Logic().PageControlMainChange();
        form.Frame().IsChanged = false;
        return form.PageWL->ActiveWaterlevelList();
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    FakeLoggerImport Logger;
};

} // namespace

TEST_F(DataImportCommands, OneZonePerNamedSettingInFileOrder)
{
    TFormMain form;
    const QList<TDropZonePanel *> panels = form.PageWL->DropZoneGroup->Panels();
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0]->Caption(), "Diver");
    EXPECT_EQ(panels[1]->Caption(), "Sea level");
    // A settings file that is gone gives no zone at the next rebuild.
    QFile::remove(LoggerSettingsFile);
    form.BuildLoggerDropZones();
    EXPECT_TRUE(form.PageWL->DropZoneGroup->Panels().isEmpty());
}

TEST_F(DataImportCommands, ADroppedFileImportsWithTheZonesSetting)
{
    TFormMain form;
    TTimeWaterlevel *levels = OpenWaterlevelPage(form);
    ASSERT_NE(levels, nullptr);
    form.Frame().Project->Well(0)->SetAltitude(100);
    const QList<TDropZonePanel *> panels = form.PageWL->DropZoneGroup->Panels();
    ASSERT_EQ(panels.size(), 2);

    // Rows from 09:59 on; the test starts at 10:00; levels of 7.5 m and 8 m
    // above sea level at a well of 100 m are depths of 92.5 m and 92 m.
    Logger.FileRows.resize(3, 2);
    Logger.FileRows << At(9, 59), 7.0, At(10, 0), 7.5, At(10, 2), 8.0;
    Drop(panels[1], {QStringLiteral("/data/pw1.mon")});
    EXPECT_EQ(Logger.SectionsRead, QStringList{"Sea level"});
    ASSERT_EQ(levels->Count(), 2);
    EXPECT_DOUBLE_EQ(levels->Point(0)->X(), 0);
    EXPECT_DOUBLE_EQ(levels->Point(0)->Y(), 92.5);
    EXPECT_DOUBLE_EQ(levels->Point(1)->X(), 2);
    EXPECT_DOUBLE_EQ(levels->Point(1)->Y(), 92);
    EXPECT_EQ(levels->StaticWaterlevel(), 92.5);
    EXPECT_EQ(form.Frame().Project->ActiveTest()->CoordinateSystem(), csSealevel);
    EXPECT_TRUE(form.PageWL->imeWaterLevelAMSL1->isChecked());
    EXPECT_TRUE(form.Frame().IsChanged);
    EXPECT_TRUE(Prompts.TaskDialogs.empty());
}

TEST_F(DataImportCommands, MultipleFilesAreRefusedAndAnUnreadableFileOffersTheWizard)
{
    TFormMain form;
    TTimeWaterlevel *levels = OpenWaterlevelPage(form);
    levels->AddDatapoint(1, 2);
    TDropZonePanel *zone = form.PageWL->DropZoneGroup->Panels().value(0);
    ASSERT_NE(zone, nullptr);

    Drop(zone, {QStringLiteral("/a.mon"), QStringLiteral("/b.mon")});
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "You dropped multiple files. You can drop a single file only!");
    EXPECT_TRUE(Logger.SectionsRead.isEmpty());

    // Nothing reads: "Continue" ends, "Start Import Wizard" opens the wizard
    // on the dropped file without the open-file dialog.
    for (int answer : {101, 100}) {
        Prompts.TaskAnswers.push_back(answer);
        Drop(zone, {QStringLiteral("/c.mon")});
    }
    ASSERT_EQ(Prompts.TaskDialogs.size(), 2u);
    EXPECT_EQ(Prompts.TaskDialogs[0].Caption, "Drag & Drop Logger import failed");
    EXPECT_EQ(Prompts.TaskDialogs[0].Title, "Start Logger import wizard?");
    EXPECT_EQ(Prompts.TaskDialogs[0].Text, "No data could be imported with the settings of the drop zone.");
    EXPECT_EQ(Logger.WizardFiles, QStringList{"/c.mon"});
    EXPECT_EQ(Logger.OpenDialogs, 0);
    EXPECT_EQ(levels->Count(), 1);
    EXPECT_FALSE(form.Frame().IsChanged);
}

TEST_F(DataImportCommands, ImportDataReadsLevelsInTheTestsDatum)
{
    TFormMain form;
    TTimeWaterlevel *levels = OpenWaterlevelPage(form);
    form.Frame().Project->Well(0)->SetAltitude(100);
    form.Frame().Project->ActiveTest()->SetCoordinateSystem(csSealevel);
    const QString file = Settings.Dir.filePath(QStringLiteral("levels.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\t92.5\r\n10\t93\r\n");
    f.close();

    Prompts.FileAnswers.push_back(file);
    form.Actions().FileDataImport->trigger();
    ASSERT_EQ(Prompts.FileChoices.size(), 1u);
    ASSERT_EQ(levels->Count(), 2);
    EXPECT_DOUBLE_EQ(levels->Point(0)->Y(), 7.5);
    EXPECT_DOUBLE_EQ(levels->Point(1)->Y(), 7);
    EXPECT_TRUE(form.Frame().IsChanged);
    // The drawdowns need the static level, which the file did not give: the
    // import says so.
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("static water level"))) << Prompts.Messages[0].Text.toStdString();
    EXPECT_TRUE(form.PageWL->EditStaticWL->hasFocus() || !form.isVisible());

    // The discharge page takes the table as it stands.
    form.Navigation().SetActivePage(TMainPage::Discharge);
    form.Navigation().Logic().PageControlMainChange();
    TTimeDischarge *q = form.PageDischarge->ActiveDischargeList();
    ASSERT_NE(q, nullptr);
    Prompts.FileAnswers.push_back(file);
    form.Actions().FileDataImport->trigger();
    ASSERT_EQ(q->Count(), 2);
    EXPECT_DOUBLE_EQ(q->Point(1)->Y(), 93);
}

TEST_F(DataImportCommands, DropzoneToggleAndCaption)
{
    TFormMain form;
    ASSERT_TRUE(ShowDropZone);
    EXPECT_TRUE(form.PageWL->DropZoneGroup->CaptionBar->text().contains("<B>Dropzone</B></FONT>"));
    form.Actions().ViewDropzone->trigger();
    EXPECT_TRUE(form.PageWL->DropZoneGroup->isHidden());
    EXPECT_FALSE(ShowDropZone);
    form.Actions().ViewDropzone->trigger();
    EXPECT_FALSE(form.PageWL->DropZoneGroup->isHidden());
    EXPECT_TRUE(ShowDropZone);

    OpenWaterlevelPage(form);
    form.UpdateDropzoneCaption();
    EXPECT_TRUE(form.PageWL->DropZoneGroup->CaptionBar->text().contains("Importing starts at<BR>"));
    UseTestTime = false;
    form.UpdateDropzoneCaption();
    EXPECT_TRUE(form.PageWL->DropZoneGroup->CaptionBar->text().endsWith("Importing starts at<BR>first line</FONT>"));
}

// A logger file dropped on a zone of the water-level page, in the window as
// main() builds it, with the zone's named setting unable to read two of its
// lines below the header (a time without its level, a note): the rows read
// are imported, and one message at the drop says how many lines were left
// out and which.
TEST(DropZoneRoad, LinesTheZonesSettingCannotReadAreNamedAtTheDrop)
{
    RoadWindow road;
    struct TRestore {
        bool UseTestTime = ::UseTestTime;
        QString SettingsFile = LoggerSettingsFile;
        ~TRestore()
        {
            ::UseTestTime = UseTestTime;
            LoggerSettingsFile = SettingsFile;
        }
    } restore;
    UseTestTime = false;
    LoggerSettingsFile = road.Folder() + QStringLiteral("/logwiz.ini");
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    ASSERT_NO_FATAL_FAILURE(write(LoggerSettingsFile, "[Levels]\nRowStart=2\nDateColumn=0\nTimeColumn=1\n"
                                                      "DataColumn=2\nDateSequence=2\nDateSeparator=1\n"
                                                      "DecimalSeparator=0\n"));
    const QString logger = road.Folder() + QStringLiteral("/pw1.txt");
    ASSERT_NO_FATAL_FAILURE(write(logger, "Date\tTime\tLevel\n"
                                          "01.02.2020\t10:00:00\t1.5\n"
                                          "01.02.2020\t10:01:00\n"
                                          "01.02.2020\t10:02:00\t1.7\n"
                                          "battery low\n"
                                          "01.02.2020\t10:03:00\t1.8\n"));
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    road.Window().BuildLoggerDropZones();
    TDropZonePanel *zone = nullptr;
    for (TDropZonePanel *panel : road.Window().PageWL->DropZoneGroup->Panels())
        if (panel->Caption() == QLatin1String("Levels"))
            zone = panel;
    ASSERT_NE(zone, nullptr);

    const std::size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(Drop(zone, {logger}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return road.PendingAnswers() == 0; }, 5000)) << "nothing was said at the drop";
    RoadWindow::Idle();
    const QStringList said = road.MessagesSince(seen);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Lines left out: 3, 5."))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("\"Levels\": 2."))) << said[0].toStdString();
    const TTimeWaterlevel *levels = road.Window().PageWL->ActiveWaterlevelList();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Count(), 3);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}
