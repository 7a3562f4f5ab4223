// The project's site map: conversion of map coordinates to the map canvas,
// the drawing of the whole map and the small map operations of the pages.
#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/test_obj.h"
#include "canvas/recording_canvas.h"
#include "chart/draw_helpers.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/numeric_guards.h"

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

// The tests of the project whose wells the map shows.
template <class F> void ForEachShownTest(const TProject &project, F f)
{
    for (int i = 0; i < project.Count(); ++i)
        if (TTest *test = project.Test(i); test && test->ShowInMap())
            f(*test);
}

// A bitmap column or row of a map coordinate; 0 when it cannot be computed.
int ImagePixel(int size, double lo, double hi, double v)
{
    const double p = size / (hi - lo) * (v - lo);
    return std::isfinite(p) ? RoundHalfEven32(p) : 0;
}

// The first of the candidate boxes that overlaps the fewest of boxes.
std::size_t LeastCovered(const std::vector<QRect> &candidates, const std::vector<QRect> &boxes)
{
    std::size_t best = 0, fewest = boxes.size() + 1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto covered = std::size_t(
            std::count_if(boxes.begin(), boxes.end(), [&](const QRect &b) { return b.intersects(candidates[i]); }));
        if (covered < fewest) {
            fewest = covered;
            best = i;
        }
    }
    return best;
}

// Moves the colour legend (its offset) to the place where its frame covers
// the fewest of the wells' marks: the asked-for place when it covers none
// there.
void PlaceMapLegend(const TProject &project, TCanvas &canvas, const QString &caption, double factor,
                    const std::vector<QRect> &marks)
{
    TVXMapWithStreamLines &map = *project.ContourMap();
    map.SetLegendOffset(QPoint());
    const QRect frame = map.LegendFrame(canvas, caption, factor);
    if (frame.isEmpty())
        return;
    // The legend stays where it is asked for unless it covers a well there;
    // then it moves to the map's left or right edge, or to the other end of
    // the map (mirrored about its middle), whichever covers the fewest.
    constexpr int edge = 100;
    const std::array<int, 3> dxs{0, edge - frame.left(), project.MapWidth() - edge - frame.right()};
    const std::array<int, 2> dys{0, project.MapHeight() - frame.top() - frame.bottom()};
    std::vector<QPoint> offsets;
    std::vector<QRect> places;
    for (const int dy : dys)
        for (const int dx : dxs) {
            offsets.emplace_back(dx, dy);
            places.push_back(frame.translated(dx, dy));
        }
    map.SetLegendOffset(offsets[LeastCovered(places, marks)]);
}


// The area of box that lies outside the frame.
long long OutsideArea(const QRect &box, const QRect &frame)
{
    const QRect in = box.intersected(frame);
    const long long all = static_cast<long long>(box.width()) * box.height();
    return in.isEmpty() ? all : all - static_cast<long long>(in.width()) * in.height();
}

// Boxes on the map, found by the cells of a coarse grid they cover: a new
// box is compared with the boxes near it, not with every box placed.
class TBoxIndex {
public:
    explicit TBoxIndex(const QRect &map)
        : FOrigin(map.topLeft()), FCell(std::max(100, (map.width() + map.height()) / 40)),
          FColumns(map.width() / FCell + 1), FRows(map.height() / FCell + 1),
          FCells(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows))
    {
    }
    // A box of the owner (a well: its mark or its name).
    void Add(const QRect &box, const void *owner)
    {
        const int i = static_cast<int>(FBoxes.size());
        FBoxes.push_back(box);
        FOwners.push_back(owner);
        FSeen.push_back(0);
        ForCells(box, [&](std::vector<int> &cell) { cell.push_back(i); });
    }
    // The area of box covered by the boxes of other owners, each counted
    // once.
    long long Covered(const QRect &box, const void *owner)
    {
        ++FStamp;
        long long area = 0;
        ForCells(box, [&](std::vector<int> &cell) {
            for (const int i : cell) {
                const auto k = static_cast<std::size_t>(i);
                if (FSeen[k] == FStamp || FOwners[k] == owner)
                    continue;
                FSeen[k] = FStamp;
                const QRect common = box.intersected(FBoxes[k]);
                if (!common.isEmpty())
                    area += static_cast<long long>(common.width()) * common.height();
            }
        });
        return area;
    }

private:
    // The cells a box covers; a box beyond the map counts in the cells of
    // its edge.
    template <class F> void ForCells(const QRect &box, F f)
    {
        const auto column = [&](int x) { return std::clamp((x - FOrigin.x()) / FCell, 0, FColumns - 1); };
        const auto row = [&](int y) { return std::clamp((y - FOrigin.y()) / FCell, 0, FRows - 1); };
        for (int r = row(box.top()); r <= row(box.bottom()); ++r)
            for (int c = column(box.left()); c <= column(box.right()); ++c)
                f(FCells[static_cast<std::size_t>(r) * static_cast<std::size_t>(FColumns) +
                         static_cast<std::size_t>(c)]);
    }
    QPoint FOrigin;
    int FCell, FColumns, FRows;
    std::vector<std::vector<int>> FCells;
    std::vector<QRect> FBoxes;
    std::vector<const void *> FOwners;
    std::vector<unsigned> FSeen;
    unsigned FStamp = 0;
};

// A well's name on one line, then broken between words into two, three,
// ... lines of about equal width (each at least its longest word), up to a
// word a line.
std::vector<QStringList> MapLabelWraps(TCanvas &canvas, const QString &name)
{
    std::vector<QStringList> wraps{{name}};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return wraps;
    const int space = canvas.TextWidth(QStringLiteral(" "));
    std::vector<int> widths;
    int widest = 0, total = 0;
    for (const QString &word : words) {
        widths.push_back(canvas.TextWidth(word));
        widest = std::max(widest, widths.back());
        total += widths.back() + space;
    }
    for (qsizetype k = 2; k <= words.size(); ++k) {
        const int limit = std::max(widest, static_cast<int>((total + k - 1) / k));
        QStringList lines;
        int width = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const int w = widths[static_cast<std::size_t>(i)];
            if (!lines.isEmpty() && width > 0 && width + space + w <= limit) {
                lines.last() += QLatin1Char(' ') + words[i];
                width += space + w;
            } else {
                lines << words[i];
                width = w;
            }
        }
        if (lines.size() > wraps.back().size())
            wraps.push_back(lines);
    }
    return wraps;
}
} // namespace

QPoint TProject::PointToMap(const TContourPoint &p) const { return QPoint(WorldToMapX(p.X), WorldToMapY(p.Y)); }

int TProject::WorldToMapX(double x) const { return RoundHalfEven32(10000.0 / F.MapScale * (x - F.MapXOrigin)); }

int TProject::WorldToMapY(double y) const { return RoundHalfEven32(10000.0 / F.MapScale * (y - F.MapYOrigin)); }

void TProject::VectorsToMap(TVec &xs, TVec &ys) const
{
    xs = (xs.array() - F.MapXOrigin) * 10000.0 / F.MapScale;
    ys = (ys.array() - F.MapYOrigin) * 10000.0 / F.MapScale;
}

double TProject::MapWidthMeters() const { return double(F.MapWidth) * F.MapScale / 10000; }

double TProject::MapHeightMeters() const { return double(F.MapHeight) * F.MapScale / 10000; }

void TProject::GetMapCoordinates(QPoint pos, double &wx, double &wy) const
{
    wx = double(F.MapScale) * pos.x() / 10000 + F.MapXOrigin;
    wy = double(F.MapScale) * pos.y() / 10000 + F.MapYOrigin;
}

void TProject::SetOrignToMapOrigin()
{
    SetMapXOrigin(F.MapImgXMin);
    SetMapYOrigin(F.MapImgYMin);
}

void TProject::AutoscaleMap()
{
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int n = 0;
    for (int i = 0; i < F.Wells->Count(); ++i) {
        const TWell *well = Well(i);
        if (std::isnan(well->X()) || std::isnan(well->Y()))
            continue;
        bool shown = false;
        ForEachShownTest(*this, [&](const TTest &test) { shown = shown || test.WellIsUsed(well); });
        if (!shown)
            continue;
        xmin = n == 0 ? well->X() : std::min(xmin, well->X());
        xmax = n == 0 ? well->X() : std::max(xmax, well->X());
        ymin = n == 0 ? well->Y() : std::min(ymin, well->Y());
        ymax = n == 0 ? well->Y() : std::max(ymax, well->Y());
        ++n;
    }
    if (n == 0)
        return;
    if (n > 1) {
        const int w = F.MapWidth - 200 > 0 ? F.MapWidth - 200 : F.MapWidth;
        const int h = F.MapHeight - 100 > 0 ? F.MapHeight - 100 : F.MapHeight;
        const double candidate = std::max((xmax - xmin) * 10000 / w, (ymax - ymin) * 10000 / h);
        static constexpr std::array<double, 5> mantissas{1, 2, 2.5, 5, 7.5};
        const double scale = std::round(RoundUpToMantissa(candidate, mantissas));
        // Wells that all lie at one point give no scale: they are centred as
        // one well at the scale the map has.
        if (scale >= 1 && scale <= std::numeric_limits<std::int32_t>::max()) {
            F.MapScale = int(scale);
            F.MapXOrigin = xmin - F.MapScale * 50.0 / 10000;
            F.MapYOrigin = ymin - F.MapScale * 50.0 / 10000;
            return;
        }
    }
    F.MapXOrigin = xmin - MapWidthMeters() / 2;
    F.MapYOrigin = ymin - MapHeightMeters() / 2;
}

QRect TProject::MapImageSourceRect(double left, double top, double right, double bottom) const
{
    const QImage &bmp = F.MapBMP;
    if (bmp.isNull())
        return QRect();
    const auto column = [&](double x) { return ImagePixel(bmp.width(), F.MapImgXMin, F.MapImgXMax, x); };
    const auto row = [&](double y) {
        return std::max(0, bmp.height() - ImagePixel(bmp.height(), F.MapImgYMin, F.MapImgYMax, y));
    };
    return QRect(QPoint(column(left), row(top)), QPoint(column(right) - 1, row(bottom) - 1));
}

void TProject::DrawMap(TCanvas &canvas)
{
    TVXMapWithStreamLines &map = *F.ContourMap;
    const double xEnd = F.MapXOrigin + MapWidthMeters();
    const double yEnd = F.MapYOrigin + MapHeightMeters();
    TTest *test = ActiveTest();

    // The background image; with colour shading the raster carries it.
    if (F.MapImage && F.MapShowImage && !map.ShowColors()) {
        const QImage &bmp = F.MapBMP;
        const double left = std::max(F.MapXOrigin, F.MapImgXMin), right = std::min(F.MapImgXMax, xEnd);
        const double top = std::min(F.MapImgYMax, yEnd), bottom = std::max(F.MapYOrigin, F.MapImgYMin);
        const QRect source = MapImageSourceRect(left, top, right, bottom);
        if (!bmp.isNull() && source.width() > 0 && source.height() > 0)
            canvas.StretchDraw(TRect{WorldToMapX(left), WorldToMapY(top), WorldToMapX(right), WorldToMapY(bottom)},
                               bmp.copy(source));
    }

    // The legend's place and the attribution's are chosen before the
    // contour lines are drawn, so that their labels keep off them, off the
    // wells and their names, as they keep inside the map.
    QString legendCaption;
    double legendFactor = 1;
    TContourLabelRoom labelRoom;
    labelRoom.Inside = QRect(QPoint(0, 0), QPoint(F.MapWidth, F.MapHeight));
    const std::vector<TMapWellLabel> wells = MapWellLabels(canvas);
    const std::vector<QRect> wellBoxes = MapWellBoxes(wells);
    labelRoom.KeepOff = wellBoxes;
    if (test) {
        legendCaption = (F.Show_GWS ? QCoreApplication::translate("TProject", "Hydraulic head [%1]")
                                    : QCoreApplication::translate("TProject", "Drawdown [%1]"))
                            .arg(test->StrLength());
        map.SetConvertPointFunc([this](const TContourPoint &p) { return PointToMap(p); });
        legendFactor = Convert(1, Units::m, test->Unit_L());
        PlaceMapLegend(*this, canvas, legendCaption, legendFactor, wellBoxes);
        if (const QRect frame = map.LegendFrame(canvas, legendCaption, legendFactor); !frame.isEmpty())
            labelRoom.KeepOff.push_back(frame);
    }
    const TMapAttribution attribution = PlaceMapAttribution(canvas, labelRoom.KeepOff);
    if (!attribution.Box.isEmpty())
        labelRoom.KeepOff.push_back(attribution.Box);
    map.SetLabelRoom(labelRoom);
    map.SetStreamLineColor(F.StreamLineColor);
    map.SetStreamLineWidth(F.StreamLineWidth);
    map.Draw(canvas);

    if (test)
        map.DrawLegend(canvas, legendCaption, legendFactor);

    MapAxes(canvas, true);

    for (const TMapWellLabel &well : wells)
        DrawMapWell(canvas, well);

    if (!attribution.Box.isEmpty()) {
        canvas.Font = attribution.Font;
        canvas.Brush = TCanvasBrush{clWhite, bsSolid};
        canvas.TextOut(attribution.At.x(), attribution.At.y(), F.MapCopyright);
    }
}

QMargins TProject::MapAxesRoom() const
{
    if (!(F.ShowScalebar && F.MapScale > 0) && !F.ContourMap->AxisLabels())
        return {};
    // Measured on a page of 0.1 mm units with the printed fonts, so that the
    // screen's map and the paper's have one size.
    TRecordingCanvas canvas;
    canvas.PrintedFontMetrics = true;
    return MapAxes(canvas, false);
}

QMargins TProject::MapAxes(TCanvas &canvas, bool draw) const
{
    const TTest *test = ActiveTest();
    // Without an active test the map's lengths are shown in metres.
    const TConvType unitMap = test ? test->Unit_LMap() : Units::m;
    const bool axes = F.ContourMap->AxisLabels();
    canvas.Font = ToCanvasFont(F.MapFont);
    const int h = canvas.TextHeight(QStringLiteral("Xy"));
    // The extent of everything drawn, in map units with y upwards.
    int left = 0, right = F.MapWidth, bottom = 0, top = F.MapHeight;
    const auto text = [&](const QString &s, int x, int y, bool centred) {
        const int w = canvas.TextWidth(s), x0 = centred ? x - w / 2 : x;
        left = std::min(left, x0);
        right = std::max(right, x0 + w);
        top = std::max(top, y);
        bottom = std::min(bottom, y - canvas.TextHeight(s));
        if (!draw)
            return;
        if (centred)
            AlignedTextOut(canvas, s, x, y, taCenter);
        else
            canvas.TextOut(x, y, s);
    };

    if (F.ShowScalebar && F.MapScale > 0) {
        // One centimetre on paper, rounded up to a readable length in the
        // map unit, gives the length of a segment.
        static constexpr std::array<double, 3> mantissas{1, 2, 5};
        const double segment = RoundUpToMantissa(Convert(F.MapScale / 100.0, Units::m, unitMap), mantissas);
        const double g = Convert(segment, unitMap, Units::m) / F.MapScale * 100; // centimetres on paper
        // 6 to 8 mm below the map; with the axis coordinates, whose numbers
        // stand in that band with a large map font, 1 mm below them.
        const int shift = axes ? std::max(0, 10 + h + 10 - 60) : 0;
        canvas.Pen = TCanvasPen{clBlack, 1, psSolid, pmCopy};
        for (int i = 0; i < 3; ++i) {
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = i == 1 ? clBlack : clWhite;
            const int x2 = RoundHalfEven32((i + 1) * g * 100) + 100;
            if (draw)
                canvas.Rectangle(RoundHalfEven32(i * g * 100) + 100, -60 - shift, x2, -80 - shift);
            right = std::max(right, x2);
            canvas.Brush.Style = bsClear;
            text(QString::number(segment * (i + 1), 'g', 15), x2, -90 - shift, true);
        }
        text(QStringLiteral("0"), 100, -90 - shift, true);
        text(QStringLiteral("[%1]").arg(ConvTypeToDescription(unitMap)), RoundHalfEven32(3 * g * 100 / 2) + 100,
             -90 - shift - h, true);
    }

    if (axes) {
        const double f = Convert(1, Units::m, unitMap);
        canvas.Font = ToCanvasFont(F.MapFont);
        const auto label = [f](double v) { return FormatFloat("####0.##", v * f); };
        if (draw) {
            canvas.MoveTo(0, 0);
            canvas.LineTo(F.MapWidth, 0);
        }
        for (int t = 0; t < F.MapWidth; t += 250) {
            if (draw) {
                canvas.MoveTo(t, 0);
                canvas.LineTo(t, -10);
            }
            // A number that would reach under the y axis' numbers is left
            // out; its tick stays.
            const QString s = label(F.MapXOrigin + t * double(F.MapScale) / 10000);
            if (t == 0 || t + canvas.TextWidth(s) / 2 <= F.MapWidth)
                text(s, t, -10, true);
        }
        // The unit of the x axis right of the map, below the y axis' first
        // number (centred on the corner), clear of it.
        if (test)
            text(QStringLiteral("[%1]").arg(test->StrLengthMap()), F.MapWidth + 30, std::min(-10, -(h / 2) - 10),
                 false);
        if (draw) {
            canvas.MoveTo(F.MapWidth, 0);
            canvas.LineTo(F.MapWidth, F.MapHeight);
        }
        for (int t = 0; t < F.MapHeight; t += 250) {
            if (draw) {
                canvas.MoveTo(F.MapWidth, t);
                canvas.LineTo(F.MapWidth + 10, t);
            }
            // Centred on its tick; one that would stand above the map's
            // upper edge is left out.
            const QString s = label(F.MapYOrigin + t * double(F.MapScale) / 10000);
            const int y = t + canvas.TextHeight(s) / 2;
            if (t == 0 || y <= F.MapHeight)
                text(s, F.MapWidth + 20, y, false);
        }
    }
    // A gap of 1 mm beyond the outermost text.
    constexpr int gap = 10;
    const auto beyond = [](int v) { return v > 0 ? v + gap : 0; };
    return QMargins(beyond(-left), beyond(top - F.MapHeight), beyond(right - F.MapWidth), beyond(-bottom));
}

TProject::TMapAttribution TProject::PlaceMapAttribution(TCanvas &canvas, const std::vector<QRect> &taken) const
{
    // The attribution of the map tiles, black on white so that it reads on
    // any image, 5 mm from the map's left edge and 3 mm above its lower
    // one; when wells, their names or the legend stand there, in the corner
    // of the map where it covers the fewest of them.
    TMapAttribution a;
    if (F.MapCopyright.isEmpty())
        return a;
    a.Font.Name = QStringLiteral("Arial");
    a.Font.Bold = true;
    a.Font.Height = -21;
    a.Font.Color = clBlack;
    const TCanvasFont before = canvas.Font;
    canvas.Font = a.Font;
    const int w = canvas.TextWidth(F.MapCopyright), h = canvas.TextHeight(F.MapCopyright);
    canvas.Font = before;
    const int left = 50, right = F.MapWidth - 50 - w, bottom = h + 30, top = F.MapHeight - 30;
    const std::array<QPoint, 4> corners{QPoint(left, bottom), QPoint(right, bottom), QPoint(left, top),
                                        QPoint(right, top)};
    std::vector<QRect> places;
    for (const QPoint &c : corners)
        places.push_back(QRect(QPoint(c.x(), c.y() - h), QPoint(c.x() + w, c.y())));
    const std::size_t best = LeastCovered(places, taken);
    a.At = corners[best];
    a.Box = places[best];
    return a;
}

TProject::TMapWellPlace TProject::MapWellPlace(TCanvas &canvas, const TWell &well) const
{
    TMapWellPlace place;
    if (std::isnan(well.X()) || std::isnan(well.Y()))
        return place;
    const int s = MapSymbolDrawn();
    const int px = WorldToMapX(well.X()), py = WorldToMapY(well.Y());
    place.Head = QPoint(px, py);
    // The symbol with its cross, 1 mm beyond the circle.
    place.Mark = QRect(QPoint(px - s - 10, py - s - 10), QPoint(px + s + 10, py + s + 10));
    canvas.Font = ToCanvasFont(F.MapFont);
    const double d = well.Direction() * DegToRad, length = well.ScreenLength();
    if (well.HorzWell() && !std::isnan(d) && !std::isnan(length)) {
        // The screen is centred on the well head, 2 × length long, drawn as
        // a bar 2s wide.
        const QPoint a(WorldToMapX(well.X() + length * std::sin(d)), WorldToMapY(well.Y() + length * std::cos(d)));
        const QPoint b(WorldToMapX(well.X() + length * std::sin(d + std::numbers::pi)),
                       WorldToMapY(well.Y() + length * std::cos(d + std::numbers::pi)));
        const QPoint across(RoundHalfEven32(s * std::cos(d)), RoundHalfEven32(-s * std::sin(d)));
        place.Screen = {a - across, a + across, b + across, b - across};
        for (const QPoint &corner : place.Screen)
            place.Mark = place.Mark.united(QRect(corner, corner));
        place.Horizontal = true;
        place.Drawn = true;
        place.NameAt = std::cos(d) > 0 ? QPoint(px + s + 5, py - s - 5)
                                       : QPoint(px + s + 5, py + s + canvas.TextHeight(well.Name()) + 5);
        return place;
    }
    place.Drawn = px >= 0 && px <= F.MapWidth && py >= 0 && py <= F.MapHeight;
    place.NameAt = QPoint(px + s + 5, py + s + 5);
    return place;
}

std::vector<TProject::TMapWellLabel> TProject::MapWellLabels(TCanvas &canvas) const
{
    std::vector<TMapWellLabel> labels;
    ForEachShownTest(*this, [&](const TTest &shown) {
        for (int i = 0; i < F.Wells->Count(); ++i) {
            const TWell *well = Well(i);
            if (!shown.WellIsUsed(well))
                continue;
            TMapWellLabel label;
            label.Well = well;
            label.Place = MapWellPlace(canvas, *well);
            if (label.Place.Drawn)
                labels.push_back(std::move(label));
        }
    });
    canvas.Font = ToCanvasFont(F.MapFont);
    // The names keep 1 mm inside the map's edges.
    const QRect inside(QPoint(10, 10), QPoint(std::max(10, F.MapWidth - 10), std::max(10, F.MapHeight - 10)));
    TBoxIndex taken(inside);
    for (std::size_t i = 0; i < labels.size(); ++i)
        taken.Add(labels[i].Place.Mark, labels[i].Well);
    // The first place of a well's name is the one beside its symbol; where
    // the name would leave the map there or cover a name or a mark placed
    // before it, it goes to another side of the symbol, and then, broken
    // between words into more lines, to each side again. Where no place is
    // clear, the name takes the one it covers least at.
    QHash<const TWell *, std::size_t> placed; // a well's first label
    for (std::size_t i = 0; i < labels.size(); ++i) {
        TMapWellLabel &label = labels[i];
        if (const auto before = placed.constFind(label.Well); before != placed.constEnd()) {
            // A well of several shown tests has its name at one place.
            const TMapWellLabel &first = labels[before.value()];
            label.Lines = first.Lines;
            label.Box = first.Box;
            continue;
        }
        placed.insert(label.Well, i);
        const QString &name = label.Well->Name();
        const int lh = canvas.TextHeight(name);
        const int s = MapSymbolDrawn(), px = label.Place.Head.x(), py = label.Place.Head.y();
        long long best = -1;
        // A horizontal well whose head lies off the map keeps its name
        // beside its head.
        const bool onMap = label.Place.Head.x() >= 0 && label.Place.Head.x() <= F.MapWidth &&
                           label.Place.Head.y() >= 0 && label.Place.Head.y() <= F.MapHeight;
        for (const QStringList &lines : MapLabelWraps(canvas, name)) {
            int w = 0;
            for (const QString &line : lines)
                w = std::max(w, canvas.TextWidth(line));
            const int h = lh * static_cast<int>(lines.size());
            // The top-left corner of the lines and how they align: beside
            // the symbol right and left, level with its top or its bottom,
            // then centred above and below it. A horizontal well's name
            // first takes the side away from its screen.
            struct TSide {
                QPoint At;
                TAlignment Align;
            };
            std::vector<TSide> sides;
            if (label.Place.Horizontal)
                sides.push_back({std::cos(label.Well->Direction() * DegToRad) > 0
                                     ? QPoint(px + s + 5, py - s - 5)
                                     : QPoint(px + s + 5, py + s + h + 5),
                                 taLeftJustify});
            sides.push_back({QPoint(px + s + 5, py + s + 5), taLeftJustify});
            sides.push_back({QPoint(px - s - 5 - w, py + s + 5), taRightJustify});
            sides.push_back({QPoint(px + s + 5, py - s - 5 + h), taLeftJustify});
            sides.push_back({QPoint(px - s - 5 - w, py - s - 5 + h), taRightJustify});
            sides.push_back({QPoint(px - w / 2, py + s + 15 + h), taCenter});
            sides.push_back({QPoint(px - w / 2, py - s - 15), taCenter});
            // Each side as it is, then, where it leaves the map, moved
            // inside it. Leaving the map costs more than covering anything
            // inside it.
            const std::size_t count = sides.size();
            for (std::size_t k = 0; k < 2 * count; ++k) {
                const TSide &side = sides[k % count];
                QRect box(QPoint(side.At.x(), side.At.y() - h), QPoint(side.At.x() + w, side.At.y()));
                const bool moved = k >= count;
                if (moved) {
                    if (OutsideArea(box, inside) == 0)
                        continue;
                    box.moveLeft(std::clamp(box.left(), inside.left(), std::max(inside.left(), inside.right() - w)));
                    box.moveTop(std::clamp(box.top(), inside.top(), std::max(inside.top(), inside.bottom() - h)));
                }
                // A name moved over its own symbol covers it as it would
                // cover another well's.
                const QRect own = moved ? box.intersected(label.Place.Mark) : QRect();
                const long long cost = OutsideArea(box, inside) * 1000 + taken.Covered(box, label.Well) +
                                       (own.isEmpty() ? 0 : static_cast<long long>(own.width()) * own.height());
                if (best >= 0 && cost >= best)
                    continue;
                best = cost;
                label.Box = box;
                label.Lines.clear();
                for (int i = 0; i < lines.size(); ++i) {
                    const int lw = canvas.TextWidth(lines[i]);
                    const int x = side.Align == taLeftJustify  ? box.left()
                                  : side.Align == taCenter ? box.left() + (w - lw) / 2
                                                           : box.left() + w - lw;
                    label.Lines.emplace_back(QPoint(x, box.bottom() - i * lh), lines[i]);
                }
                if (best == 0 || !onMap)
                    break;
            }
            if (best == 0 || !onMap)
                break;
        }
        taken.Add(label.Box, label.Well);
    }
    return labels;
}

std::vector<QRect> TProject::MapWellBoxes(const std::vector<TMapWellLabel> &labels)
{
    std::vector<QRect> boxes;
    for (const TMapWellLabel &label : labels) {
        boxes.push_back(label.Place.Mark);
        if (!label.Box.isNull())
            boxes.push_back(label.Box);
    }
    return boxes;
}

void TProject::DrawMapWell(TCanvas &canvas, const TMapWellLabel &label) const
{
    const TMapWellPlace &place = label.Place;
    const int s = MapSymbolDrawn();
    const int px = place.Head.x(), py = place.Head.y();
    canvas.Brush = TCanvasBrush{F.MapSymbolColor, bsSolid};
    canvas.Pen = TCanvasPen{clBlack, 3, psSolid, pmCopy};
    if (place.Horizontal) {
        canvas.Pen.Width = 2;
        canvas.Polygon(place.Screen);
        canvas.Pen.Width = 3;
    }
    canvas.Ellipse(px - s, py - s, px + s, py + s);
    canvas.MoveTo(px - s - 10, py);
    canvas.LineTo(px + s + 10, py);
    canvas.MoveTo(px, py - s - 10);
    canvas.LineTo(px, py + s + 10);
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = F.MapDeleteBackground ? bsSolid : bsClear;
    canvas.Font = ToCanvasFont(F.MapFont);
    for (const auto &[at, line] : label.Lines)
        canvas.TextOut(at.x(), at.y(), line);
}
