// The analysis page's edit operations, played through scripted dialogs: each
// changes the analysis only on a confirmed, valid result or a valid "Apply",
// and the dialogs start from what the analysis holds.
#include <gtest/gtest.h>

#include "analysis/analysis_dialogs.h"
#include "analysis/analysis_settings.h"
#include "model/preferences.h"
#include "pumptest_fixture.h"
#include "scripted_analysis_dialogs.h"
#include "support/scripted_prompts.h"

namespace {

// Each test plays the user through a script: a lambda stored in Dialogs before the edit method is
// called, which gets the opened dialog, types into its fields, may press Apply, and returns true
// for OK or false for Cancel. The test then compares the analysis, its two data sets, the recorded
// messages and the redraw count with what should have been stored. The fixture sets up a Theis
// test with two piezometers holding the same five readings, the first being the active data set.
// The fit settings tests extend it, because they also change global values that have to be put
// back.
class AnalysisEditTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(100, 20, PumpingMethodIndex::Theis);
        First = AddPiezometer("O1", 10, Drawdowns());
        Second = AddPiezometer("O2", 20, Drawdowns());
        A->SetActiveList(First);
        // Counts redraws that go through the analysis's own event, as the derivative tests expect.
        // The time range and rule tests pass a separate callback to the edit method and count that
        // one locally.
        A->SetOnRedrawChart([this](TObject *) { ++ChartRedraws; });
    }

    // The times are spaced so that each range used below leaves a different number of rows: 10 to
    // 100 leaves 2 (20 and 50), before 30 leaves 3 (1, 5 and 20), and no limit leaves 5.
    static std::vector<std::pair<double, double>> Drawdowns()
    {
        return {{1, 0.1}, {5, 0.2}, {20, 0.3}, {50, 0.4}, {200, 0.5}};
    }

    // With no script set, a dialog still records what it was opened with and closes as if
    // cancelled, so tests of the starting values need no script.
    ScriptedAnalysisDialogs Dialogs;
    // Messages pile up until cleared, so loops that expect exactly one message clear the list at
    // the start of each round.
    ScriptedPrompts Prompts;
    TAnalysisDatalist *First = nullptr;
    TAnalysisDatalist *Second = nullptr;
    int ChartRedraws = 0;
};

// ---------------------------------------------------------------------------
// Time range

TEST(TimeRangeCheck, NamesTheBadInputAndTheEditAtFault)
{
    // Before reads the first edit, After the second, Between the third and fourth; the "x" in
    // unused edits shows that they are not looked at. For Between, both texts must be numbers
    // before either sign is checked: "-1" with "y" blames y in edit 4, not the negative start in
    // edit 3.
    const struct {
        TAnalysisTimeRange range;
        const char *e1, *e2, *e3, *e4;
        const char *message; // empty: valid
        // Number of the edit at fault, 1 to 4, or 0 when the input is valid.
        int bad;
    } cases[] = {
        {trAll, "x", "x", "x", "x", "", 0},
        {trBefore, "12.5", "x", "x", "x", "", 0},
        {trBefore, "abc", "", "", "", "Before: abc is not a valid number.", 1},
        {trBefore, "0", "", "", "", "Before: The value 0.00 must be greater than 0.", 1},
        {trBefore, "NAN", "", "", "", "Before: NAN is not a valid number.", 1},
        {trAfter, "", "-2.5", "", "", "After: The value -2.50 must be greater than 0.", 2},
        {trAfter, "", "", "", "", "After:  is not a valid number.", 2},
        {trBetween, "", "", "10", "100", "", 0},
        {trBetween, "", "", "x", "-1", "Between: x is not a valid number.", 3},
        {trBetween, "", "", "-1", "y", "Between \u2026 and: y is not a valid number.", 4},
        {trBetween, "", "", "0", "5", "Between: The value 0.00 must be greater than 0.", 3},
        {trBetween, "", "", "5", "-3", "Between \u2026 and: The value -3.00 must be greater than 0.", 4},
        {trBetween, "", "", "5", "5", "Between \u2026 and: The end time must be greater than the start time.", 4},
        {trBetween, "", "", "7", "5", "Between \u2026 and: The end time must be greater than the start time.", 4},
    };
    for (const auto &c : cases) {
        TTimeRangeEdit edit;
        edit.Range = c.range;
        edit.Edit1 = QString::fromLatin1(c.e1);
        edit.Edit2 = QString::fromLatin1(c.e2);
        edit.Edit3 = QString::fromLatin1(c.e3);
        edit.Edit4 = QString::fromLatin1(c.e4);
        // Starts at a value the check does not return, so a valid case passes only if the check
        // really writes 0.
        int bad = -1;
        // The expected messages contain an ellipsis, which takes several bytes in UTF-8; reading
        // them as Latin-1 would split it into separate characters.
        EXPECT_EQ(CheckTimeRangeEdit(edit, &bad), QString::fromUtf8(c.message)) << c.e1 << c.e2 << c.e3 << c.e4;
        EXPECT_EQ(bad, c.bad) << c.message;
    }
}

// A range that holds none of the data's times leaves nothing to show or to
// fit: refused, naming where the data lie. The boundaries belong to the
// range, as the data sets read it.
TEST(TimeRangeCheck, ARangeWithoutDataIsRefused)
{
    const std::vector<double> times{1, 10, 100, 720};
    // The cases sit right at the edges: After 720 still catches the last reading, 721 does not;
    // Before 1 catches the first, 0.5 does not. Between 200 and 700 overlaps the data's span but
    // falls in the gap between 100 and 720, so it is refused as well.
    const struct {
        TAnalysisTimeRange range;
        const char *start, *end;
        int bad; // 0: taken
    } cases[] = {
        {trAfter, "5000", "", 2},   {trAfter, "720", "", 0},    {trAfter, "721", "", 2},
        {trBefore, "0.5", "", 1},   {trBefore, "1", "", 0},     {trBetween, "200", "700", 3},
        {trBetween, "100", "200", 0}, {trBetween, "800", "900", 3}, {trAll, "", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        TTimeRangeEdit edit;
        // The caption is the only field filled here that names a unit, and the refusal message is
        // expected to give its limits in min.
        edit.GroupCaption = QStringLiteral("Time Limit - Data to Include [min]");
        edit.Range = c.range;
        edit.DataTimes = times;
        // The start goes into all three edits because each kind of range reads its own; the end
        // matters for Between only.
        edit.Edit1 = edit.Edit2 = edit.Edit3 = QString::fromLatin1(c.start);
        edit.Edit4 = QString::fromLatin1(c.end);
        int bad = -1;
        const QString message = CheckTimeRangeEdit(edit, &bad);
        EXPECT_EQ(bad, c.bad) << message.toStdString();
        if (c.bad) {
            // The text is the same whichever edit is at fault; its limits are the smallest and
            // largest of the data's times, not the values typed.
            EXPECT_EQ(message, QStringLiteral("No data remain in this time range: the data lie between 1 min and 720 min."));
        }
    }
    // Without the data's times nothing is checked beyond the edits.
    TTimeRangeEdit edit;
    edit.Range = trAfter;
    edit.Edit2 = QStringLiteral("5000");
    // The pointer for the edit at fault can be left out when only the message matters.
    EXPECT_TRUE(CheckTimeRangeEdit(edit).isEmpty());
}

// The analysis keeps one start and one end; the kind of range decides which edits show them, and
// the others stay blank.
TEST_F(AnalysisEditTest, TimeRangeDialogShowsTheRangeInItsEdits)
{
    A->SetTimeRange(trBetween);
    A->SetTimeStart(2.5);
    A->SetTimeEnd(60);
    EXPECT_FALSE(A->DlgTimeRangeExecute(QStringLiteral("min"), {}));
    // An assertion rather than an expectation, since the lines below dereference the record and
    // would be undefined if no dialog had opened.
    ASSERT_TRUE(Dialogs.TimeRangeOpened);
    EXPECT_EQ(Dialogs.TimeRangeOpened->GroupCaption, "Time Limit - Data to Include [min]");
    EXPECT_EQ(Dialogs.TimeRangeOpened->Range, trBetween);
    EXPECT_EQ(Dialogs.TimeRangeOpened->Edit1, "");
    EXPECT_EQ(Dialogs.TimeRangeOpened->Edit2, "");
    EXPECT_EQ(Dialogs.TimeRangeOpened->Edit3, "2.5");
    EXPECT_EQ(Dialogs.TimeRangeOpened->Edit4, "60");

    // Only the kind changes. The start of 2.5 is kept, so it moves from the third edit to the
    // second.
    A->SetTimeRange(trAfter);
    A->DlgTimeRangeExecute(QStringLiteral("min"), {});
    EXPECT_EQ(Dialogs.TimeRangeOpened->Edit2, "2.5");
    EXPECT_EQ(Dialogs.TimeRangeOpened->Edit3, "");
}

TEST_F(AnalysisEditTest, AppliedTimeRangeStaysAfterCancelAndLimitsTheData)
{
    int redraws = 0;
    // Apply commits 10 to 100 while the dialog is still open. What is typed afterwards was never
    // applied, so Cancel drops it.
    Dialogs.TimeRangeScript = [](TTimeRangeEdit &dlg) {
        dlg.Range = trBetween;
        dlg.Edit3 = QStringLiteral("10");
        dlg.Edit4 = QStringLiteral("100");
        dlg.Apply();
        dlg.Range = trBefore; // changed again, then cancelled
        dlg.Edit1 = QStringLiteral("3");
        return false;
    };
    // The result tells only how the dialog was closed: it is false here although Apply has already
    // changed the analysis.
    EXPECT_FALSE(A->DlgTimeRangeExecute(QStringLiteral("min"), [&](TObject *) { ++redraws; }));
    EXPECT_EQ(A->TimeRange(), trBetween);
    EXPECT_EQ(A->TimeStart(), 10);
    EXPECT_EQ(A->TimeEnd(), 100);
    EXPECT_EQ(redraws, 1);
    // Only the rows at 20 and 50 minutes lie in the range, in every data set.
    EXPECT_EQ(First->Mtx().rows(), 2);
    EXPECT_EQ(Second->Mtx().rows(), 2);

    // OK applies once more on closing.
    Dialogs.TimeRangeScript = [](TTimeRangeEdit &dlg) {
        // Only the kind is changed before OK, so the second redraw comes from closing the dialog.
        dlg.Range = trAll;
        return true;
    };
    EXPECT_TRUE(A->DlgTimeRangeExecute(QStringLiteral("min"), [&](TObject *) { ++redraws; }));
    EXPECT_EQ(A->TimeRange(), trAll);
    EXPECT_EQ(redraws, 2);
    // All five rows come back, which shows that a range hides readings without removing them from
    // the series.
    EXPECT_EQ(First->Mtx().rows(), 5);
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(AnalysisEditTest, InvalidTimesAreRefusedOnApplyAndOnOk)
{
    int redraws = 0;
    // The first round presses Apply and then cancels, the second goes straight to OK; both must
    // pass the same check.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Prompts.Messages.clear();
        A->SetTimeRange(trBefore);
        // A Before range takes its limit from the start time, not the end time; the 3 rows
        // expected below depend on this.
        A->SetTimeStart(30);
        // Brings the data sets in line with the range just set, so that the row count below has a
        // known starting point of 3.
        A->UpdateDataForTimeLimits();
        Dialogs.TimeRangeScript = [ok](TTimeRangeEdit &dlg) {
            dlg.Range = trBetween;
            dlg.Edit3 = QStringLiteral("100");
            dlg.Edit4 = QStringLiteral("10");
            if (!ok)
                dlg.Apply();
            return ok;
        };
        // A refused OK returns false just like Cancel, so a caller cannot tell the two apart by
        // the result.
        EXPECT_FALSE(A->DlgTimeRangeExecute(QStringLiteral("min"), [&](TObject *) { ++redraws; }));
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_EQ(Prompts.Messages[0].Text,
                  QString::fromUtf8("Between \u2026 and: The end time must be greater than the start time."));
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(A->TimeRange(), trBefore);
        EXPECT_EQ(A->TimeStart(), 30);
        EXPECT_EQ(First->Mtx().rows(), 3);
        // The counter is declared outside the loop, so it has to stay at 0 through both rounds.
        EXPECT_EQ(redraws, 0);
    }
}

// ---------------------------------------------------------------------------
// Comment

TEST_F(AnalysisEditTest, CommentAndFontChangeOnlyOnOk)
{
    A->SetComment(QStringLiteral("old"));
    A->CommentFont().SetFontName(QStringLiteral("Liberation Serif"));
    A->CommentFont().SetSize(10);
    A->CommentFont().SetColor(0x0000FF);
    // Both passes make the same changes and differ only in the script's return value, so any
    // difference in outcome is due to OK or Cancel.
    auto edit = [](TCommentEdit &dlg) {
        dlg.Text = QStringLiteral("new text");
        dlg.Font.SetFontName(QStringLiteral("Liberation Sans"));
        dlg.Font.SetSize(14);
        dlg.Font.SetBold(true);
        dlg.Font.SetColor(0x008000);
    };

    Dialogs.CommentScript = [&](TCommentEdit &dlg) {
        edit(dlg);
        return false;
    };
    EXPECT_FALSE(A->EditComment());
    // The record holds the dialog as it opened, before the script ran; it therefore still shows
    // the old text and font although the script replaced them.
    ASSERT_TRUE(Dialogs.CommentOpened);
    EXPECT_EQ(Dialogs.CommentOpened->Text, "old");
    EXPECT_EQ(Dialogs.CommentOpened->Font.FontName(), "Liberation Serif");
    EXPECT_EQ(Dialogs.CommentOpened->Font.Size(), 10);
    EXPECT_EQ(Dialogs.CommentOpened->Font.Color(), 0x0000FF);
    EXPECT_EQ(A->Comment(), "old");
    EXPECT_EQ(A->CommentFont().FontName(), "Liberation Serif");
    EXPECT_EQ(A->CommentFont().Size(), 10);
    EXPECT_EQ(A->CommentFont().Color(), 0x0000FF);

    // The cancelled pass left the analysis as it was, so this one starts from the old values
    // again.
    Dialogs.CommentScript = [&](TCommentEdit &dlg) {
        edit(dlg);
        return true;
    };
    EXPECT_TRUE(A->EditComment());
    EXPECT_EQ(A->Comment(), "new text");
    EXPECT_EQ(A->CommentFont().FontName(), "Liberation Sans");
    EXPECT_EQ(A->CommentFont().Size(), 14);
    EXPECT_TRUE(A->CommentFont().Bold());
    EXPECT_EQ(A->CommentFont().Color(), 0x008000);
}

// ---------------------------------------------------------------------------
// Derivative

TEST_F(AnalysisEditTest, DerivativeDialogWithCommonSettingsShowsThemAndADisabledList)
{
    A->SetSameDeriv(true);
    A->DerivSetting()->SetMethod(dmBourdet);
    A->DerivSetting()->SetLSpacing(0.2);
    // Gives the second data set a method different from the common one, to show that the common
    // fields and the list entries are filled from separate settings.
    Second->DerivSetting().SetMethod(dmRegressive);
    EXPECT_FALSE(A->EditDerivative());
    ASSERT_TRUE(Dialogs.DerivativeOpened);
    const TDerivativeEdit &dlg = *Dialogs.DerivativeOpened;
    EXPECT_TRUE(dlg.AllSame);
    EXPECT_FALSE(dlg.ListEnabled);
    EXPECT_EQ(dlg.Method, dmBourdet);
    EXPECT_EQ(dlg.LSpacing, "0.2");
    EXPECT_TRUE(dlg.LSpacingEnabled);
    ASSERT_EQ(dlg.Entries.size(), 2u);
    EXPECT_EQ(dlg.Entries[0].Name, "O1");
    EXPECT_EQ(dlg.Entries[1].Name, "O2");
    EXPECT_EQ(dlg.Entries[1].Setting.Method(), dmRegressive);
    // With common settings no entry is selected, so the method and spacing shown belong to the
    // analysis and not to a data set.
    EXPECT_EQ(dlg.Selected, -1);
}

// The script writes a field and then calls the matching handler, as a control's event would;
// setting the field alone would not update the rest of the dialog.
TEST_F(AnalysisEditTest, PerDataSetDerivativeChangesOnlyTheEditedDataSet)
{
    A->SetSameDeriv(true);
    First->DerivSetting().SetMethod(dmBourdet);
    First->DerivSetting().SetLSpacing(0.1);
    Dialogs.DerivativeScript = [](TDerivativeEdit &dlg) {
        dlg.AllSame = false;
        dlg.SameClick();
        // The list opens on the first data set.
        EXPECT_TRUE(dlg.ListEnabled);
        EXPECT_EQ(dlg.Selected, 0);
        EXPECT_EQ(dlg.Method, dmBourdet);
        EXPECT_EQ(dlg.LSpacing, "0.1");
        // Selecting the other entry reloads the method and spacing fields from it. Its standard
        // method has no use for a spacing, so that field is disabled until the method changes.
        dlg.Selected = 1;
        dlg.ListClick();
        EXPECT_EQ(dlg.Method, dmStandard);
        EXPECT_FALSE(dlg.LSpacingEnabled);
        dlg.Method = dmRegressive;
        dlg.MethodChange();
        EXPECT_TRUE(dlg.LSpacingEnabled);
        dlg.LSpacing = QStringLiteral("0.3");
        dlg.SpacingChange();
        dlg.LSpacing = QStringLiteral("0.3x"); // not a number: the 0.3 stays
        dlg.SpacingChange();
        return true;
    };
    EXPECT_TRUE(A->EditDerivative());
    EXPECT_FALSE(A->SameDeriv());
    // The first data set was selected when the list opened, yet keeps its values, because the
    // edits came after the selection had moved on.
    EXPECT_EQ(First->DerivSetting().Method(), dmBourdet);
    EXPECT_EQ(First->DerivSetting().LSpacing(), 0.1);
    EXPECT_EQ(Second->DerivSetting().Method(), dmRegressive);
    EXPECT_EQ(Second->DerivSetting().LSpacing(), 0.3);
    EXPECT_EQ(ChartRedraws, 1);
}

TEST_F(AnalysisEditTest, CommonDerivativeAppliedKeepsTheSpacingOfAnInvalidText)
{
    A->SetSameDeriv(false);
    A->DerivSetting()->SetLSpacing(0.25);
    Dialogs.DerivativeScript = [](TDerivativeEdit &dlg) {
        dlg.AllSame = true;
        dlg.SameClick();
        EXPECT_FALSE(dlg.ListEnabled);
        dlg.Method = dmRegressive;
        dlg.MethodChange();
        // No change handler is called for this text, so Apply itself has to cope with it and fall
        // back on the 0.25 stored before.
        dlg.LSpacing = QStringLiteral("wide");
        dlg.Apply();
        return false; // Cancel after Apply keeps what was applied
    };
    EXPECT_FALSE(A->EditDerivative());
    EXPECT_TRUE(A->SameDeriv());
    EXPECT_EQ(A->DerivSetting()->Method(), dmRegressive);
    EXPECT_EQ(A->DerivSetting()->LSpacing(), 0.25);
    // The common setting was applied, but the data set's own setting is not overwritten by it.
    EXPECT_EQ(First->DerivSetting().Method(), dmStandard);
    // The one redraw comes from Apply; cancelling afterwards adds none.
    EXPECT_EQ(ChartRedraws, 1);
}

// ---------------------------------------------------------------------------
// Fit settings

class FitSettingsEditTest : public AnalysisEditTest {
protected:
    // The iteration limit and the tolerance are globals, not part of the analysis. They are saved
    // first and then set to known values, which the tests below expect as the dialog's starting
    // texts.
    void SetUp() override
    {
        AnalysisEditTest::SetUp();
        SavedIterations = MaxIterations;
        SavedTolerance = FitTolerance;
        MaxIterations = 500;
        FitTolerance = 1e-8;
    }
    // Runs even when a test stops at a failed assertion, so changed globals do not reach later
    // tests.
    void TearDown() override
    {
        MaxIterations = SavedIterations;
        FitTolerance = SavedTolerance;
    }
    int SavedIterations = 0;
    double SavedTolerance = 0;
};

TEST_F(FitSettingsEditTest, WithoutActiveDataSetNothingOpens)
{
    A->SetActiveList(nullptr);
    // The script would confirm the dialog, so a false result can come only from the missing active
    // data set.
    Dialogs.FitSettingsScript = [](TFitSettingsEdit &) { return true; };
    EXPECT_FALSE(A->EditFitSettings());
    EXPECT_EQ(Dialogs.FitSettingsOpenings, 0);
}

TEST_F(FitSettingsEditTest, RowsOfTheVisibleParametersWithTheMethodsRangeInTheTestsUnits)
{
    const TMethodParam *T = First->Param(0);
    const TMethodParam *prototype = A->Method()->Param(0);
    Dialogs.FitSettingsScript = [&](TFitSettingsEdit &dlg) {
        EXPECT_EQ(dlg.NumIterations, "500");
        EXPECT_EQ(dlg.Tolerance, "1.0E-8");
        // Counts the visible parameters by adding up booleans; hidden ones must not get a row.
        int visible = 0;
        for (int i = 0; i < First->ParamCount(); ++i)
            visible += First->Param(i)->Visible();
        EXPECT_EQ(static_cast<int>(dlg.Rows.size()), visible);
        const TFitSettingsRow &row = dlg.Rows.at(0);
        // Compares addresses: the row refers to the data set's own parameter, not to a copy or to
        // the method's prototype.
        EXPECT_EQ(row.Param, T);
        // Transmissivity: the catalogue's range in m²/s, shown in m²/d.
        EXPECT_EQ(row.Master->ValueUnit(), Units::m2_d);
        EXPECT_NEAR(row.Master->MaxValue(), prototype->MaxValue() * 86400, prototype->MaxValue() * 86400 * 1e-12);
        // The editable bounds start from the data set's parameter, while the row's master carries
        // the range of the method.
        EXPECT_EQ(row.MinValue, T->MinValue());
        EXPECT_EQ(row.MaxValue, T->MaxValue());
        return false;
    };
    EXPECT_FALSE(A->EditFitSettings());
    // The checks above sit inside the script and would pass unnoticed if it never ran; this count
    // proves that it did.
    EXPECT_EQ(Dialogs.FitSettingsOpenings, 1);
}

TEST_F(FitSettingsEditTest, OkStoresTheSettingsAndBoundsOnlyWhenEveryFieldIsValid)
{
    const double oldMin = First->Param(0)->MinValue();
    // The valid case has to stay last: it changes the globals and the bounds, while the failing
    // cases compare with 500, 1e-8 and the old minimum. The text "1e9" is refused although it
    // denotes a whole number.
    const struct {
        const char *iterations, *tolerance;
        bool ok;
        const char *message;
    } cases[] = {
        {"many", "1E-6", false, "Maximum number of iterations: \"many\" is not a whole number greater than 0."},
        {"0", "1E-6", false, "Maximum number of iterations: \"0\" is not a whole number greater than 0."},
        {"1e9", "1E-6", false, "Maximum number of iterations: \"1e9\" is not a whole number greater than 0."},
        {"2000", "tight", false, "Error tolerance: \"tight\" is not a number greater than 0."},
        {"2000", "0", false, "Error tolerance: \"0\" is not a number greater than 0."},
        {"2000", "1E-6", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iterations + std::string(" ") + c.tolerance);
        Prompts.Messages.clear();
        Dialogs.FitSettingsScript = [&](TFitSettingsEdit &dlg) {
            dlg.NumIterations = QString::fromLatin1(c.iterations);
            dlg.Tolerance = QString::fromLatin1(c.tolerance);
            // Valid bounds are typed in every round, so the failing rounds show that one bad field
            // also holds back the good ones.
            dlg.Rows.at(0).MinValue = 0.5;
            // Infinity is accepted as an upper bound and must be stored unchanged.
            dlg.Rows.at(0).MaxValue = std::numeric_limits<double>::infinity();
            return true;
        };
        EXPECT_EQ(A->EditFitSettings(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(Prompts.Messages.empty());
            EXPECT_EQ(MaxIterations, 2000);
            EXPECT_EQ(FitTolerance, 1e-6);
            EXPECT_EQ(First->Param(0)->MinValue(), 0.5);
            EXPECT_TRUE(std::isinf(First->Param(0)->MaxValue()));
        } else {
            ASSERT_EQ(Prompts.Messages.size(), 1u);
            EXPECT_EQ(Prompts.Messages[0].Text, c.message);
            EXPECT_EQ(MaxIterations, 500);
            EXPECT_EQ(FitTolerance, 1e-8);
            EXPECT_EQ(First->Param(0)->MinValue(), oldMin);
        }
    }
}

// ---------------------------------------------------------------------------
// Exclusion rules

TEST_F(AnalysisEditTest, RulesOfTheActiveDataSetRedrawThroughTheAnalysis)
{
    int redraws = 0;
    // Without an active data set there is nothing to edit; the call returns false and, as the
    // final count of 1 shows, does not redraw.
    A->SetActiveList(nullptr);
    EXPECT_FALSE(A->EditRules([&](TObject *) { ++redraws; }));
    ASSERT_TRUE(A->OnExcludeRange());

    A->SetActiveList(Second);
    Dialogs.ExcludeScript = [](TExcludeDataEdit &dlg) {
        dlg.Rules.emplace_back(1, 6);
        return true;
    };
    EXPECT_TRUE(A->EditRules([&](TObject *) { ++redraws; }));
    EXPECT_EQ(Dialogs.ExcludeOpened.GroupCaption, "Time Range - O2");
    EXPECT_EQ(Dialogs.ExcludeOpened.TimeString, "min");
    EXPECT_EQ(Second->Rules().Count(), 1);
    // The rule belongs to the active data set alone, though both data sets hold the same readings.
    EXPECT_EQ(First->Rules().Count(), 0);
    EXPECT_EQ(redraws, 1);
}

} // namespace
