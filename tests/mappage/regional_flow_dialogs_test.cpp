// The regional-flow dialog and the three-well dialog on their real widgets.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "mappage/dlg_calculate_gradient.h"
#include "mappage/dlg_regional_flow.h"
#include "support/scripted_prompts.h"
#include "support/vectors.h"
#include "support/snapshot.h"

namespace {

// Drives two dialogs directly, setting their widgets and calling accept() or a link handler
// instead of running exec(), then checks both the widgets and the edit structure the dialog was
// built on. Results come back through that structure, so each test declares it before the dialog
// and reads it after accept(). Where messages are expected or ruled out, a ScriptedPrompts object
// stands in for the user: it records each message and hands out prepared answers.
TGWSEdit SampleEdit()
{
    TGWSEdit edit;
    edit.Direction = "90";
    edit.Gradient = "0.001";
    edit.X = "1250";
    edit.Y = "-300";
    edit.HH = "200.25";
    edit.LabelX = "X [cm]";
    edit.LabelY = "Y [cm]";
    edit.LabelHH = "Hydraulic head [m]";
    return edit;
}

// Saves a picture of the widget for a look at it; not part of the checks.
void Snapshot(QWidget &w, const QString &name)
{
    w.show();
    // Runs the event loop for 20 ms so that the shown widget can be laid out and painted before
    // the picture is taken.
    QTest::qWait(20);
    SaveSnapshot(w, name);
}

TEST(GWSDialog, ShowsTheEditAndStaysOpenOnABadEntry)
{
    ScriptedPrompts prompts;
    TGWSEdit edit = SampleEdit();
    TGWSDialog dialog(edit);
    EXPECT_EQ(dialog.windowTitle(), "Groundwater surface");
    EXPECT_EQ(dialog.edtDirection->text(), "90");
    EXPECT_EQ(dialog.edtHH->text(), "200.25");
    EXPECT_EQ(dialog.LblX->text(), "X [cm]");
    EXPECT_EQ(dialog.LblHH->text(), "Hydraulic head [m]");
    EXPECT_EQ(dialog.GroupBox1->title(), "Known location");
    Snapshot(dialog, "ravelin_gws_dialog.png");
    dialog.resize(dialog.minimumSize());
    Snapshot(dialog, "ravelin_gws_dialog_min.png");

    dialog.edtDirection->setText("45");
    // The direction is a valid number and the gradient is not, so the single message must be about
    // the gradient.
    dialog.edtGradient->setText("steep");
    dialog.accept();
    // A new QDialog already reports Rejected, so this shows only that accept() did not go through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(prompts.Messages[0].Text.startsWith("Gradient")) << prompts.Messages[0].Text.toStdString();

    dialog.edtGradient->setText("0.002");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(edit.Direction, "45");
    EXPECT_EQ(edit.Gradient, "0.002");
}

TEST(GWSDialog, CalculateLinkRunsTheBoundOperation)
{
    TGWSEdit edit = SampleEdit();
    int calls = 0;
    // The callback must see "12" although accept() was never called, so the link has to copy the
    // fields into the edit first and reload them afterwards.
    edit.OnClickCalculate = [&calls](TGWSEdit &e) {
        ++calls;
        EXPECT_EQ(e.Direction, "12") << "the edits as typed";
        e.Direction = "270.0";
        e.Gradient = "0.0125";
        return true;
    };
    TGWSDialog dialog(edit);
    dialog.edtDirection->setText("12");
    dialog.AdvPanel1AnchorClick("Other");
    EXPECT_EQ(calls, 0);
    dialog.AdvPanel1AnchorClick("Calculate");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog.edtDirection->text(), "270.0");
    EXPECT_EQ(dialog.edtGradient->text(), "0.0125");
    EXPECT_EQ(dialog.edtHH->text(), "200.25");

    TGWSEdit unbound = SampleEdit();
    TGWSDialog plain(unbound);
    plain.AdvPanel1AnchorClick("Calculate"); // nothing bound: nothing happens
    EXPECT_EQ(plain.edtDirection->text(), "90");
}

TGradientWell Well(const QString &name, double x, double y, double head)
{
    TGradientWell w;
    w.Name = name;
    // The texts run head, x, y, matching the Columns order used below, while Point holds x, y,
    // head.
    w.SubItems = {QString::number(head), QString::number(x), QString::number(y)};
    w.Point = vec({x, y, head});
    return w;
}

TEST(CalculateGradientDialog, ResultFollowsTheTicks)
{
    ScriptedPrompts prompts;
    TCalculateGradientEdit edit;
    edit.Columns = {"GWL MSL [m]", "X [m]", "Y [m]"};
    edit.Groups = {{"Pumping Test 1", {Well("PW 1", 0, 0, 10), Well("OW 1", 100, 0, 9)}},
                   {"Pumping Test 2", {Well("OW 2", 0, 100, 10), Well("OW 3", 50, 50, 9.5)}}};
    TDialogCalculateGradient dialog(edit);
    EXPECT_EQ(dialog.windowTitle(), "Calculate regional groundwater flow");
    EXPECT_EQ(dialog.LVData->headerItem()->text(1), "GWL MSL [m]");
    ASSERT_EQ(dialog.LVData->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.LblResults->text(), "0 Wells selected. Please select exactly 3 wells from the list.");

    dialog.LVData->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    dialog.LVData->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.LblResults->text(), "2 Wells selected. Please select exactly 3 wells from the list.");
    // The third tick is in the other group: wells are counted across groups.
    dialog.LVData->topLevelItem(1)->child(0)->setCheckState(0, Qt::Checked);
    // Heads are 10 at (0,0), 9 at (100,0) and 10 at (0,100). The plane falls 1 over 100 towards +x
    // and is level along y, giving 0.01 due east, or 90°.
    EXPECT_EQ(dialog.LblResults->text(), "Flow Direction: 90.0° (E)    Gradient: 0.01");
    Snapshot(dialog, "ravelin_gradient_dialog.png");
    dialog.resize(dialog.minimumSize());
    Snapshot(dialog, "ravelin_gradient_dialog_min.png");

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(edit.Direction, 90);
    EXPECT_NEAR(edit.Inclination, 0.01, 1e-12);
    // OW 2, the well ticked in the second group: accept() also stores the ticks.
    EXPECT_TRUE(edit.Groups[1].Wells[0].Checked);
    EXPECT_TRUE(prompts.Messages.empty());
}

TEST(CalculateGradientDialog, OkWithoutResultAsksOkOrIgnore)
{
    ScriptedPrompts prompts;
    TCalculateGradientEdit edit;
    edit.Groups = {{"Pumping Test 1", {Well("PW 1", 0, 0, 10), Well("OW 1", 100, 0, 9)}}};
    TDialogCalculateGradient dialog(edit);
    dialog.LVData->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    // Without this the dialog would be hidden from the start and the isVisible() checks would
    // prove nothing.
    dialog.show();
    // Used in order, one per accept(): the first gets mrOk, the second mrIgnore.
    prompts.MessageAnswers = {mrOk, mrIgnore};
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "OK keeps it open";
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "Ignore closes it as cancelled";
    ASSERT_EQ(prompts.Messages.size(), 2u);
    EXPECT_EQ(prompts.Messages[0].Caption, "Calculation not successful");
}

} // namespace
