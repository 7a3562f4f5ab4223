// The contour map prepared from a pumping test: nodes over the map window,
// Theis drawdown and regional head at the nodes (against independent
// values), levels, the background under the grid; the stream lines' seeds;
// and the project's contour-source, seed-point, three-well and
// map-appearance dialogs driven through scripted dialogs.
#include <gtest/gtest.h>

#include <set>

#include <QImage>
#include <cmath>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "maps/contour_map.h"
#include "maps/map_dialogs.h"
#include "maps/map_graphic.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "support/reference_wells.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

constexpr double SecondsPerDay = 86400;

class ScriptedMapDialogs : public TMapDialogs {
public:
    ScriptedMapDialogs() { SetMapDialogs(this); }
    ~ScriptedMapDialogs() override { SetMapDialogs(nullptr); }
    std::function<bool(TContourLinesEdit &)> OnContourLines;
    std::function<bool(TSeedPointsEdit &)> OnSeedPoints;
    std::function<bool(TMapAppearanceEdit &)> OnMapAppearance;
    std::function<bool(TCalculateGradientEdit &)> OnCalculateGradient;
    int Shown = 0;
    bool ExecuteContourLines(TContourLinesEdit &edit) override { return Run(OnContourLines, edit); }
    bool ExecuteSeedPoints(TSeedPointsEdit &edit) override { return Run(OnSeedPoints, edit); }
    bool ExecuteMapAppearance(TMapAppearanceEdit &edit) override { return Run(OnMapAppearance, edit); }
    bool ExecuteCalculateGradient(TCalculateGradientEdit &edit) override { return Run(OnCalculateGradient, edit); }

private:
    template <class F, class E> bool Run(const F &f, E &edit)
    {
        ++Shown;
        return f ? f(edit) : false;
    }
};

// A project whose map window is 1000 m square at 1:1000 with its lower left
// corner at (-500, -500), one pumping test in metres and minutes, and the
// pumping well "P" at the origin.
class ContourProject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    ContourProject()
    {
        P.SetMapScale(1000);
        P.SetMapWidth(10000);
        P.SetMapHeight(10000);
        P.SetMapXOrigin(-500);
        P.SetMapYOrigin(-500);
        Test = P.ActivePT();
        Test->SetUnit_L(Units::m);
        Test->SetUnit_LMap(Units::m);
        Test->SetUnit_T(Units::min);
        Pump = P.Well(0);
        Pump->SetName(QStringLiteral("P"));
        Pump->SetX(0);
        Pump->SetY(0);
        P.SetGWS_AutoSeedBorder(false);
        P.SetGWS_AutoSeedInjectionWells(false);
        Map().SetShowContours(true);
    }
    TVXMapWithStreamLines &Map() { return *P.ContourMap(); }
    void SetNodes(int nx, int ny)
    {
        Map().X().setZero(nx);
        Map().Y().setZero(ny);
    }
    // A Theis analysis of Q = 800 m³/d with T = 500 m²/d and S = 1e-4 as the
    // contour source, with a piezometer at 30 m.
    void ChooseTheis()
    {
        Test->SetUnit_Dis(Units::m3_d);
        Test->SetUnit_Tra(Units::m2_d);
        Test->SetThickness(10);
        TTimeDischarge *q = Test->DischargeSeries(0);
        q->SetConstant(true);
        q->SetConstantRate(800);
        TAnalysis *a = Test->Analysis(0);
        a->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
        TWell *h = P.CreateWell();
        h->SetX(30);
        h->SetY(0);
        TTimeWaterlevel *series = Test->AddObsWell(h);
        series->AddDatapoint(10, 0.1);
        series->RefreshMTX();
        a->AddData(series);
        TAnalysisDatalist *al = a->Datalist(a->IndexOfDatalist(series));
        al->Param(0)->SetValue(500);
        al->Param(1)->SetValue(1e-4);
        P.SetContourPumptest(Test);
        P.SetContourAnalysis(a);
        P.SetContourAnalysisDatalist(al);
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    ScriptedMapDialogs Dialogs;
    TProject P{true};
    TPumptest *Test = nullptr;
    TWell *Pump = nullptr;
};

// ---------------------------------------------------------------------------
// The grid

TEST_F(ContourProject, NodesSpanTheMapWindowEdgeToEdge)
{
    SetNodes(101, 51);
    P.PrepareContourMap();
    const TVec &x = Map().X(), &y = Map().Y();
    for (Eigen::Index i = 0; i < x.size(); ++i)
        EXPECT_NEAR(x[i], -500 + 10.0 * double(i), 1e-9) << i;
    EXPECT_EQ(x[0], -500);
    EXPECT_DOUBLE_EQ(x[100], 500);
    EXPECT_EQ(y[0], -500);
    EXPECT_DOUBLE_EQ(y[50], 500);
    EXPECT_DOUBLE_EQ(y[1] - y[0], 20);
    // Without a full choice the grid holds zeros.
    ASSERT_EQ(Map().Data().rows(), 51);
    ASSERT_EQ(Map().Data().cols(), 101);
    EXPECT_TRUE((Map().Data().array() == 0).all());
}

TEST_F(ContourProject, NothingShownOrNoWindowComputesNothing)
{
    SetNodes(11, 11);
    Map().Data().setConstant(11, 11, 3);
    Map().AddStreamline(0, 0);
    Map().SetShowContours(false);
    P.PrepareContourMap();
    EXPECT_TRUE((Map().Data().array() == 0).all()) << "values cleared";
    EXPECT_EQ(Map().X()[5], 0) << "nodes not placed";
    EXPECT_EQ(Map().Streamlines.size(), 1u) << "stream lines stay";

    Map().SetShowContours(true);
    P.SetMapWidth(0);
    Map().Z().setConstant(2, 7);
    P.PrepareContourMap();
    EXPECT_EQ(Map().Z(), TVec::Constant(2, 7)) << "no levels computed";
    EXPECT_EQ(Map().X()[5], 0);
}

TEST_F(ContourProject, TheisDrawdownAtTheNodesAndHeadBelowTheSurface)
{
    ChooseTheis();
    SetNodes(21, 21);
    P.SetContourTime(SecondsPerDay);
    P.PrepareContourMap();
    const TMtx &data = Map().Data();
    const TVec &x = Map().X(), &y = Map().Y();
    ASSERT_EQ(data.rows(), 21);
    ASSERT_EQ(data.cols(), 21);
    for (Eigen::Index j = 0; j < 21; j += 4)
        for (Eigen::Index i = 1; i < 21; i += 3) {
            const double expected =
                ReferenceTheis(800 / SecondsPerDay, 500 / SecondsPerDay, 1e-4, std::hypot(x[i], y[j]), SecondsPerDay);
            EXPECT_NEAR(data(j, i), expected, 1e-6 * expected) << i << "," << j;
        }
    EXPECT_EQ(Map().Z().size(), 10);
    EXPECT_FALSE(Map().TheLines.empty());

    // An analysis that computes nothing (unconfined without thickness):
    // no finite value, so no bounds and no levels.
    Test->SetThickness(NaN);
    Test->Analysis(0)->MethAssumption()->SetAquiferType(atUnconfined);
    P.PrepareContourMap();
    EXPECT_TRUE(Map().Data().array().isNaN().all());
    EXPECT_EQ(Map().Z().size(), 0);
    EXPECT_TRUE(Map().TheLines.empty());
    Test->Analysis(0)->MethAssumption()->SetAquiferType(atConfined);

    // With the regional surface shown and no gradient: head h0 − drawdown.
    P.SetShow_GWS(true);
    P.SetGWS_Gradient(0);
    P.SetGWS_HH(200);
    P.PrepareContourMap();
    for (Eigen::Index j = 0; j < 21; j += 5)
        for (Eigen::Index i = 0; i < 21; i += 7)
            if (i != 10 || j != 10) {
                const double s = ReferenceTheis(800 / SecondsPerDay, 500 / SecondsPerDay, 1e-4,
                                                std::hypot(x[i], y[j]), SecondsPerDay);
                EXPECT_NEAR(Map().Data()(j, i), 200 - s, 1e-6) << i << "," << j;
            }
}

// A map window away from the drawdown holds tiny drawdowns that are not
// equal though they all print alike in the map's label format ("0.0"): the
// map is contoured and shaded all the same, its labels take the decimals
// that tell its levels apart, and it says nothing of a uniform drawdown.
// Only a grid of one value is one of one value.
TEST_F(ContourProject, AMapWhoseValuesDifferIsContouredHoweverTheyPrint)
{
    ChooseTheis();
    SetNodes(21, 21);
    Map().SetShowColors(true);
    P.SetContourTime(600);
    struct Case {
        const char *What;
        double Origin; // of the map window, both coordinates, m
        const char *Format;
    };
    const Case cases[] = {
        {"the well inside the window", -500, "##0.0#"},
        {"a window 0.7 to 2.1 km from the well", 500, "##0.0#"},
        {"the same window, printed to 1e-12 m", 500, "0.000000000000"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        P.SetMapXOrigin(k.Origin);
        P.SetMapYOrigin(k.Origin);
        Map().SetLineLabelFormat(QString::fromLatin1(k.Format));
        P.PrepareContourMap();
        const double lo = Map().Data().minCoeff(), hi = Map().Data().maxCoeff();
        ASSERT_LT(lo, hi) << "the values differ";
        ASSERT_GT(lo, 0) << "there is drawdown";
        EXPECT_FALSE(P.ContourGridEmpty());
        EXPECT_EQ(Map().Z().size(), 10);
        ASSERT_FALSE(Map().TheLines.empty());
        EXPECT_FALSE(Map().Colors.empty());
        EXPECT_TRUE(P.ContourNote().isEmpty()) << P.ContourNote().toStdString();
        QStringList labels;
        std::set<double> levels;
        for (const auto &line : Map().TheLines) {
            labels << FormatFloat(QStringView(line->LabelMask()), line->ZLevel() * Map().LabelFactor());
            levels.insert(line->ZLevel());
        }
        labels.removeDuplicates();
        EXPECT_EQ(std::size_t(labels.size()), levels.size()) << labels.join(QLatin1Char(' ')).toStdString();
    }
}

// A spacing set by hand that gives more levels than the map draws draws no
// contour lines (not the first thousand, a dark band of them) and the map's
// note says so, naming the least distance it would draw; the shading stays.
TEST_F(ContourProject, ADistanceOfMoreLevelsThanTheMapDrawsIsSaid)
{
    ChooseTheis();
    SetNodes(21, 21);
    Map().SetShowColors(true);
    P.SetContourTime(600);
    P.SetMapXOrigin(-500);
    P.SetMapYOrigin(-500);
    Map().SetZAutoDist(false);
    Map().SetZDist(1e-6);
    P.PrepareContourMap();
    EXPECT_EQ(Map().Z().size(), 0);
    EXPECT_TRUE(Map().TheLines.empty());
    EXPECT_FALSE(Map().Colors.empty());
    EXPECT_TRUE(P.ContourNote().contains(QLatin1String("more levels")) &&
                P.ContourNote().contains(QLatin1String("no contour lines")))
        << P.ContourNote().toStdString();
    // A distance of fewer levels draws them.
    Map().SetZDist((Map().ZMax() - Map().ZMin()) / 500);
    P.PrepareContourMap();
    EXPECT_GT(Map().Z().size(), 400);
    EXPECT_FALSE(Map().TheLines.empty());
    EXPECT_TRUE(P.ContourNote().isEmpty()) << P.ContourNote().toStdString();
}

// Flow towards the east with gradient 0.005 through (500, 0, 0): heads fall
// from 5 m on the left edge to 0 on the right.
// The preparation names why its source gives no drawdown, and such a grid
// of zeros gets no levels, no shaded cells and no legend; with the regional
// head shown the plane is still drawn.
TEST_F(ContourProject, ASourceWithoutDrawdownIsNamedAndLeavesNothingToDraw)
{
    ChooseTheis();
    SetNodes(21, 21);
    Map().SetShowColors(true);
    TAnalysis *a = Test->Analysis(0);
    const auto prepare = [&](const char *note) {
        P.PrepareContourMap();
        if (note) {
            EXPECT_TRUE(P.ContourNote().contains(QLatin1String(note))) << P.ContourNote().toStdString();
        } else {
            EXPECT_TRUE(P.ContourNote().isEmpty()) << P.ContourNote().toStdString();
        }
    };
    const auto expectNothing = [&] {
        EXPECT_TRUE(P.ContourGridEmpty());
        EXPECT_EQ(Map().Z().size(), 0);
        EXPECT_TRUE(Map().TheLines.empty());
        EXPECT_TRUE(Map().Colors.empty());
    };

    P.SetContourTime(600);
    prepare(nullptr);
    EXPECT_FALSE(P.ContourGridEmpty());
    EXPECT_FALSE(Map().Colors.empty());
    EXPECT_FALSE(Map().TheLines.empty());

    P.SetContourTime(0);
    prepare("gives no drawdown over the map at the time chosen");
    expectNothing();
    P.SetContourTime(600);

    for (int method : {PumpingMethodIndex::Papadopulos, PumpingMethodIndex::AgarwalSkin}) {
        a->ChangeMethod(PumpingMethod(method));
        prepare("in the pumped well only");
        expectNothing();
    }
    // The regional head over the same source: the plane is drawn, and the
    // missing drawdown still said.
    P.SetShow_GWS(true);
    P.SetGWS_Direction(90);
    P.SetGWS_Gradient(0.001);
    prepare("in the pumped well only");
    EXPECT_FALSE(P.ContourGridEmpty());
    EXPECT_FALSE(Map().Colors.empty());
    // Without a source the plane alone is what was asked for.
    P.SetContourAnalysis(nullptr);
    prepare(nullptr);
    P.SetShow_GWS(false);
    prepare("No analysis is chosen");
    expectNothing();

    // An unconfined aquifer without a thickness: the grid cannot be computed.
    P.SetContourAnalysis(a);
    a->ChangeMethod(PumpingMethod(PumpingMethodIndex::Neuman));
    Test->SetThickness(NaN);
    prepare("aquifer thickness");
    expectNothing();
}

TEST_F(ContourProject, RegionalPlaneAndLevels)
{
    SetNodes(11, 3);
    P.SetShow_GWS(true);
    P.SetGWS_Direction(90);
    P.SetGWS_Gradient(0.005);
    P.SetGWS_X(500);
    P.SetGWS_Y(0);
    P.SetGWS_HH(0);
    P.PrepareContourMap();
    for (Eigen::Index i = 0; i < 11; ++i)
        for (Eigen::Index j = 0; j < 3; ++j)
            EXPECT_NEAR(Map().Data()(j, i), 0.005 * (500 - Map().X()[i]), 1e-12) << i;

    struct Case {
        bool AutoDist;
        double Dist;
        std::vector<double> Levels;
    };
    const Case cases[] = {
        {true, 0, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}},
        {false, 2, {0, 2, 4}},
        {false, 0, {}},
        {false, NaN, {}},
        {false, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Dist);
        Map().SetZAutoDist(c.AutoDist);
        Map().SetZDist(c.Dist);
        P.PrepareContourMap();
        ASSERT_EQ(Map().Z().size(), Eigen::Index(c.Levels.size()));
        for (std::size_t k = 0; k < c.Levels.size(); ++k)
            EXPECT_NEAR(Map().Z()[Eigen::Index(k)], c.Levels[k], 1e-12) << k;
        EXPECT_EQ(Map().TheLines.empty(), c.Levels.size() <= 1);
    }

    // Fixed bounds; a spacing far too fine for the range draws no levels
    // (not the first thousand of them) and the note says why.
    Map().SetZAutoMin(false);
    Map().SetZAutoMax(false);
    Map().SetZMin(1);
    Map().SetZMax(2.5);
    Map().SetZDist(0.5);
    P.PrepareContourMap();
    EXPECT_EQ(Map().Z().size(), 4);
    EXPECT_EQ(Map().Z()[3], 2.5);
    Map().SetZDist(1e-12);
    P.PrepareContourMap();
    EXPECT_EQ(Map().Z().size(), 0);
    EXPECT_TRUE(P.ContourNote().contains(QLatin1String("no contour lines"))) << P.ContourNote().toStdString();
}

TEST_F(ContourProject, LinesTakeTheMapsSettingsAndLabelsTheTestsUnit)
{
    SetNodes(11, 11);
    P.SetShow_GWS(true);
    P.SetGWS_Direction(45);
    P.SetGWS_Gradient(0.01);
    Map().SetLineColor(clRed);
    Map().SetLineWidth(7);
    Map().SetLineLabels(false);
    Map().SetLineLabelDist(123);
    Map().SetLineLabelFormat(QStringLiteral("0.000"));
    Map().SetLineLabelDeleteBackground(false);
    Map().LineLabelFont().SetFontName(QStringLiteral("Courier"));
    Test->SetUnit_L(Units::ft);
    P.PrepareContourMap();
    ASSERT_FALSE(Map().TheLines.empty());
    for (const auto &line : Map().TheLines) {
        EXPECT_EQ(line->Color(), clRed);
        EXPECT_EQ(line->Width(), 7);
        EXPECT_FALSE(line->ShowLabels());
        EXPECT_EQ(line->LabelDistance(), 123);
        EXPECT_EQ(line->LabelMask(), "0.000");
        EXPECT_FALSE(line->DeleteBackground());
        EXPECT_EQ(line->Font().FontName(), "Courier");
        EXPECT_NEAR(line->LabelFactor(), 1 / 0.3048, 1e-12);
    }
    // Lines are placed in map units: the window's corners are (0, 0) and
    // (10000, 10000).
    for (const auto &line : Map().TheLines)
        for (const QPoint &p : line->PtArray) {
            EXPECT_GE(p.x(), 0);
            EXPECT_LE(p.x(), 10000);
        }
}

TEST_F(ContourProject, AGridTooLargeIsRefusedWithAMessage)
{
    SetNodes(11, 11);
    Map().SetShowColors(true);
    P.SetShow_GWS(true);
    P.PrepareContourMap();
    ASSERT_FALSE(Map().Colors.empty());
    SetNodes(6001, 6001);
    P.PrepareContourMap();
    EXPECT_TRUE(Map().Colors.empty()) << "nothing of the last grid is drawn";
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("6001 × 6001")) << Prompts.Messages[0].Text.toStdString();
    EXPECT_EQ(Map().Data().size(), 0);
    EXPECT_TRUE(Map().TheLines.empty());
}

// The background under the grid: the overlap of image and window, cut from
// the image and turned upside down.
TEST_F(ContourProject, BackgroundUnderTheGrid)
{
    SetNodes(11, 11);
    Map().SetShowColors(true);
    Map().SetTransparency(100);
    // A 100 × 100 pixel image over (0, 0) .. (1000, 1000): its lower left
    // quarter overlaps the window. Top rows red, bottom rows blue.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    auto bitmap = std::make_unique<TMyBitmap>();
    bitmap->Assign(image);
    P.SetMapImage(std::move(bitmap));
    P.SetMapImgXMin(0);
    P.SetMapImgXMax(1000);
    P.SetMapImgYMin(0);
    P.SetMapImgYMax(1000);
    P.SetMapShowImage(true);
    P.PrepareContourMap();
    EXPECT_EQ(Map().MapRect(), QRect(5000, 5000, 5000, 5000));
    ASSERT_EQ(Map().MapBitmap().size(), QSize(50, 50));
    // The image's lowest rows (blue) come first.
    EXPECT_EQ(QColor(Map().MapBitmap().pixel(10, 0)).blue(), 255);

    // An image beside the window: no raster.
    P.SetMapImgXMin(2000);
    P.SetMapImgXMax(3000);
    P.PrepareContourMap();
    EXPECT_TRUE(Map().MapBitmap().isNull());
}

// Stream lines follow the groundwater flow down the head: towards the
// pumping well. A grid of drawdown alone would send them away from it and
// off the map at once, so without the regional surface there are none.
TEST_F(ContourProject, StreamLinesRunDownTheHeadTowardsThePumpingWell)
{
    ChooseTheis();
    SetNodes(41, 41);
    P.SetContourTime(SecondsPerDay);
    P.SetGWS_AutoSeedBorder(true);
    P.SetGWS_SeedPtsDistance(100);
    P.SetGWS_Gradient(0);
    P.PrepareContourMap();
    EXPECT_TRUE(Map().Streamlines.empty()) << "drawdown only";

    P.SetShow_GWS(true);
    P.SetGWS_HH(200);
    P.PrepareContourMap();
    ASSERT_EQ(Map().Streamlines.size(), 40u) << "ten seeds on each of the four borders";
    // The well lies in the map's middle, (5000, 5000) on the canvas.
    const auto toWell = [](QPoint p) { return std::hypot(p.x() - 5000.0, p.y() - 5000.0); };
    for (const auto &line : Map().Streamlines) {
        SCOPED_TRACE(testing::Message() << line->SeedX() << ", " << line->SeedY());
        ASSERT_GE(line->PtArray.size(), 2u);
        EXPECT_LT(toWell(line->PtArray.back()), toWell(line->PtArray.front()) / 2);
    }
}

// ---------------------------------------------------------------------------
// Seeds

class Seeds : public ContourProject {
protected:
    Seeds()
    {
        P.SetMapXOrigin(0);
        P.SetMapYOrigin(0);
        P.SetGWS_AutoSeedBorder(true);
        P.SetGWS_SeedPtsDistance(100);
        P.SetGWS_Gradient(0.001);
    }
    std::vector<std::pair<double, double>> Seed()
    {
        Map().Streamlines.clear();
        P.AutoSeedStreamlines();
        std::vector<std::pair<double, double>> out;
        for (const auto &s : Map().Streamlines)
            out.emplace_back(s->SeedX(), s->SeedY());
        return out;
    }
};

TEST_F(Seeds, UpstreamBordersAcrossTheFlow)
{
    const double step = 100 * std::numbers::sqrt2;
    for (double direction : {45.0, 405.0, -315.0}) {
        SCOPED_TRACE(direction);
        P.SetGWS_Direction(direction);
        const auto seeds = Seed();
        ASSERT_EQ(seeds.size(), 15u);
        for (int k = 0; k < 8; ++k) {
            EXPECT_NEAR(seeds[std::size_t(k)].first, 0.5 + k * step, 1e-9);
            EXPECT_EQ(seeds[std::size_t(k)].second, 0.5);
        }
        for (int k = 1; k < 8; ++k) {
            EXPECT_EQ(seeds[std::size_t(7 + k)].first, 0.5);
            EXPECT_NEAR(seeds[std::size_t(7 + k)].second, 0.5 + k * step, 1e-9);
        }
    }

    struct Case {
        double Direction;
        std::pair<double, double> First, Last;
        std::size_t Count;
    };
    const Case cases[] = {
        {90, {0.5, 0.5}, {0.5, 900.5}, 10},         // east: the left column
        {270, {999.5, 0.5}, {999.5, 900.5}, 10},    // west: the right column
        {0, {0.5, 0.5}, {900.5, 0.5}, 10},          // north: the bottom row
        {180, {0.5, 999.5}, {900.5, 999.5}, 10},    // south: the top row
        {135, {0.5, 999.5}, {0.5, 999.5 - 7 * 100 * std::numbers::sqrt2}, 15},
        {225, {999.5, 999.5}, {999.5, 999.5 - 7 * 100 * std::numbers::sqrt2}, 15},
        {315, {999.5, 0.5}, {999.5, 0.5 + 7 * 100 * std::numbers::sqrt2}, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Direction);
        P.SetGWS_Direction(c.Direction);
        const auto seeds = Seed();
        ASSERT_EQ(seeds.size(), c.Count);
        EXPECT_NEAR(seeds.front().first, c.First.first, 1e-9);
        EXPECT_NEAR(seeds.front().second, c.First.second, 1e-9);
        EXPECT_NEAR(seeds.back().first, c.Last.first, 1e-9);
        EXPECT_NEAR(seeds.back().second, c.Last.second, 1e-9);
    }
}

TEST_F(Seeds, NoGradientSeedsAllFourBorders)
{
    P.SetGWS_Gradient(0);
    const auto seeds = Seed();
    ASSERT_EQ(seeds.size(), 40u);
    // Bottom and top in pairs, then left and right in pairs.
    EXPECT_EQ(seeds[0], std::make_pair(0.5, 0.5));
    EXPECT_EQ(seeds[1], std::make_pair(0.5, 999.5));
    EXPECT_EQ(seeds[18], std::make_pair(900.5, 0.5));
    EXPECT_EQ(seeds[20], std::make_pair(0.5, 0.5)) << "the corner twice";
    EXPECT_EQ(seeds[21], std::make_pair(999.5, 0.5));
    EXPECT_EQ(seeds[39], std::make_pair(999.5, 900.5));
}

TEST_F(Seeds, ASpacingThatCannotEndIsRefusedAndLoopsAreBounded)
{
    P.SetGWS_Direction(45);
    for (double d : {0.0, -5.0, NaN, std::numeric_limits<double>::infinity()}) {
        P.SetGWS_SeedPtsDistance(d);
        EXPECT_TRUE(Seed().empty()) << d;
    }
    P.SetGWS_SeedPtsDistance(1e-9);
    EXPECT_EQ(Seed().size(), 2u * TProject::MaxSeedsPerBorder);
    P.SetGWS_Gradient(0);
    EXPECT_EQ(Seed().size(), 4u * TProject::MaxSeedsPerBorder);
}

TEST_F(Seeds, CirclesAroundInjectionWellsOnly)
{
    P.SetGWS_AutoSeedBorder(false);
    P.SetGWS_AutoSeedInjectionWells(true);
    Pump->SetX(300);
    Pump->SetY(400);
    TTimeDischarge *q = Test->DischargeSeries(0);
    q->SetConstant(true);
    q->SetConstantRate(-5);
    TWell *pumping = P.CreateWell();
    pumping->SetX(10);
    pumping->SetY(10);
    TTimeDischarge *q2 = Test->AddPumpwellOnly(pumping);
    q2->SetConstant(true);
    q2->SetConstantRate(5);
    P.SetContourPumptest(nullptr);
    EXPECT_TRUE(Seed().empty()) << "no contour test";

    P.SetContourPumptest(Test);
    const auto seeds = Seed();
    ASSERT_EQ(seeds.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30 * std::numbers::pi / 180;
        EXPECT_NEAR(seeds[std::size_t(i)].first, 300 + std::cos(a), 1e-12) << i;
        EXPECT_NEAR(seeds[std::size_t(i)].second, 400 + std::sin(a), 1e-12) << i;
    }

    // A rate that changes: the one at the contour time, read in the test's
    // time unit (minutes), decides.
    q->SetConstant(false);
    q->AddDatapoint(10, -5);
    q->AddDatapoint(20, 5);
    P.SetContourTime(15 * 60);
    EXPECT_TRUE(Seed().empty()) << "pumping at 15 min";
    P.SetContourTime(5 * 60);
    EXPECT_EQ(Seed().size(), 12u) << "injecting at 5 min";
}

// ---------------------------------------------------------------------------
// The contour-source dialog

TEST_F(ContourProject, ContourDialogShowsAndTakesTheChoice)
{
    ChooseTheis();
    TPumptest *second = P.CreatePumptest(false);
    second->SetName(QStringLiteral("Second"));
    second->AnalysisList()->Clear();
    P.CreateSlugtest();
    SetNodes(100, 100);
    P.SetContourTime(600);
    int redraws = 0;
    P.DoDrawMap = [&](TObject *) { ++redraws; };

    TContourLinesEdit shown;
    Dialogs.OnContourLines = [&](TContourLinesEdit &e) {
        shown = e;
        return true;
    };
    TContourLinesEdit edit;
    ASSERT_TRUE(P.ExecContourLineDlg(edit));
    EXPECT_EQ(shown.TestNames, QStringList({Test->Name(), "Second"})) << "pumping tests only";
    EXPECT_EQ(shown.TestIndex, 0);
    EXPECT_EQ(shown.AnalysisIndex, 0);
    EXPECT_EQ(shown.DatalistNames, QStringList({P.Well(1)->Name()}));
    EXPECT_TRUE(shown.MethodText.startsWith("Method: "));
    EXPECT_TRUE(shown.ParamText.startsWith("Aquifer Parameter: "));
    EXPECT_EQ(shown.Time, "10");
    EXPECT_EQ(shown.TimeLabel, "Time Duration [min]");
    EXPECT_EQ(shown.Rows, 99);
    EXPECT_EQ(shown.Cols, 99);

    // Confirmed unchanged: the grid stays 100 × 100 and 10 min is 600 s.
    P.OnClickApplyInMap(edit);
    EXPECT_EQ(Map().X().size(), 100);
    EXPECT_EQ(Map().Y().size(), 100);
    EXPECT_DOUBLE_EQ(P.ContourTime(), 600);
    EXPECT_EQ(redraws, 1);

    // A test without analyses leaves both lists empty and no analysis.
    edit.TestIndex = 1;
    TContourLinesLogic(edit).ComboPTChange();
    EXPECT_TRUE(edit.AnalysisNames.isEmpty());
    EXPECT_TRUE(edit.DatalistNames.isEmpty());
    edit.Rows = 20;
    edit.Time = "2";
    P.OnClickApplyInMap(edit);
    EXPECT_EQ(P.ContourPumptest(), second);
    EXPECT_EQ(P.ContourAnalysis(), nullptr);
    EXPECT_EQ(P.ContourAnalysisDatalist(), nullptr);
    EXPECT_DOUBLE_EQ(P.ContourTime(), 120);
    EXPECT_EQ(Map().Y().size(), 21);
    EXPECT_EQ(redraws, 2);
}

TEST_F(ContourProject, TheTimeIsShownInItsUnitsMaskAndKeptWhenUnchanged)
{
    ChooseTheis();
    Dialogs.OnContourLines = [](TContourLinesEdit &) { return true; };
    const struct {
        TConvType Unit;
        const char *Shown;
    } cases[] = {{Units::min, "167"}, {Units::h, "2.78"}, {Units::d, "0.116"}, {Units::s, "10000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown);
        Test->SetUnit_T(c.Unit);
        P.SetContourTime(10000);
        TContourLinesEdit edit;
        ASSERT_TRUE(P.ExecContourLineDlg(edit));
        EXPECT_EQ(edit.Time, c.Shown);
        // OK on the rounded text the dialog showed keeps the exact time.
        ASSERT_TRUE(P.GetContourSettings(edit));
        EXPECT_DOUBLE_EQ(P.ContourTime(), 10000);
    }
    // A time the user typed is taken as typed.
    Test->SetUnit_T(Units::min);
    TContourLinesEdit edit;
    ASSERT_TRUE(P.ExecContourLineDlg(edit));
    edit.Time = "168";
    ASSERT_TRUE(P.GetContourSettings(edit));
    EXPECT_DOUBLE_EQ(P.ContourTime(), 168 * 60);
}

TEST_F(ContourProject, AWrongContourEntryTakesNothingOver)
{
    ChooseTheis();
    P.SetContourTime(600);
    SetNodes(50, 50);
    TContourLinesEdit edit;
    Dialogs.OnContourLines = [](TContourLinesEdit &) { return true; };
    ASSERT_TRUE(P.ExecContourLineDlg(edit));
    edit.AnalysisIndex = -1;
    TContourLinesLogic(edit).LBAnalysisClick();
    edit.Cols = 20;

    struct Case {
        QString Time;
        int Rows, Cols;
        const char *Named;
    };
    const Case cases[] = {
        {"ten", 49, 49, "Time Duration"},
        {"", 49, 49, "Time Duration"},
        {"5", 9, 49, "Rows"},
        {"5", 49, 10001, "Columns"},
        {"5", 10000, 10000, "too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Named);
        edit.Time = c.Time;
        edit.Rows = c.Rows;
        edit.Cols = c.Cols;
        QString message;
        EXPECT_FALSE(P.GetContourSettings(edit, &message));
        EXPECT_TRUE(message.contains(c.Named)) << message.toStdString();
        EXPECT_EQ(P.ContourAnalysis(), Test->Analysis(0)) << "the choice is not taken over either";
        EXPECT_DOUBLE_EQ(P.ContourTime(), 600);
        EXPECT_EQ(Map().X().size(), 50);
    }
    // Apply shows the message and does not redraw.
    bool redrawn = false;
    P.DoDrawMap = [&](TObject *) { redrawn = true; };
    P.OnClickApplyInMap(edit);
    EXPECT_FALSE(redrawn);
    EXPECT_EQ(Prompts.Messages.size(), 1u);
}

TEST_F(ContourProject, NoPumpingTestNoContourDialog)
{
    TProject p(false, true);
    TContourLinesEdit edit;
    EXPECT_FALSE(p.ExecContourLineDlg(edit));
    EXPECT_EQ(Dialogs.Shown, 0);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, "There are no pumping tests in the project to display as contour map.");
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtInformation);
}

// ---------------------------------------------------------------------------
// Seed points and the three-well calculation

TEST_F(ContourProject, SeedPointDialogInTheMapUnit)
{
    Test->SetUnit_LMap(Units::ft);
    P.SetGWS_SeedPtsDistance(0.3048 * 50);
    P.SetGWS_NumSeedPts(8);
    TSeedPointsEdit shown;
    Dialogs.OnSeedPoints = [&](TSeedPointsEdit &e) {
        shown = e;
        e.Upstream = true;
        e.Distance = "10";
        e.InjectionWells = true;
        e.NumPts = 24;
        return true;
    };
    ASSERT_TRUE(P.Edit_AutoSeed());
    EXPECT_EQ(shown.Distance, "50");
    EXPECT_EQ(shown.DistanceLabel, "Distance [ft]");
    EXPECT_EQ(shown.NumPts, 8);
    EXPECT_DOUBLE_EQ(P.GWS_SeedPtsDistance(), 3.048);
    EXPECT_EQ(P.GWS_NumSeedPts(), 24);
    EXPECT_TRUE(P.GWS_AutoSeedBorder());

    // A distance that is no positive number, or a count out of range: the
    // entry is named and nothing is taken over.
    struct Case {
        const char *Distance;
        int Count;
        const char *Named;
    };
    for (const Case &c : {Case{"0", 12, "Distance"}, {"-3", 12, "Distance"}, {"x", 12, "Distance"},
                          {"5", 37, "seed points"}}) {
        const char *named = c.Named;
        Dialogs.OnSeedPoints = [&c](TSeedPointsEdit &e) {
            e.Upstream = false;
            e.Distance = c.Distance;
            e.NumPts = c.Count;
            return true;
        };
        Prompts.Messages.clear();
        EXPECT_FALSE(P.Edit_AutoSeed());
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(named)) << Prompts.Messages[0].Text.toStdString();
        EXPECT_TRUE(P.GWS_AutoSeedBorder());
        EXPECT_DOUBLE_EQ(P.GWS_SeedPtsDistance(), 3.048);
    }
}

TEST_F(ContourProject, ThreeWellsFillTheRegionalFlowDialog)
{
    Test->SetUnit_L(Units::cm);
    Test->SetUnit_LMap(Units::m);
    const struct {
        const char *Name;
        double X, Y, Altitude, Static;
    } wells[] = {{"A", 0, 0, 110, 1000}, {"B", 100, 0, 110, 1100}, {"C", 0, 100, 110, 1000}, {"D", 5, 5, NaN, 0}};
    for (const auto &w : wells) {
        TWell *well = P.CreateWell();
        well->SetName(w.Name);
        well->SetX(w.X);
        well->SetY(w.Y);
        well->SetAltitude(w.Altitude);
        Test->AddObsWell(well)->SetStaticWaterlevel(w.Static);
    }
    TCalculateGradientEdit shown;
    Dialogs.OnCalculateGradient = [&](TCalculateGradientEdit &e) {
        shown = e;
        for (TGradientWell &w : e.Groups[0].Wells)
            w.Checked = w.Name != "A";
        e.Direction = 90;
        e.Inclination = 0.001;
        return true;
    };
    TGWSEdit gws;
    gws.OnClickCalculate = [&](TGWSEdit &e) { return P.Edit_CalculateSurface(&e); };
    ASSERT_TRUE(gws.OnClickCalculate(gws));
    EXPECT_EQ(shown.Columns, QStringList({"GWL MSL [cm]", "X [m]", "Y [m]"}));
    ASSERT_EQ(shown.Groups.size(), 1u);
    EXPECT_EQ(shown.Groups[0].Header, Test->Name());
    ASSERT_EQ(shown.Groups[0].Wells.size(), 3u) << "D has no altitude";
    const TGradientWell &b = shown.Groups[0].Wells[1];
    EXPECT_EQ(b.SubItems, QStringList({"9900", "100", "0"}));
    EXPECT_NEAR(b.Point[2], 99, 1e-12);
    EXPECT_EQ(gws.Direction, "90.0");
    EXPECT_EQ(gws.Gradient, "0.001");
    EXPECT_EQ(gws.X, "100") << "the first ticked well";
    EXPECT_EQ(gws.Y, "0");
    EXPECT_EQ(gws.HH, "9900.00");

    // A slug test active: no dialog.
    P.SetActiveTest(P.CreateSlugtest());
    EXPECT_FALSE(P.Edit_CalculateSurface(&gws));
    EXPECT_EQ(Dialogs.Shown, 1);
}

// ---------------------------------------------------------------------------
// Map appearance

TEST_F(ContourProject, MapAppearanceShowsAndTakesTheSettings)
{
    Test->SetUnit_L(Units::ft);
    Map().SetLineLabelDist(500);
    Map().SetZAutoMin(false);
    Map().SetZMin(1);
    Map().Z().resize(0);
    TMapAppearanceEdit shown;
    Dialogs.OnMapAppearance = [&](TMapAppearanceEdit &e) {
        shown = e;
        return true;
    };
    TMapAppearanceEdit edit;
    ASSERT_TRUE(P.EditMapAppearance(edit));
    EXPECT_EQ(shown.LblDistance, 50);
    EXPECT_EQ(shown.IntervalsCaption, "Intervals [ft]");
    EXPECT_EQ(shown.Min, "Auto") << "no levels yet";

    edit.LblDistance = 12;
    edit.Min = "3";
    edit.Max = "Auto";
    edit.Interval = "automatic"; // a word: a text with digits that is no number is refused instead
    edit.ColorMax = "6";
    edit.Legend = 2;
    edit.LineColor = clRed;
    int redraws = 0;
    P.DoDrawMap = [&](TObject *) { ++redraws; };
    P.OnClickApplyInMapAppearance(edit);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(Map().LineLabelDist(), 120);
    EXPECT_FALSE(Map().ZAutoMin());
    EXPECT_NEAR(Map().ZMin(), 0.9144, 1e-12);
    EXPECT_TRUE(Map().ZAutoMax());
    EXPECT_TRUE(Map().ZAutoDist()) << "a word: automatic";
    EXPECT_EQ(edit.Interval, "Auto");
    EXPECT_FALSE(Map().ZColorMaxAuto());
    EXPECT_NEAR(Map().ZColorMax(), 6 * 0.3048, 1e-12);
    EXPECT_EQ(Map().LegendPos(), lpTop);
    EXPECT_EQ(Map().LineColor(), clRed);

    // Reopened with levels: the minimum in feet in the label format.
    Map().Z().setZero(3);
    ASSERT_TRUE(P.EditMapAppearance(edit));
    EXPECT_EQ(shown.Min, "3.0");
    EXPECT_EQ(shown.Max, "Auto");
    EXPECT_EQ(shown.ColorMax, "6.0");
}

} // namespace
