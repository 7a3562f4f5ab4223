// The analysis bar's rows without widgets: what a fill shows and how a
// changed row is written into the analysis and its chart.
#include <gtest/gtest.h>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_bar_logic.h"
#include "chart/vx_chart.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "solutions/typecurves.h"
#include "support/scripted_prompts.h"

namespace {

using namespace AnalysisBarPanel;

class AnalysisBarLogic : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Project = std::make_unique<TProject>(true);
        Test = static_cast<TPumptest *>(Project->Test(0));
        Project->SetActiveTest(Test);
        TWell *well = Project->CreateWell();
        TTimeWaterlevel *series = Test->AddObsWell(well);
        for (int i = 1; i <= 6; ++i)
            series->AddDatapoint(60.0 * i, 0.1 * i);
        series->RefreshMTX();
        A = Test->Analysis(0);
        Test->SetActivAnalysis(A);
        A->AddData(series);
    }

    TAnalysisBarRow &Row(int Tag, int Index) { return Bar.Panel(Tag)->Rows.at(size_t(Index)); }
    TAnalysisBarResult Change(int Tag, int Index, const QString &Text)
    {
        Row(Tag, Index).Text = Text;
        return Bar.ChangeAnalysisPanel(Tag, A, Chart);
    }

    ScriptedPrompts Prompts;
    std::unique_ptr<TProject> Project;
    TPumptest *Test = nullptr;
    TAnalysis *A = nullptr;
    TVXChart Chart;
    TAnalysisBar Bar;
};

} // namespace

TEST_F(AnalysisBarLogic, AxisLimitsTakeNumbersAndFallBackToAuto)
{
    struct Case {
        int Tag, Row;
        QString Text, Shown;
        bool Auto;
        double Value;
    };
    const Case cases[] = {
        {TimeAxis, 3, QStringLiteral("abc"), QStringLiteral("Auto"), true, 0},
        {TimeAxis, 3, QStringLiteral("12.5"), QStringLiteral("12.5"), false, 12.5},
        {TimeAxis, 4, QString(), QStringLiteral("Auto"), true, 0},
        {TimeAxis, 4, QStringLiteral(" 1e4 "), QStringLiteral(" 1e4 "), false, 1e4},
        {DrawdownAxis, 3, QStringLiteral("0.01"), QStringLiteral("0.01"), false, 0.01},
        {DrawdownAxis, 4, QStringLiteral("Auto"), QStringLiteral("Auto"), true, 0},
        {DrawdownAxis, 4, QStringLiteral("inf"), QStringLiteral("Auto"), true, 0},
    };
    Bar.Fill(A, Chart);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TVXAxis &axis = c.Tag == TimeAxis ? static_cast<TVXAxis &>(Chart.TopAxis()) : Chart.LeftAxis();
        // Start from a fixed limit so that "automatic" is a change.
        axis.SetMinAuto(false), axis.SetMaxAuto(false);
        EXPECT_EQ(Change(c.Tag, c.Row, c.Text), TAnalysisBarResult::Redraw);
        EXPECT_EQ(Row(c.Tag, c.Row).Text, c.Shown);
        const bool isMax = c.Row == 4;
        EXPECT_EQ(isMax ? axis.MaxAuto() : axis.MinAuto(), c.Auto);
        if (!c.Auto) {
            EXPECT_DOUBLE_EQ(isMax ? axis.Max() : axis.Min(), c.Value);
        }
    }
}

TEST_F(AnalysisBarLogic, AxisRowsReachTheAxisAndTheAnalysis)
{
    Bar.Fill(A, Chart);
    Chart.TopAxis().SetSegmentCount(4);
    // A count that is no whole number is refused, naming it: nothing of
    // the panel is written, and the row shows the count held.
    Row(TimeAxis, 0).Text = QStringLiteral("Elapsed");
    Row(TimeAxis, 8).Text = QStringLiteral("many");
    Bar.ChangeAnalysisPanel(TimeAxis, A, Chart);
    EXPECT_TRUE(Bar.Problem.contains(QStringLiteral("many"))) << Bar.Problem.toStdString();
    EXPECT_NE(A->TopAxisText(), QStringLiteral("Elapsed"));
    EXPECT_EQ(Row(TimeAxis, 8).Text, QStringLiteral("4"));
    Row(TimeAxis, 0).Text = QStringLiteral("Time");
    Row(TimeAxis, 9).Checked = false;
    Bar.ChangeAnalysisPanel(TimeAxis, A, Chart);
    EXPECT_EQ(A->TopAxisText(), QStringLiteral("Time"));
    EXPECT_EQ(Chart.TopAxis().Caption(), QStringLiteral("Time") + A->TopAxisUnitText());
    EXPECT_EQ(Chart.TopAxis().SegmentCount(), 4);
    EXPECT_FALSE(Chart.TopAxis().MainGrid());
    EXPECT_FALSE(Chart.TopAxis().MinGrid());

    Row(DrawdownAxis, 10).Checked = true;
    Row(DrawdownAxis, 8).Text = QStringLiteral("6");
    Bar.ChangeAnalysisPanel(DrawdownAxis, A, Chart);
    EXPECT_TRUE(Chart.LeftAxis().Invert());
    EXPECT_EQ(Chart.LeftAxis().SegmentCount(), 6);

    // A fill shows what was written.
    TAnalysisBar fresh;
    fresh.Fill(A, Chart);
    EXPECT_EQ(fresh.Panel(TimeAxis)->Rows[0].Text, QStringLiteral("Time"));
    EXPECT_TRUE(fresh.Panel(DrawdownAxis)->Rows[10].Checked);
    EXPECT_EQ(fresh.Panel(DrawdownAxis)->Rows[8].Text, QStringLiteral("6"));
}

TEST_F(AnalysisBarLogic, PercentageOfHeightSetsTheSplitRatioOrIsRestored)
{
    A->SetTimeDrawdown(true);
    A->SetViewDischarge(true);
    Chart.SetQDiagram(true);
    Chart.SetSplitRatio(0.7);
    Bar.Fill(A, Chart);
    ASSERT_TRUE(Bar.Panel(DischargeAxis)->Visible);
    EXPECT_EQ(Row(DischargeAxis, 7).Text, QStringLiteral("30"));
    struct Case {
        QString Text;
        double Ratio;
        QString Shown;
    };
    const Case cases[] = {
        {QStringLiteral("25"), 0.75, QStringLiteral("25")},
        {QStringLiteral("0"), 0.75, QStringLiteral("25")},
        {QStringLiteral("100"), 0.75, QStringLiteral("25")},
        {QStringLiteral("99"), 0.01, QStringLiteral("99")},
        {QStringLiteral("half"), 0.01, QStringLiteral("half")}, // no integer: ignored
        {QStringLiteral("1"), 0.99, QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Change(DischargeAxis, 7, c.Text);
        EXPECT_NEAR(Chart.SplitRatio(), c.Ratio, 1e-12);
        EXPECT_EQ(Row(DischargeAxis, 7).Text, c.Shown);
    }
}

TEST_F(AnalysisBarLogic, DiagramSizesAndMarginsInMillimetres)
{
    Chart.SetChartWidth(900);
    Chart.SetChartWidthAuto(false);
    Chart.SetMarginLeft(180);
    Bar.Fill(A, Chart);
    EXPECT_EQ(Row(Diagram, 0).Text, QStringLiteral("90"));
    EXPECT_EQ(Row(Diagram, 2).Text, QStringLiteral("18"));
    struct Case {
        QString Width, Margin;
        bool WidthAuto;
        int ChartWidth, MarginLeft;
        QString Shown;
    };
    const Case cases[] = {
        {QStringLiteral("150"), QStringLiteral("25"), false, 1500, 250, QStringLiteral("150")},
        {QString(), QStringLiteral("25"), true, 1500, 250, QString()},      // empty stays empty
        {QStringLiteral("120"), QStringLiteral("25"), false, 1200, 250, QStringLiteral("120")},
        // A size of 0 or below would give the drawing a negative extent.
        {QStringLiteral("-20"), QStringLiteral("0"), true, 1200, 0, QStringLiteral("-20")},
        {QStringLiteral("0"), QStringLiteral("3"), true, 1200, 30, QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Width.toStdString());
        Row(Diagram, 2).Text = c.Margin;
        Change(Diagram, 0, c.Width);
        EXPECT_EQ(Chart.ChartWidthAuto(), c.WidthAuto);
        EXPECT_EQ(Chart.ChartWidth(), c.ChartWidth);
        EXPECT_EQ(Chart.MarginLeft(), c.MarginLeft);
        EXPECT_EQ(Row(Diagram, 0).Text, c.Shown);
    }
    // A margin that is no whole number of at least 0 is refused, naming
    // it: nothing of the panel is written, and the row shows the margin held.
    for (const QString &margin : {QStringLiteral("abc"), QStringLiteral("-5"), QStringLiteral("2.5")}) {
        SCOPED_TRACE(margin.toStdString());
        Row(Diagram, 2).Text = margin;
        Change(Diagram, 0, QStringLiteral("90"));
        EXPECT_TRUE(Bar.Problem.contains(margin)) << Bar.Problem.toStdString();
        EXPECT_TRUE(Chart.ChartWidthAuto());
        EXPECT_EQ(Chart.MarginLeft(), 30);
        EXPECT_EQ(Row(Diagram, 2).Text, QStringLiteral("3"));
    }
    Row(Diagram, 0).Text = QStringLiteral("0");
    Row(Diagram, 1).Text = QStringLiteral("-1");
    Chart.SetChartHeightAuto(false);
    Bar.ChangeAnalysisPanel(Diagram, A, Chart);
    EXPECT_TRUE(Chart.ChartHeightAuto());
}

// A chart size set by hand is a relation with the paper in use: with the
// room A5 portrait gives a chart, a height of 180 mm and a width beyond the
// room are refused naming the field and the range in mm, and the chart keeps
// its size; what the room holds is taken. Without a paper known only the
// rule's least size holds.
TEST_F(AnalysisBarLogic, ADiagramSizeThePaperInUseCannotHoldIsRefused)
{
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Bar.Fill(A, Chart);
    struct Case {
        QSize Room;
        int Index;
        QString Text, Refusal; // empty: taken
        bool Auto;
        int Size;
    };
    const QSize a5(1280, 1336);
    const Case cases[] = {
        {a5, 1, QStringLiteral("180"), QStringLiteral("Diagram, Height [mm]: 180 is out of range; the value must be between 1 and 133."), true, 0},
        {a5, 1, QStringLiteral("133"), QString(), false, 1330},
        {a5, 1, QStringLiteral("134"), QStringLiteral("Diagram, Height [mm]: 134 is out of range; the value must be between 1 and 133."), false, 1330},
        {a5, 0, QStringLiteral("129"), QStringLiteral("Diagram, Width [mm]: 129 is out of range; the value must be between 1 and 128."), true, 0},
        {a5, 0, QStringLiteral("128"), QString(), false, 1280},
        {a5, 1, QStringLiteral("Auto"), QString(), true, 0},
        {QSize(), 1, QStringLiteral("180"), QString(), false, 1800},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Bar.ChartRoom = c.Room;
        const QString before = Row(Diagram, c.Index).Text;
        Change(Diagram, c.Index, c.Text);
        EXPECT_EQ(Bar.Problem, c.Refusal);
        const bool isAuto = c.Index == 0 ? Chart.ChartWidthAuto() : Chart.ChartHeightAuto();
        EXPECT_EQ(isAuto, c.Auto);
        if (!c.Auto) {
            EXPECT_EQ(c.Index == 0 ? Chart.ChartWidth() : Chart.ChartHeight(), c.Size);
        }
        if (!c.Refusal.isEmpty()) {
            EXPECT_EQ(Row(Diagram, c.Index).Text, before) << "the row shows the size held";
        }
        Bar.Fill(A, Chart);
    }
}

// The chart's margins and its size are one relation with the paper in use:
// left and right margins together, and upper and lower, leave the chart a
// plot of 20 mm. Whichever of them changes, a change that leaves less is
// refused naming the field changed and what it may take, and nothing of the
// panel is written; a change elsewhere in the panel is not refused for
// margins it left alone. Without a paper known the size set by hand is the
// chart's side.
TEST_F(AnalysisBarLogic, TheMarginsLeaveTheChartAPlotWhicheverValueChanges)
{
    const QSize a4(1800, 2000), a5(1280, 1336);
    struct Case {
        QSize Room;
        int Index;
        QString Text, Refusal; // empty: taken
    };
    const Case cases[] = {
        {a4, 2, QStringLiteral("200"), QStringLiteral("Diagram, Left margin [mm]: 200 is out of range; the value must be between 0 and 150.")},
        {a4, 2, QStringLiteral("150"), QString()},
        {a4, 4, QStringLiteral("20"), QStringLiteral("Diagram, Right margin [mm]: 20 is out of range; the value must be between 0 and 10.")},
        {a4, 3, QStringLiteral("190"), QStringLiteral("Diagram, Upper margin [mm]: 190 is out of range; the value must be between 0 and 170.")},
        {a4, 5, QStringLiteral("160"), QString()},
        // The chart's own size, set smaller than its margins and a plot.
        {a4, 0, QStringLiteral("100"), QStringLiteral("Diagram, Width [mm]: 100 is out of range; the value must be between 180 and ")},
        {a4, 0, QStringLiteral("180"), QString()},
        // A smaller paper holds the chart at 128 mm: the margins set on A4
        // are not refused when another row changes, but a margin changed
        // there is checked against the room A5 leaves.
        {a5, 9, QStringLiteral("6"), QString()},
        {a5, 2, QStringLiteral("100"), QStringLiteral("Diagram, Left margin [mm]: 100 is out of range; the value must be between 0 and 98.")},
        {QSize(), 2, QStringLiteral("100"), QString()},
    };
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Chart.SetMarginLeft(180);
    Chart.SetMarginTop(150);
    Chart.SetMarginRight(100);
    Chart.SetMarginBottom(100);
    Bar.Fill(A, Chart);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Bar.ChartRoom = c.Room;
        const int margins[] = {Chart.MarginLeft(), Chart.MarginTop(), Chart.MarginRight(), Chart.MarginBottom()};
        const QString before = Row(Diagram, c.Index).Text;
        Change(Diagram, c.Index, c.Text);
        if (c.Refusal.isEmpty()) {
            EXPECT_EQ(Bar.Problem, QString());
        } else {
            EXPECT_TRUE(Bar.Problem.startsWith(c.Refusal)) << Bar.Problem.toStdString();
            EXPECT_EQ(Row(Diagram, c.Index).Text, before) << "the row shows what is held";
            EXPECT_EQ(Chart.MarginLeft(), margins[0]);
            EXPECT_EQ(Chart.MarginTop(), margins[1]);
            EXPECT_EQ(Chart.MarginRight(), margins[2]);
            EXPECT_EQ(Chart.MarginBottom(), margins[3]);
        }
        Bar.Fill(A, Chart);
    }
    EXPECT_EQ(Chart.MarginLeft(), 1000);
    EXPECT_EQ(Chart.MarginBottom(), 1600);
    EXPECT_EQ(Chart.ChartWidth(), 1800);
}

TEST_F(AnalysisBarLogic, DiagramLegendMarkersAndLines)
{
    Bar.Fill(A, Chart);
    struct Case {
        int Item;
        bool Visible;
        TAnchorKind Position;
    };
    for (const Case c : {Case{1, true, akRight}, Case{2, true, akBottom}, Case{0, false, akBottom}}) {
        Row(Diagram, 6).SetItemIndex(c.Item);
        Bar.ChangeAnalysisPanel(Diagram, A, Chart);
        EXPECT_EQ(Chart.LegendVisible(), c.Visible);
        EXPECT_EQ(Chart.LegendPosition(), c.Position);
    }
    A->SetMarkerSize(5);
    Row(Diagram, 9).Text = QStringLiteral("x");
    Row(Diagram, 11).Text = QStringLiteral("3");
    Bar.ChangeAnalysisPanel(Diagram, A, Chart);
    EXPECT_EQ(A->MarkerSize(), 5);
    EXPECT_EQ(A->LineWidth(), 3);

    // Outside the time-drawdown view the data points are always drawn and
    // their rows are hidden.
    A->SetDrawDatapoints(false);
    Bar.Fill(A, Chart);
    EXPECT_TRUE(A->DrawDatapoints());
    EXPECT_FALSE(Row(Diagram, 8).Visible);
    EXPECT_FALSE(Row(Diagram, 10).Visible);
}

TEST_F(AnalysisBarLogic, DischargeRateShowsAndHidesTheDischargeDiagram)
{
    A->SetTimeDrawdown(true);
    A->SetViewDischarge(false);
    Chart.SetSplitRatio(0.5);
    Chart.SetMarginRight(100);
    Bar.Fill(A, Chart);
    ASSERT_TRUE(Row(Display, 5).Visible);
    EXPECT_FALSE(Bar.Panel(DischargeAxis)->Visible);

    Row(Display, 5).Checked = true;
    EXPECT_EQ(Bar.ChangeAnalysisPanel(Display, A, Chart), TAnalysisBarResult::Resync);
    EXPECT_TRUE(A->ViewDischarge());
    EXPECT_TRUE(Chart.QDiagram());
    EXPECT_DOUBLE_EQ(Chart.SplitRatio(), 0.7);
    EXPECT_EQ(Chart.MarginRight(), 200);
    EXPECT_TRUE(Bar.Panel(DischargeAxis)->Visible);

    Chart.SetSplitRatio(0.6);
    Row(Display, 5).Checked = false;
    EXPECT_EQ(Bar.ChangeAnalysisPanel(Display, A, Chart), TAnalysisBarResult::Resync);
    EXPECT_FALSE(A->ViewDischarge());
    EXPECT_FALSE(Chart.QDiagram());
    EXPECT_DOUBLE_EQ(Chart.SplitRatio(), 0.6);
    EXPECT_EQ(Chart.MarginRight(), 200);
    EXPECT_FALSE(Bar.Panel(DischargeAxis)->Visible);

    // Unchanged, the other display rows only redraw.
    Row(Display, 0).Checked = false;
    EXPECT_EQ(Bar.ChangeAnalysisPanel(Display, A, Chart), TAnalysisBarResult::Redraw);
    EXPECT_FALSE(A->ViewData());
}

TEST_F(AnalysisBarLogic, AssumptionRowsFollowTheMethod)
{
    struct Case {
        int Method;
        bool TypeShown, FlowShown, StorageShown, StorageChecked;
    };
    const Case cases[] = {
        {PumpingMethodIndex::Theis, true, false, false, false},
        {PumpingMethodIndex::Hantush, true, false, true, false},
        {PumpingMethodIndex::HantushStorage, true, false, true, true},
        {PumpingMethodIndex::MoenchDoublePorosity, true, true, false, false},
        {PumpingMethodIndex::ClontsRamey, false, false, false, false},
        {PumpingMethodIndex::NeumanWitherspoon, false, false, false, false},
        {PumpingMethodIndex::Hemker, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Method);
        A->ChangeMethod(PumpingMethod(c.Method));
        Bar.Fill(A, Chart);
        ASSERT_TRUE(Bar.Panel(ModelAssumptions)->Visible);
        for (int row : {0, 1, 2, 4})
            EXPECT_EQ(Row(ModelAssumptions, row).Visible, c.TypeShown) << row;
        EXPECT_TRUE(Row(ModelAssumptions, 3).Visible);
        EXPECT_EQ(Row(ModelAssumptions, 5).Visible, c.FlowShown);
        EXPECT_EQ(Row(ModelAssumptions, 6).Visible, c.FlowShown);
        EXPECT_EQ(Row(ModelAssumptions, 7).Visible, c.StorageShown);
        EXPECT_EQ(Row(ModelAssumptions, 7).Checked, c.StorageChecked);
        EXPECT_EQ(Row(ModelAssumptions, 0).ItemIndex(), int(A->MethAssumption()->AquiferType()) - 1);
    }
}

TEST_F(AnalysisBarLogic, AssumptionChangeKeepsHiddenRowsValues)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::NeumanWitherspoon));
    Bar.Fill(A, Chart);
    const TMethAssumption &m = *A->MethAssumption();
    const auto type = m.AquiferType();
    const auto extent = m.AquiferExtent();
    const auto isotropy = m.AquiferIsotropy();
    const auto penetration = m.WellPenetrating();
    Row(ModelAssumptions, 3).SetItemIndex(int(prVariable));
    QString message;
    EXPECT_EQ(Bar.ChangeModelAssumptions(A, message), TAnalysisBarResult::Resync);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(A->MethAssumption()->Pumprate(), prVariable);
    EXPECT_EQ(A->MethAssumption()->AquiferType(), type);
    EXPECT_EQ(A->MethAssumption()->AquiferExtent(), extent);
    EXPECT_EQ(A->MethAssumption()->AquiferIsotropy(), isotropy);
    EXPECT_EQ(A->MethAssumption()->WellPenetrating(), penetration);
}

TEST_F(AnalysisBarLogic, FlowModelChangeTouchesNothingElse)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::MoenchDoublePorosity));
    A->SetFlowState(fsTransient);
    A->SetBlockGeometry(bgSlab);
    Bar.Fill(A, Chart);
    TMethod *method = A->Method();
    Row(ModelAssumptions, 6).SetItemIndex(int(bgSphere));
    Row(ModelAssumptions, 0).SetItemIndex(int(atConfined) - 1); // changed at the same time
    QString message;
    EXPECT_EQ(Bar.ChangeModelAssumptions(A, message), TAnalysisBarResult::Resync);
    EXPECT_EQ(A->BlockGeometry(), bgSphere);
    EXPECT_EQ(A->FlowState(), fsTransient);
    EXPECT_EQ(A->Method(), method);
    EXPECT_NE(A->MethAssumption()->AquiferType(), atConfined);
}

TEST_F(AnalysisBarLogic, LeakyAquiferChoosesHantushByAquitardStorage)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    Bar.Fill(A, Chart);
    Row(ModelAssumptions, 7).Checked = true;
    QString message;
    Bar.ChangeModelAssumptions(A, message);
    EXPECT_EQ(A->Method()->Name(), PumpingMethod(PumpingMethodIndex::HantushStorage)->Name());
    Bar.Fill(A, Chart);
    Row(ModelAssumptions, 7).Checked = false;
    Bar.ChangeModelAssumptions(A, message);
    EXPECT_EQ(A->Method()->Name(), PumpingMethod(PumpingMethodIndex::Hantush)->Name());
}

TEST_F(AnalysisBarLogic, TypecurveRowsFollowTheList)
{
    ASSERT_TRUE(A->HasTypecurves());
    TTypecurveList *list = A->TypecurveList();
    for (int i = 0; i < 3; ++i) {
        auto *curve = new TTypecurve;
        curve->Method = A->Method();
        list->TypecurveChanged(curve);
    }
    Bar.Fill(A, Chart);
    const auto &rows = Bar.Panel(Typecurves)->Rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Tag, 1);
    EXPECT_EQ(rows[2].Object, list->Items(1));
    EXPECT_EQ(rows[2].Caption, A->Method()->Name());
    list->Delete(1);
    Bar.Fill(A, Chart);
    ASSERT_EQ(Bar.Panel(Typecurves)->Rows.size(), 3u);
    EXPECT_EQ(Bar.Panel(Typecurves)->Rows[2].Object, list->Items(1));
}

// A limit stored from a single-precision number shows as that number, and
// a row left as filled writes nothing back (its text is shorter than the
// value); on a logarithmic axis a limit that is not positive is refused
// with a message naming the row and the range, and the row shows the limit
// in force again.
TEST_F(AnalysisBarLogic, AxisLimitsShowTheStoredValueAndALogAxisRefusesANonPositiveOne)
{
    TVXAxis &axis = Chart.TopAxis();
    axis.SetMinAuto(false), axis.SetMaxAuto(false);
    axis.SetMin(static_cast<double>(0.1f)), axis.SetMax(1000);
    axis.SetLog(true);
    Bar.Fill(A, Chart);
    EXPECT_EQ(Row(TimeAxis, 3).Text, QStringLiteral("0.1"));
    EXPECT_EQ(Row(TimeAxis, 4).Text, QStringLiteral("1000"));

    EXPECT_EQ(Change(TimeAxis, 4, QStringLiteral("2000")), TAnalysisBarResult::Redraw);
    EXPECT_EQ(axis.Min(), static_cast<double>(0.1f)) << "the row left as filled changed the minimum";
    EXPECT_EQ(axis.Max(), 2000);
    EXPECT_TRUE(Bar.Problem.isEmpty());

    Row(TimeAxis, 2).Checked = true;
    for (const QString &text : {QStringLiteral("-5"), QStringLiteral("0")}) {
        SCOPED_TRACE(text.toStdString());
        Change(TimeAxis, 3, text);
        EXPECT_TRUE(Bar.Problem.contains(text) && Bar.Problem.contains(QStringLiteral("Minimum")))
            << Bar.Problem.toStdString();
        EXPECT_EQ(Row(TimeAxis, 3).Text, QStringLiteral("0.1"));
        EXPECT_EQ(axis.Min(), static_cast<double>(0.1f));
        EXPECT_FALSE(axis.MinAuto());
    }
    // On a linear axis the same number is a limit.
    Row(TimeAxis, 2).Checked = false;
    Change(TimeAxis, 3, QStringLiteral("-5"));
    EXPECT_TRUE(Bar.Problem.isEmpty());
    EXPECT_EQ(axis.Min(), -5);
}
