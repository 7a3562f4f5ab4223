/*
 * Checks the program's options along their whole path: preference globals are copied into a
 * TOptionsState, a dialog edits that copy, its texts are checked, and the result is written back
 * to the globals and the settings file. Some tests call TOptionsLogic directly, some drive the
 * real TDlgOptions, and others go through TMainFrame::ExecuteOptionsDialog with a scripted window.
 * The preferences are globals shared by the whole test process, so the fixture gives each test its
 * own settings folder and resets the constants, while several tests set or restore further globals
 * themselves. Checks have to run before ToSettings, which takes the constants already parsed by
 * ReadConstants.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/dlg_options.h"
#include "report/report_layout_dialogs.h"
#include "app/instance_bus.h"
#include "app/main_frame.h"
#include "app/options_logic.h"
#include "app/startup.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_edit_filename.h"
#include "maps/surfer_script.h"
#include "maps/tile_server.h"
#include "model/format_float.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/process_values.h"
#include "model/user_fields.h"
#include "platform/ini_file.h"
#include "recording_frame_view.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// A window whose options dialog is a function of the test.
struct OptionsView : RecordingView {
    // Left empty, it makes RunOptionsDialog return false, which the frame treats as Cancel. The
    // state comes by reference, so what the function changes is what the frame goes on with.
    std::function<bool(TOptionsState &, int)> Dialog;
    bool RunOptionsDialog(TOptionsState &state, int page) override
    {
        // The page number is part of the logged text, so a test can count the calls for one page,
        // as with "RunOptionsDialog 6".
        Calls << QStringLiteral("RunOptionsDialog %1").arg(page);
        return Dialog ? Dialog(state, page) : false;
    }
};

// The members are built before the constructor's body runs, so Settings.Dir already exists when
// the cache path is made from it. They are destroyed only after the destructor's body has put the
// globals back.
class OptionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    OptionsTest()
    {
        LocalBackup = false;
        // The tile server keeps its cache in this test's folder.
        OldCache = qgetenv("XDG_CACHE_HOME");
        // Has to happen before a test builds its TMainFrame, whose tile server would otherwise
        // work in the cache folder of the user running the tests. encodeName turns the path into
        // the bytes the file system uses.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Settings.Dir.filePath(QStringLiteral("cache"))));
    }
    ~OptionsTest() override
    {
        // Accepted options write these three constants into globals that outlive the test. A
        // density of 1000 left by one test would fail the next one that expects 999.7.
        ConfidenceLevel = 0.95;
        WaterDensity = 999.7;
        Gravity = 9.81;
        qputenv("XDG_CACHE_HOME", OldCache);
    }
    // A key that is not in the file gives an empty string, so isEmpty() on the result also serves
    // to show that a value was not stored.
    QString Setting(const QString &key) const
    {
        return QSettings(Settings.UserFile, QSettings::IniFormat).value(key).toString();
    }
    // Replaces the whole machine settings file. The file is flushed and closed when the function
    // returns, so a TIniFile built afterwards reads the full text. The ASSERT leaves only this
    // helper, not the test that called it.
    void WriteMachine(const QString &text)
    {
        QFile file(MachineSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    OptionsView View;
    QByteArray OldCache;
};

} // namespace

// Every group of user fields has its own "Left [mm]" and "Top [mm]": a
// place refused names the group it belongs to.
TEST_F(OptionsTest, AUserFieldPlaceRefusedNamesItsGroup)
{
    TPointerStyleList styles;
    const struct {
        int Field;
        bool Left;
        const char *Named;
    } cases[] = {{0, true, "Pumping/Slug Test, Left [mm]"}, {2, false, "Water Level, Top [mm]"}, {3, true, "Analysis, Left [mm]"}};
    for (const auto &c : cases) {
        // A fresh state for each case keeps the place under test the only wrong one. "5000" is a
        // whole number, so it is refused for its size and not for its form; a text that is no
        // number would be accepted.
        TOptionsState s = TOptionsLogic::FromSettings(styles);
        (c.Left ? s.UserFields[size_t(c.Field)].X : s.UserFields[size_t(c.Field)].Y) = QStringLiteral("5000");
        // Starts at a value that is no field's number, so a check that refuses without setting the
        // field is noticed.
        int field = -1;
        QString message;
        EXPECT_FALSE(TOptionsLogic::CheckTileServer(s, field, message)) << c.Named;
        EXPECT_TRUE(message.startsWith(QLatin1String(c.Named))) << message.toStdString();
        // The numbers follow on from the constants (0 to 2) and the tolerance (3), two for each
        // user field with Left before Top. Field 2 with Top gives 4 + 2 * 2 + 1 = 9, and field 3
        // with Left gives 4 + 2 * 3 + 0 = 10.
        EXPECT_EQ(field, 4 + 2 * c.Field + (c.Left ? 0 : 1)) << c.Named;
    }
}

// OK on the options takes a tolerance that is a number above 0, however
// large, and keeps the one in force for a text that is no number; a user
// field's place that is no whole number keeps the place in force. Neither
// is refused. A tolerance of 0 or less, which no fit could reach, is.
TEST_F(OptionsTest, TheToleranceAndUserFieldPlacesTakeWhatTheirSettingsKeep)
{
    // The two stored values are compared only when Taken is true; a refused case ends before
    // anything is written.
    struct Case {
        const char *Tolerance, *Left;
        bool Taken;
        double StoredTolerance;
        int StoredLeft;
    };
    const Case cases[] = {
        {"abc", "", true, 1e-8, 7},        {"0.5", "", true, 0.5, 7},     {"1E-3", "", true, 1e-3, 7},
        {"2", "", true, 2, 7},             {"1E-8", "12.5", true, 1e-8, 7}, {"1E-8", "twelve", true, 1e-8, 7},
        {"1E-8", "-12", true, 1e-8, -12},  {"0", "", false, 1e-8, 7},     {"-1E-8", "", false, 1e-8, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Tolerance) + " / " + c.Left);
        // Both values in force are set anew for each case, because ToSettings in the case before
        // may have changed them. They are what a kept value is recognised by: "abc" must leave
        // 1e-8, and "12.5" must leave 7.
        FitTolerance = 1e-8;
        UserFields[0]->SetX(7);
        TPointerStyleList styles;
        TOptionsState s = TOptionsLogic::FromSettings(styles);
        s.Tolerance = QLatin1String(c.Tolerance);
        s.UserFields[0].X = QLatin1String(c.Left);
        int field = -1;
        QString message;
        // In spite of its name this check also covers the tolerance and the places of the user
        // fields, which is what the cases here rely on.
        ASSERT_EQ(TOptionsLogic::CheckTileServer(s, field, message), c.Taken) << message.toStdString();
        if (!c.Taken) {
            EXPECT_EQ(field, 3);
            EXPECT_TRUE(message.contains(QLatin1String("Tolerance"))) << message.toStdString();
            continue;
        }
        TOptionsConstants constants;
        // ToSettings takes the constants as numbers, so their texts have to be read successfully
        // first.
        ASSERT_TRUE(TOptionsLogic::ReadConstants(s, constants, field, message)) << message.toStdString();
        TOptionsLogic::ToSettings(s, constants, styles);
        EXPECT_DOUBLE_EQ(FitTolerance, c.StoredTolerance);
        EXPECT_EQ(UserFields[0]->X(), c.StoredLeft);
    }
    // The fixture's destructor does not reset the tolerance, so the test puts it back for those
    // that follow.
    FitTolerance = 1e-8;
}

TEST_F(OptionsTest, SettingsShowAsTheControlsDoAndReadBack)
{
    // The order is left, top, right, bottom, in tenths of a millimetre. The top of 205 is 20.5 mm
    // and so cannot be shown exactly by a control of whole millimetres.
    ReportMargins = QMargins(200, 205, 100, 200);
    FitTolerance = 1e-8;
    // The state knows the upscaling only as on or off. A stored 1.5 counts as on and is written
    // back as 2.0, and off is written as 1.0.
    MapUpscale = 1.5;
    ConfidenceLevel = 0.95;
    TPointerStyleList styles;
    TOptionsState s = TOptionsLogic::FromSettings(styles);
    // Margins in whole millimetres; the constants in the user's format.
    EXPECT_EQ(s.MarginLeftMM, 20);
    EXPECT_EQ(s.MarginTopMM, 20);
    EXPECT_EQ(s.MarginRightMM, 10);
    EXPECT_EQ(s.Tolerance, "1.0E-8");
    // The level is held as a fraction and edited in percent: 0.95 shows as "95", and "90" typed
    // below is stored as 0.9.
    EXPECT_EQ(s.Confidence, "95");
    EXPECT_EQ(s.Density, "999.7");
    EXPECT_EQ(s.Gravity, "9.81");
    EXPECT_TRUE(s.Upscale);
    EXPECT_EQ(s.Markers.size(), 15u);

    s.MarginLeftMM = 15;
    s.Confidence = "90";
    s.Tolerance = "abc"; // no number: the tolerance in force stays
    s.Markers[2] = {RGB(1, 2, 3), msStar};
    s.UserFields[1].Caption = "Pump";
    s.UserFields[1].X = "12";
    s.UserFields[1].Y = "twelve"; // no integer: the old position stays
    // Set after the state was taken, so the state knows nothing of the 7. Finding 7 at the end
    // shows that ToSettings left the field alone and did not write back a value it had read
    // earlier.
    UserFields[1]->SetY(7);
    TOptionsConstants constants;
    int field = -1;
    QString message;
    ASSERT_TRUE(TOptionsLogic::ReadConstants(s, constants, field, message)) << message.toStdString();
    TOptionsLogic::ToSettings(s, constants, styles);
    // The left margin is the edited 15 mm times ten. The top was not edited but still moves from
    // 205 to 200, because the state carried only its whole 20 mm. The right and bottom margins
    // come back exactly.
    EXPECT_EQ(ReportMargins, QMargins(150, 200, 100, 200));
    EXPECT_DOUBLE_EQ(ConfidenceLevel, 0.9);
    EXPECT_DOUBLE_EQ(FitTolerance, 1e-8);
    EXPECT_DOUBLE_EQ(MapUpscale, 2.0);
    EXPECT_EQ(styles.Items(2)->Color(), RGB(1, 2, 3));
    EXPECT_EQ(styles.Items(2)->Style(), msStar);
    EXPECT_EQ(UserFields[1]->Caption(), "Pump");
    EXPECT_EQ(UserFields[1]->X(), 12);
    EXPECT_EQ(UserFields[1]->Y(), 7);

    s.Upscale = false;
    TOptionsLogic::ToSettings(s, constants, styles);
    EXPECT_DOUBLE_EQ(MapUpscale, 1.0);
}

TEST_F(OptionsTest, ConstantsMustBeNumbersInRange)
{
    // Each row holds at most one bad value, so the field number and the name in the message can
    // only come from that one.
    struct Case {
        const char *density, *gravity, *confidence;
        int badField; // -1: valid
    };
    // "NAN" and "INF" are in the list because many number parsers accept them, yet neither is a
    // usable constant. The confidence must lie strictly between 0 and 100: 99.9 passes, while 0
    // and 100 are both refused.
    const Case cases[] = {
        {"1000", "9.80665", "99.9", -1},
        {"abc", "9.81", "95", 0},
        {"", "9.81", "95", 0},
        {"0", "9.81", "95", 0},
        {"-999.7", "9.81", "95", 0},
        {"999.7", "NAN", "95", 1},
        {"999.7", "INF", "95", 1},
        {"999.7", "0", "95", 1},
        {"999.7", "9.81", "100", 2},
        {"999.7", "9.81", "0", 2},
        {"999.7", "9.81", "ninety", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.density) + " " + c.gravity + " " + c.confidence);
        TOptionsState s;
        s.Density = c.density;
        s.Gravity = c.gravity;
        s.Confidence = c.confidence;
        TOptionsConstants constants;
        int field = -1;
        QString message;
        EXPECT_EQ(TOptionsLogic::ReadConstants(s, constants, field, message), c.badField < 0);
        if (c.badField >= 0) {
            EXPECT_EQ(field, c.badField);
            // Indexed by the field number: 0 is the density, 1 the gravity, 2 the confidence. The
            // message has to carry the name so that the user can tell which of the three was
            // refused.
            const char *names[] = {"Density of Water", "Gravitational Acceleration", "Confidence interval"};
            EXPECT_TRUE(message.contains(names[c.badField])) << message.toStdString();
        }
    }

    // The user's decimal comma both ways.
    const TFormatSettings old = FormatSettings();
    // The format is global to the process, so the old one is kept and set again at the end;
    // otherwise later tests would see "999,7" where they expect "999.7".
    SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::German)));
    TPointerStyleList styles;
    TOptionsState s = TOptionsLogic::FromSettings(styles);
    EXPECT_EQ(s.Density, "999,7");
    s.Gravity = "9,80665";
    TOptionsConstants constants;
    int field = -1;
    QString message;
    EXPECT_TRUE(TOptionsLogic::ReadConstants(s, constants, field, message));
    // The density's text was not edited, so this covers the round trip of a value the program
    // formatted itself: 999.7 became "999,7" and is read as 999.7 again.
    EXPECT_DOUBLE_EQ(constants.Density, 999.7);
    EXPECT_DOUBLE_EQ(constants.Gravity, 9.80665);
    EXPECT_DOUBLE_EQ(constants.Confidence, 0.95);
    SetFormatSettings(old);
}

TEST_F(OptionsTest, TileServerPresetsAreTheSubKeysOfTheMachinePart)
{
    WriteMachine("[TileServers]\nTileServerBufferSize=80\n"
                 "[TileServers\\Topo]\nServer=https://topo.example\nOrder=xyz\nzMax=17\n"
                 "[TileServers\\Street & Sons]\nServer=https://street.example\n"
                 "[TileServers\\Topo\\Old]\nServer=https://old.example\n");
    const TIniFile machine(MachineSettingsFile());
    // The list keeps the file's order and takes names with blanks and "&". "Old" is missing
    // because it lies one level deeper, under Topo, and TileServerBufferSize because it is a value
    // and not a sub-key.
    EXPECT_EQ(TOptionsLogic::TileServerPresets(machine), QStringList({"Topo", "Street & Sons"}));

    // These stand for what the page shows before a preset is chosen. Topo brings a server, an
    // order and a largest zoom, so those three change, while the key and the smallest zoom of "1"
    // have no counterpart in the preset.
    TTileServerOptions current{"https://a.example", "zxy", "png", "key", "(c)", "256", "1", "19"};
    const TTileServerOptions topo = TOptionsLogic::LoadTileServerPreset(machine, "Topo", current);
    // The preset's values replace the page's; those it lacks stay.
    EXPECT_EQ(topo.Server, "https://topo.example");
    EXPECT_EQ(topo.FieldOrder, "xyz");
    EXPECT_EQ(topo.ZoomMax, "17");
    EXPECT_EQ(topo.APIKey, "key");
    EXPECT_EQ(topo.ZoomMin, "1");
}

TEST_F(OptionsTest, OkStoresAppliesAndAnnouncesTheSettings)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    // Two buses on the same folder find each other as two running instances would. The temporary
    // folder keeps them apart from other instances on the machine, and it is declared first so
    // that it outlasts both.
    InstanceBus mine(sockets.path()), other(sockets.path());
    MapUpscale = 1.5;
    TMainFrame frame(View);
    frame.Create(&mine);
    // One image under a tile's key is enough to tell from Count() whether the frame emptied its
    // tiles.
    frame.TileImages->Add("13_1_1", QImage(1, 1, QImage::Format_RGB32));
    // Creating the frame may already have called the window, so the log is emptied for the counts
    // below to start at the dialog.
    View.Calls.clear();
    // A second instance in this process: a frame of its own on the other bus.
    RecordingView otherView;
    // Both frames share this process's preference globals, so a changed global would prove nothing
    // about the second one. Only what a frame owns itself shows that it reacted: its window's
    // calls, its tile server and its tiles.
    TMainFrame otherFrame(otherView);
    otherFrame.Create(&other);
    otherFrame.TileImages->Add("13_1_1", QImage(1, 1, QImage::Format_RGB32));
    otherView.Calls.clear();

    // The checks inside are EXPECT and not ASSERT, because an ASSERT returns without a value and
    // would not compile in a function that returns bool.
    View.Dialog = [](TOptionsState &s, int) {
        EXPECT_EQ(s.MarginLeftMM, 20);
        EXPECT_TRUE(s.Upscale);
        s.MarginLeftMM = 15;
        s.AutoSave = true;
        s.Density = "1000";
        s.Markers[0].Shape = msCross;
        s.TileServer.Server = "https://other.example";
        return true;
    };
    EXPECT_TRUE(frame.ExecuteOptionsDialog(6));
    EXPECT_EQ(View.Count("RunOptionsDialog 6"), 1);
    // Stored as the settings' tables say.
    EXPECT_EQ(Setting("Report/MarginLeft"), "150");
    // The top margin was not edited in the dialog but is stored as well: OK writes the settings as
    // a whole, not just the changed ones.
    EXPECT_EQ(Setting("Report/MarginTop"), "200");
    EXPECT_EQ(Setting("Environment/MapUpscale"), "2");
    EXPECT_EQ(Setting("Environment/AutoSave"), "1");
    // A marker's shape is stored as the number of its enum value, so renumbering the enum would
    // change the meaning of existing settings files.
    EXPECT_EQ(Setting("Pointers/Style0"), QString::number(msCross));
    EXPECT_EQ(Setting("TileServer/Server"), "https://other.example");
    // The density lives for the run only.
    EXPECT_DOUBLE_EQ(WaterDensity, 1000);
    EXPECT_TRUE(Setting("Constants/Density").isEmpty());
    // Applied: the window, the autosave timer; the old server's tiles dropped.
    EXPECT_EQ(View.Count("ApplyOptions"), 1);
    EXPECT_TRUE(frame.AutoSaveTimer.isActive());
    EXPECT_EQ(frame.TileImages->Count(), 0);
    EXPECT_EQ(frame.TileServer->Server(), "https://other.example");
    // The other instance hears of it and re-reads the stored settings.
    EXPECT_TRUE(QTest::qWaitFor([&] { return otherView.Count("ApplyOptions") == 1; }, 5000));
    EXPECT_EQ(otherView.Count("InvalidateReport"), 1);
    EXPECT_EQ(otherFrame.TileServer->Server(), "https://other.example");
    EXPECT_EQ(otherFrame.TileImages->Count(), 0);

    // The same server keeps its tiles; Tools > Options repaints the report.
    frame.TileImages->Add("13_1_1", QImage(1, 1, QImage::Format_RGB32));
    // Changes nothing but the autosave, so the tile server stays the same and the tile added above
    // has to survive this OK.
    View.Dialog = [](TOptionsState &s, int) {
        s.AutoSave = false;
        return true;
    };
    frame.ToolsOptionsExecute();
    EXPECT_EQ(View.Count("RunOptionsDialog 0"), 1);
    // The log was not emptied between the two runs. A count of one therefore means that the first
    // run, straight through ExecuteOptionsDialog, did not invalidate this window's report and the
    // menu command did.
    EXPECT_EQ(View.Count("InvalidateReport"), 1);
    EXPECT_EQ(frame.TileImages->Count(), 1);
    EXPECT_FALSE(frame.AutoSaveTimer.isActive());
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(OptionsTest, CancelAndInvalidConstantsChangeNothing)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    InstanceBus mine(sockets.path()), other(sockets.path());
    QStringList received;
    // The second bus has no frame here; it only listens, so that any announcement sent by mistake
    // ends up in the list.
    QObject::connect(&other, &InstanceBus::received, [&](const QString &name) { received << name; });
    TMainFrame frame(View);
    frame.Create(&mine);
    const QString server = frame.TileServer->Server();
    const TStreamFont font = CompanyFont;
    View.Calls.clear();

    struct Case {
        const char *name;
        bool ok;           // the dialog closes with OK
        const char *density;
    };
    // The first case has a valid density but is cancelled. The second is confirmed with OK, but
    // "1e" is an exponent without digits and no number. Both must come out of ExecuteOptionsDialog
    // as false.
    for (const Case &c : {Case{"cancel", false, "1000"}, Case{"bad density", true, "1e"}}) {
        SCOPED_TRACE(c.name);
        View.Dialog = [&](TOptionsState &s, int) {
            // Edits of every kind that Cancel must leave unapplied.
            s.CompanyFont.SetFontName("Cancelled Sans");
            s.UserFields[0].Caption = "Cancelled";
            s.UserFields[0].Visible = true;
            s.TileServer.Server = "https://preset.example";
            s.MarginLeftMM = 1;
            s.Density = c.density;
            return c.ok;
        };
        EXPECT_FALSE(frame.ExecuteOptionsDialog(0));
        EXPECT_EQ(CompanyFont, font);
        EXPECT_NE(UserFields[0]->Caption(), "Cancelled");
        EXPECT_FALSE(UserFields[0]->Visible());
        EXPECT_EQ(frame.TileServer->Server(), server);
        EXPECT_EQ(ReportMargins.left(), 200);
        EXPECT_DOUBLE_EQ(WaterDensity, 999.7);
        // The file must not even exist: neither creating the frame nor a dialog that came to
        // nothing may write the settings.
        EXPECT_FALSE(QFile::exists(Settings.UserFile));
        EXPECT_EQ(View.Count("ApplyOptions"), 0);
    }
    // Only the bad density was told, naming its field.
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("Density of Water"));
    // Runs the event loop for a moment so that an announcement, had one been sent, could arrive.
    // Without the wait the list would be empty in either case.
    QTest::qWait(100);
    EXPECT_TRUE(received.isEmpty());
}

// --- The dialog ------------------------------------------------------------------------

TEST_F(OptionsTest, DialogShowsTheStateAndGivesItBack)
{
    TPointerStyleList styles;
    ColorPW = RGB(1, 2, 3); // not a named colour: kept as it is
    UnitTime = Units::h;
    UnitFlow = Units::l_s;
    PreferNeuman = false;
    LogoStyle = 2;
    CJ2NearestPoint = true;
    UserFields[3]->SetCaption("Reviewer");
    UserFields[3]->SetX(42);
    TOptionsState state = TOptionsLogic::FromSettings(styles);
    // The printers are filled in by hand, so the test does not depend on what is installed on the
    // machine it runs on.
    state.Printers = {"Office", "PDF Writer"};
    state.PDFDriver = "PDF Writer";
    state.TileServer = {"https://a.example", "zxy", "png", "", "(c)", "256", "0", "19"};
    state.Upscale = true;
    TDlgOptions dialog(state);

    EXPECT_EQ(dialog.ListBoxNav->count(), OptionsPageCount);
    EXPECT_EQ(dialog.PMLeft->value(), 20);
    EXPECT_EQ(dialog.EdtTTest->text(), "95");
    EXPECT_EQ(dialog.ComboBoxTime->currentText(), ConvTypeToDescription(Units::h));
    // The box lists two choices, and PreferNeuman being false corresponds to the second line,
    // index 1.
    EXPECT_EQ(dialog.ComboUnconfinedMethod->currentIndex(), 1);
    EXPECT_EQ(dialog.ComboPDF->currentText(), "PDF Writer");
    EXPECT_EQ(dialog.MarkerColors.size(), 15u);
    // UserFieldControl hands out a plain widget for whichever part of the field is asked for, so
    // the caller has to cast it to the kind of control that part uses.
    EXPECT_EQ(qobject_cast<QLineEdit *>(dialog.UserFieldControl(3, TDlgOptions::ufCaption))->text(), "Reviewer");
    EXPECT_TRUE(dialog.CBoxUpscale->isChecked());
    // Opening the dialog and reading it back without an edit must give an equal state. A control
    // that rounds or drops its value is caught here.
    EXPECT_EQ(dialog.State(), state);

    // Choosing a line shows its page.
    dialog.ListBoxNav->setCurrentRow(6);
    // Each page sits inside a scroll area, so its own name is found on the inner widget and not on
    // the stack's current one.
    auto *shown = qobject_cast<QScrollArea *>(dialog.PageControl1->currentWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->widget()->objectName(), "TabSheet1");
    EXPECT_EQ(TDlgOptions::HelpContext(dialog.PageIndex()), 1800);

    // A stored driver that is not installed selects nothing and is kept.
    state.PDFDriver = "Gone";
    TDlgOptions noDriver(state);
    EXPECT_EQ(noDriver.ComboPDF->currentIndex(), -1);
    TOptionsConstants constants;
    int field = 0;
    QString message;
    // Sets the global and keeps a copy in one line. With nothing selected in the box, an empty
    // choice written back would wipe the stored driver's name.
    const QString before = PDFDriver = "Gone";
    ASSERT_TRUE(TOptionsLogic::ReadConstants(noDriver.State(), constants, field, message));
    TOptionsLogic::ToSettings(noDriver.State(), constants, styles);
    EXPECT_EQ(PDFDriver, before);
}

TEST_F(OptionsTest, DialogKeepsBadConstantsOpenAndFontsToItself)
{
    TPointerStyleList styles;
    TDlgOptions dialog(TOptionsLogic::FromSettings(styles));
    dialog.ShowPage(0);
    // Two decimal points make this no number, so accept() has to keep the dialog open, bring up
    // the page of the constants and tell the reason once.
    dialog.EdtGravity->setText("9.81.2");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PageIndex(), static_cast<int>(TOptionsPage::Constants));
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("Gravitational Acceleration"));

    // The fonts chosen belong to the dialog until the settings take them.
    const TStreamFont font = CompanyFont;
    QFont chosen("Serif Chosen", 14);
    // One answer for each font button clicked below, the company's and that of user field 2. The
    // scripted prompts use them up in place of a real font chooser.
    Prompts.FontAnswers.push_back(chosen);
    Prompts.FontAnswers.push_back(chosen);
    dialog.BtnFont->click();
    auto *fontButton = qobject_cast<QPushButton *>(dialog.UserFieldControl(2, TDlgOptions::ufFont));
    ASSERT_NE(fontButton, nullptr);
    fontButton->click();
    EXPECT_EQ(dialog.State().CompanyFont.FontName(), "Serif Chosen");
    EXPECT_EQ(dialog.State().CompanyFont.Size(), 14);
    EXPECT_EQ(dialog.State().UserFields[2].Font.FontName(), "Serif Chosen");
    EXPECT_EQ(fontButton->text(), "Serif Chosen");
    // The dialog's state already holds the new font while the global is still the old one, which
    // is what makes Cancel possible after a font was chosen.
    EXPECT_EQ(CompanyFont, font);
    EXPECT_NE(UserFields[2]->Font().FontName(), "Serif Chosen");

    dialog.EdtGravity->setText("9.81");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OptionsTest, DialogLoadsPresetsAndShowsAMissingBackupFolder)
{
    WriteMachine("[TileServers\\Topo]\nServer=https://topo.example\nzMax=17\n");
    TPointerStyleList styles;
    TOptionsState state = TOptionsLogic::FromSettings(styles);
    // The state supplies only the preset's name for the menu. Its values are fetched from the
    // machine settings when the entry is triggered.
    state.TileServerPresets = {"Topo"};
    TDlgOptions dialog(state);
    ASSERT_TRUE(dialog.BtnTilePresets->isEnabled());
    const QList<QAction *> entries = dialog.BtnTilePresets->menu()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), "Topo");
    entries[0]->trigger();
    EXPECT_EQ(dialog.EdtTSURL->text(), "https://topo.example");
    EXPECT_EQ(dialog.EdtTSZoomMax->text(), "17");

    // A path inside the temporary folder that was never created, so it is certain to be missing.
    LocalDataFolder = Settings.Dir.filePath("no-such-folder/");
    emit dialog.LblShowBackupLoc->linkActivated("#");
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    // Only the start and the end of the message are compared, because the folder between them
    // differs from run to run.
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith("Folder ")) << Prompts.Messages[0].Text.toStdString();
    EXPECT_TRUE(Prompts.Messages[0].Text.endsWith(" does not exist"));
}

TEST_F(OptionsTest, EverySettingPassesThroughTheDialogUnchanged)
{
    // Values away from the defaults, each within its control's range.
    ReportMargins = QMargins(150, 0, 1000, 120);
    DrawFrame = false;
    DrawTitleblock = false;
    // The empty line in the middle must survive the dialog as well; dropping it would move the
    // address up by one.
    CompanyLines = {"Aquifer Consult", "", "Main Street 1"};
    LogoStyle = 0;
    LogoFile = "/tmp/logo.png";
    PDFEnabled = true;
    PDFDriver = "Not Installed";
    WorkDir = "/data/projects";
    FullScreen = CreateBackup = AutoSave = true;
    AutoSaveTimer = 25;
    LocalBackup = false;
    LocalBackupFiles = 7;
    Notification = UnitLabels = false;
    CreateDimless = true;
    DimlessTemplate = "Dimless";
    PreferNeuman = NeumanTable = false;
    UnitMap = Units::ft;
    UnitLength = Units::yd;
    UnitTime = Units::d;
    UnitFlow = Units::l_s;
    UnitTrans = Units::m2_d;
    UnitPressure = Units::psi;
    MaxIterations = 2500;
    // Passes through the dialog as text, so this fails if the formatting loses a digit.
    FitTolerance = 2.5e-7;
    ShowNoFitDialog = false;
    ParamFactor = 1.7;
    CJCondition = 0.05;
    CJ2NearestPoint = true;
    ColorPW = RGB(12, 34, 56);
    ColorOW = RGB(255, 0, 0);
    TypecurveColor = SymbolsBehind = true;
    ShowDropZone = UseTestTime = false;
    MapUpscale = 2.0;
    UserFields[2]->SetVisible(true);
    UserFields[2]->SetCaption("Logger");
    UserFields[2]->SetDefaultPos(false);
    UserFields[2]->SetX(-5);
    UserFields[2]->SetY(250);
    SavePreferences();
    QFile file(Settings.UserFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Taken before the frame is used, because its OK writes to the same file.
    const QByteArray before = file.readAll();
    file.close();

    InitPreferences();
    TMainFrame frame(View);
    frame.Create();
    View.Dialog = [](TOptionsState &s, int) {
        // The dialog is never shown. Building it loads the values into the controls, and State()
        // reads them out again, which is the path being tested.
        TDlgOptions dialog(s);
        s = dialog.State();
        return true;
    };
    ASSERT_TRUE(frame.ExecuteOptionsDialog(0));
    const TIniFile after(Settings.UserFile);
    // Built on the same file but then given the text saved before, so it holds the old values
    // while "after" holds those written by OK. The comparison runs over the old keys: one that has
    // vanished shows up as "<missing>", and one newly added is not looked at.
    TIniFile expected(Settings.UserFile);
    expected.SetText(QString::fromUtf8(before));
    for (const QString &section : expected.ReadSections())
        for (const auto &[key, value] : expected.ReadSectionValues(section))
            EXPECT_EQ(after.ReadString(section, key, "<missing>"), value) << qPrintable(section + "/" + key);
    EXPECT_TRUE(Prompts.Messages.empty());
}

// An iteration count an earlier settings file holds below the box's least
// value shows at that bound; OK without a change keeps the count stored,
// a count the user sets is taken.
TEST_F(OptionsTest, AnIterationCountBeyondTheBoxStaysUntilTheUserChangesIt)
{
    // The box can show only values within its range, so State() has to tell a count limited by the
    // box from one the user entered. A stored 1 shows as the box's least value but must be given
    // back as 1.
    for (const int stored : {50, 1, 200000}) {
        SCOPED_TRACE(stored);
        MaxIterations = stored;
        TPointerStyleList styles;
        TDlgOptions dialog(TOptionsLogic::FromSettings(styles));
        EXPECT_EQ(dialog.EditMxIter->value(),
                  std::clamp(stored, dialog.EditMxIter->minimum(), dialog.EditMxIter->maximum()));
        EXPECT_EQ(dialog.State().MaxIterations, stored);
        // Now the value counts as the user's own, and the stored count no longer wins.
        dialog.EditMxIter->setValue(300);
        EXPECT_EQ(dialog.State().MaxIterations, 300);
    }
    MaxIterations = 500;
}

TEST_F(OptionsTest, TheReportLayoutCommandsOpenTheirDialogs)
{
    TPointerStyleList styles;
    TDlgOptions dialog(TOptionsLogic::FromSettings(styles));
    const QList<QAction *> commands = dialog.MenuButtonReports->menu()->actions();
    QStringList captions;
    for (const QAction *action : commands)
        captions << action->text();
    EXPECT_EQ(captions, QStringList({"Wells...", "Trend Analysis...", "Barometric Effects Report...",
                                     "Analyses Report...", "Analysis..."}));
    // "Analysis..." opens the analysis report layout; its OK stores it.
    HideStorativity = false;
    QString opened;
    // Queued before the command is triggered, because trigger() returns only once the modal dialog
    // has closed. The dialog's own event loop runs this function, which ticks the box and
    // confirms.
    QTimer::singleShot(0, [&] {
        auto *layout = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(layout, nullptr);
        opened = layout->metaObject()->className();
        auto *hide = static_cast<TDlgAnalysisReportLayout *>(layout)->CBHideStorativity;
        hide->setChecked(true);
        layout->accept();
    });
    commands.back()->trigger();
    EXPECT_EQ(opened, "TDlgAnalysisReportLayout");
    EXPECT_TRUE(HideStorativity);
    // The layout dialog stored this by its own OK; the options dialog around it was never
    // accepted.
    EXPECT_EQ(Setting("Report/HideStorativity"), "1");
}

namespace {

// The contouring-script page shows the "Surfer" settings and stores its
// edits there; the gridding method is a line of its list.
TEST_F(OptionsTest, TheScriptPageEditsTheSurferSettings)
{
    TSurferScript stored;
    stored.ScripterEXE = "/opt/scripter";
    // The list's lines and the stored numbers differ: 2 is "Kriging", while the first line, chosen
    // below, is stored as 1.
    stored.GriddingMethod = 2;
    stored.MapType = 1;
    stored.AddDateTimeToFilename = true;
    stored.AxesLabels = false;
    stored.CustomScriptname = "/tmp/my.bas";
    stored.WriteToRegistry();
    TMainFrame frame(View);
    frame.Create();
    View.Dialog = [](TOptionsState &s, int page) {
        EXPECT_EQ(page, static_cast<int>(TOptionsPage::Script));
        TDlgOptions dialog(s);
        EXPECT_EQ(dialog.EdtScripterEXE->text(), "/opt/scripter");
        EXPECT_EQ(dialog.ComboGriddingMethod->currentText(), "Kriging");
        EXPECT_EQ(dialog.ComboMapType->currentText(), "3D Wireframe");
        EXPECT_TRUE(dialog.CBoxAddTimestamp->isChecked());
        EXPECT_FALSE(dialog.CBoxAxesLabels->isChecked());
        EXPECT_EQ(dialog.EdtCustomScriptfilename->text(), "/tmp/my.bas");
        EXPECT_FALSE(dialog.CboxShowSurferBtn->isChecked());
        dialog.CboxShowSurferBtn->setChecked(true);
        dialog.ComboGriddingMethod->setCurrentIndex(0);
        s = dialog.State();
        return true;
    };
    ASSERT_TRUE(frame.ExecuteOptionsDialog(static_cast<int>(TOptionsPage::Script)));
    EXPECT_EQ(Setting("Surfer/ShowButton"), "1");
    EXPECT_EQ(Setting("Surfer/GriddingMethod"), "1");
    // Not edited in the dialog, so it has to come back as it was stored.
    EXPECT_EQ(Setting("Surfer/MapType"), "1");
    EXPECT_EQ(Setting("Surfer/ScripterEXE"), "/opt/scripter");
    EXPECT_TRUE(TSurferScript::ButtonVisibleReg());
    // Any method but kriging shows as the first line and reads back as 1.
    for (const int method : {0, 1, 3}) {
        TSurferScript script;
        script.GriddingMethod = method;
        EXPECT_EQ(TOptionsLogic::SurferOptions(script).GriddingLine, 0) << method;
        TOptionsLogic::ToSurferScript(TOptionsLogic::SurferOptions(script), script);
        EXPECT_EQ(script.GriddingMethod, 1);
    }
}

} // namespace

// Every spin box of every page of the options dialog (the page margins, the
// chart sizes, the user fields' places …), with the point and with the
// comma as the decimal separator of the dialog: a number written with the
// other decimal mark, or with any mark in a box of whole numbers, is refused
// when the box is left, by one message that names the field and the text;
// the box keeps its value and the dialog gives back the state it was given.
// A word's letters are not taken by a box of numbers. A box that read
// "12,5" as 125 fails here.
TEST_F(OptionsTest, EverySpinBoxRefusesTheOtherDecimalMarkByName)
{
    TPointerStyleList styles;
    const TOptionsState state = TOptionsLogic::FromSettings(styles);
    for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        TDlgOptions dialog(state);
        // The children take over the dialog's locale, so this changes the decimal mark of the
        // boxes. The mark expected further down is still asked from each box itself.
        dialog.setLocale(QLocale(language));
        // The dialog has to be visible and active, since key presses and the check for the focus
        // depend on it.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        (void)QTest::qWaitForWindowActive(&dialog);
        int swept = 0;
        for (int page = 0; page < dialog.ListBoxNav->count(); ++page) {
            dialog.ShowPage(page);
            QApplication::processEvents();
            for (QAbstractSpinBox *spin : dialog.findChildren<QAbstractSpinBox *>()) {
                // Only the boxes of the page now shown are visible, so each page's boxes are
                // handled on its own turn. Date and time fields are spin boxes by class too, but
                // they hold no plain number.
                if (qobject_cast<QDateTimeEdit *>(spin) || !spin->isVisible() || !spin->isEnabled() || spin->isReadOnly())
                    continue;
                const bool decimals = qobject_cast<QDoubleSpinBox *>(spin) != nullptr;
                const QString point = spin->locale().decimalPoint();
                // Picks a text the box must refuse. In English a box with decimals gets "12,5" and
                // one of whole numbers "12.5"; in German it is the other way round.
                const QString typed = decimals ? (point == QLatin1String(".") ? QStringLiteral("12,5")
                                                                                 : QStringLiteral("12.5"))
                                               : QStringLiteral("12") + point + QStringLiteral("5");
                const QString shown = spin->text();
                for (const QString &text : {typed, QStringLiteral("abc")}) {
                    SCOPED_TRACE(spin->objectName().toStdString() + " page " + std::to_string(page) + ": typed " +
                                 text.toStdString());
                    spin->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(QTest::qWaitFor([spin] { return spin->hasFocus(); }, 2000));
                    // With everything selected, the typed text replaces the value instead of being
                    // added to it.
                    spin->selectAll();
                    // Messages pile up over all boxes, so the check looks for exactly one more
                    // than before.
                    const std::size_t before = Prompts.Messages.size();
                    QTest::keyClicks(spin, text);
                    // Leaving the box ends the typing (Return would press
                    // the dialog's OK).
                    QTest::keyClick(spin, Qt::Key_Tab);
                    QApplication::processEvents();
                    EXPECT_EQ(spin->text(), shown) << "the box does not show the value it held";
                    if (text == typed) {
                        ASSERT_EQ(Prompts.Messages.size(), before + 1) << "refused or taken without a word";
                        const QString said = Prompts.Messages.back().Text;
                        // The text is looked for as : "12,5" with its quotes. A position of 0
                        // would mean that no field name stands in front of it, and -1 that the
                        // text is missing, so only a position above 0 will do.
                        const qsizetype at = said.indexOf(QStringLiteral(": \"%1\"").arg(text));
                        EXPECT_GT(at, 0) << "the message names no field and text: " << said.toStdString();
                    }
                    // Counts typed texts, two for each box. The sum guards against a run in which
                    // the filter skipped every box and nothing was tested.
                    ++swept;
                }
            }
        }
        EXPECT_GT(swept, 0) << "no spin box found";
        EXPECT_EQ(dialog.State(), state) << "a refused text changed a setting";
        dialog.close();
    }
}
