#include "controls/vx_chart_range.h"

TVXChartRange::TVXChartRange(QWidget *AOwner) : TVXChart(AOwner)
{
    FMinLine = std::make_unique<TVerticalLine>();
    FMinLine->SetXAxis(&TopAxis());
    FMinLine->SetYAxis(&LeftAxis());
    FMinLine->SetXValue(2);
    FMaxLine = std::make_unique<TVerticalLine>();
    FMaxLine->SetXAxis(&TopAxis());
    FMaxLine->SetYAxis(&LeftAxis());
    FMaxLine->SetXValue(7);
    SetDrawTimeMarkings(true);
    MakeTimeRangesFromLines();
    SetRangeView(false);
}

TVXChartRange::~TVXChartRange() = default;

void TVXChartRange::SetRangeView(bool value)
{
    FRangeView = value;
    FMinLine->SetVisible(value);
    FMaxLine->SetVisible(value);
}

void TVXChartRange::MakeTimeRangesFromLines()
{
    const double lo = FMinLine->XAxis() != nullptr ? FMinLine->XAxis()->Min() : TopAxis().Min();
    const double hi = FMaxLine->XAxis() != nullptr ? FMaxLine->XAxis()->Max() : TopAxis().Max();
    TimeRanges = {TTimeRange{lo, FMinLine->XValue()}, TTimeRange{FMaxLine->XValue(), hi}};
}

void TVXChartRange::Draw(TCanvas &ACanvas)
{
    TVXChart::Draw(ACanvas);
    if (FRangeView) {
        DrawLine(ACanvas, FMinLine.get());
        DrawLine(ACanvas, FMaxLine.get());
    }
}

void TVXChartRange::OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                        int Y)
{
    if (State() == csStandard && FRangeView && IsMouseButton(Button, DragButton())) {
        for (TVerticalLine *line : {FMinLine.get(), FMaxLine.get()}) {
            if (HitTestLine(X, Y, line)) {
                FStartPoint = MapMousePos(X, Y);
                line->SetDragging(true);
                SetScreenCursor(ccSizeWE);
                BeginFeedback(line);
                return;
            }
        }
    }
    TVXChart::OnPaintBoxMouseDown(Sender, Button, Shift, X, Y);
}

void TVXChartRange::OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (State() == csStandard && FRangeView) {
        // The hover test comes first, also during a drag: a dragged line
        // moves once the mouse has left its grab band.
        if (HitTestLine(X, Y, FMinLine.get()) || HitTestLine(X, Y, FMaxLine.get())) {
            SetScreenCursor(ccSizeWE);
            return;
        }
        TVerticalLine *line = FMinLine->Dragging() ? FMinLine.get() : FMaxLine->Dragging() ? FMaxLine.get() : nullptr;
        if (line != nullptr && line->XAxis() != nullptr && line->YAxis() != nullptr) {
            TDblPoint M;
            MapMousePosReal(X, Y, *line->XAxis(), *line->YAxis(), M);
            FStartPoint = MapMousePos(X, Y);
            line->SetXValue(M.X);
            UpdateFeedback();
            MakeTimeRangesFromLines();
            return;
        }
    }
    TVXChart::OnPaintBoxMouseMove(Sender, Shift, X, Y);
}

void TVXChartRange::OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                      int Y)
{
    FMinLine->SetDragging(false);
    FMaxLine->SetDragging(false);
    TVXChart::OnPaintBoxMouseUp(Sender, Button, Shift, X, Y);
}

void TVXChartRange::CancelMouseWork()
{
    FMinLine->SetDragging(false);
    FMaxLine->SetDragging(false);
    TVXChart::CancelMouseWork();
}
