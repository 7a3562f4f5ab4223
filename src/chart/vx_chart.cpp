#include "chart/vx_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "chart/draw_helpers.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/vector_state.h"

namespace {

// Chart coordinates are summed in 64 bits and clamped, so that sizes and
// margins read from a file cannot overflow.
int C(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// Device to logical units through a mapping; a component with a zero extent
// maps to the window origin.
QPoint DeviceToLogical(const TCanvasMapping &m, QPoint p)
{
    auto one = [](int d, int vOrg, int vExt, int wExt, int wOrg) {
        if (vExt == 0 || wExt == 0)
            return wOrg;
        return C(std::int64_t(RoundHalfEven32(double(d - std::int64_t(vOrg)) * wExt / vExt)) + wOrg);
    };
    return QPoint(one(p.x(), m.ViewportOrg.x(), m.ViewportExt.width(), m.WindowExt.width(), m.WindowOrg.x()),
                  one(p.y(), m.ViewportOrg.y(), m.ViewportExt.height(), m.WindowExt.height(), m.WindowOrg.y()));
}

double AxisValue(const TVXAxis &axis, double v) { return axis.Log() ? std::log10(v) : v; }

// The grab tolerance of HitTestLine: PointNearSegment takes the full width
// of the band, so a point within 15 / 2 = 7 chart units of a line hits it.
constexpr int HitTolerance = 15;

// The most lines DrawGrid draws; a finer grid is drawn as nothing.
constexpr std::int64_t MaxGridLines = 100000;

} // namespace

TVXChart::TVXChart()
{
    FZoom = 100;
    FChartWidth = 1000;
    FChartHeight = 1000;
    FChartWidthAuto = false;
    FChartHeightAuto = false;
    FMarginTop = FMarginLeft = FMarginRight = FMarginBottom = 100;

    FTopAxis = std::make_unique<TVXHorzAxis>();
    FTopAxis->SetVisible(true);
    FTopAxis->SetShowLabels(true);
    FLeftAxis = std::make_unique<TVXVertAxis>();
    FLeftAxis->SetVisible(true);
    FLeftAxis->SetShowLabels(true);

    FQAxis = std::make_unique<TVXVertAxis>();
    FQAxis->SetVisible(false);
    FQAxis->SetShowLabels(true);
    FQAxis->SetInvert(true);
    FSplitRatio = 0.7;
    SetQDiagram(false);
    FQAxis->SetLeftside(false);

    FBottomAxis = std::make_unique<TVXHorzAxis>();
    FBottomAxis->SetVisible(true);
    FBottomAxis->SetShowLabels(true);
    FBottomAxis->SetLabelPos(lpdown);

    FChartColor = clWhite;

    FLegendFont.SetFontName(QStringLiteral("Verdana"));
    FLegendFont.SetSize(9);
    FLegendFont.SetBold(false);
    FLegendCols = 4;
    FLegendRows = 10;
    FLegendVisible = false;
    FLegendPosition = akBottom;

    FFitLine = std::make_unique<TVXLine>();
    FFitLine->SetXAxis(FTopAxis.get());
    FFitLine->SetYAxis(FLeftAxis.get());
    FVertLine = std::make_unique<TVerticalLine>();
    FVertLine->SetXAxis(FTopAxis.get());
    FVertLine->SetYAxis(FLeftAxis.get());

    FMarkingColor = clMoneyGreen;
    FDrawTimeMarkings = false;
}

TVXChart::~TVXChart() = default;

// ---------------------------------------------------------------------------
// Properties

void TVXChart::SetChartWidth(std::int32_t value)
{
    FChartWidth = value;
    ScreenSizeChanged();
}

void TVXChart::SetChartHeight(std::int32_t value)
{
    FChartHeight = value;
    ScreenSizeChanged();
}

void TVXChart::SetZoom(std::int32_t value)
{
    FZoom = value;
    ScreenSizeChanged();
}

void TVXChart::SetLegendRows(std::int32_t value)
{
    if (value > 0)
        FLegendRows = value;
}

void TVXChart::SetLegendCols(std::int32_t value)
{
    if (value > 0)
        FLegendCols = value;
}

void TVXChart::SetQDiagram(bool value)
{
    FQDiagram = value;
    FQAxis->SetVisible(value);
}

void TVXChart::SetSplitRatio(double Value)
{
    if (Value >= 0 && Value <= 1)
        FSplitRatio = Value;
}

double TVXChart::GetSplitRatio() const { return FQDiagram ? FSplitRatio : 1.0; }

// ---------------------------------------------------------------------------
// Window

void TVXChart::PaintScreen(QObject *Sender, TCanvas &ACanvas)
{
    MapModeScreen(ACanvas);
    Draw(ACanvas);
    if (FAfterDrawChart)
        FAfterDrawChart(Sender, ACanvas);
}

void TVXChart::SetScreenDpi(int dpiX, int dpiY)
{
    if (dpiX > 0)
        FScreenDpiX = dpiX;
    if (dpiY > 0)
        FScreenDpiY = dpiY;
}

void TVXChart::ScreenSizeChanged()
{
    if (FOnScreenSizeChanged)
        FOnScreenSizeChanged();
}

// ---------------------------------------------------------------------------
// Mappings

QSize TVXChart::ScreenSize() const
{
    // Pixels per 0.1 mm at the screen's logical resolution: dpi / 254.
    const std::int64_t zx = std::int64_t(FScreenDpiX) * FZoom, zy = std::int64_t(FScreenDpiY) * FZoom;
    const int w = MulDiv(FChartWidth, C(zx), 25400);
    const int h = MulDiv(FChartHeight, C(zy), 25400);
    return QSize(w, h);
}

TCanvasMapping TVXChart::ScreenMapping() const
{
    TCanvasMapping m;
    m.WindowOrg = QPoint(0, 0);
    m.ViewportOrg = QPoint(0, 0);
    m.WindowExt = QSize(FChartWidth, FChartHeight);
    m.ViewportExt = ScreenSize();
    return m;
}

void TVXChart::MapModeScreen(TCanvas &ACanvas)
{
    // A window's paint box moves within its viewport as the chart scrolls,
    // so the paint box's own pixels need no scroll offset: the window
    // origin is 0.
    const TCanvasMapping m = ScreenMapping();
    ACanvas.SetWindowExt(m.WindowExt.width(), m.WindowExt.height());
    ACanvas.SetViewportExt(m.ViewportExt.width(), m.ViewportExt.height());
    ACanvas.SetWindowOrg(0, 0);
    ACanvas.SetViewportOrg(0, 0);
    ScreenSizeChanged();
}

void TVXChart::MapModePrinter(TCanvas &ACanvas)
{
    ACanvas.SetWindowExt(FChartWidth, FChartHeight);
    // An integer product and a floating division, truncated.
    const std::int64_t px = std::int64_t(ACanvas.HorzRes()) * (FChartWidth / 10);
    const std::int64_t py = std::int64_t(ACanvas.VertRes()) * (FChartHeight / 10);
    const double vx = ACanvas.HorzSize() != 0 ? double(px) / ACanvas.HorzSize() : 0.0;
    const double vy = ACanvas.VertSize() != 0 ? double(py) / ACanvas.VertSize() : 0.0;
    ACanvas.SetViewportExt(TruncSafe32(vx), TruncSafe32(vy));
    ACanvas.SetWindowOrg(0, 0);
}

void TVXChart::MapModeMM10(TCanvas &ACanvas) { ::MapModeMM10(ACanvas); }

// ---------------------------------------------------------------------------
// Coordinates

TRect TVXChart::PlotArea() const
{
    return TRect{DrawnMarginLeft(), DrawnMarginTop(), C(std::int64_t(FChartWidth) - FMarginRight),
                 C(std::int64_t(FChartHeight) - DrawnMarginBottom())};
}

void TVXChart::GetPlotRect(const TVXVertAxis *YAxis, QPoint &TopLeft, QPoint &BottomRight) const
{
    const TRect r = PlotArea();
    const int s = RoundHalfEven32((std::int64_t(r.Bottom) - r.Top) * GetSplitRatio());
    const int split = C(std::int64_t(r.Top) + s);
    if (YAxis == FQAxis.get()) {
        TopLeft = QPoint(r.Left, split);
        BottomRight = QPoint(r.Right, r.Bottom);
    } else {
        TopLeft = QPoint(r.Left, r.Top);
        BottomRight = QPoint(r.Right, FQAxis->Visible() ? split : r.Bottom);
    }
}

TPlotMapping TVXChart::PlotMapping(const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis) const
{
    // Every series is mapped right after this: its logarithms run at full
    // speed only with the upper vector state clean, which painting leaves dirty.
    ClearUpperVectorState();
    TPlotMapping m;
    m.Rect = PlotArea();
    if (FQDiagram) {
        const int s = RoundHalfEven32((std::int64_t(m.Rect.Bottom) - m.Rect.Top) * GetSplitRatio());
        const int split = C(std::int64_t(m.Rect.Top) + s);
        if (&YAxis == FQAxis.get())
            m.Rect.Top = split;
        else
            m.Rect.Bottom = split;
    }
    m.XLog = XAxis.Log();
    m.YLog = YAxis.Log();
    m.YInvert = YAxis.Invert();
    m.XMin = AxisValue(XAxis, XAxis.Min());
    m.XMax = AxisValue(XAxis, XAxis.Max());
    m.YMin = AxisValue(YAxis, YAxis.Min());
    m.YMax = AxisValue(YAxis, YAxis.Max());
    m.KX = m.XMax != m.XMin ? double(m.Rect.Right - m.Rect.Left) / (m.XMax - m.XMin) : 0.0;
    m.KY = m.YMax != m.YMin ? double(m.Rect.Bottom - m.Rect.Top) / (m.YMax - m.YMin) : 0.0;
    return m;
}

QPoint TVXChart::GetScreenPoint(double ax, double ay, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis) const
{
    return PlotMapping(XAxis, YAxis).Map(ax, ay);
}

QPoint TVXChart::GetScreenPoint(double ax, double ay, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                                bool &Valid) const
{
    if (!std::isfinite(ax) || !std::isfinite(ay)) {
        Valid = false;
        return QPoint(0, 0);
    }
    Valid = (!XAxis.Log() || ax > 0) && (!YAxis.Log() || ay > 0);
    return GetScreenPoint(ax, ay, XAxis, YAxis);
}

QPoint TVXChart::MapMousePos(int x, int y) const
{
    // Paint-box pixels are unaffected by scrolling; see MapModeScreen.
    return DeviceToLogical(ScreenMapping(), QPoint(x, y));
}

bool TVXChart::MapChartToReal(int x, int y, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                              TDblPoint &RealPos) const
{
    QPoint tl, br;
    GetPlotRect(&YAxis, tl, br);
    const TRect r{tl.x(), tl.y(), br.x(), br.y()};
    const double xmin = AxisValue(XAxis, XAxis.Min()), xmax = AxisValue(XAxis, XAxis.Max());
    const double ymin = AxisValue(YAxis, YAxis.Min()), ymax = AxisValue(YAxis, YAxis.Max());
    double wx = 0, wy = 0;
    const bool inside = PixelToWorld(r, xmin, ymin, xmax, ymax, QPoint(x, y), wx, wy);
    if (YAxis.Invert())
        wy = ymax - (wy - ymin);
    RealPos.X = XAxis.Log() ? std::pow(10.0, wx) : wx;
    RealPos.Y = YAxis.Log() ? std::pow(10.0, wy) : wy;
    return inside;
}

bool TVXChart::MapMousePosReal(int x, int y, const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis,
                               TDblPoint &RealPos) const
{
    const QPoint p = MapMousePos(x, y);
    return MapChartToReal(p.x(), p.y(), XAxis, YAxis, RealPos);
}

bool TVXChart::HitTestLine(int X, int Y, const TVXLine *ALine) const
{
    if (ALine == nullptr || !ALine->Visible() || ALine->XAxis() == nullptr || ALine->YAxis() == nullptr)
        return false;
    const TVXHorzAxis &xa = *ALine->XAxis();
    const TVXVertAxis &ya = *ALine->YAxis();
    const QPoint P = MapMousePos(X, Y);
    QPoint p1, p2;
    if (const auto *vertical = dynamic_cast<const TVerticalLine *>(ALine)) {
        bool valid1 = false, valid2 = false;
        p1 = GetScreenPoint(vertical->XValue(), vertical->YMin(), xa, ya, valid1);
        p2 = GetScreenPoint(vertical->XValue(), vertical->YMax(), xa, ya, valid2);
        if (!valid1 || !valid2)
            return false;
    } else {
        // Ends far outside the plot saturate at the coordinate range, which
        // keeps the direction of the segment across the plot.
        auto end = [&](double x, QPoint &p) {
            const double yPrime = ALine->LineValue(AxisValue(xa, x));
            if (std::isnan(yPrime))
                return false;
            p = GetScreenPoint(x, ya.Log() ? std::pow(10.0, yPrime) : yPrime, xa, ya);
            return true;
        };
        if (!end(xa.Min(), p1) || !end(xa.Max(), p2))
            return false;
    }
    return PointNearSegment(p1, p2, P, HitTolerance);
}

// ---------------------------------------------------------------------------
// Ranges and size

void TVXChart::SetAxisRanges(const std::vector<TDblPoint> &Ranges, const std::vector<TVXAxis *> &Axes)
{
    if (Ranges.size() < 2 || Axes.size() < 2 || Axes[0] == nullptr || Axes[1] == nullptr)
        return;
    Axes[0]->SetMin(Ranges[0].X);
    Axes[0]->SetMax(Ranges[1].X);
    Axes[1]->SetMin(std::min(Ranges[0].Y, Ranges[1].Y));
    Axes[1]->SetMax(std::max(Ranges[0].Y, Ranges[1].Y));
    if (Axes.size() >= 3 && Ranges.size() >= 4 && Axes[2] != nullptr) {
        Axes[2]->SetMin(Ranges[2].X);
        Axes[2]->SetMax(Ranges[3].X);
    }
}

bool TVXChart::AutoSize(QSize ClientSize)
{
    if (!FChartWidthAuto && !FChartHeightAuto)
        return false;
    const TCanvasMapping m = ScreenMapping();
    if (m.WindowExt.width() == 0 || m.WindowExt.height() == 0 || m.ViewportExt.width() <= 0 ||
        m.ViewportExt.height() <= 0)
        return false;
    const QPoint p = DeviceToLogical(m, QPoint(ClientSize.width() - 9, ClientSize.height() - 9));
    bool changed = false;
    // A window smaller than the border (hidden, or not laid out yet) keeps
    // the current size: a zero extent would leave no mapping to size from
    // once the window has its real size.
    if (FChartWidthAuto && p.x() > 0 && p.x() != FChartWidth) {
        FChartWidth = p.x();
        changed = true;
    }
    if (FChartHeightAuto && p.y() > 0 && p.y() != FChartHeight) {
        FChartHeight = p.y();
        changed = true;
    }
    if (changed)
        ScreenSizeChanged();
    return changed;
}

void TVXChart::MakeIsometric(const TVXHorzAxis &XAxis, const TVXVertAxis &YAxis)
{
    const double dy = std::log10(YAxis.Max()) - std::log10(YAxis.Min());
    const double dx = std::log10(XAxis.Max()) - std::log10(XAxis.Min());
    const double ky = double(std::int64_t(FChartHeight) - DrawnMarginTop() - DrawnMarginBottom()) / dy;
    const double kx = double(std::int64_t(FChartWidth) - DrawnMarginLeft() - FMarginRight) / dx;
    const double k = std::min(kx, ky);
    // Ranges without a decade to scale (empty, reversed, non-positive or
    // infinite limits) leave the size as it is.
    if (!(dx > 0) || !(dy > 0) || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(k) || !(k > 0))
        return;
    FChartHeight = C(TruncSafe(std::floor(dy * k)) + DrawnMarginTop() + DrawnMarginBottom());
    FChartWidth = C(TruncSafe(std::floor(dx * k)) + DrawnMarginLeft() + FMarginRight);
    ScreenSizeChanged();
}

// ---------------------------------------------------------------------------
// Drawing

void TVXChart::LayOutRooms(TCanvas &ACanvas)
{
    // The plot moves right when the left axis would otherwise run out of
    // the chart (long labels, a caption with narrow margins).
    // The plot's top and bottom do not depend on that room: the left axis's
    // length is known before its labels are measured.
    // A legend above or below the plot takes its rows from the plot's
    // height, and its rows depend on the plot's width: the room of the left
    // axis is measured for the plot's height without the legend first, then
    // the legend is laid out across that width, and once more with the
    // height it leaves.
    const auto leftRoom = [&] {
        const TRect rows = PlotArea();
        const int height = C(std::int64_t(rows.Bottom) - rows.Top);
        const int leftLength = FQDiagram ? RoundHalfEven32(double(height) * GetSplitRatio()) : height;
        FLeftAxisRoom = FLeftAxis->Leftside() ? FLeftAxis->OuterWidth(ACanvas, rows.Top, leftLength, true) : 0;
    };
    FTopRoom = 0;
    FBottomRoom = 0;
    leftRoom();
    if (FLegendVisible && FLegendSource) {
        MakeLegendRoom(ACanvas);
        const std::int32_t top = FTopRoom, bottom = FBottomRoom;
        leftRoom();
        MakeLegendRoom(ACanvas);
        // A narrower plot may take the legend a row more, never less.
        FTopRoom = std::max(FTopRoom, top);
        FBottomRoom = std::max(FBottomRoom, bottom);
    }
}

void TVXChart::Draw(TCanvas &ACanvas)
{
    LayOutRooms(ACanvas);
    const TRect area = PlotArea();
    const int L = area.Left, T = area.Top, R = area.Right, B = area.Bottom;
    const int W = C(std::int64_t(R) - L), H = C(std::int64_t(B) - T);

    ACanvas.Brush.Color = FChartColor;
    ACanvas.Brush.Style = bsSolid;
    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Color = FChartColor;
    ACanvas.Rectangle(L, T, R, B);

    if (FDrawTimeMarkings && !TimeRanges.empty()) {
        ACanvas.Brush.Color = FMarkingColor;
        ACanvas.Pen.Color = FMarkingColor;
        for (const TTimeRange &range : TimeRanges) {
            const QPoint p1 =
                GetScreenPoint(std::max(range.Starttime, FTopAxis->Min()), FLeftAxis->Min(), *FTopAxis, *FLeftAxis);
            const QPoint p2 =
                GetScreenPoint(std::min(range.Endtime, FTopAxis->Max()), FLeftAxis->Max(), *FTopAxis, *FLeftAxis);
            if (p1.x() < p2.x())
                ACanvas.Rectangle(p1.x(), p1.y(), p2.x(), p2.y());
        }
    }

    const QPoint frame[] = {{L, T}, {R, T}, {R, B}, {L, B}};
    ACanvas.Pen.Color = clBlack;
    ACanvas.Brush.Style = bsClear;
    ACanvas.Polygon(frame);

    FTopAxis->Draw(ACanvas, L, T, W, H, true);
    if (FQDiagram) {
        const int s = RoundHalfEven32(double(H) * GetSplitRatio());
        FLeftAxis->Draw(ACanvas, L, T, s, W, true);
        const int penWidth = ACanvas.Pen.Width;
        ACanvas.Pen.Width = 4;
        ACanvas.MoveTo(L, C(std::int64_t(T) + s));
        ACanvas.LineTo(R, C(std::int64_t(T) + s));
        ACanvas.Pen.Width = penWidth;
        FQAxis->Font() = FLeftAxis->Font();
        FQAxis->CaptionFont() = FLeftAxis->CaptionFont();
        FQAxis->Draw(ACanvas, R, C(std::int64_t(T) + s), C(std::int64_t(H) - s), W, true);
    } else {
        FLeftAxis->Draw(ACanvas, L, T, H, W, true);
    }
    FBottomAxis->Draw(ACanvas, L, B, W, H, true);

    DrawLine(ACanvas, FFitLine.get());
    DrawLine(ACanvas, FVertLine.get());

    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Style = psSolid;
    ACanvas.Brush.Style = bsClear;
    ACanvas.Polygon(frame);
}

void TVXChart::DrawLine(TCanvas &ACanvas, const TVXLine *ALine)
{
    if (ALine == nullptr || !ALine->Visible() || ALine->XAxis() == nullptr || ALine->YAxis() == nullptr)
        return;
    // The line that moves with the mouse is drawn over the window's cached
    // picture, not into it.
    if (ALine == FLineLeftOut)
        return;
    const TVXHorzAxis &xa = *ALine->XAxis();
    const TVXVertAxis &ya = *ALine->YAxis();
    QPoint p1, p2;
    if (const auto *vertical = dynamic_cast<const TVerticalLine *>(ALine)) {
        p1 = GetScreenPoint(vertical->XValue(), vertical->YMin(), xa, ya);
        p2 = GetScreenPoint(vertical->XValue(), vertical->YMax(), xa, ya);
    } else {
        auto end = [&](double x) {
            double y = ALine->LineValue(AxisValue(xa, x));
            if (ya.Log())
                y = std::pow(10.0, y);
            return GetScreenPoint(x, y, xa, ya);
        };
        // A line with its own start (see TVXLine::MinX) begins there.
        const double from = ALine->MinX() > xa.Min() ? ALine->MinX() : xa.Min();
        if (!(from < xa.Max()))
            return;
        p1 = end(from);
        p2 = end(xa.Max());
    }
    ACanvas.PushClipRect(PlotArea());
    const int penWidth = ACanvas.Pen.Width;
    ACanvas.Pen.Width = ALine->Width();
    ACanvas.Pen.Color = ALine->Color();
    ACanvas.Pen.Style = psSolid;
    ACanvas.MoveTo(p1.x(), p1.y());
    ACanvas.LineTo(p2.x(), p2.y());
    ACanvas.Pen.Width = penWidth;
    ACanvas.PopClipRect();
}

void TVXChart::DrawGrid(TCanvas &ACanvas, double Angle, std::int32_t Distance, TColor GridColor,
                        std::int32_t GridWidth)
{
    const TRect area = PlotArea();
    const std::int64_t L = area.Left, T = area.Top, R = area.Right, B = area.Bottom;
    const double rad = Angle * std::numbers::pi / 180.0;
    const double dyExact = std::tan(rad) * double(R - L);
    const double stepExact = Distance / std::abs(std::cos(rad));
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    // Near ±90° the rise and the spacing leave the coordinate range, and a
    // spacing of 0 would never advance: such grids are not drawn.
    if (!std::isfinite(dyExact) || std::abs(dyExact) > limit || !std::isfinite(stepExact) ||
        std::abs(stepExact) > limit)
        return;
    const std::int64_t dy = RoundHalfEven(dyExact);
    const std::int64_t step = RoundHalfEven(stepExact);
    if (step <= 0)
        return;
    const std::int64_t bottom2 = std::int64_t(FChartHeight) + FMarginTop;
    // Bound the work: the lines the three loops below would draw.
    const std::int64_t span = std::max<std::int64_t>(B - T, 0) + std::abs(dy) + std::abs(bottom2 - T);
    if (span / step > MaxGridLines)
        return;

    ACanvas.PushClipRect(area);
    ACanvas.Pen.Width = GridWidth;
    ACanvas.Pen.Color = GridColor;
    auto line = [&](std::int64_t y) {
        ACanvas.MoveTo(C(L), C(y));
        ACanvas.LineTo(C(R), C(y + dy));
    };
    std::int64_t y = T;
    for (; y < B; y += step)
        line(y);
    if (dy < 0)
        for (; y + dy < bottom2; y += step)
            line(y);
    for (y = T - step; y + dy > T; y -= step)
        line(y);
    ACanvas.PopClipRect();
}

// ---------------------------------------------------------------------------
// Chart stream

void TVXChart::WriteToStream(TStream &S) const
{
    S.WriteInt32(-2);
    S.WriteInt32(FChartWidth);
    S.WriteBool(FChartWidthAuto);
    S.WriteInt32(FChartHeight);
    S.WriteBool(FChartHeightAuto);
    S.WriteInt32(FMarginLeft);
    S.WriteInt32(FMarginTop);
    S.WriteInt32(FMarginRight);
    S.WriteInt32(FMarginBottom);
    S.WriteInt32(FChartColor);
    S.WriteBool(FLegendVisible);
    S.WriteInt32(FLegendCols);
    S.WriteInt32(FLegendRows);
    S.WriteByte(FLegendPosition);
    FLegendFont.Store(S);
    FTopAxis->WriteToStream(S);
    FLeftAxis->WriteToStream(S);
    FBottomAxis->WriteToStream(S);
    FQAxis->WriteToStream(S);
    S.WriteBool(FQDiagram);
    S.WriteDouble(FSplitRatio);
}

void TVXChart::LoadFromStream(TStream &S) { ReadRecord(S, false); }

void TVXChart::LoadLegacy(TStream &S) { ReadRecord(S, true); }

void TVXChart::ReadRecord(TStream &S, bool legacy)
{
    // The values go straight into the fields, as stored: the setters' range
    // checks do not apply, and QDiagram leaves the Q axis's Visible alone.
    struct SizeUpdate {
        TVXChart *chart;
        ~SizeUpdate() { chart->ScreenSizeChanged(); }
    } sizeUpdate{this};

    const std::int32_t f = S.ReadInt32();
    const bool current = f < -1;
    FChartWidth = current ? S.ReadInt32() : f;
    FChartWidthAuto = S.ReadBool();
    FChartHeight = S.ReadInt32();
    FChartHeightAuto = S.ReadBool();
    FMarginLeft = S.ReadInt32();
    FMarginTop = S.ReadInt32();
    FMarginRight = S.ReadInt32();
    FMarginBottom = S.ReadInt32();
    FChartColor = S.ReadInt32();
    FLegendVisible = S.ReadBool();
    FLegendCols = S.ReadInt32();
    FLegendRows = S.ReadInt32();
    const std::uint8_t position = S.ReadByte();
    if (position > akBottom)
        throw EReadError(QStringLiteral("Stream read error: invalid legend position %1").arg(position));
    FLegendPosition = static_cast<TAnchorKind>(position);
    if (legacy) {
        FLegendFont.LoadShortString(S);
        FTopAxis->LoadLegacy(S);
        FLeftAxis->LoadLegacy(S);
        FBottomAxis->LoadLegacy(S);
    } else {
        FLegendFont.Load(S);
        FTopAxis->LoadFromStream(S);
        FLeftAxis->LoadFromStream(S);
        FBottomAxis->LoadFromStream(S);
    }
    if (!current)
        return;
    if (legacy)
        FQAxis->LoadLegacy(S);
    else
        FQAxis->LoadFromStream(S);
    FQDiagram = S.ReadBool();
    FSplitRatio = S.ReadDouble();
}
