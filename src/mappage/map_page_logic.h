#pragma once
// The site-map page without widgets: the five panels of its controls bar
// as plain rows, filled from the project and written back into it, the
// list of tests whose wells the map shows, the bar's buttons and the map
// callbacks of the window. The page keeps no map data of its own: every
// value lives in the project. TMapPageView mirrors the rows in the widgets;
// tests drive this class alone.
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "controls/vx_controlsbar_logic.h"
#include "platform/color.h"

class TProject;
class TTest;
class TVXTileServer;

// Tags of the panels (each equals the panel's index).
namespace MapBarPanel {
inline constexpr int Dimensions = 0, Coordinates = 1, Appearance = 2, MapImage = 3, Surface = 4;
}
// Tags of the button rows.
namespace MapBarButton {
inline constexpr int Font = 1, Georeference = 2, TileServer = 3, DataSeries = 4, ContourSettings = 5,
                     RegionalFlow = 6, SeedPoints = 7;
}

struct TMapBarRow {
    TControlType Type = TControlType::ctEdit;
    QString Caption, Hint;
    QString Text;          // edits, combo boxes, buttons
    bool Checked = false;  // check boxes
    TColor Color = 0;      // colour boxes
    QStringList Items;     // combo boxes
    int Tag = 0;           // button rows
};

struct TMapBarPanel {
    QString Caption;
    int Tag = 0;
    int LabelWidth = 120; // at 96 dpi
    bool Expanded = true;
    std::vector<TMapBarRow> Rows;
};

// The printed page the map's automatic size comes from, in 0.1 mm.
struct TMapPageMetrics {
    int PaperWidth = 2100;
    int PaperHeight = 2970;
    QMargins Margin{200, 200, 100, 200};
    int PageHeaderHeight = 250;
    bool MapHeaderVisible = true;
    int WellsRowHeight = 55;
    bool MapWithWells = false;
};

// The map's automatic size on the report page in 0.1 mm: the paper within
// its margins, the height less the page header, 50 for a visible map header
// and, with the wells table under the map (at most 15 wells), its rows.
QSize AutoMapSize(const TMapPageMetrics &metrics, int wellCount);

// What the page needs of its window.
struct TMapPageHooks {
    std::function<void()> SetChanged; // the project has unsaved changes
    std::function<void()> Repaint;    // repaint the map
    std::function<TMapPageMetrics()> Metrics;
    // The site map's tile server; none without one.
    std::function<const TVXTileServer *()> TileServer;
    // The commands the bar's buttons run; unset ones do nothing.
    std::function<void()> OpenMapImage;       // "Map Image..."
    std::function<void()> TileServerSettings; // the options at the tile server page
};

class TMapPage {
public:
    explicit TMapPage(TMapPageHooks hooks);

    // The five panels in tag order with their initial rows (again after a
    // language switch).
    std::vector<TMapBarPanel> Panels;
    void BuildPanels();
    TMapBarPanel &Panel(int tag) { return Panels.at(size_t(tag)); }

    // The tests list: one item per test of the project, in list order.
    struct TTestItem {
        QString Name;
        TTest *Test = nullptr;
        bool Checked = false;
    };
    std::vector<TTestItem> TestItems;

    TProject *Project() const { return FProject; }
    void SetProject(TProject *project) { FProject = project; }

    // Fills the tests list and the panels from the project.
    void ShowMapSettings();
    // Moves the origin by (-dx, -dy) metres and rewrites the origin rows.
    void ShowMapOrigin(double dx, double dy);
    // Writes the rows of one panel into the project; the map repaints and
    // the project counts as changed.
    void OnChangeMapPanel(int tag);
    // Runs the button of a row tag.
    void OnClickBtnMapPanel(int tag);
    // The test of list item index shows its wells exactly when checked.
    void CLBTestsInMapClickCheck(int index, bool checked);
    // The project prepares its contour map; no repaint, no change mark.
    void PrepareContours();
    // The window's map callback: changed, contour map prepared, repainted.
    void DoDrawMap();
    // The regional-flow dialog; the map is drawn again on OK.
    void MapGWSEditExecute();
    // "Export Grid..." is offered once a data series for contouring is chosen.
    bool ExportGridEnabled() const;

    // The message of "Georeference..." without a map image.
    static QString NoMapImageQuestion();

private:
    void FillDimensions();
    void FillOrigin();
    void Changed();
    // The map length unit of the active test; metres without one.
    unsigned short MapUnit() const;
    void SetDrawMapEvent();

    TMapPageHooks FHooks;
    TProject *FProject = nullptr;
};
