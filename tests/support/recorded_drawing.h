#pragma once
// Reading back what a drawing left on the recording canvas.
#include <QList>
#include <QPoint>
#include <QString>
#include <algorithm>

#include "canvas/recording_canvas.h"

// The top-left corner of the first text drawn equal to text; (-1, -1) if none.
inline QPoint TextAt(const TRecordingCanvas &c, const QString &text)
{
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Text))
        if (call.Text == text)
            return call.Points[0];
    return QPoint(-1, -1);
}

// True when a line was drawn from a to b or from b to a.
inline bool HasLine(const TRecordingCanvas &c, QPoint a, QPoint b)
{
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line))
        if ((call.Points[0] == a && call.Points[1] == b) || (call.Points[0] == b && call.Points[1] == a))
            return true;
    return false;
}

// The distinct x of the vertical lines, ascending.
inline QList<int> VerticalLineXs(const TRecordingCanvas &c)
{
    QList<int> xs;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line))
        if (call.Points[0].x() == call.Points[1].x() && !xs.contains(call.Points[0].x()))
            xs << call.Points[0].x();
    std::sort(xs.begin(), xs.end());
    return xs;
}
