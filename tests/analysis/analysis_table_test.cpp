#include <gtest/gtest.h>

#include "analysis/analysis_settings.h"
#include "analysis/pumptest_prediction.h"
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
// joined (a number with an exponent stands a little lower than the row's
// label, so that its raised exponent keeps inside the row); empty when the
// cell is empty.
QString Cell(const TRecordingCanvas &c, const QString &label, int col)
{
    const QPoint at = TextAt(c, label);
    const int x0 = L + 15 + LabelCol + col * Col;
    QString text;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Text)) {
        const QPoint p = call.Points[0];
        if (p.x() >= x0 && p.x() < x0 + Col && p.y() < at.y() + 15 && p.y() > at.y() - 15)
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
    // Wide enough that every value column keeps its full 300.
    int DrawWide() { return A->DrawTable(canvas, Top, L, 3000); }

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

namespace {

// The number a cell shows, "1.23 × 10-4" read as 1.23e-4; NaN for an empty
// cell.
double CellValue(const TRecordingCanvas &c, const QString &label, int col)
{
    QString text = Cell(c, label, col);
    if (text.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    text.replace(QStringLiteral(" \u00D7 10"), QStringLiteral("e"));
    bool ok = false;
    const double v = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
}

// The value column of the caption.
int ColumnOf(const TRecordingCanvas &c, const QString &caption)
{
    return (TextAt(c, caption).x() - (L + 15 + LabelCol)) / Col;
}

} // namespace

// Cooper–Jacob II prints one row, labelled with the point of time in the
// test's time unit, with T and S and neither a distance column nor an
// average, whatever the number of data sets.
TEST_F(AnalysisTableTest, CooperJacobTwoPrintsThePointOfTime)
{
    MakeTheis(std::numeric_limits<double>::quiet_NaN());
    Add("OW1", 25, 2e-3, 4e-4);
    Add("OW2", 50);
    A->SetLegayMethodID(LegacyMethod::CooperJacob2);
    ASSERT_GT(A->Datalist(0)->ParamCount(), 2);
    Param(A->Datalist(0), 0).SetValue(2e-3);
    Param(A->Datalist(0), 1).SetValue(4e-4);
    Param(A->Datalist(0), 2).SetValue(100);
    DrawWide();
    const QStringList texts = canvas.Texts();
    const QString label = QStringLiteral("Point of time [min]: 100");
    ASSERT_TRUE(texts.contains(label)) << texts.join('|').toStdString();
    EXPECT_NEAR(CellValue(canvas, label, 0), 2e-3, 1e-15);
    EXPECT_NEAR(CellValue(canvas, label, 1), 4e-4, 1e-15);
    EXPECT_TRUE(Cell(canvas, label, 2).isEmpty());
    for (const char *absent : {"OW1", "OW2", "Average", "Observation Well", "Radial"})
        EXPECT_FALSE(texts.contains(absent)) << absent;
    EXPECT_TRUE(texts.contains("Calculation using COOPER & JACOB")) << texts.join('|').toStdString();
}

// Papadopulos–Cooper with the skin split printed: the skin factor and CD(A)
// after the parameters, from CD = rc² / (2 rw² S) of the first data set's
// well: σ = ln(CD / CD(A)) / 2, or CD(A) = CD / e^(2σ).
TEST_F(AnalysisTableTest, PapadopulosPrintsSkinFactorAndWellboreStorage)
{
    struct Case {
        TPapaCalculate calculate;
        double skin, cda;
    };
    // rc = 0.2 m, rw = 0.1 m, S = 1e-3: CD = 0.04 / 2e-5 = 2000.
    const Case cases[] = {{pcCalcSkin, std::log(10.0) / 2, 200}, {pcCalcWellbore, 2, 2000 / std::exp(4.0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.calculate));
        canvas.Clear();
        MakeTheis(std::numeric_limits<double>::quiet_NaN(), PumpingMethodIndex::Papadopulos);
        TAnalysisDatalist *AL = Add("OW1", 25, 1e-3, 1e-3);
        Wells.ItemAs<TWell>(Wells.Count() - 1)->SetCasingRadius(0.2);
        A->SetPapaShowInReport(true);
        A->SetPapaCalculate(c.calculate);
        A->SetPapaCDA(200);
        A->SetPapaSF(2);
        ASSERT_NEAR(A->GetPapaCD(), 2000, 1e-9);
        DrawWide();
        const QStringList texts = canvas.Texts();
        ASSERT_TRUE(texts.contains("Skin factor")) << texts.join('|').toStdString();
        ASSERT_TRUE(texts.contains("CD(A)"));
        const int skin = ColumnOf(canvas, "Skin factor");
        EXPECT_EQ(skin, AL->NumberOfVisibleParams());
        EXPECT_EQ(ColumnOf(canvas, "CD(A)"), skin + 1);
        EXPECT_NEAR(CellValue(canvas, "OW1", skin), c.skin, 0.006);
        EXPECT_NEAR(CellValue(canvas, "OW1", skin + 1), c.cda, 0.006 * c.cda);
    }
    // Without the print flag, or with wellbore storage only, neither column.
    for (auto [show, calculate] : {std::pair{false, pcCalcSkin}, std::pair{true, pcWellboreOnly}}) {
        canvas.Clear();
        A->SetPapaShowInReport(show);
        A->SetPapaCalculate(calculate);
        DrawWide();
        EXPECT_FALSE(canvas.Texts().contains("Skin factor"));
    }
}

// Hantush's leakage factor B = √(T·c), in the length unit of the test's
// transmissivity unit: T = 1e-3 m²/s and c = 1e6 s give 31.6 m.
TEST_F(AnalysisTableTest, HantushPrintsTheLeakageFactor)
{
    MakeTheis(std::numeric_limits<double>::quiet_NaN(), PumpingMethodIndex::Hantush);
    TAnalysisDatalist *AL = Add("OW1", 25);
    Param(AL, 4).SetValue(1e6 / 60); // c in the test's minutes
    DrawWide();
    const QStringList texts = canvas.Texts();
    ASSERT_TRUE(texts.contains("Leakage factor")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("[m]"));
    const int column = ColumnOf(canvas, "Leakage factor");
    EXPECT_EQ(column, AL->NumberOfVisibleParams());
    EXPECT_NEAR(CellValue(canvas, "OW1", column), std::sqrt(1e3), 0.01 * std::sqrt(1e3));
    // A straight-line analysis of the same data has no leakage factor.
    canvas.Clear();
    A->SetLegayMethodID(LegacyMethod::CooperJacob1);
    DrawWide();
    EXPECT_FALSE(canvas.Texts().contains("Leakage factor"));
}

// A prediction's scenarios are not measurements to average: two wells, no
// average row.
TEST_F(AnalysisTableTest, PredictionHasNoAverageRow)
{
    MakeTheis(std::numeric_limits<double>::quiet_NaN());
    Test = std::make_unique<TPumptestPrediction>();
    Test->SetWellList(&Wells);
    Test->SetUnit_T(Units::min);
    Test->SetUnit_L(Units::m);
    Test->SetUnit_Dis(Units::m3_d);
    Test->SetUnit_Tra(Units::m2_s);
    Test->SetUnit_LMap(Units::m);
    TTimeDischarge *q = Test->AddPumpwellOnly(Wells.ItemAs<TWell>(0));
    q->SetConstant(true);
    q->SetConstantRate(100);
    A = Test->Analysis(0);
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    Add("OW1", 25);
    Add("OW2", 50, 3e-3, 3e-4);
    ASSERT_TRUE(A->IsPrediction());
    DrawWide();
    const QStringList texts = canvas.Texts();
    EXPECT_TRUE(texts.contains("OW1") && texts.contains("OW2")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Average"));
}
