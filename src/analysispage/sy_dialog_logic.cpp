/*
 * Moves the specific-yield data between the caller's record and the range chart. Load attaches the
 * record and fills the chart; afterwards Changed copies the fit line back and calls OnChange,
 * whether the line was fitted, edited or redrawn. Store also takes the range lines and the time
 * axis maximum back. Until Load, and again after Release, there is no record and these steps do
 * nothing.
 */
#include "analysispage/sy_dialog_logic.h"

#include <cmath>

#include "chart/range_chart.h"

TSyDialogLogic::TSyDialogLogic(TVXRangeChart &Chart) : FChart(Chart) {}

void TSyDialogLogic::SetupChart()
{
    FChart.SetRangeView(true);
    // Room for the left axis's labels and its turned caption.
    FChart.SetMarginLeft(170);
    FChart.BottomAxis().SetVisible(false);
    TVXVertAxis &left = FChart.LeftAxis();
    left.SetLog(true);
    left.SetInvert(true);
    left.SetMin(0.01);
    left.SetMax(1);
    left.SetLabelFormat(QString());
    FChart.TopAxis().SetMax(80);
    FChart.MinLine().SetXValue(10);
    FChart.MaxLine().SetXValue(60);
    // The ranges derive from the two lines, so this follows whenever the lines are set.
    FChart.MakeTimeRangesFromLines();
    FChart.FitLine().SetVisible(true);
    FChart.FitLine().SetA(-0.15);
    FChart.FitLine().SetB(-0.4);
}

void TSyDialogLogic::Load(TSyDialogData &Data)
{
    FData = &Data;
    TVXVertAxis &left = FChart.LeftAxis();
    left.SetCaption(Data.LeftAxisCaption);
    left.SetMin(Data.LeftAxisMin);
    left.SetMax(Data.LeftAxisMax);
    FChart.TopAxis().SetCaption(Data.TopAxisCaption);
    FChart.TopAxis().SetMax(Data.TopAxisMax);
    FChart.MinLine().SetXValue(Data.MinLine);
    FChart.MaxLine().SetXValue(Data.MaxLine);
    // NaN marks a missing value. The chart's own value then stays and is written into the record
    // by Changed below.
    if (!std::isnan(Data.FitSlope))
        FChart.FitLine().SetA(Data.FitSlope);
    if (!std::isnan(Data.FitIntercept))
        FChart.FitLine().SetB(Data.FitIntercept);
    FChart.MakeTimeRangesFromLines();
    Changed();
}

void TSyDialogLogic::Changed(const QString &SlugVolText)
{
    if (FData)
        FData->SlugVolText = SlugVolText;
    Changed();
}

void TSyDialogLogic::Changed()
{
    if (!FData)
        return;
    FData->FitSlope = FChart.FitLine().A();
    FData->FitIntercept = FChart.FitLine().B();
    if (FData->OnChange)
        FData->OnChange(*FData);
}

bool TSyDialogLogic::Fit()
{
    bool fitted = false;
    if (FData) {
        // The fit works on copies, so a failed one cannot leave a half-changed line in the chart.
        double slope = FChart.FitLine().A(), intercept = FChart.FitLine().B();
        fitted = FitHeadLine(FData->Points, FChart.MinLine().XValue(), FChart.MaxLine().XValue(), slope, intercept);
        if (fitted) {
            FChart.FitLine().SetA(slope);
            FChart.FitLine().SetB(intercept);
        }
    }
    Changed();
    return fitted;
}

void TSyDialogLogic::AfterDraw(TCanvas &ACanvas)
{
    if (!FData)
        return;
    if (FData->Points.size() >= 2)
        FChart.DrawData(ACanvas, FData->Points, FChart.TopAxis(), FChart.LeftAxis(), true, dlNone, 1, msCircle, 10,
                        0x00FF0000, 0x00FF0000, false, 0);
    // OnChange therefore runs with each draw, not just after edits, and should stay cheap.
    Changed();
}

void TSyDialogLogic::Store()
{
    if (!FData)
        return;
    FData->MinLine = FChart.MinLine().XValue();
    FData->MaxLine = FChart.MaxLine().XValue();
    FData->FitSlope = FChart.FitLine().A();
    FData->FitIntercept = FChart.FitLine().B();
    FData->TopAxisMax = FChart.TopAxis().Max();
}

bool TSyDialogLogic::CanClose()
{
    if (!FData)
        return true;
    // Stored first so that the close check sees the chart's current lines. With no check set,
    // closing is allowed.
    Store();
    return !FData->OnCloseQuery || FData->OnCloseQuery(*FData);
}
