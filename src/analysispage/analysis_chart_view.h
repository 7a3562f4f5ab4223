#pragma once
// The analysis chart's window: the chart window with the three mouse modes
// and, after its own mouse work, the page's (curve matching, the fit line
// taken into the analysis).
#include <functional>

#include "controls/vx_chart_view.h"

class TAnalysisChartView : public TVXChartView {
public:
    using TVXChartView::TVXChartView;

    // Called after the window's own handling of each mouse event.
    std::function<void(TMouseButton, int, int)> AfterMouseDown;
    std::function<void(int, int)> AfterMouseMove;
    std::function<void(int, int)> AfterMouseUp;
    void ShowCursor(TChartCursor value) { SetScreenCursor(value); }

    void OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                             int Y) override;
    void OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                           int Y) override;
};
