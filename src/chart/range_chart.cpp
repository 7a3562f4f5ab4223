/*
 * Keeps two vertical lines on a chart and turns their positions into the time ranges outside them,
 * as they stand when MakeTimeRangesFromLines runs.
 */
#include "chart/range_chart.h"

TVXRangeChart::TVXRangeChart()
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
    // Needs both lines created and placed; during construction a derived class's override is not
    // called.
    MakeTimeRangesFromLines();
    SetRangeView(false);
}

TVXRangeChart::~TVXRangeChart() = default;

void TVXRangeChart::SetRangeView(bool value)
{
    FRangeView = value;
    FMinLine->SetVisible(value);
    FMaxLine->SetVisible(value);
}

void TVXRangeChart::MakeTimeRangesFromLines()
{
    const double lo = FMinLine->XAxis() != nullptr ? FMinLine->XAxis()->Min() : TopAxis().Min();
    const double hi = FMaxLine->XAxis() != nullptr ? FMaxLine->XAxis()->Max() : TopAxis().Max();
    // Replaces earlier ranges: lines at 2 and 7 on an axis 0 to 10 give (0, 2) and (7, 10).
    TimeRanges = {TTimeRange{lo, FMinLine->XValue()}, TTimeRange{FMaxLine->XValue(), hi}};
}

void TVXRangeChart::Draw(TCanvas &ACanvas)
{
    // The chart goes first so that it cannot paint over the lines.
    TVXChart::Draw(ACanvas);
    if (FRangeView) {
        DrawLine(ACanvas, FMinLine.get());
        DrawLine(ACanvas, FMaxLine.get());
    }
}
