/*
 * Checks how the report layout dialogs show the stored layout settings, what OK and Cancel do to
 * them, and when the Lugeon summary refuses a layout or fits it to the paper. The settings are
 * shared variables such as WellColumns and WDCol1, so the fixture initialises them around each of
 * its tests and directs saving to a temporary file. A test that opens a dialog arms OnDialog first
 * and then calls the Edit function, which blocks until the armed timer has pressed a button. After
 * that it compares the variables, and in places the file, with what was expected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "controls/frames_ok_cancel.h"
#include "model/preferences.h"
#include "model/value_rules.h"
#include "model/user_fields.h"
#include "platform/ini_file.h"
#include "report/report_layout_dialogs.h"
#include "report/report_layouts.h"
#include "report/user_field_gui.h"
#include "support/scripted_prompts.h"

#include <cstdlib>

namespace {

// Gives each test an ini path of its own and freshly initialised preferences, since the tests
// write straight to the shared variables.
class ReportLayouts : public ::testing::Test {
protected:
    // Does not create the file, so a test may take its existence as proof that something was
    // saved.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        File = Dir.filePath(QStringLiteral("settings.ini"));
        SetUserSettingsFile(File);
        InitPreferences();
    }
    // Initialises the preferences again, so that values changed by this test do not reach the next
    // one.
    void TearDown() override
    {
        InitPreferences();
        SetUserSettingsFile(QString());
    }

    // Owns the folder on disk and removes it when the fixture is destroyed, which is after
    // TearDown.
    QTemporaryDir Dir;
    QString File;
};

// Runs act on the modal dialog once it shows, then presses OK or Cancel.
template <class TDialog> void OnDialog(bool ok, std::function<void(TDialog &)> act = {})
{
    // Has to be started before the dialog opens: the opener does not return while the dialog is
    // up, and the timer fires from within the dialog's own event loop.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ok, act] {
        // Gives null while no modal dialog is up or the one in front is of another type; the next
        // tick then tries again.
        auto *dialog = qobject_cast<TDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Stopped before act runs, because act may process events and a further tick would run it
        // twice. The timer is released with deleteLater since this code still runs inside its
        // signal.
        timer->stop();
        timer->deleteLater();
        if (act)
            act(*dialog);
        (ok ? dialog->FrameOKCancel1->BtnOK : dialog->FrameOKCancel1->BtnCancel)->click();
    });
    timer->start(5);
}

// Returns the rows in ascending order, so a test can compare them with a plain list.
std::vector<int> CheckedRows(const QListWidget &list)
{
    std::vector<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            rows.push_back(i);
    return rows;
}

} // namespace

TEST(ReportLayoutLogic, ColumnMasks)
{
    // Bit i of the mask stands for row i. 1407 is 1024 + 256 + 127, that is bits 10, 8 and 0 to 6,
    // so rows 7, 9 and 11 stay unchecked.
    const auto checks = TColumnsLayout::ChecksFromMask(1407, 12);
    std::vector<int> rows;
    for (int i = 0; i < 12; ++i)
        if (checks[i])
            rows.push_back(i);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 10}));
    EXPECT_EQ(TColumnsLayout::MaskFromChecks(checks), 1407);
    // Bits beyond the list are dropped on confirming; none checked is 0.
    EXPECT_EQ(TColumnsLayout::MaskFromChecks(TColumnsLayout::ChecksFromMask(-1, 6)), 63);
    EXPECT_EQ(TColumnsLayout::MaskFromChecks(std::vector<bool>(12, false)), 0);
}

TEST_F(ReportLayouts, StoredValuesAsTheDialogsShowThem)
{
    struct Case {
        int stored;
        int shown;
    };
    // Only a stored 1 means one column; 0, 2 and 3 are all shown as two columns.
    for (const Case &c : {Case{0, 2}, Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        TrendDataColumns = c.stored;
        AtmDataColumns = c.stored;
        EXPECT_EQ(TTrendLayout::FromSettings(TTrendLayout::Trend).DataColumns, c.shown) << c.stored;
        EXPECT_EQ(TTrendLayout::FromSettings(TTrendLayout::Barometric).DataColumns, c.shown) << c.stored;
    }
    // Lugeon widths: 0.1 mm to whole millimetres, within the edits' ranges.
    WDCol1 = 205;
    // 99999 would be 9999 mm and is held at the edit's upper limit of 200, as the negative row
    // height below is raised to 0.
    WDCol3 = 99999;
    WDRowHeight = -30;
    const auto lugeon = TLugeonSummaryLayout::FromSettings();
    EXPECT_EQ(lugeon.Col1, 20);
    EXPECT_EQ(lugeon.Col3, 200);
    EXPECT_EQ(lugeon.RowHeight, 0);
    // Writing back multiplies by ten: 20 mm becomes 200, so the odd 5 of the 205 is lost, and the
    // limited 200 mm becomes 2000.
    lugeon.ToSettings();
    EXPECT_EQ(WDCol1, 200);
    EXPECT_EQ(WDCol3, 2000);
}

TEST_F(ReportLayouts, WellsDialogChecksTheColumnBitsAndSavesOnOK)
{
    ASSERT_EQ(WellColumns, 1407);
    OnDialog<TDlgWellReportLayout>(true, [](TDlgWellReportLayout &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Wells report settings"));
        EXPECT_EQ(dlg.LBColumns->count(), 12);
        EXPECT_EQ(CheckedRows(*dlg.LBColumns), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 10}));
        EXPECT_TRUE(dlg.CBoxPrintImage->isChecked());
        dlg.LBColumns->item(11)->setCheckState(Qt::Checked);
        dlg.LBColumns->item(0)->setCheckState(Qt::Unchecked);
        dlg.CBoxPrintImage->setChecked(false);
    });
    EXPECT_TRUE(EditWellReportLayout());
    // Unchecking row 0 takes away bit 0 (1) and checking row 11 adds bit 11 (2048), which gives
    // 3454.
    EXPECT_EQ(WellColumns, 1407 - 1 + 2048);
    EXPECT_FALSE(WellImage);
    // Read from disk after the dialog has closed. The defaults passed below, 0 and true, differ
    // from the expected values, so a key that was not written fails the test.
    const TIniFile saved(File);
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("Report"), QStringLiteral("WellColumns"), 0), 3454);
    EXPECT_FALSE(saved.ReadBool(QStringLiteral("Report"), QStringLiteral("WellImage"), true));
    // The full save: other sections too.
    EXPECT_TRUE(saved.SectionExists(QStringLiteral("Environment")));
}

TEST_F(ReportLayouts, CancelChangesAndSavesNothing)
{
    // Each dialog gets a real change before Cancel, so the unchanged values below show that the
    // change was dropped and not that there was none.
    OnDialog<TDlgWellReportLayout>(false, [](TDlgWellReportLayout &dlg) {
        dlg.LBColumns->item(7)->setCheckState(Qt::Checked);
    });
    EXPECT_FALSE(EditWellReportLayout());
    OnDialog<TLayoutWDSummaryReport>(false, [](TLayoutWDSummaryReport &dlg) { dlg.EdtCol1->setValue(55); });
    EXPECT_FALSE(EditLugeonSummaryLayout());
    OnDialog<TDlgTrendReportLayout>(false, [](TDlgTrendReportLayout &dlg) { dlg.RBOneColumn->setChecked(true); });
    EXPECT_FALSE(EditTrendReportLayout());
    EXPECT_EQ(WellColumns, 1407);
    EXPECT_EQ(WDCol1, 200);
    EXPECT_EQ(TrendDataColumns, 2);
    EXPECT_FALSE(QFile::exists(File));
}

TEST_F(ReportLayouts, AnalysesResultsRecaptionsTheWellsDialog)
{
    // 5 is bits 0 and 2, so rows 0 and 2 open checked; checking row 5 adds 32 and makes 37.
    AnalysesColumns = 5;
    AnalysesAverage = true;
    OnDialog<TDlgWellReportLayout>(true, [](TDlgWellReportLayout &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Analyses Results Report"));
        EXPECT_EQ(dlg.CBoxPrintImage->text(), QStringLiteral("Print average value"));
        ASSERT_EQ(dlg.LBColumns->count(), 6);
        EXPECT_EQ(dlg.LBColumns->item(5)->text(), QStringLiteral("Well"));
        EXPECT_EQ(CheckedRows(*dlg.LBColumns), (std::vector<int>{0, 2}));
        EXPECT_TRUE(dlg.CBoxPrintImage->isChecked());
        dlg.LBColumns->item(5)->setCheckState(Qt::Checked);
    });
    EXPECT_TRUE(EditAnalysesResultsLayout());
    EXPECT_EQ(AnalysesColumns, 37);
    EXPECT_TRUE(AnalysesAverage);
    // The same dialog class edits both reports, so confirming it for the analyses must leave the
    // wells' mask alone.
    EXPECT_EQ(WellColumns, 1407);
}

TEST_F(ReportLayouts, LugeonSummaryInMillimetresAndFactorySettings)
{
    // 20.5 mm shows as 20 in a field of whole millimetres, and OK stores that as 200.
    WDCol1 = 205;
    WDLugeonChart = false;
    OnDialog<TLayoutWDSummaryReport>(true, [](TLayoutWDSummaryReport &dlg) {
        EXPECT_EQ(dlg.EdtCol1->value(), 20);
        EXPECT_EQ(dlg.EdtCol3->value(), 30);
        EXPECT_EQ(dlg.EdtRowHeight->value(), 45);
        EXPECT_FALSE(dlg.CBoxLugeons->isChecked());
    });
    EXPECT_TRUE(EditLugeonSummaryLayout());
    EXPECT_EQ(WDCol1, 200);
    EXPECT_EQ(WDRowHeight, 450);

    // The link resets the controls, not the settings; OK then stores them.
    WDCol3 = 120;
    WDFlowPChart = false;
    // Closed with Cancel: the controls go back to factory values, while the 120 and the false set
    // just above must survive in the settings.
    OnDialog<TLayoutWDSummaryReport>(false, [](TLayoutWDSummaryReport &dlg) {
        dlg.EdtCol1->setValue(70);
        emit dlg.Label6->linkActivated(QStringLiteral("restore"));
        EXPECT_EQ(dlg.EdtCol1->value(), 20);
        EXPECT_EQ(dlg.EdtCol3->value(), 30);
        EXPECT_EQ(dlg.EdtRowHeight->value(), 45);
        EXPECT_TRUE(dlg.CBoxLugeons->isChecked() && dlg.CBoxFlowP->isChecked() && dlg.CBoxP->isChecked());
    });
    EXPECT_FALSE(EditLugeonSummaryLayout());
    EXPECT_EQ(WDCol3, 120);
    EXPECT_FALSE(WDFlowPChart);
}

TEST_F(ReportLayouts, TrendAndBarometricDialogs)
{
    // A stored 3 opens as two columns, and OK then writes the 2 that was shown.
    TrendDataColumns = 3;
    OnDialog<TDlgTrendReportLayout>(true, [](TDlgTrendReportLayout &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Trend Analysis Report"));
        EXPECT_FALSE(dlg.CBoxPrinttTest->isHidden());
        EXPECT_TRUE(dlg.RBTwoColumns->isChecked());
        dlg.CBoxPrinttTest->setChecked(false);
    });
    EXPECT_TRUE(EditTrendReportLayout());
    EXPECT_EQ(TrendDataColumns, 2);
    EXPECT_FALSE(TrendTTest);

    // The barometric report uses the same dialog class with its own settings. It hides the t-test
    // box, and the Trend values from the first half must come through its OK unchanged.
    AtmDataColumns = 0;
    OnDialog<TDlgTrendReportLayout>(true, [](TDlgTrendReportLayout &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Barometric Effects Report"));
        EXPECT_EQ(dlg.GroupBox1->title(), QStringLiteral("Customize the Barometric Effects report layout"));
        EXPECT_TRUE(dlg.CBoxPrinttTest->isHidden());
        EXPECT_TRUE(dlg.RBTwoColumns->isChecked());
        dlg.RBOneColumn->setChecked(true);
        dlg.CBoxPrintDiagram->setChecked(false);
    });
    EXPECT_TRUE(EditBarometricReportLayout());
    EXPECT_EQ(AtmDataColumns, 1);
    EXPECT_FALSE(AtmGraph);
    EXPECT_FALSE(TrendTTest);
    EXPECT_TRUE(TrendGraph);
    EXPECT_EQ(TrendDataColumns, 2);
}

TEST_F(ReportLayouts, AnalysisDialog)
{
    OnDialog<TDlgAnalysisReportLayout>(true, [](TDlgAnalysisReportLayout &dlg) {
        EXPECT_TRUE(dlg.CBoxPrintPWDistance->isChecked());
        EXPECT_FALSE(dlg.CBHideStorativity->isChecked());
        dlg.CBoxPrintPWDistance->setChecked(false);
        dlg.CBHideStorativity->setChecked(true);
    });
    EXPECT_TRUE(EditAnalysisReportLayout());
    EXPECT_FALSE(AnalysisPWDist);
    EXPECT_TRUE(HideStorativity);
    // The default is false, so true can only have come from the file.
    EXPECT_TRUE(TIniFile(File).ReadBool(QStringLiteral("Report"), QStringLiteral("HideStorativity"), false));
}

TEST_F(ReportLayouts, UnwritableSettingsFileIsReportedNotThrown)
{
    // A folder where the file should be: the save fails, the opener reports it.
    QDir(Dir.path()).mkpath(QStringLiteral("settings.ini"));
    // Collects the error message, so the test can count it and look for the file name in its text.
    ScriptedPrompts prompts;
    OnDialog<TDlgAnalysisReportLayout>(true);
    // False although OK was pressed: the result also tells whether the settings could be saved.
    EXPECT_FALSE(EditAnalysisReportLayout());
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(prompts.Messages.front().Text.contains(QStringLiteral("settings.ini")));
}

TEST(UserFieldGUI, EditAndLabelFollowTheField)
{
    TUserField field(QStringLiteral("TestField"));
    field.SetVisible(true);
    field.SetCaption(QStringLiteral("Operator"));
    QLineEdit edit;
    QLabel label;
    // A widget without a parent starts out hidden in Qt, so the two checks below hold only if this
    // call shows the edit and the label.
    SetUserFieldGUI(field, &edit, &label);
    EXPECT_FALSE(edit.isHidden());
    EXPECT_FALSE(label.isHidden());
    EXPECT_EQ(label.text(), QStringLiteral("Operator"));
    field.SetVisible(false);
    // Either widget may be null; the other one still follows the field.
    SetUserFieldGUI(field, &edit, nullptr);
    EXPECT_TRUE(edit.isHidden());
    SetUserFieldGUI(field, nullptr, &label);
    EXPECT_TRUE(label.isHidden());
}

// The Lugeon summary's layout on the paper in use: OK refuses what leaves
// the graphs less than their least width or a row more than the page
// holds, names the field and the values it takes, and keeps the dialog
// open with the settings as they were; what the page holds is stored.
TEST_F(ReportLayouts, LugeonSummaryRefusesWhatThePaperCannotHold)
{
    // A4 portrait and A5 portrait with the factory margins and title block.
    const TLugeonSummaryRoom a4{1800, 2570 - 250 - 140};
    // Rooms are in 0.1 mm, width then height: 118 mm by 131 mm here, and 180 mm by 218 mm for A4.
    // The heights are the upper row limits named in the refusals below.
    const TLugeonSummaryRoom a5{1180, 1700 - 250 - 140};
    struct Case {
        const char *name;
        TLugeonSummaryRoom room;
        int col1, col3, row;
        bool graphs;
        const char *says; // empty: taken
    };
    // Three graphs need 75 mm together, so the two columns may share 118 - 75 = 43 mm on A5 and
    // 180 - 75 = 105 mm on A4, with 20 mm the least for each. 23 + 20 just fits on A5; 24 + 20
    // leaves the graphs 74 mm. Without graphs, 98 + 20 fills the whole 118 mm.
    const Case cases[] = {
        {"factory values on A4", a4, 20, 30, 45, true, ""},
        {"factory values on A5 leave three graphs too little", a5, 20, 30, 45, true, "may take 40 to 43 mm together"},
        {"100 + 100 mm leave the graphs nothing", a4, 100, 100, 45, true, "may take 40 to 105 mm together"},
        {"the widest columns A5 takes", a5, 23, 20, 45, true, ""},
        {"one millimetre more", a5, 24, 20, 45, true, "leave the graphs 74 mm"},
        {"without graphs the columns take the page", a5, 98, 20, 45, false, ""},
        {"a column narrower than its words", a4, 5, 30, 45, true, "Width of column \"Test Interval\" [mm]: 5"},
        {"a row of 250 mm on A5", a5, 20, 20, 250, true, "Row height [mm]: 250 is not in the range the page takes, 40 to 131"},
        {"a row too low for a graph", a4, 20, 30, 20, true, "40 to 218"},
        {"a low row without graphs", a4, 20, 30, 20, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLugeonSummaryLayout layout;
        layout.Col1 = c.col1;
        layout.Col3 = c.col3;
        layout.RowHeight = c.row;
        layout.Lugeons = layout.FlowP = layout.Pressure = c.graphs;
        const QString refusal = layout.Refusal(c.room);
        // An empty text needs a branch of its own, because contains() is true of any string when
        // it is given an empty one.
        if (QLatin1String(c.says).isEmpty())
            EXPECT_EQ(refusal, QString());
        else
            EXPECT_TRUE(refusal.contains(QLatin1String(c.says))) << refusal.toStdString();
    }
}

// One rule for each value of the layout: a size its field takes (in mm) is
// one its settings key takes (in 0.1 mm), and the other way round.
TEST_F(ReportLayouts, LugeonSummaryFieldsTakeWhatTheirSettingsKeysTake)
{
    // Built directly and never shown; only the ranges of its fields are read.
    TLayoutWDSummaryReport dialog;
    struct Case {
        QSpinBox *Field;
        const char *Key;
        int Millimetres;
    };
    // The sizes lie at and around the limits. No case says whether its size is valid, only that
    // field and key must agree on it.
    const Case cases[] = {
        {dialog.EdtCol1, "WDCol1", 0},        {dialog.EdtCol1, "WDCol1", 19},   {dialog.EdtCol1, "WDCol1", 20},
        {dialog.EdtCol1, "WDCol1", 100},      {dialog.EdtCol1, "WDCol1", 101},  {dialog.EdtCol1, "WDCol1", 300},
        {dialog.EdtCol3, "WDCol3", 19},       {dialog.EdtCol3, "WDCol3", 200},  {dialog.EdtCol3, "WDCol3", 201},
        {dialog.EdtRowHeight, "WDRowHeight", 0}, {dialog.EdtRowHeight, "WDRowHeight", 20},
        {dialog.EdtRowHeight, "WDRowHeight", 250}, {dialog.EdtRowHeight, "WDRowHeight", 251},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " " + std::to_string(c.Millimetres) + " mm");
        const bool fieldTakes = c.Field->minimum() <= c.Millimetres && c.Millimetres <= c.Field->maximum();
        const bool keyTakes = SettingsKeyProblem(QStringLiteral("Report"), QLatin1String(c.Key), c.Millimetres * 10).isEmpty();
        EXPECT_EQ(fieldTakes, keyTakes);
        // And what the key takes, the page of the widest paper takes too.
        if (keyTakes) {
            TLugeonSummaryLayout layout;
            // With graphs on, a low row would be refused for their sake, as 20 mm is on A4,
            // although the key itself may take it.
            layout.Lugeons = layout.FlowP = layout.Pressure = false;
            (c.Field == dialog.EdtCol1 ? layout.Col1 : c.Field == dialog.EdtCol3 ? layout.Col3 : layout.RowHeight) =
                c.Millimetres;
            // The room is 10 m each way, so the paper cannot be what refuses the value.
            EXPECT_EQ(layout.Refusal({100000, 100000}), QString());
        }
    }
}

TEST_F(ReportLayouts, LugeonSummaryDialogKeepsARefusedLayoutOpenOnItsField)
{
    ScriptedPrompts prompts;
    const TLugeonSummaryRoom a5{1180, 1700 - 250 - 140};
    // The act presses OK itself and is refused. The false then makes OnDialog press Cancel,
    // without which the opener would not return.
    OnDialog<TLayoutWDSummaryReport>(false, [&prompts](TLayoutWDSummaryReport &dlg) {
        dlg.EdtCol1->setValue(100);
        dlg.EdtCol3->setValue(100);
        dlg.FrameOKCancel1->BtnOK->click();
        EXPECT_TRUE(dlg.isVisible()) << "the dialog took a layout the page cannot hold";
        // A failed ASSERT leaves only this lambda, so the dialog is still closed by Cancel.
        ASSERT_EQ(prompts.Messages.size(), 1u);
        EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("Width of column \"Test Interval\" [mm]")))
            << prompts.Messages[0].Text.toStdString();
    });
    EXPECT_FALSE(EditLugeonSummaryLayout(a5));
    EXPECT_EQ(WDCol1, 200);
    EXPECT_EQ(WDCol3, 300);
    // The refused OK must not have saved anything either.
    EXPECT_FALSE(QFile::exists(File));
}

// The layout the page draws on the paper in use is the one the dialog
// shows and takes: the factory layout restored on A5 portrait is taken,
// and a layout stored on A4 opens on A5 as the page draws it there.
TEST_F(ReportLayouts, LugeonSummaryDialogOffersOnlyWhatItTakesOnThePaperInUse)
{
    const TLugeonSummaryRoom a4{1800, 2570 - 250 - 140};
    const TLugeonSummaryRoom a5{1180, 1700 - 250 - 140};
    // A room a third narrower than A5, too narrow for three graphs.
    const TLugeonSummaryRoom narrow{750, 1000};
    struct Case {
        const char *name;
        TLugeonSummaryRoom room;
        int col1, col3, row;
        int fittedCol1, fittedCol3, fittedRow, fittedGraphs;
    };
    // On A5 the columns have 43 mm: 20 + 30 becomes 20 + 23, because the first is already at its
    // least width, and 100 + 100 becomes 21 + 21. The narrow room is 75 mm wide, so 20 + 30 leaves
    // 25 mm, enough for one graph; there the graphs give way and not the columns.
    const Case cases[] = {
        {"factory values on A4", a4, 20, 30, 45, 20, 30, 45, 3},
        {"factory values on A5", a5, 20, 30, 45, 20, 23, 45, 3},
        {"wide columns on A5", a5, 100, 100, 45, 21, 21, 45, 3},
        {"a row higher than A5 holds", a5, 20, 20, 250, 20, 20, 131, 3},
        {"three graphs too many", narrow, 20, 30, 45, 20, 30, 45, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLugeonSummaryLayout layout;
        layout.Col1 = c.col1;
        layout.Col3 = c.col3;
        layout.RowHeight = c.row;
        const TLugeonSummaryLayout fitted = layout.FittedTo(c.room);
        EXPECT_EQ(fitted.Col1, c.fittedCol1);
        EXPECT_EQ(fitted.Col3, c.fittedCol3);
        EXPECT_EQ(fitted.RowHeight, c.fittedRow);
        EXPECT_EQ(fitted.Graphs(), c.fittedGraphs);
        EXPECT_EQ(fitted.Refusal(c.room), QString()) << "the dialog would offer what it refuses";
        // The page draws the fitted layout as it draws the stored one.
        const TLugeonSummaryGeometry drawn =
            LugeonSummaryGeometry(c.col1 * 10, c.col3 * 10, c.row * 10, fitted.Graphs(), c.room);
        // The page works in 0.1 mm and the dialog in whole millimetres, so the two columns
        // together may differ by up to 1 mm. Two columns of 21 mm, for example, use 42 of the 43
        // mm available.
        EXPECT_LE(std::abs(drawn.Col1 - fitted.Col1 * 10) + std::abs(drawn.Col3 - fitted.Col3 * 10), 10);
    }

    // A5: the stored factory layout opens as the page draws it, and the
    // restored factory layout is taken; the fitting to the paper is not
    // stored.
    ScriptedPrompts prompts;
    OnDialog<TLayoutWDSummaryReport>(true, [](TLayoutWDSummaryReport &dlg) {
        EXPECT_EQ(dlg.EdtCol1->value(), 20);
        EXPECT_EQ(dlg.EdtCol3->value(), 23);
        // 60 + 23 mm is more than A5 allows, so OK can succeed only if the link really puts the
        // widths back.
        dlg.EdtCol1->setValue(60);
        emit dlg.Label6->linkActivated(QStringLiteral("restore"));
    });
    EXPECT_TRUE(EditLugeonSummaryLayout(a5));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompts.Messages.empty()) << prompts.Messages.front().Text.toStdString();
    EXPECT_EQ(WDCol1, 200);
    // 300 and not 230: the 23 mm shown came from the fitting, not from the user.
    EXPECT_EQ(WDCol3, 300);
    EXPECT_EQ(WDRowHeight, 450);
}
