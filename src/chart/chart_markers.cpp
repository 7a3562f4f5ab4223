/*
 * Copies marker styles and paints a single marker centred on a canvas point. DrawMarker first sets
 * the brush and pen that closed shapes need, and the stroked shapes then change the pen before
 * they draw. It does not restore either, so the canvas keeps the last marker's settings.
 */
#include "chart/chart_markers.h"

#include "chart/vx_chart.h"

void TPointerStyle::Assign(const TObject *Source)
{
    const auto *source = dynamic_cast<const TPointerStyle *>(Source);
    if (source == nullptr)
        return;
    FColor = source->FColor;
    FSize = source->FSize;
    FStyle = source->FStyle;
}

void TVXChart::DrawMarker(TCanvas &ACanvas, int x, int y, std::int32_t MarkerSize, TColor MarkerColor,
                          TMarkerShape MarkerShape)
{
    const int s = MarkerSize;
    if (s == 0)
        return;
    // Points far beyond any chart (a saturated screen point, a size read from
    // a damaged file) are never visible; leaving them out keeps the corner
    // arithmetic below within the integer range.
    constexpr int limit = 1 << 29;
    // With every term within 2^29, a sum such as x + s + 1 is at most 2^30 + 1, which fits an int.
    if (x < -limit || x > limit || y < -limit || y > limit || s < -limit || s > limit)
        return;
    ACanvas.Brush.Style = bsSolid;
    ACanvas.Brush.Color = MarkerColor;
    ACanvas.Pen.Style = psSolid;
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Width = 1;

    // Crosses are drawn in black only; their weight grows with the size.
    const int crossWidth = s > 7 ? 3 : (s > 4 ? 2 : 1);
    auto cross = [&] {
        ACanvas.MoveTo(x - s, y);
        ACanvas.LineTo(x + s + 1, y);
        ACanvas.MoveTo(x, y - s);
        ACanvas.LineTo(x, y + s + 1);
    };
    // The strokes start one unit inside the square: for s = 5 at (100, 100) they run from (96, 96)
    // to (105, 105) and from (104, 96) to (95, 105).
    auto diagCross = [&] {
        ACanvas.MoveTo(x - s + 1, y - s + 1);
        ACanvas.LineTo(x + s, y + s);
        ACanvas.MoveTo(x + s - 1, y - s + 1);
        ACanvas.LineTo(x - s, y + s);
    };

    switch (MarkerShape) {
    case msCircle:
        ACanvas.Ellipse(x - s, y - s, x + s, y + s);
        break;
    case msRectangle:
        ACanvas.Rectangle(x - s, y - s, x + s, y + s);
        break;
    case msTriangle: {
        const QPoint p[] = {{x, y - s}, {x + s, y + s}, {x - s, y + s}};
        ACanvas.Polygon(p);
        break;
    }
    case msInvertTriangle: {
        const QPoint p[] = {{x, y + s}, {x + s, y - s}, {x - s, y - s}};
        ACanvas.Polygon(p);
        break;
    }
    case msCross:
        ACanvas.Pen.Width = crossWidth;
        cross();
        break;
    case msDiagCross:
        ACanvas.Pen.Width = crossWidth;
        diagCross();
        break;
    case msStar:
        ACanvas.Pen.Width = crossWidth;
        cross();
        diagCross();
        break;
    // Here the size is the line's thickness, not its extent: the sample is 40 units long at any
    // size, and takes the marker's colour in place of black.
    case msLineOnly:
        ACanvas.Pen.Color = MarkerColor;
        ACanvas.Pen.Width = s;
        ACanvas.MoveTo(x - 20, y);
        ACanvas.LineTo(x + 20, y);
        break;
    }
}
