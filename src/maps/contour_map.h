#pragma once
// The site map's contour objects: the grid with the CONREC tracer and the
// grid export, the labelled contour lines, the colour-shaded settings and
// the stream-line map that the project owns. In the project file each class
// writes its own fields first and then calls its base's record, so the
// record of the stream-line map is the colour-shaded record, then the
// contour-line record, then the grid's size.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "canvas/canvas.h"
#include "model/object_stream.h"
#include "model/stream_font.h"
#include "model/units.h"
#include "platform/color.h"
#include "platform/numeric.h"

// A point of a contour segment in grid coordinates.
struct TContourPoint {
    double X = 0;
    double Y = 0;
};

// One piece of a contour line as the tracer yields it, from P1 to P2.
struct TContourSegment {
    TContourPoint P1;
    TContourPoint P2;
};

// Converts a point in grid coordinates to a canvas point.
using TPointConvertFunc = std::function<QPoint(const TContourPoint &)>;
// Converts the grid's x and y vectors to canvas coordinates in place.
using TVecsConvertProc = std::function<void(TVec &xs, TVec &ys)>;

// A rectangular grid of node values and a list of contour levels, traced
// into contour segments with the CONREC algorithm. Only the node counts are
// stored; the values are refilled before every use.
class TContourMap {
public:
    TContourMap();
    virtual ~TContourMap() = default;
    TContourMap(const TContourMap &) = delete;
    TContourMap &operator=(const TContourMap &) = delete;

    // Node (i, j) lies at (X[i], Y[j]) with the value Data(j, i): ny rows of
    // nx columns. Z holds the contour levels, ascending.
    const TMtx &Data() const { return FData; }
    const TVec &X() const { return FX; }
    const TVec &Y() const { return FY; }
    const TVec &Z() const { return FZ; }
    TMtx &Data() { return FData; }
    TVec &X() { return FX; }
    TVec &Y() { return FY; }
    TVec &Z() { return FZ; }

    // Draws every traced segment as a line of its own with the canvas's pen;
    // coordinates are used as logical canvas coordinates, rounded.
    virtual void Draw(TCanvas &canvas);

    // int32 number of x nodes, int32 number of y nodes.
    virtual void WriteData(TStream &S) const;
    // Reads the two counts and sets the lengths of X and Y (zero-filled).
    virtual void ReadData(TStream &S);

    // Appends one line per node, y the outer and x the inner loop: x and y
    // converted from metres to unitMap and the value from metres to unitWL,
    // separated by tabs, in the format " 0.######;-0.#######" with the
    // locale's decimal separator. A non-empty decimalSeparator then replaces
    // every "," of every line of the list. The offsets and the scale do not
    // change the output. Raises EConvertError for units of another family.
    virtual void SaveToStrings(TConvType unitMap, TConvType unitWL, QStringList &strings, double xOffset,
                               double yOffset, double mapScale, const QString &decimalSeparator) const;
    // The same lines as a plain text file with CR LF line ends, replacing an
    // existing file (EFOpenError or EWriteError when it cannot be written).
    virtual void SaveToFile(TConvType unitMap, TConvType unitWL, const QString &fileName, double xOffset,
                            double yOffset, double mapScale, const QString &decimalSeparator) const;

    // Node counts in x or y that a file may give. A grid has at least one
    // cell, and the grid dialog allows at most 10001 nodes a side.
    static constexpr std::int32_t MinNodes = 2;
    static constexpr std::int32_t MaxNodes = 10001;

    // The CONREC case of a triangle by the signs of its first vertex, its
    // centre vertex and its third vertex, each -1, 0 or +1 stored as 0, 1, 2.
    using TCastArray = std::array<std::array<std::array<std::int32_t, 3>, 3>, 3>;
    static const TCastArray casttab;

protected:
    // True when Data has ny rows and nx columns and there is a level.
    bool GridIsComplete() const;
    // Runs CONREC over the grid and calls segment(k, x1, y1, x2, y2) for
    // every segment of level k: cells from the last row to the first, columns
    // left to right, levels ascending, triangles 1 to 4. A level is traced in
    // a cell when the cell's lowest corner < level <= its highest corner; a
    // cell with a corner that is not a finite number yields nothing.
    // Requires GridIsComplete().
    void TraceSegments(const std::function<void(int k, double x1, double y1, double x2, double y2)> &segment) const;

    TMtx FData;
    TVec FY;
    TVec FX;
    TVec FZ;

    // The tracer with the segment call inlined; defined in contour_map.cpp
    // and used there only.
    template <class TSegmentFunc> void TraceSegmentsWith(TSegmentFunc &&segment) const;
};

// A line that is drawn over the contour labels (a stream line, a contour
// line drawn after the label's own): its points, the box around them and
// its pen width, in canvas units.
struct TKeepOffLine {
    std::span<const QPoint> Points;
    QRect Box;
    int Width = 1;
    TKeepOffLine(std::span<const QPoint> points, int width);
    // Whether the line, as wide as its pen, runs through the rectangle.
    bool Crosses(const QRect &r) const;
};

// Where contour labels may stand, in canvas units: within Inside (no limit
// when it is null), off every rectangle of KeepOff and clear of every line
// of Lines. Every label drawn adds its own rectangle to KeepOff, so that the
// next keeps off it.
struct TContourLabelRoom {
    QRect Inside;
    std::vector<QRect> KeepOff;
    std::vector<TKeepOffLine> Lines;
    bool Fits(const QRect &label) const;
};

// One contour line: the segments of one level and the polyline of one chain
// of them in canvas coordinates, with its pen and its labels.
class TContourLine {
public:
    TContourLine();

    double ZLevel() const { return FZLevel; }
    void SetZLevel(double v) { FZLevel = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool v) { FShowLabels = v; }
    int LabelDistance() const { return FLabelDistance; }
    void SetLabelDistance(int v) { FLabelDistance = v; }
    const QString &LabelMask() const { return FLabelMask; }
    void SetLabelMask(const QString &v) { FLabelMask = v; }
    TStreamFont &Font() { return FFont; }
    const TStreamFont &Font() const { return FFont; }
    bool DeleteBackground() const { return FDeleteBackground; }
    void SetDeleteBackground(bool v) { FDeleteBackground = v; }
    double LabelFactor() const { return FLabelFactor; }
    void SetLabelFactor(double v) { FLabelFactor = v; }

    const std::vector<TContourSegment> &Segments() const { return FSegments; }
    void AddSegment(double x1, double y1, double x2, double y2);

    // The polyline in canvas coordinates.
    std::vector<QPoint> PtArray;

    // Draws PtArray with the line's width and colour, then its labels when
    // ShowLabels is set (within room, which takes the labels drawn).
    void Draw(TCanvas &canvas) const;
    void Draw(TCanvas &canvas, TContourLabelRoom &room) const;
    // Value labels along PtArray: the first after 250 units or LabelDistance,
    // whichever is shorter, then every LabelDistance, never on the last
    // segment. The text is ZLevel × LabelFactor in LabelMask; it reads from
    // left to right whichever way its segment runs. A label that would not
    // fit the room moves on along the line to the next segment where it does;
    // each label drawn is added to the room's KeepOff.
    void DrawLabels(TCanvas &canvas) const;
    void DrawLabels(TCanvas &canvas, TContourLabelRoom &room) const;
    // Joins the first segment and every segment that meets an end of the
    // chain (exact equality, earliest segment first, restarting after each
    // join) into PtArray, converted with convert or rounded without one. The
    // line keeps no segments; the ones left over are returned in reverse
    // order as a new line, or none when nothing is left.
    std::unique_ptr<TContourLine> MakePolyline(const TPointConvertFunc &convert);

private:
    double FZLevel = 0;
    int FWidth = 1;
    TColor FColor = 0;
    bool FShowLabels = false;
    int FLabelDistance = 50;
    QString FLabelMask;
    TStreamFont FFont;
    bool FDeleteBackground = false;
    double FLabelFactor = 1;
    std::vector<TContourSegment> FSegments;
};

// The labelled contour lines of the grid and their settings.
class TVXContourMap : public TContourMap {
public:
    TVXContourMap();
    ~TVXContourMap() override;

    // The contour lines: first one line per level (its first chain), then
    // the further chains of every level, grouped by level ascending.
    std::vector<std::unique_ptr<TContourLine>> TheLines;

    const TPointConvertFunc &ConvertPointFunc() const { return FConvertPointFunc; }
    void SetConvertPointFunc(TPointConvertFunc f) { FConvertPointFunc = std::move(f); }

    // Draws every line in list order when ShowContours is set; no label
    // stands on another.
    void Draw(TCanvas &canvas) override;
    // Where the lines' labels may stand when they are drawn (by default
    // anywhere).
    const TContourLabelRoom &LabelRoom() const { return FLabelRoom; }
    void SetLabelRoom(TContourLabelRoom room) { FLabelRoom = std::move(room); }
    // Rebuilds TheLines from the grid and the levels: every connected chain
    // of a level's segments becomes one line with one polyline.
    virtual void MakeContourLines();
    // Builds what the map shows from the grid; here the contour lines.
    // mapBMP is the part of the background image under the grid (none when
    // no image is shown) and dest its place on the canvas as x, y, width and
    // height in canvas units.
    virtual void PrepareMap(const QImage *mapBMP, const QRect &dest);
    // A circle of radius 3 around every grid node, node coordinates rounded.
    virtual void DrawGrid(TCanvas &canvas);

    bool ZAutoMin() const { return FZAutoMin; }
    void SetZAutoMin(bool v) { FZAutoMin = v; }
    int LineLabelDist() const { return FLineLabelDist; }
    void SetLineLabelDist(int v) { FLineLabelDist = v; }
    bool LineLabels() const { return FLineLabels; }
    void SetLineLabels(bool v) { FLineLabels = v; }
    bool ZAutoDist() const { return FZAutoDist; }
    void SetZAutoDist(bool v) { FZAutoDist = v; }
    bool ZAutoMax() const { return FZAutoMax; }
    void SetZAutoMax(bool v) { FZAutoMax = v; }
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int v) { FLineWidth = v; }
    const QString &LineLabelFormat() const { return FLineLabelFormat; }
    void SetLineLabelFormat(const QString &v) { FLineLabelFormat = v; }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor v) { FLineColor = v; }
    TStreamFont &LineLabelFont() { return FLineLabelFont; }
    const TStreamFont &LineLabelFont() const { return FLineLabelFont; }
    double ZDist() const { return FZDist; }
    void SetZDist(double v) { FZDist = v; }
    double ZMin() const { return FZMin; }
    void SetZMin(double v) { FZMin = v; }
    double ZMax() const { return FZMax; }
    void SetZMax(double v) { FZMax = v; }
    bool ShowContours() const { return FShowContours; }
    void SetShowContours(bool v) { FShowContours = v; }
    bool AxisLabels() const { return FAxisLabels; }
    void SetAxisLabels(bool v) { FAxisLabels = v; }
    bool LineLabelDeleteBackground() const { return FLineLabelDeleteBackground; }
    void SetLineLabelDeleteBackground(bool v) { FLineLabelDeleteBackground = v; }
    double LabelFactor() const { return FLabelFactor; }
    // Also sets the factor of every line.
    virtual void SetLabelFactor(double v);

    // The line settings, then the grid's record. The label font is the
    // legacy short-string record in files of major version 5 and older.
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;

private:
    bool FZAutoMin = true;
    int FLineLabelDist = 500;
    bool FLineLabels = true;
    bool FZAutoDist = true;
    bool FZAutoMax = true;
    int FLineWidth = 3;
    QString FLineLabelFormat = QStringLiteral("##0.0#");
    TColor FLineColor = 0xFF0000;
    TStreamFont FLineLabelFont;
    double FZDist = 0;
    double FZMin = 0;
    double FZMax = 0;
    bool FShowContours = false;
    bool FAxisLabels = false;
    bool FLineLabelDeleteBackground = true;
    double FLabelFactor = 1;
    TPointConvertFunc FConvertPointFunc;
    TContourLabelRoom FLabelRoom;
    // Memory that MakeContourLines keeps from one run to the next.
    struct TWork;
    std::unique_ptr<TWork> FWork;
};

enum TLegendPos : std::uint8_t { lpNone = 0, lpBottom = 1, lpTop = 2 };

// The grid shaded in colours: every cell gets the colour of the mean of its
// four corners on a linear ramp from MinColor at ZColorMin to MaxColor at
// ZColorMax, with threshold colours below and above. The cells are painted
// as opaque rectangles or, over a background image, blended into a copy of
// the image under the grid; a legend shows the ramp with its values.
class TVXColorShadedContourMap : public TVXContourMap {
public:
    TVXColorShadedContourMap() = default;

    // One colour per cell, [cell row][cell column]: ny - 1 rows of nx - 1.
    // A cell with a corner that is no finite number holds clNone and is not
    // painted.
    std::vector<std::vector<TColor>> Colors;

    // The ramp. NaN gives clNone. When ZColorMin equals ZColorMax (a flat
    // grid with automatic bounds), a value equal to both gets MinColor.
    virtual TColor ValueToColor(double v) const;
    // With automatic bounds, ZColorMin and ZColorMax become the smallest and
    // largest finite node values; then the colour of every cell. A grid of
    // fewer than two rows or columns leaves Colors as it was. A grid without
    // a finite value, or of one value under automatic bounds, has no ramp:
    // Colors is emptied and the legend is not drawn until cells are made.
    virtual void MakeColorCells();
    // The contour lines, then the colour cells.
    void MakeContourLines() override;
    // MakeContourLines, then the blended raster: a copy of mapBMP with every
    // cell filled over it in its colour at the alpha of Transparency. No
    // raster without an image or with an empty destination.
    void PrepareMap(const QImage *mapBMP, const QRect &dest) override;
    // With ShowColors: the cells as opaque rectangles where the raster does
    // not cover the grid, then the raster; always the contour lines on top.
    void Draw(TCanvas &canvas) override;
    // The colour legend centred under (lpBottom) or in the top of (lpTop)
    // the grid, with caption text and the values on its scale times factor.
    // Nothing without ShowColors or with lpNone.
    virtual void DrawLegend(TCanvas &canvas, const QString &text, double factor);
    // The legend's outer frame as DrawLegend would draw it (corners in
    // canvas units, normalised) for the same caption and factor; empty
    // when no legend is drawn. Sets the canvas font as DrawLegend does.
    QRect LegendFrame(TCanvas &canvas, const QString &text, double factor) const;
    // A shift in canvas units added to the legend's place, so that the
    // drawing of the map can move it off what it would cover. Not stored.
    QPoint LegendOffset() const { return FLegendOffset; }
    void SetLegendOffset(QPoint v) { FLegendOffset = v; }

    // The alpha of the blended cells: round((100 - transparency) * 2.55),
    // limited to 0 .. 255.
    static int CellAlpha(int transparency);

    const TVecsConvertProc &ConvertVecsProc() const { return FConvertVecsProc; }
    void SetConvertVecsProc(TVecsConvertProc f) { FConvertVecsProc = std::move(f); }
    // The blended raster (null when there is none) and its place on the
    // canvas as x, y, width, height.
    const QImage &MapBitmap() const { return FMapBMP; }
    const QRect &MapRect() const { return FMapRect; }

    bool ZColorMinAuto() const { return FZColorMinAuto; }
    void SetZColorMinAuto(bool v) { FZColorMinAuto = v; }
    bool ZColorMaxAuto() const { return FZColorMaxAuto; }
    void SetZColorMaxAuto(bool v) { FZColorMaxAuto = v; }
    double ZColorMax() const { return FZColorMax; }
    void SetZColorMax(double v) { FZColorMax = v; }
    double ZColorMin() const { return FZColorMin; }
    void SetZColorMin(double v) { FZColorMin = v; }
    int Transparency() const { return FTransparency; }
    void SetTransparency(int v) { FTransparency = v; }
    TColor MaxThresColor() const { return FMaxThresColor; }
    void SetMaxThresColor(TColor v) { FMaxThresColor = v; }
    TColor MinThresColor() const { return FMinThresColor; }
    void SetMinThresColor(TColor v) { FMinThresColor = v; }
    TColor MinColor() const { return FMinColor; }
    void SetMinColor(TColor v) { FMinColor = v; }
    TColor MaxColor() const { return FMaxColor; }
    void SetMaxColor(TColor v) { FMaxColor = v; }
    bool ShowColors() const { return FShowColors; }
    void SetShowColors(bool v) { FShowColors = v; }
    TLegendPos LegendPos() const { return FLegendPos; }
    void SetLegendPos(TLegendPos v) { FLegendPos = v; }

    // The colour settings, then the contour-line record.
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;

private:
    bool FZColorMinAuto = true;
    bool FZColorMaxAuto = true;
    double FZColorMax = 0;
    double FZColorMin = 0;
    int FTransparency = 60;
    TColor FMaxThresColor = 0x800000;
    TColor FMinThresColor = 0xFFFFFF;
    TColor FMinColor = 0xFFFFFF;
    TColor FMaxColor = 0xFF0000;
    bool FShowColors = false;
    TLegendPos FLegendPos = lpBottom;
    QPoint FLegendOffset;
    // The last MakeColorCells found nothing to shade (not stored).
    bool FNothingShaded = false;
    TVecsConvertProc FConvertVecsProc;
    QRect FMapRect;
    QImage FMapBMP;

    // The legend's bar (base line Y0, left edge X0, width W), its caption's
    // height H and its outer frame's left edge and width.
    // The values under its three ticks as they are printed.
    struct TLegendLayout {
        bool Shown = false;
        int Y0 = 0, X0 = 0, W = 0, H = 0, FrameLeft = 0, FrameWidth = 0;
        std::array<QString, 3> Values;
    };
    TLegendLayout LayoutLegend(TCanvas &canvas, const QString &text, double factor) const;

protected:
    // Copies of X and Y converted with ConvertVecsProc when one is set.
    void ConvertedNodes(TVec &xs, TVec &ys) const;
};

// A stream line: its seed in grid coordinates and the traced line in canvas
// coordinates.
class TStreamline {
public:
    TStreamline(double seedX, double seedY) : FSeedX(seedX), FSeedY(seedY) {}
    virtual ~TStreamline() = default;

    double SeedX() const { return FSeedX; }
    void SetSeedX(double v) { FSeedX = v; }
    double SeedY() const { return FSeedY; }
    void SetSeedY(double v) { FSeedY = v; }

    std::vector<QPoint> PtArray;

    // PtArray as one polyline with the canvas's pen.
    virtual void Draw(TCanvas &canvas) const;

private:
    double FSeedX;
    double FSeedY;
};

// The project's contour map: the colour-shaded map plus stream lines traced
// down the slope of the grid values. Its stream-line colour and width are
// stored by the project, the lines themselves never, so its record is that
// of the colour-shaded map.
class TVXMapWithStreamLines : public TVXColorShadedContourMap {
public:
    TVXMapWithStreamLines() = default;

    TColor StreamLineColor() const { return FStreamLineColor; }
    void SetStreamLineColor(TColor v) { FStreamLineColor = v; }
    int StreamLineWidth() const { return FStreamLineWidth; }
    void SetStreamLineWidth(int v) { FStreamLineWidth = v; }

    std::vector<std::unique_ptr<TStreamline>> Streamlines;

    // A new stream line with that seed, appended; traced by the next
    // MakeContourLines.
    virtual TStreamline *AddStreamline(double seedX, double seedY);
    // The cell that holds the point: column i with X[i] <= x < X[i + 1],
    // row j with Y[j] <= y < Y[j + 1]. A point on the last grid line lies
    // outside.
    bool FindGridCell(double x, double y, int &row, int &column) const;
    // Contour lines and colour cells, then every stream line traced from
    // its seed along the steepest descent of the grid, cell by cell, each
    // cell a bilinear element, in steps of a quarter of the cell's diagonal
    // and at most 10 steps a cell. A line ends outside the grid, in a cell
    // it cannot leave within 10 steps, when it stays in the cell just traced,
    // after nx + ny + 1 cells, where the slope is flat and at a cell with a
    // corner that is no finite number. A seed outside the grid leaves its
    // line as it was.
    void MakeContourLines() override;
    // Colours and contour lines, then the stream lines in their pen.
    void Draw(TCanvas &canvas) override;

private:
    void TraceStreamline(TStreamline &line, std::vector<TContourPoint> &points) const;

    TColor FStreamLineColor = 255;
    int FStreamLineWidth = 3;
};
