// The contour-source, seed-point and map-appearance dialogs on their real
// widgets, the contour dialog opened by the project on a real project.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "controls/frames_ok_cancel.h"
#include "controls/vx_controlsbar.h"
#include "mappage/dlg_contour_lines.h"
#include "mappage/dlg_map_appear.h"
#include "mappage/dlg_seed_points.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"
#include "support/snapshot.h"

namespace {

// Saves a picture of the widget for a look at it; not part of the checks.
void Snapshot(QWidget &w, const QString &name)
{
    // Showing the widget and running the event loop for 20 ms lets Qt lay it out and paint it
    // before the picture is taken.
    w.show();
    QTest::qWait(20);
    SaveSnapshot(w, name);
}

// Runs the real contour dialog from the project and lets a script work it.
class DialogRunner : public TMapDialogs {
public:
    // The runner stands in for the program's own map dialogs for as long as it lives. The
    // destructor sets null rather than an earlier handler, so two runners must not overlap.
    DialogRunner() { SetMapDialogs(this); }
    ~DialogRunner() override { SetMapDialogs(nullptr); }
    std::function<void(TDlgContourLines &)> Script;
    // The dialog is built but never run modally, so the script has to call accept() itself;
    // without that the result stays Rejected and this returns false. Script must be set before the
    // project asks for the dialog, as calling an empty std::function throws.
    bool ExecuteContourLines(TContourLinesEdit &edit) override
    {
        TDlgContourLines dialog(edit);
        Script(dialog);
        return dialog.result() == QDialog::Accepted;
    }
};

class ContourDialog : public ::testing::Test {
protected:
    // Runs once, before the first fixture object and so before its TProject member is built.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    ContourDialog()
    {
        TPumptest *test = P.ActivePT();
        test->SetUnit_T(Units::h);
        test->Analysis(0)->SetName(QStringLiteral("First"));
        auto second = test->Analysis(0)->CreateOfSameClass(test);
        second->SetName(QStringLiteral("Second"));
        // The list takes over ownership here and second is empty afterwards, so the new analysis
        // is reached as Analysis(1) from now on.
        test->AnalysisList()->Add(std::move(second));
        for (const char *name : {"OW 1", "OW 2"}) {
            TWell *well = P.CreateWell();
            well->SetName(QString::fromLatin1(name));
            // Only the second analysis gets the wells. The first keeps an empty data list, so the
            // test can see the list fill when the selection moves.
            test->Analysis(1)->AddData(test->AddObsWell(well));
        }
        // The project holds seconds while the test's unit is hours: 7200 / 3600 shows as "2" in
        // the dialog.
        P.SetContourTime(7200);
        P.SetContourAnalysis(test->Analysis(0));
    }
    // Members are built in this order and destroyed in reverse, so the settings, prompts and
    // dialog runner are in place before the project exists and outlast it.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    DialogRunner Runner;
    TProject P{true};
};

TEST_F(ContourDialog, CascadeAndChecks)
{
    int applied = 0;
    // Counts the redraws the project asks for. The count is never reset, so later expectations are
    // running totals.
    P.DoDrawMap = [&](TObject *) { ++applied; };
    Runner.Script = [&](TDlgContourLines &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Contour lines");
        EXPECT_EQ(dialog.ComboPT->count(), 1);
        EXPECT_EQ(dialog.LBAnalysis->count(), 2);
        EXPECT_EQ(dialog.LBAnalysis->currentRow(), 0);
        EXPECT_EQ(dialog.LBAnalysisDatalist->count(), 0);
        EXPECT_EQ(dialog.LabeledEditTime->text(), "2");
        EXPECT_EQ(dialog.LabelTime->text(), "Time Duration [h]");
        EXPECT_EQ(dialog.AdvSpinEditRows->value(), 99);
        EXPECT_TRUE(dialog.Label10->text().startsWith("Method: "));
        // The shared button frame's help button serves as Apply here, which is why clicks on
        // BtnHelp below apply the input.
        EXPECT_EQ(dialog.FrameOKCancelHelp1->BtnHelp->text(), "Apply");
        Snapshot(dialog, "ravelin_contour_lines_dialog.png");
        dialog.resize(dialog.minimumSize());
        Snapshot(dialog, "ravelin_contour_lines_dialog_min.png");

        // Choosing the second analysis lists its wells.
        dialog.LBAnalysis->setCurrentRow(1);
        ASSERT_EQ(dialog.LBAnalysisDatalist->count(), 2);
        EXPECT_EQ(dialog.LBAnalysisDatalist->item(1)->text(), "OW 2");
        dialog.LBAnalysisDatalist->setCurrentRow(1);

        // A time that is no number: named, nothing applied, still open.
        dialog.LabeledEditTime->setText("soon");
        EXPECT_FALSE(dialog.Apply());
        EXPECT_EQ(dialog.LabeledEditTime->text(), "2") << "the time held does not show again";
        // The refused Apply put "2" back, so the wrong text has to be entered again to test OK.
        // Each refusal gives one message, two in all.
        dialog.LabeledEditTime->setText("soon");
        dialog.accept();
        // Rejected is also the result a QDialog starts with, so this shows that accept() was
        // refused, not that the dialog was cancelled.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Prompts.Messages.size(), 2u);
        EXPECT_TRUE(Prompts.Messages[0].Text.startsWith("Time Duration")) << Prompts.Messages[0].Text.toStdString();
        EXPECT_EQ(applied, 0);

        dialog.LabeledEditTime->setText("3");
        dialog.AdvSpinEditCols->setValue(49);
        QTest::mouseClick(dialog.FrameOKCancelHelp1->BtnHelp, Qt::LeftButton);
        EXPECT_EQ(applied, 1) << "Apply took the choice over and redrew";
        // Checked before OK, so the choice can only have reached the project through Apply: row 1
        // in both lists is the second analysis with "OW 2".
        EXPECT_EQ(P.ContourAnalysisDatalist(), P.ActivePT()->Analysis(1)->Datalist(1));
        dialog.accept();
    };
    TContourLinesEdit edit;
    ASSERT_TRUE(P.ExecContourLineDlg(edit));
    P.OnClickApplyInMap(edit);
    // One redraw came from Apply; accepting and OnClickApplyInMap together add just one more.
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(P.ContourAnalysis(), P.ActivePT()->Analysis(1));
    EXPECT_DOUBLE_EQ(P.ContourTime(), 3 * 3600);
    // The grid has one more X position than the columns entered: 49 columns give 50.
    EXPECT_EQ(P.ContourMap()->X().size(), 50);
}

TEST(SeedPointsDialog, StaysOpenOnAWrongDistance)
{
    ScriptedPrompts prompts;
    TSeedPointsEdit edit;
    edit.Distance = "10";
    edit.DistanceLabel = "Distance [ft]";
    edit.NumPts = 8;
    edit.InjectionWells = false;
    TDialogSeedPoints dialog(edit);
    EXPECT_EQ(dialog.windowTitle(), "Seed points");
    EXPECT_EQ(dialog.LblDistance->text(), "Distance [ft]");
    EXPECT_EQ(dialog.SpinEditNumPts->value(), 8);
    EXPECT_EQ(dialog.SpinEditNumPts->maximum(), 36);
    EXPECT_FALSE(dialog.CBoxInjectionWells->isChecked());
    Snapshot(dialog, "ravelin_seed_points_dialog.png");

    // Zero is a readable number but still refused, so the check covers the value as well as the
    // text.
    dialog.edtDistance->setText("0");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(prompts.Messages[0].Text.startsWith("Distance"));

    // The same dialog is used on after the refusal, and accepting it writes the input back into
    // edit, the distance as text.
    dialog.edtDistance->setText("25");
    dialog.CBoxInjectionWells->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(edit.Distance, "25");
    EXPECT_TRUE(edit.InjectionWells);
}

TEST(MapAppearDialog, ApplyShowsWhatWasTakenOver)
{
    ScriptedPrompts prompts;
    TMapAppearanceEdit edit;
    edit.IntervalsCaption = "Intervals [ft]";
    edit.LblDistance = 50;
    edit.Min = "3.0";
    edit.Max = "Auto";
    edit.Interval = "Auto";
    edit.ColorMin = "Auto";
    edit.ColorMax = "Auto";
    edit.Legend = 1;
    edit.MaxThresColor = clRed;
    int applied = 0;
    // The handler may change the values it is given. It replaces "every metre" with "Auto", and
    // the dialog must then show "Auto" instead of what was typed.
    edit.OnApply = [&](TMapAppearanceEdit &e) {
        ++applied;
        EXPECT_EQ(e.Interval, "every metre");
        e.Interval = "Auto";
    };
    TDlgMapAppear dialog(edit);
    EXPECT_EQ(dialog.windowTitle(), "Map Appearance");
    EXPECT_EQ(dialog.PageControl1->tabText(0), "Contour lines");
    EXPECT_EQ(dialog.PageControl1->tabText(1), "Color Shading");
    EXPECT_EQ(dialog.GBoxIntervall->title(), "Intervals [ft]");
    EXPECT_EQ(dialog.SpinEditLblDistance->value(), 50);
    EXPECT_EQ(dialog.AdvComboMin->currentText(), "3.0");
    EXPECT_EQ(dialog.AdvComboMin->itemText(0), "Auto");
    // Legend is the index in the combo box: 1 shows "Bottom".
    EXPECT_EQ(dialog.AdvComboLegend->currentText(), "Bottom");
    EXPECT_EQ(dialog.ColorSelectorMaxThres->Selected(), clRed);
    Snapshot(dialog, "ravelin_map_appear_dialog.png");
    dialog.PageControl1->setCurrentIndex(1);
    Snapshot(dialog, "ravelin_map_appear_dialog_colors.png");

    dialog.AdvComboInterval->setCurrentText("every metre");
    dialog.SpinEditLblDistance->setValue(12);
    // The answer must be queued before BtnFontClick asks for a font. The chosen size 20 is checked
    // in edit after Apply.
    prompts.FontAnswers.push_back(QFont(QStringLiteral("Courier"), 20));
    dialog.BtnFontClick();
    QTest::mouseClick(dialog.FrameOKCancelHelp1->BtnHelp, Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(dialog.AdvComboInterval->currentText(), "Auto");
    EXPECT_EQ(edit.LblDistance, 12);
    EXPECT_EQ(edit.Font.Size(), 20);

    dialog.AdvComboLegend->setCurrentIndex(2);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(edit.Legend, 2);
    // OK writes the new legend index into edit but does not call OnApply, so the count stays at
    // the one Apply click.
    EXPECT_EQ(applied, 1) << "OK applies through the caller";
}

} // namespace
