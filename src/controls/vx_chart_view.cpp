// The chart's mouse work: moving and rotating the fit line, moving the
// vertical line, zooming with a dragged rectangle and panning.
//
// The handlers are plain state changes of the chart, its lines and axes; the
// only widget work is the cursor over the paint box and its repaints. While
// a line or the zoom rectangle follows the mouse, the paint box shows a
// cached picture of the chart with the moving part drawn over it, so the
// chart and the owner's data are not redrawn on every move.
#include <QPainter>
#include <cmath>

#include "controls/draw_helpers.h"
#include "controls/qpainter_canvas.h"
#include "controls/rotate_cursor.h"
#include "controls/vx_chart.h"
#include "controls/vx_paintbox.h"

namespace {

// The grab tolerance of HitTestLine: PointNearSegment takes the full width
// of the band, so a point within 15 / 2 = 7 chart units of a line hits it.
constexpr int HitTolerance = 15;

// A value in axis space: its decimal logarithm on a logarithmic axis.
double AxisSpace(const TVXAxis &axis, double v) { return axis.Log() ? std::log10(v) : v; }

// Shifts an axis so that the value b comes to lie where a lay: by a - b on
// a linear axis, by the ratio a / b on a logarithmic one.
void ShiftAxis(TVXAxis &axis, double a, double b)
{
    if (axis.Log()) {
        const double d = std::log10(a) - std::log10(b);
        axis.SetMin(std::pow(10.0, std::log10(axis.Min()) + d));
        axis.SetMax(std::pow(10.0, std::log10(axis.Max()) + d));
    } else {
        axis.SetMin(axis.Min() + (a - b));
        axis.SetMax(axis.Max() + (a - b));
    }
}

} // namespace

bool IsMouseButton(Qt::MouseButton button, TMouseButton b)
{
    switch (b) {
    case mbLeft:
        return button == Qt::LeftButton;
    case mbRight:
        return button == Qt::RightButton;
    case mbMiddle:
        return button == Qt::MiddleButton;
    }
    return false;
}

void TVXChart::SetState(TChartState value)
{
    FState = value;
    if (value == csZooming) {
        FOriginal[0] = TDblPoint{FTopAxis->Min(), FLeftAxis->Min()};
        FOriginal[1] = TDblPoint{FTopAxis->Max(), FLeftAxis->Max()};
        FOriginal[2] = TDblPoint{FBottomAxis->Min(), FLeftAxis->Min()};
        FOriginal[3] = TDblPoint{FBottomAxis->Max(), FLeftAxis->Max()};
    }
}

// ---------------------------------------------------------------------------
// Hit test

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
            const double yPrime = ALine->LineValue(AxisSpace(xa, x));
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
// Mouse down

void TVXChart::OnPaintBoxMouseDown(QObject * /*Sender*/, Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/,
                                   int X, int Y)
{
    switch (FState) {
    case csStandard: {
        const bool drag = IsMouseButton(Button, FDragButton);
        const bool rotate = IsMouseButton(Button, FRotateButton);
        if (!drag && !rotate)
            return;
        if (HitTestLine(X, Y, FFitLine.get())) {
            FStartPoint = MapMousePos(X, Y);
            FFitLine->SetDragging(drag);
            if (drag)
                SetScreenCursor(ccDrag);
            FFitLine->SetRotating(rotate);
            if (rotate)
                SetScreenCursor(ccRotate);
            BeginFeedback(FFitLine.get());
        } else if (HitTestLine(X, Y, FVertLine.get())) {
            FStartPoint = MapMousePos(X, Y);
            FVertLine->SetDragging(drag);
            if (drag) {
                SetScreenCursor(ccDrag);
                BeginFeedback(FVertLine.get());
            }
        }
        break;
    }
    case csZooming:
        FZooming = IsMouseButton(Button, FZoomButton);
        if (FZooming) {
            FPtZoomOrigin = QPoint(X, Y);
            MapMousePosReal(X, Y, *FTopAxis, *FLeftAxis, FZoomOrigin);
            MapMousePosReal(X, Y, *FBottomAxis, *FLeftAxis, FZoomOriginBottom);
            FRubberBand = false;
            BeginFeedback(nullptr);
        }
        break;
    case csPanning:
        FPanning = IsMouseButton(Button, FPanButton);
        if (FPanning) {
            MapMousePosReal(X, Y, *FTopAxis, *FLeftAxis, FPanOrigin);
            MapMousePosReal(X, Y, *FBottomAxis, *FLeftAxis, FPanOriginBottom);
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Mouse move

void TVXChart::OnPaintBoxMouseMove(QObject * /*Sender*/, Qt::KeyboardModifiers /*Shift*/, int X, int Y)
{
    switch (FState) {
    case csStandard: {
        TVXLine &fit = *FFitLine;
        if (fit.Dragging() || fit.Rotating()) {
            if (fit.XAxis() == nullptr || fit.YAxis() == nullptr)
                return;
            const TVXHorzAxis &xa = *fit.XAxis();
            const TVXVertAxis &ya = *fit.YAxis();
            TDblPoint M;
            MapMousePosReal(X, Y, xa, ya, M);
            if (fit.Dragging()) {
                // Parallel to itself by the mouse's last step, in axis space.
                TDblPoint S;
                MapChartToReal(FStartPoint.x(), FStartPoint.y(), xa, ya, S);
                FStartPoint = MapMousePos(X, Y);
                const double dx = AxisSpace(xa, M.X) - AxisSpace(xa, S.X);
                const double dy = AxisSpace(ya, M.Y) - AxisSpace(ya, S.Y);
                const double lo = AxisSpace(xa, xa.Min()), hi = AxisSpace(xa, xa.Max());
                const double xm = lo + (hi - lo) / 2;
                const double v = fit.LineValue(xm);
                fit.SetB((v + dy) - (xm + dx) * fit.A());
            } else {
                // About the left end, through the mouse.
                TDblPoint L, R;
                if (fit.GetLeft(L) && fit.GetRight(R)) {
                    const double lx = AxisSpace(xa, L.X), ly = AxisSpace(ya, L.Y);
                    const double mx = AxisSpace(xa, M.X), my = AxisSpace(ya, M.Y);
                    // With the mouse straight above or below the pivot no
                    // slope results: the line stays as it is.
                    const double a = (my - ly) / (mx - lx);
                    if (mx != lx && std::isfinite(a)) {
                        fit.SetA(a);
                        fit.SetB(ly - fit.A() * lx);
                    }
                }
            }
            UpdateFeedback();
        } else if (!FVertLine->Dragging()) {
            SetScreenCursor(HitTestLine(X, Y, FFitLine.get()) || HitTestLine(X, Y, FVertLine.get()) ? ccDrag
                                                                                                    : ccDefault);
        } else {
            TVerticalLine &vl = *FVertLine;
            if (vl.XAxis() == nullptr || vl.YAxis() == nullptr)
                return;
            TDblPoint M;
            MapMousePosReal(X, Y, *vl.XAxis(), *vl.YAxis(), M);
            FStartPoint = MapMousePos(X, Y);
            vl.SetXValue(M.X);
            UpdateFeedback();
        }
        break;
    }
    case csZooming:
        if (FZooming) {
            FPtZoomDest = QPoint(X, Y);
            FRubberBand = true;
            UpdateFeedback();
        }
        break;
    case csPanning:
        if (FPanning) {
            TDblPoint M;
            MapMousePosReal(X, Y, *FTopAxis, *FLeftAxis, M);
            ShiftAxis(*FTopAxis, FPanOrigin.X, M.X);
            ShiftAxis(*FLeftAxis, FPanOrigin.Y, M.Y);
            TDblPoint MB;
            MapMousePosReal(X, Y, *FBottomAxis, *FLeftAxis, MB);
            ShiftAxis(*FBottomAxis, FPanOriginBottom.X, MB.X);
            FPaintBox->update();
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Mouse up

void TVXChart::OnPaintBoxMouseUp(QObject * /*Sender*/, Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/,
                                 int X, int Y)
{
    FPanning = false;
    // A line drag ends with the button whatever the mode is by now: a flag
    // left set would move the line with the next mouse move, without a
    // button pressed.
    const bool lineDrag = FFitLine->Dragging() || FFitLine->Rotating() || FVertLine->Dragging();
    FFitLine->SetDragging(false);
    FFitLine->SetRotating(false);
    FVertLine->SetDragging(false);
    // So does a zoom drag: its rectangle must not reappear when the owner
    // returns to zoom mode.
    if (FState != csZooming) {
        FZooming = false;
        FPtZoomDest = QPoint(0, 0);
    }
    EndFeedback();

    switch (FState) {
    case csStandard:
        SetScreenCursor(ccDefault);
        FPaintBox->update();
        break;
    case csZooming:
        if (!FZooming)
            break;
        FZooming = false;
        FPtZoomDest = QPoint(X, Y);
        if (X != FPtZoomOrigin.x() && Y != FPtZoomOrigin.y()) {
            if (FPtZoomOrigin.x() < X && FPtZoomOrigin.y() < Y) {
                MapMousePosReal(X, Y, *FTopAxis, *FLeftAxis, FZoomDest);
                MapMousePosReal(X, Y, *FBottomAxis, *FLeftAxis, FZoomDestBottom);
                SetAxisRanges({FZoomOrigin, FZoomDest, FZoomOriginBottom, FZoomDestBottom},
                              {FTopAxis.get(), FLeftAxis.get(), FBottomAxis.get()});
            } else {
                SetAxisRanges({FOriginal.begin(), FOriginal.end()},
                              {FTopAxis.get(), FLeftAxis.get(), FBottomAxis.get()});
            }
            FPaintBox->repaint();
        }
        FPtZoomDest = QPoint(0, 0);
        break;
    case csPanning:
        break;
    }
    if (lineDrag && FState != csStandard) {
        SetScreenCursor(ccDefault);
        FPaintBox->update();
    }
}

void TVXChart::CancelMouseWork()
{
    FPanning = false;
    FZooming = false;
    FPtZoomDest = QPoint(0, 0);
    FFitLine->SetDragging(false);
    FFitLine->SetRotating(false);
    FVertLine->SetDragging(false);
    EndFeedback();
    SetScreenCursor(ccDefault);
    FPaintBox->update();
}

// ---------------------------------------------------------------------------
// Cursor and drag feedback

void TVXChart::SetScreenCursor(TChartCursor value)
{
    FScreenCursor = value;
    switch (value) {
    case ccDefault:
        FPaintBox->unsetCursor();
        break;
    case ccDrag:
        FPaintBox->setCursor(Qt::DragMoveCursor);
        break;
    case ccRotate:
        FPaintBox->setCursor(RotateCursor());
        break;
    case ccSizeWE:
        FPaintBox->setCursor(Qt::SizeHorCursor);
        break;
    }
}

void TVXChart::BeginFeedback(const TVXLine *ALine)
{
    if (FFeedbackActive && FFeedbackLine == ALine)
        return;
    EndFeedback();
    FFeedbackLine = ALine;
    if (!FPaintBox->isVisible())
        return;
    // The paint box paints the chart (and the owner's data) into the cache,
    // with the moving line left out.
    FCachingFeedback = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{FCachingFeedback};
    FFeedbackCache = FPaintBox->grab();
    FFeedbackActive = true;
    FPaintBox->update();
}

void TVXChart::UpdateFeedback()
{
    if (FFeedbackActive)
        FPaintBox->update();
}

void TVXChart::EndFeedback()
{
    const bool wasActive = FFeedbackActive;
    FFeedbackActive = false;
    FFeedbackLine = nullptr;
    FRubberBand = false;
    FFeedbackCache = QPixmap();
    if (wasActive)
        FPaintBox->update();
}

bool TVXChart::PaintFeedback(TQPainterCanvas &ACanvas)
{
    if (!FFeedbackActive || FCachingFeedback)
        return false;
    ACanvas.Painter().drawPixmap(0, 0, FFeedbackCache);
    if (FFeedbackLine != nullptr) {
        MapModeScreen(ACanvas);
        DrawLine(ACanvas, FFeedbackLine);
    } else if (FZooming && FRubberBand) {
        // The rectangle in paint-box pixels, one sharp pixel wide.
        QPainter &p = ACanvas.Painter();
        p.save();
        p.resetTransform();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(FPtZoomOrigin), QPointF(FPtZoomDest)).normalized());
        p.restore();
    }
    return true;
}
