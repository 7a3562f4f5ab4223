/*
 * Paints the printed data pages of a test: either one of its data series or the reference data of
 * a correction, as a table under a page header and a data header, with an optional graph for
 * corrections. One call paints one page, the one the preview's CurrentPage names, and sets the
 * preview's PagesCount. Both page painters fill the shared data header, copy the values into
 * FValues, then have the layout step measure the headers and split the rows, and last draw the
 * table. That order matters, because the measuring reads the header texts and FValues, and the
 * drawing reads the positions left in FLayout.
 */
#include "report/data_report_pages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/test_obj.h"
#include "canvas/canvas.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "pageelements/page_header.h"
#include "pageelements/report_tables.h"
#include "pageelements/test_headers.h"
#include "report/report_page_texts.h"
#include "report/report_preview.h"

namespace {

// Gives an empty name for a null series and for a series without a well, so callers need no check
// of their own.
QString WellName(const TDatalist *series)
{
    return series && series->Well() ? series->Well()->Name() : QString();
}

QString Bracketed(const QString &unit)
{
    return QLatin1Char('[') + unit + QLatin1Char(']');
}

// The line break puts the unit under the caption: "Time" and "s" become "Time" above "[s]".
QString Cell(const QString &caption, const QString &unit)
{
    return caption + QStringLiteral("\r\n") + Bracketed(unit);
}

// The altitude that the test's reference system measures levels from, in
// the test's length unit: the well's altitude above sea level or above the
// benchmark. NaN for depths below the casing top or without a well.
double ReferenceAltitude(const TTest &test, const TWell *well)
{
    if (!well)
        return std::nan("");
    switch (test.CoordinateSystem()) {
    // Altitudes are converted from metres, while the levels they are combined with are in the
    // test's length unit.
    case csSealevel: return Convert(well->Altitude(), Units::m, test.Unit_L());
    case csBenchmark: return Convert(well->BenchmarkAlt(), Units::m, test.Unit_L());
    default: return std::nan("");
    }
}

// A number in a format; empty when it is missing.
QString Number(const char *format, double value)
{
    return std::isfinite(value) ? Format(format, {value}) : QString();
}

// A text with one number (and a unit text after it, when given); a missing
// number leaves its place empty.
QString NumberText(QString format, double value, const QString *unit = nullptr)
{
    // Only the first number placeholder is exchanged for %s, so that an empty text can fill it.
    // "Trend coefficient: %10.3g [%s]" becomes "Trend coefficient: %s [%s]" and still prints its
    // unit; the unit's own %s is not matched by the pattern.
    const bool finite = std::isfinite(value);
    if (!finite) {
        static const QRegularExpression number(QStringLiteral("%[-0-9.]*[fgen]"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = number.match(format);
        if (match.hasMatch())
            format.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("%s"));
    }
    // The argument's type has to follow the placeholder: a number for the original format, a text
    // once %s has taken its place.
    const TFormatArg first = finite ? TFormatArg(value) : TFormatArg(QString());
    return unit ? Format(format, {first, *unit}) : Format(format, {first});
}

// True for the two systems in which ReferenceAltitude can give a number, and so for those in which
// levels can be shown as elevations.
bool ElevationSystem(const TTest &test)
{
    return test.CoordinateSystem() == csSealevel || test.CoordinateSystem() == csBenchmark;
}

// The well of the pumping test's only discharge series; none with no or
// several series.
const TWell *OnlyDischargeWell(const TPumptest &test, bool &single)
{
    // The flag follows the count of series alone, so it can be true while the returned well is
    // null. Callers must check the well separately.
    const TMRVObjectlist *list = test.DischargeList();
    single = list && list->Count() == 1;
    const auto *series = single ? list->ItemAs<TDatalist>(0) : nullptr;
    return series ? series->Well() : nullptr;
}

// The texts of the data header that data and correction pages share: the
// location, the test and its (pumping or test) well, the user field of the
// test, who made the test and when; the discharge and the rest empty.
void SetTestTexts(TDataHeader &header, const TTest &test, const TProject &project, const QString &testUser)
{
    header.LengthStr = test.StrLength();
    header.LengthMapStr = test.StrLengthMap();
    header.Location = project.Location();
    header.UserStrTest = testUser;
    // The header object belongs to the preview and is used for page after page. Fields that not
    // every page fills are emptied here; otherwise the discharge line of a pumping test could
    // reappear on a slug test's page.
    header.UserStrDischarge.clear();
    header.UserStrWaterlevel.clear();
    header.Discharge.clear();
    header.DistancePW.clear();
    header.StaticWaterlevel.clear();
    header.WellName.clear();
    header.ShowTTest = false;
    header.TTestText.clear();
    header.PerformedBy = test.PerformedBy();
    header.Date = ReportShortDate(test.Date());
    // This check guards the static_cast below, so it must hold for TPumptest objects only.
    if (test.IsPumptest()) {
        header.Testname = TDataReportPages::tr("Pumping Test:") + QLatin1Char(' ') + test.Name();
        header.PumpwellName = TDataReportPages::tr("Pumping Well:") + QLatin1Char(' ') +
                              static_cast<const TPumptest &>(test).PumpwellNames();
    } else {
        header.Testname = TDataReportPages::tr("Slug Test:") + QLatin1Char(' ') + test.Name();
        header.PumpwellName = TDataReportPages::tr("Test Well:") + QLatin1Char(' ') + WellName(test.Waterlevel());
    }
}

} // namespace

// r1 is the number of rows on the first page and rN that on each further page. Both are raised to
// at least 1, which also keeps the division below from dividing by zero. A table without rows
// still takes one page.
int DataPagesCount(int n, int r1, int rN)
{
    r1 = std::max(r1, 1);
    rN = std::max(rN, 1);
    if (n <= r1)
        return 1;
    const int rest = n - r1;
    // Rounds the remaining rows up to whole pages. With n = 100, r1 = 30 and rN = 40, 70 rows
    // remain: one full page and a part of 30 rows, so 3 pages in all.
    return 1 + rest / rN + (rest % rN > 0 ? 1 : 0);
}

// First and Last are zero-based and both included; an empty range has Last = First - 1. With n =
// 100, r1 = 30 and rN = 40, page 2 gets rows 30 to 69 and page 3 rows 70 to 99. Page 4, past the
// end, gets 100 to 99, which is empty.
TDataPageRows DataPageRows(int page, int n, int r1, int rN)
{
    r1 = std::max(r1, 1);
    rN = std::max(rN, 1);
    page = std::max(page, 1);
    TDataPageRows rows;
    if (page == 1) {
        rows.First = 0;
        rows.Last = std::min(r1, n) - 1;
        return rows;
    }
    // Calculated in long long, because a high page number times the rows per page can exceed an
    // int before the result is limited to n.
    const long long first = r1 + static_cast<long long>(page - 2) * rN;
    rows.First = static_cast<int>(std::min<long long>(first, n));
    rows.Last = static_cast<int>(std::min<long long>(first + rN, n)) - 1;
    return rows;
}

TDataReportPages::TDataReportPages(TReportPreview &preview) : FPreview(preview) {}

QString TDataReportPages::ProjectFileName() const
{
    // The callback may be unset; the file name is then empty.
    return ProjectFile ? ProjectFile() : QString();
}

QString TDataReportPages::UserText(const QString &text) const
{
    return UserFieldText(text, ProjectFileName());
}

// The cells are positional and stand in the order of the table's columns: time, the measured
// value, then for water levels the drawdown, the test's corrections and the series' own ones. The
// last cell depends on how many columns the series' matrix has at the time of the call, so
// DrawDataPage refreshes the matrix first.
QStringList TDataReportPages::DataTableHeader(const TDatalist &series, const TTest &test)
{
    const QString length = test.StrLength();
    QStringList header{Cell(TDataReportPages::tr("Time"), test.StrTime())};
    if (dynamic_cast<const TTimeDischarge *>(&series)) {
        header << Cell(TDataReportPages::tr("Discharge"), test.StrDischarge());
    } else if (const auto *levels = dynamic_cast<const TTimeWaterlevel *>(&series)) {
        const QString crlf = QStringLiteral("\r\n");
        switch (test.CoordinateSystem()) {
        case csSealevel:
            header << TDataReportPages::tr("Water Level") + QLatin1Char(' ') + TDataReportPages::tr("amsl") + crlf +
                          Bracketed(length);
            break;
        case csBenchmark:
            header << TDataReportPages::tr("Water Level") + QLatin1Char(' ') + TDataReportPages::tr("bench") + crlf +
                          Bracketed(length);
            break;
        default: header << Cell(TDataReportPages::tr("Water Level"), length); break;
        }
        header << Cell(test.IsSlugtest() ? TDataReportPages::tr("WL Change") : TDataReportPages::tr("Drawdown"),
                       length);
        const QString unitSuffix = QStringLiteral(" [") + length + QLatin1Char(']');
        const TMRVObjectlist *global = test.GlobalCorrections();
        for (int i = 0; global && i < global->Count(); ++i) {
            const auto *correction = global->ItemAs<TDataCorrection>(i);
            if (!correction)
                continue;
            QString cell = correction->Name() + unitSuffix;
            // The barometric efficiency comes from the test, the trend coefficient from the
            // correction itself. A value that is not finite leaves its place empty, as in "(BE=)".
            if (dynamic_cast<const TBarometricCorrection *>(correction))
                cell += crlf + QStringLiteral("(BE=") + Number("%f", test.GetBE()) + QLatin1Char(')');
            else if (dynamic_cast<const TTrendCorrection *>(correction))
                cell += crlf + QStringLiteral("(c=") + Number("%8.6g", correction->A()) + QStringLiteral(" [") +
                        length + QLatin1Char('/') + test.StrTime() + QStringLiteral("])");
            header << cell;
        }
        const TMRVObjectlist *own = levels->Corrections();
        for (int i = 0; own && i < own->Count(); ++i)
            if (const auto *correction = own->ItemAs<TDataCorrection>(i))
                header << correction->Name() + unitSuffix;
    }
    // Time, water level and drawdown make three columns; a series with more has its corrected
    // drawdown headed here, after the corrections.
    if (series.MTX().cols() > 3)
        header << Format(TDataReportPages::tr("Corrected Drawdown [%s]"), {length});
    return header;
}

// Splits FValues into pages and leaves the positions, the rows per page and the current page's row
// range in FLayout. The caller must have set FValues and the data header's texts and width before,
// since the header's height follows from them. graphHeight is room kept free above the table on
// page 1 only.
void TDataReportPages::LayoutTablePages(TCanvas &canvas, TDataHeader &dataHeader, int groups, int graphHeight,
                                        const QStringList &header)
{
    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    TDataTable &table = *FPreview.Elements.fDataTable;
    const TRect margin = FPreview.Margin();
    const int T = margin.Top, B = margin.Bottom, H = FPreview.PaperHeight();
    // A column-group setting below 1 would leave no room for a row.
    groups = std::max(groups, 1);
    table.SetDataColumns(groups);
    table.SetWidth(FPreview.ReportWidth());
    table.SetLeft(margin.Left);
    // The rows per page depend on the heading's height and on the headers
    // above the table, which grow for long texts.
    table.Header() = header;
    FLayout.HeaderHeight = dataHeader.FitHeight(canvas);
    const int n = static_cast<int>(FValues.rows());
    const int page = std::max(FPreview.CurrentPage, 1);
    const auto paginate = [&] {
        const int PHh = DrawTitleblock ? pageHeader.Height() : 0;
        const int DHh = FLayout.HeaderHeight;
        // The table gets what is left of the paper on page 1. On paper 2970 high with margins of
        // 100, a page header of 300, a data header of 200 and a graph of 800, that is 1470;
        // further pages regain the last two and have 2470.
        const int firstHeight = H - B - T - PHh - DHh - graphHeight;
        table.SetHeight(firstHeight);
        // The table is given a height just to ask how many rows fit into it. Each line holds one
        // row per column group, so 20 lines in 3 groups take 60 rows.
        FLayout.RowsFirst = table.GetRows(canvas) * groups;
        table.SetHeight(firstHeight + DHh + graphHeight);
        FLayout.RowsFurther = table.GetRows(canvas) * groups;
        FLayout.HeaderTop = T + PHh;
        FLayout.TableTop = T + PHh + (page == 1 ? DHh + graphHeight : 0);
        FPreview.PagesCount = DataPagesCount(n, FLayout.RowsFirst, FLayout.RowsFurther);
    };
    // The page count beside the title takes room from it: the header is
    // fitted to "Page m of m" for a count no page has fewer digits than,
    // first the rows' count, then the count that gives. Fitted to that
    // count, the header is no higher, so the pages are no more.
    const auto fitTo = [&](int count) {
        pageHeader.SetPageText(Format(TDataReportPages::tr("Page %d of %d"), {count, count}));
        FPreview.FitPageHeader();
        // The text is set only for measuring. The real page number is put in by DrawTablePages
        // right before the header is drawn.
        pageHeader.SetPageText(QString());
    };
    if (DrawTitleblock)
        fitTo(std::max(n, 1));
    paginate();
    if (DrawTitleblock) {
        // With 100 rows the header is first fitted to "Page 100 of 100"; if that gives 3 pages, it
        // is fitted again to "Page 3 of 3". The second pagination is needed because the page
        // header's height may have changed.
        fitTo(FPreview.PagesCount);
        paginate();
    }
    FLayout.Rows = DataPageRows(page, n, FLayout.RowsFirst, FLayout.RowsFurther);
    // Replaces the provisional top set by the callers, which was taken before the page header got
    // its final height.
    dataHeader.SetTop(FLayout.HeaderTop);
}

// Needs LayoutTablePages to have run for the same page. The data header is not drawn here: the
// callers draw it themselves, on page 1 only.
void TDataReportPages::DrawTablePages(TCanvas &canvas)
{
    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    TDataTable &table = *FPreview.Elements.fDataTable;
    const TRect margin = FPreview.Margin();
    table.SetTop(FLayout.TableTop);
    // The pagination leaves the table at the height of a further page, so it is set again to reach
    // from this page's table top down to the bottom margin.
    table.SetHeight(FPreview.PaperHeight() - margin.Bottom - FLayout.TableTop);
    table.SetRangeStart(FLayout.Rows.First);
    table.SetRangeEnd(FLayout.Rows.Last);
    // The table is handed a pointer, so the values are kept in a member and not in a local matrix.
    table.SetDataMtx(&FValues);

    if (DrawTitleblock) {
        pageHeader.SetPageText(
            Format(TDataReportPages::tr("Page %d of %d"), {FPreview.CurrentPage, FPreview.PagesCount}));
        pageHeader.Draw(canvas);
        // The page header is shared through the preview, so the page number is removed again once
        // it is drawn.
        pageHeader.SetPageText(QString());
    }
    FPreview.DrawPageFrame(canvas);
    table.Draw(canvas);
}

// Without a project, a series or a test nothing is drawn and PagesCount keeps its value. Otherwise
// the kind of series decides the title, the static level line and the way the matrix is refreshed.
void TDataReportPages::DrawDataPage(TDatalist *series, TTest *test, TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    if (!project || !series || !test)
        return;
    auto *levels = dynamic_cast<TTimeWaterlevel *>(series);
    auto *discharge = dynamic_cast<TTimeDischarge *>(series);
    auto *pumptest = dynamic_cast<TPumptest *>(test);

    // Title: a series of another kind keeps the title it has.
    QString title = FPreview.Elements.fPageHeader->Title();
    if (levels)
        title = test->WLReportTitle();
    else if (discharge && pumptest)
        title = pumptest->DischargeReportTile();
    FPreview.SetPageHeader(project, title);

    TDataHeader &header = *FPreview.Elements.fDataHeader;
    const TRect margin = FPreview.Margin();
    // Clears what an earlier page left, such as HeaderDrawn, which is set only when page 1 draws
    // its header.
    FLayout = {};
    header.SetTop(margin.Top + (DrawTitleblock ? FPreview.Elements.fPageHeader->Height() : 0));
    header.SetHeight(200);
    header.SetLeft(margin.Left);
    header.SetWidth(FPreview.ReportWidth());
    SetTestTexts(header, *test, *project, UserText(test->StrUser()));
    const QString length = test->StrLength();
    if (pumptest) {
        // The series of a pumping well is named as such, not as an
        // observation well.
        // A series of a pumping well (its discharge, or levels measured in
        // it) is named as such, not as an observation well; the pumping-well
        // line above names it already unless the test has several, and it
        // has no distance to itself.
        const bool pumping = series->Well() && pumptest->IsPumpwell(series->Well());
        if (!pumping)
            header.WellName = TDataReportPages::tr("Observation Well") + QStringLiteral(": ") + WellName(series);
        else if (pumptest->PumpwellNames() != WellName(series))
            header.WellName = TDataReportPages::tr("Pumping Well") + QStringLiteral(": ") + WellName(series);
        const QString label = Format(TDataReportPages::tr("Radial Distance to PW [%s]:"), {test->StrLengthMap()});
        bool single = false;
        const TWell *pumpwell = OnlyDischargeWell(*pumptest, single);
        // The dash stands for an unknown distance and is replaced below when one can be
        // calculated.
        if (!pumping)
            header.DistancePW = label + QStringLiteral(" -");
        // With several discharge series there is no one well to measure the distance from, so the
        // dash stays and the discharge line stays empty.
        if (single) {
            header.Discharge = ReportDischargeLine(*pumptest, header.UserStrDischarge, ProjectFileName());
            const double d =
                series->Well() && pumpwell ? project->GetWellDistance(series->Well(), pumpwell) : std::nan("");
            // Also false for NaN, so a series or discharge without a well keeps the dash, as does
            // a distance of zero. The distance is converted from metres to the map's length unit.
            if (d > 0 && !pumping)
                header.DistancePW =
                    label + QLatin1Char(' ') + FormatFloat("0.##", Convert(d, Units::m, test->Unit_LMap()));
        }
    } else if (test->IsSlugtest()) {
        // A slug test uses the header's well name and distance lines for its water level and water
        // level change at t=0.
        const auto &slug = static_cast<const TSlugtest &>(*test);
        header.WellName =
            Format(TDataReportPages::tr("Water level at t=0 [%s]: "), {length}) + ReportFixedText(slug.WLt0(), 8, 2);
        header.DistancePW = Format(TDataReportPages::tr("Water level change at t=0 [%s]: "), {length}) +
                            ReportFixedText(slug.InitalChange(), 8, 2);
    }
    header.UserStrWaterlevel = UserText(series->StrUser());
    if (levels) {
        // Static levels are depths below the reference, so the elevation is the difference: an
        // altitude of 250.00 and a static level of 12.30 give 237.70. For depths below the casing
        // top the reference is NaN, and the default case prints the static level itself.
        const double reference = ReferenceAltitude(*test, levels->Well());
        const QString level = ReportFixedText(reference - levels->StaticWaterlevel(), 8, 2);
        switch (test->CoordinateSystem()) {
        case csSealevel:
            header.StaticWaterlevel =
                Format(TDataReportPages::tr("Static Elev (amsl) [%s]"), {length}) + QLatin1Char(' ') + level;
            break;
        case csBenchmark:
            header.StaticWaterlevel =
                Format(TDataReportPages::tr("Static Elev (bench) [%s]"), {length}) + QLatin1Char(' ') + level;
            break;
        default:
            header.StaticWaterlevel = Format(TDataReportPages::tr("Static Water Level [%s]:"), {length}) +
                                      QLatin1Char(' ') + ReportFixedText(levels->StaticWaterlevel(), 8, 2);
            break;
        }
    }
    // The values: the computation matrix made afresh; with levels measured
    // from an altitude the level column shows elevations.
    if (levels)
        levels->RefreshMTX(test->GlobalCorrections(), pumptest ? pumptest->DischargeList() : nullptr, false);
    else
        series->RefreshMTX();
    // A copy, so that the change to elevations below leaves the series' own matrix as it is.
    FValues = series->MTX();
    if (levels && ElevationSystem(*test) && FValues.cols() > 1) {
        const double reference = ReferenceAltitude(*test, levels->Well());
        // Turns depths into elevations for the whole column. A series without a well has a NaN
        // reference, which makes every value of the column NaN.
        FValues.col(1) = reference - FValues.col(1).array();
    }
    LayoutTablePages(canvas, header, 1, 0, DataTableHeader(*series, *test));
    if (std::max(FPreview.CurrentPage, 1) == 1) {
        header.Draw(canvas);
        FLayout.HeaderDrawn = true;
    }
    DrawTablePages(canvas);
}

// Works like DrawDataPage, but the table shows the data the correction was derived from, and the
// options for trend and atmospheric data decide the column groups and the graph. A correction of
// neither kind keeps the page title already set.
void TDataReportPages::DrawCorrectionPage(TDataCorrection *correction, TTest *test, TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    if (!project || !correction || !test)
        return;
    auto *trend = dynamic_cast<TTrendCorrection *>(correction);
    auto *barometric = dynamic_cast<TBarometricCorrection *>(correction);
    const bool slug = test->IsSlugtest();
    QString title = FPreview.Elements.fPageHeader->Title();
    if (trend)
        title = slug ? TDataReportPages::tr("Slug Test - Trend Analysis")
                     : TDataReportPages::tr("Pumping Test - Trend Analysis");
    else if (barometric)
        title = slug ? TDataReportPages::tr("Slug Test - Barometric Effects")
                     : TDataReportPages::tr("Pumping Test - Barometric Effects");
    FPreview.SetPageHeader(project, title);

    TDataHeader &header = *FPreview.Elements.fDataHeader;
    const TRect margin = FPreview.Margin();
    const bool tTest = trend && TrendTTest;
    FLayout = {};
    header.SetTop(margin.Top + (DrawTitleblock ? FPreview.Elements.fPageHeader->Height() : 0));
    // The t-test text is printed inside the data header, which therefore starts out higher.
    header.SetHeight(tTest ? 450 : 200);
    header.SetLeft(margin.Left);
    header.SetWidth(FPreview.ReportWidth());
    SetTestTexts(header, *test, *project, UserText(test->StrUser()));
    if (auto *pumptest = dynamic_cast<TPumptest *>(test))
        header.Discharge = ReportDischargeLine(*pumptest, header.UserStrDischarge, ProjectFileName());
    if (trend) {
        const QString unit = test->StrLength() + QLatin1Char('/') + test->StrTime();
        header.DistancePW = NumberText(TDataReportPages::tr("Trend coefficient: %10.3g [%s]"), trend->A(), &unit);
        header.StaticWaterlevel = Format(TDataReportPages::tr("Begin of measurements: %s"), {trend->StartTime()});
        header.WellName = TDataReportPages::tr("Observation Well") + QStringLiteral(": ") + trend->ObservedAt();
        header.ShowTTest = tTest;
        header.TTestText = trend->TTestResult();
    } else {
        if (barometric)
            header.DistancePW = NumberText(TDataReportPages::tr("Barometric Efficiency (BE): %f"), barometric->BE());
        header.WellName = TDataReportPages::tr("Measured at") + QStringLiteral(": ") + correction->ObservedAt();
    }
    // The reference data of the correction: trend levels or air pressures.
    TDatalist *data = trend        ? static_cast<TDatalist *>(trend->TrendData())
                      : barometric ? static_cast<TDatalist *>(barometric->AtmData())
                                   : nullptr;
    if (data)
        data->RefreshMTX();
    // Without reference data the matrix and the heading are empty. The layout then counts one page
    // with the row range 0 to -1, so the headers are still printed.
    FValues = data ? data->MTX() : TMtx();
    const bool graph = (trend && TrendGraph) || (barometric && AtmGraph);
    // The height reserved above the table on page 1. DrawCorrectionGraph sets its chart to the
    // same 800, so the two must be changed together.
    const int G = graph ? 800 : 0;
    const int groups = trend ? TrendDataColumns : barometric ? AtmDataColumns : 1;
    QStringList cells{Cell(TDataReportPages::tr("Time"), test->StrTime())};
    if (trend)
        cells << Cell(TDataReportPages::tr("Water Level"), test->StrLength());
    else if (barometric)
        cells << Cell(TDataReportPages::tr("Atmospheric Pressure"), ConvTypeToDescription(test->Unit_P()));
    LayoutTablePages(canvas, header, groups, G, data ? cells : QStringList());
    if (std::max(FPreview.CurrentPage, 1) == 1) {
        header.Draw(canvas);
        FLayout.HeaderDrawn = true;
    }
    // Reset only now, because both the measuring in LayoutTablePages and the drawing above depend
    // on it; the header is shared with other pages.
    header.ShowTTest = false;
    // Comes after the layout, since the graph's position uses the fitted page header and the
    // measured data header height.
    if (G > 0 && std::max(FPreview.CurrentPage, 1) == 1)
        DrawCorrectionGraph(*correction, *test, canvas);
    DrawTablePages(canvas);
}

// Plots all rows of FValues, not just those listed on the current page, with column 0 as time and
// column 1 as the level or pressure. Nothing is drawn when there are no rows or fewer than two
// columns.
void TDataReportPages::DrawCorrectionGraph(TDataCorrection &correction, TTest &test, TCanvas &canvas)
{
    const bool barometric = dynamic_cast<TBarometricCorrection *>(&correction) != nullptr;
    const TMtx &m = FValues;
    if (m.rows() < 1 || m.cols() < 2)
        return;
    // Finds the smallest and largest finite value of a column; 3, NaN and 7 give 3 and 7. The
    // limits start crossed over, at plus and minus infinity, so a column without a finite value
    // leaves lo above hi and yields false.
    const auto range = [&m](Eigen::Index col, double &lo, double &hi) {
        lo = std::numeric_limits<double>::infinity();
        hi = -lo;
        for (Eigen::Index r = 0; r < m.rows(); ++r)
            if (std::isfinite(m(r, col))) {
                lo = std::min(lo, m(r, col));
                hi = std::max(hi, m(r, col));
            }
        return lo <= hi;
    };
    double x0, x1, y0, y1;
    // Without a single finite value an axis has no range to show.
    if (!range(0, x0, x1) || !range(1, y0, y1))
        return;

    TVXChart &chart = FReportChart;
    chart.SetChartWidthAuto(false);
    chart.SetChartHeightAuto(false);
    chart.SetChartWidth(FPreview.ReportWidth());
    chart.SetChartHeight(800);
    chart.SetMarginBottom(200);
    chart.SetMarginTop(50);
    chart.SetMarginLeft(250);
    chart.SetLegendVisible(false);
    chart.TopAxis().SetVisible(false);
    TVXHorzAxis &bottom = chart.BottomAxis();
    bottom.SetLabelsMinMaxOnly(true);
    bottom.SetCaption(TDataReportPages::tr("Time") + QStringLiteral(" [") + test.StrTime() + QLatin1Char(']'));
    bottom.SetShowCaption(true);
    bottom.SetLabelFormat(QStringLiteral("0.###"));
    // The axis ends exactly at the first and last time, so its two labels show the limits of the
    // data.
    bottom.SetMin(x0);
    bottom.SetMax(x1);
    TVXVertAxis &left = chart.LeftAxis();
    left.SetLabelsMinMaxOnly(true);
    left.SetCaption(barometric ? TDataReportPages::tr("Atmospheric Pressure") + QStringLiteral(" [") +
                                     ConvTypeToDescription(test.Unit_P()) + QLatin1Char(']')
                               : TDataReportPages::tr("Water Level") + QStringLiteral(" [") + test.StrLength() +
                                     QLatin1Char(']'));
    left.SetShowCaption(true);
    left.SetLabelFormat(QStringLiteral("0.###"));
    left.SetInvert(barometric);
    left.SetMin(y0);
    left.SetMax(y1);

    const TRect margin = FPreview.Margin();
    // The graph starts 50 units below the data header: a top margin of 100, a page header of 300
    // and a data header of 200 put it at 650.
    const int Y0 =
        margin.Top + (DrawTitleblock ? FPreview.Elements.fPageHeader->Height() : 0) + 50 + FLayout.HeaderHeight;
    FLayout.ChartTop = Y0;
    const QPoint origin = canvas.Mapping().WindowOrg;
    // Puts the canvas origin back on leaving the function, so that the table drawn afterwards
    // lands in page coordinates.
    const auto restoreOrigin = qScopeGuard([&canvas, origin] { canvas.SetWindowOrg(origin.x(), origin.y()); });
    // The chart draws from its own zero point. Lowering the window origin by the offset moves that
    // point to the left margin and Y0: with an origin of 0, 0, a margin of 200 and Y0 = 650, the
    // origin becomes -200, -650.
    canvas.SetWindowOrg(origin.x() - margin.Left, origin.y() - Y0);
    chart.Draw(canvas);
    const TColor dataColor = RGB(205, 92, 92);
    // Drawn after the chart and with the origin still shifted, so the points lie on top of it in
    // the same place. Pressures are joined by a line; trend levels are markers only, as the fitted
    // line is added below.
    chart.DrawData(canvas, m, 0, 1, 0, static_cast<int>(m.rows()) - 1, bottom, left, true, barometric ? dlLine : dlNone,
                   2, msCircle, 6, dataColor, clBlack, false, clWhite, false);
    // Only trend data has a fitted line. A is the trend coefficient that the data header prints.
    if (!barometric)
        chart.DrawStraightLine(canvas, correction.A(), correction.B(), bottom, left, clBlack, 3);
}
