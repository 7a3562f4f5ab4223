#pragma once
// TVXChartView: the window of a chart. A scroll area holding one
// TVXPaintBox of the chart's size at its zoom; it paints the chart, keeps
// the paint box's size with the chart's and does the mouse work. The chart
// itself (state, drawing, stream) is the TVXChart it owns.
#include <QPixmap>
#include <QScrollArea>
#include <array>
#include <cstdint>
#include <memory>

#include "chart/chart_mouse.h"
#include "chart/vx_chart.h"

class TVXPaintBox;
class TQPainterCanvas;

class TVXChartView : public QScrollArea {
public:
    explicit TVXChartView(QWidget *AOwner = nullptr);
    ~TVXChartView() override;

    TVXChart &Chart() { return *FChart; }
    const TVXChart &Chart() const { return *FChart; }
    TVXPaintBox *PaintBox() const { return FPaintBox; }

    TMouseButton DragButton() const { return FDragButton; }
    void SetDragButton(TMouseButton value) { FDragButton = value; }
    TMouseButton RotateButton() const { return FRotateButton; }
    void SetRotateButton(TMouseButton value) { FRotateButton = value; }
    TMouseButton ZoomButton() const { return FZoomButton; }
    void SetZoomButton(TMouseButton value) { FZoomButton = value; }
    TMouseButton PanButton() const { return FPanButton; }
    void SetPanButton(TMouseButton value) { FPanButton = value; }
    std::int32_t MouseThreshold() const { return FMouseThreshold; }
    // Values <= 0 are ignored.
    void SetMouseThreshold(std::int32_t value);
    TChartState State() const { return FState; }
    // Stores the mouse mode; entering csZooming saves the ranges of the top,
    // left and bottom axes, which a backward zoom drag restores.
    void SetState(TChartState value);

    // Fits the chart's auto-sized width and height to the window; true when
    // either changed.
    bool AutoSize();

    // ---- Paint box
    // The screen paint: the chart's PaintScreen.
    virtual void OnPaintBoxPaint(QObject *Sender, TCanvas &ACanvas);
    // ---- Mouse work (positions in paint-box pixels)
    //
    // csStandard: DragButton on the fit line moves it parallel to itself,
    // RotateButton turns it about its left end; DragButton on the vertical
    // line moves it. csZooming: a drag with ZoomButton to the right and down
    // zooms into the rectangle, any other drag restores the ranges saved on
    // entering the mode. csPanning: a drag with PanButton shifts the top,
    // left and bottom axes so that the grabbed point stays under the mouse.
    // The view tells nobody: owners read the lines and axes afterwards.
    //
    // While a line or the zoom rectangle moves, the paint box shows the chart
    // as it was when the drag began plus the moving part; a full repaint
    // follows the mouse-up.
    virtual void OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                     int Y);
    virtual void OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                   int Y);
    // Ends every drag without finishing it (no zoom, lines stay where they
    // are now), clears the feedback and the cursor. The paint box calls it
    // when a mouse handler failed.
    virtual void CancelMouseWork();
    TChartCursor ScreenCursor() const { return FScreenCursor; }
    bool Zooming() const { return FZooming; }
    bool Panning() const { return FPanning; }
    // Draws the drag feedback (the chart as cached plus the moving line or
    // the zoom rectangle) and returns true while a drag shows one; returns
    // false when the paint box is to paint the chart in full.
    bool PaintFeedback(TQPainterCanvas &ACanvas);

protected:
    // A view of a chart of a derived class.
    TVXChartView(std::unique_ptr<TVXChart> chart, QWidget *AOwner);

    // Gives the paint box the chart's size in screen pixels.
    void UpdatePaintBoxSize();

    // Shows a cursor over the paint box.
    void SetScreenCursor(TChartCursor value);
    // Drag feedback: caches the chart as drawn now without ALine (nullptr:
    // the whole chart, for the zoom rectangle), then shows the cache plus
    // ALine at its current place, or the zoom rectangle, until
    // EndFeedback. Nothing is cached while the paint box is hidden.
    void BeginFeedback(const TVXLine *ALine);
    void UpdateFeedback();
    void EndFeedback();

    // The last mouse position of a line drag, in chart units.
    QPoint FStartPoint{0, 0};

private:
    std::unique_ptr<TVXChart> FChart;
    TVXPaintBox *FPaintBox = nullptr;

    TChartState FState = csStandard;
    TMouseButton FDragButton = mbLeft;
    TMouseButton FRotateButton = mbMiddle;
    TMouseButton FZoomButton = mbLeft;
    TMouseButton FPanButton = mbLeft;
    std::int32_t FMouseThreshold = 10;

    // Mouse state of the current drag.
    bool FPanning = false;
    bool FZooming = false;
    // Ranges saved on entering csZooming: (TopAxis.Min, LeftAxis.Min),
    // (TopAxis.Max, LeftAxis.Max), (BottomAxis.Min, LeftAxis.Min),
    // (BottomAxis.Max, LeftAxis.Max), as SetAxisRanges takes them.
    std::array<TDblPoint, 4> FOriginal{};
    TDblPoint FPanOrigin, FZoomOrigin, FZoomDest, FPanOriginBottom, FZoomOriginBottom, FZoomDestBottom;
    QPoint FPtZoomOrigin{0, 0}, FPtZoomDest{0, 0};

    TChartCursor FScreenCursor = ccDefault;
    // Drag feedback: the cache, the line drawn over it (left out of the
    // cache), and whether the cache is being drawn or shown.
    QPixmap FFeedbackCache;
    const TVXLine *FFeedbackLine = nullptr;
    bool FCachingFeedback = false;
    bool FFeedbackActive = false;
    bool FRubberBand = false;
};
