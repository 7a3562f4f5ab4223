/*
 * Adds dragging of the range chart's two limit lines to the base view's mouse handling. A press
 * marks one line as dragging and starts the base's cached-picture feedback, moves shift that line
 * and rebuild the time ranges, and release or cancel clears the mark. Events these lines do not
 * use go to the base handlers, which also end the feedback.
 */
#include "controls/vx_chart_range.h"

TVXChartRange::TVXChartRange(QWidget *AOwner) : TVXChartView(std::make_unique<TVXRangeChart>(), AOwner) {}

TVXChartRange::~TVXChartRange() = default;

// The cast holds because the constructor hands the base a TVXRangeChart, which it keeps for its
// lifetime.
TVXRangeChart &TVXChartRange::Chart() { return static_cast<TVXRangeChart &>(TVXChartView::Chart()); }

const TVXRangeChart &TVXChartRange::Chart() const
{
    return static_cast<const TVXRangeChart &>(TVXChartView::Chart());
}

void TVXChartRange::OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                        int Y)
{
    if (State() == csStandard && Chart().RangeView() && IsMouseButton(Button, DragButton())) {
        // MinLine is tested first, so it is the one grabbed where both lines are within reach.
        for (TVerticalLine *line : {&Chart().MinLine(), &Chart().MaxLine()}) {
            if (Chart().HitTestLine(X, Y, line)) {
                FStartPoint = Chart().MapMousePos(X, Y);
                line->SetDragging(true);
                SetScreenCursor(ccSizeWE);
                BeginFeedback(line);
                return;
            }
        }
    }
    TVXChartView::OnPaintBoxMouseDown(Sender, Button, Shift, X, Y);
}

void TVXChartRange::OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (State() == csStandard && Chart().RangeView()) {
        // The hover test comes first, also during a drag: a dragged line
        // moves once the mouse has left its grab band.
        if (Chart().HitTestLine(X, Y, &Chart().MinLine()) || Chart().HitTestLine(X, Y, &Chart().MaxLine())) {
            // The base handler is skipped: with neither of its own lines under the mouse it would
            // restore the default cursor.
            SetScreenCursor(ccSizeWE);
            return;
        }
        TVXRangeChart &chart = Chart();
        TVerticalLine *line = chart.MinLine().Dragging()   ? &chart.MinLine()
                              : chart.MaxLine().Dragging() ? &chart.MaxLine()
                                                           : nullptr;
        if (line != nullptr && line->XAxis() != nullptr && line->YAxis() != nullptr) {
            TDblPoint M;
            Chart().MapMousePosReal(X, Y, *line->XAxis(), *line->YAxis(), M);
            FStartPoint = Chart().MapMousePos(X, Y);
            line->SetXValue(M.X);
            UpdateFeedback();
            // Needs the line's new value, so it follows SetXValue.
            Chart().MakeTimeRangesFromLines();
            return;
        }
    }
    TVXChartView::OnPaintBoxMouseMove(Sender, Shift, X, Y);
}

void TVXChartRange::OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                      int Y)
{
    // Cleared whatever the button or mode: the base resets only its own lines, and a flag left set
    // would let the line follow the mouse with no button held.
    Chart().MinLine().SetDragging(false);
    Chart().MaxLine().SetDragging(false);
    TVXChartView::OnPaintBoxMouseUp(Sender, Button, Shift, X, Y);
}

void TVXChartRange::CancelMouseWork()
{
    Chart().MinLine().SetDragging(false);
    Chart().MaxLine().SetDragging(false);
    TVXChartView::CancelMouseWork();
}
