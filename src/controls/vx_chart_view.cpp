// The chart window: the paint box in a scroll area, and the mouse work:
// moving and rotating the fit line, moving the vertical line, zooming with a
// dragged rectangle and panning.
//
// The handlers are plain state changes of the chart, its lines and axes
// (the computations are in chart/chart_mouse.h); the window work is the
// cursor over the paint box and its repaints. While a line or the zoom
// rectangle follows the mouse, the paint box shows a cached picture of the
// chart with the moving part drawn over it, so the chart and the owner's
// data are not redrawn on every move.
#include "controls/vx_chart_view.h"

#include <QPainter>

#include "canvas/qpainter_canvas.h"
#include "controls/rotate_cursor.h"
#include "controls/vx_paintbox.h"

TVXChartView::TVXChartView(QWidget *AOwner) : TVXChartView(std::make_unique<TVXChart>(), AOwner) {}

TVXChartView::TVXChartView(std::unique_ptr<TVXChart> chart, QWidget *AOwner)
    : QScrollArea(AOwner), FChart(std::move(chart))
{
    FPaintBox = new TVXPaintBox(this);
    FPaintBox->setObjectName(objectName() + QStringLiteral("SubPaintBox"));
    setWidget(FPaintBox);
    setWidgetResizable(false);
    FChart->SetDrawSender(FPaintBox);
    FChart->SetScreenDpi(FPaintBox->logicalDpiX(), FPaintBox->logicalDpiY());
    FChart->SetOnScreenSizeChanged([this] { UpdatePaintBoxSize(); });
    UpdatePaintBoxSize();
}

TVXChartView::~TVXChartView()
{
    FChart->SetOnScreenSizeChanged({});
    FChart->SetDrawSender(nullptr);
}

void TVXChartView::SetMouseThreshold(std::int32_t value)
{
    if (value > 0)
        FMouseThreshold = value;
}

void TVXChartView::UpdatePaintBoxSize()
{
    const QSize s = FChart->ScreenSize();
    const QSize wanted(std::max(0, s.width()), std::max(0, s.height()));
    if (FPaintBox->size() != wanted)
        FPaintBox->resize(wanted);
}

bool TVXChartView::AutoSize() { return FChart->AutoSize(size()); }

void TVXChartView::OnPaintBoxPaint(QObject *Sender, TCanvas &ACanvas) { FChart->PaintScreen(Sender, ACanvas); }

void TVXChartView::SetState(TChartState value)
{
    FState = value;
    if (value == csZooming) {
        FOriginal[0] = TDblPoint{FChart->TopAxis().Min(), FChart->LeftAxis().Min()};
        FOriginal[1] = TDblPoint{FChart->TopAxis().Max(), FChart->LeftAxis().Max()};
        FOriginal[2] = TDblPoint{FChart->BottomAxis().Min(), FChart->LeftAxis().Min()};
        FOriginal[3] = TDblPoint{FChart->BottomAxis().Max(), FChart->LeftAxis().Max()};
    }
}

// ---------------------------------------------------------------------------
// Mouse down

void TVXChartView::OnPaintBoxMouseDown(QObject * /*Sender*/, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers /*Shift*/, int X, int Y)
{
    switch (FState) {
    case csStandard: {
        const bool drag = IsMouseButton(Button, FDragButton);
        const bool rotate = IsMouseButton(Button, FRotateButton);
        if (!drag && !rotate)
            return;
        if (FChart->HitTestLine(X, Y, &FChart->FitLine())) {
            FStartPoint = FChart->MapMousePos(X, Y);
            FChart->FitLine().SetDragging(drag);
            if (drag)
                SetScreenCursor(ccDrag);
            FChart->FitLine().SetRotating(rotate);
            if (rotate)
                SetScreenCursor(ccRotate);
            BeginFeedback(&FChart->FitLine());
        } else if (FChart->HitTestLine(X, Y, &FChart->VertLine())) {
            FStartPoint = FChart->MapMousePos(X, Y);
            FChart->VertLine().SetDragging(drag);
            if (drag) {
                SetScreenCursor(ccDrag);
                BeginFeedback(&FChart->VertLine());
            }
        }
        break;
    }
    case csZooming:
        FZooming = IsMouseButton(Button, FZoomButton);
        if (FZooming) {
            FPtZoomOrigin = QPoint(X, Y);
            FChart->MapMousePosReal(X, Y, FChart->TopAxis(), FChart->LeftAxis(), FZoomOrigin);
            FChart->MapMousePosReal(X, Y, FChart->BottomAxis(), FChart->LeftAxis(), FZoomOriginBottom);
            FRubberBand = false;
            BeginFeedback(nullptr);
        }
        break;
    case csPanning:
        FPanning = IsMouseButton(Button, FPanButton);
        if (FPanning) {
            FChart->MapMousePosReal(X, Y, FChart->TopAxis(), FChart->LeftAxis(), FPanOrigin);
            FChart->MapMousePosReal(X, Y, FChart->BottomAxis(), FChart->LeftAxis(), FPanOriginBottom);
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Mouse move

void TVXChartView::OnPaintBoxMouseMove(QObject * /*Sender*/, Qt::KeyboardModifiers /*Shift*/, int X, int Y)
{
    switch (FState) {
    case csStandard: {
        TVXLine &fit = FChart->FitLine();
        if (fit.Dragging() || fit.Rotating()) {
            if (fit.XAxis() == nullptr || fit.YAxis() == nullptr)
                return;
            const TVXHorzAxis &xa = *fit.XAxis();
            const TVXVertAxis &ya = *fit.YAxis();
            TDblPoint M;
            FChart->MapMousePosReal(X, Y, xa, ya, M);
            if (fit.Dragging()) {
                // Parallel to itself by the mouse's last step.
                TDblPoint S;
                FChart->MapChartToReal(FStartPoint.x(), FStartPoint.y(), xa, ya, S);
                FStartPoint = FChart->MapMousePos(X, Y);
                DragLineParallel(fit, S, M);
            } else {
                // About the left end, through the mouse.
                RotateLineThrough(fit, M);
            }
            UpdateFeedback();
        } else if (!FChart->VertLine().Dragging()) {
            const bool overLine =
                FChart->HitTestLine(X, Y, &FChart->FitLine()) || FChart->HitTestLine(X, Y, &FChart->VertLine());
            SetScreenCursor(overLine ? ccDrag : ccDefault);
        } else {
            TVerticalLine &vl = FChart->VertLine();
            if (vl.XAxis() == nullptr || vl.YAxis() == nullptr)
                return;
            TDblPoint M;
            FChart->MapMousePosReal(X, Y, *vl.XAxis(), *vl.YAxis(), M);
            FStartPoint = FChart->MapMousePos(X, Y);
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
            FChart->MapMousePosReal(X, Y, FChart->TopAxis(), FChart->LeftAxis(), M);
            ShiftAxis(FChart->TopAxis(), FPanOrigin.X, M.X);
            ShiftAxis(FChart->LeftAxis(), FPanOrigin.Y, M.Y);
            TDblPoint MB;
            FChart->MapMousePosReal(X, Y, FChart->BottomAxis(), FChart->LeftAxis(), MB);
            ShiftAxis(FChart->BottomAxis(), FPanOriginBottom.X, MB.X);
            FPaintBox->update();
        }
        break;
    }
}

// ---------------------------------------------------------------------------
// Mouse up

void TVXChartView::OnPaintBoxMouseUp(QObject * /*Sender*/, Qt::MouseButton /*Button*/,
                                     Qt::KeyboardModifiers /*Shift*/, int X, int Y)
{
    FPanning = false;
    // A line drag ends with the button whatever the mode is by now: a flag
    // left set would move the line with the next mouse move, without a
    // button pressed.
    const bool lineDrag = FChart->FitLine().Dragging() || FChart->FitLine().Rotating() || FChart->VertLine().Dragging();
    FChart->FitLine().SetDragging(false);
    FChart->FitLine().SetRotating(false);
    FChart->VertLine().SetDragging(false);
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
                FChart->MapMousePosReal(X, Y, FChart->TopAxis(), FChart->LeftAxis(), FZoomDest);
                FChart->MapMousePosReal(X, Y, FChart->BottomAxis(), FChart->LeftAxis(), FZoomDestBottom);
                FChart->SetAxisRanges({FZoomOrigin, FZoomDest, FZoomOriginBottom, FZoomDestBottom},
                              {&FChart->TopAxis(), &FChart->LeftAxis(), &FChart->BottomAxis()});
            } else {
                FChart->SetAxisRanges({FOriginal.begin(), FOriginal.end()},
                              {&FChart->TopAxis(), &FChart->LeftAxis(), &FChart->BottomAxis()});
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

void TVXChartView::CancelMouseWork()
{
    FPanning = false;
    FZooming = false;
    FPtZoomDest = QPoint(0, 0);
    FChart->FitLine().SetDragging(false);
    FChart->FitLine().SetRotating(false);
    FChart->VertLine().SetDragging(false);
    EndFeedback();
    SetScreenCursor(ccDefault);
    FPaintBox->update();
}

// ---------------------------------------------------------------------------
// Cursor and drag feedback

void TVXChartView::SetScreenCursor(TChartCursor value)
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

void TVXChartView::BeginFeedback(const TVXLine *ALine)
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
    FChart->SetLineLeftOut(ALine);
    struct Reset {
        TVXChartView *view;
        ~Reset()
        {
            view->FCachingFeedback = false;
            view->FChart->SetLineLeftOut(nullptr);
        }
    } reset{this};
    FFeedbackCache = FPaintBox->grab();
    FFeedbackActive = true;
    FPaintBox->update();
}

void TVXChartView::UpdateFeedback()
{
    if (FFeedbackActive)
        FPaintBox->update();
}

void TVXChartView::EndFeedback()
{
    const bool wasActive = FFeedbackActive;
    FFeedbackActive = false;
    FFeedbackLine = nullptr;
    FRubberBand = false;
    FFeedbackCache = QPixmap();
    if (wasActive)
        FPaintBox->update();
}

bool TVXChartView::PaintFeedback(TQPainterCanvas &ACanvas)
{
    if (!FFeedbackActive || FCachingFeedback)
        return false;
    ACanvas.Painter().drawPixmap(0, 0, FFeedbackCache);
    if (FFeedbackLine != nullptr) {
        FChart->MapModeScreen(ACanvas);
        FChart->DrawLine(ACanvas, FFeedbackLine);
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
