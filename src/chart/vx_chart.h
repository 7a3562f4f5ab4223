#pragma once
// TVXChart: the two-dimensional chart. It draws a frame (plot
// background, time markings, four axes, the fit line and the vertical line)
// in chart units of 0.1 mm, x to the right and y down from the chart's
// top-left corner; owners draw their data on it afterwards. The same Draw
// serves the screen, printers, PDF and SVG: only the mapping of chart units
// to device pixels differs.
//
// The chart is a plain object: reports, file upgrades and tests make and
// draw charts without any window. On the screen a TVXChartView shows it and
// does the mouse work. The chart owns its axes, legend font and lines;
// owners change them in place.
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "canvas/canvas.h"
#include "chart/chart_markers.h"
#include "chart/chart_mouse.h"
#include "chart/vx_axis.h"
#include "chart/vx_line.h"
#include "model/stream_font.h"
#include "platform/binary_stream.h"
#include "platform/numeric.h"

// An interval of the top axis, in its units.
struct TTimeRange {
    double Starttime = 0;
    double Endtime = 0;
};

enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };

// The mapping of world values on two axes to chart units, set up once for
// many points: GetScreenPoint's arithmetic without its per-call set-up.
struct TPlotMapping {
    TRect Rect;
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0; // on the axes' scales (decimal logarithms on log axes)
    double KX = 0, KY = 0;                         // chart units per scale unit; 0 for an empty range
    bool XLog = false, YLog = false, YInvert = false;

    // The chart point of a world point; callers pass values the axes can
    // show. The arithmetic of WorldToPixel, with its quotients taken once.
    QPoint Map(double ax, double ay) const { return QPoint(MapX(ax), MapY(ay)); }
    // The two coordinates alone.
    int MapX(double ax) const
    {
        const double x = XLog ? std::log10(ax) : ax;
        return Round(XMax != XMin ? KX * (x - XMin) + Rect.Left : double(Rect.Left));
    }
    int MapY(double ay) const
    {
        const double y = YLog ? std::log10(ay) : ay;
        const int py = Round(double(Rect.Top) + Round(YMax != YMin ? KY * (y - YMin) : 0.0));
        return YInvert ? Saturate(std::int64_t(Rect.Top) + Rect.Bottom - py) : py;
    }
    // Whether the axes can show a world point: finite, and positive on
    // logarithmic axes.
    bool CanShow(double ax, double ay) const
    {
        return std::isfinite(ax) && std::isfinite(ay) && (!XLog || ax > 0) && (!YLog || ay > 0);
    }
    // As above; Valid says whether both values are finite (and positive on
    // logarithmic axes); an invalid point gives (0, 0).
    QPoint Map(double ax, double ay, bool &Valid) const
    {
        if (!std::isfinite(ax) || !std::isfinite(ay)) {
            Valid = false;
            return QPoint(0, 0);
        }
        Valid = (!XLog || ax > 0) && (!YLog || ay > 0);
        return Map(ax, ay);
    }

private:
    // RoundHalfEven32 for the many points of a series: within the int32
    // range the sum with 1.5 * 2^52 rounds to an integer in the default
    // rounding mode (halves to even) and the difference is exact. NaN gives
    // 0, larger values saturate.
    static int Round(double v)
    {
        constexpr double magic = 6755399441055744.0;
        if (std::fabs(v) < 2147483647.0)
            return static_cast<int>((v + magic) - magic);
        if (std::isnan(v))
            return 0;
        return v > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    }
    static int Saturate(std::int64_t v)
    {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
    }
};

// Fired after each screen paint and each copy with DrawSender as sender and
// the canvas drawn on, mapped to chart units.
using TChartPaintEvent = std::function<void(QObject *Sender, TCanvas &ACanvas)>;

class TVXChart {
public:
    TVXChart();
    virtual ~TVXChart();
    TVXChart(const TVXChart &) = delete;
    TVXChart &operator=(const TVXChart &) = delete;

    std::int32_t ChartWidth() const { return FChartWidth; }
    void SetChartWidth(std::int32_t value);
    std::int32_t ChartHeight() const { return FChartHeight; }
    void SetChartHeight(std::int32_t value);
    std::int32_t Zoom() const { return FZoom; }
    void SetZoom(std::int32_t value);
    std::int32_t MarginTop() const { return FMarginTop; }
    // The top and bottom margins of the last Draw: MarginTop and
    // MarginBottom, or more where a legend above or below the plot needs
    // more room beside the axis on that side (see SetLegendSource).
    std::int32_t DrawnMarginTop() const { return std::max(FMarginTop, FTopRoom); }
    std::int32_t DrawnMarginBottom() const { return std::max(FMarginBottom, FBottomRoom); }
    void SetMarginTop(std::int32_t value) { FMarginTop = value; }
    std::int32_t MarginLeft() const { return FMarginLeft; }
    // The left margin of the last Draw: MarginLeft, or more when the left
    // axis's labels and caption need more room to stay within the chart.
    std::int32_t DrawnMarginLeft() const { return std::max(FMarginLeft, FLeftAxisRoom); }
    void SetMarginLeft(std::int32_t value) { FMarginLeft = value; }
    std::int32_t MarginRight() const { return FMarginRight; }
    void SetMarginRight(std::int32_t value) { FMarginRight = value; }
    std::int32_t MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(std::int32_t value) { FMarginBottom = value; }
    TColor ChartColor() const { return FChartColor; }
    void SetChartColor(TColor value) { FChartColor = value; }
    bool ChartWidthAuto() const { return FChartWidthAuto; }
    void SetChartWidthAuto(bool value) { FChartWidthAuto = value; }
    bool ChartHeightAuto() const { return FChartHeightAuto; }
    void SetChartHeightAuto(bool value) { FChartHeightAuto = value; }

    TVXHorzAxis &TopAxis() { return *FTopAxis; }
    TVXVertAxis &LeftAxis() { return *FLeftAxis; }
    TVXHorzAxis &BottomAxis() { return *FBottomAxis; }
    TVXVertAxis &QAxis() { return *FQAxis; }
    TVXLine &FitLine() { return *FFitLine; }
    TVerticalLine &VertLine() { return *FVertLine; }

    bool LegendVisible() const { return FLegendVisible; }
    void SetLegendVisible(bool value) { FLegendVisible = value; }
    // Values <= 0 are ignored; a stream may still bring them (see below).
    std::int32_t LegendRows() const { return FLegendRows; }
    void SetLegendRows(std::int32_t value);
    std::int32_t LegendCols() const { return FLegendCols; }
    void SetLegendCols(std::int32_t value);
    // The rows and columns a legend is laid out with: a stored count of 0
    // or below is kept for the stream but drawn as 1.
    std::int32_t DrawnLegendRows() const { return FLegendRows > 0 ? FLegendRows : 1; }
    std::int32_t DrawnLegendCols() const { return FLegendCols > 0 ? FLegendCols : 1; }
    TStreamFont &LegendFont() { return FLegendFont; }
    TAnchorKind LegendPosition() const { return FLegendPosition; }
    void SetLegendPosition(TAnchorKind value) { FLegendPosition = value; }
    // The entries of the legend the owner draws after Draw, asked for at
    // the start of each Draw: a legend above or below the plot takes the
    // rows it needs (long entries wrapped) from the plot, so that the
    // plot's frame, axes and captions stay clear of it. Without a source
    // the margins alone hold the legend.
    using TLegendSource = std::function<std::vector<TLegendEntry>()>;
    void SetLegendSource(TLegendSource value) { FLegendSource = std::move(value); }
    const TLegendSource &LegendSource() const { return FLegendSource; }
    // The entries DrawLegend lays out for these items.
    static std::vector<TLegendEntry> LegendEntries(std::span<const TLegendItem> Items, bool WithLines);
    // The legend's rectangle at its last drawing (empty when none was drawn).
    TRect LegendRect() const { return FLegendRect; }

    bool QDiagram() const { return FQDiagram; }
    // Also shows or hides the Q axis.
    void SetQDiagram(bool value);
    double SplitRatio() const { return FSplitRatio; }
    // Only values in [0, 1] are taken.
    virtual void SetSplitRatio(double Value);
    // SplitRatio while QDiagram is set, else 1.
    virtual double GetSplitRatio() const;

    TColor MarkingColor() const { return FMarkingColor; }
    void SetMarkingColor(TColor value) { FMarkingColor = value; }
    bool DrawTimeMarkings() const { return FDrawTimeMarkings; }
    void SetDrawTimeMarkings(bool value) { FDrawTimeMarkings = value; }
    const TChartPaintEvent &AfterDrawChart() const { return FAfterDrawChart; }
    void SetAfterDrawChart(TChartPaintEvent value) { FAfterDrawChart = std::move(value); }

    // Intervals of the top axis that Draw shades when DrawTimeMarkings is set.
    std::vector<TTimeRange> TimeRanges;

    // ---- The window a chart is shown in (all optional)
    // The screen paint: MapModeScreen, Draw, then AfterDrawChart.
    virtual void PaintScreen(QObject *Sender, TCanvas &ACanvas);
    // Called whenever the chart's size on the screen may have changed (size,
    // zoom, a stream read); the window resizes its paint box.
    void SetOnScreenSizeChanged(std::function<void()> value) { FOnScreenSizeChanged = std::move(value); }
    // The logical resolution of the screen the chart is shown on; 96 dpi
    // until a window sets it. Values <= 0 are ignored.
    void SetScreenDpi(int dpiX, int dpiY);
    // The canvas a window paints the chart on while it paints, for the
    // point-list form of DrawData; nullptr at other times.
    TCanvas *ScreenCanvas() const { return FScreenCanvas; }
    void SetScreenCanvas(TCanvas *value) { FScreenCanvas = value; }
    // The sender AfterDrawChart receives: the window's paint box, nullptr for
    // a chart without a window.
    QObject *DrawSender() const { return FDrawSender; }
    void SetDrawSender(QObject *value) { FDrawSender = value; }
    // A line DrawLine leaves out: the one a window draws itself over a
    // cached picture of the chart while it is dragged.
    void SetLineLeftOut(const TVXLine *value) { FLineLeftOut = value; }

    // Whether a paint-box position lies within 7 chart units of a visible
    // line (the segment across the plot; for a vertical line from YMin to
    // YMax).
    virtual bool HitTestLine(int X, int Y, const TVXLine *ALine) const;

    // ---- Mappings of chart units to a device
    // Screen: window extent (ChartWidth, ChartHeight), viewport extent the
    // chart's size in pixels at the screen's logical resolution times Zoom,
    // window origin 0. Also tells the window of the size.
    virtual void MapModeScreen(TCanvas &ACanvas);
    // Printer: the chart at its true size on the canvas's device, window
    // origin 0; the zoom does not apply.
    virtual void MapModePrinter(TCanvas &ACanvas);
    // One logical unit is 0.1 mm on the canvas's device; origins unchanged.
    static void MapModeMM10(TCanvas &ACanvas);
    // The screen mapping and the chart's size on the screen in pixels.
    TCanvasMapping ScreenMapping() const;
    QSize ScreenSize() const;

    // ---- Coordinates
    // The plot area of a y axis in chart units (the Q axis has the lower part
    // of a split plot).
    virtual void GetPlotRect(const TVXVertAxis *YAxis, QPoint &TopLeft, QPoint &BottomRight) const;
    // The chart-unit point of a world point on two axes. Callers pass values
    // the axes can show.
    virtual QPoint GetScreenPoint(double ax, double ay, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis) const;
    // As above; Valid says whether both values are finite (and positive on
    // logarithmic axes); an invalid point gives (0, 0).
    virtual QPoint GetScreenPoint(double ax, double ay, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                                  bool &Valid) const;
    // The mapping GetScreenPoint uses for the two axes.
    TPlotMapping PlotMapping(const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis) const;
    // A paint-box mouse position in chart units.
    virtual QPoint MapMousePos(int x, int y) const;
    // The world point of a chart-unit point; true when it lies in the plot
    // area of YAxis.
    virtual bool MapChartToReal(int x, int y, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                                TDblPoint &RealPos) const;
    virtual bool MapMousePosReal(int x, int y, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                                 TDblPoint &RealPos) const;

    // ---- Ranges and size
    // The first axis takes Min and Max from the X values of the first two
    // points, the second the smaller and larger of their Y values; with
    // three axes and four points the third takes the X values of points 3
    // and 4.
    virtual void SetAxisRanges(const std::vector<TDblPoint> &Ranges, const std::vector<TVXAxis *> &Axes);
    // Fits ChartWidth and ChartHeight (those whose auto flag is set) to a
    // window of ClientSize pixels; true when either changed.
    virtual bool AutoSize(QSize ClientSize);
    // Gives a decade the same length on both axes by changing the chart's size.
    virtual void MakeIsometric(const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis);

    // ---- Drawing (chart units; the caller sets the mapping)
    // Lays out the rooms around the plot on the canvas as Draw does first:
    // the left axis's room and the room of a legend above or below the plot
    // (DrawnMarginLeft, DrawnMarginTop, DrawnMarginBottom).
    void LayOutRooms(TCanvas &ACanvas);
    virtual void Draw(TCanvas &ACanvas);
    virtual void Print(TCanvas &ACanvas) { Draw(ACanvas); }
    // The line across the plot (clipped to it) when it is visible.
    virtual void DrawLine(TCanvas &ACanvas, const TVXLine *ALine);

    // ---- Data (owners call these after Draw, or in AfterDrawChart)
    //
    // World values are mapped with GetScreenPoint. Points that the axes
    // cannot show (not finite, or not positive on a logarithmic axis) are
    // never drawn: a line breaks at them and a step curve passes over them,
    // unless said otherwise below.
    // The data operations clip to the plot area (the matrix form of DrawData
    // to the plot rectangle of its y axis); markers, the point of interest
    // and the legend do not clip.
    // Long series cost what the device shows, not what they hold: a line
    // passes at most the first, highest, lowest and last point of each
    // device column to the canvas, and markers come once per device
    // position (none whose marker lies wholly outside the clip), so the
    // picture is that of every point.

    // One marker centred on the chart-unit point (x, y); nothing for size 0.
    // Leaves a solid brush in the marker colour and a solid black pen (the
    // line-only shape: the marker colour, MarkerSize wide).
    static void DrawMarker(TCanvas &ACanvas, int x, int y, std::int32_t MarkerSize, TColor MarkerColor,
                           TMarkerShape MarkerShape);
    // The point-list form on ScreenCanvas, mapped to the screen, without
    // arrows. Qt paints a widget only in its paint event, so this draws only
    // while a window paints the chart (from AfterDrawChart); at other times
    // it does nothing.
    virtual void DrawData(std::span<const TDblPoint> Points, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                          bool DrawPoints, TDataLineStyle LineStyle, std::int32_t LineWidth, TMarkerShape Shape,
                          std::int32_t MarkerSize, TColor MarkerColor, TColor LineColor);
    // A list of world points as markers, a line or a step curve from the
    // corner (XAxis.Min, YAxis.Min). With DrawArrow and dlLine the points
    // stand in pairs and every pair's segment gets an arrow head. Leaves the
    // pen width at 1.
    virtual void DrawData(TCanvas &ACanvas, std::span<const TDblPoint> Points, const TVXHorzAxis &XAxis,
                          const TVXVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle,
                          std::int32_t LineWidth, TMarkerShape Shape, std::int32_t MarkerSize, TColor MarkerColor,
                          TColor LineColor, bool DrawArrow, std::int32_t ArrowSize);
    // Rows StartRow..EndRow of a matrix (x in column XCol, y in YCol). An
    // empty matrix or a column outside it draws nothing; the rows are cut to
    // the matrix. Lines start each run of valid rows anew, from the world
    // origin when LineOrigin is set. A step curve rises from the origin's
    // level and falls back to it after the last valid row, optionally filled.
    // Leaves the pen width at 1.
    virtual void DrawData(TCanvas &ACanvas, const TMtx &Mtx, std::int32_t XCol, std::int32_t YCol,
                          std::int32_t StartRow, std::int32_t EndRow, const TVXHorzAxis &XAxis,
                          const TVXVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle,
                          std::int32_t LineWidth, TMarkerShape Shape, std::int32_t MarkerSize, TColor MarkerColor,
                          TColor LineColor, bool FillHistogramm, TColor FillColor, bool LineOrigin);
    // The rows read as a depth profile: the value (XCol) across, the depth
    // (YCol) down. A line skips invalid rows without breaking; with Fill the
    // area between the plot's left edge and the profile is filled. A step
    // curve gives each row the depths halfway to its neighbours. Leaves the
    // pen width at 1.
    virtual void DrawDataVert(TCanvas &ACanvas, const TMtx &MTX, std::int32_t XCol, std::int32_t YCol,
                              std::int32_t StartRow, std::int32_t EndRow, const TVXHorzAxis &XAxis,
                              const TVXVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle,
                              std::int32_t LineWidth, TMarkerShape Shape, std::int32_t MarkerSize,
                              TColor MarkerColor, TColor LineColor, bool Fill, TColor FillColor);
    // One horizontal bar per value, bar i at height i + 1 of the left axis,
    // from x = 0 to the value; values that cannot be shown leave their slot
    // empty. Leaves the bar outline width on the canvas.
    virtual void DrawBarData(TCanvas &ACanvas, std::span<const double> Points, const TVXHorzAxis &XAxis,
                             std::int32_t LineWidth, TColor BarColor);
    // One segment between two world points; restores the pen width and
    // leaves the pen style solid.
    virtual void DrawLine(TCanvas &ACanvas, double x1, double y1, double x2, double y2, const TVXHorzAxis &XAxis,
                          const TVXVertAxis &YAxis, TPenStyle LineStyle, std::int32_t LineWidth, TColor LineColor);
    // The line y' = a x' + b in axis space (decimal logarithms on
    // logarithmic axes) across the x axis's range; restores the pen width.
    virtual void DrawStraightLine(TCanvas &ACanvas, double a, double b, const TVXHorzAxis &XAxis,
                                  const TVXVertAxis &YAxis, TColor LineColor, std::int32_t LineWidth);
    // A vertical line at xvalue from YAxis.Min to YAxis.Max; restores the pen
    // width and leaves the pen style solid.
    virtual void DrawVerticalLine(TCanvas &ACanvas, double xvalue, const TVXHorzAxis &XAxis,
                                  const TVXVertAxis &YAxis, TColor LineColor, std::int32_t LineWidth,
                                  TPenStyle LineStyle);
    // Marks a point of the top and left axes with grey guides from the left
    // edge and to the top edge (reaching 10 units into the margins) and a
    // circle.
    virtual void DrawPOI(TCanvas &ACanvas, double AX, double AY);
    // The legend at LegendPosition in the legend font, each entry a marker
    // (with WithLines on a sample line ALinewidth wide) and its text. Puts
    // the legend font on the canvas even when the legend is hidden.
    virtual void DrawLegend(TCanvas &ACanvas, std::span<const TLegendItem> Items, bool WithLines,
                            std::int32_t ALinewidth);
    // Parallel lines across the plot at Angle degrees, Distance apart.
    // Draws nothing when the angle is too steep for lines to cross the plot
    // (|tan| × width beyond the chart coordinates) or the spacing rounds to
    // zero.
    virtual void DrawGrid(TCanvas &ACanvas, double Angle, std::int32_t Distance, TColor GridColor,
                          std::int32_t GridWidth);

    // ---- Chart stream
    // The current form: marker -2, the layout, the four axes, QDiagram and
    // SplitRatio.
    virtual void WriteToStream(TStream &S) const;
    // Reads either form; a first int32 of -1 or more is ChartWidth of the
    // old form, which leaves the Q axis, QDiagram and SplitRatio as they are.
    // Values are stored as read; LegendPosition must be 0..3.
    virtual void LoadFromStream(TStream &S);
    // The same with the encoding of old files (8-bit strings, old fonts).
    virtual void LoadLegacy(TStream &S);

private:
    void ReadRecord(TStream &S, bool legacy);
    TRect PlotArea() const;
    // A legend above or below the plot, laid out across the plot's width:
    // the lines of each entry (wrapped to its column), each row's height
    // and the whole height with its gaps, in chart units, for the legend
    // font on the canvas.
    struct THorzLegend {
        std::int64_t Cols = 1, ColWidth = 0, LeftReach = 0, TextHeight = 0, Height = 0;
        std::vector<QStringList> Lines;
        std::vector<std::int64_t> RowHeights;
    };
    THorzLegend LayoutHorzLegend(TCanvas &ACanvas, std::span<const TLegendEntry> Entries) const;
    // Sets FTopRoom or FBottomRoom for the legend of the source.
    void MakeLegendRoom(TCanvas &ACanvas);
    void ScreenSizeChanged();
    // The screen point of the world origin (0, 0); on a logarithmic axis,
    // where 0 lies infinitely far towards Min, the coordinate of Min.
    QPoint OriginPoint(const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis) const;

    std::int32_t FChartWidth = 1000;
    std::int32_t FChartHeight = 1000;
    std::int32_t FZoom = 100;
    std::unique_ptr<TVXHorzAxis> FTopAxis;
    std::int32_t FMarginTop = 100;
    std::int32_t FMarginLeft = 100;
    std::int32_t FMarginRight = 100;
    std::int32_t FMarginBottom = 100;
    std::unique_ptr<TVXVertAxis> FLeftAxis;
    TChartPaintEvent FAfterDrawChart;
    TColor FChartColor = clWhite;
    std::unique_ptr<TVXHorzAxis> FBottomAxis;
    bool FChartWidthAuto = false;
    bool FChartHeightAuto = false;
    bool FLegendVisible = false;
    std::int32_t FLegendRows = 10;
    std::int32_t FLegendCols = 4;
    TStreamFont FLegendFont;
    TAnchorKind FLegendPosition = akBottom;
    bool FQDiagram = false;
    std::unique_ptr<TVXVertAxis> FQAxis;
    double FSplitRatio = 0.7;
    std::unique_ptr<TVXLine> FFitLine;
    TColor FMarkingColor = clMoneyGreen;
    bool FDrawTimeMarkings = false;
    std::unique_ptr<TVerticalLine> FVertLine;

    std::function<void()> FOnScreenSizeChanged;
    int FScreenDpiX = 96;
    int FScreenDpiY = 96;
    TCanvas *FScreenCanvas = nullptr;
    QObject *FDrawSender = nullptr;
    const TVXLine *FLineLeftOut = nullptr;
    // The room the left axis took outside the plot at the last Draw.
    std::int32_t FLeftAxisRoom = 0;
    // The room above and below the plot a legend there took at the last Draw.
    std::int32_t FTopRoom = 0;
    std::int32_t FBottomRoom = 0;
    TLegendSource FLegendSource;
    TRect FLegendRect{0, 0, 0, 0};
};
