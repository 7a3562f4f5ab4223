// The step-test extrapolation dialog on a two-step test whose water levels
// lie on s = 1 + 2·log10(t) during the first step and on
// s = 0.5 + 3·log10(t) during the second.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>

#include <cmath>

#include "app/startup.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/dlg_qwl.h"
#include "model/data_series.h"
#include "model/water_level.h"
#include "support/chart_read_back.h"
#include "support/scripted_prompts.h"
#include "support/snapshot.h"

namespace {

class DlgQWLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    void SetUp() override
    {
        Q.SetConstant(false);
        Q.AddDatapoint(100, 10);
        Q.AddDatapoint(300, 20);
        Q.RefreshMTX();
        Levels.SetStaticWaterlevel(0);
        for (double t : {20.0, 50.0, 100.0})
            Levels.AddDatapoint(t, 1 + 2 * std::log10(t));
        for (double t : {150.0, 200.0, 300.0})
            Levels.AddDatapoint(t, 0.5 + 3 * std::log10(t));
        Levels.RefreshMTX();
        Edit.TimeQ = &Q;
        Edit.TimeWL = &Levels;
        Edit.StepsMin = 2;
        Edit.StepsMax = 2;
        Edit.StepsPosition = 2;
        Edit.Column0Width = 55;
        Edit.Grid = {{"Step", "Q [l/s]", "Duration [min]", "Δs [m]", "s(w) [m]", "Δt [min]", "# data points"},
                     {"", "", "", "", "", "10", "3"},
                     {"", "", "", "", "", "", "1"}};
    }

    ScriptedPrompts Prompts;
    TTimeDischarge Q;
    TTimeWaterlevel Levels;
    TQWLEdit Edit;
};

} // namespace

TEST_F(DlgQWLTest, TableFollowsTheInputsAndGoesBackOnOk)
{
    TDlgQWL dialog;
    dialog.Load(Edit);
    TDataGridModel &grid = dialog.GridData->Grid();
    // "Set as column value" copies the current cell down its column; a
    // point count below 2 shows as 2 after the next computation.
    dialog.GridData->SetCurrent(5, 1);
    dialog.SetColumnValue();
    dialog.Recompute();
    EXPECT_EQ(grid.Cells(6, 2), "2");
    dialog.GridData->SetCurrent(6, 1);
    dialog.SetColumnValue();
    dialog.Recompute();
    EXPECT_EQ(grid.Cells(3, 1), "3.00");
    EXPECT_EQ(grid.Cells(3, 2), "1.54");
    EXPECT_EQ(grid.Cells(4, 2), "4.54");
    EXPECT_EQ(grid.Cells(2, 2), "200");

    TQWLEdit out = Edit;
    dialog.Store(out);
    EXPECT_EQ(out.StepsText, "2");
    ASSERT_EQ(out.Grid.size(), 3);
    EXPECT_EQ(out.Grid[2][4], "4.54");
    EXPECT_EQ(out.Grid[2][5], "10");
    EXPECT_EQ(out.Grid[0][0], "Step");

    dialog.resize(760, 640);
    dialog.show();
    QApplication::processEvents();
    SaveSnapshot(dialog, "dlg_qwl.png");
}

TEST_F(DlgQWLTest, LineWidthInput)
{
    TDlgQWL dialog;
    EXPECT_EQ(dialog.LineWidth, 3);
    Prompts.InputAnswers = {QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("5"), std::nullopt};
    const int expected[] = {1, 1, 5, 5};
    for (int width : expected) {
        dialog.SetLineWidth();
        EXPECT_EQ(dialog.LineWidth, width);
    }
    EXPECT_EQ(Prompts.InputPrompts.value(0), "Line width");
}

// The chart of the extrapolation numbers every tick of its drawdown axis,
// as the page charts do, not only 0 and its end, which is the first round
// tick beyond the largest drawdown (7.93 m here) and its room.
TEST_F(DlgQWLTest, ChartNumbersEveryDrawdownTick)
{
    TDlgQWL dialog;
    dialog.Load(Edit);
    dialog.Recompute();
    dialog.resize(700, 500);
    dialog.show();
    QApplication::processEvents();
    TVXChart &chart = dialog.VXChart->Chart();
    TChartReadBack drawn(dialog.VXChart);
    QPoint topLeft, bottomRight;
    chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
    QStringList left;
    for (const TReadBackCanvas::TShape &t : drawn.Canvas.Texts)
        if (!t.Clip && t.Box.right() <= std::min(topLeft.x(), bottomRight.x()) + 1 &&
            std::any_of(t.Text.begin(), t.Text.end(), [](QChar c) { return c.isDigit(); }))
            left << t.Text;
    const TVXVertAxis &axis = chart.LeftAxis();
    const int segments = axis.DrawnSegmentCount();
    EXPECT_GE(segments, 2);
    EXPECT_EQ(left.size(), segments + 1) << left.join(QStringLiteral(", ")).toStdString();
    const double step = (axis.Max() - axis.Min()) / segments;
    const double largest = 0.5 + 3 * std::log10(300.0);
    EXPECT_EQ(axis.Min(), 0);
    EXPECT_GE(axis.Max(), largest);
    // The last tick but one lies below the data and their room, a
    // twentieth of the axis.
    EXPECT_LT(axis.Max() - step, largest * 1.05 + 1e-9);
    SaveSnapshot(dialog, "dlg_qwl_700x500.png");
    dialog.resize(1089, 739);
    QApplication::processEvents();
    SaveSnapshot(dialog, "dlg_qwl_1089x739.png");
}
