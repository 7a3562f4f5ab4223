/*
 * Each handler runs the base class's mouse work first and then passes the position to the page's
 * callback, if one is set, so the page acts after the chart window has dealt with the event.
 */
#include "analysispage/analysis_chart_view.h"

void TAnalysisChartView::OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TVXChartView::OnPaintBoxMouseMove(Sender, Shift, X, Y);
    if (AfterMouseMove)
        AfterMouseMove(X, Y);
}

void TAnalysisChartView::OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                             int X, int Y)
{
    TVXChartView::OnPaintBoxMouseDown(Sender, Button, Shift, X, Y);
    if (!AfterMouseDown)
        return;
    // A button that matches none of the three reaches the base class but not the callback.
    for (TMouseButton b : {mbLeft, mbRight, mbMiddle})
        if (IsMouseButton(Button, b))
            AfterMouseDown(b, X, Y);
}

void TAnalysisChartView::OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                           int X, int Y)
{
    TVXChartView::OnPaintBoxMouseUp(Sender, Button, Shift, X, Y);
    if (AfterMouseUp)
        AfterMouseUp(X, Y);
}
