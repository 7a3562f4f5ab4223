#pragma once
// TVXRangeChart: a chart on which the user picks an interval of the top axis
// with two vertical lines, MinLine (lower end) and MaxLine (upper end). The
// top axis outside the interval is shaded with the chart's time markings.
// With RangeView set the lines are shown (and a TVXChartRange window drags
// them); everything else works as in TVXChart.
//
// Neither line is held inside the axis range or on its side of the other:
// owners that read the interval order the two values themselves.
#include <memory>

#include "chart/vx_chart.h"

class TVXRangeChart : public TVXChart {
public:
    TVXRangeChart();
    ~TVXRangeChart() override;

    TVerticalLine &MinLine() { return *FMinLine; }
    const TVerticalLine &MinLine() const { return *FMinLine; }
    TVerticalLine &MaxLine() { return *FMaxLine; }
    const TVerticalLine &MaxLine() const { return *FMaxLine; }
    bool RangeView() const { return FRangeView; }
    // Also shows or hides both lines.
    void SetRangeView(bool value);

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
