// The chart's data operations: markers, point lists, matrix rows, depth
// profiles, bars, single lines, the point of interest and the legend.
//
// Points are mapped one at a time and joined with single move and line
// calls, so drawing a long series allocates nothing per point; only the
// depth profile builds one polygon.
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "platform/numeric_guards.h"

namespace {

// Sums and differences of chart coordinates, saturated at the int32 range.
int Sat(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// The rows of a matrix operation cut to the matrix; false when there is
// nothing to draw (empty matrix, a column outside it, an empty range).
bool RowRange(const TMtx &m, std::int32_t xCol, std::int32_t yCol, std::int32_t startRow, std::int32_t endRow,
              Eigen::Index &first, Eigen::Index &last)
{
    if (m.rows() == 0 || xCol < 0 || yCol < 0 || xCol >= m.cols() || yCol >= m.cols())
        return false;
    first = std::max<Eigen::Index>(startRow, 0);
    last = std::min<Eigen::Index>(endRow, m.rows() - 1);
    return first <= last;
}

// Restores the clip of before on every exit.
class TClipScope {
public:
    TClipScope(TCanvas &canvas, const TRect &r) : FCanvas(canvas) { FCanvas.PushClipRect(r); }
    ~TClipScope() { FCanvas.PopClipRect(); }
    TClipScope(const TClipScope &) = delete;
    TClipScope &operator=(const TClipScope &) = delete;
    // Replaces the clip this scope set.
    void Set(const TRect &r)
    {
        FCanvas.PopClipRect();
        FCanvas.PushClipRect(r);
    }

private:
    TCanvas &FCanvas;
};

// Markers of the points that lie in the plot are drawn whole, also across
// its frame where a point lies on it (time 0, no drawdown yet): their clip
// reaches as far beyond the plot as a marker reaches from its centre (its
// size, the 20 units of a line-only marker and the pen), and markers of
// points outside the plot are left out.
class TMarkerArea {
public:
    TMarkerArea(const TRect &plot, std::int32_t markerSize)
        : FLeft(std::min(plot.Left, plot.Right)), FRight(std::max(plot.Left, plot.Right)),
          FTop(std::min(plot.Top, plot.Bottom)), FBottom(std::max(plot.Top, plot.Bottom)),
          FReach(std::abs(std::int64_t(markerSize)) * 2 + 24)
    {
    }
    TRect Clip() const
    {
        return TRect{Sat(FLeft - FReach), Sat(FTop - FReach), Sat(FRight + FReach), Sat(FBottom + FReach)};
    }
    // Whether a point drawn at p lies in the plot (one unit of rounding
    // either side).
    bool Holds(QPoint p) const
    {
        return p.x() >= FLeft - 1 && p.x() <= FRight + 1 && p.y() >= FTop - 1 && p.y() <= FBottom + 1;
    }

private:
    std::int64_t FLeft, FRight, FTop, FBottom, FReach;
};

// Device pixels of chart points under a canvas's mapping.
class TDeviceGrid {
public:
    explicit TDeviceGrid(const TCanvas &canvas)
    {
        const TCanvasMapping &m = canvas.Mapping();
        FSX = double(m.ViewportExt.width()) / m.WindowExt.width();
        FSY = double(m.ViewportExt.height()) / m.WindowExt.height();
        FOX = m.ViewportOrg.x() - m.WindowOrg.x() * FSX;
        FOY = m.ViewportOrg.y() - m.WindowOrg.y() * FSY;
    }
    std::int64_t Col(int x) const { return Cell(x * FSX + FOX); }
    std::int64_t Row(int y) const { return Cell(y * FSY + FOY); }

private:
    static std::int64_t Cell(double d)
    {
        constexpr double limit = 4e18;
        return static_cast<std::int64_t>(std::floor(std::clamp(d, -limit, limit)));
    }
    double FSX, FSY, FOX, FOY;
};

// Joins the points of a series into a line, passing on to the canvas at
// most the first, the highest, the lowest and the last point of each device
// column, in the order they came. The segments within one column cover the
// same pixels as those of every point, so the picture stays that of all
// points while a long series costs a few segments per column. Points come
// as their chart x and world y: the mapping is monotonic, so the extremes
// of a column are found without mapping every y. As a step curve
// (Steps) each point is reached by a vertical segment at the x of the point
// before it and a horizontal one at its own y.
class TLineThinner {
public:
    // With Thin off every point is passed on (segments that carry arrows).
    TLineThinner(TCanvas &canvas, const TDeviceGrid &grid, const TPlotMapping &map, bool Thin = true,
                 bool Steps = false)
        : FCanvas(canvas), FGrid(grid), FMap(map), FThin(Thin), FSteps(Steps)
    {
    }
    ~TLineThinner() { Flush(); }
    TLineThinner(const TLineThinner &) = delete;
    TLineThinner &operator=(const TLineThinner &) = delete;

    // A chart point given as it is (the origin of a line).
    void MoveTo(QPoint p)
    {
        Flush();
        FCanvas.MoveTo(p.x(), p.y());
        Begin(p.x());
        FSent = p;
    }
    void MoveTo(int x, double wy)
    {
        Flush();
        const QPoint p(x, FMap.MapY(wy));
        FCanvas.MoveTo(p.x(), p.y());
        Begin(x, wy);
        FSent = p;
    }
    void LineTo(int x, double wy)
    {
        if (!FThin || FGrid.Col(x) != FCol) {
            Flush();
            const QPoint p(x, FMap.MapY(wy));
            Join(p);
            Begin(x, wy);
            FSent = p;
            return;
        }
        ++FSeq;
        if (!FHasY || wy < FLowY) {
            FLowX = x;
            FLowY = wy;
            FLowSeq = FSeq;
        }
        if (!FHasY || wy > FHighY) {
            FHighX = x;
            FHighY = wy;
            FHighSeq = FSeq;
        }
        FHasY = true;
        FEndX = x;
        FEndY = wy;
        FPending = true;
    }
    // Sends what the current column still holds.
    void Flush()
    {
        if (!FPending)
            return;
        FPending = false;
        const bool lowFirst = FLowSeq <= FHighSeq;
        if (lowFirst) {
            Emit(FLowSeq, FLowX, FLowY);
            Emit(FHighSeq, FHighX, FHighY);
        } else {
            Emit(FHighSeq, FHighX, FHighY);
            Emit(FLowSeq, FLowX, FLowY);
        }
        Emit(FSeq, FEndX, FEndY);
    }
    // The last point passed on to the canvas.
    QPoint Sent() const { return FSent; }

private:
    // A column begun at the origin has no world y of its own.
    void Begin(int x)
    {
        FCol = FGrid.Col(x);
        FHasY = false;
        FLowSeq = FHighSeq = FSeq = 0;
    }
    void Begin(int x, double wy)
    {
        Begin(x);
        FLowX = FHighX = FEndX = x;
        FLowY = FHighY = FEndY = wy;
        FHasY = true;
    }
    // Point seq of the column; the first (0) is on the canvas already.
    void Emit(int seq, int x, double wy)
    {
        if (seq == 0)
            return;
        const QPoint p(x, FMap.MapY(wy));
        if (p == FSent)
            return;
        Join(p);
        FSent = p;
    }
    void Join(QPoint p)
    {
        if (FSteps)
            FCanvas.LineTo(FSent.x(), p.y());
        FCanvas.LineTo(p.x(), p.y());
    }

    TCanvas &FCanvas;
    const TDeviceGrid &FGrid;
    const TPlotMapping &FMap;
    bool FThin, FSteps;
    std::int64_t FCol = 0;
    int FLowX = 0, FHighX = 0, FEndX = 0;
    double FLowY = 0, FHighY = 0, FEndY = 0;
    int FLowSeq = 0, FHighSeq = 0, FSeq = 0;
    bool FHasY = false;
    bool FPending = false;
    QPoint FSent;
};

// Markers of one style: lets through one marker per device position and
// none whose marker lies wholly outside the clip rectangle (chart units).
class TMarkerSieve {
public:
    TMarkerSieve(const TDeviceGrid &grid, const TRect &clip, std::int32_t markerSize) : FGrid(grid)
    {
        // The farthest a marker reaches from its centre: its size, the 20
        // units of a line-only marker, and the pen.
        const std::int64_t reach = std::abs(std::int64_t(markerSize)) * 2 + 24;
        const std::int64_t c0 = grid.Col(Sat(clip.Left - reach)), c1 = grid.Col(Sat(clip.Right + reach));
        const std::int64_t r0 = grid.Row(Sat(clip.Top - reach)), r1 = grid.Row(Sat(clip.Bottom + reach));
        FCol0 = std::min(c0, c1);
        FRow0 = std::min(r0, r1);
        FCols = std::max(c0, c1) - FCol0 + 1;
        FRows = std::max(r0, r1) - FRow0 + 1;
        // One bit per device pixel; a device too large for that (a poster
        // printer) keeps only the test against the last marker.
        constexpr std::int64_t maxBits = std::int64_t(1) << 28;
        if (FCols > 0 && FRows > 0 && FCols <= maxBits / FRows)
            FSeen.assign(static_cast<std::size_t>((FCols * FRows + 63) / 64), 0);
    }
    bool Take(QPoint p)
    {
        const std::int64_t c = FGrid.Col(p.x()) - FCol0, r = FGrid.Row(p.y()) - FRow0;
        if (c < 0 || r < 0 || c >= FCols || r >= FRows)
            return false;
        if (FSeen.empty()) {
            const bool fresh = !FAny || c != FLastCol || r != FLastRow;
            FAny = true;
            FLastCol = c;
            FLastRow = r;
            return fresh;
        }
        const std::int64_t bit = r * FCols + c;
        std::uint64_t &word = FSeen[static_cast<std::size_t>(bit / 64)];
        const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
        if ((word & mask) != 0)
            return false;
        word |= mask;
        return true;
    }

private:
    static int Sat(std::int64_t v) { return ::Sat(v); }
    const TDeviceGrid &FGrid;
    std::int64_t FCol0 = 0, FRow0 = 0, FCols = 0, FRows = 0;
    std::vector<std::uint64_t> FSeen;
    bool FAny = false;
    std::int64_t FLastCol = 0, FLastRow = 0;
};

} // namespace

QPoint TVXChart::OriginPoint(const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis) const
{
    return GetScreenPoint(XAxis.Log() ? XAxis.Min() : 0.0, YAxis.Log() ? YAxis.Min() : 0.0, XAxis, YAxis);
}

// ---------------------------------------------------------------------------
// Point lists

void TVXChart::DrawData(std::span<const TDblPoint> Points, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                        bool DrawPoints, TDataLineStyle LineStyle, std::int32_t LineWidth, TMarkerShape Shape,
                        std::int32_t MarkerSize, TColor MarkerColor, TColor LineColor)
{
    TCanvas *canvas = FScreenCanvas;
    if (canvas == nullptr)
        return;
    MapModeScreen(*canvas);
    DrawData(*canvas, Points, XAxis, YAxis, DrawPoints, LineStyle, LineWidth, Shape, MarkerSize, MarkerColor,
             LineColor, false, 20);
}

void TVXChart::DrawData(TCanvas &ACanvas, std::span<const TDblPoint> Points, const TVXHorzAxis &XAxis,
                        const TVXVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle, std::int32_t LineWidth,
                        TMarkerShape Shape, std::int32_t MarkerSize, TColor MarkerColor, TColor LineColor,
                        bool DrawArrow, std::int32_t ArrowSize)
{
    TClipScope clip(ACanvas, PlotArea());
    if (DrawPoints) {
        ACanvas.Brush.Style = bsSolid;
        ACanvas.Brush.Color = MarkerColor;
    }
    bool valid = false;
    const TPlotMapping map = PlotMapping(XAxis, YAxis);
    auto screen = [&](const TDblPoint &P) { return map.Map(P.X, P.Y, valid); };
    const TDeviceGrid grid(ACanvas);

    if (LineStyle == dlLine) {
        ACanvas.Pen.Color = LineColor;
        ACanvas.Pen.Width = LineWidth;
        TLineThinner line(ACanvas, grid, map, !DrawArrow);
        bool inPath = false;
        for (const TDblPoint &P : Points) {
            if (!map.CanShow(P.X, P.Y)) {
                line.Flush();
                inPath = false;
            } else if (inPath) {
                line.LineTo(map.MapX(P.X), P.Y);
            } else {
                line.MoveTo(map.MapX(P.X), P.Y);
                inPath = true;
            }
        }
    } else if (LineStyle == dlHistogram) {
        ACanvas.Pen.Color = LineColor;
        ACanvas.Pen.Width = LineWidth;
        const QPoint o = GetScreenPoint(XAxis.Min(), YAxis.Min(), XAxis, YAxis, valid);
        if (valid) {
            bool started = false;
            QPoint q;
            for (const TDblPoint &P : Points) {
                const QPoint p = screen(P);
                if (!valid)
                    continue;
                if (!started) {
                    ACanvas.MoveTo(o.x(), o.y());
                    ACanvas.LineTo(o.x(), p.y());
                    started = true;
                } else {
                    ACanvas.LineTo(q.x(), p.y());
                }
                ACanvas.LineTo(p.x(), p.y());
                q = p;
            }
            if (started)
                ACanvas.LineTo(q.x(), o.y());
        }
    }

    // The points stand in pairs; each pair's segment carries an arrow head.
    if (DrawArrow && LineStyle == dlLine && Points.size() >= 2) {
        ACanvas.Brush.Style = bsSolid;
        ACanvas.Brush.Color = LineColor;
        for (std::size_t i = 1; i < Points.size(); i += 2) {
            const QPoint p0 = screen(Points[i - 1]);
            const bool valid0 = valid;
            const QPoint p1 = screen(Points[i]);
            if (valid0 && valid)
                DrawArrowHead(ACanvas, p0, p1, ArrowSize);
        }
    }

    ACanvas.Pen.Width = 1;
    if (DrawPoints) {
        TMarkerSieve sieve(grid, PlotArea(), MarkerSize);
        const TMarkerArea area(PlotArea(), MarkerSize);
        clip.Set(area.Clip());
        for (const TDblPoint &P : Points) {
            const QPoint p = screen(P);
            if (valid && area.Holds(p) && sieve.Take(p))
                DrawMarker(ACanvas, p.x(), p.y(), MarkerSize, MarkerColor, Shape);
        }
        ACanvas.Pen.Width = 1;
    }
}

// ---------------------------------------------------------------------------
// Matrix rows

void TVXChart::DrawData(TCanvas &ACanvas, const TMtx &Mtx, std::int32_t XCol, std::int32_t YCol,
                        std::int32_t StartRow, std::int32_t EndRow, const TVXHorzAxis &XAxis,
                        const TVXVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle, std::int32_t LineWidth,
                        TMarkerShape Shape, std::int32_t MarkerSize, TColor MarkerColor, TColor LineColor,
                        bool FillHistogramm, TColor FillColor, bool LineOrigin)
{
    Eigen::Index first = 0, last = -1;
    if (!RowRange(Mtx, XCol, YCol, StartRow, EndRow, first, last))
        return;
    QPoint tl, br;
    GetPlotRect(&YAxis, tl, br);
    TClipScope clip(ACanvas, TRect{tl.x(), tl.y(), br.x(), br.y()});

    if (DrawPoints) {
        ACanvas.Brush.Style = bsSolid;
        ACanvas.Brush.Color = MarkerColor;
    }
    bool valid = false;
    const TPlotMapping map = PlotMapping(XAxis, YAxis);
    auto screen = [&](Eigen::Index r) { return map.Map(Mtx(r, XCol), Mtx(r, YCol), valid); };
    const TDeviceGrid grid(ACanvas);

    if (LineStyle == dlLine) {
        ACanvas.Pen.Color = LineColor;
        ACanvas.Pen.Width = LineWidth;
        const QPoint o = LineOrigin ? OriginPoint(XAxis, YAxis) : QPoint();
        TLineThinner line(ACanvas, grid, map);
        bool inPath = false;
        for (Eigen::Index r = first; r <= last; ++r) {
            const double wx = Mtx(r, XCol), wy = Mtx(r, YCol);
            if (!map.CanShow(wx, wy)) {
                line.Flush();
                inPath = false; // a gap: the next valid row starts a new path
                continue;
            }
            const int x = map.MapX(wx);
            if (inPath) {
                line.LineTo(x, wy);
                continue;
            }
            if (LineOrigin) {
                line.MoveTo(o);
                line.LineTo(x, wy);
            } else {
                line.MoveTo(x, wy);
            }
            inPath = true;
        }
    } else if (LineStyle == dlHistogram && !FillHistogramm) {
        // The outline alone: a step curve, thinned per device column like a line.
        ACanvas.Pen.Color = LineColor;
        ACanvas.Pen.Width = LineWidth;
        TLineThinner steps(ACanvas, grid, map, true, true);
        bool started = false;
        for (Eigen::Index r = first; r <= last; ++r) {
            const double wx = Mtx(r, XCol), wy = Mtx(r, YCol);
            if (!map.CanShow(wx, wy))
                continue;
            if (!started) {
                steps.MoveTo(OriginPoint(XAxis, YAxis));
                started = true;
            }
            steps.LineTo(map.MapX(wx), wy);
        }
        steps.Flush();
        // The curve falls back to the origin's level after its last valid
        // row, also when rows after it are invalid.
        if (started)
            ACanvas.LineTo(steps.Sent().x(), OriginPoint(XAxis, YAxis).y());
    } else if (LineStyle == dlHistogram) {
        ACanvas.Pen.Color = LineColor;
        ACanvas.Pen.Width = LineWidth;
        if (FillHistogramm) {
            ACanvas.Brush.Style = bsSolid;
            ACanvas.Brush.Color = FillColor;
        }
        bool started = false;
        QPoint o, q;
        for (Eigen::Index r = first; r <= last; ++r) {
            const QPoint p = screen(r);
            if (!valid)
                continue;
            if (!started) {
                o = OriginPoint(XAxis, YAxis);
                if (FillHistogramm)
                    ACanvas.FillRect(TRect{o.x(), p.y(), p.x(), Sat(std::int64_t(o.y()) - 1)});
                ACanvas.MoveTo(o.x(), o.y());
                ACanvas.LineTo(o.x(), p.y());
                started = true;
            } else {
                if (FillHistogramm)
                    ACanvas.FillRect(TRect{q.x(), p.y(), p.x(), Sat(std::int64_t(o.y()) - 1)});
                ACanvas.LineTo(q.x(), p.y());
            }
            ACanvas.LineTo(p.x(), p.y());
            q = p;
        }
        // The curve falls back to the origin's level after its last valid
        // row, also when rows after it are invalid.
        if (started)
            ACanvas.LineTo(q.x(), o.y());
    }

    ACanvas.Pen.Width = 1;
    if (DrawPoints) {
        TMarkerSieve sieve(grid, TRect{tl.x(), tl.y(), br.x(), br.y()}, MarkerSize);
        const TMarkerArea area(TRect{tl.x(), tl.y(), br.x(), br.y()}, MarkerSize);
        clip.Set(area.Clip());
        for (Eigen::Index r = first; r <= last; ++r) {
            const QPoint p = screen(r);
            if (valid && area.Holds(p) && sieve.Take(p))
                DrawMarker(ACanvas, p.x(), p.y(), MarkerSize, MarkerColor, Shape);
        }
        ACanvas.Pen.Width = 1;
    }
}

void TVXChart::DrawDataVert(TCanvas &ACanvas, const TMtx &MTX, std::int32_t XCol, std::int32_t YCol,
                            std::int32_t StartRow, std::int32_t EndRow, const TVXHorzAxis &XAxis,
                            const TVXVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle,
                            std::int32_t LineWidth, TMarkerShape Shape, std::int32_t MarkerSize, TColor MarkerColor,
                            TColor LineColor, bool Fill, TColor FillColor)
{
    Eigen::Index first = 0, last = -1;
    if (!RowRange(MTX, XCol, YCol, StartRow, EndRow, first, last))
        return;
    TClipScope clip(ACanvas, PlotArea());

    ACanvas.Brush.Style = bsSolid;
    ACanvas.Brush.Color = FillColor;
    ACanvas.Pen.Color = LineColor;
    ACanvas.Pen.Width = LineWidth;
    bool valid = false;
    auto screen = [&](Eigen::Index r) { return GetScreenPoint(MTX(r, XCol), MTX(r, YCol), XAxis, YAxis, valid); };
    const Eigen::Index n = last - first;

    if (LineStyle != dlNone && n > 0) {
        if (LineStyle == dlLine && Fill) {
            // From the plot's left edge at the first valid depth, down the
            // profile, and back to the left edge at the last valid depth.
            std::vector<QPoint> polygon;
            polygon.reserve(static_cast<std::size_t>(n) + 3);
            for (Eigen::Index r = first; r <= last; ++r) {
                const QPoint p = screen(r);
                if (!valid)
                    continue;
                if (polygon.empty())
                    polygon.push_back(GetScreenPoint(XAxis.Min(), MTX(r, YCol), XAxis, YAxis));
                polygon.push_back(p);
            }
            if (!polygon.empty()) {
                polygon.push_back(QPoint(polygon.front().x(), polygon.back().y()));
                ACanvas.Polygon(polygon);
            }
        } else if (LineStyle == dlHistogram) {
            // Each valid row spans the depths halfway to its valid
            // neighbours; the first and last spans are kept within the axis.
            std::vector<TDblPoint> rows;
            rows.reserve(static_cast<std::size_t>(n) + 1);
            for (Eigen::Index r = first; r <= last; ++r) {
                screen(r);
                if (valid)
                    rows.push_back(TDblPoint{MTX(r, XCol), MTX(r, YCol)});
            }
            const std::size_t m = rows.size();
            if (m >= 2) {
                std::vector<QPoint> steps;
                steps.reserve(2 * m + 2);
                auto add = [&](double x, double depth) { steps.push_back(GetScreenPoint(x, depth, XAxis, YAxis)); };
                const double top = std::max(rows[0].Y - (rows[1].Y - rows[0].Y) / 2, YAxis.Min());
                add(XAxis.Min(), top);
                add(rows[0].X, top);
                add(rows[0].X, rows[0].Y + (rows[1].Y - rows[0].Y) / 2);
                for (std::size_t i = 1; i + 1 < m; ++i) {
                    add(rows[i].X, rows[i].Y - (rows[i].Y - rows[i - 1].Y) / 2);
                    add(rows[i].X, rows[i].Y + (rows[i + 1].Y - rows[i].Y) / 2);
                }
                const TDblPoint &yN = rows[m - 1], &yN1 = rows[m - 2];
                const double bottom = std::min(yN.Y + (yN.Y - yN1.Y) / 2, YAxis.Max());
                add(yN.X, yN.Y - (yN.Y - yN1.Y) / 2);
                add(yN.X, bottom);
                add(XAxis.Min(), bottom);
                if (Fill)
                    ACanvas.Polygon(steps);
                else
                    ACanvas.Polyline(steps);
            }
        }
    }

    // The profile line joins the valid rows; invalid rows do not break it.
    if (LineStyle == dlLine) {
        bool started = false;
        for (Eigen::Index r = first; r <= last; ++r) {
            const QPoint p = screen(r);
            if (!valid)
                continue;
            if (started)
                ACanvas.LineTo(p.x(), p.y());
            else
                ACanvas.MoveTo(p.x(), p.y());
            started = true;
        }
    }

    ACanvas.Pen.Width = 1;
    if (DrawPoints) {
        ACanvas.Brush.Style = bsSolid;
        ACanvas.Brush.Color = MarkerColor;
        const TMarkerArea area(PlotArea(), MarkerSize);
        clip.Set(area.Clip());
        for (Eigen::Index r = first; r <= last; ++r) {
            const QPoint p = screen(r);
            if (valid && area.Holds(p))
                DrawMarker(ACanvas, p.x(), p.y(), MarkerSize, MarkerColor, Shape);
        }
        ACanvas.Pen.Width = 1;
    }
}

// ---------------------------------------------------------------------------
// Bars and single lines

void TVXChart::DrawBarData(TCanvas &ACanvas, std::span<const double> Points, const TVXHorzAxis &XAxis,
                           std::int32_t LineWidth, TColor BarColor)
{
    if (Points.empty())
        return;
    TClipScope clip(ACanvas, PlotArea());
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Style = psSolid;
    ACanvas.Pen.Width = LineWidth;
    ACanvas.Brush.Style = bsSolid;
    ACanvas.Brush.Color = BarColor;

    // The plot height shared by the bars and three empty slots.
    const std::int64_t plotHeight = std::int64_t(FChartHeight) - FMarginTop - FMarginBottom;
    const std::int64_t half = plotHeight / (std::int64_t(Points.size()) + 3) / 2;
    const int x0 = OriginPoint(XAxis, *FLeftAxis).x();
    for (std::size_t i = 0; i < Points.size(); ++i) {
        bool valid = false;
        const QPoint p = GetScreenPoint(Points[i], double(i) + 1, XAxis, *FLeftAxis, valid);
        if (valid)
            ACanvas.Rectangle(x0, Sat(p.y() - half), p.x(), Sat(p.y() + half));
    }
}

void TVXChart::DrawLine(TCanvas &ACanvas, double x1, double y1, double x2, double y2, const TVXHorzAxis &XAxis,
                        const TVXVertAxis &YAxis, TPenStyle LineStyle, std::int32_t LineWidth, TColor LineColor)
{
    bool valid1 = false, valid2 = false;
    const QPoint p1 = GetScreenPoint(x1, y1, XAxis, YAxis, valid1);
    const QPoint p2 = GetScreenPoint(x2, y2, XAxis, YAxis, valid2);
    if (!valid1 || !valid2)
        return;
    TClipScope clip(ACanvas, PlotArea());
    const int penWidth = ACanvas.Pen.Width;
    ACanvas.Pen.Width = LineWidth;
    ACanvas.Pen.Color = LineColor;
    ACanvas.Pen.Style = LineStyle;
    ACanvas.MoveTo(p1.x(), p1.y());
    ACanvas.LineTo(p2.x(), p2.y());
    ACanvas.Pen.Width = penWidth;
    ACanvas.Pen.Style = psSolid;
}

void TVXChart::DrawStraightLine(TCanvas &ACanvas, double a, double b, const TVXHorzAxis &XAxis,
                                const TVXVertAxis &YAxis, TColor LineColor, std::int32_t LineWidth)
{
    auto axisValue = [](const TVXAxis &axis, double v) { return axis.Log() ? std::log10(v) : v; };
    auto worldValue = [](const TVXAxis &axis, double v) { return axis.Log() ? std::pow(10.0, v) : v; };
    double xa = axisValue(XAxis, XAxis.Min()), xb = axisValue(XAxis, XAxis.Max());
    const double ymin = axisValue(YAxis, YAxis.Min()), ymax = axisValue(YAxis, YAxis.Max());
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(xa) || !std::isfinite(xb) ||
        !std::isfinite(ymin) || !std::isfinite(ymax))
        return;
    // A steep line is cut where it leaves a band three plot heights high
    // around the y range, so that its ends stay finite on any axis (10^y of
    // a logarithmic axis overflows long before the line turns vertical).
    const double span = std::abs(ymax - ymin);
    const double lo = std::min(ymin, ymax) - span, hi = std::max(ymin, ymax) + span;
    auto cut = [&](double &x) {
        const double y = a * x + b;
        if (y < lo)
            x = (lo - b) / a;
        else if (y > hi)
            x = (hi - b) / a;
    };
    const double ya = a * xa + b, yb = a * xb + b;
    if ((ya < lo && yb < lo) || (ya > hi && yb > hi))
        return; // wholly above or below the plot
    cut(xa);
    cut(xb);

    bool valid1 = false, valid2 = false;
    const QPoint p1 = GetScreenPoint(worldValue(XAxis, xa), worldValue(YAxis, a * xa + b), XAxis, YAxis, valid1);
    const QPoint p2 = GetScreenPoint(worldValue(XAxis, xb), worldValue(YAxis, a * xb + b), XAxis, YAxis, valid2);
    if (!valid1 || !valid2)
        return;
    TClipScope clip(ACanvas, PlotArea());
    const int penWidth = ACanvas.Pen.Width;
    ACanvas.Pen.Width = LineWidth;
    ACanvas.Pen.Color = LineColor;
    ACanvas.Pen.Style = psSolid;
    ACanvas.MoveTo(p1.x(), p1.y());
    ACanvas.LineTo(p2.x(), p2.y());
    ACanvas.Pen.Width = penWidth;
}

void TVXChart::DrawVerticalLine(TCanvas &ACanvas, double xvalue, const TVXHorzAxis &XAxis,
                                const TVXVertAxis &YAxis, TColor LineColor, std::int32_t LineWidth,
                                TPenStyle LineStyle)
{
    bool valid1 = false, valid2 = false;
    const QPoint p1 = GetScreenPoint(xvalue, YAxis.Min(), XAxis, YAxis, valid1);
    const QPoint p2 = GetScreenPoint(xvalue, YAxis.Max(), XAxis, YAxis, valid2);
    if (!valid1 || !valid2)
        return;
    TClipScope clip(ACanvas, PlotArea());
    const int penWidth = ACanvas.Pen.Width;
    ACanvas.Pen.Width = LineWidth;
    ACanvas.Pen.Color = LineColor;
    ACanvas.Pen.Style = LineStyle;
    ACanvas.MoveTo(p1.x(), p1.y());
    ACanvas.LineTo(p2.x(), p2.y());
    ACanvas.Pen.Width = penWidth;
    ACanvas.Pen.Style = psSolid;
}

// ---------------------------------------------------------------------------
// Point of interest and legend

void TVXChart::DrawPOI(TCanvas &ACanvas, double AX, double AY)
{
    bool valid = false;
    const QPoint p = GetScreenPoint(AX, AY, *FTopAxis, *FLeftAxis, valid);
    if (!valid)
        return;
    const QPoint o = GetScreenPoint(FTopAxis->Min(), FLeftAxis->Min(), *FTopAxis, *FLeftAxis);
    ACanvas.Pen.Color = clGray;
    ACanvas.Pen.Width = 5;
    ACanvas.MoveTo(Sat(std::int64_t(o.x()) - 10), p.y());
    ACanvas.LineTo(p.x(), p.y());
    ACanvas.LineTo(p.x(), Sat(std::int64_t(FMarginTop) - 10));
    DrawMarker(ACanvas, p.x(), p.y(), 10, clGray, msCircle);
}

namespace {

constexpr int LegendLineLength = 40;

// The offset of an entry's text from the entry's start (before the gap
// that the horizontal layout adds).
std::int64_t LegendTextOffset(const TLegendEntry &e)
{
    if (!e.Mark)
        return 0;
    return e.Sampled ? LegendLineLength + 10 : std::int64_t(std::abs(e.Size)) + 10;
}

// How far markers reach left of their entry's start.
std::int64_t LegendLeftReach(std::span<const TLegendEntry> Entries)
{
    std::int64_t reach = 0;
    for (const TLegendEntry &e : Entries)
        if (e.Mark && !e.Sampled)
            reach = std::max<std::int64_t>(reach, std::abs(e.Size));
    return reach;
}

// The lines of a text no wider than room: broken at spaces, and a word
// wider than the room broken between its letters. At least one line.
QStringList WrapLegendText(TCanvas &ACanvas, const QString &text, std::int64_t room)
{
    QStringList lines;
    if (ACanvas.TextWidth(text) <= room || room <= 0) {
        lines << text;
        return lines;
    }
    QString line;
    const auto put = [&](const QString &word) {
        QString rest = word;
        while (!rest.isEmpty()) {
            const QString joined = line.isEmpty() ? rest : line + u' ' + rest;
            if (ACanvas.TextWidth(joined) <= room) {
                line = joined;
                return;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
                continue;
            }
            // A word wider than the room alone: as many letters as fit.
            qsizetype n = 1;
            while (n < rest.size() && ACanvas.TextWidth(rest.left(n + 1)) <= room)
                ++n;
            lines << rest.left(n);
            rest = rest.mid(n);
        }
    };
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        put(word);
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

} // namespace

std::vector<TLegendEntry> TVXChart::LegendEntries(std::span<const TLegendItem> Items, bool WithLines)
{
    std::vector<TLegendEntry> entries;
    entries.reserve(Items.size());
    for (const TLegendItem &item : Items) {
        TLegendEntry e;
        e.Text = item.Text;
        if (item.Style != nullptr) {
            e.Mark = true;
            e.Sampled = WithLines || item.Style->Style() == msLineOnly;
            e.Size = item.Style->Size();
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

TVXChart::THorzLegend TVXChart::LayoutHorzLegend(TCanvas &ACanvas, std::span<const TLegendEntry> Entries) const
{
    // Rows across the plot's width, filled row by row. Fewer columns are
    // used when the widest entry does not fit the column width; in one
    // column an entry wider than the plot wraps onto more lines.
    THorzLegend L;
    const std::int64_t count = static_cast<std::int64_t>(Entries.size());
    if (count == 0)
        return L;
    const TRect area = PlotArea();
    const std::int64_t plotWidth = std::max<std::int64_t>(std::int64_t(area.Right) - area.Left, 1);
    L.LeftReach = LegendLeftReach(Entries);
    std::int64_t widest = 0;
    for (const TLegendEntry &e : Entries)
        widest = std::max<std::int64_t>(widest, LegendTextOffset(e) + 10 + ACanvas.TextWidth(e.Text));
    const std::int64_t need = widest + 10 + L.LeftReach;
    L.Cols = std::max<std::int64_t>(1, std::min<std::int64_t>(DrawnLegendCols(), plotWidth / std::max<std::int64_t>(need, 1)));
    L.ColWidth = plotWidth / L.Cols;
    L.TextHeight = ACanvas.TextHeight(QStringLiteral("Xy"));
    const std::int64_t rows = (count - 1) / L.Cols + 1;
    L.RowHeights.assign(std::size_t(rows), 0);
    L.Lines.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const TLegendEntry &e = Entries[std::size_t(i)];
        const std::int64_t room = L.ColWidth - (LegendTextOffset(e) + 10) - 10 - L.LeftReach;
        L.Lines.push_back(WrapLegendText(ACanvas, e.Text, room));
        std::int64_t &h = L.RowHeights[std::size_t(i / L.Cols)];
        h = std::max<std::int64_t>(h, std::int64_t(L.Lines.back().size()) * L.TextHeight + 10);
    }
    L.Height = 10;
    for (const std::int64_t h : L.RowHeights)
        L.Height += h;
    return L;
}

void TVXChart::MakeLegendRoom(TCanvas &ACanvas)
{
    FTopRoom = 0;
    FBottomRoom = 0;
    if (!FLegendVisible || !FLegendSource || (FLegendPosition != akTop && FLegendPosition != akBottom))
        return;
    const std::vector<TLegendEntry> entries = FLegendSource();
    if (entries.empty())
        return;
    const TCanvasFont font = ACanvas.Font;
    ACanvas.Font = ToCanvasFont(FLegendFont);
    const THorzLegend legend = LayoutHorzLegend(ACanvas, entries);
    ACanvas.Font = font;
    // The axis on the legend's side keeps its ticks, labels and caption
    // between the plot and the legend, with a gap of 2 mm to the legend.
    const TVXHorzAxis &axis = FLegendPosition == akTop ? *FTopAxis : *FBottomAxis;
    const std::int64_t room = legend.Height + 20 + axis.OuterHeight(ACanvas);
    const std::int32_t clamped = Sat(std::min<std::int64_t>(room, FChartHeight));
    if (FLegendPosition == akTop)
        FTopRoom = clamped;
    else
        FBottomRoom = clamped;
}

void TVXChart::DrawLegend(TCanvas &ACanvas, std::span<const TLegendItem> Items, bool WithLines,
                          std::int32_t ALinewidth)
{
    FLegendRect = TRect{0, 0, 0, 0};
    if (Items.empty())
        return;
    ACanvas.Font = ToCanvasFont(FLegendFont);
    if (!FLegendVisible)
        return;
    constexpr int lineLength = LegendLineLength;
    const std::vector<TLegendEntry> entries = LegendEntries(Items, WithLines);

    // An entry draws a sample line when lines are asked for, and always for
    // a line-only style, whose marker is a line 40 units long: the sample
    // then spans [x, x + 40] and the text follows it. Otherwise the marker
    // is centred on the entry's start.
    auto sampled = [&](const TPointerStyle *style) { return WithLines || style->Style() == msLineOnly; };
    auto textOffset = [&](std::size_t i) { return LegendTextOffset(entries[i]); };
    const std::int64_t leftReach = LegendLeftReach(entries);

    auto entry = [&](const TLegendItem &item, int x, int mid) {
        const TPointerStyle *style = item.Style;
        if (style == nullptr)
            return;
        if (!sampled(style)) {
            DrawMarker(ACanvas, x, mid, style->Size(), style->Color(), style->Style());
            return;
        }
        if (WithLines) {
            ACanvas.Pen.Style = psSolid;
            ACanvas.Pen.Color = style->Color();
            ACanvas.Pen.Width = ALinewidth;
            ACanvas.MoveTo(x, mid);
            ACanvas.LineTo(Sat(std::int64_t(x) + lineLength), mid);
        }
        DrawMarker(ACanvas, Sat(std::int64_t(x) + lineLength / 2), mid, style->Size(), style->Color(),
                   style->Style());
    };
    // The text, shortened with an ellipsis to the width it has, so that it
    // never runs into the next column or out of the chart.
    auto text = [&](int x, int y, const QString &s, std::int64_t room) {
        ACanvas.Brush.Style = bsClear;
        QString shown = s;
        // Set smaller first, down to two thirds of the legend's font.
        const TCanvasFont font = ACanvas.Font;
        const int size = std::abs(font.Height), least = (2 * size + 2) / 3;
        for (int m = size - 1; m >= least && ACanvas.TextWidth(shown) > room; --m)
            ACanvas.Font.Height = font.Height > 0 ? m : -m;
        const auto restore = qScopeGuard([&ACanvas, font] { ACanvas.Font = font; });
        if (ACanvas.TextWidth(shown) > room) {
            const QString ellipsis = QStringLiteral("\u2026");
            while (!shown.isEmpty() && ACanvas.TextWidth(shown + ellipsis) > room)
                shown.chop(1);
            shown = shown.isEmpty() ? QString() : shown + ellipsis;
        }
        if (!shown.isEmpty())
            ACanvas.TextOut(x, y, shown);
    };

    const std::int64_t count = static_cast<std::int64_t>(Items.size());
    if (FLegendPosition == akTop || FLegendPosition == akBottom) {
        // The layout Draw made room for (see MakeLegendRoom): an entry's
        // lines one under the other, its mark beside the first.
        const THorzLegend legend = LayoutHorzLegend(ACanvas, entries);
        const std::int64_t plotLeft = PlotArea().Left;
        const std::int64_t th = legend.TextHeight;
        const std::int64_t top = FLegendPosition == akTop ? 10 : std::int64_t(FChartHeight) - legend.Height;
        FLegendRect = TRect{Sat(plotLeft), Sat(top), Sat(plotLeft + legend.Cols * legend.ColWidth),
                            Sat(top + legend.Height - 10)};
        std::int64_t rowTop = top;
        for (std::int64_t i = 0; i < count; ++i) {
            if (i > 0 && i % legend.Cols == 0)
                rowTop += legend.RowHeights[std::size_t(i / legend.Cols - 1)];
            const int x0 = Sat(plotLeft + (i % legend.Cols) * legend.ColWidth);
            entry(Items[i], x0, Sat(rowTop + th / 2));
            const std::int64_t offset = textOffset(std::size_t(i)) + 10;
            const QStringList &lines = legend.Lines[std::size_t(i)];
            for (qsizetype k = 0; k < lines.size(); ++k)
                text(Sat(x0 + offset), Sat(rowTop + k * th), lines[k], legend.ColWidth - offset - 10 - leftReach);
        }
    } else if (FLegendPosition == akLeft || FLegendPosition == akRight) {
        // Columns in the side margin, filled column by column. When the
        // columns are too narrow for an entry's mark and a few letters, a
        // column takes as many rows as the plot's height holds.
        const std::int64_t rh = std::int64_t(ACanvas.TextHeight(QStringLiteral("Xy"))) + 10;
        const std::int64_t margin = FLegendPosition == akLeft ? FMarginLeft : FMarginRight;
        std::int64_t rowsPerCol = DrawnLegendRows();
        std::int64_t cols = (count - 1) / rowsPerCol + 1;
        std::int64_t least = 0;
        for (std::size_t i = 0; i < entries.size(); ++i)
            least = std::max(least, textOffset(i) + 10 + leftReach);
        least += ACanvas.TextWidth(QStringLiteral("Xy\u2026"));
        if (cols > 1 && margin / cols < least) {
            const std::int64_t plotHeight = std::int64_t(FChartHeight) - FMarginTop - FMarginBottom;
            rowsPerCol = std::max(rowsPerCol, plotHeight / rh);
            cols = (count - 1) / rowsPerCol + 1;
        }
        const std::int64_t left = FLegendPosition == akLeft ? 10 : std::int64_t(FChartWidth) - FMarginRight + 30;
        const std::int64_t colStep = margin / cols;
        // The last column ends at the plot on the left and at the chart's
        // edge on the right.
        const std::int64_t end = FLegendPosition == akLeft ? std::int64_t(FMarginLeft) - 10 : std::int64_t(FChartWidth) - 10;
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t col = i / rowsPerCol;
            const int x0 = Sat(left + col * colStep);
            const int y = Sat(FMarginTop + (i % rowsPerCol) * rh);
            entry(Items[i], x0, Sat(y + rh / 2));
            const std::int64_t offset = textOffset(std::size_t(i));
            const std::int64_t right = col + 1 < cols ? std::int64_t(x0) + colStep - 10 - leftReach : end;
            text(Sat(x0 + offset), y, Items[i].Text, right - (x0 + offset));
        }
    }
}
