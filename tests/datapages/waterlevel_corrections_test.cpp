/*
 * Tests for how the water level page and its dialogs change the corrections and filter of a
 * drawdown series. The fixture builds a project with six levels, attaches the page to it, and
 * scripts each dialog through prompt overrides, so an action or grid click runs to its end without
 * a window. The tests then compare the model, the grid columns and the Changed signal. The last
 * two tests run the correction and filter dialogs themselves and check that bad input is refused
 * before anything is stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "analysis/pumptest.h"
#include "app/startup.h"
#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/dlg_data_correction.h"
#include "datapages/dlg_filter.h"
#include "datapages/waterlevel_page.h"
#include "model/data_correction.h"
#include "model/data_filter.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Scripted answers for the correction and filter dialogs.
class DialogPrompts : public ScriptedPrompts {
public:
    // Left unset, the dialog counts as cancelled; a script may fill the edit and still return
    // false.
    std::function<bool(TDataCorrectionEdit &)> Correction;
    std::function<bool(TDataFilterEdit &)> Filter;
    int FilterShown = 0;
    bool EditDataCorrection(TDataCorrectionEdit &edit) override { return Correction ? Correction(edit) : false; }
    bool EditDataFilter(TDataFilterEdit &edit) override
    {
        ++FilterShown;
        return Filter ? Filter(edit) : false;
    }
};

// A pumping test in metres and minutes with levels at the pumping well.
class WaterlevelCorrections : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    // Declaration order matters here: Test and Levels refer into Project, and Grid into Page, so
    // each owner has to be constructed before its references. Settings and Prompts come first and
    // so outlive the project and the page.
    TempSettings Settings;
    DialogPrompts Prompts;
    TProject Project{true};
    TPumptest &Test = *Project.ActivePT();
    TTimeWaterlevel &Levels = *Test.WaterlevelList()->ItemAs<TTimeWaterlevel>(0);
    TWaterlevelPage Page;
    TDataGridModel &Grid = Page.GridWaterlevels->Grid();

    void SetUp() override
    {
        Test.SetUnit_L(Units::m);
        Test.SetUnit_T(Units::min);
        Project.Well(0)->SetName(QStringLiteral("PW1"));
        Levels.SetStaticWaterlevel(0);
        // Drawdown grows linearly with time to 4.2 m at 1450 min; the first level, at 1 min, is
        // 4.2 / 1450, about 0.003 m. The chart and filter tests rely on these values and on the
        // count of six.
        for (double t : {1.0, 2.0, 5.0, 10.0, 100.0, 1450.0})
            Levels.AddDatapoint(t, 4.2 * t / 1450);
        Page.SetProject(&Project);
        Page.SetupWaterlevelPage();
    }

    // The column whose header object is c, or -1.
    int ColumnOf(const TObject *c) const
    {
        // Row 0 holds the header objects. The search compares addresses only and never
        // dereferences c.
        for (int col = 1; col < Grid.ColCount(); ++col)
            if (Grid.Objects(col, 0) == c)
                return col;
        return -1;
    }

    // A formula correction "Shift" of 0.5 m, for all wells or this one.
    void ScriptCorrection(bool allWells, bool ok = true)
    {
        // The flags are captured by value because the script runs after this method has returned.
        // With ok false the edit is still filled in, so a caller that ignored the result would
        // show up as a changed correction.
        Prompts.Correction = [=](TDataCorrectionEdit &e) {
            e.Name = QStringLiteral("Shift");
            e.A = QStringLiteral("0.5");
            e.AllWells = allWells;
            return ok;
        };
    }
};

} // namespace

TEST_F(WaterlevelCorrections, AddEditMoveAndDeleteChangeModelAndColumns)
{
    QSignalSpy changed(&Page, &TWaterlevelPage::Changed);
    ScriptCorrection(true);
    Page.AddDataCorrection->trigger();
    ASSERT_EQ(Test.GlobalCorrections()->Count(), 1);
    auto *c = Test.GlobalCorrections()->ItemAs<TDataCorrection>(0);
    EXPECT_EQ(changed.count(), 1);
    const int col = ColumnOf(c);
    // Columns 1 to 3 belong to the data, so the first correction lands in column 4, with the
    // corrected drawdown right after it.
    ASSERT_EQ(col, 4);
    EXPECT_TRUE(Grid.Cells(col, 0).contains(QStringLiteral("href=\"global\"")));
    EXPECT_EQ(Grid.Cells(col, 1), QStringLiteral("0.5"));
    EXPECT_TRUE(Grid.Cells(col + 1, 0).startsWith(QStringLiteral("Corrected drawdown used in analysis")));

    // Switched to the selected well: the same object moves to the series.
    ScriptCorrection(false);
    // The link in the header reopens the edit dialog, where the new script answers with AllWells
    // false.
    Page.GridWaterlevelsAnchorClick(col, 0, QStringLiteral("global"));
    EXPECT_EQ(Test.GlobalCorrections()->Count(), 0);
    ASSERT_EQ(Levels.Corrections()->Count(), 1);
    // Comparing pointers shows that the correction was moved between the lists, not copied.
    EXPECT_EQ(Levels.Corrections()->Items(0), c);
    EXPECT_TRUE(Grid.Cells(ColumnOf(c), 0).contains(QStringLiteral("href=\"local\"")));

    // And back to the end of the global list.
    Test.GlobalCorrections()->Add(std::make_unique<TDataCorrection>());
    ScriptCorrection(true);
    Page.GridWaterlevelsClickCell(ColumnOf(c), 3);
    EXPECT_EQ(Levels.Corrections()->Count(), 0);
    ASSERT_EQ(Test.GlobalCorrections()->Count(), 2);
    EXPECT_EQ(Test.GlobalCorrections()->Items(1), c);

    // The delete link asks; No keeps the correction, Yes removes its column.
    Prompts.MessageAnswers = {mrNo, mrYes};
    Page.GridWaterlevelsAnchorClick(ColumnOf(c), 0, QStringLiteral("delete"));
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, QStringLiteral("Delete the Data Correction Shift?"));
    EXPECT_EQ(Test.GlobalCorrections()->Count(), 2);
    Page.GridWaterlevelsAnchorClick(ColumnOf(c), 0, QStringLiteral("delete"));
    EXPECT_EQ(Test.GlobalCorrections()->Count(), 1);
    // The list has dropped c by now, so it serves only as an address to search for.
    EXPECT_EQ(ColumnOf(c), -1);
}

TEST_F(WaterlevelCorrections, CancelledDialogsChangeNothing)
{
    QSignalSpy changed(&Page, &TWaterlevelPage::Changed);
    ScriptCorrection(true, false);
    Page.AddDataCorrection->trigger();
    EXPECT_EQ(Test.GlobalCorrections()->Count(), 0);
    // This accepted dialog supplies the local correction that the cancelled edit below works on.
    ScriptCorrection(false);
    Page.AddDataCorrection->trigger();
    auto *c = Levels.Corrections()->ItemAs<TDataCorrection>(0);
    ASSERT_NE(c, nullptr);
    ScriptCorrection(true, false);
    Page.GridWaterlevelsClickCell(ColumnOf(c), 1);
    EXPECT_EQ(Levels.Corrections()->Count(), 1);
    EXPECT_FALSE(c->Global());
    // The one signal comes from the accepted add; neither cancelled dialog sends any.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(WaterlevelCorrections, DeleteKeyOnCorrectionColumnAsksForTheCorrection)
{
    ScriptCorrection(false);
    Page.AddDataCorrection->trigger();
    const int col = ColumnOf(Levels.Corrections()->Items(0));
    Page.GridWaterlevels->SetCurrent(col, 2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(Page.GridWaterlevels, &del);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(QStringLiteral("Delete the Data Correction")));
    // The key must not reach the levels of the current row while a correction column is selected.
    EXPECT_EQ(Levels.Count(), 6);
    // On a data column the key clears cells as before.
    Page.GridWaterlevels->SetCurrent(1, 2);
    QCoreApplication::sendEvent(Page.GridWaterlevels, &del);
    EXPECT_EQ(Prompts.Messages.size(), 1u);
}

TEST_F(WaterlevelCorrections, SwitchingOnAnUnsetFilterOpensItsSettings)
{
    QSignalSpy changed(&Page, &TWaterlevelPage::Changed);
    Prompts.Filter = [](TDataFilterEdit &e) {
        e.FilterType = ftTime;
        e.DeltaT = QStringLiteral("100");
        return true;
    };
    Page.DataWLFilter->trigger();
    EXPECT_EQ(Prompts.FilterShown, 1);
    EXPECT_TRUE(Levels.Filter()->Enabled());
    EXPECT_TRUE(Page.DataWLFilter->isChecked());
    EXPECT_EQ(Page.BtnFilterSettings->toolTip(), Levels.Filter()->Description());
    EXPECT_TRUE(Page.BtnFilterSettings->toolTip().contains(QStringLiteral("100")));
    EXPECT_GE(changed.count(), 1);
    // MTX gives the levels left by the filter; with a step of 100 min, the close early readings
    // cannot all remain.
    EXPECT_LT(Levels.MTX().rows(), 6);
    // Levels fill the grid from row 1, so with n left, row n + 1 must be empty; text there would
    // be left over from the unfiltered list.
    EXPECT_TRUE(Grid.Cells(1, static_cast<int>(Levels.MTX().rows()) + 1).isEmpty());
    // Switching off needs no settings.
    Page.DataWLFilter->trigger();
    EXPECT_EQ(Prompts.FilterShown, 1);
    EXPECT_EQ(Levels.MTX().rows(), 6);
}

TEST_F(WaterlevelCorrections, ChartLimitsModesAndHints)
{
    TVXChart &c = Page.VXChartWaterlevel->Chart();
    // From 0, or one round tick before 0 where the first level (1 min,
    // 3 mm) would stand half on the frame: 0 stays a tick.
    for (const TVXAxis *axis : {static_cast<const TVXAxis *>(&c.LeftAxis()), static_cast<const TVXAxis *>(&c.BottomAxis())}) {
        // The tick distance is the axis range divided by its segments: -200 to 1600 in 9 segments
        // gives 200, and 200 / 200 = 1 is whole, so 0 falls on a tick.
        const double step = (axis->Max() - axis->Min()) / axis->DrawnSegmentCount();
        EXPECT_LE(axis->Min(), 0);
        EXPECT_GE(axis->Min(), -step * (1 + 1e-9));
        EXPECT_NEAR(-axis->Min() / step, std::round(-axis->Min() / step), 1e-9);
    }
    EXPECT_GE(c.LeftAxis().Max(), 4.2);
    EXPECT_GE(c.BottomAxis().Max(), 1450);
    EXPECT_TRUE(c.LeftAxis().Invert());

    Page.ChartWLZoomView->trigger();
    EXPECT_EQ(Page.VXChartWaterlevel->State(), csZooming);
    EXPECT_TRUE(Page.BtnZoomChartWL->isChecked());
    EXPECT_EQ(Page.VXChartWaterlevel->PaintBox()->toolTip(), QStringLiteral("Draw a rectangle to zoom in"));
    // Choosing a series in the list ends zooming, and the action and hint have to follow the
    // state.
    Page.LBWaterlevelsClick();
    EXPECT_EQ(Page.VXChartWaterlevel->State(), csStandard);
    EXPECT_TRUE(Page.ChartWLStdView->isChecked());
    EXPECT_EQ(Page.VXChartWaterlevel->PaintBox()->toolTip(),
              QStringLiteral("Click on a data point to locate it in the table"));
}

TEST(DataCorrectionDialog, RefusesOkWithEveryBadCoefficient)
{
    ScriptedPrompts prompts;
    TDlgDataCorrection dlg;
    TDataCorrectionEdit edit;
    edit.StrLength = QStringLiteral("m");
    edit.StrTime = QStringLiteral("min");
    edit.CorrectionType = ctLogarithmic;
    edit.A = QStringLiteral("x");
    edit.B = QStringLiteral("y");
    edit.C = QStringLiteral("1");
    dlg.Load(edit);
    EXPECT_EQ(dlg.LblA->text(), QStringLiteral("A [m]"));
    EXPECT_EQ(dlg.LblC->text(), QStringLiteral("C [1/min]"));
    dlg.accept();
    // A dialog that was never accepted already has this result, so the two messages, for A and B,
    // are what show that accept ran its checks. C is a valid number and adds none.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(prompts.Messages.size(), 2u);
    EXPECT_EQ(prompts.Messages[1].Text, QStringLiteral("B: \"y\" is not a valid number."));

    // Switching to simple hides B, C and D; their texts stay unchecked.
    dlg.RBsimple->setChecked(true);
    // isHidden is used because the dialog is never shown: isVisible would be false for every
    // child, hidden or not.
    EXPECT_TRUE(dlg.LabeledEditB->isHidden());
    EXPECT_TRUE(dlg.AdvSpinEditD->isHidden());
    // B still holds "y" here, so the accept below succeeds only if hidden fields are skipped.
    dlg.LabeledEditA->setText(QStringLiteral("2"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.Store(edit);
    EXPECT_EQ(edit.CorrectionType, ctSimple);
    EXPECT_EQ(edit.A, QStringLiteral("2"));
    EXPECT_EQ(dlg.AdvSpinEditD->maximum(), 10);
    EXPECT_EQ(dlg.AdvSpinEditD->minimum(), -10);
}

TEST(DataFilterDialog, SlugTestChoicesAndApplyWithABadStep)
{
    TDataFilter filter;
    filter.SetOnGetUnit_L([] { return Units::m; });
    filter.SetOnGetUnit_T([] { return Units::min; });
    int redraws = 0;
    // The real dialog: Apply with a step of 0, then Cancel.
    class Shown : public ScriptedPrompts {
    public:
        bool EditDataFilter(TDataFilterEdit &edit) override
        {
            TDlgFilter dlg;
            // Execute blocks in its own event loop, so the steps are queued beforehand and run
            // once that loop starts. Without the reject at the end, Execute would not return.
            QTimer::singleShot(0, &dlg, [&dlg] {
                EXPECT_TRUE(dlg.CBoxDischargeChange->isHidden());
                EXPECT_FALSE(dlg.RBByFinalDrawdown->isEnabled());
                EXPECT_EQ(dlg.RBByDrawdown->text(), QStringLiteral("Change in water level"));
                dlg.RBByTime->setChecked(true);
                dlg.EdtDeltaT->setText(QStringLiteral("0"));
                // In this dialog the help button of the frame acts as Apply.
                dlg.FrameOKCancelHelp1->BtnHelp->click();
                dlg.reject();
            });
            return dlg.Execute(edit);
        }
    } shown;
    // With false as the last argument the dialog offers the slug test choices. Edit returns false
    // because the dialog ends with reject, and the callback would count a redraw if Apply had gone
    // through.
    EXPECT_FALSE(filter.Edit([&](TObject *) { ++redraws; }, false));
    EXPECT_EQ(redraws, 0);
    ASSERT_EQ(shown.Messages.size(), 1u);
    EXPECT_EQ(shown.Messages[0].Text, QStringLiteral("\u0394t [min]: 0 is out of range; the value must be greater than 0."));
    // Apply checks every field first: the refused step is not stored, nor
    // anything else of the dialog.
    EXPECT_EQ(filter.FilterType(), ftDrawdown);
    EXPECT_TRUE(std::isnan(filter.DeltaT()));
}
