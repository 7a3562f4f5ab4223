#pragma once
// TVXChartRange: the window of a TVXRangeChart. With RangeView set its range
// lines are dragged with DragButton in csStandard, which updates the chart's
// TimeRanges as they move; everything else works as in TVXChartView.
#include "chart/range_chart.h"
#include "controls/vx_chart_view.h"

class TVXChartRange : public TVXChartView {
public:
    explicit TVXChartRange(QWidget *AOwner = nullptr);
    ~TVXChartRange() override;

    TVXRangeChart &Chart();
    const TVXRangeChart &Chart() const;

    void OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                             int Y) override;
    void OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                           int Y) override;
    void CancelMouseWork() override;
};
