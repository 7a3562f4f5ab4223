// The data, correction, Lugeon, wells and site-plan report pages, drawn on a
// recording canvas on A4 paper with the default margins (left 200, top 200,
// right 100, bottom 200) and the title block (250 high).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/lugeon_diagrams.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/main_frame.h"
#include "app/startup.h"
#include "report/report_tab.h"
#include "support/scripted_prompts.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "controls/data_grid_model.h"
#include "maps/map_graphic.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/nonvis_module.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "pageelements/page_header.h"
#include "pageelements/report_tables.h"
#include "pageelements/test_headers.h"
#include "report/analysis_report_pages.h"
#include "report/data_report_pages.h"
#include "report/lugeon_report_pages.h"
#include "report/report_layouts.h"
#include "report/map_report_pages.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "support/temp_settings.h"

namespace {

bool HasText(const TRecordingCanvas &canvas, const QString &text)
{
    return canvas.Texts().contains(text);
}

// A5 portrait at 300 dpi, printable to the edges.
TPrinterMetrics A5Portrait()
{
    TPrinterMetrics m = TPrinterMetrics::A4Fallback();
    m.HorzSize = 148;
    m.VertSize = 210;
    m.HorzRes = m.PaperHorzRes = 1748;
    m.VertRes = m.PaperVertRes = 2480;
    return m;
}

// The lowest bottom of what a page drew on a canvas whose device units are
// the page's (texts by their boxes, lines by their points, whatever origin
// a chart set for itself).
int LowestDrawing(const TRecordingCanvas &canvas)
{
    int bottom = 0;
    for (const TCanvasCall &call : canvas.Calls) {
        if (call.Op == TCanvasOp::Text && !call.Text.trimmed().isEmpty())
            bottom = std::max(bottom, call.DeviceBox.Bottom);
        else if (call.Op == TCanvasOp::Line || call.Op == TCanvasOp::Polyline || call.Op == TCanvasOp::Polygon)
            for (const QPoint &p : call.Points)
                bottom = std::max(bottom, call.Mapping.LPtoDP(p).y());
    }
    return bottom;
}

bool HasTextStarting(const TRecordingCanvas &canvas, const QString &start)
{
    for (const QString &text : canvas.Texts())
        if (text.startsWith(start))
            return true;
    return false;
}

// A5 landscape at 300 dpi, printable to the edges: the shortest page the
// printer dialog offers.
TPrinterMetrics A5Landscape()
{
    TPrinterMetrics m = TPrinterMetrics::A4Fallback();
    m.VertSize = 148;
    m.VertRes = 1748;
    m.PaperVertRes = 1748;
    return m;
}

// The texts of a page drawn lower than the bottom of its frame.
QStringList TextsBelow(const TRecordingCanvas &canvas, int bottom)
{
    QStringList below;
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text))
        if (!call.Text.trimmed().isEmpty() && call.DeviceBox.Bottom > bottom + 1)
            below << call.Text;
    return below;
}

class ReportPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    ReportPages() { Info.SetMetrics(TPrinterMetrics::A4Fallback()); }

    TempSettings Settings;
    TPrintInfo Info;
    TReportPreview Preview{Info};
    TRecordingCanvas Canvas;
};

} // namespace

// ---------------------------------------------------------------------------
// Paging rules

TEST(ReportPaging, PagesAndRowsPerPage)
{
    // Data and correction tables: r1 rows on page 1, rN on every further page.
    const struct {
        int N, R1, RN, Pages;
    } data[] = {
        {120, 40, 50, 3}, // 1 + 80 div 50 + 1
        {90, 40, 50, 2},  // exactly full
        {30, 40, 50, 1},  // fewer rows than the first page holds
        {0, 40, 50, 1},   // no rows: still one page
        {5, 0, 0, 5},     // no room: one row a page
    };
    for (const auto &c : data)
        EXPECT_EQ(DataPagesCount(c.N, c.R1, c.RN), c.Pages) << c.N << " rows";
    const TDataPageRows third = DataPageRows(3, 120, 40, 50);
    EXPECT_EQ(third.First, 90);
    EXPECT_EQ(third.Last, 119);
    const TDataPageRows first = DataPageRows(1, 30, 40, 50);
    EXPECT_EQ(first.First, 0);
    EXPECT_EQ(first.Last, 29);
    const TDataPageRows beyond = DataPageRows(4, 120, 40, 50);
    EXPECT_LT(beyond.Last, beyond.First);

    // Lugeon summary: A4 defaults leave 2970 - 200 - 200 - 140 - 250 = 2180.
    EXPECT_EQ(LugeonRowsPerPage(2180, 450), 4);
    EXPECT_EQ(LugeonRowsPerPage(2180, 2500), 1); // taller than the room: a page of its own
    EXPECT_EQ(LugeonRowsPerPage(2180, 0), 2180);
    EXPECT_EQ(LugeonPagesCount(9, 4), 3);
    EXPECT_EQ(LugeonPagesCount(8, 4), 2);
    EXPECT_EQ(LugeonPagesCount(0, 4), 1);

    // Wells: a grid of 32 rows lists n = 30 at 12 a page.
    EXPECT_EQ(SummaryPagesCount(30, 12), 3);
    EXPECT_EQ(SummaryPagesCount(12, 12), 1);
}

// ---------------------------------------------------------------------------
// Data and correction pages

class DataPagesTest : public ReportPages {
protected:
    DataPagesTest()
    {
        Pages.Project = [this] { return &Project; };
        Test = Project.ActivePT();
        Observation = Project.CreateWell();
        Observation->SetName(QStringLiteral("OW"));
        Observation->SetAltitude(100);
        Levels = Test->AddObsWell(Observation);
        Levels->SetStaticWaterlevel(2);
    }
    void AddLevels(int n)
    {
        for (int i = 0; i < n; ++i)
            Levels->AddDatapoint(i + 1, 2.5 + 0.01 * i);
    }
    void Draw(int page)
    {
        Canvas.Clear();
        Preview.CurrentPage = page;
        Pages.DrawDataPage(Levels, Test, Canvas);
    }

    TProject Project{true};
    TDataReportPages Pages{Preview};
    TPumptest *Test = nullptr;
    TWell *Observation = nullptr;
    TTimeWaterlevel *Levels = nullptr;
};

TEST_F(DataPagesTest, WaterLevelsRunOverPagesWithTheHeaderOnTheFirst)
{
    AddLevels(120);
    Draw(1);
    const TDataPageLayout page1 = Pages.Layout();
    EXPECT_TRUE(page1.HeaderDrawn);
    EXPECT_EQ(page1.HeaderTop, 450);
    EXPECT_EQ(page1.TableTop, 650);
    EXPECT_TRUE(HasText(Canvas, "Observation Well: OW"));
    const int pages = DataPagesCount(120, page1.RowsFirst, page1.RowsFurther);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(Preview.PagesCount, pages);
    // An empty enclosure leaves a blank before the page text.
    EXPECT_TRUE(HasText(Canvas, QStringLiteral(" Page 1 of %1").arg(pages)));
    EXPECT_TRUE(Preview.NextPageEnabled());
    EXPECT_FALSE(Preview.PrevPageEnabled());
    // The data header's 200 units hold more rows on the later pages.
    EXPECT_GT(page1.RowsFurther, page1.RowsFirst);
    EXPECT_EQ(Pages.Layout().Rows.Last, page1.RowsFirst - 1);

    Draw(2);
    EXPECT_FALSE(Pages.Layout().HeaderDrawn);
    EXPECT_FALSE(HasTextStarting(Canvas, "Observation Well"));
    EXPECT_EQ(Pages.Layout().TableTop, 450) << "right under the page header";
    EXPECT_EQ(Pages.Layout().Rows.First, page1.RowsFirst);
    EXPECT_TRUE(Preview.PrevPageEnabled());
    // The page text is drawn and cleared again.
    EXPECT_TRUE(Preview.Elements.fPageHeader->PageText().isEmpty());

    Draw(pages);
    EXPECT_EQ(Pages.Layout().Rows.Last, 119);
    EXPECT_FALSE(Preview.NextPageEnabled());

    // Without the title block the table of page 2 starts at the top margin.
    DrawTitleblock = false;
    Draw(2);
    EXPECT_EQ(Pages.Layout().TableTop, 200);
    EXPECT_FALSE(HasTextStarting(Canvas, "Page "));
}

// On A5 portrait a long title and long header texts grow the page header
// and the data header: the table starts below them, each page holds fewer
// rows than with short texts, every row is on some page and none runs
// below the bottom margin, on the first page and on the others.
TEST_F(DataPagesTest, LongHeaderTextsGrowTheHeadersAndThePagesHoldFewerRows)
{
    Info.SetMetrics(A5Portrait());
    Canvas.PrintedFontMetrics = true;
    AddLevels(200);
    Draw(1);
    const TDataPageLayout plain = Pages.Layout();
    EXPECT_EQ(Preview.Elements.fPageHeader->Height(), 250);
    Test->SetCustomWLReportTitle(QStringLiteral("Long custom report title of one hundred and ten characters, as a "
                                                "client asked for it on each one page of ours."));
    Project.SetLocation(QStringLiteral("Example well field of the northern river plain near the old mill"));
    Draw(1);
    const TDataPageLayout grown = Pages.Layout();
    const int pageHeader = Preview.Elements.fPageHeader->Height();
    EXPECT_GT(pageHeader, 250);
    EXPECT_GT(grown.HeaderHeight, 200);
    EXPECT_EQ(grown.HeaderTop, 200 + pageHeader);
    EXPECT_EQ(grown.TableTop, grown.HeaderTop + grown.HeaderHeight);
    EXPECT_LT(grown.RowsFirst, plain.RowsFirst);
    EXPECT_LT(grown.RowsFurther, plain.RowsFurther);
    const int bottom = Preview.PaperHeight() - Preview.Margin().Bottom;
    const int pages = Preview.PagesCount;
    EXPECT_EQ(pages, DataPagesCount(200, grown.RowsFirst, grown.RowsFurther));
    int rows = 0;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        Draw(page);
        EXPECT_LE(LowestDrawing(Canvas), bottom + 1);
        EXPECT_EQ(Pages.Layout().Rows.First, rows);
        rows = Pages.Layout().Rows.Last + 1;
        EXPECT_EQ(Pages.Layout().TableTop, page == 1 ? grown.TableTop : 200 + pageHeader);
    }
    EXPECT_EQ(rows, 200);
}

TEST_F(DataPagesTest, TheSeriesOfAPumpingWellNameItOnceAndHaveNoDistanceToIt)
{
    const auto texts = [this](const QString &start) {
        QStringList found;
        for (const QString &text : Canvas.Texts())
            if (text.startsWith(start))
                found << text;
        return found;
    };
    // The test starts with the pumping well's water levels and discharge:
    // the header's pumping-well line names the well, and no line repeats
    // it or gives a distance of the well to itself.
    TDatalist *levels = Test->WaterlevelList()->ItemAs<TDatalist>(0);
    TDatalist *discharge = Test->DischargeList()->ItemAs<TDatalist>(0);
    for (TDatalist *series : {levels, discharge}) {
        ASSERT_NE(series, nullptr);
        ASSERT_TRUE(Test->IsPumpwell(series->Well()));
        Canvas.Clear();
        Pages.DrawDataPage(series, Test, Canvas);
        const QString name = series->Well()->Name();
        EXPECT_EQ(texts("Pumping Well"), QStringList{"Pumping Well: " + name}) << Canvas.Texts().join('|').toStdString();
        EXPECT_TRUE(texts("Observation Well").isEmpty());
        EXPECT_TRUE(texts("Radial Distance").isEmpty());
    }
    // An observation well keeps its distance line ("-" with two pumping
    // wells, whose distances differ); with two pumping wells each well's
    // series says which of them it belongs to.
    TWell *second = Project.CreateWell();
    second->SetName(QStringLiteral("PW 2"));
    TTimeDischarge *secondRate = Test->AddPumpwell(second);
    ASSERT_NE(secondRate, nullptr);
    Canvas.Clear();
    Pages.DrawDataPage(secondRate, Test, Canvas);
    EXPECT_EQ(texts("Pumping Well"),
              QStringList({"Pumping Well: " + Test->PumpwellNames(), QStringLiteral("Pumping Well: PW 2")}));
    EXPECT_TRUE(texts("Radial Distance").isEmpty());
    Canvas.Clear();
    Pages.DrawDataPage(Levels, Test, Canvas);
    EXPECT_EQ(texts("Observation Well"), QStringList{"Observation Well: OW"});
    EXPECT_EQ(texts("Radial Distance"), QStringList{"Radial Distance to PW [m]: -"});
}

TEST_F(DataPagesTest, FewRowsMakeOnePage)
{
    AddLevels(10);
    Draw(1);
    EXPECT_EQ(Preview.PagesCount, 1);
    EXPECT_FALSE(Preview.PrevPageEnabled());
    EXPECT_FALSE(Preview.NextPageEnabled());
    EXPECT_EQ(Pages.Layout().Rows.Last, 9);
}

TEST_F(DataPagesTest, SeaLevelShowsElevationsAndEveryCorrectionHasAColumn)
{
    AddLevels(3);
    Test->SetCoordinateSystem(csSealevel);
    auto *trend = Test->GlobalCorrections()->Add(std::make_unique<TTrendCorrection>());
    Test->BindCorrection(trend);
    trend->SetName(QStringLiteral("Trend"));
    trend->TrendData()->AddDatapoint(0, 1);
    trend->TrendData()->AddDatapoint(10, 2);
    trend->FitTrend();
    Levels->Corrections()->Add(std::make_unique<TDataCorrection>());
    Levels->Correction(0)->SetName(QStringLiteral("Own"));
    Test->BindCorrection(Levels->Correction(0));
    Levels->Correction(0)->SetA(0);
    Draw(1);

    const QStringList header = Preview.Elements.fDataTable->Header();
    ASSERT_EQ(header.size(), 6);
    EXPECT_EQ(header[1], "Water Level amsl\r\n[m]");
    EXPECT_EQ(header[2], "Drawdown\r\n[m]");
    EXPECT_TRUE(header[3].startsWith("Trend [m]\r\n(c=")) << header[3].toStdString();
    EXPECT_EQ(header[4], "Own [m]");
    EXPECT_EQ(header[5], "Corrected Drawdown [m]");
    // The level column: altitude 100 - depth.
    const TMtx &values = Pages.Values();
    ASSERT_EQ(values.rows(), 3);
    EXPECT_DOUBLE_EQ(values(0, 1), 100 - 2.5);
    EXPECT_DOUBLE_EQ(values(0, 2), Levels->MTX()(0, 2)) << "the drawdown stays";
    EXPECT_TRUE(HasText(Canvas, "Static Elev (amsl) [m] 98.00"));

    Test->SetCoordinateSystem(csDefault);
    Draw(1);
    EXPECT_EQ(Preview.Elements.fDataTable->Header()[1], "Water Level\r\n[m]");
    EXPECT_DOUBLE_EQ(Pages.Values()(0, 1), 2.5);
    EXPECT_TRUE(HasText(Canvas, "Static Water Level [m]: 2.00"));
}

TEST_F(DataPagesTest, CorrectionPageGraphAndColumnGroups)
{
    auto *trend = Test->GlobalCorrections()->Add(std::make_unique<TTrendCorrection>());
    Test->BindCorrection(trend);
    for (int i = 0; i < 200; ++i)
        trend->TrendData()->AddDatapoint(i, 1 + 0.01 * i);
    trend->FitTrend();
    const auto draw = [&](TDataCorrection *c) {
        Canvas.Clear();
        Preview.CurrentPage = 1;
        Pages.DrawCorrectionPage(c, Test, Canvas);
    };
    draw(trend);
    EXPECT_EQ(Preview.Elements.fPageHeader->Title(), "Pumping Test - Trend Analysis");
    EXPECT_EQ(Pages.Layout().HeaderHeight, 450) << "with the t-test block";
    EXPECT_EQ(Pages.Layout().ChartTop, 450 + 450 + 50);
    EXPECT_EQ(Pages.Layout().TableTop, 450 + 450 + 800);
    EXPECT_FALSE(Preview.Elements.fDataHeader->ShowTTest) << "switched off after drawing";
    EXPECT_FALSE(Pages.ReportChart().LeftAxis().Invert());
    const int groupRows = Pages.Layout().RowsFirst;
    EXPECT_EQ(groupRows % 2, 0) << "two column groups";

    // A column-group setting below 1 is read as one group.
    TrendDataColumns = 0;
    draw(trend);
    EXPECT_EQ(Pages.Layout().RowsFirst, groupRows / 2);
    EXPECT_GE(Preview.PagesCount, 1);

    // Barometric data: no t-test, joined points on an inverted axis.
    auto *baro = Test->GlobalCorrections()->Add(std::make_unique<TBarometricCorrection>());
    Test->BindCorrection(baro);
    baro->AtmData()->AddDatapoint(0, 1000);
    baro->AtmData()->AddDatapoint(10, 1010);
    baro->AtmData()->RefreshMTX();
    draw(baro);
    EXPECT_EQ(Preview.Elements.fPageHeader->Title(), "Pumping Test - Barometric Effects");
    EXPECT_EQ(Pages.Layout().HeaderHeight, 200);
    EXPECT_TRUE(Pages.ReportChart().LeftAxis().Invert());
    EXPECT_EQ(Preview.Elements.fDataTable->Header()[1],
              "Atmospheric Pressure\r\n[" + ConvTypeToDescription(Test->Unit_P()) + "]");

    // Without the graph the table follows the header.
    AtmGraph = false;
    draw(baro);
    EXPECT_EQ(Pages.Layout().ChartTop, -1);
    EXPECT_EQ(Pages.Layout().TableTop, 450 + 200);
}

TEST_F(DataPagesTest, SlugTestShowsTheLevelAndItsChangeAtTheStart)
{
    TProject project(false, true, false);
    TSlugtest *slug = project.ActiveST();
    ASSERT_NE(slug, nullptr);
    slug->SetWLt0(3.5);
    Pages.Project = [&project] { return &project; };
    Pages.DrawDataPage(slug->Waterlevel(), slug, Canvas);
    EXPECT_EQ(Preview.Elements.fPageHeader->Title(), "Slug Test - Water Level Data");
    EXPECT_TRUE(HasText(Canvas, "Water level at t=0 [m]: 3.50"));
    EXPECT_TRUE(HasTextStarting(Canvas, "Water level change at t=0 [m]: "));
    EXPECT_EQ(Preview.Elements.fDataTable->Header()[2], "WL Change\r\n[m]");
}

// ---------------------------------------------------------------------------
// Lugeon pages

class LugeonPagesTest : public ReportPages {
protected:
    LugeonPagesTest()
    {
        Pages.Project = [this] { return &Project; };
        Well = Project.Well(0);
        Tests.push_back(Project.ActiveLT());
        for (int i = 1; i < 9; ++i)
            Tests.push_back(Project.CreateLugeonTest());
        for (int i = 0; i < 9; ++i) {
            Tests[static_cast<size_t>(i)]->SetIntervalTop(10 * i);
            Tests[static_cast<size_t>(i)]->SetIntervalBottom(10 * i + 5);
            Tests[static_cast<size_t>(i)]->SetComment(QStringLiteral("Test %1").arg(i + 1));
        }
    }
    void DrawSummary(int page)
    {
        Canvas.Clear();
        Preview.CurrentPage = page;
        Pages.DrawLugeonSummaryPage(Well, Canvas);
    }

    TProject Project{false, false, true};
    TLugeonReportPages Pages{Preview};
    TWell *Well = nullptr;
    std::vector<TLugeonTest *> Tests;
};

TEST_F(LugeonPagesTest, SummaryRowsPerPageOnA4)
{
    TTest *active = Project.ActiveTest();
    DrawSummary(3);
    EXPECT_EQ(Pages.Layout().RowsPerPage, 4);
    EXPECT_EQ(Preview.PagesCount, 3);
    EXPECT_EQ(Pages.Layout().FirstTest, 8);
    EXPECT_EQ(Pages.Layout().LastTest, 8);
    EXPECT_TRUE(HasText(Canvas, "Test 9"));
    EXPECT_FALSE(HasText(Canvas, "Test 8"));
    EXPECT_EQ(Project.ActiveTest(), active) << "the active test comes back";
    // (1800 - 200 - 300) div 3 charts.
    EXPECT_EQ(Pages.Layout().ChartWidth, 433);

    // A row taller than the room of a page gets a page of its own, and the
    // page shown follows to the last page.
    WDRowHeight = 2500;
    DrawSummary(12);
    EXPECT_EQ(Pages.Layout().RowsPerPage, 1);
    EXPECT_EQ(Preview.PagesCount, 9);
    EXPECT_EQ(Preview.CurrentPage, 9);
    EXPECT_TRUE(HasText(Canvas, "Test 9"));
}

TEST_F(LugeonPagesTest, ColumnsStoredWiderThanThePageLeaveTheGraphsTheirRoom)
{
    const auto polygons = [this] { return Canvas.CallsOf(TCanvasOp::Polygon).size(); };
    DrawSummary(1);
    const auto withCharts = polygons();
    // Widths stored on larger paper (100 + 100 mm) leave the middle column
    // nothing on A4: the columns are drawn narrower, each graph keeps at
    // least its least width and every chart is drawn inside the page.
    WDCol1 = 1000;
    WDCol3 = 1000;
    DrawSummary(1);
    EXPECT_GE(Pages.Layout().ChartWidth, TLugeonSummaryLayout::MinGraphWidth * 10);
    EXPECT_EQ(polygons(), withCharts);
    const TRect margin = Preview.Margin();
    for (const TCanvasCall &line : Canvas.CallsOf(TCanvasOp::Line))
        for (const QPoint &p : line.Points) {
            if (line.Mapping == Canvas.CallsOf(TCanvasOp::Line).constFirst().Mapping) {
                EXPECT_LE(p.x(), Preview.PaperWidth() - margin.Right + 1);
            }
        }
    WDCol1 = 200;
    WDCol3 = 300;
    WDPressureChart = WDFlowPChart = WDLugeonChart = false;
    DrawSummary(1);
    EXPECT_EQ(Pages.Layout().ChartWidth, 0);
    EXPECT_EQ(polygons(), 1);
}

TEST_F(LugeonPagesTest, TestPageGeometryLinesFollowGaugeAndDip)
{
    TLugeonTest *test = Tests[0];
    test->SetMeasurementPosition(mpBorehole);
    test->SetDigitsLength(1);
    Pages.DrawLugeonTestPage(test, Canvas);
    EXPECT_EQ(Preview.Elements.fPageHeader->Title(), "Lugeon Test Analysis Report");
    EXPECT_TRUE(HasText(Canvas, "Top of Test Interval: 0.0 m"));
    EXPECT_TRUE(HasText(Canvas, "Length of Test Interval: 5.0 m"));
    EXPECT_FALSE(HasTextStarting(Canvas, "Gauge Position"));
    EXPECT_FALSE(HasTextStarting(Canvas, "Dip of bore"));

    Canvas.Clear();
    test->SetMeasurementPosition(mpSurface);
    Well->SetDip(30);
    Pages.DrawLugeonTestPage(test, Canvas);
    EXPECT_TRUE(HasTextStarting(Canvas, "Gauge Position: "));
    EXPECT_TRUE(HasText(Canvas, "Dip of bore: 30° from vertical"));
    EXPECT_TRUE(HasTextStarting(Canvas, "Vertical Top of Test Interval: "));
    EXPECT_EQ(Pages.Layout().ChartWidth, 1800 / 3);
}

// On a short page at a large font the test page cannot hold the sketch,
// the data table and the diagrams under its headers: the table moves on to
// the next page and the diagrams follow it, every block inside the frame,
// the sketch at least as high as keeps its words at 6 pt. On A4 the page
// holds them all.
TEST_F(LugeonPagesTest, OnAShortPageTheTableAndTheDiagramsFollowTheSketchInsideTheFrame)
{
    TLugeonTest *test = Tests[0];
    test->SetNumPressureSteps(5);
    test->SetNumFlowReading(4);
    for (int i = 0; i < 5; ++i) {
        TPressureStepData *step = test->GetPressureStep(i);
        step->SetPressure(2.0 * (i < 3 ? i + 1 : 5 - i));
        for (int j = 0; j < 4; ++j)
            step->SetFlowMeterValue(j, 0.1 * (i + 1));
    }
    Canvas.PrintedFontMetrics = true;
    const struct {
        const char *Paper;
        TPrinterMetrics Metrics;
        int FontSize;
        bool TableBesideTheSketch;
    } cases[] = {
        {"A4 portrait", TPrinterMetrics::A4Fallback(), 14, true},
        {"A5 landscape", A5Landscape(), 9, false},
        {"A5 landscape", A5Landscape(), 14, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Paper << ", " << c.FontSize << " pt");
        Info.SetMetrics(c.Metrics);
        ReportFontSize = c.FontSize;
        const int frameBottom = Preview.PaperHeight() - Preview.Margin().Bottom;
        const QString average = QCoreApplication::translate("TLugeonTest", "Average");
        int tablePage = 0, diagramPages = 0;
        for (int page = 1; page <= 4; ++page) {
            Canvas.Clear();
            Preview.CurrentPage = page;
            Pages.DrawLugeonTestPage(test, Canvas);
            if (Preview.CurrentPage != page)
                break;
            EXPECT_EQ(TextsBelow(Canvas, frameBottom), QStringList()) << "page " << page;
            for (const TCanvasCall &image : Canvas.CallsOf(TCanvasOp::Image)) {
                EXPECT_EQ(page, 1);
                EXPECT_LE(image.Rect.Bottom, frameBottom);
            }
            if (HasText(Canvas, average))
                tablePage = page;
            diagramPages += Pages.Layout().ChartsTop > 0 ? 1 : 0;
        }
        EXPECT_EQ(tablePage == 1, c.TableBesideTheSketch);
        EXPECT_GT(tablePage, 0);
        EXPECT_EQ(diagramPages, 1);
    }
}

// What the page says above its grid when results cannot be computed, the
// printed test page says below its diagrams, before the interpretation.
TEST_F(LugeonPagesTest, TestPagePrintsWhyItsResultsAreBlank)
{
    TLugeonTest *test = Tests[0];
    const QString why = test->ResultsProblem();
    ASSERT_FALSE(why.isEmpty()) << "a new test without a test bore has no conductivity";
    Pages.DrawLugeonTestPage(test, Canvas);
    const QString printed = Canvas.Texts().join(QLatin1Char(' '));
    EXPECT_TRUE(printed.contains(why.section(QLatin1Char(' '), 0, 5))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Test 1")));
}

// ---------------------------------------------------------------------------
// Wells and site plan

class MapPagesTest : public ReportPages {
protected:
    MapPagesTest()
    {
        Pages.Project = [this] { return &Project; };
        Pages.WellsGrid = [this] { return &Grid; };
        Grid.SetColCount(19);
        Grid.SetRowCount(32);
        for (int row = 0; row < 32; ++row)
            for (int col = 0; col < 19; ++col)
                Grid.SetCells(col, row, QStringLiteral("%1/%2").arg(col).arg(row));
    }

    TProject Project{true};
    TDataGridModel Grid;
    TMapReportPages Pages{Preview};
};

TEST_F(MapPagesTest, WellsTableColumnsAndPages)
{
    Pages.DrawWellsPage(Canvas);
    // 2970 - 200 - 200 - 750 - 250 = 1570 units at 55 a row.
    EXPECT_EQ(Pages.Layout().RowsPerPage, 28);
    EXPECT_EQ(Pages.Layout().TableTop, 200 + 250 + 750);
    EXPECT_EQ(Preview.PagesCount, 2); // 30 rows
    EXPECT_EQ(Pages.Layout().GridColumns, (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 10, 13}));
    EXPECT_TRUE(Preview.Elements.fWellsTable->FirstColNumbers());
    EXPECT_TRUE(HasText(Canvas, "13/1"));

    WellImage = false;
    WellColumns = (1 << 1) | (1 << 11);
    Canvas.Clear();
    Preview.CurrentPage = 2;
    Pages.DrawWellsPage(Canvas);
    EXPECT_EQ(Pages.Layout().RowsPerPage, 41); // 2270 div 55
    EXPECT_EQ(Pages.Layout().TableTop, 200 + 250 + 50);
    EXPECT_EQ(Preview.PagesCount, 1);
    EXPECT_EQ(Pages.Layout().GridColumns, (std::vector<int>{1, 11}));
    EXPECT_FALSE(Preview.Elements.fWellsTable->FirstColNumbers());
    EXPECT_EQ(Preview.Elements.fWellsTable->RangeStart(), 41);
    EXPECT_EQ(Preview.Elements.fWellsTable->RangeEnd(), 81);

    WellColumns = 0;
    Pages.DrawWellsPage(Canvas);
    EXPECT_TRUE(Preview.Elements.fWellsTable->ColStrings.isEmpty());
}

// On a page too short for the well sketch and the table's headings with
// its first rows (A5 landscape), the sketch has the first page and the
// table follows below the location alone, inside the frame, every well
// listed once; on A4 they share the page.
TEST_F(MapPagesTest, OnAShortPageTheSketchHasItsPageAndTheTableFollowsInsideTheFrame)
{
    Grid.SetRowCount(6); // the headings, three wells, then the grid's link and picture rows
    const struct {
        const char *Paper;
        TPrinterMetrics Metrics;
        int Pages;
    } cases[] = {{"A4 portrait", TPrinterMetrics::A4Fallback(), 1}, {"A5 landscape", A5Landscape(), 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Paper);
        Info.SetMetrics(c.Metrics);
        const int frameBottom = Preview.PaperHeight() - Preview.Margin().Bottom;
        QStringList names;
        for (int page = 1; page <= 3; ++page) {
            Canvas.Clear();
            Preview.CurrentPage = page;
            Pages.DrawWellsPage(Canvas);
            ASSERT_EQ(Preview.PagesCount, c.Pages);
            EXPECT_EQ(TextsBelow(Canvas, frameBottom), QStringList()) << "page " << page;
            // The sketch's header on the first page only.
            EXPECT_EQ(Pages.Layout().MapHeaderHeight == 750, page == 1) << "page " << page;
            for (const QString &name : {QStringLiteral("1/1"), QStringLiteral("1/2"), QStringLiteral("1/3")})
                if (HasText(Canvas, name))
                    names << name;
            if (page == Preview.PagesCount)
                break;
        }
        EXPECT_EQ(names, (QStringList{"1/1", "1/2", "1/3"}));
    }
}

namespace {

// Records where the lines land on the device.
class DeviceLineCanvas : public TRecordingCanvas {
public:
    QList<QPair<QPoint, QPoint>> DeviceLines;

protected:
    void DoLine(QPoint from, QPoint to) override
    {
        DeviceLines.push_back({LPtoDP(from), LPtoDP(to)});
        TRecordingCanvas::DoLine(from, to);
    }
};

} // namespace

TEST_F(MapPagesTest, SitePlanPutsTheMapBelowItsHeaderWithYUp)
{
    MapWithWells = true;
    Project.SetMapWidthAuto(false);
    Project.SetMapHeightAuto(false);
    Project.SetMapHeight(1000);
    Project.SetMapWidth(1500);
    Project.SetMapScale(2500);
    Project.SetMapXOrigin(1000);
    Project.SetMapYOrigin(2000.5);
    Project.ContourMap()->SetAxisLabels(true);
    // A printer whose printable area starts 50 units down: the window
    // origin carries the offset.
    for (const int oy : {0, 50}) {
        DeviceLineCanvas canvas;
        canvas.SetWindowOrg(0, oy);
        Pages.DrawSitePlanPage(canvas, oy != 0);
        EXPECT_FALSE(MapWithWells);
        const int MB = 200 + 250 + 50 + 1000;
        EXPECT_EQ(Pages.Layout().MapBottom, MB);
        // The map stands right of the left margin by the room of the x
        // axis' first number, centred on the map's left edge.
        const int ML = Pages.Layout().MapLeft;
        EXPECT_GT(ML, 200);
        EXPECT_EQ(ML, 200 + Project.MapAxesRoom().left());
        // The map's x axis from (0, 0) to (width, 0) lies on the page at MB.
        const QPair<QPoint, QPoint> axis{canvas.LPtoDP({ML, MB}), canvas.LPtoDP({ML + 1500, MB})};
        EXPECT_TRUE(canvas.DeviceLines.contains(axis)) << oy;
        // Its y axis runs upwards to the map's top.
        const QPair<QPoint, QPoint> up{canvas.LPtoDP({ML + 1500, MB}), canvas.LPtoDP({ML + 1500, MB - 1000})};
        EXPECT_TRUE(canvas.DeviceLines.contains(up)) << oy;
        EXPECT_EQ(canvas.Mapping().WindowOrg, QPoint(0, oy)) << "mapping restored";
        EXPECT_GT(canvas.Mapping().ViewportExt.height(), 0);
    }
    EXPECT_EQ(Preview.Elements.fMapHeader->Scale, "2500");
    EXPECT_EQ(Preview.Elements.fMapHeader->Y1, "2000.5");
}

// A tile image that reaches the map's top edge, right under the map header
// (no scale bar, no axis numbers above the map): the header's frame stays
// whole, nothing of the image is drawn over its bottom line.
TEST_F(MapPagesTest, SitePlanImageLeavesTheMapHeaderLineWhole)
{
    QImage tiles(300, 200, QImage::Format_RGB32);
    tiles.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiles.save(&buffer, "PNG");
    auto png = std::make_unique<TPngImage>();
    ASSERT_TRUE(png->LoadFromBytes(bytes));
    Project.SetMapImage(std::move(png));
    Project.SetMapShowImage(true);
    Project.SetMapImgXMin(0);
    Project.SetMapImgXMax(3000);
    Project.SetMapImgYMin(0);
    Project.SetMapImgYMax(2000);
    Project.SetMapXOrigin(0);
    Project.SetMapYOrigin(0);
    Project.SetMapScale(2000);
    Project.SetShowScalebar(false);
    Project.ContourMap()->SetAxisLabels(false);
    ASSERT_EQ(Project.MapAxesRoom().top(), 0);
    for (const int oy : {0, 50}) {
        SCOPED_TRACE(oy);
        TRecordingCanvas canvas;
        canvas.SetWindowOrg(0, oy);
        Pages.DrawSitePlanPage(canvas, true);
        const int line = Pages.Layout().MapHeaderTop + Pages.Layout().MapHeaderHeight;
        // The bottom line of the header, as drawn, and its lower edge on the
        // device.
        int lineWidth = 0;
        for (const TCanvasCall &c : canvas.CallsOf(TCanvasOp::Rectangle))
            if (c.Rect.Bottom == line && c.Rect.Top == Pages.Layout().MapHeaderTop)
                lineWidth = c.Pen.Width;
        ASSERT_GT(lineWidth, 0) << "no map header frame";
        const int below = canvas.LPtoDP(QPoint(0, line + (lineWidth + 1) / 2)).y();
        int images = 0;
        for (const TCanvasCall &c : canvas.CallsOf(TCanvasOp::Image)) {
            ++images;
            // Where the image lands on the device, within its clip.
            TRecordingCanvas at;
            at.SetMapping(c.Mapping);
            int top = std::min(at.LPtoDP(QPoint(c.Rect.Left, c.Rect.Top)).y(),
                               at.LPtoDP(QPoint(c.Rect.Right, c.Rect.Bottom)).y());
            if (c.Clipped)
                top = std::max(top, std::min(c.DeviceClip.Top, c.DeviceClip.Bottom));
            EXPECT_GE(top, below) << "the tile image covers the map header's line";
        }
        EXPECT_GT(images, 0);
    }
}

TEST_F(MapPagesTest, AMapOfAutomaticSizeFillsThePageDownToItsBottomMargin)
{
    // A size left over from elsewhere: the page sizes the map itself, as
    // the site-map tab would, also when that tab was never shown.
    MapWithWells = true;
    Project.SetMapWidth(100);
    Project.SetMapHeight(100);
    ASSERT_TRUE(Project.MapWidthAuto() && Project.MapHeightAuto());
    Pages.DrawSitePlanPage(Canvas, true);
    EXPECT_EQ(Project.MapWidth(), 2100 - 200 - 100);
    EXPECT_EQ(Pages.Layout().MapBottom, 2970 - 200) << "page header 250 and map header 50 above the map";
    // A fixed size stays.
    Project.SetMapHeightAuto(false);
    Project.SetMapHeight(700);
    Pages.DrawSitePlanPage(Canvas, true);
    EXPECT_EQ(Project.MapHeight(), 700);
    EXPECT_EQ(Pages.Layout().MapBottom, 200 + 250 + 50 + 700);
}

TEST_F(MapPagesTest, SitePlanOfAProjectWithoutTestsTakesTheDefaultMapUnit)
{
    TProject empty;
    empty.Delete(0);
    empty.SetActiveTest(nullptr);
    ASSERT_EQ(empty.Count(), 0);
    Pages.Project = [&empty] { return &empty; };
    UnitMap = Units::ft;
    empty.SetMapXOrigin(0.3048);
    Pages.DrawSitePlanPage(Canvas, false);
    EXPECT_EQ(Preview.Elements.fMapHeader->LengthMapStr, ConvTypeToDescription(Units::ft));
    EXPECT_EQ(Preview.Elements.fMapHeader->X1, "1");
}

namespace {

bool Overlap(const TRect &a, const TRect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Within(const TRect &inner, const TRect &outer)
{
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top
           && inner.Bottom <= outer.Bottom;
}

// A rectangle of the map canvas on the device of the call.
TRect OnDevice(const TCanvasCall &call, const TRect &r)
{
    const QPoint a = call.Mapping.LPtoDP({r.Left, r.Top}), b = call.Mapping.LPtoDP({r.Right, r.Bottom});
    return TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

} // namespace

// The example's site plan with contours and colour shading from its
// analysis, no regional flow, the seed points as a new project has them,
// and the attribution of downloaded tiles: no stream line is drawn, every
// contour label stands inside the map and off the colour legend, and the
// attribution is black on white, clear of the wells and their names.
TEST_F(MapPagesTest, SitePlanKeepsItsLabelsInsideTheMapAndClearOfEachOther)
{
    TProject example;
    QString reason;
    ASSERT_TRUE(example.LoadFromFile(
        QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/pumping_test_recovery.rvn"), &reason))
        << reason.toStdString();
    Pages.Project = [&example] { return &example; };
    TPumptest *test = example.ActivePT();
    ASSERT_NE(test, nullptr);
    example.SetContourPumptest(test);
    example.SetContourAnalysis(test->Analysis(0));
    example.SetContourAnalysisDatalist(test->Analysis(0)->Datalist(0));
    example.SetShow_GWS(false);
    example.SetGWS_AutoSeedBorder(true);
    example.SetGWS_Gradient(0);
    TVXMapWithStreamLines &map = *example.ContourMap();
    map.SetShowContours(true);
    map.SetShowColors(true);
    const QString credit = QStringLiteral("Map data (c) Ravelin tile contributors");
    example.SetMapCopyright(credit);
    // The first paint sizes the map to the page, as the tab does.
    Pages.DrawSitePlanPage(Canvas, true);
    example.PrepareContourMap();
    Canvas.Clear();
    Pages.DrawSitePlanPage(Canvas, true);

    const QList<TCanvasCall> &calls = Canvas.Calls;
    const auto firstOf = [&calls](auto &&match) {
        for (int i = 0; i < calls.size(); ++i)
            if (match(calls[i]))
                return i;
        return -1;
    };
    // The contour lines come first on the map, the legend's frame after
    // them and their labels.
    const QRect legend = map.LegendFrame(Canvas, QStringLiteral("Drawdown [%1]").arg(test->StrLength()), 1);
    ASSERT_FALSE(legend.isEmpty());
    const int lines = firstOf([](const TCanvasCall &c) { return c.Op == TCanvasOp::Polyline; });
    const int frame = firstOf([&legend](const TCanvasCall &c) {
        return c.Op == TCanvasOp::Rectangle
               && c.Rect == TRect{legend.left(), legend.top(), legend.right(), legend.bottom()};
    });
    ASSERT_GE(lines, 0);
    ASSERT_GT(frame, lines);
    const TRect mapBox = OnDevice(calls[frame], TRect{0, 0, example.MapWidth(), example.MapHeight()});
    const TRect legendBox = OnDevice(calls[frame], calls[frame].Rect);

    int labels = 0;
    for (int i = lines; i < frame; ++i) {
        const TCanvasCall &c = calls[i];
        if (c.Op == TCanvasOp::Text) {
            ++labels;
            EXPECT_TRUE(Within(c.DeviceBox, mapBox)) << "label " << c.Text.toStdString() << " outside the map";
            EXPECT_FALSE(Overlap(c.DeviceBox, legendBox)) << "label " << c.Text.toStdString() << " under the legend";
        }
        if (c.Op == TCanvasOp::Polyline && c.Pen.Color == example.StreamLineColor()) {
            EXPECT_LT(c.Points.size(), 2) << "a stream line without regional flow";
        }
    }
    EXPECT_GT(labels, 5);

    const int note = firstOf([&credit](const TCanvasCall &c) { return c.Op == TCanvasOp::Text && c.Text == credit; });
    ASSERT_GE(note, 0);
    EXPECT_EQ(calls[note].Font.Color, clBlack);
    EXPECT_EQ(calls[note].Brush.Style, bsSolid);
    EXPECT_EQ(calls[note].Brush.Color, clWhite);
    EXPECT_TRUE(Within(calls[note].DeviceBox, mapBox));
    QStringList names;
    for (int i = 0; i < example.Wells()->Count(); ++i)
        names << example.Well(i)->Name();
    int wells = 0;
    for (int i = frame; i < note; ++i) {
        const TCanvasCall &c = calls[i];
        if ((c.Op == TCanvasOp::Text && names.contains(c.Text)) || c.Op == TCanvasOp::Ellipse) {
            ++wells;
            const TRect box = c.Op == TCanvasOp::Text ? c.DeviceBox : OnDevice(c, c.Rect);
            EXPECT_FALSE(Overlap(calls[note].DeviceBox, box)) << "the note on " << c.Text.toStdString();
        }
    }
    EXPECT_GT(wells, 0);
}

// ---------------------------------------------------------------------------
// Every page kind printed from the report tab into one PDF

namespace {

int PdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

} // namespace

TEST_F(ReportPages, FullProjectPrintsEveryPageKindIntoOnePdf)
{
    ScriptedPrompts prompts;
    LocalBackup = false;
    PDFEnabled = true;
    TNonVisModul pictures;
    NonVisModul = &pictures;
    struct TReset {
        ~TReset() { NonVisModul = nullptr; }
    } reset;
    TFormMain form;
    form.Actions().FileNew->trigger();
    QCoreApplication::processEvents();
    TProject *project = form.Frame().Project.get();
    ASSERT_NE(project, nullptr);
    TPumptest *test = project->ActivePT();
    ASSERT_NE(test, nullptr);
    project->Well(0)->SetName(QStringLiteral("PW"));
    project->Well(0)->SetX(1000);
    project->Well(0)->SetY(2000);
    TWell *observation = project->CreateWell();
    observation->SetName(QStringLiteral("OW"));
    observation->SetX(1030);
    observation->SetY(2040);
    TTimeWaterlevel *levels = test->AddObsWell(observation);
    test->SetShowInMap(true);
    project->SetMapWidth(1800);
    project->SetMapHeight(2000);
    project->AutoscaleMap();
    levels->SetStaticWaterlevel(0.5);
    for (int i = 0; i < 150; ++i)
        levels->AddDatapoint(i + 1, 1 + std::log(i + 1.0) / 10);
    auto *trend = test->GlobalCorrections()->Add(std::make_unique<TTrendCorrection>());
    test->BindCorrection(trend);
    for (int i = 0; i < 20; ++i)
        trend->TrendData()->AddDatapoint(i, 1 + 0.01 * i + 0.002 * (i % 3));
    trend->TrendData()->RefreshMTX();
    trend->FitTrend();
    auto *baro = test->GlobalCorrections()->Add(std::make_unique<TBarometricCorrection>());
    test->BindCorrection(baro);
    for (int i = 0; i < 20; ++i)
        baro->AtmData()->AddDatapoint(i, 101000 + 10 * i);
    TLugeonTest *lugeon = project->CreateLugeonTest();
    lugeon->SetWellType(project->Well(0), wtPumpwell);
    lugeon->SetIntervalTop(10);
    lugeon->SetIntervalBottom(15);
    lugeon->SetComment(QStringLiteral("Laminar flow."));

    form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Report));
    QCoreApplication::processEvents();
    form.TabSheetReport->BuildReportTree();
    form.TabSheetReport->Selectall1->trigger();
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("RAVELIN_TEST_REPORT_PDF");
    const QString file = keep.isEmpty() ? dir.filePath(QStringLiteral("report.pdf")) : keep;
    // The PDF file's name, as the file dialog gives it.
    prompts.FileAnswers.push_back(file);
    ASSERT_EQ(form.Navigation().ActivePage(), TMainPage::Report);
    form.FilePrintUpdate();
    ASSERT_TRUE(form.Actions().CreatePDF->isEnabled());
    form.CreatePDFExecute();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Site plan, wells, OW (3 pages), trend, barometric, analysis, analysis
    // table, Lugeon summary and Lugeon test.
    EXPECT_EQ(PdfPageCount(pdf.readAll()), 11);
    EXPECT_EQ(project->ActiveTest(), test);
    form.Frame().IsChanged = false;
}
