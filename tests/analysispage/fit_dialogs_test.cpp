// The fit windows: the bound sliders of the fit-settings dialog (scale,
// texts, what OK writes back), the fit-failed dialog's texts, links and
// settings, and the progress window's cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>

#include "analysis/opt_control.h"
#include "analysispage/dlg_fit_settings.h"
#include "analysispage/fit_dialogs.h"
#include "analysispage/fit_settings_logic.h"
#include "analysispage/param_frame_logic.h"
#include "controls/typed_number_check.h"
#include "analysispage/range_slider.h"
#include "analysis/pumptest_fixture.h"
#include "model/preferences.h"
#include "support/scripted_prompts.h"

namespace {

// An infinite bound stands for "no bound": minus infinity below, plus infinity above.
constexpr double Inf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Bound sliders

TEST(BoundScale, PositionsAndValuesOnALogScale)
{
    // Positions 1 to 31 span the range in 30 equal steps; 0 and 32 lie outside it and mean
    // unbounded. Here 6 decades over 30 steps give 0.2 decades a step, so position 16 is 15 steps
    // or 3 decades above 1e-7, which is 1e-4.
    const TBoundScale scale(1e-7, 1e-1);
    EXPECT_FALSE(scale.Linear());
    const struct {
        int Pos;
        double Value;
    } cases[] = {{0, -Inf}, {1, 1e-7}, {6, 1e-6}, {16, 1e-4}, {26, 1e-2}, {31, 1e-1}, {32, Inf}};
    for (const auto &c : cases) {
        const double v = scale.PosToValue(c.Pos);
        // The ends are compared exactly, because the difference of two equal infinities is NaN and
        // a tolerance cannot judge it. The way back from value to position is checked for the
        // finite positions only.
        if (std::isinf(c.Value)) {
            EXPECT_EQ(v, c.Value) << c.Pos;
        } else {
            EXPECT_NEAR(v, c.Value, 1e-12 * c.Value) << c.Pos;
            EXPECT_EQ(scale.ValueToPos(v), c.Pos) << c.Pos;
        }
    }
    EXPECT_EQ(scale.TrackLabel(1, 16), "Min: 1E-7   Max: 1E-4");
    EXPECT_EQ(scale.TrackLabel(0, 32), "Min: unbounded   Max: unbounded");
    EXPECT_EQ(TBoundScale::TickText(0), QString::fromUtf8("-∞"));
    EXPECT_EQ(TBoundScale::TickText(32), QString::fromUtf8("∞"));
    EXPECT_EQ(TBoundScale::TickText(16), "");
}

TEST(BoundScale, BoundsBecomeThumbsWithinTheScale)
{
    // For a value v the step is (log10 v + 7) / 0.2, rounded, plus 1 for the first position. With
    // -6.85 that is 0.75, rounded to 1, so position 2; with -4.05 it is 14.75, rounded to 15, so
    // position 16.
    const TBoundScale scale(1e-7, 1e-1);
    // Steps of 0.2 decades: the nearest position.
    EXPECT_EQ(scale.ValueToPos(std::pow(10.0, -6.85)), 2);
    EXPECT_EQ(scale.ValueToPos(std::pow(10.0, -4.05)), 16);
    // Halves go to the even step (exact on a linear scale of steps of 1).
    const TBoundScale steps(0, 30);
    // Rounding halves upwards would give 2, 3 and 4 here. To the even step, 0.5 becomes 0, 1.5
    // becomes 2 and 2.5 becomes 2, and the offset of 1 makes that 1, 3 and 3.
    EXPECT_EQ(steps.ValueToPos(0.5), 1);
    EXPECT_EQ(steps.ValueToPos(1.5), 3);
    EXPECT_EQ(steps.ValueToPos(2.5), 3);
    // Finite bounds outside the master's range stay on positions 1 and 31;
    // infinite ones are the unbounded ends.
    const struct {
        double Value;
        // Tells which end the bound belongs to. It decides the cases the value alone cannot: NaN
        // as an upper bound becomes 32, and plus infinity as a lower bound becomes 0, not the
        // right end. Zero and negative values have no logarithm, yet as lower bounds they must
        // land on 1.
        bool Upper;
        int Pos;
    } cases[] = {{1e-20, false, 1}, {0, false, 1}, {-5, false, 1}, {1e5, true, 31},
                 {-Inf, false, 0},  {Inf, true, 32}, {Inf, false, 0}, {std::nan(""), true, 32}};
    for (const auto &c : cases)
        EXPECT_EQ(scale.BoundToPos(c.Value, c.Upper), c.Pos) << c.Value;
}

TEST(BoundScale, ARangeWithValuesNotAboveZeroIsLinear)
{
    // A minimum of exactly 0 already rules out the log scale, so both a range across zero and one
    // starting at zero are tried.
    for (const auto &[min, max] : {std::pair{-3.0, 3.0}, std::pair{0.0, 30.0}}) {
        const TBoundScale scale(min, max);
        EXPECT_TRUE(scale.Linear());
        EXPECT_EQ(scale.PosToValue(1), min);
        // Position 16 is 15 of 30 steps, the arithmetic middle: 0 for the first range and 15 for
        // the second.
        EXPECT_DOUBLE_EQ(scale.PosToValue(16), (min + max) / 2);
        EXPECT_EQ(scale.PosToValue(31), max);
        EXPECT_EQ(scale.ValueToPos((min + max) / 2), 16);
        EXPECT_TRUE(std::isfinite(scale.PosToValue(2)));
    }
    // A range of no width still gives positions in the scale.
    const TBoundScale flat(5, 5);
    EXPECT_EQ(flat.ValueToPos(5), 1);
    EXPECT_EQ(flat.ValueToPos(7), 31);
}

TEST(BoundScale, DialogHeight)
{
    EXPECT_EQ(FitSettingsDialogHeight(3), 455);
    // A fourth row adds 95 to the height; nine rows get no more than four.
    EXPECT_EQ(FitSettingsDialogHeight(4), 550);
    EXPECT_EQ(FitSettingsDialogHeight(9), 550);
}

// Sets up one row whose parameter and master range use different units, so that a forgotten
// conversion shows up as a factor of 86400. The row only points to the fixture's parameter but
// owns its master.
class FitSettingsDialogTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        // A master range in m²/s and a parameter in m²/d.
        Row.Param = &Param;
        Param.SetValueUnit(Units::m2_d);
        Param.SetMinValue(1e-7 * 86400);
        Param.SetMaxValue(Inf);
        Row.Master = std::make_unique<TMethodParam>();
        Row.Master->SetValueUnit(Units::m2_s);
        Row.Master->SetMinValue(1e-7);
        Row.Master->SetMaxValue(1e-1);
        // The row carries its own copies of the bounds, and these are what the slider results are
        // written to.
        Row.MinValue = Param.MinValue();
        Row.MaxValue = Param.MaxValue();
    }
    TMethodParam Param;
    TFitSettingsRow Row;
};

TEST_F(FitSettingsDialogTest, OnlyMovedThumbsAreWrittenInTheParametersUnit)
{
    // The stored minimum 8.64e-3 m²/d is 1e-7 m²/s: position 1.
    ApplySliderBounds(Row, 1, 32, 1, 32);
    // The comparison is exact on purpose: a thumb that has not moved must leave the stored bound
    // alone, not send it through the logarithm and the unit conversion, which could change its
    // last digits.
    EXPECT_EQ(Row.MinValue, Param.MinValue());
    EXPECT_EQ(Row.MaxValue, Inf);
    ApplySliderBounds(Row, 1, 32, 16, 32);
    // Position 16 is 1e-4 m²/s on the master's scale, hence 8.64 m²/d in the parameter's unit.
    EXPECT_NEAR(Row.MinValue, 1e-4 * 86400, 1e-9);
    EXPECT_EQ(Row.MaxValue, Inf);
    // The first pair holds the positions at the start, the second those at the end. A move is
    // judged by comparing the pairs, not by looking at the row, whose minimum is already 8.64 from
    // the call before. Position 31 is the finite maximum, 0.1 m²/s or 8640 m²/d.
    ApplySliderBounds(Row, 1, 32, 0, 31);
    EXPECT_EQ(Row.MinValue, -Inf);
    EXPECT_NEAR(Row.MaxValue, 1e-1 * 86400, 1e-9);
}

TEST_F(FitSettingsDialogTest, TheDialogStartsFromTheBoundsAndRefusesBadSettings)
{
    ScriptedPrompts prompts;
    TFitSettingsEdit edit;
    // The row owns its master through a unique pointer and can only be moved. From here on the
    // fixture's row is spent and edit.Rows[0] is the one to use; its parameter pointer still leads
    // to the fixture.
    edit.Rows.push_back(std::move(Row));
    edit.NumIterations = "500";
    edit.Tolerance = "0";
    TFitSettingsDlg dialog;
    dialog.AddControls(edit.Rows[0]);
    ASSERT_EQ(dialog.Sliders.size(), 1u);
    EXPECT_EQ(dialog.Sliders[0]->Left(), 1);
    // The infinite maximum puts the right thumb on the unbounded end, beyond the master's finite
    // maximum at 31.
    EXPECT_EQ(dialog.Sliders[0]->Right(), 32);
    EXPECT_EQ(dialog.Sliders[0]->TrackLabel(1, 32), "Min: 1E-7   Max: unbounded");

    // A tolerance of 0, an iteration count of 0 or a word keeps the dialog
    // open with a message naming the field and the text.
    dialog.show();
    struct Case {
        const char *Iterations, *Tolerance, *Field, *Text;
    };
    // Each case spoils one field and leaves the other valid, so the message can only be about the
    // spoilt one. Note that 2.5 and 1e9 are numbers but are refused as iteration counts.
    for (const Case &c : {Case{"500", "0", "Error tolerance", "0"}, Case{"0", "1e-8", "Maximum number of iterations", "0"},
                          Case{"", "1e-8", "Maximum number of iterations", ""},
                          Case{"abc", "1e-8", "Maximum number of iterations", "abc"},
                          Case{"2.5", "1e-8", "Maximum number of iterations", "2.5"},
                          Case{"1e9", "1e-8", "Maximum number of iterations", "1e9"},
                          Case{"500", "abc", "Error tolerance", "abc"}}) {
        // Emptied for each case, so that the count of one below belongs to this attempt alone.
        prompts.Messages.clear();
        dialog.LblEditNumIterations->setText(c.Iterations);
        dialog.LblEditTolerance->setText(c.Tolerance);
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << c.Iterations << " " << c.Tolerance;
        ASSERT_EQ(prompts.Messages.size(), 1u) << c.Iterations << " " << c.Tolerance;
        const QString &said = prompts.Messages[0].Text;
        EXPECT_TRUE(said.contains(c.Field) && said.contains(c.Text)) << said.toStdString();
    }
    dialog.LblEditNumIterations->setText("200");
    dialog.LblEditTolerance->setText("1e-6");
    dialog.Sliders[0]->SetPositions(16, 32);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Closing with OK does not by itself change the edit data in this test; this call carries the
    // slider positions over to the rows.
    dialog.ControlsToParams(edit);
    EXPECT_NEAR(edit.Rows[0].MinValue, 1e-4 * 86400, 1e-9);
    EXPECT_EQ(edit.Rows[0].MaxValue, Inf);
}

TEST(RangeSlider, ThumbsStayInOrderAndInRange)
{
    TRangeSlider slider;
    slider.SetMaximum(32);
    // Both values are out of range and in the wrong order: 40 is cut to 32, -3 to 0, and the
    // smaller one becomes the left thumb.
    slider.SetPositions(40, -3);
    EXPECT_EQ(slider.Left(), 0);
    EXPECT_EQ(slider.Right(), 32);
    slider.SetPositions(20, 10);
    EXPECT_EQ(slider.Left(), 10);
    EXPECT_EQ(slider.Right(), 20);
    // The mouse drags the nearer thumb and cannot pass the other one.
    slider.resize(340, slider.sizeHint().height());
    slider.show();
    const int y = slider.height() / 2;
    // The thumbs stand at 10 and 20 of 32, so a press at x = 30 of 340 is left of both and takes
    // the left one. The drag runs far past the right thumb.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(30, y));
    QTest::mouseMove(&slider, QPoint(330, y));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(330, y));
    EXPECT_LE(slider.Left(), slider.Right());
    EXPECT_EQ(slider.Right(), 20);
    // The left thumb stops on the right one: equal positions are allowed, crossing is not.
    EXPECT_EQ(slider.Left(), 20);
}

// ---------------------------------------------------------------------------
// Fit-failed dialog

class NoFitDialogTest : public PumptestFixture {
protected:
    // The dialog logic writes to global preferences, so they are reset before and after each test;
    // otherwise a changed iteration limit would leak into the next one.
    void SetUp() override
    {
        InitPreferences();
        MakeTest(100, 10, PumpingMethodIndex::Theis);
        AL = AddPiezometer("H30", 30, {{1, 0.1}, {10, 0.3}});
    }
    void TearDown() override { InitPreferences(); }
    TAnalysisDatalist *AL = nullptr;
    ScriptedPrompts Prompts;
};

TEST_F(NoFitDialogTest, TextsOfTheDefaultSettings)
{
    TNoFitDialogLogic logic;
    logic.Prepare(AL);
    EXPECT_EQ(logic.IterationsText, "The current maximum number of iterations is 500.");
    EXPECT_EQ(logic.ToleranceText, "The current tolerance is 1E-8");
    EXPECT_TRUE(logic.HeaderText.contains("<B>H30</B>"));
    EXPECT_TRUE(logic.ShowDialog);
    // One start-value and one lock line per visible parameter.
    int visible = 0;
    for (int i = 0; i < AL->ParamCount(); ++i)
        visible += AL->Param(i)->Visible();
    // The expected number is counted from the parameters themselves, so hidden ones must not get a
    // line.
    EXPECT_EQ(logic.ParamLines, visible);
    EXPECT_EQ(logic.ParamsText.count("<A href=\"Change"), visible);
    // The wording matches unlocked parameters only, so this also shows that none starts out
    // locked.
    EXPECT_EQ(logic.LockedText.count(" is unlocked. <A href=\"Lock"), visible);
    EXPECT_TRUE(logic.ParamsText.contains("<A href=\"ChangeS\">Change value</A>"));
}

TEST_F(NoFitDialogTest, LinksLockParametersAndChangeStartValues)
{
    TNoFitDialogLogic logic;
    logic.Prepare(AL);
    TMethodParam &S = *AL->Param(1);
    // The links are built from the short name, while the parameter was fetched by index. This
    // makes sure both mean the same one before the links are used.
    ASSERT_EQ(S.ShortName(), "S");
    EXPECT_TRUE(logic.LockedAnchorClick("LockS"));
    EXPECT_TRUE(S.Locked());
    // The text is rebuilt by the click, and its link now offers the opposite action.
    EXPECT_TRUE(logic.LockedText.contains(S.Name() + " is locked. <A href=\"UnlockS\">Unlock it now</A>"));
    EXPECT_TRUE(logic.LockedAnchorClick("UnlockS"));
    EXPECT_FALSE(S.Locked());
    EXPECT_FALSE(logic.LockedAnchorClick("LockNoSuchParameter"));

    // A new start value; a text that is not a number keeps the old one and
    // is refused with a message naming the parameter and the text.
    Prompts.InputAnswers = {QString("2.5E-4"), QString("abc"), std::nullopt};
    EXPECT_TRUE(logic.ParamsAnchorClick("ChangeS"));
    EXPECT_DOUBLE_EQ(S.Value(), 2.5e-4);
    EXPECT_EQ(Prompts.InputPrompts.value(0), "New value");
    EXPECT_FALSE(logic.ParamsAnchorClick("ChangeS"));
    EXPECT_DOUBLE_EQ(S.Value(), 2.5e-4);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, S.Name() + ": \"abc\" is not a valid number.");
    // The cancelled input changes nothing and reports false, like a refused one.
    EXPECT_FALSE(logic.ParamsAnchorClick("ChangeS"));
    // Out of range: refused with the parameter's range, the start value
    // kept (not pulled onto the bound).
    for (const QString &outside : {QString("1E+30"), QString("-5")}) {
        SCOPED_TRACE(outside.toStdString());
        Prompts.Messages.clear();
        Prompts.InputAnswers = {outside};
        EXPECT_FALSE(logic.ParamsAnchorClick("ChangeS"));
        EXPECT_DOUBLE_EQ(S.Value(), 2.5e-4);
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(S.Name())) << Prompts.Messages[0].Text.toStdString();
        // The expected range is formatted by the same functions as the parameter's, so the check
        // does not depend on the units or digits shown.
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(RangeText(ParamRange(S)))) << Prompts.Messages[0].Text.toStdString();
    }
}

TEST_F(NoFitDialogTest, OkStoresOnlyValidSettings)
{
    TNoFitDialogLogic logic;
    logic.Prepare(AL);
    // Empty edits: nothing changes but the check box.
    logic.ShowDialog = false;
    // An empty result means the settings may be stored. An empty edit counts as "keep the current
    // value", not as a bad number.
    EXPECT_EQ(logic.CheckClose(), "");
    logic.Close();
    EXPECT_FALSE(ShowNoFitDialog);
    EXPECT_EQ(MaxIterations, 500);
    EXPECT_EQ(FitTolerance, 1e-8);
    for (const auto &[iterations, tolerance] :
         {std::pair{"0", ""}, std::pair{"-5", ""}, std::pair{"x", ""}, std::pair{"", "0"}, std::pair{"", "-1e-3"},
          std::pair{"", "abc"}}) {
        // Only one of the two edits is filled at a time, and nothing is stored in this loop
        // because Close is not called.
        logic.NumIterations = iterations;
        logic.Tolerance = tolerance;
        const QString said = logic.CheckClose();
        // The message names the field and the text.
        const QString field = *iterations ? "New number of iterations" : "New tolerance";
        EXPECT_TRUE(said.contains(field) && said.contains(*iterations ? iterations : tolerance))
            << iterations << "|" << tolerance << ": " << said.toStdString();
    }
    logic.NumIterations = "1000";
    logic.Tolerance = "1E-6";
    EXPECT_EQ(logic.CheckClose(), "");
    logic.Close();
    EXPECT_EQ(MaxIterations, 1000);
    EXPECT_EQ(FitTolerance, 1e-6);
}

TEST_F(NoFitDialogTest, TheDialogShowsTheLogicAndCancelStoresNothing)
{
    TDlgNoFit dialog;
    // Execute blocks in its own event loop, so the user's actions are queued beforehand and run
    // once the dialog is up.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.AdvPanelIterations->text().contains("500"));
        dialog.CBoxShowDialog->setChecked(false);
        dialog.LblEditNumIterations->setText("900");
        dialog.reject();
    });
    EXPECT_FALSE(dialog.Execute(AL));
    // Both the unchecked box and the typed 900 are dropped on reject.
    EXPECT_TRUE(ShowNoFitDialog);
    EXPECT_EQ(MaxIterations, 500);

    QTimer::singleShot(0, &dialog, [&] {
        dialog.LblEditNumIterations->setText("900");
        dialog.Buttons->buttons().first()->click();
    });
    EXPECT_TRUE(dialog.Execute(AL));
    EXPECT_EQ(MaxIterations, 900);
}

// ---------------------------------------------------------------------------
// Progress window

TEST(FitProgress, CancelKeepsTheWindowUntilTheFitHasEnded)
{
    TOptControl control;
    TFormFitData form;
    form.OptControl = &control;
    int cancels = 0;
    // Only counts. The cancel flag checked at the end must therefore have been set by the window
    // itself.
    form.OnCancel = [&] { ++cancels; };
    bool visibleAfterCancel = false;
    QTimer::singleShot(0, &form, [&] {
        {
            // The count is shared with the fit's thread, so it is written under the control's
            // lock. The inner block releases the lock before the poll, which reads the same
            // control.
            std::lock_guard guard(control);
            control.IterationCount = 7;
        }
        form.TimerUpdateTimer();
        EXPECT_EQ(form.LblFit->text(), "Iteration 7");
        EXPECT_EQ(form.FitProgress->value(), 7);
        QTest::keyClick(&form, Qt::Key_Escape);
        // Escape has already requested the cancel and disabled the button, so this click must not
        // report a second one.
        form.BtnCancel->click();
        // Recorded here because the window is gone once Execute has returned.
        visibleAfterCancel = form.isVisible();
        EXPECT_EQ(form.LblFit->text(), QString::fromUtf8("Cancelling…"));
        EXPECT_FALSE(form.BtnCancel->isEnabled());
        // Further polls keep the cancelling text.
        form.TimerUpdateTimer();
        EXPECT_EQ(form.LblFit->text(), QString::fromUtf8("Cancelling…"));
        // Stands in for the end of the fit; this, not the cancel, is what lets Execute return.
        form.Finish();
    });
    form.Execute(500);
    EXPECT_TRUE(visibleAfterCancel);
    EXPECT_TRUE(control.Cancel);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(form.FitProgress->maximum(), 500);
}

} // namespace

// The progress window stands whole over the main window while the fit runs,
// also after the main window is made smaller or moved: it follows it.
TEST(FitProgressWindow, StaysOverTheMainWindowWhenItIsResizedOrMoved)
{
    QWidget main;
    main.setGeometry(100, 100, 1089, 739);
    main.show();
    TFormFitData progress(&main);
    QStringList outside;
    // Pending events are handled first, so that the progress window has had its chance to follow
    // before the two rectangles are compared. Misses are collected with their numbers and reported
    // together at the end.
    const auto check = [&](const char *when) {
        QApplication::processEvents();
        if (!main.geometry().contains(progress.geometry()))
            outside << QStringLiteral("%1: the window at %2, %3 (%4 x %5) in the main window at %6, %7 (%8 x %9)")
                           .arg(QLatin1String(when))
                           .arg(progress.x()).arg(progress.y()).arg(progress.width()).arg(progress.height())
                           .arg(main.x()).arg(main.y()).arg(main.width()).arg(main.height());
    };
    QTimer::singleShot(0, &progress, [&] {
        check("shown");
        // Shrinking the main window from 1089 x 739 can leave a window centred on the old size
        // sticking out, unless it is placed anew.
        main.resize(700, 500);
        check("after a resize to 700 x 500");
        main.move(40, 30);
        check("after a move");
        progress.Finish();
    });
    progress.Execute(10);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}
