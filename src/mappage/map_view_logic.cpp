// The site-map page's view: the paint box at the current zoom, the map
// canvas, the zoom commands, the zoom rectangle, the origin drag with the
// middle button and the mouse position in map coordinates.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "analysis/test_obj.h"
#include "canvas/qpainter_canvas.h"
#include "mappage/map_page_logic.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TMapPage", text); }

int RoundPixels(double v) { return int(std::lround(v)); }

} // namespace

double TMapPage::ZoomRatio() const { return FHooks.ZoomRatio ? *FHooks.ZoomRatio : FZoomRatio; }

void TMapPage::SetZoomRatio(double zoom)
{
    // The paint box's longest side stays within the ceiling; a zoom that is
    // not a positive number keeps the one in force.
    if (FProject) {
        const int side = std::max({FProject->MapWidth(), FProject->MapHeight(), 1});
        zoom = std::min(zoom, double(MaxPaintBoxSide) / side);
    }
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    (FHooks.ZoomRatio ? *FHooks.ZoomRatio : FZoomRatio) = zoom;
}

QSize TMapPage::PaintBoxSize() const
{
    if (!FProject)
        return {0, 0};
    const double zoom = ZoomRatio();
    const auto side = [zoom](int units) {
        return std::clamp(RoundPixels(std::max(units, 0) * zoom), 0, int(MaxPaintBoxSide));
    };
    return {side(FProject->MapWidth()), side(FProject->MapHeight())};
}

TCanvasMapping TMapPage::MapCanvasMapping(int mapWidth, int mapHeight, QSize target)
{
    TCanvasMapping m;
    const int w = std::max(mapWidth, 1), h = std::max(mapHeight, 1);
    const int tw = std::max(target.width(), 1), th = std::max(target.height(), 1);
    m.WindowExt = QSize(w, h);
    // Isotropic: one logical unit is as wide as it is high, at the smaller
    // of the two ratios.
    if (qint64(tw) * h <= qint64(th) * w)
        m.ViewportExt = QSize(tw, -std::max(1, RoundPixels(double(h) * tw / w)));
    else
        m.ViewportExt = QSize(std::max(1, RoundPixels(double(w) * th / h)), -th);
    // The window's top edge is the map's top: y grows upwards from its
    // lower-left corner.
    m.WindowOrg = QPoint(0, h);
    m.ViewportOrg = QPoint(0, 0);
    return m;
}

bool TMapPage::SettleMapSize()
{
    // Without a paper known a size set by hand is drawn as set.
    return FProject && SettleAutoMapSize(*FProject, FHooks.Metrics ? FHooks.Metrics() : TMapPageMetrics{},
                                         bool(FHooks.Metrics));
}

QSize TMapPage::UpdatePaintBoxSize()
{
    if (!FProject)
        return {0, 0};
    // A map whose size has changed since its grid was prepared (a new paper,
    // another automatic size) gets its grid again, for the size it is drawn
    // at: shading and contours cover the whole map.
    if (SettleMapSize())
        FProject->PrepareContourMap();
    const QSize box = PaintBoxSize();
    if (FHooks.SetPaintBoxSize)
        FHooks.SetPaintBoxSize(box);
    return box;
}

void TMapPage::PaintBoxMapPaint(TCanvas &canvas)
{
    if (!FProject)
        return;
    TProject &P = *FProject;
    const QSize box = UpdatePaintBoxSize();
    if (box.isEmpty() || P.MapWidth() <= 0 || P.MapHeight() <= 0)
        return;
    canvas.SetMapping(MapCanvasMapping(P.MapWidth(), P.MapHeight(), box));
    canvas.Pen = TCanvasPen{clBlack, 1, psSolid, pmCopy};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect{0, 0, P.MapWidth(), P.MapHeight()});
    P.DrawMap(canvas);
}

QImage TMapPage::MapImage()
{
    if (!FProject)
        return {};
    TProject &P = *FProject;
    if (SettleMapSize())
        P.PrepareContourMap();
    const int width = P.MapWidth(), height = P.MapHeight();
    if (width <= 0 || height <= 0)
        return {};
    // A map size read from a file may be huge: the image keeps the map's
    // proportions within the pixel ceiling and QImage's side limit.
    double scale = 1;
    const double pixels = double(width) * double(height);
    if (pixels > double(MapImageMaxPixels))
        scale = std::sqrt(double(MapImageMaxPixels) / pixels);
    scale = std::min({scale, 32767.0 / width, 32767.0 / height});
    const QSize size(std::max(1, int(width * scale)), std::max(1, int(height * scale)));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    TQPainterCanvas canvas(&image);
    canvas.SetMapping(MapCanvasMapping(width, height, size));
    canvas.Pen = TCanvasPen{clBlack, 1, psSolid, pmCopy};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect{0, 0, width, height});
    P.DrawMap(canvas);
    return image;
}

QPoint TMapPage::PaintBoxToMapPoint(QPoint pixel) const
{
    if (!FProject)
        return pixel;
    return MapCanvasMapping(FProject->MapWidth(), FProject->MapHeight(), PaintBoxSize()).DPtoLP(pixel);
}

void TMapPage::PixelToMapCoordinates(QPoint pixel, double &x, double &y) const
{
    FProject->GetMapCoordinates(PaintBoxToMapPoint(pixel), x, y);
}

void TMapPage::BtnMapZoomOutClick()
{
    ZoomMode = false;
    if (!FProject || FProject->MapWidth() <= 0 || FProject->MapHeight() <= 0)
        return;
    const QSize client = FHooks.ClientSize ? FHooks.ClientSize() : QSize();
    const double fit = std::min(double(client.width()) / FProject->MapWidth(),
                                double(client.height()) / FProject->MapHeight());
    SetZoomRatio(std::max(ZoomRatio() / 2, fit));
    if (FHooks.Repaint)
        FHooks.Repaint();
}

void TMapPage::BtnMapRescaleClick()
{
    if (!FProject)
        return;
    FProject->AutoscaleMap();
    DoDrawMap();
    SayNewNoDrawdown();
    Panel(MapBarPanel::Coordinates).Rows[0].Text = QString::number(FProject->MapScale());
    FillOrigin();
    ShowPanelChanged(MapBarPanel::Coordinates);
}

void TMapPage::PaintBoxMapMouseDown(Qt::MouseButton button, QPoint pixel)
{
    if (ZoomMode && button == Qt::LeftButton && !fZooming) {
        fZoomOrigin = fZoomDest = pixel;
        fZooming = true;
    } else if (button == Qt::MiddleButton && FProject) {
        FDragging = true;
        Changed();
        PixelToMapCoordinates(pixel, FSourceX, FSourceY);
        if (FHooks.SetDragCursor)
            FHooks.SetDragCursor(true);
    }
}

void TMapPage::PaintBoxMapMouseMove(QPoint pixel)
{
    if (fZooming) {
        fZoomDest = pixel;
        if (FHooks.ShowZoomRect)
            FHooks.ShowZoomRect(QRect(fZoomOrigin, fZoomDest).normalized());
        return;
    }
    if (!FProject) {
        Status(0, QString());
        return;
    }
    double x = 0, y = 0;
    PixelToMapCoordinates(pixel, x, y);
    if (FDragging) {
        // The map follows the mouse: the point grabbed comes under it again.
        ShowMapOrigin(x - FSourceX, y - FSourceY);
        ShowPanelChanged(MapBarPanel::Coordinates);
        PixelToMapCoordinates(pixel, x, y);
        FSourceX = x;
        FSourceY = y;
    }
    const TConvType unit = MapUnit();
    const QString name = ConvTypeToDescription(unit);
    Status(0, Format(tr("x [%s]: %f   y [%s]: %f"),
                     {name, Convert(x, Units::m, unit), name, Convert(y, Units::m, unit)}));
}

void TMapPage::EndDrag()
{
    FDragging = false;
    if (FHooks.SetDragCursor)
        FHooks.SetDragCursor(false);
    DoDrawMap();
    // A map dragged off the drawdown is told why it shows none.
    SayNewNoDrawdown();
}

void TMapPage::PaintBoxMapMouseUp(QPoint pixel)
{
    if (FDragging)
        EndDrag();
    if (!fZooming)
        return;
    fZooming = false;
    if (FHooks.ShowZoomRect)
        FHooks.ShowZoomRect(QRect());
    if (pixel.x() == fZoomOrigin.x() || pixel.y() == fZoomOrigin.y() || !FProject)
        return;
    const QPoint release = PaintBoxToMapPoint(pixel), start = PaintBoxToMapPoint(fZoomOrigin);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    FProject->GetMapCoordinates(release, x1, y1);
    FProject->GetMapCoordinates(start, x2, y2);
    // The rectangle in map-canvas units; one without width or height in
    // them (pixels closer than a unit) changes nothing.
    const double width = std::abs(x1 - x2) / FProject->MapScale() * 10000;
    const double height = std::abs(y1 - y2) / FProject->MapScale() * 10000;
    if (!(width > 0) || !(height > 0))
        return;
    const QSize client = FHooks.ClientSize ? FHooks.ClientSize() : QSize();
    SetZoomRatio(std::min(client.width() / width, client.height() / height));
    const QSize box = PaintBoxSize();
    if (FHooks.SetPaintBoxSize)
        FHooks.SetPaintBoxSize(box);
    // The corner where the drag began comes to the view's top-left.
    const double zoom = double(box.width()) / std::max(FProject->MapWidth(), 1);
    if (FHooks.SetScrollPos)
        FHooks.SetScrollPos(QPoint(RoundPixels(start.x() * zoom), box.height() - RoundPixels(start.y() * zoom)));
    if (FHooks.Repaint)
        FHooks.Repaint();
}

void TMapPage::PaintBoxMapMouseLeave()
{
    // A zoom drag goes on outside the paint box; an origin drag ends.
    if (FDragging)
        EndDrag();
}

void TMapPage::ShowPanelChanged(int tag)
{
    if (FHooks.PanelChanged)
        FHooks.PanelChanged(tag);
}

void TMapPage::PageHidden() { Status(0, QString()); }

void TMapPage::Status(int panel, const QString &text)
{
    if (FHooks.ShowStatus)
        FHooks.ShowStatus(panel, text);
}
