#pragma once
// The site-map page without widgets: the five panels of its controls bar
// as plain rows, filled from the project and written back into it, the
// list of tests whose wells the map shows, the bar's buttons and the map
// callbacks of the window. The page keeps no map data of its own: every
// value lives in the project. TMapPageView mirrors the rows in the widgets;
// tests drive this class alone.
#include <QImage>
#include <QDateTime>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "controls/vx_controlsbar_logic.h"
#include "platform/color.h"

class TProject;
class TTest;
class TVXTileServer;
class TSurferScript;
class QObject;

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
    std::string_view Rule; // the rule of a row's number (ValueRules)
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
    // The map header's height: its location row, higher for a long
    // location broken into lines.
    int MapHeaderHeight = 50;
    int WellsRowHeight = 55;
    bool MapWithWells = false;
};

// The map's automatic size on the report page in 0.1 mm: the paper within
// its margins, the height less the page header, 50 for a visible map header
// and, with the wells table under the map (at most 15 wells), its rows.
QSize AutoMapSize(const TMapPageMetrics &metrics, int wellCount);
// The same less the room the project's scale bar and axis coordinates take
// beside the map (at least 10 mm each way).
QSize AutoMapSize(const TMapPageMetrics &metrics, const TProject &project);
// Gives a map of automatic width or height its size on the printed page (a
// fixed one stays); true when the map's size changed, so that its grid,
// which spans the map, is to be prepared again.
// A side set by hand is cut to the room the page leaves (cutFixed) or
// kept as set (no paper known).
bool SettleAutoMapSize(TProject &project, const TMapPageMetrics &metrics, bool cutFixed = true);
// The sides set by hand that the paper does not hold, each named by its
// caption with the size set and the size drawn; empty when all fit. A side
// whose caption is empty is left out.
QString MapSizeCutText(const TProject &project, const QString &widthCaption, const QString &heightCaption);

// What the page needs of its window.
struct TMapPageHooks {
    std::function<void()> SetChanged; // the project has unsaved changes
    std::function<void()> Repaint;    // repaint the map
    std::function<TMapPageMetrics()> Metrics;
    // The site map's tile server; none without one.
    std::function<TVXTileServer *()> TileServer;
    // The commands the bar's buttons run; unset ones do nothing.
    std::function<void()> OpenMapImage;       // "Map Image..."
    std::function<void()> TileServerSettings; // the options at the tile server page
    std::function<void()> ScriptSettings;     // the options at the contouring-script page

    // The view: the zoom in screen pixels per 0.1 mm (the window keeps it;
    // unset, the page keeps its own), the scroll box's client size and
    // scroll position, the paint box's size, the zoom rectangle (an empty
    // one hides it) and the cursors.
    double *ZoomRatio = nullptr;
    std::function<QSize()> ClientSize;
    std::function<QPoint()> ScrollPos;
    std::function<void(QPoint)> SetScrollPos;
    std::function<void(QSize)> SetPaintBoxSize;
    std::function<void(const QRect &)> ShowZoomRect;
    std::function<void(bool)> SetDragCursor;
    std::function<void(bool)> SetBusyCursor;
    // The rows of a panel changed in the page and are to be shown again.
    std::function<void(int tag)> PanelChanged;
    // A status bar panel (0 the mouse position, 1 the download progress);
    // repainted at once.
    std::function<void(int panel, const QString &text)> ShowStatus;
    std::function<void()> Beep;
    // The site-map page is the window's active page.
    std::function<bool()> PageShown;
    // The file name of the project; empty for an unnamed one.
    std::function<QString()> ProjectFileName;
    // "Show Contours now?" before the contouring script; true for "Show
    // Contours".
    std::function<bool()> AskShowContours;
    // The hand-over to the contouring program (a plain TSurferScript when
    // unset) and the time of its data file's name.
    std::function<std::unique_ptr<TSurferScript>()> NewSurferScript;
    std::function<QDateTime()> Now;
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
    // Another project (or none): the notes told of the last one are forgotten.
    void SetProject(TProject *project);

    // Fills the tests list and the panels from the project.
    void ShowMapSettings();
    // Moves the origin by (-dx, -dy) metres and rewrites the origin rows.
    void ShowMapOrigin(double dx, double dy);
    // Writes the rows of one panel into the project; the map repaints and
    // the project counts as changed. A number row takes its value only when
    // the value keeps its rule (model/value_rules.h); a refused one is named
    // with its field and range, and the row shows the value held again.
    // typingRow is the row the user is typing into (-1: none): it hands its
    // text over key by key, and its refusal, like a note the change brings,
    // waits until the user leaves the row (RowLeft), so that no message
    // takes the keys still to come.
    void OnChangeMapPanel(int tag, int typingRow = -1);
    // The user left row `row` of panel `tag`: a text refused while typing
    // gives way to the value held before the typing, and the message names
    // the field and its range; a note held back comes now, once.
    void RowLeft(int tag, int row);
    // Runs the button of a row tag.
    void OnClickBtnMapPanel(int tag);
    // The test of list item index shows its wells exactly when checked.
    void CLBTestsInMapClickCheck(int index, bool checked);
    // The project prepares its contour map for the map's settled size; no
    // repaint, no change mark.
    void PrepareContours();
    // The window's map callback: changed, contour map prepared, repainted.
    void DoDrawMap();
    // The regional-flow dialog; the map is drawn again on OK.
    void MapGWSEditExecute();
    // "Export Grid..." is offered once a data series for contouring is chosen.
    bool ExportGridEnabled() const;

    // The message of "Georeference..." without a map image.
    static QString NoMapImageQuestion();
    // Stream lines follow the hydraulic head: what the map needs to show
    // them.
    static QString StreamlinesNeedHeadText();

    // --- View: painting, zoom and mouse --------------------------------------------
    // The longest side of the paint box in pixels: the zoom never goes
    // beyond it.
    static constexpr int MaxPaintBoxSide = 65536;
    double ZoomRatio() const;
    // Sets the zoom, kept above 0 and below the paint box's ceiling.
    void SetZoomRatio(double zoom);
    // The paint box at the current zoom: the map's size times the zoom,
    // each rounded.
    QSize PaintBoxSize() const;
    // The map's automatic width and height from the printed page (a fixed
    // one stays); true when the map's size changed.
    bool SettleMapSize();
    // The automatic map size from the printed page (the contour map prepared
    // again when it changed the size), then the paint box's size at the zoom
    // (given to the view); returns it.
    QSize UpdatePaintBoxSize();
    // The isotropic map canvas on a target of the given pixels: 0.1 mm
    // units from the map's lower-left corner, y upward.
    static TCanvasMapping MapCanvasMapping(int mapWidth, int mapHeight, QSize target);
    // The paint handler: the automatic map size, the paint box's size, the
    // map canvas, a white map and the map drawn. Nothing without a project.
    void PaintBoxMapPaint(TCanvas &canvas);
    // The map as the clipboard takes it: one pixel per map unit (scaled
    // down to at most MapImageMaxPixels), white behind the map. A null
    // image without a project or with an empty map.
    QImage MapImage();
    static constexpr qint64 MapImageMaxPixels = 100'000'000;
    // A paint-box pixel to the map-canvas point under it.
    QPoint PaintBoxToMapPoint(QPoint pixel) const;
    // "Zoom out": half the zoom, not below the zoom that fits the view.
    void BtnMapZoomOutClick();
    // "Re-scale": scale and origin fitted to the wells.
    void BtnMapRescaleClick();
    // The paint box's mouse; ZoomMode is the "Zoom in" button.
    bool ZoomMode = false;
    void PaintBoxMapMouseDown(Qt::MouseButton button, QPoint pixel);
    void PaintBoxMapMouseMove(QPoint pixel);
    void PaintBoxMapMouseUp(QPoint pixel);
    void PaintBoxMapMouseLeave();
    // The page was hidden (another page or the start page is shown): the
    // status bar drops the map's mouse position, which means nothing there.
    void PageHidden();
    bool Zooming() const { return fZooming; }
    bool Dragging() const { return FDragging; }

    // --- Commands: images, tiles and exports -----------------------------------------
    void FileImportMapImageExecute();
    // A file dropped on the map.
    void DropFileTargetMapDrop(const QStringList &files);
    void ActionDeleteMapImageExecute();
    // The coordinate rows are read into the project first.
    void ActionDownloadMapExecute();
    void ActionMapMoreDetailsExecute();
    void ActionMapLessDetailsExecute();
    // The tile server's progress and completion, on the main thread.
    void SingleTileDownloaded(QObject *sender);
    void TilesDownloaded(QObject *sender);
    void ActionSaveMapExecute();
    // The map as a bitmap of one pixel per 0.1 mm; raises EWriteError when
    // it cannot be made or saved.
    void SaveMapBitmap(const QString &fileName);
    void ExportGridExecute();
    void ActionSetupSurferScriptExecute();
    void ActionSurferScriptExecute();

    // The file filters of the map's dialogs (Qt's form).
    static QString MapImageFilter();
    static QString SaveMapFilter();
    static QString GridFilter();

    // What the window gave it (the wiring test reads it).
    const TMapPageHooks &Hooks() const { return FHooks; }

private:
    // The coordinate rows into the project: scale, origin, zone, hemisphere.
    // A scale or zone its rule refuses keeps the one in force; the result
    // names each refused row.
    QStringList TakeCoordinates();
    void ShowPanelChanged(int tag);
    void Status(int panel, const QString &text);
    // The map coordinates in metres of a paint-box pixel.
    void PixelToMapCoordinates(QPoint pixel, double &x, double &y) const;
    void EndDrag();
    void FillDimensions();
    void FillOrigin();
    void Changed();
    // The map length unit of the active test; metres without one.
    unsigned short MapUnit() const;
    void SetDrawMapEvent();
    // After the user asked for contours, shading or a new source: says why
    // the map shows no drawdown when the project found none.
    void SayWhyNoDrawdown();
    // The same, when the project's reason differs from the one told last:
    // after the map window moved or changed its size.
    void SayNewNoDrawdown();
    // The sides set by hand that the paper does not hold (MapSizeCutText
    // with the rows' captions), after the size is settled; and the same
    // said in a message when it is new.
    QString MapSizeCut();
    void SayMapSizeCut();
    void SettleFixedMapSize();
    // Why the grid has nothing to hand over; empty when it has.
    QString EmptyGridText();
    // Why Export Grid has no grid when the map shows neither contours nor
    // shading.
    static QString NeitherContoursNorShadingText();
    // Why the map has no contour lines to export.
    QString NoContourLinesReason();
    // The stream lines need the head shown: said when the map shows none.
    void SayStreamlinesNeedHead();

    // The rule of a whole-number row (in the rule table) and the refusal of
    // the row's text; empty when it can be taken or shows the value held.
    struct TRangedRow;
    static const TRangedRow *RangedRows(std::size_t &count);
    QString RangedRowProblem(const TRangedRow &ranged) const;
    // Takes the rows of panel tag that hold ranged numbers; the refusals of
    // rows not being typed into.
    QStringList TakeRangedRows(int tag, int typingRow);
    // The value a ranged row shows for what the project holds: the tile
    // zoom level in force (within the tile server's levels), the value
    // held for the others.
    int RangedShown(const TRangedRow &ranged) const;
    // The tile zoom level in force, and its row: the level with a note when
    // the project holds one the tile server does not offer.
    int TileZoomInForce() const;
    void FillTileZoom();

    TMapPageHooks FHooks;
    TProject *FProject = nullptr;
    // The row being typed into: the value it held before the typing, and
    // why the text typed last cannot be taken (empty when it was taken).
    struct TTypedRow {
        int Tag = -1, Row = -1;
        int Before = 0;
        QString Problem;
    };
    TTypedRow FTyped;
    // A note on the drawdown waits for the row being typed into to be left.
    bool FNoteDue = false;
    // A map size refused while its row is typed into: told when the user
    // leaves the row, so that the message takes none of the keys to come.
    QString FSizeRefusal;
    // The map's size from before the typing into a size row: a refused
    // text gives way to it, not to the part of the text that was taken.
    struct TSizeBefore {
        bool Held = false;
        int Width = 0, Height = 0;
        bool WidthAuto = true, HeightAuto = true;
    } FSizeBefore;
    // The reason for a map without drawdown told last (empty: none).
    QString FToldNote;
    QString FToldCut; // the cut map size last told
    double FZoomRatio = 0.2;
    bool fZooming = false;
    QPoint fZoomOrigin, fZoomDest;
    bool FDragging = false;
    double FSourceX = 0, FSourceY = 0; // metres
};
