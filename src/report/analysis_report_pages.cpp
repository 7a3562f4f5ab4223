#include "report/analysis_report_pages.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <numeric>
#include <cmath>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "datapages/test_page_logic.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/user_fields.h"
#include "model/water_level.h"
#include "model/well.h"
#include "pageelements/page_header.h"
#include "pageelements/report_tables.h"
#include "pageelements/test_headers.h"
#include "pageelements/text_helpers.h"
#include "report/report_page_texts.h"
#include "report/report_preview.h"
#include "solutions/method_param.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// True when the method in force is of class M: a straight line chosen
// after a method keeps that method without using it.
template <class M> bool MethodIs(const TAnalysis &a)
{
    return dynamic_cast<const M *>(a.MethodInForce()) != nullptr;
}

bool FieldVisible(int index)
{
    return index < static_cast<int>(UserFields.size()) && UserFields[static_cast<size_t>(index)]->Visible();
}

// "Aquifer thickness" text: fixed point with 2 decimals, empty unless > 0.
QString ThicknessText(double thickness)
{
    return thickness > 0 ? FloatToStrF(thickness, ffFixed, 10, 2) : QString();
}

QString WellName(const TDatalist *series)
{
    return series && series->Well() ? series->Well()->Name() : QString();
}

// The texts of the analysis header and the summary header common to both.
void SetTestTexts(TAnalysisHeader &header, const TTest &test, const TProject &project, const QString &testUser)
{
    header.LengthStr = test.StrLength();
    header.LengthMapStr = test.StrLengthMap();
    header.Thickness = ThicknessText(test.Thickness());
    header.Location = project.Location();
    header.PerformedBy = test.PerformedBy();
    header.Date = ReportShortDate(test.Date());
    header.UserStrTest = testUser;
    header.UserStrDischarge.clear();
    header.Discharge.clear();
    if (test.IsPumptest()) {
        header.Testname = QCoreApplication::translate("TAnalysisReportPages", "Pumping Test:") + QLatin1Char(' ') + test.Name();
        header.PumpwellName =
            QCoreApplication::translate("TAnalysisReportPages", "Pumping Well:") + QLatin1Char(' ') + static_cast<const TPumptest &>(test).PumpwellNames();
    } else {
        header.Testname = QCoreApplication::translate("TAnalysisReportPages", "Slug Test:") + QLatin1Char(' ') + test.Name();
        header.PumpwellName = QCoreApplication::translate("TAnalysisReportPages", "Test Well:") + QLatin1Char(' ') + WellName(test.Waterlevel());
    }
}

// The method column of a step-test analysis.
QString StepAnalysisName(const TAnalysis &a)
{
    if (dynamic_cast<const TWellEfficiency *>(&a))
        return QCoreApplication::translate("TAnalysisReportPages", "Well efficiency");
    if (dynamic_cast<const TWellLosses *>(&a))
        return QCoreApplication::translate("TAnalysisReportPages", "Well losses");
    return QCoreApplication::translate("TAnalysisReportPages", "Specific capacity");
}

bool IsConductivityMethod(const TAnalysis &a)
{
    return MethodIs<THvorslev>(a) || MethodIs<TBouwerRice>(a) || MethodIs<THighK>(a);
}

double ParamValue(const TAnalysisDatalist &set, int index)
{
    const TMethodParam *param = index < set.ParamCount() ? set.Param(index) : nullptr;
    return param ? param->Value() : NaN;
}

// The least height of a printed analysis chart whose plot a reader can
// take values from: each vertical axis's part of the plot 20 mm high and as
// long as its caption set at 6 pt, the smallest the axis sets it before it
// shortens it, and the chart's own margins above and below the plot.
constexpr int LeastPlot = 200, SixPoints = -21; // 0.1 mm

int LeastChartHeight(TVXChart &chart, const TCanvas &canvas)
{
    TRecordingCanvas scratch;
    scratch.PrintedFontMetrics = true;
    scratch.SetMapping(canvas.Mapping());
    const auto length = [&scratch](const TVXVertAxis &axis) {
        if (!axis.Visible() || !axis.ShowCaption() || axis.Caption().isEmpty())
            return LeastPlot;
        scratch.Font = ToCanvasFont(axis.CaptionFont());
        if (scratch.Font.Height < SixPoints || scratch.Font.Height > 0)
            scratch.Font.Height = SixPoints;
        return std::max(LeastPlot, scratch.TextWidth(axis.Caption()) + 10);
    };
    const double ratio = std::clamp(chart.GetSplitRatio(), 0.05, 1.0);
    double plot = length(chart.LeftAxis()) / ratio;
    if (chart.QDiagram() && ratio < 1)
        plot = std::max(plot, length(chart.QAxis()) / (1 - ratio));
    // A legend above or below the plot takes its rows from the chart's
    // height too.
    chart.LayOutRooms(scratch);
    return chart.DrawnMarginTop() + chart.DrawnMarginBottom() + static_cast<int>(std::ceil(plot));
}

} // namespace

// The analysis header's height as the page sets it, before its rows grow
// to their texts: higher with a user field of the test, the discharge or
// the analysis.
static int AnalysisHeaderSetHeight() { return FieldVisible(0) || FieldVisible(1) || FieldVisible(3) ? 250 : 200; }

// The chart 50 below the analysis header.
static constexpr int ChartGap = 50;

QSize AnalysisChartRoom(const TReportPreview &preview)
{
    const TRect margin = preview.Margin();
    const int width = preview.PaperWidth() - margin.Left - margin.Right;
    int height = preview.PaperHeight() - margin.Top - margin.Bottom - AnalysisHeaderSetHeight() - ChartGap;
    if (DrawTitleblock)
        height -= preview.Elements.fPageHeader->BaseHeight();
    return {std::max(width, 0), std::max(height, 0)};
}

TAnalysisSummary BuildAnalysisSummary(const TTest &test)
{
    TAnalysisSummary summary;
    // The rows: every data set of every analysis but the plain
    // time-drawdown displays; the 651 straight line gives one row for all
    // its sets (none without sets).
    struct TRow {
        TAnalysis *Analysis;
        TAnalysisDatalist *Set;
    };
    std::vector<TRow> rows;
    bool conductivityRows = false;
    const TMRVObjectlist *analyses = test.AnalysisList();
    for (int i = 0; analyses && i < analyses->Count(); ++i) {
        auto *a = analyses->ItemAs<TAnalysis>(i);
        if (!a || a->TimeDrawdown())
            continue;
        // A step-test analysis works on the test's discharge steps, not on
        // data sets: it is one row, without T, K or S.
        if (dynamic_cast<TSpecCap *>(a)) {
            rows.push_back({a, nullptr});
            continue;
        }
        const int sets = a->LegayMethodID() == LegacyMethod::CooperJacob2 ? std::min(a->Count(), 1) : a->Count();
        for (int s = 0; s < sets; ++s)
            if (TAnalysisDatalist *set = a->Datalist(s)) {
                rows.push_back({a, set});
                conductivityRows = conductivityRows || IsConductivityMethod(*a);
            }
    }
    summary.Rows = static_cast<int>(rows.size());

    // The number columns: T, K when the test has a thickness or a row
    // carries a conductivity, S.
    const bool hasThickness = test.Thickness() > 0;
    const bool kColumn = hasThickness || conductivityRows;
    const int numbers = kColumn ? 3 : 2;
    summary.KColumn = kColumn ? 1 : -1;
    summary.Numbers = TMtx::Constant(summary.Rows, numbers, NaN);

    const int bits = AnalysesColumns;
    const QString headings[] = {QString(), QCoreApplication::translate("TAnalysisReportPages", "Analysis Name"), QCoreApplication::translate("TAnalysisReportPages", "Analysis Performed by"), QCoreApplication::translate("TAnalysisReportPages", "Analysis Date"),
                                QCoreApplication::translate("TAnalysisReportPages", "Method name"), QCoreApplication::translate("TAnalysisReportPages", "Well")};
    std::vector<int> textColumns;
    for (int bit = 0; bit < 6; ++bit)
        if (bits & (1 << bit)) {
            if (bit == 3)
                summary.DateCol = static_cast<int>(summary.Columns.size());
            summary.Columns.push_back({headings[bit]});
            textColumns.push_back(bit);
        }
    summary.FirstColNumbers = (bits & 1) != 0;
    const QString tUnit = QLatin1Char('[') + ConvTypeToDescription(test.Unit_Tra()) + QLatin1Char(']');
    summary.Columns.push_back({QStringLiteral("T ") + tUnit});
    if (kColumn)
        summary.Columns.push_back({QStringLiteral("K ") + ToggleSquaredUnit(tUnit)});
    summary.Columns.push_back({QStringLiteral("S")});

    const auto *pumptest = test.IsPumptest() ? static_cast<const TPumptest *>(&test) : nullptr;
    for (int r = 0; r < summary.Rows; ++r) {
        TAnalysis &a = *rows[static_cast<size_t>(r)].Analysis;
        const TAnalysisDatalist *rowSet = rows[static_cast<size_t>(r)].Set;
        for (size_t c = 0; c < textColumns.size(); ++c) {
            QString text;
            switch (textColumns[c]) {
            case 0: text = QString::number(r + 1); break;
            case 1: text = a.Name(); break;
            case 2: text = a.MadeBy(); break;
            case 3: text = ReportShortDate(a.Date()); break;
            case 4: text = rowSet ? a.GetAnalysisMethodName() : StepAnalysisName(a); break;
            case 5:
                if (!rowSet)
                    text = pumptest ? pumptest->PumpwellNames() : QString();
                else if (a.LegayMethodID() == LegacyMethod::CooperJacob2)
                    text = QCoreApplication::translate("TAnalysisReportPages", "multiple");
                else
                    text = WellName(rowSet->Datalist());
                break;
            }
            summary.Columns[c].push_back(text);
        }
        if (!rowSet)
            continue;
        const TAnalysisDatalist &set = *rowSet;
        auto row = summary.Numbers.row(r);
        if (IsConductivityMethod(a)) {
            // A conductivity belongs under K, never under S.
            row(1) = MethodIs<THighK>(a) ? a.GetHighKValue() : ParamValue(set, 0);
            continue;
        }
        const double t = ParamValue(set, 0);
        row(0) = t;
        const bool hideS =
            a.LegayMethodID() == LegacyMethod::TheisRecovery ||
            (pumptest && HideStorativity && !MethodIs<TPapadopulos>(a) && !MethodIs<TAgarwalSkin>(a) &&
             set.Datalist() && pumptest->IsPumpwell(set.Datalist()->Well()));
        row(numbers - 1) = hideS ? NaN : ParamValue(set, 1);
        if (kColumn)
            row(1) = ConductivityFromTransmissivity(t, test.Unit_Tra(), test.Thickness(), test.Unit_L());
    }
    return summary;
}

int SummaryPagesCount(int listRows, int rowsPerPage)
{
    rowsPerPage = std::max(rowsPerPage, 1);
    if (listRows <= rowsPerPage)
        return 1;
    return listRows / rowsPerPage + (listRows % rowsPerPage > 0 ? 1 : 0);
}

std::vector<int> SummaryPageStarts(const std::vector<int> &heights, int listRows, int room)
{
    std::vector<int> starts{0};
    int used = 0;
    for (int r = 0; r < listRows; ++r) {
        const int h = r < static_cast<int>(heights.size()) ? heights[static_cast<size_t>(r)] : 0;
        if (used > 0 && used + h > room) {
            starts.push_back(r);
            used = 0;
        }
        used += h;
    }
    return starts;
}

TAnalysisReportPages::TAnalysisReportPages(TReportPreview &preview, TVXChart &chart)
    : FPreview(preview), FChart(chart)
{
}

QString TAnalysisReportPages::AnalysisPageTitle(const TAnalysis &analysis)
{
    const TTest *test = analysis.Test();
    if (test && !test->CustomAnalysisReportTitle().isEmpty())
        return test->CustomAnalysisReportTitle();
    if (test && test->IsPumptest())
        return analysis.IsPrediction() ? QCoreApplication::translate("TAnalysisReportPages", "Pumping Test Prediction Report") : QCoreApplication::translate("TAnalysisReportPages", "Pumping Test Analysis Report");
    return QCoreApplication::translate("TAnalysisReportPages", "Slug Test Analysis Report");
}

QString TAnalysisReportPages::UserText(const QString &text) const
{
    return UserFieldText(text, ProjectFile ? ProjectFile() : QString());
}

void TAnalysisReportPages::SetPageHeader(const QString &title, const QString &enclosure)
{
    FPreview.SetPageHeader(Project ? Project() : nullptr, title, enclosure);
}

void TAnalysisReportPages::DrawAnalysisPage(TAnalysis *analysis, TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    TTest *test = analysis ? analysis->Test() : nullptr;
    if (!project || !test)
        return;
    const TRect margin = FPreview.Margin();
    const int L = margin.Left;
    const int PW = FPreview.PaperWidth() - margin.Left - margin.Right;
    SetPageHeader(AnalysisPageTitle(*analysis), analysis->Enclosure());

    if (SyncAnalysisControls)
        SyncAnalysisControls(analysis);
    if (FChart.ChartWidthAuto())
        FChart.SetChartWidth(PW);
    // The legend of the analysis printed, whichever the window shows.
    const TVXChart::TLegendSource shownLegend = FChart.LegendSource();
    const auto restoreLegend = qScopeGuard([this, &shownLegend] { FChart.SetLegendSource(shownLegend); });
    FChart.SetLegendSource([this, project, analysis] { return AnalysisLegend(FChart, project, analysis); });

    // A size set by hand that the paper in use cannot hold (set on larger
    // paper) is drawn at the paper's limit; the chart keeps the size set.
    const int chartWidthSet = FChart.ChartWidth(), chartHeightSet = FChart.ChartHeight();
    const bool fixedWidth = !FChart.ChartWidthAuto(), fixedHeight = !FChart.ChartHeightAuto();
    const auto restoreSize = qScopeGuard([this, chartWidthSet, chartHeightSet, fixedWidth, fixedHeight] {
        if (fixedWidth)
            FChart.SetChartWidth(chartWidthSet);
        if (fixedHeight)
            FChart.SetChartHeight(chartHeightSet);
    });
    if (fixedWidth && chartWidthSet > PW)
        FChart.SetChartWidth(PW);

    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    TAnalysisHeader &header = *FPreview.Elements.fAnalysisHeader;
    header.IsPrediction = analysis->IsPrediction();
    header.GrowRows = true;
    int top = margin.Top;
    if (DrawTitleblock) {
        pageHeader.Draw(canvas);
        top += pageHeader.Height();
    }
    header.SetTop(top);
    // The water-level field is not shown on analysis pages.
    header.SetHeight(AnalysisHeaderSetHeight());
    header.SetLeft(L);
    header.SetWidth(PW);
    SetTestTexts(header, *test, *project, UserText(test->StrUser()));
    header.UserStrAnalysis = UserText(analysis->StrUser());
    header.AnalysisName = analysis->Name();
    header.AnalysisCreatedBy = analysis->MadeBy();
    header.AnalysisDate = ReportShortDate(analysis->Date());
    if (const auto *pumptest = dynamic_cast<const TPumptest *>(test); pumptest && !dynamic_cast<TSpecCap *>(analysis))
        header.Discharge = ReportDischargeLine(*pumptest, header.UserStrDischarge, ProjectFile ? ProjectFile() : QString());
    FPreview.DrawPageFrame(canvas);
    // Measured first: the header is drawn on the pages it heads, grown
    // from the same set height.
    const int setHeight = header.Height();
    {
        TRecordingCanvas scratch;
        scratch.PrintedFontMetrics = true;
        scratch.SetMapping(canvas.Mapping());
        header.Draw(scratch);
    }

    // The chart 50 below the header, its own (0, 0) at (L, Y0).
    FLayout = {};
    FLayout.HeaderTop = top;
    FLayout.HeaderHeight = header.Height();
    const int Y0 = top + header.Height() + ChartGap;
    const int bottom = FPreview.PaperHeight() - margin.Bottom;
    // A chart of a height set by hand starts under the header.
    if (fixedHeight && Y0 + chartHeightSet > bottom)
        FChart.SetChartHeight(std::max(bottom - Y0, 0));
    // The results table and the comment, measured first with the fonts
    // they print with.
    int below = 0;
    {
        TRecordingCanvas scratch;
        scratch.PrintedFontMetrics = true;
        scratch.SetMapping(canvas.Mapping());
        below = analysis->TimeDrawdown() ? 0 : analysis->DrawTable(scratch, 0, L, PW);
        below += analysis->DrawComment(scratch, below, L, PW);
    }
    // 100 mm high, or less where the paper leaves less room above the
    // results table and the comment (landscape paper); never below 40 mm
    // nor below the height that keeps its plot readable.
    // Where even then they do not fit below the chart (small landscape
    // paper), they go on a second page under the same headers, and the
    // chart takes the first page's room. On a page shorter still (small
    // paper at a large font) what the headers leave no room for moves on to
    // a page of its own under the page header alone: the chart, and the
    // results with the comment unless they fit under the headers on the
    // first page.
    const int least = std::max(400, LeastChartHeight(FChart, canvas)), most = std::max(1000, least);
    const int chartHeight = FChart.ChartHeightAuto() ? std::clamp(bottom - Y0 - below, least, most) : FChart.ChartHeight();
    const bool secondPage = below > 0 && Y0 + chartHeight + below > bottom;
    // The top of a page under the page header alone.
    const int YN = top + 50;
    const bool chartMoves = FChart.ChartHeightAuto() && Y0 + least > bottom;
    // Where the chart moves, results that fit under the headers keep the
    // first page, and the chart takes the second.
    const bool resultsFirst = chartMoves && Y0 + below <= bottom;
    const int chartTop = chartMoves ? YN : Y0;
    const int shownChart =
        FChart.ChartHeightAuto() ? std::clamp(bottom - chartTop - (secondPage || resultsFirst ? 0 : below), least, most)
                                 : FChart.ChartHeight();
    // The page of the results (0: right under the chart) and their top.
    const bool resultsMove =
        !resultsFirst && (secondPage || (chartMoves && below > 0 && chartTop + shownChart + below > bottom));
    const int chartPage = chartMoves ? 2 : 1;
    const int resultsPage = resultsFirst ? 1 : resultsMove ? chartPage + 1 : 0;
    const int resultsTop = resultsFirst || (resultsMove && !chartMoves && Y0 + below <= bottom) ? Y0 : YN;
    FPreview.PagesCount = std::max(chartPage, resultsPage);
    FPreview.CurrentPage = std::clamp(FPreview.CurrentPage, 1, FPreview.PagesCount);
    // The analysis header heads the first page and the page of the
    // results that start below it; the page header alone heads the rest.
    if (FPreview.CurrentPage == 1 || (FPreview.CurrentPage == resultsPage && resultsTop == Y0)) {
        header.SetHeight(setHeight);
        header.Draw(canvas);
    }
    if (FPreview.CurrentPage == resultsPage) {
        FLayout.ChartTop = resultsTop;
        FLayout.TableTop = resultsTop;
        int Y1 = resultsTop;
        if (!analysis->TimeDrawdown())
            Y1 += analysis->DrawTable(canvas, Y1, L, PW);
        FLayout.CommentTop = Y1;
        analysis->DrawComment(canvas, Y1, L, PW);
        return;
    }
    if (FPreview.CurrentPage != chartPage) {
        FLayout.ChartTop = Y0;
        FLayout.TableTop = Y0;
        FLayout.CommentTop = Y0;
        return;
    }
    FLayout.ChartTop = chartTop;
    if (FChart.ChartHeightAuto())
        FChart.SetChartHeight(shownChart);
    {
        const QPoint origin = canvas.Mapping().WindowOrg;
        const auto restoreOrigin = qScopeGuard([&canvas, origin] { canvas.SetWindowOrg(origin.x(), origin.y()); });
        canvas.SetWindowOrg(origin.x() - L, origin.y() - chartTop);
        FChart.SetDrawTimeMarkings(false);
        FChart.FitLine().SetVisible(false);
        FChart.Draw(canvas);
        DrawAnalysisChart(FChart, project, analysis, canvas, true);
    }
    int Y1 = chartTop + FChart.ChartHeight();
    FLayout.TableTop = Y1;
    if (resultsPage != 0) {
        FLayout.CommentTop = Y1;
        return;
    }
    if (!analysis->TimeDrawdown())
        Y1 += analysis->DrawTable(canvas, Y1, L, PW);
    FLayout.CommentTop = Y1;
    analysis->DrawComment(canvas, Y1, L, PW);
}

void TAnalysisReportPages::DrawAnalysisSummaryPage(TTest *test, TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    if (!project || !test)
        return;
    const TRect margin = FPreview.Margin();
    const int PW = FPreview.PaperWidth() - margin.Left - margin.Right;
    SetPageHeader(test->IsPumptest() ? QCoreApplication::translate("TAnalysisReportPages", "Pumping Test Analysis Report") : QCoreApplication::translate("TAnalysisReportPages", "Slug Test - Analyses Report"),
                  QString());
    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    TAnalysisSumHeader &header = *FPreview.Elements.fAnalysisSumHeader;
    int top = margin.Top;
    if (DrawTitleblock) {
        pageHeader.Draw(canvas);
        top += pageHeader.Height();
    }
    header.SetTop(top);
    header.SetHeight(180);
    header.SetLeft(margin.Left);
    header.SetWidth(PW);
    SetTestTexts(header, *test, *project, UserText(test->StrUser()));
    if (const auto *pumptest = dynamic_cast<const TPumptest *>(test)) {
        QString ignored;
        header.UserStrDischarge = UserText(pumptest->GetDischargeUserTest());
        header.Discharge = ReportDischargeLine(*pumptest, ignored, QString());
    }
    FPreview.DrawPageFrame(canvas);
    header.Draw(canvas);

    TAnalysisSumTable &table = *FPreview.Elements.fAnalysisSumTable;
    FLayout = {};
    FLayout.HeaderTop = top;
    FLayout.HeaderHeight = header.Height();
    FLayout.TableTop = header.Top() + header.Height();
    table.SetTop(FLayout.TableTop);
    table.SetLeft(header.Left());
    table.SetWidth(PW);
    table.SetHeight(FPreview.PaperHeight() - margin.Bottom - FLayout.TableTop);
    FLayout.TableHeight = table.Height();

    FSummary = BuildAnalysisSummary(*test);
    if (FSummary.Rows == 0) {
        // Nothing to list: a single page, whatever was shown before.
        FPreview.PagesCount = 1;
        return;
    }
    table.SetFirstColNumbers(FSummary.FirstColNumbers);
    table.SetDateCol(FSummary.DateCol);
    table.ColStrings.clear();
    for (const QStringList &column : FSummary.Columns)
        table.ColStrings.push_back(&column);
    table.SetDataMtx(&FSummary.Numbers);

    // Where the columns do not fit the page's width, each at least as wide
    // as its longest word or number, the table is set smaller, down to
    // 6 pt; where even that does not fit, it is split into blocks of
    // columns, one above the other, with the same rows: each block as many
    // of the columns, in their order, as fit, every block after the first
    // led by the row number and the analysis name.
    const int N = static_cast<int>(FSummary.Columns.size());
    const int numbers = std::min(static_cast<int>(FSummary.Numbers.cols()), N);
    const int texts = N - numbers;
    const int nameColumn = (AnalysesColumns & 2) != 0 ? (FSummary.FirstColNumbers ? 1 : 0) : -1;
    std::vector<int> keys;
    if (FSummary.FirstColNumbers)
        keys.push_back(0);
    if (nameColumn >= 0 && nameColumn < texts)
        keys.push_back(nameColumn);
    // The numbers of a block's numeric columns, with the rows of the table.
    std::vector<TMtx> blockNumbers;
    const auto show = [&](const std::vector<int> &columns, TMtx *numbersOut) {
        table.ColStrings.clear();
        std::vector<int> numeric;
        table.SetDateCol(-1);
        for (const int c : columns) {
            if (c == FSummary.DateCol)
                table.SetDateCol(static_cast<int>(table.ColStrings.size()));
            table.ColStrings.push_back(&FSummary.Columns[static_cast<size_t>(c)]);
            if (c >= texts)
                numeric.push_back(c - texts);
        }
        table.SetFirstColNumbers(FSummary.FirstColNumbers && !columns.empty() && columns.front() == 0);
        if (numeric.empty() || !numbersOut) {
            table.SetDataMtx(nullptr);
            return;
        }
        *numbersOut = TMtx(FSummary.Numbers.rows(), static_cast<Eigen::Index>(numeric.size()));
        for (size_t k = 0; k < numeric.size(); ++k)
            numbersOut->col(static_cast<Eigen::Index>(k)) = FSummary.Numbers.col(numeric[k]);
        table.SetDataMtx(numbersOut);
    };
    const auto hasNumbers = [texts](const std::vector<int> &columns) {
        return std::any_of(columns.begin(), columns.end(), [texts](int c) { return c >= texts; });
    };
    // The gap between two blocks.
    constexpr int BlockGap = 30;

    const bool average = AnalysesAverage && FSummary.Rows > 1;
    const int listRows = FSummary.Rows + (average ? 1 : 0) + 1;
    // Every row as high as its texts, at most a page below the headings;
    // the pages break between whole rows, at least one row a page, also on
    // a paper too short for one. Measured once for all the pages.
    const int rowHeight = table.GetRowHeight(canvas);
    const int probe = canvas.TextWidth(QStringLiteral("Xy - Kopie 0.00"));
    const auto matches = [&](const TSummaryPaging &p) {
        return p.Width == table.Width() && p.Height == table.Height() && p.RowHeight == rowHeight &&
               p.Probe == probe && p.Average == average && p.Columns == FSummary.Columns;
    };
    TSummaryPaging *paging = matches(FPaging[0]) ? &FPaging[0] : matches(FPaging[1]) ? &FPaging[1] : nullptr;
    if (!paging) {
        paging = &FPaging[FPagingNext];
        FPagingNext = 1 - FPagingNext;
        TMtx scratchNumbers;
        const auto fits = [&](const std::vector<int> &columns) {
            show(columns, &scratchNumbers);
            return table.ColumnsFit(canvas);
        };
        std::vector<int> all(static_cast<size_t>(N));
        std::iota(all.begin(), all.end(), 0);
        paging->Blocks.clear();
        constexpr int SmallestSize = 6; // pt, of the table font (one point below the report font)
        paging->FontReduction = 0;
        table.SetFontReduction(0);
        while (!fits(all) && ReportFontSize - 1 - paging->FontReduction > SmallestSize)
            table.SetFontReduction(++paging->FontReduction);
        if (fits(all)) {
            paging->Blocks.push_back(all);
        } else {
            std::vector<int> block;
            for (int c = 0; c < N; ++c) {
                const bool key = std::find(keys.begin(), keys.end(), c) != keys.end();
                if (key && paging->Blocks.empty()) {
                    block.push_back(c);
                    continue;
                }
                if (key)
                    continue;
                std::vector<int> wider = block;
                wider.push_back(c);
                const bool onlyKeys = std::all_of(block.begin(), block.end(), [&keys](int k) {
                    return std::find(keys.begin(), keys.end(), k) != keys.end();
                });
                if (onlyKeys || fits(wider)) {
                    block = wider;
                } else {
                    paging->Blocks.push_back(block);
                    block = keys;
                    block.push_back(c);
                }
            }
            paging->Blocks.push_back(block);
        }
        // Each block's rows measured on their own; a page holds a row in
        // every block and the gaps between them (a block without numbers
        // has no average row).
        const int blocks = static_cast<int>(paging->Blocks.size());
        const int room = table.Height() - (blocks - 1) * BlockGap;
        paging->BlockHeights.clear();
        std::vector<int> rows(static_cast<size_t>(listRows + 1), 0);
        const int entries = static_cast<int>(FSummary.Columns[0].size());
        for (const std::vector<int> &block : paging->Blocks) {
            show(block, &scratchNumbers);
            paging->BlockHeights.push_back(table.RowHeights(canvas, room / blocks - table.HeadingHeight(canvas)));
            const std::vector<int> &heights = paging->BlockHeights.back();
            for (size_t r = 0; r < rows.size() && r < heights.size(); ++r)
                if (static_cast<int>(r) < entries || hasNumbers(block))
                    rows[r] += heights[r];
        }
        paging->Starts = SummaryPageStarts(rows, listRows, room);
        paging->Columns = FSummary.Columns;
        paging->Width = table.Width();
        paging->Height = table.Height();
        paging->RowHeight = rowHeight;
        paging->Probe = probe;
        paging->Average = average;
    }
    const std::vector<int> &starts = paging->Starts;
    const int pages = static_cast<int>(starts.size());
    const int page = std::max(FPreview.CurrentPage, 1);
    const int rangeStart = page <= pages ? starts[static_cast<size_t>(page - 1)] : listRows;
    const int rangeEnd = page < pages ? starts[static_cast<size_t>(page)] - 1 : listRows - 1;
    FLayout.RowsPerPage = std::max(0, rangeEnd - rangeStart + 1);
    table.SetRangeStart(rangeStart);
    table.SetRangeEnd(rangeEnd);
    table.SetFontReduction(paging->FontReduction);
    FPreview.PagesCount = pages;
    blockNumbers.resize(paging->Blocks.size());
    int y = FLayout.TableTop;
    for (size_t b = 0; b < paging->Blocks.size(); ++b) {
        show(paging->Blocks[b], &blockNumbers[b]);
        table.SetTop(y);
        table.SetHeight(FLayout.TableTop + FLayout.TableHeight - y);
        table.SetRowHeights(paging->BlockHeights[b]);
        table.Draw(canvas);
        y += table.Height() + BlockGap;
        // A block with numbers draws the average row below its frame.
        const int entries = static_cast<int>(FSummary.Columns[0].size());
        const std::vector<int> &heights = paging->BlockHeights[b];
        if (average && hasNumbers(paging->Blocks[b]) && rangeStart <= entries && entries <= rangeEnd &&
            entries < static_cast<int>(heights.size()))
            y += heights[static_cast<size_t>(entries)];
    }
    table.SetRowHeights({});
    // The table as a whole again, for what reads it after the page.
    table.SetTop(FLayout.TableTop);
    table.SetFirstColNumbers(FSummary.FirstColNumbers);
    table.SetDateCol(FSummary.DateCol);
    table.ColStrings.clear();
    for (const QStringList &column : FSummary.Columns)
        table.ColStrings.push_back(&column);
    if (paging->Blocks.size() == 1 && !blockNumbers.empty() && blockNumbers[0].rows() > FSummary.Numbers.rows())
        FSummary.Numbers = blockNumbers[0];
    table.SetDataMtx(&FSummary.Numbers);
    table.SetFontReduction(0);
}
