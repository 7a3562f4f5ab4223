#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "app/startup.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/user_fields.h"
#include "model/water_level.h"
#include "model/well.h"
#include "pageelements/report_tables.h"
#include "pageelements/test_headers.h"
#include "report/analysis_report_pages.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
#include "support/temp_settings.h"

namespace {

class AnalysisPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    AnalysisPagesTest()
    {
        Info.SetMetrics(TPrinterMetrics::A4Fallback());
        Pages.Project = [this] { return Project.get(); };
        Pages.ProjectFile = [] { return QString(); };
        CreateUserFields();
    }

    TPumptest *Pumptest() { return dynamic_cast<TPumptest *>(Project->Test(0)); }

    // A data set of a new observation well with T and S.
    TAnalysisDatalist *AddDataSet(TAnalysis *A, const QString &well, double t, double s)
    {
        TWell *w = Project->CreateWell();
        w->SetName(well);
        TTimeWaterlevel *series = Pumptest()->AddObsWell(w);
        A->AddData(series);
        TAnalysisDatalist *set = A->Datalist(A->IndexOfDatalist(series));
        set->Param(0)->SetValue(t);
        set->Param(1)->SetValue(s);
        return set;
    }

    TAnalysis *NewAnalysis(TTest &test, int method)
    {
        TAnalysis *A = test.AnalysisList()->Add(std::make_unique<TAnalysis>(&test));
        A->ChangeMethod(test.IsSlugtest() ? SlugMethod(method) : PumpingMethod(method));
        return A;
    }

    TempSettings Settings;
    TPrintInfo Info;
    TReportPreview Preview{Info};
    TVXChart Chart;
    TAnalysisReportPages Pages{Preview, Chart};
    std::unique_ptr<TProject> Project = std::make_unique<TProject>();
    TRecordingCanvas Canvas;
};

} // namespace

// ---------------------------------------------------------------------------
// Analysis page

TEST_F(AnalysisPagesTest, AnalysisPageLayoutOnA4)
{
    struct Case {
        bool TitleBlock;
        int VisibleField; // -1 none
        int HeaderTop, HeaderHeight, ChartTop;
    } cases[] = {
        {true, -1, 450, 200, 700},
        {false, -1, 200, 200, 450},
        {true, 0, 450, 250, 750},  // the test field
        {true, 3, 450, 250, 750},  // the analysis field
        {false, 1, 200, 250, 500}, // the discharge field
        {true, 2, 450, 200, 700},  // the water-level field does not count
    };
    TAnalysis *A = Project->Test(0)->Analysis(0);
    A->SetTimeDrawdown(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.TitleBlock << " " << c.VisibleField);
        DrawTitleblock = c.TitleBlock;
        for (int i = 0; i < 4; ++i)
            UserFields[static_cast<size_t>(i)]->SetVisible(i == c.VisibleField);
        Chart.SetChartHeight(900);
        Pages.DrawAnalysisPage(A, Canvas);
        const TAnalysisPageLayout &layout = Pages.Layout();
        EXPECT_EQ(layout.HeaderTop, c.HeaderTop);
        EXPECT_EQ(layout.HeaderHeight, c.HeaderHeight);
        EXPECT_EQ(layout.ChartTop, c.ChartTop);
        // The results table right under the chart; the origin is back.
        EXPECT_EQ(layout.TableTop, c.ChartTop + 900);
        EXPECT_EQ(Canvas.Mapping().WindowOrg, QPoint(0, 0));
        // Time markings and fit line stay off on the chart.
        EXPECT_FALSE(Chart.DrawTimeMarkings());
        EXPECT_FALSE(Chart.FitLine().Visible());
    }
}

TEST_F(AnalysisPagesTest, AutomaticChartSizeBecomesTheBlockWidthAnd1000High)
{
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Pages.DrawAnalysisPage(Project->Test(0)->Analysis(0), Canvas);
    EXPECT_EQ(Chart.ChartWidth(), 2100 - 200 - 100);
    EXPECT_EQ(Chart.ChartHeight(), 1000);
    // A plain time-drawdown display has no results table.
    Project->Test(0)->Analysis(0)->SetTimeDrawdown(true);
    Pages.DrawAnalysisPage(Project->Test(0)->Analysis(0), Canvas);
    EXPECT_EQ(Pages.Layout().CommentTop, Pages.Layout().TableTop);
}

// A chart of a size set by hand on A4 (250 x 180 mm) printed on A5 portrait
// is drawn at the paper's limit: every text of the page ends inside the
// frame, and the chart keeps the size set. The room the side bar allows on
// A5 lies inside the page too.
TEST_F(AnalysisPagesTest, AChartSizeSetOnLargerPaperIsDrawnWithinThePaperInUse)
{
    TPrinterMetrics a5 = TPrinterMetrics::A4Fallback();
    a5.HorzSize = 148;
    a5.VertSize = 210;
    a5.HorzRes = a5.PaperHorzRes = 1748;
    a5.VertRes = a5.PaperVertRes = 2480;
    Info.SetMetrics(a5);
    Canvas.PrintedFontMetrics = true;
    TAnalysis *A = Project->Test(0)->Analysis(0);
    A->SetTimeDrawdown(true);
    AddDataSet(A, QStringLiteral("OW 1"), 0.01, 1e-4);
    Chart.SetChartWidthAuto(false);
    Chart.SetChartWidth(2500);
    Chart.SetChartHeightAuto(false);
    Chart.SetChartHeight(1800);
    const int frameRight = Preview.PaperWidth() - Preview.Margin().Right;
    const int frameBottom = Preview.PaperHeight() - Preview.Margin().Bottom;
    const QSize room = AnalysisChartRoom(Preview);
    EXPECT_LT(room.height(), 1800);
    EXPECT_EQ(Preview.Margin().Left + room.width(), frameRight);
    Preview.CurrentPage = 1;
    Pages.DrawAnalysisPage(A, Canvas);
    ASSERT_FALSE(Canvas.CallsOf(TCanvasOp::Text).empty());
    for (const TCanvasCall &text : Canvas.CallsOf(TCanvasOp::Text)) {
        EXPECT_LE(text.DeviceBox.Bottom, frameBottom + 1) << text.Text.toStdString();
        EXPECT_LE(text.DeviceBox.Right, frameRight + 1) << text.Text.toStdString();
    }
    EXPECT_LE(Pages.Layout().TableTop, frameBottom);
    EXPECT_LE(Pages.Layout().ChartTop + room.height(), frameBottom);
    EXPECT_EQ(Chart.ChartWidth(), 2500);
    EXPECT_EQ(Chart.ChartHeight(), 1800);
    EXPECT_FALSE(Chart.ChartHeightAuto());
}

// On A5 landscape the chart keeps a plot of 20 mm at the least, as long as
// its axis caption set at 6 pt, and the caption whole; what the headers
// leave no room for moves on to the next page, under the page header alone
// where the analysis header leaves it no room either, and every page ends
// inside its frame. The chart and the results each print once; a page with
// the analysis header holds more than the header.
TEST_F(AnalysisPagesTest, OnAShortPageTheChartKeepsAReadablePlotAndWhatDoesNotFitMovesOn)
{
    TPrinterMetrics a5 = TPrinterMetrics::A4Fallback();
    a5.VertSize = 148;
    a5.VertRes = 1748;
    a5.PaperVertRes = 1748;
    Info.SetMetrics(a5);
    Canvas.PrintedFontMetrics = true;
    TAnalysis *A = Project->Test(0)->Analysis(0);
    A->SetTimeDrawdown(false);
    AddDataSet(A, QStringLiteral("OW 1"), 0.01, 1e-4);
    AddDataSet(A, QStringLiteral("OW 2"), 0.02, 2e-4);
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    const int frameBottom = Preview.PaperHeight() - Preview.Margin().Bottom;
    const struct {
        const char *Caption;
        int MarginTop, MarginBottom;
        bool ChartUnderTheHeader;
    } cases[] = {
        {"Drawdown [m]", 150, 100, true},
        {"Drawdown below the level at rest [m]", 150, 100, false},
        {"Drawdown [m]", 250, 250, false},
    };
    const auto starting = [this](const QString &start) {
        const QStringList texts = Canvas.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(start); });
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Caption << ", margins " << c.MarginTop << " " << c.MarginBottom);
        const QString caption = QString::fromUtf8(c.Caption);
        Chart.LeftAxis().SetCaption(caption);
        Chart.SetMarginTop(c.MarginTop);
        Chart.SetMarginBottom(c.MarginBottom);
        int chartPage = 0, resultsPage = 0;
        for (int page = 1; page <= 4; ++page) {
            Canvas.Clear();
            Preview.CurrentPage = page;
            Pages.DrawAnalysisPage(A, Canvas);
            if (Preview.CurrentPage != page)
                break;
            const TAnalysisPageLayout &layout = Pages.Layout();
            for (const TCanvasCall &text : Canvas.CallsOf(TCanvasOp::Text)) {
                EXPECT_LE(text.DeviceBox.Bottom, frameBottom + 1) << page << ": " << text.Text.toStdString();
                EXPECT_FALSE(text.Text.contains(QChar(0x2026))) << page << ": " << text.Text.toStdString();
            }
            // The analysis header heads the page whose blocks start below it.
            const bool header = starting(QStringLiteral("Analysis Date"));
            EXPECT_EQ(header, page == 1 || layout.ChartTop >= layout.HeaderTop + layout.HeaderHeight) << page;
            // The chart draws through a shifted window origin.
            const bool chart = std::any_of(Canvas.Calls.begin(), Canvas.Calls.end(), [](const TCanvasCall &call) {
                return call.Mapping.WindowOrg != QPoint(0, 0);
            });
            if (chart) {
                EXPECT_EQ(chartPage, 0) << "the chart prints once";
                chartPage = page;
                EXPECT_EQ(page == 1, c.ChartUnderTheHeader);
                EXPECT_GE(Chart.ChartHeight() - c.MarginTop - c.MarginBottom, 200);
                EXPECT_LE(layout.ChartTop + Chart.ChartHeight(), frameBottom);
                EXPECT_TRUE(Canvas.Texts().contains(caption));
            }
            if (starting(QStringLiteral("Calculation using")))
                resultsPage = resultsPage == 0 ? page : -1;
            if (chart)
                chartPage = page;
        }
        EXPECT_GT(chartPage, 0);
        EXPECT_GT(resultsPage, 0);
        EXPECT_EQ(Preview.PagesCount, chartPage == resultsPage ? 1 : 2);
    }
}

// An analysis whose legend needs two rows, a well name of 60 characters
// beside "OW 1", printed on A5 portrait at the default and the largest
// report font: the legend lies below the plot's frame and clear of every
// text of the chart, and the long name, wrapped to the paper's width, is
// printed whole.
TEST_F(AnalysisPagesTest, ALongWellNameInTheLegendPrintsWholeBelowThePlotOnA5)
{
    TPrinterMetrics a5 = TPrinterMetrics::A4Fallback();
    a5.HorzSize = 148;
    a5.VertSize = 210;
    a5.HorzRes = a5.PaperHorzRes = 1748;
    a5.VertRes = a5.PaperVertRes = 2480;
    Info.SetMetrics(a5);
    Canvas.PrintedFontMetrics = true;
    const QString name = QStringLiteral("Grundwassermessstelle am n\u00f6rdlichen Unterwasser des Wehrs 12");
    ASSERT_EQ(name.size(), 60);
    TAnalysis *A = Project->Test(0)->Analysis(0);
    A->SetTimeDrawdown(false);
    A->SetViewData(true);
    A->SetMarkerSize(4);
    for (const QString &well : {name, QStringLiteral("OW 1")}) {
        TWell *w = Project->CreateWell();
        w->SetName(well);
        TTimeWaterlevel *series = Pumptest()->AddObsWell(w);
        series->SetStaticWaterlevel(0);
        for (const double t : {1.0, 10.0, 100.0})
            series->AddDatapoint(t, 0.1 * std::log10(10 * t));
        series->RefreshMTX();
        A->AddData(series);
    }
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Chart.SetLegendVisible(true);
    Chart.SetLegendPosition(akBottom);
    const TCanvasFont legendFont = ToCanvasFont(Chart.LegendFont());
    for (const int size : {9, MaxReportFontSize}) {
        SCOPED_TRACE(size);
        ReportFontSize = size;
        bool printed = false;
        for (int page = 1; page <= 3 && !printed; ++page) {
            Canvas.Clear();
            Preview.CurrentPage = page;
            Pages.DrawAnalysisPage(A, Canvas);
            if (Preview.CurrentPage != page)
                break;
            QStringList legend;
            QList<QRect> legendBoxes, chartBoxes;
            int plotBottom = 0;
            for (const TCanvasCall &call : Canvas.CallsOf(TCanvasOp::Text)) {
                if (call.Mapping.WindowOrg == QPoint(0, 0))
                    continue; // not the chart's
                QPoint topLeft, bottomRight;
                Chart.GetPlotRect(&Chart.LeftAxis(), topLeft, bottomRight);
                TCanvasMapping mapping = call.Mapping;
                plotBottom = mapping.LPtoDP(bottomRight).y();
                const QRect box(QPoint(call.DeviceBox.Left, call.DeviceBox.Top),
                                QPoint(call.DeviceBox.Right - 1, call.DeviceBox.Bottom - 1));
                EXPECT_FALSE(call.Text.contains(QChar(0x2026))) << call.Text.toStdString();
                if (call.Font.Name == legendFont.Name && call.Font.Height == legendFont.Height) {
                    legend << call.Text;
                    legendBoxes << box;
                    EXPECT_GT(box.top(), plotBottom) << call.Text.toStdString() << " overlaps the plot";
                } else {
                    chartBoxes << box;
                }
            }
            if (legend.isEmpty())
                continue;
            printed = true;
            for (const QRect &l : legendBoxes)
                for (const QRect &c : chartBoxes)
                    EXPECT_FALSE(l.intersects(c)) << "a legend text touches a text of the chart";
            ASSERT_GE(legend.size(), 2);
            EXPECT_EQ(legend.mid(0, legend.size() - 1).join(u' '), name) << legend.join(u'|').toStdString();
            EXPECT_EQ(legend.last(), QStringLiteral("OW 1"));
        }
        EXPECT_TRUE(printed) << "no page prints the legend";
    }
}

TEST_F(AnalysisPagesTest, TitlesByTestKind)
{
    TPumptest *prediction = Project->CreatePumptest(true);
    TSlugtest *slug = Project->CreateSlugtest();
    TPumptest *custom = Project->CreatePumptest(false);
    custom->SetCustomAnalysisReportTitle(QStringLiteral("Wellfield North"));
    struct Case {
        TTest *Test;
        const char *Title;
    } cases[] = {
        {Project->Test(0), "Pumping Test Analysis Report"},
        {prediction, "Pumping Test Prediction Report"},
        {slug, "Slug Test Analysis Report"},
        {custom, "Wellfield North"},
    };
    for (const Case &c : cases) {
        TAnalysis *A = c.Test->Analysis(0);
        ASSERT_NE(A, nullptr) << c.Title;
        EXPECT_EQ(TAnalysisReportPages::AnalysisPageTitle(*A), QString::fromUtf8(c.Title));
    }
}

TEST_F(AnalysisPagesTest, HeaderTextsAndDischargeLine)
{
    TPumptest *pt = Pumptest();
    pt->SetThickness(12.5);
    auto *q = pt->DischargeList()->ItemAs<TTimeDischarge>(0);
    ASSERT_NE(q, nullptr);
    TAnalysis *A = pt->Analysis(0);
    const TAnalysisHeader &header = *Preview.Elements.fAnalysisHeader;
    const QString unit = pt->StrDischarge();

    q->SetConstant(true);
    q->SetConstantRate(800);
    Pages.DrawAnalysisPage(A, Canvas);
    EXPECT_EQ(header.Discharge, QStringLiteral("Discharge Rate: 800 [%1]").arg(unit));
    EXPECT_EQ(header.Thickness, FloatToStrF(12.5, ffFixed, 10, 2));
    EXPECT_TRUE(header.Testname.startsWith(QStringLiteral("Pumping Test: ")));
    EXPECT_EQ(header.PumpwellName, QStringLiteral("Pumping Well: ") + pt->PumpwellNames());
    EXPECT_TRUE(Canvas.Texts().contains(QStringLiteral("Pumping Test Analysis Report")));

    // A missing rate leaves the line out, and so does a second series.
    q->SetConstantRate(std::nan(""));
    Pages.DrawAnalysisPage(A, Canvas);
    EXPECT_TRUE(header.Discharge.isEmpty());
    q->SetConstantRate(800);
    TWell *second = Project->CreateWell();
    pt->AddPumpwellOnly(second);
    Pages.DrawAnalysisPage(A, Canvas);
    EXPECT_TRUE(header.Discharge.isEmpty());

    // A slug test names its test well and has no thickness text at 0.
    TSlugtest *slug = Project->CreateSlugtest();
    slug->SetThickness(0);
    TWell *w = Project->CreateWell();
    w->SetName(QStringLiteral("B-7"));
    slug->Waterlevel()->SetWell(w);
    Pages.DrawAnalysisPage(slug->Analysis(0), Canvas);
    EXPECT_EQ(header.PumpwellName, QStringLiteral("Test Well: B-7"));
    EXPECT_TRUE(header.Thickness.isEmpty());
    EXPECT_TRUE(header.Discharge.isEmpty());
}

// ---------------------------------------------------------------------------
// Analysis summary

TEST(AnalysisSummaryPaging, PagesOfTheListRows)
{
    struct Case {
        int ListRows, PerPage, Pages;
    } cases[] = {
        {41, 35, 2}, {41, 25, 2}, {35, 35, 1}, {36, 35, 2}, {70, 35, 2}, {71, 35, 3}, {1, 35, 1},
        {5, 0, 5}, // a paper too short for one row still shows a row per page
    };
    for (const Case &c : cases)
        EXPECT_EQ(SummaryPagesCount(c.ListRows, c.PerPage), c.Pages) << c.ListRows << " " << c.PerPage;
}

TEST(AnalysisSummaryPaging, PagesBreakBetweenWholeRowsOfTheirOwnHeights)
{
    struct Case {
        const char *What;
        std::vector<int> Heights;
        int Room;
        std::vector<int> Starts;
    } cases[] = {
        {"rows of one height", {60, 60, 60, 60, 60}, 120, {0, 2, 4}},
        {"a page filled exactly", {60, 60, 60, 60}, 120, {0, 2}},
        {"a tall row goes to the next page whole", {60, 60, 500, 60, 60}, 600, {0, 2, 4}},
        {"short rows fill the page after a tall one", {60, 500, 60, 60, 60, 60}, 600, {0, 2}},
        {"a row taller than a page has a page of its own", {60, 60, 900, 60}, 600, {0, 2, 3}},
        {"the heading alone", {100}, 600, {0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SummaryPageStarts(c.Heights, static_cast<int>(c.Heights.size()), c.Room), c.Starts) << c.What;
}

// Rows as tall as their texts: a name too long for its cell makes its own
// row taller, not every row; a name longer than a page is cut inside its
// cell. Every row stands on one page, inside the table's frame.
TEST_F(AnalysisPagesTest, SummaryRowsAreAsTallAsTheirTextsAndStayInsideTheFrame)
{
    TPumptest *pt = Pumptest();
    TAnalysis *A = pt->Analysis(0);
    A->SetTimeDrawdown(false);
    while (A->Count() > 0)
        A->RemoveData(A->Datalist(0)->Datalist());
    const QString longName = QStringLiteral("Theis - Copy").append(QStringLiteral(" - Copy").repeated(60));
    const QString endless = QStringLiteral("Theis - Copy").append(QStringLiteral(" - Copy").repeated(3000));
    for (int i = 0; i < 40; ++i)
        AddDataSet(A, i == 4 ? longName : i == 20 ? endless : QStringLiteral("OW%1").arg(i + 1), 1e-3, 1e-4);
    AnalysesColumns = 1 | 2 | 32; // numbers, names and wells
    QStringList numbers;
    int pages = 1;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        Canvas.Clear();
        Preview.CurrentPage = page;
        Pages.DrawAnalysisSummaryPage(pt, Canvas);
        pages = Preview.PagesCount;
        ASSERT_LE(pages, 10);
        const TAnalysisSumTable &table = *Preview.Elements.fAnalysisSumTable;
        const int bottom = table.Top() + table.Height();
        EXPECT_LE(bottom, Pages.Layout().TableTop + Pages.Layout().TableHeight);
        EXPECT_GT(table.Height(), 0);
        for (const TCanvasCall &call : Canvas.CallsOf(TCanvasOp::Text)) {
            if (call.DeviceBox.Top < table.Top())
                continue; // the page's header
            // What shows of a text: its box, within its clip.
            const int shownBottom = call.Clipped ? std::min(call.DeviceBox.Bottom, call.DeviceClip.Bottom)
                                                 : call.DeviceBox.Bottom;
            const int shownTop = call.Clipped ? std::max(call.DeviceBox.Top, call.DeviceClip.Top) : call.DeviceBox.Top;
            if (shownBottom > shownTop) {
                EXPECT_LE(shownBottom, bottom + 1) << call.Text.left(40).toStdString() << " below the frame";
            }
        }
        if (page == 1) {
            // The short rows before the long name stand one under the other
            // on the first page.
            EXPECT_GE(Pages.Layout().RowsPerPage, 5);
        }
        for (int r = 1; r <= 40; ++r)
            if (Canvas.Texts().contains(QString::number(r)))
                numbers << QString::number(r);
    }
    // Each row once, on far fewer pages than rows.
    QStringList expected;
    for (int r = 1; r <= 40; ++r)
        expected << QString::number(r);
    EXPECT_EQ(numbers, expected);
    EXPECT_LE(pages, 4);
}

TEST_F(AnalysisPagesTest, SummaryOnA4Has35RowsAPageAnd40RowsTakeTwoPages)
{
    TPumptest *pt = Pumptest();
    TAnalysis *A = pt->Analysis(0);
    A->SetTimeDrawdown(false);
    while (A->Count() > 0)
        A->RemoveData(A->Datalist(0)->Datalist());
    for (int i = 0; i < 40; ++i)
        AddDataSet(A, QStringLiteral("OW%1").arg(i + 1), 1e-3, 1e-4);
    AnalysesColumns = 1 | 2; // numbers and names
    Preview.CurrentPage = 1;
    Pages.DrawAnalysisSummaryPage(pt, Canvas);
    EXPECT_EQ(Pages.Layout().TableTop, 630);
    EXPECT_EQ(Pages.Layout().TableHeight, 2140);
    EXPECT_EQ(Pages.Layout().RowsPerPage, 35);
    EXPECT_EQ(Preview.PagesCount, 2);
    // Page 1 holds the heading and rows 1 to 34, page 2 rows 35 to 40.
    QStringList texts = Canvas.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("34")));
    EXPECT_FALSE(texts.contains(QStringLiteral("35")));
    Canvas.Clear();
    Preview.CurrentPage = 2;
    Pages.DrawAnalysisSummaryPage(pt, Canvas);
    texts = Canvas.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("35")));
    EXPECT_TRUE(texts.contains(QStringLiteral("40")));
    EXPECT_FALSE(texts.contains(QStringLiteral("34")));

    // Without a title block the table starts 250 higher.
    DrawTitleblock = false;
    Pages.DrawAnalysisSummaryPage(pt, Canvas);
    EXPECT_EQ(Pages.Layout().TableTop, 380);
}

TEST_F(AnalysisPagesTest, SummaryRowsColumnsAndValues)
{
    TPumptest *pt = Pumptest();
    pt->SetUnit_Tra(Units::m2_s);
    pt->SetUnit_L(Units::m);
    pt->SetThickness(10);
    TAnalysis *theis = pt->Analysis(0);
    theis->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    theis->SetTimeDrawdown(false);
    theis->SetName(QStringLiteral("Theis OW1"));
    while (theis->Count() > 0)
        theis->RemoveData(theis->Datalist(0)->Datalist());
    AddDataSet(theis, QStringLiteral("OW1"), 2e-3, 3e-4);

    TAnalysis *line = NewAnalysis(*pt, PumpingMethodIndex::Theis);
    line->SetLegayMethodID(LegacyMethod::CooperJacob2);
    for (const char *name : {"OW2", "OW3", "OW4"})
        AddDataSet(line, QString::fromLatin1(name), 4e-3, 5e-4);
    TAnalysis *empty651 = NewAnalysis(*pt, PumpingMethodIndex::Theis);
    empty651->SetLegayMethodID(LegacyMethod::CooperJacob2);
    TAnalysis *recovery = NewAnalysis(*pt, PumpingMethodIndex::Theis);
    recovery->SetLegayMethodID(LegacyMethod::TheisRecovery);
    AddDataSet(recovery, QStringLiteral("OW5"), 6e-3, 7e-4);
    TAnalysis *display = NewAnalysis(*pt, PumpingMethodIndex::Theis);
    display->SetTimeDrawdown(true);
    AddDataSet(display, QStringLiteral("OW6"), 1, 1);

    AnalysesColumns = 63;
    const TAnalysisSummary s = BuildAnalysisSummary(*pt);
    ASSERT_EQ(s.Rows, 3); // one Theis row, one 651 row, one 653 row
    ASSERT_EQ(s.Columns.size(), 9u);
    EXPECT_EQ(s.Columns[6][0], QStringLiteral("T [") + ConvTypeToDescription(Units::m2_s) + "]");
    EXPECT_EQ(s.Columns[7][0], QStringLiteral("K [") + ConvTypeToDescription(Units::m_s) + "]");
    EXPECT_EQ(s.Columns[8][0], QStringLiteral("S"));
    EXPECT_EQ(s.DateCol, 3);
    EXPECT_TRUE(s.FirstColNumbers);
    EXPECT_EQ(s.Columns[0].mid(1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(s.Columns[1][1], QStringLiteral("Theis OW1"));
    EXPECT_EQ(s.Columns[5].mid(1), (QStringList{"OW1", "multiple", "OW5"}));

    // T, K = T / b, S; the 653 row has no S.
    EXPECT_DOUBLE_EQ(s.Numbers(0, 0), 2e-3);
    EXPECT_DOUBLE_EQ(s.Numbers(0, 1), 2e-4);
    EXPECT_DOUBLE_EQ(s.Numbers(0, 2), 3e-4);
    EXPECT_DOUBLE_EQ(s.Numbers(1, 1), 4e-4);
    EXPECT_DOUBLE_EQ(s.Numbers(2, 0), 6e-3);
    EXPECT_TRUE(std::isnan(s.Numbers(2, 2)));

    // Without a thickness: no K column.
    pt->SetThickness(0);
    const TAnalysisSummary noK = BuildAnalysisSummary(*pt);
    EXPECT_EQ(noK.KColumn, -1);
    EXPECT_EQ(noK.Numbers.cols(), 2);
    EXPECT_DOUBLE_EQ(noK.Numbers(0, 1), 3e-4);
}

TEST_F(AnalysisPagesTest, HideStorativityEmptiesThePumpingWellsS)
{
    TPumptest *pt = Pumptest();
    TAnalysis *A = pt->Analysis(0);
    A->SetTimeDrawdown(false);
    // The project's pumping test starts with the pumping well's series.
    ASSERT_GE(A->Count(), 0);
    while (A->Count() > 0)
        A->RemoveData(A->Datalist(0)->Datalist());
    auto *pwSeries = pt->WaterlevelList()->ItemAs<TTimeWaterlevel>(0);
    ASSERT_NE(pwSeries, nullptr);
    ASSERT_TRUE(pt->IsPumpwell(pwSeries->Well()));
    A->AddData(pwSeries);
    A->Datalist(0)->Param(1)->SetValue(1e-3);
    AddDataSet(A, QStringLiteral("OW1"), 1e-3, 2e-4);
    HideStorativity = true;
    struct Case {
        int Method;
        bool PumpingWellS;
    } cases[] = {
        {PumpingMethodIndex::Theis, false},
        {PumpingMethodIndex::Papadopulos, true},
        {PumpingMethodIndex::AgarwalSkin, true},
    };
    for (const Case &c : cases) {
        A->ChangeMethod(PumpingMethod(c.Method));
        A->Datalist(0)->Param(1)->SetValue(1e-3);
        A->Datalist(1)->Param(1)->SetValue(2e-4);
        const TAnalysisSummary s = BuildAnalysisSummary(*pt);
        ASSERT_EQ(s.Rows, 2);
        const int S = static_cast<int>(s.Numbers.cols()) - 1;
        EXPECT_EQ(std::isnan(s.Numbers(0, S)), !c.PumpingWellS) << c.Method;
        EXPECT_FALSE(std::isnan(s.Numbers(1, S))) << c.Method;
    }
}

TEST_F(AnalysisPagesTest, SlugConductivitiesGoUnderKNeverUnderS)
{
    TSlugtest *slug = Project->CreateSlugtest();
    slug->SetThickness(std::nan("")); // no thickness: K comes with the rows
    slug->SetUnit_Tra(Units::m2_s);
    TAnalysis *A = slug->Analysis(0);
    A->SetTimeDrawdown(false);
    A->ChangeMethod(SlugMethod(SlugMethodIndex::Hvorslev));
    if (A->Count() == 0)
        A->AddData(slug->Waterlevel());
    ASSERT_EQ(A->Count(), 1);
    A->Datalist(0)->Param(0)->SetValue(3e-5);
    TAnalysis *cooper = NewAnalysis(*slug, SlugMethodIndex::CooperSlug);
    cooper->SetTimeDrawdown(false);
    if (cooper->Count() == 0)
        cooper->AddData(slug->Waterlevel());
    cooper->Datalist(0)->Param(0)->SetValue(2e-4);
    cooper->Datalist(0)->Param(1)->SetValue(1e-5);

    const TAnalysisSummary s = BuildAnalysisSummary(*slug);
    ASSERT_EQ(s.Rows, 2);
    ASSERT_EQ(s.Numbers.cols(), 3);
    EXPECT_EQ(s.KColumn, 1);
    EXPECT_TRUE(std::isnan(s.Numbers(0, 0)));
    EXPECT_DOUBLE_EQ(s.Numbers(0, 1), 3e-5);
    EXPECT_TRUE(std::isnan(s.Numbers(0, 2)));
    // Without a thickness the Cooper row has T and S but no K.
    EXPECT_DOUBLE_EQ(s.Numbers(1, 0), 2e-4);
    EXPECT_TRUE(std::isnan(s.Numbers(1, 1)));
    EXPECT_DOUBLE_EQ(s.Numbers(1, 2), 1e-5);
}

TEST_F(AnalysisPagesTest, SummaryWithoutRowsDrawsHeaderOnlyOnOnePage)
{
    TPumptest *pt = Pumptest();
    pt->Analysis(0)->SetTimeDrawdown(true);
    Preview.PagesCount = 4;
    Pages.DrawAnalysisSummaryPage(pt, Canvas);
    EXPECT_EQ(Preview.PagesCount, 1);
    EXPECT_TRUE(Canvas.Texts().contains(QStringLiteral("Pumping Test Analysis Report")));
    // No test: nothing at all.
    Canvas.Clear();
    Pages.DrawAnalysisSummaryPage(nullptr, Canvas);
    EXPECT_TRUE(Canvas.Calls.isEmpty());
}

TEST_F(AnalysisPagesTest, StepAnalysesAreRowsOfTheTableWithoutTKOrS)
{
    TPumptest *pt = Pumptest();
    pt->SetThickness(10);
    pt->Analysis(0)->SetTimeDrawdown(true);
    auto *capacity = static_cast<TAnalysis *>(pt->AnalysisList()->Add(std::make_unique<TSpecCap>(pt)));
    capacity->SetName(QStringLiteral("PW - Specific capacity"));
    auto *losses = static_cast<TAnalysis *>(pt->AnalysisList()->Add(std::make_unique<TWellLosses>(pt)));
    losses->SetName(QStringLiteral("PW - Well losses"));
    pt->AnalysisList()->Add(std::make_unique<TWellEfficiency>(pt));
    AnalysesColumns = 63;

    const TAnalysisSummary s = BuildAnalysisSummary(*pt);
    ASSERT_EQ(s.Rows, 3);
    EXPECT_EQ(s.Columns[4].mid(1), (QStringList{"Specific capacity", "Well losses", "Well efficiency"}));
    EXPECT_EQ(s.Columns[5].mid(1), QStringList(3, pt->PumpwellNames()));
    EXPECT_FALSE(pt->PumpwellNames().isEmpty());
    for (Eigen::Index c = 0; c < s.Numbers.cols(); ++c)
        EXPECT_TRUE(std::isnan(s.Numbers(0, c))) << c;

    // The page lists them under its heading (a name its cell cannot hold
    // on one line is broken between its words, line after line).
    Pages.DrawAnalysisSummaryPage(pt, Canvas);
    const QString page = Canvas.Texts().join(QLatin1Char(' '));
    for (const char *method : {"Specific capacity", "Well losses", "Well efficiency", "PW - Well losses"})
        EXPECT_TRUE(page.contains(QLatin1String(method))) << method;
}

// The summary with every column on A5 portrait, at the default and the
// largest font: where its columns, each as wide as its longest word or
// number, do not fit the width, the table is set smaller down to 6 pt and
// then split into blocks of whole columns, one below the other; no text of
// the table is set below 6 pt (21 units; a raised exponent below two
// thirds of it) or cut, each value is printed once, each row is on a page,
// and nothing runs below the bottom margin.
TEST_F(AnalysisPagesTest, SummaryTooWideForSmallPaperIsSetSmallerThenSplitIntoBlocks)
{
    TPrinterMetrics a5 = TPrinterMetrics::A4Fallback();
    a5.HorzSize = 148;
    a5.VertSize = 210;
    a5.HorzRes = a5.PaperHorzRes = 1748;
    a5.VertRes = a5.PaperVertRes = 2480;
    Info.SetMetrics(a5);
    Canvas.PrintedFontMetrics = true;
    TPumptest *pt = Pumptest();
    TAnalysis *A = pt->Analysis(0);
    A->SetTimeDrawdown(false);
    A->SetName(QStringLiteral("Cooper, Bredehoeft and Papadopulos"));
    A->SetMadeBy(QStringLiteral("Ravelin example generator"));
    while (A->Count() > 0)
        A->RemoveData(A->Datalist(0)->Datalist());
    for (int i = 0; i < 6; ++i)
        AddDataSet(A, QStringLiteral("Beobachtungsbrunnen %1").arg(i + 1), (i + 1) * 1.1e-3, 1e-4);
    pt->SetThickness(10);
    AnalysesColumns = 63;
    AnalysesAverage = true;
    const QRegularExpression exponent(QStringLiteral("^[-\\x{2212}]?\\d{1,2}$"));
    for (const int size : {9, MaxReportFontSize}) {
        SCOPED_TRACE(size);
        ReportFontSize = size;
        QStringList rows, values;
        int pages = 1;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            Canvas.Clear();
            Preview.CurrentPage = page;
            Pages.DrawAnalysisSummaryPage(pt, Canvas);
            pages = Preview.PagesCount;
            ASSERT_LE(pages, 10);
            const int bottom = Preview.PaperHeight() - Preview.Margin().Bottom;
            for (const TCanvasCall &call : Canvas.CallsOf(TCanvasOp::Text)) {
                if (call.DeviceBox.Top < Pages.Layout().TableTop || call.Text.trimmed().isEmpty())
                    continue; // the page's headers
                EXPECT_GE(std::abs(call.Font.Height), exponent.match(call.Text).hasMatch() ? 14 : 21)
                    << call.Text.toStdString();
                EXPECT_FALSE(call.Text.contains(QChar(0x2026))) << call.Text.toStdString();
                EXPECT_LE(call.DeviceBox.Bottom, bottom + 1) << call.Text.toStdString();
                if (call.Text.endsWith(QStringLiteral(" \u00D7 10")))
                    values << call.Text;
            }
            for (int r = 1; r <= 6; ++r)
                if (Canvas.Texts().contains(QString::number(r)) && !rows.contains(QString::number(r)))
                    rows << QString::number(r);
        }
        EXPECT_EQ(rows, (QStringList{"1", "2", "3", "4", "5", "6"}));
        // T, K and S of each row, and their averages.
        EXPECT_EQ(values.size(), 3 * 6 + 3);
    }
}
