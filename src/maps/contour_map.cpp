#include "maps/contour_map.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chart/draw_helpers.h"
#include "maps/contour_join.h"
#include "model/format_float.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/save_file.h"
#include "platform/vector_state.h"

// The case table of the published CONREC algorithm: 0 no segment; 1 to 3
// from vertex to vertex (m1-m2, m2-m3, m3-m1); 4 to 6 from a vertex (m1, m2,
// m3) to the crossing on the opposite side; 7 to 9 from side to side
// (m1m2-m2m3, m2m3-m3m1, m3m1-m1m2).
const TContourMap::TCastArray TContourMap::casttab = {{
    {{{0, 0, 8}, {0, 2, 5}, {7, 6, 9}}},
    {{{0, 3, 4}, {1, 3, 1}, {4, 3, 0}}},
    {{{9, 6, 7}, {5, 2, 0}, {8, 0, 0}}},
}};

TContourMap::TContourMap() : FData(0, 0), FY(TVec::Zero(100)), FX(TVec::Zero(100)), FZ(TVec::Zero(6)) {}

bool TContourMap::GridIsComplete() const
{
    return FZ.size() > 0 && FData.rows() > 0 && FData.cols() > 0 && FData.rows() == FY.size() &&
           FData.cols() == FX.size();
}

template <class TSegmentFunc> void TContourMap::TraceSegmentsWith(TSegmentFunc &&segment) const
{
    const Eigen::Index nx = FX.size(), ny = FY.size(), nz = FZ.size();
    if (nx < 2 || ny < 2 || nz < 1)
        return;
    // With ascending levels the levels of a cell are found by bisection;
    // otherwise (or with a NaN level) every level is tried.
    bool ascending = true;
    for (Eigen::Index k = 0; k + 1 < nz && ascending; ++k)
        ascending = FZ[k] <= FZ[k + 1];
    const double *z = FZ.data();
    const double zLow = FZ[0], zHigh = FZ[nz - 1];

    constexpr int xOffset[5] = {0, 0, 1, 1, 0};
    constexpr int yOffset[5] = {0, 0, 0, 1, 1};
    double h[5], xh[5], yh[5];
    int sh[5];

    // With ascending levels, the number of levels at or below each node of
    // the rows j (below) and j + 1 (above): the levels of a cell in
    // (dmin, dmax] then run from the least to the greatest count of its
    // corners, found without a search per cell.
    std::vector<int> below, above;
    auto countLevels = [&](Eigen::Index row, std::vector<int> &counts) {
        counts.resize(static_cast<std::size_t>(nx));
        // Neighbouring nodes mostly lie between the same two levels: the
        // count of the node before is tried first.
        Eigen::Index c = 0;
        for (Eigen::Index i = 0; i < nx; ++i) {
            const double d = FData(row, i);
            if (!((c == 0 || z[c - 1] <= d) && (c == nz || d < z[c])))
                c = std::upper_bound(z, z + nz, d) - z;
            counts[i] = static_cast<int>(c);
        }
    };
    if (ascending)
        countLevels(ny - 1, below);

    for (Eigen::Index j = ny - 2; j >= 0; --j) {
        if (ascending) {
            std::swap(below, above);
            countLevels(j, below);
        }
        for (Eigen::Index i = 0; i + 1 < nx; ++i) {
            Eigen::Index kFirst = 0, kEnd = nz;
            if (ascending) {
                const int c1 = below[i], c2 = below[i + 1], c3 = above[i + 1], c4 = above[i];
                kFirst = std::min(std::min(c1, c2), std::min(c3, c4));
                kEnd = std::max(std::max(c1, c2), std::max(c3, c4));
                if (kFirst >= kEnd)
                    continue;
            }
            const double d1 = FData(j, i), d2 = FData(j, i + 1), d3 = FData(j + 1, i + 1), d4 = FData(j + 1, i);
            // A node without a value (on a well, for instance) leaves its
            // cells open.
            if (!std::isfinite(d1) || !std::isfinite(d2) || !std::isfinite(d3) || !std::isfinite(d4))
                continue;
            const double dmin = std::min(std::min(d1, d2), std::min(d3, d4));
            const double dmax = std::max(std::max(d1, d2), std::max(d3, d4));
            if (!(dmax >= zLow && dmin <= zHigh))
                continue;
            // The corners (1 to 4) and the centre (0) of the cell; they do
            // not depend on the level.
            for (int m = 1; m <= 4; ++m) {
                xh[m] = FX[i + xOffset[m]];
                yh[m] = FY[j + yOffset[m]];
            }
            xh[0] = 0.5 * (FX[i] + FX[i + 1]);
            yh[0] = 0.5 * (FY[j] + FY[j + 1]);
            for (Eigen::Index k = kFirst; k < kEnd; ++k) {
                const double level = z[k];
                if (!(dmin < level && level <= dmax))
                    continue;
                h[4] = d4 - level;
                h[3] = d3 - level;
                h[2] = d2 - level;
                h[1] = d1 - level;
                h[0] = 0.25 * (h[1] + h[2] + h[3] + h[4]);
                for (int m = 0; m <= 4; ++m)
                    sh[m] = h[m] > 0 ? 1 : (h[m] < 0 ? -1 : 0);
                // The crossing of the level on the side from vertex p to q.
                auto xsect = [&](int p, int q) { return (h[q] * xh[p] - h[p] * xh[q]) / (h[q] - h[p]); };
                auto ysect = [&](int p, int q) { return (h[q] * yh[p] - h[p] * yh[q]) / (h[q] - h[p]); };
                for (int m = 1; m <= 4; ++m) {
                    const int m1 = m, m2 = 0, m3 = m == 4 ? 1 : m + 1;
                    double x1, y1, x2, y2;
                    switch (casttab[sh[m1] + 1][sh[m2] + 1][sh[m3] + 1]) {
                    case 1:
                        x1 = xh[m1], y1 = yh[m1], x2 = xh[m2], y2 = yh[m2];
                        break;
                    case 2:
                        x1 = xh[m2], y1 = yh[m2], x2 = xh[m3], y2 = yh[m3];
                        break;
                    case 3:
                        x1 = xh[m3], y1 = yh[m3], x2 = xh[m1], y2 = yh[m1];
                        break;
                    case 4:
                        x1 = xh[m1], y1 = yh[m1], x2 = xsect(m2, m3), y2 = ysect(m2, m3);
                        break;
                    case 5:
                        x1 = xh[m2], y1 = yh[m2], x2 = xsect(m3, m1), y2 = ysect(m3, m1);
                        break;
                    case 6:
                        x1 = xh[m3], y1 = yh[m3], x2 = xsect(m1, m2), y2 = ysect(m1, m2);
                        break;
                    case 7:
                        x1 = xsect(m1, m2), y1 = ysect(m1, m2), x2 = xsect(m2, m3), y2 = ysect(m2, m3);
                        break;
                    case 8:
                        x1 = xsect(m2, m3), y1 = ysect(m2, m3), x2 = xsect(m3, m1), y2 = ysect(m3, m1);
                        break;
                    case 9:
                        x1 = xsect(m3, m1), y1 = ysect(m3, m1), x2 = xsect(m1, m2), y2 = ysect(m1, m2);
                        break;
                    default:
                        continue;
                    }
                    segment(static_cast<int>(k), x1, y1, x2, y2);
                }
            }
        }
    }
}

void TContourMap::TraceSegments(
    const std::function<void(int k, double x1, double y1, double x2, double y2)> &segment) const
{
    TraceSegmentsWith(segment);
}

void TContourMap::Draw(TCanvas &canvas)
{
    if (!GridIsComplete())
        return;
    TraceSegmentsWith([&canvas](int, double x1, double y1, double x2, double y2) {
        canvas.MoveTo(RoundHalfEven32(x1), RoundHalfEven32(y1));
        canvas.LineTo(RoundHalfEven32(x2), RoundHalfEven32(y2));
    });
}

void TContourMap::SaveToStrings(TConvType unitMap, TConvType unitWL, QStringList &strings, double xOffset,
                                double yOffset, double mapScale, const QString &decimalSeparator) const
{
    (void)xOffset;
    (void)yOffset;
    (void)mapScale;
    const Eigen::Index nx = FX.size(), ny = FY.size();
    // Every value is converted before anything is appended, so a unit of the
    // wrong family leaves the list as it was.
    QStringList lines;
    lines.reserve(nx * ny);
    const QString tab(QLatin1Char('\t'));
    auto text = [](double v) { return FormatFloat(" 0.######;-0.#######", v); };
    for (Eigen::Index j = 0; j < ny; ++j) {
        const QString y = text(Convert(FY[j], Units::m, unitMap));
        for (Eigen::Index i = 0; i < nx; ++i) {
            const double v = j < FData.rows() && i < FData.cols() ? FData(j, i) : NaN;
            lines.append(text(Convert(FX[i], Units::m, unitMap)) + tab + y + tab + text(Convert(v, Units::m, unitWL)));
        }
    }
    strings.append(lines);
    if (!decimalSeparator.isEmpty())
        for (QString &line : strings)
            line.replace(QLatin1Char(','), decimalSeparator);
}

void TContourMap::SaveToFile(TConvType unitMap, TConvType unitWL, const QString &fileName, double xOffset,
                             double yOffset, double mapScale, const QString &decimalSeparator) const
{
    QStringList lines;
    SaveToStrings(unitMap, unitWL, lines, xOffset, yOffset, mapScale, decimalSeparator);
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    SaveBytesToFile(fileName, bytes);
}

void TContourMap::WriteData(TStream &S) const
{
    S.WriteInt32(static_cast<std::int32_t>(FX.size()));
    S.WriteInt32(static_cast<std::int32_t>(FY.size()));
}

void TContourMap::ReadData(TStream &S)
{
    const std::int32_t nx = S.ReadInt32();
    const std::int32_t ny = S.ReadInt32();
    if (nx < MinNodes || ny < MinNodes || nx > MaxNodes || ny > MaxNodes)
        throw EReadError(QStringLiteral("The contour grid of %1 × %2 nodes is out of range (%3 to %4 nodes a side).")
                             .arg(nx)
                             .arg(ny)
                             .arg(MinNodes)
                             .arg(MaxNodes));
    FX = TVec::Zero(nx);
    FY = TVec::Zero(ny);
}

// ---------------------------------------------------------------------------
// Contour lines

TContourLine::TContourLine()
{
    FFont.SetFontName(QStringLiteral("Verdana"));
    FFont.SetSize(8);
}

void TContourLine::AddSegment(double x1, double y1, double x2, double y2)
{
    FSegments.push_back(TContourSegment{{x1, y1}, {x2, y2}});
}

namespace {

// RoundHalfEven32 inline: a point well inside the 32-bit range is rounded by
// one conversion in the current rounding mode, as nearbyint rounds, without
// a library call per coordinate.
std::int32_t CanvasCoordinate(double v)
{
#if defined(__SSE2__)
    if (std::abs(v) < 2147483647.0)
        return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
    return RoundHalfEven32(v);
}

void PointsToCanvas(const std::vector<TContourPoint> &points, const TPointConvertFunc &convert,
                    std::vector<QPoint> &out)
{
    out.resize(points.size());
    QPoint *to = out.data();
    if (convert)
        for (const TContourPoint &p : points)
            *to++ = convert(p);
    else
        for (const TContourPoint &p : points)
            *to++ = QPoint(CanvasCoordinate(p.X), CanvasCoordinate(p.Y));
}

} // namespace

std::unique_ptr<TContourLine> TContourLine::MakePolyline(const TPointConvertFunc &convert)
{
    TSegmentChainer chainer(FSegments);
    std::vector<TContourPoint> points;
    chainer.NextChain(points);
    std::vector<TContourSegment> left = chainer.Remaining();
    FSegments.clear();
    PointsToCanvas(points, convert, PtArray);
    if (left.empty())
        return nullptr;
    // The chainer lists them already as the next list: reversed.
    auto rest = std::make_unique<TContourLine>();
    rest->FSegments = std::move(left);
    return rest;
}

TKeepOffLine::TKeepOffLine(std::span<const QPoint> points, int width) : Points(points), Width(std::max(width, 1))
{
    for (const QPoint &p : points)
        Box = Box.united(QRect(p, QSize(1, 1)));
}

bool TKeepOffLine::Crosses(const QRect &r) const
{
    // The rectangle grown by half the pen, and each segment clipped to it
    // (Liang-Barsky): a segment with a part left inside crosses it.
    const int half = (Width + 1) / 2;
    const QRect grown = r.adjusted(-half, -half, half, half);
    if (!Box.intersects(grown))
        return false;
    const double left = grown.left(), top = grown.top(), right = grown.right() + 1.0,
                 bottom = grown.bottom() + 1.0;
    for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
        const double x0 = Points[i].x(), y0 = Points[i].y();
        const double dx = Points[i + 1].x() - x0, dy = Points[i + 1].y() - y0;
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {x0 - left, right - x0, y0 - top, bottom - y0};
        double t0 = 0, t1 = 1;
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            if (p[k] == 0) {
                inside = q[k] >= 0;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            inside = t0 <= t1;
        }
        if (inside)
            return true;
    }
    return false;
}

bool TContourLabelRoom::Fits(const QRect &label) const
{
    return (Inside.isNull() || Inside.contains(label))
           && std::none_of(KeepOff.begin(), KeepOff.end(), [&](const QRect &r) { return r.intersects(label); })
           && std::none_of(Lines.begin(), Lines.end(), [&](const TKeepOffLine &l) { return l.Crosses(label); });
}

void TContourLine::Draw(TCanvas &canvas) const
{
    TContourLabelRoom room;
    Draw(canvas, room);
}

void TContourLine::Draw(TCanvas &canvas, TContourLabelRoom &room) const
{
    canvas.Pen.Width = FWidth;
    canvas.Pen.Color = FColor;
    canvas.Polyline(PtArray);
    if (FShowLabels)
        DrawLabels(canvas, room);
}

void TContourLine::DrawLabels(TCanvas &canvas) const
{
    TContourLabelRoom room;
    DrawLabels(canvas, room);
}

void TContourLine::DrawLabels(TCanvas &canvas, TContourLabelRoom &room) const
{
    const TCanvasFont font = ToCanvasFont(FFont);
    canvas.Font = font;
    // A filled background is white, so that the label reads on the colour
    // shading (the canvas's brush holds the last cell's colour).
    canvas.Brush.Style = FDeleteBackground ? bsSolid : bsClear;
    canvas.Brush.Color = clWhite;
    double run = 0;
    bool first = true;
    QString text;
    int textHeight = -1;
    for (std::size_t i = 0; i + 2 < PtArray.size(); ++i) {
        const double dx = double(PtArray[i + 1].x()) - PtArray[i].x();
        const double dy = double(PtArray[i + 1].y()) - PtArray[i].y();
        run += std::sqrt(dx * dx + dy * dy);
        if ((first && run >= 250) || run >= FLabelDistance) {
            if (text.isNull())
                text = FormatFloat(QStringView(FLabelMask), FZLevel * FLabelFactor);
            // The label turns along the line where it stands: from the
            // segment's start to the first later point at least the label's
            // height away. A segment shorter than that (two points of the
            // line rounded to one, a corner cut short) has no direction of
            // its own to give: on it the label would stand level across the
            // line.
            if (textHeight < 0)
                textHeight = std::max(canvas.TextHeight(text), 1);
            std::size_t j = i + 1;
            const auto farEnough = [&](std::size_t k) {
                const double ex = double(PtArray[k].x()) - PtArray[i].x();
                const double ey = double(PtArray[k].y()) - PtArray[i].y();
                return ex * ex + ey * ey >= double(textHeight) * textHeight;
            };
            while (j + 1 < PtArray.size() && !farEnough(j))
                ++j;
            if (!farEnough(j))
                continue;
            // A label reads from left to right: along a segment that runs
            // from right to left (the upper half of a closed ring) it is
            // turned, so that no label stands upside down.
            QPoint from = PtArray[i], to = PtArray[j];
            if (to.x() < from.x())
                std::swap(from, to);
            // A label that would stand over the map's edge, on the legend,
            // a well or another label waits for the next segment with room
            // for it.
            const QRect bounds = TextAlongLineBounds(canvas, from, to, font, text, true);
            if (!room.Fits(bounds))
                continue;
            TextOutAlongLine(canvas, from, to, font, text, true);
            room.KeepOff.push_back(bounds);
            run = 0;
            first = false;
        }
    }
}

// ---------------------------------------------------------------------------
// The contour-line map

struct TVXContourMap::TWork {
    std::vector<std::vector<TContourSegment>> Segments; // by level
    TSegmentChainer Chainer;
    std::vector<TContourPoint> Points;
};

TVXContourMap::TVXContourMap() : FWork(std::make_unique<TWork>())
{
    FLineLabelFont.SetFontName(QStringLiteral("Verdana"));
    FLineLabelFont.SetSize(14);
}

TVXContourMap::~TVXContourMap() = default;

void TVXContourMap::SetLabelFactor(double v)
{
    FLabelFactor = v;
    for (auto &line : TheLines)
        line->SetLabelFactor(v);
}

void TVXContourMap::Draw(TCanvas &canvas)
{
    if (!FShowContours)
        return;
    // Each label drawn keeps the later ones off its place, and keeps clear
    // of the lines drawn after it: the later contour lines and those the
    // room was given (the stream lines).
    TContourLabelRoom room = FLabelRoom;
    const std::size_t given = room.Lines.size();
    std::vector<TKeepOffLine> lines;
    lines.reserve(TheLines.size());
    for (const auto &line : TheLines)
        lines.emplace_back(line->PtArray, line->Width());
    for (std::size_t i = 0; i < TheLines.size(); ++i) {
        room.Lines.resize(given, TKeepOffLine({}, 1));
        if (TheLines[i]->ShowLabels())
            room.Lines.insert(room.Lines.end(), lines.begin() + std::ptrdiff_t(i) + 1, lines.end());
        TheLines[i]->Draw(canvas, room);
    }
}

void TVXContourMap::MakeContourLines()
{
    ClearUpperVectorState();
    TheLines.clear();
    const Eigen::Index nz = FZ.size();
    std::vector<std::vector<TContourSegment>> &segments = FWork->Segments;
    segments.resize(nz);
    for (auto &level : segments)
        level.clear();
    for (Eigen::Index k = 0; k < nz; ++k) {
        auto line = std::make_unique<TContourLine>();
        line->SetZLevel(FZ[k]);
        TheLines.push_back(std::move(line));
    }
    if (GridIsComplete())
        TraceSegmentsWith([&segments](int k, double x1, double y1, double x2, double y2) {
            segments[k].push_back(TContourSegment{{x1, y1}, {x2, y2}});
        });

    // The first chain of a level stays in the level's line; its further
    // chains follow all those lines, grouped by level.
    std::vector<std::unique_ptr<TContourLine>> further;
    std::vector<TContourPoint> &points = FWork->Points;
    TSegmentChainer &chainer = FWork->Chainer;
    for (Eigen::Index k = 0; k < nz; ++k) {
        chainer.Reset(segments[k]);
        TContourLine *line = TheLines[k].get();
        while (chainer.NextChain(points)) {
            PointsToCanvas(points, FConvertPointFunc, line->PtArray);
            further.push_back(std::make_unique<TContourLine>());
            line = further.back().get();
            line->SetZLevel(FZ[k]);
        }
        if (line != TheLines[k].get())
            further.pop_back();
    }
    for (auto &line : further)
        TheLines.push_back(std::move(line));
}

void TVXContourMap::PrepareMap(const QImage *mapBMP, const QRect &dest)
{
    (void)mapBMP;
    (void)dest;
    MakeContourLines();
}

void TVXContourMap::DrawGrid(TCanvas &canvas)
{
    const Eigen::Index rows = std::min<Eigen::Index>(FData.rows(), FY.size());
    const Eigen::Index cols = std::min<Eigen::Index>(FData.cols(), FX.size());
    for (Eigen::Index j = 0; j < rows; ++j)
        for (Eigen::Index i = 0; i < cols; ++i) {
            const int x = RoundHalfEven32(FX[i]), y = RoundHalfEven32(FY[j]);
            canvas.Ellipse(x - 3, y - 3, x + 3, y + 3);
        }
}

void TVXContourMap::WriteData(TStream &S) const
{
    S.WriteBool(FShowContours);
    S.WriteInt32(FLineColor);
    S.WriteInt32(FLineWidth);
    S.WriteBool(FLineLabels);
    S.WriteInt32(FLineLabelDist);
    WriteProjectString(S, FLineLabelFormat);
    FLineLabelFont.Store(S);
    S.WriteBool(FZAutoMin);
    S.WriteBool(FZAutoMax);
    S.WriteBool(FZAutoDist);
    S.WriteDouble(FZMin);
    S.WriteDouble(FZMax);
    S.WriteDouble(FZDist);
    S.WriteBool(FAxisLabels);
    S.WriteBool(FLineLabelDeleteBackground);
    TContourMap::WriteData(S);
}

void TVXContourMap::ReadData(TStream &S)
{
    FShowContours = S.ReadBool();
    FLineColor = S.ReadInt32();
    FLineWidth = S.ReadInt32();
    FLineLabels = S.ReadBool();
    FLineLabelDist = S.ReadInt32();
    FLineLabelFormat = ReadProjectString(S);
    if (FileVersionMajor > 5)
        FLineLabelFont.Load(S);
    else
        FLineLabelFont.LoadShortString(S);
    FZAutoMin = S.ReadBool();
    FZAutoMax = S.ReadBool();
    FZAutoDist = S.ReadBool();
    FZMin = S.ReadDouble();
    FZMax = S.ReadDouble();
    FZDist = S.ReadDouble();
    FAxisLabels = S.ReadBool();
    FLineLabelDeleteBackground = S.ReadBool();
    TContourMap::ReadData(S);
}

void TVXColorShadedContourMap::WriteData(TStream &S) const
{
    S.WriteInt32(FMinThresColor);
    S.WriteInt32(FMaxThresColor);
    S.WriteInt32(FMinColor);
    S.WriteInt32(FMaxColor);
    S.WriteDouble(FZColorMin);
    S.WriteDouble(FZColorMax);
    S.WriteBool(FZColorMinAuto);
    S.WriteBool(FZColorMaxAuto);
    S.WriteInt32(FTransparency);
    S.WriteBool(FShowColors);
    S.WriteByte(FLegendPos);
    TVXContourMap::WriteData(S);
}

void TVXColorShadedContourMap::ReadData(TStream &S)
{
    FMinThresColor = S.ReadInt32();
    FMaxThresColor = S.ReadInt32();
    FMinColor = S.ReadInt32();
    FMaxColor = S.ReadInt32();
    FZColorMin = S.ReadDouble();
    FZColorMax = S.ReadDouble();
    FZColorMinAuto = S.ReadBool();
    FZColorMaxAuto = S.ReadBool();
    FTransparency = S.ReadInt32();
    FShowColors = S.ReadBool();
    // A legend position outside the three is taken as no legend.
    const std::uint8_t pos = S.ReadByte();
    FLegendPos = pos <= lpTop ? static_cast<TLegendPos>(pos) : lpNone;
    TVXContourMap::ReadData(S);
}
