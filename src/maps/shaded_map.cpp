// The colour-shaded contour map and the stream-line map.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chart/draw_helpers.h"
#include "maps/contour_map.h"
#include "maps/flow_element.h"
#include "maps/map_value_text.h"
#include "model/format_float.h"
#include "platform/numeric_guards.h"

namespace {

// Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red.
int RedOf(TColor c) { return c & 0xFF; }
int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
int BlueOf(TColor c) { return (c >> 16) & 0xFF; }

// Each byte of a and b mixed at t (0 gives a, 1 gives b), rounded half to even.
TColor MixColors(TColor a, TColor b, double t)
{
    // The signed difference lets a channel fall as well as rise: 200 towards 100 at 0.25 gives
    // 175. The clamp keeps a result from spilling into the neighbouring byte.
    const auto mix = [t](int x, int y) { return std::clamp(RoundHalfEven32(x + (y - x) * t), 0, 255); };
    return TColor(mix(RedOf(a), RedOf(b)) | mix(GreenOf(a), GreenOf(b)) << 8 | mix(BlueOf(a), BlueOf(b)) << 16);
}

} // namespace

// ---------------------------------------------------------------------------
// The colour-shaded map

int TVXColorShadedContourMap::CellAlpha(int transparency)
{
    // 2.55 as 255 / 100, so that halves such as 127.5 stay exact.
    return std::clamp(RoundHalfEven32((100 - double(transparency)) * 255 / 100), 0, 255);
}

// A value equal to a bound belongs to the ramp, not to the threshold colours. With bounds 10 and
// 20, 12.5 is mixed at 0.25, while 9.9 gets FMinThresColor. NaN gives clNone, which the drawing
// loops skip.
TColor TVXColorShadedContourMap::ValueToColor(double v) const
{
    if (std::isnan(v))
        return clNone;
    if (v < FZColorMin)
        return FMinThresColor;
    if (v > FZColorMax)
        return FMaxThresColor;
    const TColor a = ColorToRGB(FMinColor), b = ColorToRGB(FMaxColor);
    // Equal bounds leave no ramp: the value equals both and gets its start.
    if (!(FZColorMax > FZColorMin))
        return a;
    return MixColors(a, b, (v - FZColorMin) / (FZColorMax - FZColorMin));
}

// Colors holds one entry for each cell between the nodes, so 4 by 5 nodes give 3 by 4 colours. A
// grid with fewer than two rows or columns has no cell.
void TVXColorShadedContourMap::MakeColorCells()
{
    const Eigen::Index rows = FData.rows(), cols = FData.cols();
    if (rows < 2 || cols < 2)
        return;
    // The range starts reversed, so a grid without a finite value still has lo above hi
    // afterwards, which the test for FNothingShaded recognises.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (Eigen::Index j = 0; j < rows; ++j)
        for (Eigen::Index i = 0; i < cols; ++i)
            if (const double d = FData(j, i); std::isfinite(d)) {
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
    // A grid without a value, or of one value under automatic bounds, has no
    // ramp to shade: no cells (which would veil the map in one colour) and
    // no legend. The bounds stay as they were.
    FNothingShaded = !(lo <= hi) || (FZColorMinAuto && FZColorMaxAuto && !(hi > lo));
    if (FNothingShaded) {
        Colors.clear();
        return;
    }
    // The bounds must be settled before the loop below, because ValueToColor reads them. A bound
    // that is not automatic keeps its set value.
    if (FZColorMinAuto)
        FZColorMin = lo;
    if (FZColorMaxAuto)
        FZColorMax = hi;
    Colors.resize(rows - 1);
    for (Eigen::Index r = 0; r + 1 < rows; ++r) {
        std::vector<TColor> &row = Colors[r];
        row.resize(cols - 1);
        for (Eigen::Index c = 0; c + 1 < cols; ++c) {
            // A cell is coloured by the mean of its four corners: 1, 2, 3 and 6 give 3. One NaN or
            // infinite corner makes the sum non-finite and leaves the cell without colour.
            const double sum = FData(r, c) + FData(r, c + 1) + FData(r + 1, c) + FData(r + 1, c + 1);
            row[c] = std::isfinite(sum) ? ValueToColor(sum / 4) : clNone;
        }
    }
}

void TVXColorShadedContourMap::MakeContourLines()
{
    TVXContourMap::MakeContourLines();
    MakeColorCells();
}

// The conversion changes the vectors in place, so it gets copies. FX and FY must keep the map
// coordinates in which the stream lines are traced.
void TVXColorShadedContourMap::ConvertedNodes(TVec &xs, TVec &ys) const
{
    xs = FX;
    ys = FY;
    if (FConvertVecsProc)
        FConvertVecsProc(xs, ys);
}

// Blends the cells once into a copy of the background image, at the image's own resolution, so
// that Draw only has to stretch the result. Lines and cells are made even without a background;
// FMapBMP is then null and Draw fills the cells directly.
void TVXColorShadedContourMap::PrepareMap(const QImage *mapBMP, const QRect &dest)
{
    MakeContourLines();
    FMapBMP = QImage();
    if (!mapBMP || mapBMP->isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    FMapRect = dest;
    FMapBMP = mapBMP->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&FMapBMP);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    const int alpha = CellAlpha(FTransparency);
    TVec xs, ys;
    ConvertedNodes(xs, ys);
    // Node positions are canvas pixels and must be scaled to image pixels. An image 2000 wide
    // shown 1000 wide from x = 10 has sx = 2, so canvas x 110 becomes image x 200.
    const double sx = double(FMapBMP.width()) / dest.width();
    const double sy = double(FMapBMP.height()) / dest.height();
    const auto px = [&](double x) { return (x - dest.x()) * sx; };
    const auto py = [&](double y) { return (y - dest.y()) * sy; };
    // Taking the smaller count keeps r + 1 within ys. The inner max turns the -1 of an empty
    // vector into 0 before it becomes unsigned, where it would be a huge count.
    const std::size_t rows = std::min<std::size_t>(Colors.size(), std::max<Eigen::Index>(ys.size() - 1, 0));
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t cols = std::min<std::size_t>(Colors[r].size(), std::max<Eigen::Index>(xs.size() - 1, 0));
        for (std::size_t c = 0; c < cols; ++c) {
            const TColor color = Colors[r][c];
            if (color == clNone)
                continue;
            painter.fillRect(QRectF(px(xs[c]), py(ys[r]), px(xs[c + 1]) - px(xs[c]), py(ys[r + 1]) - py(ys[r])),
                             QColor(RedOf(color), GreenOf(color), BlueOf(color), alpha));
        }
    }
}

// Paints from back to front: plain cells where they are needed, then the shaded background image,
// then the contour lines on top.
void TVXColorShadedContourMap::Draw(TCanvas &canvas)
{
    if (FShowColors) {
        TVec xs, ys;
        ConvertedNodes(xs, ys);
        // Tells whether the shaded image already shows the cells, in which case the plain fill is
        // skipped. An image at 0, 0 of 800 by 600 covers a grid whose last nodes lie at 700 and
        // 500.
        const bool covered = !FMapBMP.isNull() && FMapRect.x() <= 0 && FMapRect.y() <= 0 &&
                             !(xs.size() > 0 && xs[xs.size() - 1] > FMapRect.width()) &&
                             !(ys.size() > 0 && ys[ys.size() - 1] > FMapRect.height());
        if (!covered) {
            canvas.Brush.Style = bsSolid;
            const std::size_t rows = std::min<std::size_t>(Colors.size(), std::max<Eigen::Index>(ys.size() - 1, 0));
            for (std::size_t r = 0; r < rows; ++r) {
                const std::size_t cols =
                    std::min<std::size_t>(Colors[r].size(), std::max<Eigen::Index>(xs.size() - 1, 0));
                for (std::size_t c = 0; c < cols; ++c) {
                    if (Colors[r][c] == clNone)
                        continue;
                    canvas.Brush.Color = Colors[r][c];
                    // Neighbouring cells round the same node to the same pixel, so they meet
                    // without a gap.
                    canvas.FillRect(TRect{RoundHalfEven32(xs[c]), RoundHalfEven32(ys[r]), RoundHalfEven32(xs[c + 1]),
                                          RoundHalfEven32(ys[r + 1])});
                }
            }
        }
        if (!FMapBMP.isNull())
            canvas.StretchDraw(TRect{FMapRect.x(), FMapRect.y(), FMapRect.x() + FMapRect.width(),
                                     FMapRect.y() + FMapRect.height()},
                               FMapBMP);
    }
    TVXContourMap::Draw(canvas);
}

// Holds all legend measures in one place, so that LegendFrame and DrawLegend agree. It also sets
// the canvas font, which the text measures here depend on. A layout whose Shown is not set tells
// both callers to stop.
TVXColorShadedContourMap::TLegendLayout TVXColorShadedContourMap::LayoutLegend(TCanvas &canvas, const QString &text,
                                                                                 double factor) const
{
    TLegendLayout l;
    // Without shaded cells the legend would explain nothing.
    if (!FShowColors || FLegendPos == lpNone || FX.size() == 0 || FY.size() == 0 || FNothingShaded)
        return l;
    const TContourPoint corner{FX[FX.size() - 1], FY[FY.size() - 1]};
    const QPoint p = ConvertPointFunc() ? ConvertPointFunc()(corner)
                                        : QPoint(RoundHalfEven32(corner.X), RoundHalfEven32(corner.Y));
    l.Shown = true;
    l.Y0 = (FLegendPos == lpBottom ? 150 : p.y() - 150) + FLegendOffset.y();
    // The bar takes 0.6 of the x of the grid's last corner and is centred below that x: 1000 gives
    // a width of 600 starting at 200, before the offset.
    l.W = RoundHalfEven32(0.6 * p.x());
    l.X0 = (p.x() - l.W) / 2 + FLegendOffset.x();

    canvas.Font = ToCanvasFont(LineLabelFont());
    // The factor scales only the printed numbers, not the colours. Bounds 2 and 6 with factor 10
    // print as 20, 40 and 60.
    l.Values = MapLegendTexts(LineLabelFormat(),
                              {FZColorMin * factor, (FZColorMin + (FZColorMax - FZColorMin) / 2) * factor,
                               FZColorMax * factor});
    l.FrameWidth = l.W;
    l.FrameLeft = l.X0;
    // A bound that is not automatic gets an extra box for the values beyond it, a sixth of the bar
    // wide. The lower box lies to the left and so also moves the frame's left edge; the upper one
    // only widens the frame.
    if (!FZColorMinAuto) {
        l.FrameWidth += l.W / 6;
        l.FrameLeft -= l.W / 6;
    }
    if (!FZColorMaxAuto)
        l.FrameWidth += l.W / 6;
    // The outer labels are centred on the bar's ends and stick out by half their width. Labels 40
    // and 60 wide give 20 + 30 + 30 = 80 more, half of it on the left.
    const int g = canvas.TextWidth(l.Values[0]) / 2 + 30 + canvas.TextWidth(l.Values[2]) / 2;
    l.FrameWidth += g;
    l.FrameLeft -= g / 2;
    l.H = canvas.TextHeight(text);
    return l;
}

QRect TVXColorShadedContourMap::LegendFrame(TCanvas &canvas, const QString &text, double factor) const
{
    const TLegendLayout l = LayoutLegend(canvas, text, factor);
    if (!l.Shown)
        return {};
    // These corners repeat the rectangle that DrawLegend paints, with 50 for its barHeight and 20
    // for the margin. A change to one must be made in the other.
    return QRect(QPoint(l.FrameLeft, l.Y0 - l.H - 20), QPoint(l.FrameLeft + l.FrameWidth, l.Y0 + 50 + l.H + 20));
}

void TVXColorShadedContourMap::DrawLegend(TCanvas &canvas, const QString &text, double factor)
{
    const TLegendLayout l = LayoutLegend(canvas, text, factor);
    if (!l.Shown)
        return;
    constexpr int barHeight = 50;
    const int y0 = l.Y0, w = l.W, x0 = l.X0, h = l.H;
    const int frameLeft = l.FrameLeft, frameWidth = l.FrameWidth;

    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 3;
    canvas.Rectangle(frameLeft, y0 - h - 20, frameLeft + frameWidth, y0 + barHeight + h + 20);

    const TColor a = ColorToRGB(FMinColor), b = ColorToRGB(FMaxColor);
    // Paints the ramp in columns one pixel wide. For a width of 600 the mix runs from 0 to
    // 599/600, and a width of 0 skips the loop and with it the division.
    for (int k = 0; k < w; ++k) {
        canvas.Brush.Color = MixColors(a, b, double(k) / w);
        canvas.FillRect(TRect{x0 + k, y0, x0 + k + 1, y0 + barHeight});
    }

    // The clear brush lets the outline be drawn without filling over the ramp.
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(x0, y0, x0 + w, y0 + barHeight);
    const std::array<int, 3> ticks{x0, x0 + w / 2, x0 + w};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        canvas.MoveTo(ticks[i], y0);
        canvas.LineTo(ticks[i], y0 - 10);
        AlignedTextOut(canvas, l.Values[i], ticks[i], y0 - 10, taCenter);
    }

    // The threshold boxes depend on the same conditions under which LayoutLegend widened the
    // frame, so they stay inside it.
    if (!FZColorMinAuto) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = FMinThresColor;
        canvas.Rectangle(x0 - w / 6, y0, x0, y0 + barHeight);
        canvas.Brush.Style = bsClear;
        AlignedTextOut(canvas, QStringLiteral("<"), x0 - w / 12, y0 - 10, taCenter);
    }
    if (!FZColorMaxAuto) {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = FMaxThresColor;
        canvas.Rectangle(x0 + w, y0, x0 + w + w / 6, y0 + barHeight);
        canvas.Brush.Style = bsClear;
        AlignedTextOut(canvas, QStringLiteral(">"), x0 + w + w / 12, y0 - 10, taCenter);
    }
    AlignedTextOut(canvas, text, x0 + w / 2, y0 + barHeight + h + 10, taCenter);
}

// ---------------------------------------------------------------------------
// Stream lines

void TStreamline::Draw(TCanvas &canvas) const { canvas.Polyline(PtArray); }

// The map owns the line. The returned pointer stays good when more lines are added, because the
// vector moves only the unique_ptrs. MakeContourLines traces the points.
TStreamline *TVXMapWithStreamLines::AddStreamline(double seedX, double seedY)
{
    Streamlines.push_back(std::make_unique<TStreamline>(seedX, seedY));
    return Streamlines.back().get();
}

// Cells include their lower node but not their upper one, so a point on a shared edge belongs to
// one cell. With nodes 0, 10 and 20, the value 10 gives index 1 and 20 lies outside, as does NaN.
// The nodes must ascend.
bool TVXMapWithStreamLines::FindGridCell(double x, double y, int &row, int &column) const
{
    const auto find = [](const TVec &nodes, double v) {
        for (Eigen::Index i = 0; i + 1 < nodes.size(); ++i)
            if (nodes[i] <= v && v < nodes[i + 1])
                return int(i);
        return -1;
    };
    column = find(FX, x);
    if (column < 0)
        return false;
    row = find(FY, y);
    return row >= 0;
}

void TVXMapWithStreamLines::MakeContourLines()
{
    TVXColorShadedContourMap::MakeContourLines();
    std::vector<TContourPoint> points;
    for (auto &line : Streamlines)
        TraceStreamline(*line, points);
}

// Follows the gradient from the seed, cell by cell, in map coordinates. Each round finds the cell
// of the current point, fits the surface to its four corners and steps until the point leaves the
// cell. The line ends outside the grid, at a corner without a value, on a flat surface, or when
// one of the limits is reached.
void TVXMapWithStreamLines::TraceStreamline(TStreamline &line, std::vector<TContourPoint> &points) const
{
    constexpr int maxSteps = 10;
    int row = 0, col = 0;
    // The size check keeps the lookups in FData below within the matrix.
    if (FData.rows() != FY.size() || FData.cols() != FX.size() || !FindGridCell(line.SeedX(), line.SeedY(), row, col))
        return;
    // Bounds the number of cells visited, so that a line running in circles comes to an end.
    const int maxCells = int(FX.size() + FY.size());
    points.clear();
    TMtx element(4, 3);
    TVec alpha(4), gradient(2);
    double px = line.SeedX(), py = line.SeedY();
    int cells = 0, prevRow = -1, prevCol = -1;
    bool usedAllSteps = false, inside = false, repeated = false, stopped = false;
    do {
        inside = FindGridCell(px, py, row, col);
        // Landing in the same cell twice in a row means the point made no progress, for example
        // through rounding at an edge, and going on could loop.
        repeated = inside && row == prevRow && col == prevCol;
        if (inside) {
            prevRow = row;
            prevCol = col;
        }
        if (inside && !repeated) {
            const std::array<std::array<int, 2>, 4> nodes{{{col, row}, {col + 1, row}, {col + 1, row + 1}, {col, row + 1}}};
            for (int k = 0; k < 4; ++k) {
                element(k, 0) = FX[nodes[k][0]];
                element(k, 1) = FY[nodes[k][1]];
                element(k, 2) = FData(nodes[k][1], nodes[k][0]);
                // No slope can be taken from a corner without a value.
                stopped = stopped || !std::isfinite(element(k, 2));
            }
            // The points gathered in earlier cells are kept and still become the line.
            if (stopped)
                break;
            double a = 0, b = 0;
            TQuadrilateralElement::ObtainAB(element, a, b);
            // As the loop bounds show, b is half the cell's width and a half its height, so a step
            // is a quarter of the diagonal. A cell of 6 by 8 gives steps of 2.5.
            const double step = std::sqrt(a * a + b * b) / 2;
            TQuadrilateralElement::GetShapeCoeffiencts(element, alpha);
            const double cx = (element(0, 0) + element(1, 0)) / 2, cy = (element(0, 1) + element(2, 1)) / 2;
            double x = px - cx, y = py - cy;
            // Here x and y count from the cell's centre. The step that crosses the edge is still
            // recorded, and its end point leads to the next cell.
            for (int k = 0; k < maxSteps && -b <= x && x < b && -a <= y && y < a; ++k) {
                TQuadrilateralElement::GetGradient(alpha, x, y, gradient);
                const double length = gradient.norm();
                // A flat surface has no direction to go.
                if (!(length > 0) || !std::isfinite(length)) {
                    stopped = true;
                    break;
                }
                // Dividing by the length makes all steps in a cell equally long, whether the slope
                // is steep or gentle.
                x += gradient[0] * step / length;
                y += gradient[1] * step / length;
                points.push_back(TContourPoint{x + cx, y + cy});
                // Four steps in a straight line cover the whole diagonal. A point that takes all
                // ten is wandering, as around a low or a peak, and the line ends there.
                usedAllSteps = k == maxSteps - 1;
            }
            px = x + cx;
            py = y + cy;
        }
        ++cells;
    } while (inside && !usedAllSteps && cells <= maxCells && !repeated && !stopped);

    // Conversion to canvas pixels comes last, so that rounding does not build up along the trace.
    line.PtArray.clear();
    line.PtArray.reserve(points.size());
    for (const TContourPoint &p : points)
        line.PtArray.push_back(ConvertPointFunc() ? ConvertPointFunc()(p)
                                                  : QPoint(RoundHalfEven32(p.X), RoundHalfEven32(p.Y)));
}

void TVXMapWithStreamLines::Draw(TCanvas &canvas)
{
    // The stream lines are drawn over the contour lines: the labels keep
    // clear of them.
    const TContourLabelRoom saved = LabelRoom();
    TContourLabelRoom room = saved;
    // Uses the traced points, so MakeContourLines has to run before Draw for the labels to keep
    // clear of the current lines.
    for (const auto &line : Streamlines)
        room.Lines.emplace_back(line->PtArray, FStreamLineWidth);
    SetLabelRoom(std::move(room));
    TVXColorShadedContourMap::Draw(canvas);
    // The saved room is put back so that the stream lines do not pile up in it with each drawing.
    SetLabelRoom(saved);
    // The pen is set after the map is drawn, because the legend and the lines share the canvas and
    // its pen.
    canvas.Pen.Color = FStreamLineColor;
    canvas.Pen.Width = FStreamLineWidth;
    canvas.Pen.Style = psSolid;
    for (const auto &line : Streamlines)
        line->Draw(canvas);
}
