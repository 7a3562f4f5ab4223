/*
 * Checks the report preview from paper measurements up to dragging fields with the mouse, mostly
 * without a window: painting goes to a recording canvas whose calls are then compared. Printer
 * metrics give the paper in tenths of a millimetre, and the preview maps that page to pixels for a
 * given device and box. A list of nodes built from the project supplies the objects, and the
 * object handed to the paint call decides which page painter runs. Font size, row height, margins
 * and user fields are shared globals, so cases set the values they count on before they check.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QPrinterInfo>

#include "analysis/analysis.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "app/startup.h"
#include "canvas/recording_canvas.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/user_fields.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/ini_file.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_tree.h"
#include "support/temp_settings.h"

namespace {

// Keeps the order of the nodes, so comparing with a list checks their order and number as well as
// their names.
QStringList Captions(const TReportNodes &nodes)
{
    QStringList captions;
    for (const TReportNode &node : nodes)
        captions << node.Caption;
    return captions;
}

// Gives the first match, or null. The pointer leads into the list itself and must not be used
// after that list is assigned again.
const TReportNode *Find(const TReportNodes &nodes, const QString &caption)
{
    for (const TReportNode &node : nodes)
        if (node.Caption == caption)
            return &node;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Printer metrics

TEST(PrinterMetrics, ConvertPixelsToPageUnits)
{
    const TPrinterMetrics a4 = TPrinterMetrics::A4Fallback();
    EXPECT_EQ(a4.PaperSizeHorz(), 2100); // 2480 / 300 × 254 = 2099.7
    EXPECT_EQ(a4.PaperSizeVert(), 2970); // 3508 / 300 × 254 = 2970.3
    EXPECT_EQ(a4.PaperMargin(), (TRect{0, 0, 0, 0}));

    // A 600 dpi printer with strips of 100 px left, 50 px top, 0 px right
    // (printable to the edge) and 120 px bottom.
    TPrinterMetrics m;
    m.DPIX = m.DPIY = 600;
    m.PaperHorzRes = 4960;
    m.PaperVertRes = 7016;
    m.HorzPaperMargin = 100;
    m.VertPaperMargin = 50;
    // The printable size fixes the two strips that have no field of their own. Right: 4960 − 100 −
    // 4860 = 0 px. Bottom: 7016 − 50 − 6846 = 120 px, and 120 / 600 × 254 = 50.8 tenths of a
    // millimetre.
    m.HorzRes = 4960 - 100;
    m.VertRes = 7016 - 50 - 120;
    const TRect margin = m.PaperMargin();
    EXPECT_EQ(margin.Left, 42);   // 42.33
    EXPECT_EQ(margin.Top, 21);    // 21.17
    EXPECT_EQ(margin.Right, 0);
    EXPECT_EQ(margin.Bottom, 51); // 50.8

    // Unknown resolution gives no paper instead of a division by zero.
    EXPECT_EQ(TPrinterMetrics().PaperSizeHorz(), 0);
    EXPECT_EQ(TPrinterMetrics().PaperMargin(), (TRect{0, 0, 0, 0}));
}

TEST(PrintInfo, WithoutPrinterThePaperIsA4)
{
    // With a printer installed the fallback would not be used and the A4 numbers could differ, so
    // the case is skipped.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    TPrintInfo info;
    EXPECT_FALSE(info.GetInfo());
    EXPECT_EQ(info.Metrics(), TPrinterMetrics::A4Fallback());
    EXPECT_EQ(info.PaperSizeHorz(), 2100);
    EXPECT_EQ(info.PaperSizeVert(), 2970);
    EXPECT_TRUE(info.PrinterName().isEmpty());
}

TEST(PrintInfo, ReadsThePageLayoutOfAPrinter)
{
    // A printer writing PDF needs no installed device, so this case runs on every machine, unlike
    // the one before it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 5, 0, 20),
                                      QPageLayout::Millimeter));
    TPrintInfo info;
    ASSERT_TRUE(info.GetInfo(printer));
    EXPECT_EQ(info.DPIX(), 600);
    // The page sizes of the PDF printer are whole points (A4 595 × 842 pt),
    // so the paper is within 0.1 mm of 210 × 297 mm.
    EXPECT_NEAR(info.PaperSizeHorz(), 2100, 1);
    EXPECT_NEAR(info.PaperSizeVert(), 2970, 1);
    // The printable area is in whole millimetres while paper and margins are in tenths: 210 − 10 −
    // 0 = 200 across and 297 − 5 − 20 = 272 down.
    EXPECT_NEAR(info.HorzSize(), 200, 1);
    EXPECT_NEAR(info.VertSize(), 272, 1);
    const TRect margin = info.PaperMargin();
    EXPECT_NEAR(margin.Left, 100, 1);
    EXPECT_NEAR(margin.Top, 50, 1);
    EXPECT_NEAR(margin.Right, 0, 1);
    EXPECT_NEAR(margin.Bottom, 200, 1);
}

// ---------------------------------------------------------------------------
// Mapping, zoom, paper

class ReportPreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    // A skip in SetUp keeps the test body from running, so derived cases need no check of their
    // own.
    void SetUp() override
    {
        // The cases count on the A4 paper of a machine without a printer.
        if (Info.Metrics() != TPrinterMetrics::A4Fallback())
            GTEST_SKIP() << "a printer is installed";
    }

    TempSettings Settings;
    // Members are built in the order they are declared, and Preview is given Info when it is
    // built, so Info has to stay above it.
    TPrintInfo Info;
    TReportPreview Preview{Info};
    // 4 pixels per millimetre.
    TReportDevice Device{840, 1188, 210, 297};
};

TEST_F(ReportPreviewTest, MappingKeepsThePagesAspectAndTrueSize)
{
    Preview.ChooseZoom(3); // "100 %"
    Preview.SetReportMapping(Device, {500, 400});
    EXPECT_EQ(Preview.fRatio, 100);
    EXPECT_EQ(Preview.PaintBoxSize(), QSize(848, 1196)); // 212·4, 299·4
    // The extents are a little off ten units per millimetre, so results are rounded: 1000 × 848 /
    // 2122 = 399.6 gives 400 across, and 1000 × 1196 / 2992 = 399.7 gives 400 down.
    EXPECT_EQ(Preview.Mapping().WindowExt, QSize(2122, 2992));
    // One page millimetre is four pixels in both directions.
    EXPECT_EQ(Preview.Mapping().LPtoDP({1000, 1000}), QPoint(400, 400));
    EXPECT_EQ(Preview.ReportToPagePoint({400, 800}), QPoint(1001, 2001)); // 2122/848, 2992/1196 units a pixel
    // A QRect made from two points includes both corners, so this one is 81 pixels wide, not 80.
    // The result has to follow the same convention.
    EXPECT_EQ(Preview.PageRectToPixels({100, 200, 300, 250}), QRect(QPoint(40, 80), QPoint(120, 100)).normalized());

    Preview.ChooseZoom(0); // "200 %"
    Preview.SetReportMapping(Device, {500, 400});
    // The same box as before, yet twice the size: 2 × 848 and 2 × 1196. A chosen percentage does
    // not depend on the box.
    EXPECT_EQ(Preview.PaintBoxSize(), QSize(1696, 2392));
}

TEST_F(ReportPreviewTest, FittedZoomFollowsTheWindowAndAPercentageStays)
{
    // Fitting the whole page is the state a new preview starts in; the first mapping below relies
    // on it.
    ASSERT_TRUE(Preview.fViewFullPage);
    EXPECT_EQ(Preview.ZoomIndex(), TReportPreview::ZoomPage);
    // Whole page in a box of 620 × 1216: min(600·210·100/212/840, 1196·297·100/299/1188).
    Preview.SetReportMapping(Device, {620, 1216});
    EXPECT_EQ(Preview.fRatio, 70); // trunc(70.75) against trunc(100)
    // The wider box would allow 141 across, but the height still stops at 1196 / 299 / 4 = 100 %,
    // and the smaller of the two wins.
    Preview.SetReportMapping(Device, {1220, 1216});
    EXPECT_EQ(Preview.fRatio, 100);
    Preview.ViewPageWidth();
    // The box is now far too low for the page at this ratio. Fitting the width ignores the height,
    // so the page runs past the bottom.
    Preview.SetReportMapping(Device, {1220, 600});
    EXPECT_EQ(Preview.fRatio, 141); // 1200·100/212/4
    EXPECT_EQ(Preview.ZoomIndex(), TReportPreview::ZoomPageWidth);

    Preview.ChooseZoom(4); // "75 %"
    EXPECT_FALSE(Preview.fViewFullPage || Preview.fViewPageWidth);
    // One box smaller and one larger than the page at 75 %, to show that neither pulls the ratio
    // away from the chosen value.
    for (QSize box : {QSize(300, 300), QSize(2000, 2000)}) {
        Preview.SetReportMapping(Device, box);
        EXPECT_EQ(Preview.fRatio, 75);
    }
    EXPECT_EQ(Preview.ZoomIndex(), 4);
    Preview.ChooseZoom(TReportPreview::ZoomPage);
    Preview.SetReportMapping(Device, {620, 1216});
    EXPECT_EQ(Preview.fRatio, 70);
    // A tiny box still gives a page.
    Preview.SetReportMapping(Device, {0, 0});
    EXPECT_GT(Preview.PaintBoxSize().width(), 0);
}

TEST_F(ReportPreviewTest, PaperAndFrame)
{
    TRecordingCanvas canvas;
    Preview.DrawPaper(canvas);
    const auto rects = canvas.CallsOf(TCanvasOp::Rectangle);
    // Order matters here: the grey rectangle is drawn first and the white one after it, so the
    // white is not covered.
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[0].Rect, (TRect{0, 0, 2100, 2970}));
    EXPECT_EQ(rects[0].Brush.Color, RGB(192, 192, 192));
    EXPECT_EQ(rects[0].Pen.Width, 2);
    EXPECT_EQ(rects[1].Brush.Color, clWhite);

    ReportMargins = QMargins(200, 150, 100, 250);
    canvas.Clear();
    Preview.DrawPageFrame(canvas);
    const auto frame = canvas.CallsOf(TCanvasOp::Polygon);
    ASSERT_EQ(frame.size(), 1);
    // Margins are left, top, right, bottom in page units, measured inwards from the paper: 2100 −
    // 100 = 2000 for the right edge and 2970 − 250 = 2720 for the lower one.
    EXPECT_EQ(frame[0].Points, (QVector<QPoint>{{200, 150}, {2000, 150}, {2000, 2720}, {200, 2720}}));
    EXPECT_EQ(frame[0].Pen.Width, 4);
    EXPECT_EQ(frame[0].Brush.Style, bsClear);

    // With the frame switched off not even an invisible polygon is drawn; the canvas was cleared,
    // so an empty record proves it.
    DrawFrame = false;
    canvas.Clear();
    Preview.DrawPageFrame(canvas);
    EXPECT_TRUE(canvas.Calls.isEmpty());
}

TEST_F(ReportPreviewTest, FontSizeAndRowHeightStayInTheirRangeAndAreStored)
{
    // The first press reaches the upper limit of 14 and the other two change nothing. The twenty
    // steps down then stop at 6.
    ReportFontSize = 13;
    for (int i = 0; i < 3; ++i)
        TReportPreview::ChangeFontSize(1);
    EXPECT_EQ(ReportFontSize, 14);
    for (int i = 0; i < 20; ++i)
        TReportPreview::ChangeFontSize(-1);
    EXPECT_EQ(ReportFontSize, 6);

    // Steps of 0.1 give 1.05 and 0.95; the next would be 0.85 and is held at 0.9. A limit is hit
    // exactly, while a value reached by adding a step is compared with a tolerance.
    ReportRowHeight = 1.15;
    for (int i = 0; i < 5; ++i)
        TReportPreview::ChangeRowHeight(false);
    EXPECT_DOUBLE_EQ(ReportRowHeight, 0.9);
    TReportPreview::ChangeRowHeight(true);
    EXPECT_NEAR(ReportRowHeight, 1.0, 1e-12);

    // The file is read afresh, so these are the values stored by the last change of each setting,
    // not those in memory.
    const TIniFile ini(Settings.UserFile);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Report"), QStringLiteral("Fontsize"), 0), 6);
    EXPECT_NEAR(ini.ReadFloat(QStringLiteral("Report"), QStringLiteral("RowHeight"), 0), 1.0, 1e-12);

    // The row height stops where the settings key's rule ends: what the
    // buttons store, the settings file takes back.
    ReportRowHeight = 99.85;
    // From 99.85 the first step gives 99.95, the second would give 100.05 and is held at 100; the
    // remaining presses leave it there.
    for (int i = 0; i < 5; ++i)
        TReportPreview::ChangeRowHeight(true);
    EXPECT_DOUBLE_EQ(ReportRowHeight, 100);
    EXPECT_EQ(SettingsKeyProblem(QStringLiteral("Report"), QStringLiteral("RowHeight"), ReportRowHeight), QString());
}

TEST_F(ReportPreviewTest, PagesStartAtOneOnAnotherNode)
{
    Preview.PagesCount = 3;
    Preview.NextPage();
    Preview.NextPage();
    EXPECT_EQ(Preview.CurrentPage, 3);
    EXPECT_TRUE(Preview.PrevPageEnabled());
    EXPECT_FALSE(Preview.NextPageEnabled());
    // Another node goes back to the first page but keeps the page count of 3, which is why the
    // next page is still enabled afterwards.
    Preview.ReportTreeChange();
    EXPECT_EQ(Preview.CurrentPage, 1);
    EXPECT_FALSE(Preview.PrevPageEnabled());
    EXPECT_TRUE(Preview.NextPageEnabled());
}

// ---------------------------------------------------------------------------
// Tree and painters

class ReportTree : public ::testing::Test {
protected:
    // Building nodes needs no paper size, so this fixture has no printer check and its cases run
    // on every machine.
    static void SetUpTestSuite() { InitialiseUnits(); }
    TempSettings Settings;
};

TEST_F(ReportTree, ProjectWithoutTestsHasSitePlanAndWells)
{
    TProject project;
    // A new project comes with one test, which has to go before the list can be down to the two
    // general nodes.
    project.Delete(0);
    const TReportNodes nodes = BuildReportNodes(project);
    EXPECT_EQ(Captions(nodes), (QStringList{"Site Plan", "Wells"}));
    EXPECT_EQ(nodes[0].Object, &project);
    EXPECT_EQ(nodes[1].Object, project.Wells());
}

TEST_F(ReportTree, PumpingTestNodesSkipEmptyConstantAndOnePointSeries)
{
    TProject project;
    auto *test = project.ActivePT();
    ASSERT_NE(test, nullptr);
    TWell *pumpWell = project.Well(0);
    TWell *obsWell = project.CreateWell();
    obsWell->SetName(QStringLiteral("OW"));
    pumpWell->SetName(QStringLiteral("PW"));
    // The pumping well's series: a constant rate (no node) and its water
    // levels; an observation well with an empty and a filled series.
    for (int i = 0; i < test->DischargeList()->Count(); ++i)
        test->DischargeSeries(i)->SetConstant(true);
    TTimeDischarge *constant = test->DischargeSeries(0);
    ASSERT_NE(constant, nullptr);
    constant->AddDatapoint(0, 1);
    TTimeDischarge *variable = test->AddPumpwellOnly(pumpWell);
    variable->SetConstant(false);
    variable->AddDatapoint(0, 1);
    variable->AddDatapoint(60, 2);
    for (int i = 0; i < test->WaterlevelList()->Count(); ++i)
        test->WaterlevelSeries(i)->AddDatapoint(1, 0.5);
    TTimeWaterlevel *observed = test->AddObsWell(obsWell);
    observed->AddDatapoint(1, 0.1);
    test->AddObsWell(project.CreateWell()); // empty: no node
    // A trend of one point gets no node.
    auto *trend = test->GlobalCorrections()->Add(std::make_unique<TTrendCorrection>());
    trend->TrendData()->AddDatapoint(0, 1);

    TReportNodes nodes = BuildReportNodes(project);
    EXPECT_EQ(Captions(nodes),
              (QStringList{"Site Plan", "Wells", test->Name(), "Measurements", "Analysis Graphs", "Analysis Table",
                           "PW (Pumping Well)", "OW", "PW (Discharge)", test->Analysis(0)->Name()}));
    const TReportNode *measurements = Find(nodes, "Measurements");
    EXPECT_EQ(measurements->Object, nullptr);
    // Parent is an index into the same list of nodes, not a pointer, so it has meaning only
    // together with that list.
    EXPECT_EQ(nodes[static_cast<size_t>(measurements->Parent)].Object, test);
    EXPECT_EQ(Find(nodes, "OW")->Object, observed);
    EXPECT_EQ(Find(nodes, "PW (Discharge)")->Object, variable);
    EXPECT_EQ(nodes[static_cast<size_t>(Find(nodes, test->Analysis(0)->Name())->Parent)].Caption, "Analysis Graphs");

    // The second point turns the trend into something to draw. The list is a snapshot, so it has
    // to be built again for the node to appear, and pointers found in the old one are finished.
    trend->TrendData()->AddDatapoint(10, 2);
    nodes = BuildReportNodes(project);
    ASSERT_NE(Find(nodes, "Trend Analysis"), nullptr);
    EXPECT_EQ(Find(nodes, "Trend Analysis")->Object, trend);

    // The page kind of each node, with its test made active.
    const struct {
        const char *Caption;
        TReportPageKind Kind;
    } cases[] = {
        {"Site Plan", TReportPageKind::SitePlan},   {"Wells", TReportPageKind::Wells},
        {"Measurements", TReportPageKind::None},    {"Analysis Graphs", TReportPageKind::None},
        {"Analysis Table", TReportPageKind::AnalysisSummary}, {"OW", TReportPageKind::Data},
        {"PW (Discharge)", TReportPageKind::Data}, {"Trend Analysis", TReportPageKind::Correction},
    };
    // No test is active at the start, so a right page kind below can't come from a test that
    // happened to be active already.
    project.SetActiveTest(nullptr);
    for (const auto &c : cases) {
        const TReportNode *node = Find(nodes, c.Caption);
        ASSERT_NE(node, nullptr) << c.Caption;
        // The guard makes the test that belongs to the node's object active and puts the former
        // one back at the end of each turn of the loop. Nodes without an object are passed through
        // it as well.
        const TActiveTestGuard guard(project, node->Object);
        EXPECT_EQ(ReportPageKind(project, node->Object, project.ActiveTest()), c.Kind) << c.Caption;
    }
    EXPECT_EQ(ReportPageKind(project, test, test), TReportPageKind::None);
    EXPECT_EQ(ReportPageKind(project, test->Analysis(0), test), TReportPageKind::Analysis);
    EXPECT_EQ(project.ActiveTest(), nullptr) << "the guards restore the active test";
}

TEST_F(ReportTree, SlugTestMeasurementsCarryItsSeries)
{
    TProject project(false, true, false);
    TSlugtest *slug = project.ActiveST();
    ASSERT_NE(slug, nullptr);
    const TReportNodes nodes = BuildReportNodes(project);
    const TReportNode *measurements = nullptr;
    // The caption is compared first, so Parent is used as an index just for nodes that lie under a
    // test. Unlike the group of a pumping test, which has no object, this node holds the series
    // itself.
    for (const TReportNode &node : nodes)
        if (node.Caption == "Measurements" && nodes[static_cast<size_t>(node.Parent)].Object == slug)
            measurements = &node;
    ASSERT_NE(measurements, nullptr);
    EXPECT_EQ(measurements->Object, slug->Waterlevel());
}

TEST_F(ReportTree, LugeonWellGivesAGroupWithSummaryAndItsTestsByInterval)
{
    TProject project(false, false, true);
    TLugeonTest *upper = project.ActiveLT();
    ASSERT_NE(upper, nullptr);
    TLugeonTest *lower = project.CreateLugeonTest();
    upper->SetName(QStringLiteral("Upper"));
    lower->SetName(QStringLiteral("Lower"));
    // The test created first lies deeper, so order of creation and order by interval differ: 5
    // comes before 10, and "Lower" is listed before "Upper".
    upper->SetIntervalTop(10);
    lower->SetIntervalTop(5);
    TWell *well = project.Well(0);
    const TReportNodes nodes = BuildReportNodes(project);
    const QString group = QStringLiteral("Lugeon Test - ") + well->Name();
    EXPECT_EQ(Captions(nodes), (QStringList{"Site Plan", "Wells", group, "Summary", "Lower", "Upper"}));
    EXPECT_EQ(nodes[2].Object, well);
    // The group and its summary share the well as their object. The page kind is found from the
    // object, so selecting either one shows the same summary page.
    EXPECT_EQ(nodes[3].Object, well);
    EXPECT_EQ(nodes[3].Parent, 2);
    EXPECT_EQ(nodes[4].Object, lower);
    EXPECT_EQ(ReportPageKind(project, well, nullptr), TReportPageKind::LugeonSummary);
    EXPECT_EQ(ReportPageKind(project, lower, nullptr), TReportPageKind::LugeonTest);
}

TEST_F(ReportPreviewTest, PaintChoosesThePainterWithTheObjectsTestActive)
{
    TProject project;
    TTest *first = project.ActiveTest();
    TPumptest *second = project.CreatePumptest(false);
    TAnalysis *analysis = second->Analysis(0);
    ASSERT_NE(analysis, nullptr);
    TTest *activeInPainter = nullptr;
    int calls = 0;
    // The painters are replaceable callbacks. This one records the active test while it runs, as
    // that is restored by the time Paint returns.
    Preview.Painters.DrawAnalysisPage = [&](TAnalysis *a, TCanvas &) {
        EXPECT_EQ(a, analysis);
        activeInPainter = project.ActiveTest();
        ++calls;
    };
    Preview.Painters.DrawAnalysisSummaryPage = [&](TTest *t, TCanvas &) {
        EXPECT_EQ(t, second);
        ++calls;
    };
    TRecordingCanvas canvas;
    EXPECT_EQ(Preview.Paint(canvas, &project, true, analysis, {}), TReportPageKind::Analysis);
    EXPECT_EQ(activeInPainter, second);
    EXPECT_EQ(project.ActiveTest(), first);
    EXPECT_EQ(Preview.LastItemDisplayed, analysis);
    EXPECT_TRUE(Preview.RowHeightEnabled());
    // The list of analyses stands for the summary table, a single analysis for its own page. Row
    // height can be changed on the latter but not here.
    EXPECT_EQ(Preview.Paint(canvas, &project, true, second->AnalysisList(), {}), TReportPageKind::AnalysisSummary);
    EXPECT_FALSE(Preview.RowHeightEnabled());
    EXPECT_EQ(calls, 2);

    // A painter that fails still gives the active test back.
    Preview.Painters.DrawAnalysisPage = [](TAnalysis *, TCanvas &) { throw std::runtime_error("failed"); };
    EXPECT_THROW(Preview.Paint(canvas, &project, true, analysis, {}), std::runtime_error);
    EXPECT_EQ(project.ActiveTest(), first);

    // No node: the paper alone; a node without a painter the same.
    canvas.Clear();
    EXPECT_EQ(Preview.Paint(canvas, &project, false, nullptr, {}), TReportPageKind::None);
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Rectangle).size(), 2);

    // The tree lost the object: it is forgotten.
    Preview.LastItemDisplayed = analysis;
    // The displayed object is looked for among the new nodes by pointer. It is still there the
    // first time and stays; once its node is removed, the preview must drop the pointer, which
    // could otherwise outlive the object.
    Preview.TreeRebuilt(BuildReportNodes(project));
    EXPECT_EQ(Preview.LastItemDisplayed, analysis);
    TReportNodes withoutIt = BuildReportNodes(project);
    std::erase_if(withoutIt, [&](const TReportNode &n) { return n.Object == analysis; });
    Preview.TreeRebuilt(withoutIt);
    EXPECT_EQ(Preview.LastItemDisplayed, nullptr);
}

// ---------------------------------------------------------------------------
// User fields

TEST(UserFieldText, ReplacesFileNameAndPath)
{
    // The path placeholder stands for the full path with the file name, not for the folder alone.
    // Without a file both become empty and the text between them stays.
    EXPECT_EQ(UserFieldText("File <FILENAME> in <FILEPATH>", "/data/site/test.rvn"),
              "File test.rvn in /data/site/test.rvn");
    EXPECT_EQ(UserFieldText("<FILENAME>|<FILEPATH>", QString()), "|");
    EXPECT_EQ(UserFieldText("no placeholder", "/a/b.rvn"), "no placeholder");
}

class UserFieldDragTest : public ReportPreviewTest {
protected:
    // This runs before SetUp, so the fields are set and the page painted even when the case is
    // then skipped. The fields are globals, and setting them here gives each case the same start.
    UserFieldDragTest()
    {
        Project.ActiveTest()->SetStrUser(QStringLiteral("T1"));
        for (int i : {0, 3}) {
            TUserField &field = *UserFields[static_cast<size_t>(i)];
            field.SetVisible(true);
            // X and Y take effect once the default position is off. They are in millimetres, so 50
            // and 60 put the test field at (500, 600) in page units.
            field.SetDefaultPos(false);
            field.SetCaption(i == 0 ? QStringLiteral("Test") : QStringLiteral("Analysis"));
            field.SetX(50);
            field.SetY(i == 0 ? 60 : 100);
        }
        Preview.InvalidateReportRect = [this](const TRect &r) { Invalidated.push_back(r); };
        Analysis = Project.ActiveTest()->Analysis(0);
        // Mouse calls are given a point but neither project nor object, so a page has to be
        // painted first for them to refer to.
        Preview.Paint(Canvas, &Project, true, Analysis, {});
    }
    TUserField &TestField() { return *UserFields[0]; }

    TProject Project;
    TAnalysis *Analysis = nullptr;
    TRecordingCanvas Canvas;
    std::vector<TRect> Invalidated;
};

TEST_F(UserFieldDragTest, HoverSelectsAndLeavingDeselects)
{
    // "Test: T1" at (500, 600): 8 characters of 14 units, 28 high.
    EXPECT_TRUE(Preview.MouseMove(Canvas, {510, 610}));
    EXPECT_TRUE(TestField().Selected());
    EXPECT_EQ(Preview.DraggedUserField, &TestField());
    EXPECT_EQ(Preview.DraggingSourceRect, (TRect{500, 600, 612, 628}));
    // One rectangle is asked to be repainted, enough to show the mark without drawing the whole
    // page again.
    ASSERT_EQ(Invalidated.size(), 1U);

    // Onto the analysis field: the test field loses its mark.
    EXPECT_TRUE(Preview.MouseMove(Canvas, {510, 1010}));
    EXPECT_FALSE(TestField().Selected());
    EXPECT_TRUE(UserFields[3]->Selected());
    EXPECT_EQ(Preview.DraggedUserField, UserFields[3].get());

    EXPECT_FALSE(Preview.MouseMove(Canvas, {100, 100}));
    EXPECT_FALSE(UserFields[3]->Selected());
    EXPECT_EQ(Preview.DraggedUserField, nullptr);

    // A selected field shows its dashed mark on the repainted page.
    Preview.MouseMove(Canvas, {510, 610});
    Canvas.Clear();
    Preview.Paint(Canvas, &Project, true, Analysis, {});
    bool marked = false;
    for (const TCanvasCall &call : Canvas.CallsOf(TCanvasOp::Rectangle))
        marked |= call.Pen.Style == psDash && call.Rect == TRect{500, 600, 612, 628};
    EXPECT_TRUE(marked);

    // A field the page does not show cannot be grabbed: the water-level
    // field belongs to data pages.
    TUserField &wl = *UserFields[2];
    // The field would lie at (100, 100), so the point (105, 105) is inside it. Nothing but the
    // kind of page keeps it from being taken.
    wl.SetVisible(true);
    wl.SetDefaultPos(false);
    wl.SetX(10);
    wl.SetY(10);
    EXPECT_FALSE(Preview.MouseMove(Canvas, {105, 105}));
}

TEST_F(UserFieldDragTest, DragMovesByWholeMillimetres)
{
    const struct {
        QPoint Delta;
        int X, Y;
    } cases[] = {
        {{25, 0}, 52, 60}, {{9, 0}, 50, 60}, {{-25, 0}, 48, 60}, {{0, 31}, 50, 63}, {{-9, -19}, 50, 59},
    };
    for (const auto &c : cases) {
        // Each case starts from the same place, since the drag before it moved the field; the page
        // is painted again to match.
        TestField().SetX(50);
        TestField().SetY(60);
        Preview.Paint(Canvas, &Project, true, Analysis, {});
        // The order is fixed: hovering picks the field, and pressing the button starts a drag of
        // what was picked.
        ASSERT_TRUE(Preview.MouseMove(Canvas, {505, 605}));
        Preview.MouseDown({505, 605});
        ASSERT_TRUE(Preview.DraggingField);
        Preview.MouseMove(Canvas, QPoint(505, 605) + c.Delta);
        // While dragging, the rectangle follows the mouse by the exact distance. Whole millimetres
        // come in when the button is released: 25 units are cut to 2 mm and give 52, −25 to −2 mm
        // and give 48, and −19 to −1 mm, so 60 becomes 59. Cutting goes towards zero, so 9 units
        // either way move nothing.
        EXPECT_EQ(Preview.DraggingRect, (TRect{500 + c.Delta.x(), 600 + c.Delta.y(), 612 + c.Delta.x(),
                                               628 + c.Delta.y()}));
        EXPECT_EQ(Preview.MouseUp(QPoint(505, 605) + c.Delta), &TestField());
        EXPECT_FALSE(Preview.DraggingField);
        EXPECT_EQ(TestField().X(), c.X) << c.Delta.x();
        EXPECT_EQ(TestField().Y(), c.Y) << c.Delta.y();
    }
    // Without a drag, a mouse-up changes nothing.
    EXPECT_EQ(Preview.MouseUp({900, 900}), nullptr);
    // Moving to an empty spot drops the selection, so the press that follows has nothing to drag.
    Preview.MouseMove(Canvas, {100, 100});
    Preview.MouseDown({100, 100});
    EXPECT_FALSE(Preview.DraggingField);
}
