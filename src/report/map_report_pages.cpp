#include "report/map_report_pages.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>

#include "analysis/test_obj.h"
#include "canvas/canvas.h"
#include "controls/data_grid_model.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "pageelements/page_header.h"
#include "pageelements/report_tables.h"
#include "pageelements/test_headers.h"
#include "report/analysis_report_pages.h"
#include "report/report_preview.h"

// Bits 0 .. 11: number, name, x, y, altitude (amsl), altitude (benchmark),
// penetration, screen radius, screen length, casing radius, boring radius,
// bottom of casing - top of aquifer.
const std::array<int, 12> WellColumnsGridColumns = {0, 1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 11};

namespace {

// The site plan's map header: the location, the map's origin in the map
// length unit and its scale, across the page inside the margins.
void FillSitePlanHeader(TMapHeader &header, const TProject &project, const TReportPreview &preview)
{
    header.SetLeft(preview.Margin().Left);
    header.SetWidth(preview.ReportWidth());
    // Without a test the map lengths are in the program's map unit.
    const TTest *test = project.ActiveTest();
    const TConvType unit = test ? test->Unit_LMap() : UnitMap;
    header.LengthMapStr = ConvTypeToDescription(unit);
    header.Location = project.Location();
    header.X1 = FormatFloat("0.##", Convert(project.MapXOrigin(), Units::m, unit));
    header.Y1 = FormatFloat("0.##", Convert(project.MapYOrigin(), Units::m, unit));
    header.Scale = Format("%d", {project.MapScale()});
    header.DrawLocationOnly = false;
    header.SetHeight(header.MeasureHeight());
}

} // namespace

TMapPageMetrics SitePlanMetrics(const TReportPreview &preview, const TProject *project)
{
    TMapPageMetrics metrics;
    metrics.PaperWidth = preview.PaperWidth();
    metrics.PaperHeight = preview.PaperHeight();
    const TRect margin = preview.Margin();
    metrics.Margin = QMargins(margin.Left, margin.Top, margin.Right, margin.Bottom);
    metrics.PageHeaderHeight = preview.Elements.fPageHeader->BaseHeight();
    metrics.MapHeaderVisible = preview.Elements.fMapHeader->Visible();
    if (project) {
        TMapHeader header;
        FillSitePlanHeader(header, *project, preview);
        metrics.MapHeaderHeight = header.Height();
    }
    metrics.MapWithWells = MapWithWells;
    return metrics;
}

TMapReportPages::TMapReportPages(TReportPreview &preview) : FPreview(preview) {}

int TMapReportPages::DrawPageHeader(TProject &project, const QString &title, TCanvas &canvas)
{
    FPreview.SetPageHeader(&project, title);
    TPageHeader &pageHeader = *FPreview.Elements.fPageHeader;
    if (!DrawTitleblock)
        return FPreview.Margin().Top;
    pageHeader.Draw(canvas);
    return FPreview.Margin().Top + pageHeader.Height();
}

void TMapReportPages::DrawSitePlanPage(TCanvas &canvas, bool printing)
{
    // The site plan lists no wells under the map, for the rest of the run.
    MapWithWells = false;
    TProject *project = Project ? Project() : nullptr;
    if (!project)
        return;
    FLayout = {};
    const TRect margin = FPreview.Margin();
    TMapHeader &header = *FPreview.Elements.fMapHeader;
    FLayout.MapHeaderTop = DrawPageHeader(*project, TMapReportPages::tr("Site Plan"), canvas);
    // A long location takes the lines it needs; the map lies below them.
    FillSitePlanHeader(header, *project, FPreview);
    FLayout.MapHeaderHeight = header.Height();
    header.SetTop(FLayout.MapHeaderTop);
    header.Draw(canvas);

    // A map of automatic size fills the room the page leaves it, as the
    // site-map tab sizes it: the page computes it itself, so the map lies
    // right below its header also before the tab was ever shown. Its grid
    // is prepared for that size, on paper always, so that the printed map
    // shows the levels the screen shows.
    if (SettleAutoMapSize(*project, SitePlanMetrics(FPreview, project)) || printing)
        project->PrepareContourMap();

    // The map's (0, 0) at (L, MB) on the page with y growing upwards:
    // device y = (y - origin) × -vy / wy must equal that of the page point
    // MB - y under the mapping of before, whose origin is oy.
    // The scale bar and the axis coordinates stand beside the map, inside
    // the frame: the map moves right and down by the room they take left
    // of it and above it.
    const TCanvasMapping saved = canvas.Mapping();
    const QPoint o = saved.WindowOrg;
    const QMargins room = project->MapAxesRoom();
    FLayout.MapLeft = margin.Left + room.left();
    FLayout.MapBottom = FLayout.MapHeaderTop + FLayout.MapHeaderHeight + room.top() + project->MapHeight();
    {
        // Nothing of the map (a tile image reaching its top edge) covers the
        // header's frame: the map is drawn below the lower half of its line.
        // Nor does a well symbol or a label at the map's edge reach past the
        // page's frame or below the room of the axis numbers (onto the
        // wells' table or off the paper).
        const int headerLine = FLayout.MapHeaderTop + FLayout.MapHeaderHeight + 1;
        canvas.PushClipRect(TRect{margin.Left, headerLine, margin.Left + FPreview.ReportWidth(),
                                  std::max(FLayout.MapBottom + room.bottom(), headerLine + 1)});
        const auto restoreMapping = qScopeGuard([&canvas, saved] {
            canvas.SetMapping(saved);
            canvas.PopClipRect();
        });
        canvas.SetViewportExt(saved.ViewportExt.width(), -saved.ViewportExt.height());
        canvas.SetWindowOrg(o.x() - FLayout.MapLeft, FLayout.MapBottom - o.y());
        project->DrawMap(canvas);
        canvas.Pen = TCanvasPen{clBlack, 2, psSolid, pmCopy};
        canvas.Brush.Style = bsClear;
    }
    FPreview.DrawPageFrame(canvas);
}

void TMapReportPages::DrawWellsPage(TCanvas &canvas)
{
    TProject *project = Project ? Project() : nullptr;
    if (!project)
        return;
    FLayout = {};
    const TRect margin = FPreview.Margin();
    // The page header fitted to this page's title before its height is
    // read: the room below it is what the sketch and the table share.
    FPreview.SetPageHeader(project, TMapReportPages::tr("Wells"));
    const int PHh = DrawTitleblock ? FPreview.Elements.fPageHeader->Height() : 0;
    const int room = FPreview.PaperHeight() - margin.Bottom - margin.Top - PHh;
    TMapHeader &header = *FPreview.Elements.fMapHeader;
    TWellsTable &table = *FPreview.Elements.fWellsTable;

    // The printed columns refer to the grid's texts, copied for the paint.
    const TDataGridModel *grid = WellsGrid ? WellsGrid() : nullptr;
    table.ColStrings.clear();
    table.SetFirstColNumbers(false);
    FColumns.clear();
    for (int bit = 0; grid && bit < static_cast<int>(WellColumnsGridColumns.size()); ++bit) {
        if (!(WellColumns & (1 << bit)))
            continue;
        const int col = WellColumnsGridColumns[static_cast<size_t>(bit)];
        if (col >= grid->ColCount())
            continue;
        if (bit == 0)
            table.SetFirstColNumbers(true);
        FLayout.GridColumns.push_back(col);
        QStringList &texts = FColumns.emplace_back();
        for (int row = 0; row < grid->RowCountAll(); ++row)
            texts << grid->Cells(col, row);
    }
    for (const QStringList &texts : FColumns)
        table.ColStrings.push_back(&texts);
    table.SetWidth(FPreview.ReportWidth());
    table.SetLeft(margin.Left);
    // The table font, or smaller down to 6 pt where the columns do not fit
    // the width, each as wide as its longest word.
    table.SetFontReduction(0);
    while (!table.ColumnsFit(canvas) && ReportFontSize - 1 - table.FontReduction() > 6)
        table.SetFontReduction(table.FontReduction() + 1);
    // The heading and the wells; the grid's link and picture rows are not
    // printed.
    const int n = grid ? std::max(grid->RowCountAll() - 2, 0) : 0;

    // The well sketch takes 75 mm above the table. Where that leaves the
    // table too little room for its headings and its first rows (all the
    // wells, up to three) on a short page, the sketch has the first page
    // to itself and the table follows on the next pages below the
    // location alone.
    // A long location takes the lines it needs above the sketch or the
    // table.
    header.Location = project->Location();
    header.DrawLocationOnly = true;
    header.SetLeft(margin.Left);
    header.SetWidth(FPreview.ReportWidth());
    header.LocationRow = header.MeasureLocationRow();
    const int LocationHeader = header.LocationRow, SketchHeader = std::max(750, LocationHeader + 600);
    bool sketchPage = false;
    if (WellImage && !table.ColStrings.isEmpty()) {
        const int rh = table.GetRowHeight(canvas);
        const int needed = table.HeadingHeight(canvas) + std::min(n, 3) * rh;
        sketchPage = room - SketchHeader < needed;
    }
    const int tableHeader = WellImage && !sketchPage ? SketchHeader : LocationHeader;
    FLayout.TableHeight = room - tableHeader;
    // At least one row a page, also on paper too short for one.
    FLayout.RowsPerPage = table.ColStrings.isEmpty() ? 1 : table.RowsPerPage(canvas, FLayout.TableHeight);
    const int tablePages = SummaryPagesCount(n, FLayout.RowsPerPage);
    FPreview.PagesCount = tablePages + (sketchPage ? 1 : 0);
    const int page = std::max(FPreview.CurrentPage, 1);
    const bool sketchOnly = sketchPage && page == 1;

    FLayout.MapHeaderTop = DrawPageHeader(*project, TMapReportPages::tr("Wells"), canvas);
    FLayout.MapHeaderHeight = sketchOnly ? SketchHeader : tableHeader;
    header.SetTop(FLayout.MapHeaderTop);
    header.SetHeight(FLayout.MapHeaderHeight);
    header.Draw(canvas);
    FPreview.DrawPageFrame(canvas);
    if (sketchOnly) {
        FLayout.TableTop = FLayout.MapHeaderTop + FLayout.MapHeaderHeight;
        FLayout.TableHeight = 0;
        return;
    }

    FLayout.TableTop = margin.Top + PHh + FLayout.MapHeaderHeight;
    table.SetTop(FLayout.TableTop);
    table.SetHeight(FLayout.TableHeight);
    const int tablePage = page - (sketchPage ? 1 : 0);
    table.SetRangeStart(FLayout.RowsPerPage * (tablePage - 1));
    table.SetRangeEnd(FLayout.RowsPerPage * tablePage - 1);
    table.Draw(canvas);
}
