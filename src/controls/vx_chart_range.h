#pragma once
// TVXChartRange: a chart on which the user picks an interval of the top axis
// with two vertical lines, MinLine (lower end) and MaxLine (upper end). The
// top axis outside the interval is shaded with the chart's time markings.
// With RangeView set the lines are shown and dragged with DragButton in
// csStandard; everything else works as in TVXChart.
//
// Neither line is held inside the axis range or on its side of the other:
// owners that read the interval order the two values themselves.
#include <memory>

#include "controls/vx_chart.h"

class TVXChartRange : public TVXChart {
public:
    explicit TVXChartRange(QWidget *AOwner = nullptr);
    ~TVXChartRange() override;

    TVerticalLine &MinLine() { return *FMinLine; }
    TVerticalLine &MaxLine() { return *FMaxLine; }
    bool RangeView() const { return FRangeView; }
    // Also shows or hides both lines.
    void SetRangeView(bool value);

    void OnPaintBoxMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void OnPaintBoxMouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                             int Y) override;
    void OnPaintBoxMouseUp(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                           int Y) override;
    void CancelMouseWork() override;
    // The chart, then the two lines when RangeView is set.
    void Draw(TCanvas &ACanvas) override;

    // TimeRanges becomes (MinLine's axis Min, MinLine.XValue) and
    // (MaxLine.XValue, MaxLine's axis Max), with the axis limits of this
    // moment. Owners call it after setting the lines in code.
    virtual void MakeTimeRangesFromLines();

private:
    std::unique_ptr<TVerticalLine> FMinLine;
    bool FRangeView = false;
    std::unique_ptr<TVerticalLine> FMaxLine;
};
