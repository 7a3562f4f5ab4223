#pragma once
// The two project-wide report pages: the site plan (page header, map header
// with origin and scale, and the site map as the project draws it) and the
// wells (page header, a map header with the location and the well sketch,
// and the table of wells over as many pages as it needs, its columns taken
// from the wells grid of the test page). Plain class: the report preview and
// the print command call the painters with a canvas mapped to 0.1 mm.
#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "mappage/map_page_logic.h"

class TCanvas;
class TDataGridModel;
class TProject;
class TReportPreview;

// The printed site plan as the map's automatic size sees it: the printer's
// paper, the report margins, the page header's height, whether the map
// header shows (and, with the project, how high its location's row is) and
// whether the wells are listed under the map.
TMapPageMetrics SitePlanMetrics(const TReportPreview &preview, const TProject *project = nullptr);

// The wells grid's column of each bit of the setting "WellColumns", bit 0
// first.
extern const std::array<int, 12> WellColumnsGridColumns;

// Where the painters put their blocks, page units, and how the wells paged.
struct TMapPageLayout {
    int MapHeaderTop = 0;
    int MapHeaderHeight = 0;
    // Site plan: where the map's point (0, 0) lies on the page.
    int MapLeft = 0;
    int MapBottom = 0;
    // Wells page.
    int TableTop = 0;
    int TableHeight = 0;
    int RowsPerPage = 0;
    std::vector<int> GridColumns;
};

class TMapReportPages {
    Q_DECLARE_TR_FUNCTIONS(TMapReportPages)

public:
    explicit TMapReportPages(TReportPreview &preview);

    std::function<TProject *()> Project;
    // The wells grid of the test page; none gives a table without columns.
    std::function<const TDataGridModel *()> WellsGrid;

    // The site map below its header. The window origin's y is the offset of
    // the page shown (the scroll position on the screen, the printable
    // area's top strip on a printer), so that the map keeps its place below
    // its header. The map's size is settled first and its contour map
    // prepared for it when the size changed, and always when printing.
    void DrawSitePlanPage(TCanvas &canvas, bool printing);
    // Draws page CurrentPage of the preview and sets its PagesCount.
    void DrawWellsPage(TCanvas &canvas);

    const TMapPageLayout &Layout() const { return FLayout; }

private:
    // The page header with its title, drawn when the title block is on;
    // returns the map header's top.
    int DrawPageHeader(TProject &project, const QString &title, TCanvas &canvas);

    TReportPreview &FPreview;
    TMapPageLayout FLayout;
    // The texts of the printed grid columns during a paint.
    std::vector<QStringList> FColumns;
};
