#pragma once
// The site map's contour objects: the grid with the CONREC tracer and the
// grid export, the labelled contour lines, the colour-shaded settings and
// the stream-line map that the project owns. In the project file each class
// writes its own fields first and then calls its base's record, so the
// record of the stream-line map is the colour-shaded record, then the
// contour-line record, then the grid's size.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
    // ShowLabels is set.
    void Draw(TCanvas &canvas) const;
    // Value labels along PtArray: the first after 250 units or LabelDistance,
    // whichever is shorter, then every LabelDistance, never on the last
    // segment. The text is ZLevel × LabelFactor in LabelMask.
    void DrawLabels(TCanvas &canvas) const;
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

    // Draws every line in list order when ShowContours is set.
    void Draw(TCanvas &canvas) override;
    // Rebuilds TheLines from the grid and the levels: every connected chain
    // of a level's segments becomes one line with one polyline.
    virtual void MakeContourLines();
    // Builds what the map shows from the grid; here the contour lines.
    virtual void PrepareMap(QImage *mapBMP, const TRect &dest);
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
    // Memory that MakeContourLines keeps from one run to the next.
    struct TWork;
    std::unique_ptr<TWork> FWork;
};

enum TLegendPos : std::uint8_t { lpNone = 0, lpBottom = 1, lpTop = 2 };

// The settings of the colour-shaded cells and their legend.
class TVXColorShadedContourMap : public TVXContourMap {
public:
    TVXColorShadedContourMap() = default;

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
};

// The project's contour map: the colour-shaded map plus stream lines. Its
// stream-line colour and width are stored by the project, the lines
// themselves never, so its record is that of the colour-shaded map.
class TVXMapWithStreamLines : public TVXColorShadedContourMap {
public:
    TVXMapWithStreamLines() = default;

    TColor StreamLineColor() const { return FStreamLineColor; }
    void SetStreamLineColor(TColor v) { FStreamLineColor = v; }
    int StreamLineWidth() const { return FStreamLineWidth; }
    void SetStreamLineWidth(int v) { FStreamLineWidth = v; }

private:
    TColor FStreamLineColor = 255;
    int FStreamLineWidth = 3;
};
