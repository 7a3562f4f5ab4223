#include <gtest/gtest.h>

#include "analysis/analysis_settings.h"
#include "canvas/recording_canvas.h"
#include "model/preferences.h"
#include "pumptest_fixture.h"
#include "shared_prototypes.h"
#include "solutions/hemker_solution.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"
#include "support/recorded_drawing.h"

// The printed results table of an analysis, read back from the recording
// canvas: tables print at 8 pt, 28 units high and 14 wide per character;
// the row height is 28 + 2 × 10 = 48 and the value columns of a table 1800
// wide are 300 wide after the 400 of the label column.

namespace {

constexpr int L = 100, Top = 1000, LabelCol = 400, Col = 300;

// The texts drawn in value column `col` of the row whose label is `label`,
// joined (a raised exponent stands a little above the row's text); empty
// when the cell is empty.
QString Cell(const TRecordingCanvas &c, const QString &label, int col)
{
    const QPoint at = TextAt(c, label);
    const int x0 = L + 15 + LabelCol + col * Col;
    QString text;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Text)) {
        const QPoint p = call.Points[0];
        if (p.x() >= x0 && p.x() < x0 + Col && p.y() <= at.y() && p.y() > at.y() - 15)
            text += call.Text;
    }
    return text;
}

} // namespace

class AnalysisTableTest : public PumptestFixture {
protected:
    void TearDown() override { RestoreSharedPrototypes(); }
    // Theis with T = 1e-3 m²/s and S = 1e-4 in every data set.
    void MakeTheis(double thickness, int method = PumpingMethodIndex::Theis)
    {
        MakeTest(100, thickness, method);
        Test->SetUnit_Tra(Units::m2_s);
        Test->SetUnit_LMap(Units::m);
    }
    TAnalysisDatalist *Add(const char *name, double r, double T = 1e-3, double S = 1e-4)
    {
        TAnalysisDatalist *AL = AddPiezometer(name, r, {{1, 0.1}, {10, 0.5}});
        Param(AL, 0).SetValue(T);
        Param(AL, 1).SetValue(S);
        return AL;
    }
    int Draw() { return A->DrawTable(canvas, Top, L, 1800); }

    TempSettings settings;
    ScriptedPrompts prompts;
    TRecordingCanvas canvas;
};

TEST_F(AnalysisTableTest, ConductivityDistanceAndAverageColumns)
{
    MakeTheis(10);
    Add("OW1", 25);
    Add("OW2", 50, 3e-3, 3e-4);
    EXPECT_GT(Draw(), 0);
    const QStringList texts = canvas.Texts();
    EXPECT_TRUE(texts.contains("Calculation using Theis")) << texts.join('|').toStdString();
    // Columns: label, T, K (inserted after T, its caption wrapped), S, distance.
    EXPECT_EQ(TextAt(canvas, "Hydraulic").x(), L + 15 + LabelCol + Col);
    EXPECT_EQ(TextAt(canvas, "[m/s]").x(), L + 15 + LabelCol + Col);
    EXPECT_EQ(TextAt(canvas, "[m]").x(), L + 15 + LabelCol + 3 * Col);
    // K = T / b = 1e-3 m²/s / 10 m = 1e-4 m/s.
    EXPECT_EQ(Cell(canvas, "OW1", 0), "1.00 \u00D7 10-3");
    EXPECT_EQ(Cell(canvas, "OW1", 1), "1.00 \u00D7 10-4");
    EXPECT_EQ(Cell(canvas, "OW2", 1), "3.00 \u00D7 10-4");
    EXPECT_EQ(Cell(canvas, "OW2", 2), "3.00 \u00D7 10-4");
    EXPECT_EQ(Cell(canvas, "OW1", 3), "25.0");
    EXPECT_EQ(Cell(canvas, "OW2", 3), "50.0");
    // The average row: means of the data sets, no distance.
    EXPECT_EQ(Cell(canvas, "Average", 0), "2.00 \u00D7 10-3");
    EXPECT_EQ(Cell(canvas, "Average", 1), "2.00 \u00D7 10-4");
    EXPECT_EQ(Cell(canvas, "Average", 3), "");
}

TEST_F(AnalysisTableTest, OneDataSetWithoutThicknessHasNoAverageAndNoConductivity)
{
    MakeTheis(std::numeric_limits<double>::quiet_NaN());
    Add("OW1", 25);
    Draw();
    const QStringList texts = canvas.Texts();
    EXPECT_FALSE(texts.contains("Average"));
    EXPECT_FALSE(texts.contains("Hydraulic Conductivity"));
    EXPECT_EQ(Cell(canvas, "OW1", 2), "25.0");
}

TEST_F(AnalysisTableTest, HideStorativityOfThePumpingWell)
{
    struct Case {
        int method;
        bool hide, pwDist;
        bool storageShown;
        QString distance;
    };
    const Case cases[] = {
        {PumpingMethodIndex::Theis, true, true, false, "0.1"},
        {PumpingMethodIndex::Theis, false, false, true, ""},
        {PumpingMethodIndex::Papadopulos, true, true, true, "0.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        canvas.Clear();
        HideStorativity = c.hide;
        AnalysisPWDist = c.pwDist;
        MakeTheis(std::numeric_limits<double>::quiet_NaN(), c.method);
        // The pumping well's own water level (its radius 0.1 m is its distance).
        TTimeWaterlevel *series = Test->AddObsWell(Test->DischargeList()->ItemAs<TDatalist>(0)->Well());
        series->SetStaticWaterlevel(0);
        series->AddDatapoint(1, 0.2);
        series->AddDatapoint(10, 0.9);
        series->RefreshMTX();
        A->AddData(series);
        Param(A->Datalist(0), 1).SetValue(1e-4);
        Draw();
        EXPECT_EQ(!Cell(canvas, "P", 1).isEmpty(), c.storageShown);
        const int distanceCol = A->Datalist(0)->NumberOfVisibleParams();
        EXPECT_EQ(Cell(canvas, "P", distanceCol).left(3), c.distance);
    }
}

TEST_F(AnalysisTableTest, MultiLayerRowsPerLayerWithWellsOfEachAquifer)
{
    MakeTheis(20, PumpingMethodIndex::Hemker);
    Add("H1", 30);
    Add("H2", 40);
    THemkerSolution &hs = *A->HS();
    hs.UsedWells()->Add(std::make_unique<TWellPosition>(Wells.ItemAs<TWell>(1), 1));
    hs.UsedWells()->Add(std::make_unique<TWellPosition>(Wells.ItemAs<TWell>(2), 1));
    Draw();
    const QStringList texts = canvas.Texts();
    for (const char *label : {"Layer", "Transmissivity", "Storage coefficient", "Hydr. resistance", "Wells"})
        EXPECT_TRUE(texts.contains(label)) << label;
    // Aquiclude, aquifer, aquitard, pumped aquifer, aquiclude.
    EXPECT_TRUE(texts.contains("Aquiclude"));
    EXPECT_TRUE(texts.contains("Aquifer (pumped)"));
    EXPECT_TRUE(texts.contains("H1 (r=30.0 m),H2 (r=40.0 m)")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Average"));
}

TEST_F(AnalysisTableTest, CommentWithTheEffectiveRadiusLine)
{
    MakeTheis(10);
    A->SetComment(QString());
    // An empty comment measures one empty line of the comment font (8 pt).
    EXPECT_EQ(A->DrawComment(canvas, 0, 0, 1800), 28 + 40);
    EXPECT_EQ(canvas.Texts(), QStringList{});
    canvas.Clear();
    A->SetComment("First line");
    A->DrawComment(canvas, 100, 50, 1800);
    EXPECT_EQ(TextAt(canvas, "First line"), QPoint(70, 120));
}
