#pragma once
// The project document: the owning list of the project's tests, its texts,
// its wells, its marker styles, the site-map settings with the map image and
// the contour map, and the regional-flow settings of the stream-line map;
// and the project file (.rvn) in every version the program reads, with the
// time-stamped local backups written on each save.
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "maps/contour_map.h"
#include "maps/map_graphic.h"
#include "maps/tile_server.h"
#include "model/object_stream.h"
#include "model/stream_font.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/color.h"

class TAnalysis;
class TAnalysisDatalist;
struct TContourLinesEdit;
struct TGWSEdit;
struct TMapAppearanceEdit;
class TCanvas;
class TPointerStyle;
class TPointerStyleList;
class TLugeonTest;
class TPumptest;
class TSlugtest;
class TTest;
class TWell;

enum TTestType { ttPumptest, ttSlugtest, ttLugeonTest };
enum TGeoCoordinateSystem : std::uint8_t { csGeoNone = 0, csGeoUTMWGS84 = 1, csGeoGKPD = 2 };

// Property accessors of a plain field.
#define RAVELIN_PROJECT_PROPERTY(Type, Name, Field)                \
    Type Name() const { return F.Field; }                          \
    void Set##Name(Type v) { F.Field = v; }

class TProject : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TProject)
public:
    using TNotifyEvent = std::function<void(TObject *sender)>;

    // A new project with one well and, as the flags ask, a pumping test (also
    // when no flag is set), a slug test and a Lugeon test; the last one made
    // is active. The marker styles come from the settings.
    explicit TProject(bool createPumptest = false, bool createSlugtest = false, bool createLugeonTest = false);
    ~TProject() override;

    // --- Tests ----------------------------------------------------------------
    // A new test, named "<kind> <n>", dated today, bound to the wells and
    // appended; the active test does not change.
    virtual TPumptest *CreatePumptest(bool isPrediction);
    virtual TSlugtest *CreateSlugtest();
    // A new Lugeon test gets the only well as its test well.
    virtual TLugeonTest *CreateLugeonTest();
    // A copy of the active Lugeon test, named "Copy of <name>", without its
    // data and test section, made active; false without one.
    virtual bool DuplicateLugeonTest();
    // Number of tests of a kind (predictions count as pumping tests).
    virtual int TestCount(TTestType type) const;
    // The first test that holds the object, or none.
    virtual TTest *GetTestForObject(const TObject *object) const;
    // The Lugeon tests of the well into target (not owning), by interval top
    // ascending, missing tops last, equal tops in project order.
    virtual void FillWDList(TVXObjectList *target, const TWell *well) const;
    virtual QString GetInfoTip() const;

    TTest *Test(int index) const;
    TTest *ActiveTest() const { return FActiveTest; }
    void SetActiveTest(TTest *test) { FActiveTest = test; }
    TPumptest *ActivePT() const;
    TSlugtest *ActiveST() const;
    TLugeonTest *ActiveLT() const;

    // --- Wells ------------------------------------------------------------------
    TMRVObjectlist *Wells() const { return F.Wells.get(); }
    TWell *Well(int index) const;
    // A new well named "Well <n>" with n the number of wells, or the next
    // number whose name no other well has; appended.
    virtual TWell *CreateWell();
    // count new wells appended at once, named as CreateWell names them one
    // after the other; in one pass over the names, not one per well.
    std::vector<TWell *> CreateWells(int count);
    // Removes the well from every test and from the project and frees it.
    virtual bool DeleteWell(TWell *well);
    // DeleteWell for many wells, in one pass over the tests' series and the
    // wells whatever their number; returns how many wells were deleted.
    int DeleteWells(const QList<TWell *> &wells);
    virtual bool WellIsUsed(const TWell *well) const;
    // The wells WellIsUsed is true for, found in one pass over the tests.
    TWellSet UsedWells() const;
    virtual double GetWellDistance(const TWell *well1, const TWell *well2) const;
    virtual TPointerStyle *GetPointerStyle(const TWell *well) const;
    virtual int GetPointerStyleIndex(const TWell *well) const;
    // Multiplies the lengths of every well's construction by the factor.
    virtual void ChangeLengthUnit(double factor);
    // Multiplies every well's X, Y, ground elevation and benchmark elevation
    // by the factor (a change of the site-plan unit that keeps the numbers).
    virtual void ChangeLengthMapUnit(double factor);
    TPointerStyleList *PointerStyleList() const { return FPointerStyleList.get(); }

    // --- File -------------------------------------------------------------------
    // Reads a project file into this project. False when the file cannot be
    // opened, is no project file, is of a newer version or is damaged;
    // reason (when given) then says why, and the project is as it was.
    virtual bool LoadFromFile(const QString &fileName, QString *reason);
    // The list's loader: the project's, raising EReadError with the reason.
    void LoadFromFile(const QString &fileName) override;
    // As LoadFromFile on a stream whose header starts at position 0. A
    // damaged body raises its read error and leaves the project as it was.
    virtual bool ReadFromStream(TStream &stream, QString *reason = nullptr);
    // Writes the project to the file through a temporary file that replaces
    // it only when complete, then the time-stamped backup when enabled.
    virtual void SaveToStream(const QString &fileName);
    // The whole file, header included.
    void WriteData(TStream &stream) const override;
    // Everything after the header.
    void ReadData(TStream &stream) override;
    // Judges the header at position 0 in its current or either legacy form;
    // on acceptance major and minor hold the file's version.
    virtual bool CheckFileHeader(TStream &stream, int &major, int &minor, bool showMessage);
    virtual void WriteRegionalFlow(TStream &stream) const;
    virtual void ReadRegionalFlow(TStream &stream);
    bool WasOldFileFormat() const { return F.WasOldFileFormat; }
    // A project saved under a new name is no longer the old file.
    void ClearOldFileFormat() { F.WasOldFileFormat = false; }

    // --- Texts --------------------------------------------------------------------
    RAVELIN_PROJECT_PROPERTY(QString, Client, Client)
    RAVELIN_PROJECT_PROPERTY(QString, Name, Name)
    RAVELIN_PROJECT_PROPERTY(QString, ProjectNo, ProjectNo)
    RAVELIN_PROJECT_PROPERTY(QString, Location, Location)
    RAVELIN_PROJECT_PROPERTY(QString, StrUser, StrUser)

    // --- Site map -------------------------------------------------------------------
    RAVELIN_PROJECT_PROPERTY(bool, MapShowImage, MapShowImage)
    RAVELIN_PROJECT_PROPERTY(bool, MapHeightAuto, MapHeightAuto)
    RAVELIN_PROJECT_PROPERTY(bool, MapDeleteBackground, MapDeleteBackground)
    RAVELIN_PROJECT_PROPERTY(bool, MapWidthAuto, MapWidthAuto)
    RAVELIN_PROJECT_PROPERTY(double, MapXOrigin, MapXOrigin)
    RAVELIN_PROJECT_PROPERTY(double, MapYOrigin, MapYOrigin)
    RAVELIN_PROJECT_PROPERTY(int, MapSymbolSize, MapSymbolSize)
    // The radius of a well's symbol as the map draws it, in 0.1 mm: the size
    // set, or where the map's frame is smaller than the symbol with its
    // cross (1 mm beyond the circle), the most the frame's shorter side
    // holds (a map made smaller, a paper that holds less).
    int MapSymbolDrawn() const { return std::min(F.MapSymbolSize, MapSymbolMost()); }
    // The largest radius of a symbol the map's frame holds, at least 1.
    int MapSymbolMost() const { return std::max(1, (std::min(F.MapWidth, F.MapHeight) - 20) / 2); }
    // The map's size in 0.1 mm. While a side is automatic, the size worked
    // out for the page (SetAutoMapWidth/Height) is used but not saved: the
    // file keeps the size it was opened with or the user gave, so a look at
    // the map changes nothing Save writes. A side set by hand that the
    // paper cannot hold is drawn at the size the page leaves it (also
    // through SetAutoMapWidth/Height) and keeps the size set
    // (MapWidthSet/MapHeightSet) for a larger paper.
    int MapWidth() const { return F.MapWidth; }
    int MapWidthSet() const { return F.MapWidthStored; }
    int MapHeightSet() const { return F.MapHeightStored; }
    void SetMapWidth(int v) { F.MapWidth = F.MapWidthStored = v; }
    void SetAutoMapWidth(int v) { F.MapWidth = v; }
    int MapHeight() const { return F.MapHeight; }
    void SetMapHeight(int v) { F.MapHeight = F.MapHeightStored = v; }
    void SetAutoMapHeight(int v) { F.MapHeight = v; }
    RAVELIN_PROJECT_PROPERTY(int, MapScale, MapScale)
    RAVELIN_PROJECT_PROPERTY(TColor, MapSymbolColor, MapSymbolColor)
    RAVELIN_PROJECT_PROPERTY(double, MapImgXMin, MapImgXMin)
    RAVELIN_PROJECT_PROPERTY(double, MapImgXMax, MapImgXMax)
    RAVELIN_PROJECT_PROPERTY(double, MapImgYMin, MapImgYMin)
    RAVELIN_PROJECT_PROPERTY(double, MapImgYMax, MapImgYMax)
    RAVELIN_PROJECT_PROPERTY(TGeoCoordinateSystem, GeoCoordinateSystem, GeoCoordinateSystem)
    RAVELIN_PROJECT_PROPERTY(int, UTMZone, UTMZone)
    RAVELIN_PROJECT_PROPERTY(QString, MapCopyright, MapCopyright)
    RAVELIN_PROJECT_PROPERTY(int, TilesDetailsLevel, TilesDetailsLevel)
    RAVELIN_PROJECT_PROPERTY(bool, NorthernHemisphere, NorthernHemisphere)
    TStreamFont &MapFont() { return F.MapFont; }
    const TStreamFont &MapFont() const { return F.MapFont; }
    // The map image (none when there is none), its format code (-1 for none)
    // and the image drawn once on white at its own size.
    TMapGraphic *MapImage() const { return F.MapImage.get(); }
    int MapFileFormat() const { return F.MapFileFormat; }
    const QImage &MapBMP() const { return F.MapBMP; }
    // Takes a new map image (none clears it) and redraws MapBMP.
    void SetMapImage(std::unique_ptr<TMapGraphic> image);
    // Removes the image (format -1); the bounds stay.
    void ClearMapImage() { SetMapImage(nullptr); }
    // Loads a picture file as the map image with its bounds (from its world
    // file or one map unit a pixel), then, when asked, lets the user place
    // it with the georeference dialog in lengthUnit; Cancel in that dialog
    // keeps the image the map had and its bounds. A file that cannot be
    // used keeps the current image after a message. Always true.
    virtual bool OpenMapImage(const QString &fileName, TConvType lengthUnit, bool showReferenceDlg);
    // The georeference dialog for the image's bounds in lengthUnit; true
    // when the user confirmed new bounds.
    virtual bool GeoRefMapImage(TConvType lengthUnit);
    // The map's area in UTM at the tile detail level: from the origin over
    // the map's width and height in metres.
    virtual TUTMArea UTMArea() const;
    // The tile server of the tile operations (not owned; set by the site-map
    // page). Without one they do nothing.
    TVXTileServer *TileServer() const { return FTileServer.data(); }
    void SetTileServer(TVXTileServer *server) { FTileServer = server; }
    // The image becomes a mosaic of the map's area from the cached tiles
    // (scaled by the program's tile up-scale factor), with the mosaic's
    // corners as bounds; without a tile, image and bounds stay.
    virtual void LoadMapImageFromFiles();
    // The same from tiles fetched now, at tile resolution.
    virtual void LoadMapImage();
    // Downloads the tiles of the map's area that the cache lacks, then makes
    // the image from the cache and raises OnTilesDownloadComplete. Nothing
    // while the tile server is downloading.
    virtual void DownloadLoadMapImage();
    virtual void DoTilesDownloadComplete(QObject *sender);

    // --- Site-map drawing ---------------------------------------------------------
    // The map canvas has its logical unit at 0.1 mm of the printed map, the
    // origin at the map's lower-left corner and y upward. One unit is
    // MapScale / 10000 metres.
    // A map point in map units, rounded half to even.
    virtual QPoint PointToMap(const TContourPoint &p) const;
    virtual int WorldToMapX(double x) const;
    virtual int WorldToMapY(double y) const;
    // Both vectors converted in place, unrounded.
    virtual void VectorsToMap(TVec &xs, TVec &ys) const;
    double MapWidthMeters() const;
    double MapHeightMeters() const;
    // The whole site map: background image, contour map, legend, scale bar,
    // axis coordinates, wells and the attribution text.
    void DrawMap(TCanvas &canvas);
    // The room the scale bar and the axis coordinates take beyond the map's
    // edges (left, top, right, bottom in map units, with a gap), measured
    // with the fonts printing draws with; none while neither is shown.
    QMargins MapAxesRoom() const;
    // Scale and origin so that the wells of the shown tests fit the map.
    void AutoscaleMap();
    // A point in map units to map coordinates in metres.
    void GetMapCoordinates(QPoint pos, double &wx, double &wy) const;
    // The origin moves to the lower-left corner of the map image.
    void SetOrignToMapOrigin();

    // --- Shapefile export -----------------------------------------------------------
    // The wells as points (shape type 1), the contour lines and the stream
    // lines as polylines (type 3), in the active test's map length unit, each
    // into a shapefile with its index and attribute table. Wells: one record
    // per well in list order, with NAME, RECORD (from 1) and ALTITUDE (ground
    // altitude in the map unit); a well without both coordinates is a null
    // shape. Lines: one record per line with points, RECORD counting the
    // lines written; contour lines also carry LEVEL, the line's level in the
    // test's length unit. True when written; raises EFOpenError or
    // EWriteError when the files cannot be written (parts may exist then).
    virtual bool ExportSHP(const QString &fileName);
    virtual bool ExportContourSHP(const QString &fileName);
    virtual bool ExportStreamlinesSHP(const QString &fileName);

    // --- Contour map ------------------------------------------------------------------
    RAVELIN_PROJECT_PROPERTY(double, ContourTime, ContourTime)
    RAVELIN_PROJECT_PROPERTY(TPumptest *, ContourPumptest, ContourPumptest)
    RAVELIN_PROJECT_PROPERTY(TAnalysis *, ContourAnalysis, ContourAnalysis)
    RAVELIN_PROJECT_PROPERTY(TAnalysisDatalist *, ContourAnalysisDatalist, ContourAnalysisDatalist)
    TVXMapWithStreamLines *ContourMap() const { return F.ContourMap.get(); }
    // Rebuilds what the site map shows of the contour map: nodes over the map
    // window, the drawdown of the chosen analysis at ContourTime (zeros
    // without a full choice), head from the regional plane when it is shown,
    // levels, the background under the grid for the raster, the stream
    // lines' seeds, then lines, colours and stream lines with the map's line
    // settings and labels in the active test's length unit. A grid of more
    // than MaxContourGridNodes nodes is refused with a message.
    virtual void PrepareContourMap();
    // Why the last preparation found no drawdown of the chosen source to
    // show (the method gives none away from the pumped well, the analysis
    // gives none, no source is chosen while the map shows no regional head),
    // in the language in force; empty when the grid holds drawdown or the
    // map shows neither contours nor colours.
    const QString &ContourNote() const { return FContourNote; }
    // The last preparation left the grid without two different values: the
    // map has no contours and no shading to show, an export no grid.
    bool ContourGridEmpty() const { return FContourGridEmpty; }
    // The part of the shown map image that lies within the map window,
    // upside down for the map canvas whose y runs upward, and its place on
    // the map canvas: what the colour shading blends its cells into. A null
    // image and a 2 × 2 place without a shown image.
    void MapImageUnderGrid(QImage &bitmap, QRect &dest) const;
    // The "Contour lines" dialog for the contour source and the grid size;
    // its Apply button runs OnClickApplyInMap. False, after a message, when
    // the project has no pumping test, and after Cancel. After true the
    // caller hands the same edit to OnClickApplyInMap.
    virtual bool ExecContourLineDlg(TContourLinesEdit &edit);
    // Takes the dialog's choice, time and grid size over. Every entry is
    // checked first: when one is wrong nothing is taken over, the message
    // names it and the result is false.
    virtual bool GetContourSettings(const TContourLinesEdit &edit, QString *message = nullptr);
    // GetContourSettings (a wrong entry is shown in a message box), then
    // DoDrawMap when it is set.
    virtual void OnClickApplyInMap(const TContourLinesEdit &edit);
    // The "Map Appearance" dialog with the contour map's settings; its Apply
    // button runs OnClickApplyInMapAppearance. True after OK; the caller then
    // hands the same edit to OnClickApplyInMapAppearance.
    virtual bool EditMapAppearance(TMapAppearanceEdit &edit);
    // The edit's values into the contour map. A level or bound that is no
    // number becomes automatic and its text "Auto".
    virtual void GetMapAppearanceSettings(TMapAppearanceEdit &edit);
    // GetMapAppearanceSettings, then DoDrawMap when it is set.
    virtual void OnClickApplyInMapAppearance(TMapAppearanceEdit &edit);
    // The largest grid the contour preparation computes.
    static constexpr double MaxContourGridNodes = 25e6;

    // --- Regional flow and stream lines ----------------------------------------------
    RAVELIN_PROJECT_PROPERTY(double, GWS_X, GWS_X)
    RAVELIN_PROJECT_PROPERTY(double, GWS_Y, GWS_Y)
    RAVELIN_PROJECT_PROPERTY(double, GWS_HH, GWS_HH)
    RAVELIN_PROJECT_PROPERTY(double, GWS_Direction, GWS_Direction)
    RAVELIN_PROJECT_PROPERTY(double, GWS_Gradient, GWS_Gradient)
    RAVELIN_PROJECT_PROPERTY(bool, Show_GWS, Show_GWS)
    RAVELIN_PROJECT_PROPERTY(int, GWS_NumSeedPts, GWS_NumSeedPts)
    RAVELIN_PROJECT_PROPERTY(bool, GWS_AutoSeedInjectionWells, GWS_AutoSeedInjectionWells)
    RAVELIN_PROJECT_PROPERTY(double, GWS_SeedPtsDistance, GWS_SeedPtsDistance)
    RAVELIN_PROJECT_PROPERTY(bool, GWS_AutoSeedBorder, GWS_AutoSeedBorder)
    RAVELIN_PROJECT_PROPERTY(int, StreamLineWidth, StreamLineWidth)
    RAVELIN_PROJECT_PROPERTY(TColor, StreamLineColor, StreamLineColor)
    RAVELIN_PROJECT_PROPERTY(bool, ShowScalebar, ShowScalebar)
    // The "Groundwater surface" dialog with the regional flow in the active
    // test's units; on OK the five values are taken over. False without an
    // active test or when cancelled.
    virtual bool Edit_GWS();
    // Appends the stream lines' seeds to the contour map: on a circle of 1 m
    // around every well that injects at ContourTime, and along the upstream
    // borders of the map window, GWS_SeedPtsDistance apart across the flow.
    virtual void AutoSeedStreamlines();
    // The "Seed points" dialog in the active test's map unit; true after OK
    // with every entry valid (a distance must be a positive number).
    virtual bool Edit_AutoSeed();
    // The three-well dialog over the pumping tests' wells; after OK the
    // direction, gradient and the first ticked well go into the regional-flow
    // edit (when one is given). True after OK.
    virtual bool Edit_CalculateSurface(TGWSEdit *gwsEdit);
    // Seeds a border may get; more would only slow the tracing down.
    static constexpr int MaxSeedsPerBorder = 10000;

    // --- Callbacks the window sets ---------------------------------------------------
    TNotifyEvent DoDrawMap;
    TNotifyEvent OnTilesDownloadComplete;
    // The contour dialog keeps the time unit of ContourTime here.
    int oldtime = 0;

protected:
    // A test leaving the list that is the contour test takes the contour
    // links with it.
    void Notify(TObject *item, TListNotification action) override;

private:
    struct TEmpty {};
    // A project with its defaults and no well, test or marker styles: the
    // target of a read.
    explicit TProject(TEmpty);
    void SetDefaults();
    // Where one well stands on the map canvas: its head, the screen of a
    // horizontal well, the box of its mark (symbol, cross and screen) and
    // the top-left corner of its name. Drawn is false for a well the map
    // does not draw. Puts the map font on the canvas.
    struct TMapWellPlace {
        bool Drawn = false;
        bool Horizontal = false;
        QPoint Head;
        std::array<QPoint, 4> Screen;
        QRect Mark;
        QPoint NameAt;
    };
    TMapWellPlace MapWellPlace(TCanvas &canvas, const TWell &well) const;
    // A well the map draws, with its name placed: the lines of the name
    // (one, or broken between words) with the top-left corner of each, and
    // the box they cover.
    struct TMapWellLabel {
        const TWell *Well = nullptr;
        TMapWellPlace Place;
        std::vector<std::pair<QPoint, QString>> Lines;
        QRect Box;
    };
    // The wells the map draws for its shown tests, in drawing order (a well
    // of several shown tests once per test, its name at one place), each
    // name placed where it stays inside the map and clear of the names and
    // marks placed before it. Puts the map font on the canvas.
    std::vector<TMapWellLabel> MapWellLabels(TCanvas &canvas) const;
    // The boxes of the wells the map draws: their marks and their names.
    static std::vector<QRect> MapWellBoxes(const std::vector<TMapWellLabel> &labels);
    // One well on the map canvas: symbol, screen of a horizontal well, name.
    void DrawMapWell(TCanvas &canvas, const TMapWellLabel &label) const;
    // Where the attribution of the map tiles stands: the corner of its
    // text, the box it covers and its font; an empty box without a text.
    struct TMapAttribution {
        QPoint At;
        QRect Box;
        TCanvasFont Font;
    };
    TMapAttribution PlaceMapAttribution(TCanvas &canvas, const std::vector<QRect> &taken) const;
    // The scale bar and the axis coordinates; with draw unset only
    // measured: the room they take beyond the map's edges.
    QMargins MapAxes(TCanvas &canvas, bool draw) const;
    // The pixels of the map image (MapBMP) between the map coordinates, top
    // row first; empty without an image.
    QRect MapImageSourceRect(double left, double top, double right, double bottom) const;
    // Takes the tests, wells and every stored field of a project just read.
    void Adopt(TProject &read);
    // Formats 1, 3 and 4 of files 5.0 to 5.4, stored without their length.
    void ReadOldMapImage(TStream &stream, TMapGraphic &image);
    void RebindContourLinks(int testIndex, int analysisIndex, int datalistIndex);
    // What the last contour preparation found (not stored).
    QString FContourNote;
    bool FContourGridEmpty = true;
    void NameNewTest(TTest *test, const QString &kind, TTestType type);
    // Copies the file just saved into the backup folder.
    static void WriteLocalBackup(const QString &savedFile);

    // Everything a read replaces, so that a read can be taken over at once.
    struct TFields {
        bool WasOldFileFormat = false;
        QString Client, Name, ProjectNo, Location, StrUser;
        bool MapShowImage = true;
        std::unique_ptr<TMapGraphic> MapImage;
        double MapImgXMin = 0, MapImgXMax = 0, MapImgYMin = 0, MapImgYMax = 0;
        QImage MapBMP;
        int MapFileFormat = -1;
        double ContourTime = 10000;
        TAnalysis *ContourAnalysis = nullptr;
        TAnalysisDatalist *ContourAnalysisDatalist = nullptr;
        TPumptest *ContourPumptest = nullptr;
        std::unique_ptr<TVXMapWithStreamLines> ContourMap;
        bool MapHeightAuto = true;
        bool MapDeleteBackground = true;
        bool MapWidthAuto = true;
        double MapXOrigin = 0, MapYOrigin = 0;
        int MapSymbolSize = 15, MapWidth = 100, MapHeight = 100, MapScale = 1000;
        int MapWidthStored = 100, MapHeightStored = 100; // what Save writes while the side is automatic
        TColor MapSymbolColor = 0x003C14DC;
        TStreamFont MapFont;
        double GWS_X = 0, GWS_Y = 0, GWS_HH = 200, GWS_Direction = 90, GWS_Gradient = 0.001;
        bool Show_GWS = false;
        int GWS_NumSeedPts = 12;
        bool GWS_AutoSeedInjectionWells = true;
        double GWS_SeedPtsDistance = 10;
        bool GWS_AutoSeedBorder = true;
        int StreamLineWidth = 3;
        TColor StreamLineColor = 0x003C14DC;
        bool ShowScalebar = false;
        TGeoCoordinateSystem GeoCoordinateSystem = csGeoNone;
        int UTMZone = -1;
        QString MapCopyright;
        int TilesDetailsLevel = 13;
        bool NorthernHemisphere = true;
        std::unique_ptr<TMRVObjectlist> Wells;
    };
    mutable TFields F;
    // The map image from a tile mosaic and its corners.
    void SetMapMosaic(const QImage &mosaic, const TDblPoint &bottomLeft, const TDblPoint &topRight);
    QPointer<TVXTileServer> FTileServer;
    bool FAwaitingTiles = false;
    TTest *FActiveTest = nullptr;
    std::unique_ptr<TPointerStyleList> FPointerStyleList;
};

#undef RAVELIN_PROJECT_PROPERTY

// Backup rotation: the oldest file (earliest last change; the first listed
// among equals) of the folder with the extension, or empty; and deleting the
// oldest until at most keep remain. Stops when a file cannot be deleted;
// returns the number of files deleted.
QString FindOldestFile(const QString &folder, const QString &extension);
int DeleteOldestFiles(const QString &folder, const QString &extension, int keep);

// Files 5.0 to 5.4 store a JPEG or metafile map image without its length:
// the end of the image that starts at start in the whole file's bytes, found
// by the first test's class name that follows it (or by the empty tests list
// that ends a project without tests); -1 when it cannot be found.
qint64 FindOldMapImageEnd(const QByteArray &file, qint64 start);

// Keeps the previous project file as a copy with the extension ".BAK"
// (an older copy is replaced); failures are ignored.
void MakeBakFile(const QString &fileName);

