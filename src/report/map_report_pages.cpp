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

TMapPageMetrics SitePlanMetrics(const TReportPreview &preview)
{
    TMapPageMetrics metrics;
    metrics.PaperWidth = preview.PaperWidth();
    metrics.PaperHeight = preview.PaperHeight();
    const TRect margin = preview.Margin();
    metrics.Margin = QMargins(margin.Left, margin.Top, margin.Right, margin.Bottom);
    metrics.PageHeaderHeight = preview.Elements.fPageHeader->BaseHeight();
    metrics.MapHeaderVisible = preview.Elements.fMapHeader->Visible();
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
    FLayout.MapHeaderHeight = 50;
    header.SetTop(FLayout.MapHeaderTop);
    header.SetHeight(FLayout.MapHeaderHeight);
    header.SetLeft(margin.Left);
    header.SetWidth(FPreview.ReportWidth());
    // Without a test the map lengths are in the program's map unit.
    const TTest *test = project->ActiveTest();
    const TConvType unit = test ? test->Unit_LMap() : UnitMap;
    header.LengthMapStr = ConvTypeToDescription(unit);
    header.Location = project->Location();
    header.X1 = FormatFloat("0.##", Convert(project->MapXOrigin(), Units::m, unit));
    header.Y1 = FormatFloat("0.##", Convert(project->MapYOrigin(), Units::m, unit));
    header.Scale = Format("%d", {project->MapScale()});
    header.DrawLocationOnly = false;
    header.Draw(canvas);

    // A map of automatic size fills the room the page leaves it, as the
    // site-map tab sizes it: the page computes it itself, so the map lies
    // right below its header also before the tab was ever shown. Its grid
    // is prepared for that size, on paper always, so that the printed map
    // shows the levels the screen shows.
    if (SettleAutoMapSize(*project, SitePlanMetrics(FPreview)) || printing)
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
        const int headerLine = FLayout.MapHeaderTop + FLayout.MapHeaderHeight + 1;
        canvas.PushClipRect(TRect{margin.Left - 10000, headerLine, margin.Left + FPreview.ReportWidth() + 10000,
                                  std::max(FPreview.PaperHeight(), headerLine + 1)});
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
    TMapHeader &header = *FPreview.Elements.fMapHeader;
    FLayout.MapHeaderTop = DrawPageHeader(*project, TMapReportPages::tr("Wells"), canvas);
    // The page header's height as fitted to this page's title.
    const int PHh = DrawTitleblock ? FPreview.Elements.fPageHeader->Height() : 0;
    FLayout.MapHeaderHeight = WellImage ? 750 : 50;
    header.SetTop(FLayout.MapHeaderTop);
    header.SetHeight(FLayout.MapHeaderHeight);
    header.SetLeft(margin.Left);
    header.SetWidth(FPreview.ReportWidth());
    header.Location = project->Location();
    header.DrawLocationOnly = true;
    header.Draw(canvas);
    FPreview.DrawPageFrame(canvas);

    TWellsTable &table = *FPreview.Elements.fWellsTable;
    FLayout.TableTop = margin.Top + PHh + FLayout.MapHeaderHeight;
    FLayout.TableHeight = FPreview.PaperHeight() - margin.Bottom - margin.Top - FLayout.MapHeaderHeight - PHh;
    table.SetWidth(FPreview.ReportWidth());
    table.SetTop(FLayout.TableTop);
    table.SetLeft(margin.Left);
    table.SetHeight(FLayout.TableHeight);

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

    // The table font, or smaller down to 6 pt where the columns do not fit
    // the width, each as wide as its longest word.
    table.SetFontReduction(0);
    while (!table.ColumnsFit(canvas) && ReportFontSize - 1 - table.FontReduction() > 6)
        table.SetFontReduction(table.FontReduction() + 1);
    // At least one row a page, also on paper too short for one.
    FLayout.RowsPerPage = table.RowsPerPage(canvas, FLayout.TableHeight);
    const int page = std::max(FPreview.CurrentPage, 1);
    table.SetRangeStart(FLayout.RowsPerPage * (page - 1));
    table.SetRangeEnd(FLayout.RowsPerPage * page - 1);
    // The heading and the wells; the grid's link and picture rows are not
    // printed.
    const int n = grid ? std::max(grid->RowCountAll() - 2, 0) : 0;
    FPreview.PagesCount = SummaryPagesCount(n, FLayout.RowsPerPage);
    table.Draw(canvas);
}
